#pragma once

// What the parts of the file-check stand-in share (fcheckstandin.cpp: clients
// and sending; fcheckscans.cpp: scan tasks; fcheckthreats.cpp: threat and
// quarantine operations; fcheckcontrol.cpp: scenario and control commands).
// Not for use outside them.

#include "fcheck_client_ipc.pb.h"

#include <QDateTime>
#include <QString>

#include <sys/types.h>

namespace orv {
namespace fcheck {

using Tag = fc::ServerMessage;

inline qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The name of the user's account, else the number.
QString userName(uid_t uid);

inline fc::ServerMessage answerTo(const fc::ClientMessage& request, Tag::ServerMessageTag tag)
{
    fc::ServerMessage answer;
    answer.set_tag(tag);
    if (request.has_serial())
        answer.set_serial(request.serial());
    return answer;
}

inline void setError(fc::ServerMessage* message, int code, const QString& what = {})
{
    ov::Error* error = message->mutable_error();
    error->set_code(ov::ErrorCode_IsValid(code) ? ov::ErrorCode(code) : ov::EC_UNEXPECTED_ERROR);
    if (!what.isEmpty())
        error->set_what(what.toStdString());
}

inline QString tagName(Tag::ServerMessageTag tag)
{
    return QString::fromStdString(Tag::ServerMessageTag_Name(tag));
}

// The types of a central protection server's scan, 1 to 4.
const char* const kCxscanTypes[] = {"CXSCAN_FAST", "CXSCAN_FULL", "CXSCAN_CUSTOM", "CXSCAN_SCHEDULED"};

} // namespace fcheck
} // namespace orv
