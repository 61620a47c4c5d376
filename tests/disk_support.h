/*
 * Gives a test a real mount point. Each factory creates the folder, tries the mount and returns an
 * object either way, so callers must check mounted() before relying on it. That object owns the
 * mount: a move hands it on, and the destructor detaches it. The folder and the .img file of
 * image() stay behind.
 */
#pragma once

// File systems of a test's own, mounted while the object lives (administrators only): a small tmpfs, a
// loop-mounted ext4 or vfat image, or another folder bound read-only elsewhere.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/mount.h>

namespace lorvanta::test {

class MountedDisk {
public:
    // A tmpfs of `size` ("256k").
    static MountedDisk tmpfs(const QString& path, const char* size)
    {
        MountedDisk disk(path);
        const QByteArray options = QByteArray("size=") + size;
        disk.m_mounted = ::mount("tmpfs", disk.native(), "tmpfs", 0, options.constData()) == 0;
        return disk;
    }

    // An image of `megabytes` made with mkfs.`type` ("ext4", "vfat") beside `path`, loop-mounted there.
    static MountedDisk image(const QString& path, const QString& type, int megabytes)
    {
        MountedDisk disk(path);
        const QString image = path + QStringLiteral(".img");
        QFile file(image);
        // Widened to qint64 before multiplying, since 2048 megabytes would already overflow an
        // int.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) * 1024 * 1024))
            return disk;
        file.close();
        // The quiet flag is passed to mkfs.ext4 alone.
        const QStringList quiet = type == QLatin1String("ext4") ? QStringList{QStringLiteral("-q")} : QStringList{};
        disk.m_mounted = run(QStringLiteral("mkfs.") + type, quiet + QStringList{image})
                         && run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, path});
        return disk;
    }

    // `source` seen again at `path`, read-only there.
    static MountedDisk readOnlyView(const QString& source, const QString& path)
    {
        MountedDisk disk(path);
        // Two steps, because Linux ignores MS_RDONLY on the call that creates a bind mount; the
        // remount applies it to this view and leaves `source` writable.
        disk.m_mounted = ::mount(QFile::encodeName(source).constData(), disk.native(), nullptr, MS_BIND, nullptr) == 0
                         && ::mount(nullptr, disk.native(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        return disk;
    }

    MountedDisk(MountedDisk&& other) noexcept : m_path(std::move(other.m_path)), m_mounted(other.m_mounted)
    {
        // Otherwise the moved-from object's destructor would unmount the disk under its new owner.
        other.m_mounted = false;
    }
    MountedDisk(const MountedDisk&) = delete;
    MountedDisk& operator=(const MountedDisk&) = delete;
    ~MountedDisk()
    {
        // MNT_DETACH lets the unmount succeed even while files on the disk are still open.
        if (m_mounted)
            ::umount2(native(), MNT_DETACH);
    }

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }

    // Fills what room is left.
    void fill() const
    {
        QFile filler(QDir(m_path).filePath(QStringLiteral("kitoltes")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Stops at the first failed or short write. Unbuffered writing makes a full disk show up
        // right here.
        while (filler.write(block) == block.size()) {
        }
    }

private:
    explicit MountedDisk(const QString& path) : m_path(path) { QDir().mkpath(path); }

    const char* native() const
    {
        // Kept in a member so the returned pointer outlives this call; it is valid until the next
        // call.
        m_native = QFile::encodeName(m_path);
        return m_native.constData();
    }

    static bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // Allows 30 seconds. A failure is also reported to the running test, unlike a failed
        // ::mount, which only leaves mounted() false.
        const bool done = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                          && process.exitCode() == 0;
        if (!done)
            ADD_FAILURE() << program.toStdString() << ": " << process.errorString().toStdString() << " "
                          << process.readAllStandardError().toStdString();
        return done;
    }

    QString m_path;
    mutable QByteArray m_native;
    bool m_mounted = false;
};

}  // namespace lorvanta::test
