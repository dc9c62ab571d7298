#include "agent/model/scanmodel.h"

#include "core/logging.h"

#include "application.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver.h>
#include <google/protobuf/util/type_resolver_util.h>

#include <algorithm>
#include <memory>

namespace {

const char kTypeUrlPrefix[] = "type.googleapis.com";
const char kCommentTypeUrl[] = "type.googleapis.com/ov.CxscanComment";

} // namespace

ScanModel::ScanModel(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ov::CxscanType>("ov::CxscanType");
    qRegisterMetaType<ov::ErrorCode>("ov::ErrorCode");
}

ov::CxscanType ScanModel::kindOfComment(const std::string& comment)
{
    // Through the wire form, so that a comment without a usable type is
    // told apart without the library logging a missing required field.
    static const std::unique_ptr<google::protobuf::util::TypeResolver> resolver(
        google::protobuf::util::NewTypeResolverForDescriptorPool(kTypeUrlPrefix,
                                                                 google::protobuf::DescriptorPool::generated_pool()));
    google::protobuf::util::JsonParseOptions options;
    options.ignore_unknown_fields = false;
    std::string wire;
    ov::CxscanComment parsed;
    // A comment the server worded otherwise still names a scan of its own.
    if (!google::protobuf::util::JsonToBinaryString(resolver.get(), kCommentTypeUrl, comment, &wire, options).ok()
        || !parsed.ParsePartialFromString(wire) || !parsed.has_type())
        return ov::CXSCAN_FAST;
    return parsed.type();
}

void ScanModel::onScanInfoNotification(const fc::ScanInfo& scanInfo)
{
    if (scanInfo.has_result())
        onFinish(scanInfo);
    else
        onStart(scanInfo);
}

void ScanModel::onStart(const fc::ScanInfo& scanInfo)
{
    const quint32 taskId = scanInfo.task_id();
    // Progress of a tracked scan.
    if (m_typedScans.contains(taskId) || m_untypedScans.contains(taskId))
        return;
    if (!scanInfo.has_details() || scanInfo.details().origin() != ov::APP_CXSCAN)
        return;
    if (scanInfo.details().has_comment()) {
        const ov::CxscanType type = kindOfComment(scanInfo.details().comment());
        qCDebug(lcCx) << "Central protection scan started:" << taskId << "kind" << int(type);
        m_typedScans.insert(taskId, type);
        emit cxScanStarted(type);
    } else {
        qCDebug(lcCx) << "Central protection scan of unknown kind started:" << taskId;
        m_untypedScans.insert(taskId);
        emit cxUnknownScanStarted();
    }
}

void ScanModel::onFinish(const fc::ScanInfo& scanInfo)
{
    // A result of a scan whose start was not seen is not announced: the
    // agent came up in its last moments, or the scan was already announced
    // as ended when the file-check link went.
    const quint32 taskId = scanInfo.task_id();
    const ov::ErrorCode ec = scanInfo.result().final_status();
    if (m_untypedScans.remove(taskId)) {
        qCDebug(lcCx) << "Central protection scan of unknown kind finished:" << taskId << int(ec);
        emit cxUnknownScanFinished(ec);
        return;
    }
    const auto typed = m_typedScans.find(taskId);
    if (typed == m_typedScans.end())
        return;
    const ov::CxscanType type = typed.value();
    m_typedScans.erase(typed);
    qCDebug(lcCx) << "Central protection scan finished:" << taskId << int(ec);
    emit cxScanFinished(type, ec);
}

void ScanModel::onFcheckDisconnected()
{
    // Each one leaves the count before its signal, as a finished scan does.
    while (!m_typedScans.isEmpty()) {
        const ov::CxscanType type = m_typedScans.first();
        m_typedScans.erase(m_typedScans.begin());
        emit cxScanFinished(type, ov::EC_NO_FILE_CHECK);
    }
    QList<quint32> untyped = m_untypedScans.values();
    std::sort(untyped.begin(), untyped.end());
    m_untypedScans.clear();
    for (int i = 0; i < untyped.size(); ++i)
        emit cxUnknownScanFinished(ov::EC_NO_FILE_CHECK);
}
