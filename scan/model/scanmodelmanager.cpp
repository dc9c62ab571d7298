#include "scan/model/scanmodelmanager.h"

#include "components/appconfigmodel.h"
#include "core/errortranslator.h"
#include "core/logging.h"

#include "application.pb.h"

#include <QCoreApplication>

namespace {

// Nesting depth of archives and mails when their checking is on.
constexpr quint32 kNestingLevel = 8;
constexpr quint32 kMaxCompressionRatio = 3000;

} // namespace

ScanModelManager::ScanModelManager(const AppConfigModel* config, const ErrorTranslator* errors, QObject* parent)
    : QObject(parent)
    , m_config(config)
    , m_errors(errors)
{
    qRegisterMetaType<ScanningModelPtr>("ScanningModelPtr");
    qRegisterMetaType<ScanModelManager::ScanState>("ScanModelManager::ScanState");
}

ScanModelManager::~ScanModelManager() = default;

// --- starting -------------------------------------------------------------------------

fc::ScanRequest ScanModelManager::scanRequest(const ScanTask& task, const AppConfigModel& config)
{
    fc::ScanRequest request;
    request.set_origin(ov::APP_LINUX_GUI);
    request.set_origin_pid(quint32(QCoreApplication::applicationPid()));
    if (task.scanBoot)
        request.add_boot_dev_path("*");
    // Always present: the daemon's own default is not relied on.
    request.set_scan_processes(task.scanProcesses);
    request.set_comment(ScanTask::scanTypeToString(task.type).toStdString());
    request.set_scan_timeout_ms(quint32(qMax(0, config.linuxGUIScanTimeout())) * 1000u);
    request.set_mail_max_level(config.linuxGUICheckEmails() ? kNestingLevel : 0);
    request.set_archive_max_level(config.linuxGUICheckArchives() ? kNestingLevel : 0);
    request.set_max_compression_ratio(kMaxCompressionRatio);
    for (const File& object : task.objects)
        request.add_included_path(object.path);
    for (const File& excluded : config.linuxGUIExcludedPaths())
        request.add_excluded_path(excluded.path);
    return request;
}

void ScanModelManager::onNewScanRequest(const QSharedPointer<ScanTask>& task)
{
    if (!task)
        return;
    // A scheduled scan runs with the user's rights only. Nothing is recorded
    // here: the answer (or the link's failure of the request) says the rest.
    emit startScanRequest(scanRequest(*task, *m_config), task->type == ScanTask::ScheduledScan);
}

void ScanModelManager::onRootScanRequestSent(uint serial)
{
    m_rootSerials.insert(serial);
}

void ScanModelManager::onNewScanningStarted(uint serial, uint taskId, ov::ErrorCode ec)
{
    if (ec != ov::EC_OK) {
        qCDebug(lcScanner) << "Start scan error:" << m_errors->errorText(ec);
        m_rootSerials.remove(serial);
        emit scanRequestError(ec);
        return;
    }
    qCDebug(lcScanner) << "Scan [" << taskId << "] started";
    const bool root = m_rootSerials.contains(serial);
    const ScanningModelPtr model(new ScanningModel(taskId), &QObject::deleteLater);
    m_models.insert(taskId, model);
    connect(model.data(), &ScanningModel::neutralizeThreatsRequest, this, &ScanModelManager::taskNeutralizeRequest);
    connect(model.data(), &ScanningModel::reportThreatRequest, this, &ScanModelManager::onReportThreat);
    connect(model.data(), &ScanningModel::interruptScanRequest, this, &ScanModelManager::onInterruptRequest);
    connect(model.data(), &ScanningModel::removeScanRequest, this, &ScanModelManager::onScanRemoved);
    connect(model.data(), &ScanningModel::scanStateChanged, this, &ScanModelManager::onScanStateChanged);
    emit newScan(model);
    m_runningTasks.insert(taskId);
    if (root) {
        m_rootSerials.remove(serial);
        m_rootTasks.insert(taskId);
    }
    announceState();
}

// --- the models' requests -------------------------------------------------------------

void ScanModelManager::onReportThreat(uint taskId, const ThreatPtr& threat)
{
    // An archive is recorded as it is; the configured action is applied to
    // a single object only when the configuration applies it by itself.
    const ov::ThreatOp op = threat->isArchive()
                                ? ov::THREAT_OP_REPORT
                                : m_config->linuxGUIAutoThreatOp(ov::VirusType(threat->virusType()));
    emit detectThreatOpRequest(taskId, threat->threatId(), op);
}

void ScanModelManager::onInterruptRequest(uint taskId)
{
    if (m_linkUp) {
        emit scanInterruptRequest(taskId);
        return;
    }
    // Not kept for the link's return: a restarted daemon numbers its tasks
    // anew, and the id may by then name a scheduled or a central scan.
    qCInfo(lcScanner) << "Scan [" << taskId << "]: the scanner is not connected; the interrupt is dropped";
}

void ScanModelManager::onFileCheckConnected()
{
    m_linkUp = true;
}

void ScanModelManager::onFileCheckDisconnected()
{
    m_linkUp = false;
    // Their answers will not come; the link fails the requests themselves.
    m_rootSerials.clear();
    // The threat list's disconnection aborts the scans too, but only when it
    // was connected: a scan started while it was away would wait for ever,
    // and a restarted daemon may give its id to another task.
    onAbortAllScans();
}

// --- scan information and threat events -----------------------------------------------

void ScanModelManager::onScanInfoNotification(const fc::ScanInfo& scanInfo)
{
    // The daemon reports every task it runs, also those of other programs.
    if (const ScanningModelPtr model = m_models.value(scanInfo.task_id()))
        model->onScanInfoNotification(scanInfo);
}

void ScanModelManager::onThreatDetected(const ThreatPtr& threat)
{
    if (!threat)
        return;
    const ScanningModelPtr model = m_models.value(threat->taskId());
    if (!model)
        return;
    qCDebug(lcScanner) << "Scan [" << threat->taskId() << "]: Threat reported";
    model->addThreat(threat);
}

void ScanModelManager::onThreatRecaptured(uint taskId, const ThreatPtr& threat)
{
    const ScanningModelPtr model = m_models.value(taskId);
    if (!model || !threat)
        return;
    // The scan that found it again, and the one that found it first.
    qCDebug(lcScanner) << "Scan [" << taskId << "]: Threat reported, first found by scan [" << threat->taskId() << "]";
    model->addThreat(threat);
}

void ScanModelManager::onThreatDetectOpError(uint taskId, qlonglong threatId, ov::ErrorCode ec)
{
    const ScanningModelPtr model = m_models.value(taskId);
    if (!model || ec == ov::EC_OK)
        return;
    qCDebug(lcScanner) << "Scan [" << taskId << "]: Threat report failed";
    model->addFailedReportThreat(threatId);
}

void ScanModelManager::onThreatNeutralized(qlonglong threatId, ov::ErrorCode ec)
{
    if (ec != ov::EC_OK)
        qCDebug(lcScanner) << "Threat [" << threatId << "]: neutralize failed";
    else
        qCDebug(lcScanner) << "Threat [" << threatId << "]: neutralized";
    // A copy: a model's reaction may end in a removal.
    const QList<ScanningModelPtr> models = m_models.values();
    for (const ScanningModelPtr& model : models)
        model->addNeutralizedThreat(threatId, ec);
}

void ScanModelManager::onThreatOpWithoutResult(qlonglong threatId)
{
    qCDebug(lcScanner) << "Threat [" << threatId << "]: neutralize ended without a result";
    const QList<ScanningModelPtr> models = m_models.values();
    for (const ScanningModelPtr& model : models)
        model->addThreatWithoutResult(threatId);
}

// --- states, removal, abort ---------------------------------------------------------------

void ScanModelManager::onScanStateChanged(qlonglong taskId)
{
    const ScanningModelPtr model = m_models.value(taskId);
    // A model let go already has nothing left to count.
    if (!model)
        return;
    if (model->isFinished()) {
        m_runningTasks.remove(taskId);
        m_rootTasks.remove(taskId);
    }
    switch (model->state()) {
    case ScanningModel::FinishedWithThreats:
    case ScanningModel::NeutralizationFailed:
        m_threatTasks.insert(taskId);
        qCDebug(lcScanner) << "Scan [" << taskId << "] finished with threats";
        break;
    case ScanningModel::Completed:
        m_threatTasks.remove(taskId);
        qCDebug(lcScanner) << "Scan [" << taskId << "] completed";
        break;
    case ScanningModel::Aborted:
        m_threatTasks.remove(taskId);
        m_failedTasks.remove(taskId);
        m_abortedTasks.insert(taskId);
        qCDebug(lcScanner) << "Scan [" << taskId << "] aborted";
        break;
    case ScanningModel::Failed:
        m_threatTasks.remove(taskId);
        m_failedTasks.insert(taskId);
        qCDebug(lcScanner) << "Scan [" << taskId << "] failed";
        break;
    case ScanningModel::Waiting:
    case ScanningModel::Running:
    case ScanningModel::Summarizing:
    case ScanningModel::Neutralizing:
        break;
    }
    announceState();
}

void ScanModelManager::onScanRemoved(qlonglong taskId)
{
    m_runningTasks.remove(taskId);
    m_failedTasks.remove(taskId);
    m_threatTasks.remove(taskId);
    m_abortedTasks.remove(taskId);
    m_models.remove(taskId);
    announceState();
}

void ScanModelManager::replaceId(QSet<qlonglong>& set, qlonglong oldId, qlonglong newId)
{
    if (set.remove(oldId))
        set.insert(newId);
}

void ScanModelManager::onAbortAllScans()
{
    const QMap<qlonglong, ScanningModelPtr> models = m_models;
    for (auto it = models.cbegin(); it != models.cend(); ++it) {
        const ScanningModelPtr& model = it.value();
        if (model->isAborted())
            continue;
        const qlonglong oldId = qlonglong(quint32(it.key()));
        // 4294967295 first, then downwards, for the whole life of the program.
        const qlonglong newId = qlonglong(quint32(0u - m_abortCounter));
        ++m_abortCounter;
        m_models.remove(it.key());
        m_models.insert(newId, model);
        replaceId(m_runningTasks, it.key(), newId);
        replaceId(m_threatTasks, it.key(), newId);
        replaceId(m_failedTasks, it.key(), newId);
        replaceId(m_rootTasks, it.key(), newId);
        emit scanIdChanged(oldId, newId);
        model->abortScan(newId);
    }
}

ScanModelManager::ScanState ScanModelManager::scanState() const
{
    if (!m_runningTasks.isEmpty())
        return ScanState::InProgress;
    if (!m_threatTasks.isEmpty())
        return ScanState::ThreatsFound;
    if (!m_failedTasks.isEmpty() || !m_abortedTasks.isEmpty())
        return ScanState::FailedOrAborted;
    return ScanState::Idle;
}

void ScanModelManager::announceState()
{
    const ScanState state = scanState();
    if (state == m_lastState)
        return;
    m_lastState = state;
    emit stateChanged(state);
}
