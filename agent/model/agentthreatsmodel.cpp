#include "agent/model/agentthreatsmodel.h"

#include "core/logging.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

AgentThreatsModel::AgentThreatsModel(QObject* parent, const ThreatsDBWorker::Options& readerOptions)
    : QObject(parent)
    , m_notifyTimer(new QTimer(this))
    , m_tellTimer(new QTimer(this))
    , m_workerThread(new QThread(this))
    , m_worker(new AgentThreatsDBWorker(nullptr, readerOptions))
{
    orv::registerThreatMetaTypes();
    qRegisterMetaType<QSqlError>("QSqlError");
    qRegisterMetaType<QList<qlonglong>>("QList<qlonglong>");
    qRegisterMetaType<ThreatEventType>("ThreatEventType");
    qRegisterMetaType<ov::ErrorCode>("ov::ErrorCode");

    // The ids of one burst go to the reader as one request.
    m_notifyTimer->setSingleShot(true);
    m_notifyTimer->setInterval(0);
    connect(m_notifyTimer, &QTimer::timeout, this, &AgentThreatsModel::requestNotified);
    m_tellTimer->setSingleShot(true);
    m_tellTimer->setInterval(0);
    connect(m_tellTimer, &QTimer::timeout, this, [this] { tellLoaded(); });

    m_workerThread->setObjectName(QStringLiteral("AgentThreatsThread"));
    m_worker->moveToThread(m_workerThread);
    // The worker goes with its thread, on that thread, closing the database.
    connect(m_workerThread, &QThread::finished, m_worker, &QObject::deleteLater);

    connect(this, &AgentThreatsModel::connectDb, m_worker, &ThreatsDBWorker::connectDb);
    connect(this, &AgentThreatsModel::disconnectDb, m_worker, &ThreatsDBWorker::disconnectDb);
    connect(this, &AgentThreatsModel::loadThreatInfos, m_worker, &ThreatsDBWorker::loadThreatInfos);
    connect(m_worker, &ThreatsDBWorker::dbConnected, this, &AgentThreatsModel::onDbConnected);
    connect(m_worker, &ThreatsDBWorker::dbDisconnected, this, &AgentThreatsModel::onDbDisconnected);
    connect(m_worker, &ThreatsDBWorker::dbError, this, &AgentThreatsModel::onDbError);
    connect(m_worker, &ThreatsDBWorker::threatInfoLoaded, this, &AgentThreatsModel::onThreatInfoLoaded);
    orv::startReaderThread(m_workerThread);
}

AgentThreatsModel::~AgentThreatsModel()
{
    // As at the program's end: the reader stops at its next row, and is left
    // there when it waits on a file that does not answer; what it has not
    // read yet is dropped with it, and what it has sent meanwhile goes with
    // this object. The reader itself may be gone already: the program's end
    // stops every reader before its owner goes, and the reader goes with its
    // thread.
    orv::stopReaderThread(m_workerThread);
}

void AgentThreatsModel::closeDb()
{
    m_notified.clear();
    emit disconnectDb();
}

void AgentThreatsModel::onThreatsSubscribed(const std::string& dbpath, qlonglong historyId)
{
    qCDebug(lcThreats) << "Threats subscribed:" << QString::fromStdString(dbpath) << historyId;
    emit connectDb(QString::fromStdString(dbpath), historyId);
}

void AgentThreatsModel::onThreatsAlarm(ov::ErrorCode ec)
{
    qCDebug(lcThreats) << "Threats alarm:" << int(ec);
    closeDb();
}

void AgentThreatsModel::onThreatsNotification(qlonglong historyId)
{
    qCDebug(lcThreats) << "ThreatNotification:" << historyId;
    m_notified.append(historyId);
    if (!m_notifyTimer->isActive())
        m_notifyTimer->start();
}

void AgentThreatsModel::requestNotified()
{
    if (m_notified.isEmpty())
        return;
    emit loadThreatInfos(m_notified);
    m_notified.clear();
}

void AgentThreatsModel::onDbConnected()
{
    qCDebug(lcThreats) << "Threats database connected";
    setState(Connected);
}

void AgentThreatsModel::onDbDisconnected()
{
    // What was read before belongs to the counts being ended.
    tellLoaded(true);
    m_detectedIds.clear();
    m_neutralizedIds.clear();
    m_failedIds.clear();
    setState(Disconnected);
}

void AgentThreatsModel::onDbError(const QSqlError& error)
{
    qCDebug(lcThreats).noquote() << "Threats database connection error:" << error.text();
    setState(Error);
}

void AgentThreatsModel::onThreatInfoLoaded(qlonglong /*historyId*/, const ThreatPtr& threat)
{
    m_loaded.append(threat);
    if (!m_tellTimer->isActive())
        m_tellTimer->start();
}

void AgentThreatsModel::tellLoaded(bool all)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_loaded.isEmpty()) {
        if (!all && clock.elapsed() >= kTellBudgetMs) {
            m_tellTimer->start();
            return;
        }
        tell(m_loaded.takeFirst());
    }
}

void AgentThreatsModel::tell(const ThreatPtr& threat)
{
    // Object and threat come from the threat's newest detection at or before
    // the row; the event and its result from the row itself.
    const qlonglong threatId = threat->threatId();
    const ThreatHistoryRecord& row = threat->latestRecord();
    const int event = row.event();
    const auto ec = ov::ErrorCode(row.errorCode());
    m_detectedIds.insert(threatId);
    if (event == ThreatDetected) {
        emit threatDetected(threat->path(), threat->threatName());
        return;
    }
    if (ec != ov::EC_OK) {
        m_failedIds.insert(threatId);
    } else if (event != ThreatOtherEvent) {
        m_failedIds.remove(threatId);
        m_neutralizedIds.insert(threatId);
    }
    if (event == ThreatOtherEvent)
        return;
    emit threatNeutralized(ThreatEventType(event), ec, threat->path(), threat->threatName());
}

void AgentThreatsModel::setState(ModelState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
    if (state == Error)
        emit error();
}
