#pragma once

#include <QObject>

#include <functional>
#include <utility>

// The program's own timed and queued work while a print is handed over.
//
// While a print is handed over (from the moment it asks CUPS to the end of the user's action that printed, what that
// action tells of the print included), and while a close question over a print is open, the program starts nothing of
// its own: what it would start waits, and runs once after. Qt's own work runs on all the while (a button's click on its
// underlined key, the text cursor, repaints). This is the one place that holds the program's work then: every QTimer,
// singleShot, invokeMethod and queued connection of the program hands its work to one of the two below, and so says
// whether it may run meanwhile.
//
// duringprint::waits(): work that changes the payer data or the settings, shows a message or starts a print. Of the
//   program's: the watched folder's import and its auto-print (Timer1); what CUPS answered a background ask (the job
//   watch's notices about other prints, the printer list and the chosen printer stored in Set.dat); the settings
//   dialog's notice; a close asked for during a print.
// duringprint::runs(): work that only shows what is, or asks without acting on the answer. Of the program's: the
//   hand-over's progress, shown every moment; the job watch's asks of CUPS, and the printer list's (their answers
//   wait, as above); keys kept during a print's wait, which reach their box after it; the list view's row memory; a
//   scripted dialog's answer in the tests.
namespace lorvanta::duringprint {

// Holds the program's work from construction to destruction (holds may overlap). On the windows' thread.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// A user's action (a handler run from an event), from its start to its end: a hold taken in it lasts until it ends.
class Action {
public:
    Action();
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
};

// Whether a print holds the program's work now.
bool holding();

// `work` as a slot that waits during a print: run at once where nothing holds it; else once after the last hold
// ended, however often it was due meanwhile, while `context` lives.
std::function<void()> waits(QObject* context, std::function<void()> work);

// Runs `work` now where nothing holds it; else once the last hold ended, before any other work that waited (a close
// the user asked for goes before the program's own work, which the close drops).
void firstAfter(QObject* context, std::function<void()> work);

// What waits is dropped: the program closes.
void dropWaiting();

// `work` as a slot that runs during a print too: it only shows what is, or asks without acting on the answer.
template <typename Work>
Work runs(Work work)
{
    return work;
}

}  // namespace lorvanta::duringprint
