#include "common/printer/cupsjob.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <exception>
#include <future>
#include <optional>
#include <thread>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsrequest.h"

namespace lorvanta {

namespace {

// The options CUPS gets with a job, freed with it.
struct JobOptions {
    int count = 0;
    cups_option_t* options = nullptr;
    JobOptions() = default;
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(count, options); }
    void set(const char* name, const char* value) { count = cupsAddOption(name, value, count, &options); }
    bool has(const char* name) const { return cupsGetOption(name, count, options) != nullptr; }
};

// The job's options: the queue's own first, then the program's; a form prints at its millimetres, never scaled to
// fit the page, whatever the queue's default, and the queue's defaults that would place it otherwise are undone.
void collectOptions(const CupsJob& job, JobOptions& options)
{
    for (const auto& [name, value] : job.queueOptions)
        options.set(name.constData(), value.constData());
    for (const auto& [name, value] : job.options)
        options.set(name.constData(), value.constData());
    options.set("print-scaling", "none");
    for (const auto& [name, neutral] : job.undoneDefaults) {
        if (!options.has(name.constData()))
            options.set(name.constData(), neutral.constData());
    }
}

// The job, created without its document; its id. Throws when CUPS refuses it or stays silent: no job of it can
// print then (a job CUPS made for a request it did not answer waits for a document that never comes).
int createJob(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
              const JobOptions& options)
{
    ipp_t* request = cups::newRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 cups::printerUri(destination.queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.toUtf8().constData());
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_JOB);
    const cups::IppMessage answer = cups::send(connection, request);
    ipp_attribute_t* id = ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER);
    if (!id)
        connection.fail();
    return ippGetInteger(id, 0);
}

// A job handed over on a thread of its own while the user waits: the user's wait ends when the hand-over is done, or
// once CUPS stayed silent after the whole document left, whose connection then goes on alone (DocumentOnItsWay), or
// once the user let it go.
class Handing {
public:
    explicit Handing(std::shared_ptr<SendingPause> pause) : m_pause(std::move(pause)) {}
    std::future<void> userWait() { return m_userWait.get_future(); }

    // On the hand-over's thread: the job the document goes to, and how long that document is.
    void documentBegins(int id, qint64 total)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_id = id;
        m_document = std::make_shared<DocumentOnItsWay>(total, m_pause);
        if (m_abandoned)
            m_document->letGo();
    }
    // On the hand-over's thread, where nothing moved for the limit while job `id`'s document was being written or
    // once it left whole: the user's wait ends (the first time), and the document goes on its way. Whether to wait
    // on.
    bool documentWentSilent(int id)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        goOnItsWay(HandedJob{id, HandedJob::Fate::Unconfirmed, true, m_document, !m_document->written()});
        return m_document->waitOn();
    }
    // How much of the document left, of how much (0 of 0 before it began).
    std::pair<qint64, qint64> progress() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_document ? m_document->progress() : std::pair<qint64, qint64>{0, 0};
    }
    // On the windows' thread, once the document began, where the user chose to close: the user's wait ends now
    // (unless it ended already), the document's writing stops.
    void abandon()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        if (!m_document)
            return;
        goOnItsWay(HandedJob{m_id, HandedJob::Fate::Unconfirmed, false, m_document, !m_document->written(), true});
        m_document->letGo();
    }
    std::shared_ptr<DocumentOnItsWay> document() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_document;
    }
    // Whether the user's wait ended before CUPS answered for the document: what became of it is the job watch's to
    // tell.
    bool wentOnItsWay() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_onItsWay;
    }

    // On the hand-over's thread once it is done, its connection closed.
    void finish(std::optional<HandedJob> handed, std::exception_ptr failure)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_document)
            m_document->connectionClosed();
        if (m_userWaitEnded)
            return;
        m_handed = std::move(handed);
        m_failure = failure;
        endUserWait();
    }

    // Once the user's wait ended: what became of the job, or its failure thrown.
    HandedJob result() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failure)
            std::rethrow_exception(m_failure);
        return *m_handed;
    }

private:
    // Under the lock: the user's wait ends with the document on its way, told as `handed` (the first time).
    void goOnItsWay(const HandedJob& handed)
    {
        if (m_userWaitEnded)
            return;
        m_document->goOnItsWay();
        m_onItsWay = true;
        m_handed = handed;
        endUserWait();
    }
    void endUserWait()
    {
        m_userWaitEnded = true;
        m_userWait.set_value();
    }

    mutable std::mutex m_mutex;
    std::promise<void> m_userWait;
    bool m_userWaitEnded = false;
    bool m_onItsWay = false;
    std::optional<HandedJob> m_handed;
    std::exception_ptr m_failure;
    std::shared_ptr<DocumentOnItsWay> m_document;  // once it began
    bool m_abandoned = false;
    const std::shared_ptr<SendingPause> m_pause;
    int m_id = 0;
};

// A document goes to CUPS in parts this small, each leaving on its own: the kernel counts a part of a Unix socket's
// buffer as sent only once the other side took all of it, and a document is moving while its parts leave.
constexpr qint64 DocumentPart = 1024;

// How the document went to its job.
struct DocumentSent {
    enum class Outcome {
        Taken,
        Refused,  // CUPS answered, refusing it
        Silent,  // CUPS fell silent before it answered
        Broken,  // the connection broke before CUPS answered, or the file could not be read (nor sent whole)
    } outcome = Outcome::Taken;
    bool whole = true;  // this side sent all of it
    std::optional<AppError> failure;  // why it did not print, where it did not
};

// Writes the file on the connection in parts, each counting as movement and told to `onItsWay`, which may stop it:
// whether all of it went.
bool writeDocument(cups::Connection& connection, QFile& document, QString& unread, DocumentOnItsWay& onItsWay)
{
    http_t* http = connection.http();
    char chunk[32768];
    qint64 read = 0;
    qint64 sent = 0;
    document.seek(0);
    while ((read = document.read(chunk, sizeof chunk)) > 0) {
        for (qint64 at = 0; at < read; at += DocumentPart) {
            const qint64 part = std::min(DocumentPart, read - at);
            if (httpWrite2(http, chunk + at, size_t(part)) < part || httpFlushWrite(http) < 0)
                return false;
            if (!onItsWay.noteSent(sent + at + part))
                return false;
            connection.noteMoved();  // after a pause too: a paused document is not a silent service
        }
        sent += read;
    }
    if (read < 0)
        unread = document.errorString();
    return read == 0 && sent == document.size();
}

// Sends the file as the job's one document. A silence, while it is being written or once all of it left, ends the
// user's wait (`handing`) but neither the writing nor the wait for CUPS's answer: a relay that buffers what it takes
// can keep this side's socket still for longer than the limit while the document keeps reaching CUPS.
DocumentSent sendDocument(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
                          int id, Handing& handing)
{
    using Outcome = DocumentSent::Outcome;
    QFile document(job.file);
    if (!document.open(QIODevice::ReadOnly))
        return {Outcome::Broken, false, printfailure::documentCutOff(job.queue, document.errorString())};
    ipp_t* request = cups::newRequest(IPP_OP_SEND_DOCUMENT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 cups::printerUri(destination.queue).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    handing.documentBegins(id, document.size());
    DocumentOnItsWay& onItsWay = *handing.document();
    QString unread;
    const cups::Exchange exchanged =
        cups::exchange(connection, request, "/printers/" + destination.queue, document.size(), [&](http_t*) {
            connection.setSilenceHandler([&handing, id] { return handing.documentWentSilent(id); });
            if (!writeDocument(connection, document, unread, onItsWay))
                return false;
            onItsWay.markWritten();
            return true;
        });
    connection.setSilenceHandler({});
    if (exchanged.answer) {
        if (ippGetStatusCode(exchanged.answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return {};
        try {
            connection.fail();
        } catch (const AppError& refusal) {
            return {Outcome::Refused, true, refusal};
        }
    }
    if (!unread.isEmpty())
        return {Outcome::Broken, false, printfailure::documentCutOff(job.queue, unread)};
    if (connection.silent())
        return {Outcome::Silent, exchanged.documentWhole, std::nullopt};
    return {Outcome::Broken, exchanged.documentWhole,
            printfailure::documentCutOff(job.queue, connection.fault().reason)};
}

// What CUPS holds of a job whose document got no answer, or a refusal.
enum class JobHolds {
    Document,  // its document: it prints as any job (or printed)
    NothingToPrint,  // it ended, or it waited for its document and CUPS confirmed it cancelled
    Unknown,  // CUPS could not be asked within its limit, or did not confirm the cancel
    Forgotten,  // no such job: CUPS no longer keeps it, which says nothing of whether it printed
};

// Asks CUPS, on a new connection, what it holds of a job whose document's connection broke, or was refused: a job
// still waiting for its document can never print, and is cancelled.
JobHolds settle(const cups::Server& server, int id)
{
    QElapsedTimer since;
    since.start();
    for (;;) {
        try {
            cups::Connection connection(server, QString());
            const JobHolding holding = askJobHolding(connection, id);
            if (holding.ended())
                return holding.state == IPP_JSTATE_COMPLETED ? JobHolds::Document : JobHolds::NothingToPrint;
            if (!holding.waitsForItsDocument())
                return JobHolds::Document;
            switch (cancelCupsJob(connection, id)) {
            case CancelAnswer::Cancelled: return JobHolds::NothingToPrint;
            case CancelAnswer::Printed: return JobHolds::Document;
            case CancelAnswer::Unconfirmed: return JobHolds::Unknown;
            case CancelAnswer::Forgotten: return JobHolds::Forgotten;
            }
        } catch (const cups::Failure& failure) {
            const cups::Fault& fault = failure.fault();
            if (fault.kind == cups::Fault::Kind::Refused)
                return fault.notFound() ? JobHolds::Forgotten : JobHolds::Unknown;
            if (fault.kind == cups::Fault::Kind::Silent || since.elapsed() >= cups::AnswerLimit.count())
                return JobHolds::Unknown;
            std::this_thread::sleep_for(AskAgainAfter);
        }
    }
}

HandedJob handOver(cups::Connection& connection, const CupsJob& job, Handing& handing)
{
    using Fate = HandedJob::Fate;
    using Outcome = DocumentSent::Outcome;
    using State = DocumentOnItsWay::State;
    const cups::Destination destination(job.queue);
    JobOptions options;
    collectOptions(job, options);
    const int id = createJob(connection, job, destination, options);
    const DocumentSent sent = sendDocument(connection, job, destination, id, handing);
    if (handing.wentOnItsWay()) {
        // The user was told that it may still print, or let it go: what became of the document is the job watch's to
        // tell. Let go before it was written whole, it can no longer come whole.
        handing.document()->end(sent.outcome == Outcome::Taken                 ? State::Taken
                                : sent.outcome == Outcome::Silent && sent.whole ? State::LetGo
                                                                                : State::Lost);
        return {id, Fate::Unconfirmed};
    }
    switch (sent.outcome) {
    case Outcome::Taken: return {id, Fate::Taken};
    // A silent service is not asked again now: it is followed, and a job that can no longer print is cancelled,
    // once it answers.
    case Outcome::Silent: return {id, sent.whole ? Fate::Unconfirmed : Fate::CancelUnconfirmed, true};
    case Outcome::Refused:
    case Outcome::Broken: break;
    }
    // Whatever went before the connection broke (most of a small document sits in the socket's buffers when the
    // break is seen), only CUPS knows what it got.
    // CUPS may have got the whole document only where all of it left on a connection that broke.
    const bool mayHaveCome = sent.outcome == Outcome::Broken && sent.whole;
    switch (settle(connection.server(), id)) {
    case JobHolds::Document: return {id, Fate::Taken};
    case JobHolds::NothingToPrint: throw *sent.failure;
    case JobHolds::Forgotten:
        if (!mayHaveCome)  // refused, or cut off: it never printed
            throw *sent.failure;
        return {id, Fate::Forgotten};
    case JobHolds::Unknown: break;
    }
    if (mayHaveCome)  // the connection it came on is gone
        return {id, Fate::Unconfirmed, false, DocumentOnItsWay::ended(State::Lost)};
    return {id, Fate::CancelUnconfirmed};
}

}  // namespace

HandedJob submitCupsJob(const CupsJob& job, const HandOverWatch& watch)
{
    auto handing = std::make_shared<Handing>(watch.pause);
    std::future<void> userWait = handing->userWait();
    std::thread([handing, job, server = cups::Server::current()] {
        std::optional<HandedJob> handed;
        std::exception_ptr failure;
        try {
            cups::Connection connection(server, job.queue);
            handed = handOver(connection, job, *handing);
        } catch (...) {
            failure = std::current_exception();
        }
        handing->finish(std::move(handed), failure);
    }).detach();
    const auto began = std::chrono::steady_clock::now();
    bool abandoned = false;
    qint64 shown = -1;
    cups::awaitRepainting(
        userWait,
        [&] {
            const auto [sent, total] = handing->progress();
            const bool aMomentPassed = std::chrono::steady_clock::now() - began >= HandOverShownAfter;
            if (total > 0 && sent != shown && watch.progress && aMomentPassed) {
                shown = sent;
                watch.progress(sent, total);
            }
            if (total > 0 && !abandoned && watch.abandoned && watch.abandoned()) {
                abandoned = true;
                handing->abandon();
            }
        },
        watch.asking);
    return handing->result();
}

std::shared_ptr<DocumentOnItsWay> DocumentOnItsWay::ended(State state)
{
    auto document = std::make_shared<DocumentOnItsWay>(0);
    document->m_written = true;
    document->m_state = state;
    document->m_connectionClosed = true;
    return document;
}

DocumentOnItsWay::State DocumentOnItsWay::state() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void DocumentOnItsWay::setChangedHandler(std::function<void()> changed)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_letGo)
        m_changed = std::move(changed);
}

void SendingPause::set(bool on)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_on = on;
    }
    m_changed.notify_all();
}

bool SendingPause::on() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_on;
}

void SendingPause::waitWhileOn(const std::function<bool()>& stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_on || stop(); });
}

void SendingPause::wake()
{
    // Under the lock: a waiter between its look at `stop` and its wait is not passed by.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.notify_all();
}

DocumentOnItsWay::DocumentOnItsWay(qint64 total, std::shared_ptr<SendingPause> pause)
    : m_pause(std::move(pause)), m_total(total)
{
}

bool DocumentOnItsWay::noteSent(qint64 sent)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_sent = sent;
    }
    if (m_pause)
        m_pause->waitWhileOn([this] {
            const std::lock_guard<std::mutex> lock(m_mutex);
            return m_letGo;
        });
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_letGo;
}

void DocumentOnItsWay::markWritten()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_written = true;
    m_sent = m_total;
}

void DocumentOnItsWay::goOnItsWay()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_until = std::chrono::steady_clock::now() + Span;
}

std::pair<qint64, qint64> DocumentOnItsWay::progress() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return {m_sent, m_total};
}

bool DocumentOnItsWay::written() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_written;
}

void DocumentOnItsWay::letGo()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_letGo = true;
        m_changed = nullptr;
        // What was not written whole can no longer come whole once its writing stops.
        if (!m_written && m_state == State::OnItsWay)
            m_state = State::Lost;
    }
    if (m_pause)
        m_pause->wake();
}

void DocumentOnItsWay::letGoAndWait(std::chrono::milliseconds atMost)
{
    letGo();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_closed.wait_for(lock, atMost, [this] { return m_connectionClosed; });
}

bool DocumentOnItsWay::waitOn() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_letGo && std::chrono::steady_clock::now() < m_until;
}

void DocumentOnItsWay::end(State state)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
    if (m_changed)
        m_changed();
}

void DocumentOnItsWay::connectionClosed()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_connectionClosed = true;
    }
    m_closed.notify_all();
}

CancelAnswer cancelCupsJob(cups::Connection& connection, int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const cups::Exchange exchanged = cups::exchange(connection, request, "/jobs/");
    if (!exchanged.answer)
        return CancelAnswer::Unconfirmed;
    if (ippGetStatusCode(exchanged.answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return CancelAnswer::Cancelled;
    // Refused: the job may have ended already, or CUPS no longer keeps it.
    try {
        const cups::IppMessage state = cups::jobAttributes(connection, job, {"job-state"});
        switch (ippGetInteger(ippFindAttribute(state.get(), "job-state", IPP_TAG_ENUM), 0)) {
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED: return CancelAnswer::Cancelled;
        case IPP_JSTATE_COMPLETED: return CancelAnswer::Printed;
        default: break;
        }
    } catch (const cups::Failure& failure) {
        if (failure.fault().notFound())
            return CancelAnswer::Forgotten;
    } catch (const AppError&) {
    }
    return CancelAnswer::Unconfirmed;
}

bool jobEnded(int state) { return state >= IPP_JSTATE_CANCELED; }

int documentsOf(ipp_t* job)
{
    ipp_attribute_t* documents = ippFindAttribute(job, "number-of-documents", IPP_TAG_INTEGER);
    return documents ? ippGetInteger(documents, 0) : -1;
}

JobHolding askJobHolding(cups::Connection& connection, int job)
{
    const cups::IppMessage answer = cups::jobAttributes(connection, job, {"job-state", "number-of-documents"});
    return {ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0), documentsOf(answer.get())};
}

}  // namespace lorvanta
