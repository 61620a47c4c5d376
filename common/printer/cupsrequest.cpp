/*
 * Carries single requests to a print server over an open Connection: IPP messages by POST, and a
 * printer's PPD by GET. A request is built with the attributes it wants, then handed to send(),
 * which passes it through exchange() and turns a missing or unsuccessful answer into the
 * connection's failure. exchange() and getPpd() share one pattern: send, wait for the status, and
 * on a demand for authentication try once more. What happened on the way is noted on the
 * Connection, so that its fail() can tell it afterwards.
 */
#include "common/printer/cupsrequest.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace lorvanta::cups {

QStringList strings(ipp_attribute_t* attribute)
{
    // A null attribute gives an empty list, so the result of ippFindAttribute can be passed in
    // unchecked.
    QStringList values;
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
        values.append(QString::fromUtf8(ippGetString(attribute, i, nullptr)));
    return values;
}

QByteArray printerUri(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    return QByteArray(uri);
}

namespace {

// The IPP status an HTTP refusal means, as libcups reads it.
ipp_status_t statusOfRefusal(http_status_t status)
{
    switch (status) {
    case HTTP_STATUS_UNAUTHORIZED: return IPP_STATUS_ERROR_NOT_AUTHENTICATED;
    case HTTP_STATUS_FORBIDDEN: return IPP_STATUS_ERROR_FORBIDDEN;
    case HTTP_STATUS_NOT_FOUND: return IPP_STATUS_ERROR_NOT_FOUND;
    case HTTP_STATUS_REQUEST_TOO_LARGE: return IPP_STATUS_ERROR_REQUEST_VALUE;
    case HTTP_STATUS_SERVICE_UNAVAILABLE: return IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    default: return IPP_STATUS_ERROR_INTERNAL;
    }
}

// Reads exactly `length` bytes of an answer on a Connection. libcups' own reader for a connection waits between bytes
// without calling the connection's timeout callback, so that a silence would read as a broken connection.
ssize_t readAnswerBytes(void* connection, ipp_uchar_t* buffer, size_t length)
{
    Connection& on = *static_cast<Connection*>(connection);
    // httpRead2 may return less than was asked for: of 8 bytes 3 may come first, and the next read
    // then asks for 5 at buffer + 3. An answer that ends early gives -1, never a short count.
    size_t got = 0;
    while (got < length) {
        const ssize_t part = httpRead2(on.http(), reinterpret_cast<char*>(buffer) + got, length - got);
        if (part <= 0)
            return -1;
        on.noteMoved();
        got += size_t(part);
    }
    return ssize_t(got);
}

// CUPS's answer to a request whose headers said OK.
IppMessage readAnswer(Connection& connection)
{
    IppMessage answer(ippNew());
    for (ipp_state_t state; (state = ippReadIO(&connection, readAnswerBytes, 1, nullptr, answer.get()))
                            != IPP_STATE_DATA;) {
        if (state == IPP_STATE_ERROR) {
            connection.noteNoAnswer();
            return nullptr;
        }
    }
    // HTTP's OK says nothing about the operation itself, so the IPP status is noted whether good
    // or bad. The server may leave out status-message; the standard text for the status then
    // stands in.
    const ipp_status_t status = ippGetStatusCode(answer.get());
    const char* message = ippGetString(ippFindAttribute(answer.get(), "status-message", IPP_TAG_TEXT), 0, nullptr);
    connection.noteAnswer(status, QString::fromUtf8(message ? message : ippErrorString(status)));
    return answer;
}

}  // namespace

// Takes ownership of `request`, which is freed on every return. `writeDocument` must write exactly
// `documentLength` bytes, as the length is announced beforehand, and must be able to start again
// from the beginning, because a second attempt calls it anew.
Exchange exchange(Connection& connection, ipp_t* request, const QByteArray& resource, qint64 documentLength,
                  const std::function<bool(http_t*)>& writeDocument)
{
    const IppMessage owned(request);
    http_t* http = connection.http();
    constexpr int Attempts = 2;  // the second after authenticating
    for (int attempt = 1;; ++attempt) {
        connection.noteMoved();
        httpClearFields(http);
        httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        // httpClearFields dropped the header fields of the round before, so the authorization
        // gained by cupsDoAuthentication has to be set again for each request.
        if (const char* authorization = httpGetAuthString(http))
            httpSetField(http, HTTP_FIELD_AUTHORIZATION, authorization);
        httpSetLength(http, ippLength(request) + size_t(documentLength));
        // Where the request does not go, nor does its document.
        if (httpPost(http, resource.constData()) != 0) {
            connection.noteNoAnswer();
            return {nullptr, !writeDocument};
        }
        // ippWrite goes on from the state the message is in. After a first attempt that is
        // IPP_STATE_DATA, and without this reset the second attempt would send no attributes.
        ippSetState(request, IPP_STATE_IDLE);
        for (ipp_state_t state; (state = ippWrite(http, request)) != IPP_STATE_DATA;) {
            if (state == IPP_STATE_ERROR) {
                connection.noteNoAnswer();
                return {nullptr, !writeDocument};
            }
        }
        if (writeDocument && !writeDocument(http)) {
            // Not a byte more: CUPS drops a request that ends before its length.
            connection.noteNoAnswer();
            httpShutdown(http);
            return {nullptr, false};
        }
        http_status_t status;
        do
            status = httpUpdate(http);
        while (status == HTTP_STATUS_CONTINUE);
        if (status == HTTP_STATUS_OK)
            return {readAnswer(connection)};
        // The connection failed before a status came, so there is no refusal to translate. The
        // document, if any, has been written whole by now.
        if (status == HTTP_STATUS_ERROR) {
            connection.noteNoAnswer();
            return {};
        }
        httpFlush(http);  // the refusal's own words: CUPS just answered
        connection.noteAnswer(statusOfRefusal(status), QString::fromUtf8(httpStatus(status)));
        // Only a first 401 gets past these tests. The order matters: authentication is tried
        // before reconnecting, and the new connection then carries the request with the
        // authorization from the top of the loop.
        if (status != HTTP_STATUS_UNAUTHORIZED || attempt == Attempts || connection.silent()
            || cupsDoAuthentication(http, "POST", resource.constData()) != 0
            || httpReconnect2(http, int(AnswerLimit.count()), nullptr) != 0)
            return {};
    }
}

// Writes the PPD to `fd` from its current position. HTTP_STATUS_ERROR means silence or a broken
// transfer, after which `fd` may hold part of a file; other refusals come back as their own
// status, such as 404, which driverOf() takes as a printer without a driver.
http_status_t getPpd(Connection& connection, const QByteArray& printer, int fd)
{
    const QByteArray resource = "/printers/" + printer + ".ppd";
    http_t* http = connection.http();
    constexpr int Attempts = 2;  // the second after authenticating
    for (int attempt = 1;; ++attempt) {
        connection.noteMoved();
        httpClearFields(http);
        if (const char* authorization = httpGetAuthString(http))
            httpSetField(http, HTTP_FIELD_AUTHORIZATION, authorization);
        if (httpGet(http, resource.constData()) != 0) {
            connection.noteNoAnswer();
            return HTTP_STATUS_ERROR;
        }
        http_status_t status;
        do
            status = httpUpdate(http);
        while (status == HTTP_STATUS_CONTINUE);
        if (status == HTTP_STATUS_OK) {
            char part[32768];
            ssize_t got = 0;
            // The loop ends alike on 0, the end, and on a negative result, a broken read; the
            // connection's state below tells the two apart.
            while ((got = httpRead2(http, part, sizeof part)) > 0) {
                connection.noteMoved();
                if (::write(fd, part, size_t(got)) != got)
                    throw printfailure::driverUnreadable(connection.printer(), QString::fromLocal8Bit(std::strerror(errno)));
            }
            // Whole only where the answer ended where it said it would.
            if (httpGetState(http) != HTTP_STATE_WAITING) {
                connection.noteNoAnswer();
                return HTTP_STATUS_ERROR;
            }
            return status;
        }
        if (status == HTTP_STATUS_ERROR) {
            connection.noteNoAnswer();
            return status;
        }
        httpFlush(http);  // the refusal's own words: the server just answered
        if (status != HTTP_STATUS_UNAUTHORIZED || attempt == Attempts
            || cupsDoAuthentication(http, "GET", resource.constData()) != 0
            || httpReconnect2(http, int(AnswerLimit.count()), nullptr) != 0)
            return status;
    }
}

IppMessage send(Connection& connection, ipp_t* request)
{
    Exchange exchanged = exchange(connection, request, "/");
    // IPP's successful statuses are the lowest numbers, up to this one, so an answer that
    // succeeded with remarks, such as ignored attributes, still passes.
    if (!exchanged.answer || ippGetStatusCode(exchanged.answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        connection.fail();
    return std::move(exchanged.answer);
}

ipp_t* newRequest(ipp_op_t operation)
{
    // ippNewRequest fills in the language of the user's locale. It is overwritten in place, which
    // keeps it right after the charset, where IPP requires it, and asks for the server's messages
    // in English.
    ipp_t* request = ippNewRequest(operation);
    ipp_attribute_t* language = ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
    ippSetString(request, &language, 0, "en");
    return request;
}

namespace {

void askFor(ipp_t* request, const QList<QByteArray>& wanted)
{
    // The pointers lead into `wanted`, which outlives the call; ippAddStrings copies the strings,
    // so the request does not depend on either list afterwards.
    std::vector<const char*> names;
    for (const QByteArray& name : wanted)
        names.push_back(name.constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
}

}  // namespace

IppMessage jobAttributes(Connection& connection, int job, const QList<QByteArray>& wanted)
{
    ipp_t* request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    askFor(request, wanted);
    return send(connection, request);
}

// `queue` may be a class as well: describe() asks this way before it knows which it has, and
// learns it from printer-type in the answer.
IppMessage printerAttributes(Connection& connection, const QByteArray& queue, const QList<QByteArray>& wanted)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    askFor(request, wanted);
    return send(connection, request);
}

}  // namespace lorvanta::cups
