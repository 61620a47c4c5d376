#include "common/duringprint.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>

namespace lorvanta::duringprint {

namespace {

// Work that waits for the holds to end. `due` is the slot's mark that it waits already, where it is a slot's.
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
    std::shared_ptr<bool> due;
};

// Of the windows' thread.
int holds = 0;
bool runPosted = false;
int actionDepth = 0;  // how many user's actions run, one inside another
int heldByAction = 0;  // the depth of the action a hold was taken in, whose end releases it (0: none)

std::deque<Waiting>& waitingWork()
{
    static std::deque<Waiting> waiting;
    return waiting;
}

// One after another, in order, while nothing holds them: work that starts a print holds the rest again.
void runWaiting()
{
    runPosted = false;
    std::deque<Waiting>& waiting = waitingWork();
    while (holds == 0 && !waiting.empty()) {
        const Waiting next = std::move(waiting.front());
        waiting.pop_front();
        if (next.due)
            *next.due = false;
        if (next.context)
            next.work();
    }
}

// From the event loop, once the work that ended the hold returned to it.
void postRun()
{
    if (runPosted || waitingWork().empty() || !QCoreApplication::instance())
        return;
    runPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), runWaiting);
}

void release()
{
    if (--holds == 0)
        postRun();
}

}  // namespace

Hold::Hold()
{
    ++holds;
    if (actionDepth > 0 && heldByAction == 0) {  // and on until the action ends
        heldByAction = actionDepth;
        ++holds;
    }
}

Hold::~Hold() { release(); }

Action::Action() { ++actionDepth; }

Action::~Action()
{
    if (heldByAction == actionDepth) {
        heldByAction = 0;
        release();
    }
    --actionDepth;
}

bool holding() { return holds > 0; }

std::function<void()> waits(QObject* context, std::function<void()> work)
{
    return [context = QPointer<QObject>(context), due = std::make_shared<bool>(false), work = std::move(work)] {
        if (*due)  // it runs once, when its turn comes
            return;
        if (holds == 0) {
            work();
            return;
        }
        *due = true;
        waitingWork().push_back({context, work, due});
    };
}

void firstAfter(QObject* context, std::function<void()> work)
{
    if (holds == 0) {
        work();
        return;
    }
    waitingWork().push_front({context, std::move(work), nullptr});
}

void dropWaiting()
{
    for (const Waiting& dropped : waitingWork()) {
        if (dropped.due)
            *dropped.due = false;
    }
    waitingWork().clear();
}

}  // namespace lorvanta::duringprint
