#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace lorvanta {

class Dialogs;

// "Névjegy": the program's title, version and purpose and the maker's contact links. Changes nothing.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr quint32 LocalMachine = 0x80000002;  // the registry's local-machine root

    explicit FrmAbout(Dialogs& dialogs, QWidget* parent = nullptr);

    static QString applicationTitle();
    // "Verzió: 3.0.12"
    static QString versionText(int major, int minor, int revision);

    // Starts the system-information program, or says that it is unavailable.
    void StartSysInfo();
    // One string value of the registry; there is none on this platform, so `value` becomes empty and
    // the result is false.
    static bool GetKeyValue(quint32 rootKey, const QString& keyPath, const QString& valueName, QString& value);
    // The address with the web scheme in front unless it starts with it; true when the handler started.
    static bool OpenBrowser(const QString& address);
    static bool OpenMail(const QString& address);

    // The maker's contact links.
    static const QString WebAddress;
    static const QString MailAddress;
    static const QString SecondMailAddress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void cmdOK_Click();
    static QString sysInfoPath();
    void Label1_Click();
    void Label2_Click();
    void Label4_Click();
    void setLinkColour(QLabel* link, const QColor& colour);

    Dialogs& m_dialogs;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_lblDescription = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label4 = nullptr;
};

}  // namespace lorvanta
