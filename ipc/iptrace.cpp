/*
 * Writes the log lines for messages exchanged with a peer. Requests and answers take the same path
 * and differ in the order of tag and peer: Dump::None returns at once, otherwise a short line goes
 * to lcIpc and a second line to lcDebugIpc, with the message text added at Dump::Full. An unknown
 * tag is logged by its number, so that path asks for no descriptor.
 */
#include "ipc/iptrace.h"

#include "core/framework/cf_proto_enum_cast.h"
#include "core/logging.h"
#include "orvane-proto/redact.h"

#include <QDebug>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace orv {

namespace {

// A number the enum does not define falls back to its decimal form, so an undefined tag 999 is
// logged as "999" and the line is not lost.
QByteArray tagName(TagNames tags, int tag)
{
    if (const auto* value = tags()->FindValueByNumber(tag))
        return QByteArray::fromStdString(cf_proto_enum_cast(value));
    return QByteArray::number(tag);
}

QString dumpOf(const google::protobuf::Message& message)
{
    // Never the plain text form: tokens and passwords must not reach a log.
    return QString::fromStdString(redactedShortText(message));
}

} // namespace

void traceRequest(TagNames tags, int tag, const char* toPeer, const google::protobuf::Message& message,
                  Dump dump)
{
    if (dump == Dump::None)
        return;
    // qCDebug evaluates its stream only when the category is enabled.
    qCDebug(lcIpc) << tagName(tags, tag) << toPeer;
    if (lcDebugIpc().isDebugEnabled()) {
        if (dump == Dump::Full)
            qCDebug(lcDebugIpc) << tagName(tags, tag) << toPeer << "\n" << dumpOf(message);
        else
            qCDebug(lcDebugIpc) << tagName(tags, tag) << toPeer;
    }
}

void traceAnswer(TagNames tags, int tag, const char* fromPeer, const google::protobuf::Message& message,
                 Dump dump)
{
    if (dump == Dump::None)
        return;
    qCDebug(lcIpc) << fromPeer << tagName(tags, tag);
    if (lcDebugIpc().isDebugEnabled()) {
        if (dump == Dump::Full)
            qCDebug(lcDebugIpc) << fromPeer << tagName(tags, tag) << "\n" << dumpOf(message);
        else
            qCDebug(lcDebugIpc) << fromPeer << tagName(tags, tag);
    }
}

void traceUnknown(const char* peer, int tag)
{
    // The first arg() fills %1 and the second %2: peer "ConfigD" with tag 57 gives "ConfigD ->
    // UNKNOWN MESSAGE (57)".
    qCDebug(lcIpc) << QStringLiteral("%1 -> UNKNOWN MESSAGE (%2)").arg(QLatin1String(peer)).arg(tag);
    qCDebug(lcDebugIpc) << QStringLiteral("%1 -> UNKNOWN MESSAGE (%2)").arg(QLatin1String(peer)).arg(tag);
}

} // namespace orv
