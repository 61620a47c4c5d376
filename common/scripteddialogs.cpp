/*
 * Plays the user's part at message, question, printer and file dialogs: a call is first recorded
 * or counted, then answered from a queue filled beforehand, or by a default once that queue is
 * empty. message() and ask() draw on the same answer queue. message() returns its answer at once,
 * while ask() hands back a shared question that is answered later, through the event loop or by
 * answerOpenQuestion().
 */
#include "common/scripteddialogs.h"

#include <QCoreApplication>

#include <utility>

#include "common/duringprint.h"
#include "common/printer/printer.h"

namespace lorvanta {

// Drops only the records. Queued answers, the message hook, a pending hold and the last question
// stay, so an answer left over from one stage is still given in the next.
void ScriptedDialogs::clearCalls()
{
    m_messages.clear();
    m_fileDialogs.clear();
    m_printerDialogCount = 0;
}

MsgAnswer ScriptedDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                   bool systemModal, MsgDefault defaultButton)
{
    m_messages.append(MessageCall{text, buttons, icon, title, systemModal, defaultButton, ownerWindow()});
    // The hook runs before the answer is taken, so an answer it queues can serve this very
    // message.
    if (m_onMessage)
        m_onMessage(m_messages.last());
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    const bool question = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel;
    return question ? MsgAnswer::Yes : MsgAnswer::Ok;
}

std::shared_ptr<OpenQuestion> ScriptedDialogs::ask(const QString& text, MsgButtons buttons, MsgIcon icon,
                                                   const QString& title, MsgDefault defaultButton,
                                                   std::function<void(MsgAnswer)> answered)
{
    recordQuestion(text, buttons, icon, title, defaultButton);
    m_question = std::make_shared<Question>();
    m_question->texts = {text};
    m_question->answered = std::move(answered);
    // The exchange resets the flag, so one hold covers one question. A held question takes nothing
    // from m_answers.
    if (!std::exchange(m_holdNextQuestion, false)) {
        const bool question = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel;
        // The answer leaves the queue now, not on delivery, so questions asked in a row get their
        // answers in the order asked.
        const MsgAnswer given = !m_answers.isEmpty() ? m_answers.dequeue() : question ? MsgAnswer::Yes : MsgAnswer::Ok;
        // The user's answer, which a print does not hold.
        QMetaObject::invokeMethod(
            qApp, duringprint::runs([asked = std::weak_ptr<Question>(m_question), given] {
                // m_question keeps only the latest question alive; an earlier one that its caller
                // has let go is gone by now and stays unanswered.
                if (const auto open = asked.lock())
                    open->answer(given);
            }),
            Qt::QueuedConnection);
    }
    return m_question;
}

void ScriptedDialogs::recordQuestion(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                     MsgDefault defaultButton)
{
    m_messages.append(MessageCall{text, buttons, icon, title, false, defaultButton, ownerWindow()});
    if (m_onMessage)
        m_onMessage(m_messages.last());
}

void ScriptedDialogs::answerOpenQuestion(MsgAnswer answer)
{
    // A question already closed ignores this, and an answer still waiting in the event loop is
    // ignored in turn if this one comes first.
    if (m_question)
        m_question->answer(answer);
}

bool ScriptedDialogs::choosePrinter(Printer& printer, const QString& shown)
{
    ++m_printerDialogCount;
    const std::optional<PrinterAnswer> answer =
        m_printerAnswers.isEmpty() ? std::optional(PrinterAnswer{}) : m_printerAnswers.dequeue();
    // A queued nullopt is Cancel and leaves the printer as it was; an empty queue never gets here
    // as nullopt.
    if (!answer)
        return false;
    applyPrinterChoice(printer, answer->printer.isEmpty() ? shown : answer->printer, answer->options);
    return true;
}

std::optional<QString> ScriptedDialogs::nextFile(bool save, const QString& title, const QString& filter,
                                                 const QString& startFolder)
{
    m_fileDialogs.append(FileDialogCall{save, title, filter, startFolder});
    // Open and save dialogs share one queue, so paths must be queued in the order the dialogs
    // appear.
    return m_fileAnswers.isEmpty() ? std::nullopt : m_fileAnswers.dequeue();
}

std::optional<QString> ScriptedDialogs::showOpen(const QString& title, const QString& filter,
                                                 const QString& startFolder)
{
    return nextFile(false, title, filter, startFolder);
}

std::optional<QString> ScriptedDialogs::showSave(const QString& title, const QString& filter,
                                                 const QString& startFolder)
{
    return nextFile(true, title, filter, startFolder);
}

}  // namespace lorvanta
