/*
 * Compares each extension present in a broadcast with the held message and copies it in only when
 * they differ, before the change signal goes out, so slots already read the new values.
 */
#include "components/appinfomodel.h"

#include "orvane-proto/samecontent.h"

namespace {

// Replaces `held` with `received`; true when they differed.
template <typename Message>
bool take(Message& held, const Message& received)
{
    if (orv::sameContent(held, received))
        return false;
    held.Clear();
    held.MergeFrom(received);
    return true;
}

} // namespace

AppInfoModel::AppInfoModel(QObject* parent)
    : QObject(parent)
{
}

QString AppInfoModel::coreEngineVersion() const
{
    return QString::fromStdString(m_seInfo.core_engine_version());
}

QString AppInfoModel::antispamCoreVersion() const
{
    return QString::fromStdString(m_antispamInfo.core_version());
}

void AppInfoModel::onInfoReceived(const ov::AppInfo& info)
{
    // GetExtension returns the default message for an absent extension, so without the presence
    // test take() could replace a held status with an empty one.
    if (info.HasExtension(ov::se_info) && take(m_seInfo, info.GetExtension(ov::se_info)))
        emit seInfoChanged();
    if (info.HasExtension(ov::antispam_info) && take(m_antispamInfo, info.GetExtension(ov::antispam_info)))
        emit antispamInfoChanged();
}
