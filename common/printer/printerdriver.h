#pragma once

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>

#include <optional>

namespace lorvanta {

// What a printer's driver (its PPD) says of its sheets. All lengths in points, as the driver gives them.
struct PrinterDriver {
    struct Sheet {
        QByteArray name;  // the driver's own name ("A4", "EnvDL", "DL")
        QSizeF sizePt;  // upright: width x length
        QMarginsF marginsPt;  // the unprintable edges of the upright sheet
    };
    QList<Sheet> sheets;  // in the driver's order
    QByteArray defaultSheet;  // the one it prints on unless told
    // Sheets of any size within [customMinPt, customMaxPt] (no limit where the largest is 0), with these edges.
    bool customSizes = false;
    QSizeF customMinPt;
    QSizeF customMaxPt;
    QMarginsF customMarginsPt;
    bool colour = false;  // prints in colour unless told otherwise
    // Made by CUPS from what a driverless printer said of itself, not a driver someone set up.
    bool describedByThePrinter = false;

    const Sheet* sheet(const QByteArray& name) const;
    // The sheet of that size, each side within `tolerancePt`; of several, a plain one ("A4" before "A4.Borderless"),
    // then the closest.
    const Sheet* sheetOfSize(QSizeF sizePt, double tolerancePt) const;
    // The sheet a paper name means: the driver's own of that name (in any letters), else the paper's (a PWG, legacy
    // or PPD name) by its own name or its size.
    const Sheet* sheetNamed(const QByteArray& name) const;
    // A default paper set for the printer (the queue's media-default, an option the user set for it): named as a job
    // may name it (a PWG name, the driver's own, a legacy one; of a list, the first that names a paper), it becomes
    // the default sheet where the driver lists a sheet of that name or size.
    void takeDefaultPaper(const QByteArray& media);
    friend bool operator==(const Sheet& a, const Sheet& b)
    {
        return a.name == b.name && a.sizePt == b.sizePt && a.marginsPt == b.marginsPt;
    }
};

// A file in memory, for a PPD on its way from CUPS to libcups' reader; closed with the object.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    int fd() const { return m_fd; }  // -1 when none could be made (errno says why)

private:
    int m_fd;
};

// The driver a PPD describes, read with libcups as the queue's filters read it; nullopt when it cannot be
// read, with libcups' reason in `reason`.
std::optional<PrinterDriver> readPpd(const QByteArray& ppd, QString* reason = nullptr);
std::optional<PrinterDriver> readPpdFile(int fd, QString* reason = nullptr);

}  // namespace lorvanta
