#pragma once

#include <QQueue>
#include <QVector>
#include <functional>

#include "common/dialogs.h"
#include "common/printer/printerbackend.h"

namespace lorvanta {

struct MessageCall {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;
    bool systemModal = false;
    MsgDefault defaultButton = MsgDefault::First;
    const QWidget* owner = nullptr;  // the window it belongs to (Dialogs::ownerWindow)
};

struct FileDialogCall {
    bool save = false;
    QString title;
    QString filter;
    QString startFolder;
};

// Dialogs for tests: answers come from queues, every call is recorded.
// With an empty queue a message is answered Yes (question buttons) or OK, the printer dialog with OK
// on the printer it opens on, a file dialog with Cancel.
class ScriptedDialogs : public Dialogs {
public:
    void queueAnswer(MsgAnswer answer) { m_answers.enqueue(answer); }
    // OK in the printer dialog with this printer ("" keeps the current one) and these choices.
    void queuePrinterOk(const QString& printer = {}, int copies = 1)
    {
        DocumentOptions options;
        options.copies = copies;
        queuePrinterOk(printer, options);
    }
    void queuePrinterOk(const QString& printer, const DocumentOptions& options)
    {
        m_printerAnswers.enqueue(PrinterAnswer{printer, options});
    }
    void queuePrinterCancel() { m_printerAnswers.enqueue(std::nullopt); }
    void queueFile(const QString& path) { m_fileAnswers.enqueue(path); }
    void queueFileCancel() { m_fileAnswers.enqueue(std::nullopt); }

    // Runs while a message is "open", before it is answered (to look at the state at that moment).
    void setOnMessage(std::function<void(const MessageCall&)> onMessage) { m_onMessage = std::move(onMessage); }

    const QVector<MessageCall>& messages() const { return m_messages; }
    int printerDialogCount() const { return m_printerDialogCount; }
    const QVector<FileDialogCall>& fileDialogs() const { return m_fileDialogs; }
    void clearCalls();

    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      bool systemModal = false, MsgDefault defaultButton = MsgDefault::First) override;
    bool choosePrinter(Printer& printer, const QString& shown) override;
    std::optional<QString> showOpen(const QString& title, const QString& filter,
                                    const QString& startFolder = {}) override;
    std::optional<QString> showSave(const QString& title, const QString& filter,
                                    const QString& startFolder = {}) override;

private:
    std::optional<QString> nextFile(bool save, const QString& title, const QString& filter,
                                     const QString& startFolder);

    QQueue<MsgAnswer> m_answers;
    struct PrinterAnswer {
        QString printer;
        DocumentOptions options;
    };
    QQueue<std::optional<PrinterAnswer>> m_printerAnswers;
    QQueue<std::optional<QString>> m_fileAnswers;
    QVector<MessageCall> m_messages;
    std::function<void(const MessageCall&)> m_onMessage;
    QVector<FileDialogCall> m_fileDialogs;
    int m_printerDialogCount = 0;
};

}  // namespace lorvanta
