#include "common/printer/cupsrequest.h"

#include <vector>

namespace lorvanta::cups {

QStringList strings(ipp_attribute_t* attribute)
{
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

IppMessage send(Connection& connection, ipp_t* request)
{
    IppMessage answer(cupsDoRequest(connection.http(), request, "/"));
    if (!answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        connection.fail();
    connection.madeProgress();
    return answer;
}

IppMessage printerAttributes(Connection& connection, const QByteArray& queue, const QList<QByteArray>& wanted)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    std::vector<const char*> names;
    for (const QByteArray& name : wanted)
        names.push_back(name.constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    return send(connection, request);
}

Dest namedDestination(Connection& connection, const Destination& destination)
{
    Dest dest(cupsGetNamedDest(connection.http(), destination.queue.constData(),
                               destination.instance.isEmpty() ? nullptr : destination.instance.constData()));
    connection.answered();
    return dest;
}

}  // namespace lorvanta::cups
