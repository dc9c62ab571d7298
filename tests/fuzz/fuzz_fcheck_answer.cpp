// One received body through the file-check link's dispatcher, with receivers
// that read what the signals hand them, and open requests for it to pair; the
// scan model manager, with models for tasks 0 to 3, takes the start answers,
// scan information and report failures the body makes, and what the models
// show must hold together.
#include "agent/agentfcipclink.h"
#include "components/appconfigmodel.h"
#include "core/errortranslator.h"
#include "core/file.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "scan/model/scanmodelmanager.h"
#include "tests/fuzz/fuzzlink.h"

#include <QLocalSocket>

#include <cstddef>
#include <cstdint>

namespace {

struct Probe : FcIPCLink
{
    using FcIPCLink::FcIPCLink;
    using FcIPCLink::onMessage;
};

size_t sink = 0;

Probe* makeLink()
{
    static QLocalSocket socket;
    static PrivilegesModel privileges;
    auto* link = new Probe(&socket, &privileges, nullptr);
    QObject::connect(link, &FcIPCLink::scanInfoNotification, link,
                     [](const fc::ScanInfo& info) { sink += info.ByteSizeLong(); }, Qt::DirectConnection);
    QObject::connect(link, &FcIPCLink::dirEntryListReceived, link, [](uint, const RepeatedDirEntry& entries) {
        for (const fc::DirEntry& e : entries)
            sink += e.name().size();
    }, Qt::DirectConnection);
    QObject::connect(link, &FcIPCLink::quarantineNotification, link, [](const RepeatedQEntryId& ids) {
        for (const fc::QEntryId& id : ids)
            sink += size_t(id.file_id());
    }, Qt::DirectConnection);
    QObject::connect(link, &FcIPCLink::threatsSubscribed, link,
                     [](const std::string& db, qlonglong) { sink += db.size(); }, Qt::DirectConnection);
    return link;
}

struct AgentProbe : AgentFcIPCLink
{
    using AgentFcIPCLink::AgentFcIPCLink;
    using AgentFcIPCLink::onMessage;
};

// The agent's link, with receivers that read what its signals hand them.
AgentProbe* makeAgentLink()
{
    static QLocalSocket socket;
    auto* link = new AgentProbe(&socket, nullptr);
    QObject::connect(link, &AgentFcIPCLink::scanInfoNotification, link,
                     [](const fc::ScanInfo& info) { sink += info.ByteSizeLong(); }, Qt::DirectConnection);
    QObject::connect(link, &AgentFcIPCLink::threatsSubscribed, link,
                     [](const std::string& db, qlonglong) { sink += db.size(); }, Qt::DirectConnection);
    return link;
}

// The models' invariants, whatever the daemon said.
void checkModel(const ScanningModel& model)
{
    if (model.progress() < 0 || model.progress() > 100 || model.statusText().isEmpty())
        abort();
    if (model.isFinished() != (model.state() >= ScanningModel::FinishedWithThreats))
        abort();
    if (model.computeState() != model.state() && model.state() != ScanningModel::Neutralizing)
        abort();
    sink += size_t(model.currentObject().size() + model.initiatorText().size() + model.elapsedTimeText().size()
                   + model.startTimeText().size() + model.endTimeText().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzlink::setUp();
    static Probe* link = makeLink();
    // Requests of every kind open on serials 1 to 4, which the input can name.
    FcIPCLink::setLastSerialForTesting(0);
    link->sendThreatOpRequest(1, ov::THREAT_OP_CURE);
    link->sendDetectThreatOpRequest(2, 3, ov::THREAT_OP_DELETE);
    link->sendQuarantineOpRequest(ov::QENTRY_ACTION_RESTORE, 4, QByteArray("/tmp"));
    link->sendGetListRequest(File::fromDirPath("/"));
    static AppConfigModel config;
    static ErrorTranslator errors;
    auto* scans = new ScanModelManager(&config, &errors);
    QObject::connect(link, &FcIPCLink::startScanResponse, scans, &ScanModelManager::onNewScanningStarted);
    QObject::connect(link, &FcIPCLink::scanInfoNotification, scans, &ScanModelManager::onScanInfoNotification);
    QObject::connect(link, &FcIPCLink::threatDetectOpError, scans, &ScanModelManager::onThreatDetectOpError);
    // Each reported threat confirmed as the threat list would.
    QObject::connect(scans, &ScanModelManager::detectThreatOpRequest, scans,
                     [scans](uint taskId, qlonglong threatId, ov::ThreatOp) {
                         if (const ScanningModelPtr model = scans->model(taskId))
                             model->addFailedReportThreat(threatId);
                     });
    for (uint taskId = 0; taskId < 4; ++taskId)
        scans->onNewScanningStarted(100 + taskId, taskId, ov::EC_OK);
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    link->onMessage(body);
    static AgentProbe* agentLink = makeAgentLink();
    agentLink->onMessage(body);
    // The socket is not connected: what the answer left open fails now.
    QCoreApplication::sendPostedEvents(link);
    if (link->openRequestCount() != 0)
        abort();
    for (const qlonglong taskId : scans->taskIds())
        checkModel(*scans->model(taskId));
    scans->onAbortAllScans();
    for (const qlonglong taskId : scans->taskIds())
        checkModel(*scans->model(taskId));
    delete scans;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
