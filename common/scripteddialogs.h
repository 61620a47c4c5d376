#pragma once

#include <QQueue>
#include <QStringList>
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

    // A question ask()ed is answered from the queue as the event loop next runs; the next one stays open instead,
    // until answerOpenQuestion().
    void holdNextQuestion() { m_holdNextQuestion = true; }
    bool questionOpen() const { return m_question && m_question->open; }
    void answerOpenQuestion(MsgAnswer answer);
    // Every text the last question asked showed, the first as it was asked.
    QStringList questionTexts() const { return m_question ? m_question->texts : QStringList(); }

    const QVector<MessageCall>& messages() const { return m_messages; }
    int printerDialogCount() const { return m_printerDialogCount; }
    const QVector<FileDialogCall>& fileDialogs() const { return m_fileDialogs; }
    void clearCalls();

    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      bool systemModal = false, MsgDefault defaultButton = MsgDefault::First) override;
    std::shared_ptr<OpenQuestion> ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                      MsgDefault defaultButton, std::function<void(MsgAnswer)> answered) override;
    bool choosePrinter(Printer& printer, const QString& shown) override;
    std::optional<QString> showOpen(const QString& title, const QString& filter,
                                    const QString& startFolder = {}) override;
    std::optional<QString> showSave(const QString& title, const QString& filter,
                                    const QString& startFolder = {}) override;

protected:
    // A question asked, recorded as a message.
    void recordQuestion(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                        MsgDefault defaultButton);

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

    struct Question : OpenQuestion {
        QStringList texts;
        std::function<void(MsgAnswer)> answered;
        bool open = true;
        void setText(const QString& text) override
        {
            if (texts.constLast() != text)
                texts.append(text);
        }
        void answer(MsgAnswer given)
        {
            if (!open)
                return;
            open = false;
            answered(given);
        }
    };
    std::shared_ptr<Question> m_question;  // the last one asked
    bool m_holdNextQuestion = false;
};

}  // namespace lorvanta
