#pragma once

// What the parts of the configuration daemon's stand-in share
// (configdstandin.cpp: state and sending; configdstatus.cpp: the components'
// status and statistics; configdrequests.cpp: the requests;
// configdcontrol.cpp: scenario and control commands). Not for use outside
// them.

#include "core/framework/cf_proto_enum_cast.h"

#include "application.pb.h"
#include "configd_public_ipc.pb.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace orv {
namespace configd {

using In = ov::Public2ConfigdMessage;
using Out = ov::Configd2PublicMessage;

inline quint64 nowSeconds()
{
    return quint64(QDateTime::currentSecsSinceEpoch());
}

inline QString appText(int app)
{
    return QString::fromStdString(cf_proto_enum_text(ov::Application(app)));
}

// What a status push carries, to tell whether it changed.
inline QByteArray serialized(const QList<ov::AppInfo>& infos)
{
    QByteArray bytes;
    for (const ov::AppInfo& info : infos)
        bytes += QByteArray::fromStdString(info.SerializePartialAsString());
    return bytes;
}

} // namespace configd
} // namespace orv
