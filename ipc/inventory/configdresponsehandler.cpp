/*
 * Sorts the decoded messages by what they carry and passes them on at once. Answers naming a
 * socket go by direct call to the connection manager, which then connects or closes that socket,
 * and the installed components go to their model. The rest leaves as signals, mostly unchanged,
 * though one status or statistics message may fan out into several signals or none. Apart from the
 * inventory pointer nothing is kept between messages.
 */
#include "ipc/inventory/configdresponsehandler.h"

#include "core/logging.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "orvane-proto/redact.h"

#include "gated_appstat.pb.h"
#include "maild_appstat.pb.h"
#include "root_appinfo.pb.h"
#include "root_appstat.pb.h"

#include <QDebug>

#include <algorithm>

namespace {

// Below any real speed, so that "not reported" can be told from a scan speed of 0.
constexpr double kNoLoadAverage = -1.0;

// Files per second over the last minute that the daemon reports for the
// scans of `origin`; the first entry counts.
double loadAverageOf(const ov::RootAppStat& stat, ov::Application origin)
{
    // An entry that matches but leaves out av_1min gives that field's protobuf default, not
    // kNoLoadAverage; the latter means that no entry has this origin.
    for (const ov::ScanLoadAverage& entry : stat.scan_load_average()) {
        if (entry.origin() == origin)
            return entry.files_scanned().av_1min();
    }
    return kNoLoadAverage;
}

// The mail daemon's incoming requests of one report; counted in 64 bits, as
// four 32-bit counters may well add up beyond 32.
quint64 mailRequestCount(const ov::MailDAppStat& stat)
{
    // The cast on the first term makes each addition, done from left to right, a 64-bit one. In 32
    // bits 3,000,000,000 + 2,000,000,000 would wrap to 705,032,704.
    return quint64(stat.native().in()) + stat.milter().in() + stat.spamd().in() + stat.rspamd().in();
}

} // namespace

ConfigdResponseHandler::ConfigdResponseHandler(ModelInventory* inventory)
    : m_inventory(inventory)
{
}

void ConfigdResponseHandler::onConfigNotification(const ov::AppConfig& config, quint32 revision)
{
    emit gotConfig(config, revision);
}

void ConfigdResponseHandler::onFileCheckResponse(const ov::Configd2PublicMessage& message)
{
    // Asked for at each answer and not kept from the constructor: the connection manager creates
    // this handler inside its own constructor, when it is not yet complete.
    ConnectionManager* manager = m_inventory->connectionManager();
    // A path wins over an error when both are present; a message with neither changes nothing.
    if (message.has_socket_path())
        manager->onFileCheckPathReceived(QString::fromStdString(message.socket_path()));
    else if (message.has_error())
        manager->onFileCheckError(message.error().code());
}

void ConfigdResponseHandler::onCxAgentResponse(const ov::Configd2PublicMessage& message)
{
    ConnectionManager* manager = m_inventory->connectionManager();
    if (message.has_socket_path()) {
        const QString path = QString::fromStdString(message.socket_path());
        qCDebug(lcIpc) << QStringLiteral("ConfigD -> GET_CXAGENT_RESPONSE: %1").arg(path);
        manager->onCxAgentPathReceived(path);
    } else if (message.has_error()) {
        qCDebug(lcIpc) << QStringLiteral("ConfigD -> GET_CXAGENT_RESPONSE ERROR: %1").arg(int(message.error().code()));
        manager->onCxAgentError(message.error().code());
    }
}

void ConfigdResponseHandler::onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& infos)
{
    for (const ov::AppInfo& info : infos) {
        switch (info.app()) {
        case ov::APP_CXAGENT:
            emit gotCxAgentInfo(info);
            break;
        case ov::APP_GATED:
            emit gotGatedInfo(info);
            break;
        case ov::APP_LINUX_CORVEL:
            emit gotCorvelInfo(info);
            break;
        case ov::APP_LINUX_FIREWALL:
            emit gotFirewallInfo(info);
            break;
        default:
            break;
        }
        // Sent for each entry, including the components that the switch passes over, and after the
        // component's own signal.
        emit gotAppInfo(info);
    }

    // Only the daemon's first own report is looked at.
    const auto own = std::find_if(infos.begin(), infos.end(),
                                  [](const ov::AppInfo& info) { return info.app() == ov::APP_CONFIGD; });
    // The end must be ruled out before own is dereferenced. Without such a report, or without
    // root_info in the first one, the model keeps the list it has.
    if (own == infos.end() || !own->HasExtension(ov::root_info))
        return;
    // The report reaches the log only through redactedText(). While debug output of this category
    // is off, the macro skips the whole statement, redaction included.
    qCDebug(lcDefault).noquote() << QString::fromStdString(orv::redactedText(*own));
    m_inventory->installedAppsModel()->setInstalledApps(own->GetExtension(ov::root_info).installed_app());
}

void ConfigdResponseHandler::onStatNotification(const google::protobuf::RepeatedPtrField<ov::AppStat>& stats)
{
    // Reports are told apart by the extensions they carry, never by `app`.
    for (const ov::AppStat& stat : stats) {
        // This test stands apart from the pair below: a report with both gated_stat and maild_stat
        // emits two counts, while one with both maild_stat and root_stat emits only the mail
        // count.
        if (stat.HasExtension(ov::gated_stat))
            emit gotWebMonitorCount(stat.GetExtension(ov::gated_stat).stat().in());
        if (stat.HasExtension(ov::maild_stat)) {
            emit gotWebMonitorCount(mailRequestCount(stat.GetExtension(ov::maild_stat)));
        } else if (stat.HasExtension(ov::root_stat)) {
            const ov::RootAppStat& root = stat.GetExtension(ov::root_stat);
            // Both speeds go out for each root report; an origin without an entry is announced as
            // -1.0 rather than passed over.
            emit gotCorvelLoadAverage(loadAverageOf(root, ov::APP_LINUX_CORVEL));
            emit gotGatedLoadAverage(loadAverageOf(root, ov::APP_GATED));
        }
    }
}

void ConfigdResponseHandler::onConnectToCxResponse(ov::ErrorCode code)
{
    emit gotConnectToCxResult(code);
}

void ConfigdResponseHandler::onSetConfigResponse(ov::Application app, ov::ErrorCode code)
{
    emit gotSetConfigResult(app, code);
}

void ConfigdResponseHandler::onUpdateNotification(const ov::UpdateInfo& info)
{
    emit gotUpdateInfo(info);
}

void ConfigdResponseHandler::onStartUpdateError(ov::ErrorCode code)
{
    emit gotUpdateError(code);
}

void ConfigdResponseHandler::onStopUpdateError(ov::ErrorCode code)
{
    // Shares its signal with a failed start, so a receiver cannot tell from it which of the two
    // failed.
    emit gotUpdateError(code);
}

void ConfigdResponseHandler::onStopUpdateResponse()
{
    // A stopped update reads as a cancelled one.
    emit gotUpdateError(ov::EC_CANCELED);
}

void ConfigdResponseHandler::onStartCorvelResponse(ov::ErrorCode code)
{
    emit gotCorvelStartResult(code);
}

void ConfigdResponseHandler::onStopCorvelResponse(ov::ErrorCode code)
{
    emit gotCorvelStopResult(code);
}

void ConfigdResponseHandler::onStartGateResponse(ov::ErrorCode code)
{
    emit gotGateStartResult(code);
}

void ConfigdResponseHandler::onStopGateResponse(ov::ErrorCode code)
{
    emit gotGateStopResult(code);
}

void ConfigdResponseHandler::onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>& incidents)
{
    // The size of this one notification, not a running total; an empty one emits 0.
    emit gotIncidentCount(incidents.size());
}

void ConfigdResponseHandler::onDisconnectedFromCx()
{
    emit gotDisconnectedFromCx();
}

void ConfigdResponseHandler::onDisconnectFromCxError(ov::ErrorCode code)
{
    emit gotDisconnectFromCxError(code);
}

void ConfigdResponseHandler::onCertificateResponse(const ov::Configd2PublicMessage& message)
{
    // Built from pointer and length below, so that a zero byte does not cut the certificate short.
    // The bytes go out even beside an error, so receivers have to look at the code; EC_OK stands
    // for a message without one.
    const std::string& certificate = message.certificate();
    emit gotCertificate(QByteArray(certificate.data(), int(certificate.size())),
                        message.has_error() ? message.error().code() : ov::EC_OK);
}
