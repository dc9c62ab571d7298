/*
 * Keeps the threat list on the GUI thread in step with a database that a reader on a second thread
 * reads. Notified history ids are gathered, handed over as one batch, come back as single items,
 * queue in m_loaded and are merged within a time budget; the initial list is inserted in one
 * piece. A merge adds a row, exchanges it for a newer detection, updates its latest record or
 * drops what is known already, and signals tell the outcome. A neutralising request only marks the
 * row busy: its result comes from a history row or a reread of the threat, and m_failures holds an
 * answered error code until that reread returns. m_activeThreats is kept by increments, so code
 * that changes a listed threat's neutralised flag has to adjust it too.
 */
#include "threats/model/threatsmodel.h"

#include "core/errortranslator.h"
#include "core/logging.h"
#include "threats/threataction.h"

#include "application.pb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

// Colour numbers of the palette record that the rows' text takes.
enum RowColour { FailedColour = 24, BusyColour = 25, TopLevelColour = 26, MemberColour = 27 };

} // namespace

// The worker gets no parent because QObject::moveToThread() refuses an object that has one; the
// timer and the thread object stay on the GUI thread as children of the model.
ThreatsModel::ThreatsModel(ErrorTranslator* errorTranslator, ThreatOpSource threatOps, QObject* parent,
                           const ThreatsDBWorker::Options& readerOptions)
    : QAbstractItemModel(parent)
    , m_errorTranslator(errorTranslator)
    , m_threatOps(std::move(threatOps))
    , m_mergeTimer(new QTimer(this))
    , m_workerThread(new QThread(this))
    , m_worker(new ThreatsDBWorker(errorTranslator, nullptr, readerOptions))
{
    // Arguments of signals that cross threads are copied through Qt's meta type system, so their
    // types are registered before the first emission.
    orv::registerThreatMetaTypes();
    qRegisterMetaType<QSqlError>("QSqlError");
    qRegisterMetaType<QList<qlonglong>>();

    // A zero timer: it runs after the events already waiting, timers included.
    m_mergeTimer->setSingleShot(true);
    m_mergeTimer->setInterval(0);
    connect(m_mergeTimer, &QTimer::timeout, this, &ThreatsModel::mergeLoaded);

    m_workerThread->setObjectName(QStringLiteral("ThreatsThread"));
    m_worker->moveToThread(m_workerThread);
    // The worker goes with its thread, on that thread, closing the database.
    connect(m_workerThread, &QThread::finished, m_worker, &QObject::deleteLater);

    // These are automatic connections: a signal emitted on one thread for an object living on the
    // other is queued. Requests therefore reach the worker in the order they were emitted, which
    // the code below relies on when it sends ids ahead of a close or a reconnect.
    connect(this, &ThreatsModel::connectDb, m_worker, &ThreatsDBWorker::connectDb);
    connect(this, &ThreatsModel::disconnectDb, m_worker, &ThreatsDBWorker::disconnectDb);
    connect(this, &ThreatsModel::loadThreats, m_worker, &ThreatsDBWorker::loadThreats);
    connect(this, &ThreatsModel::loadThreatInfos, m_worker, &ThreatsDBWorker::loadThreatInfos);
    connect(this, &ThreatsModel::loadThreatState, m_worker, &ThreatsDBWorker::loadThreatState);
    connect(m_worker, &ThreatsDBWorker::dbConnected, this, &ThreatsModel::onDbConnected);
    connect(m_worker, &ThreatsDBWorker::dbDisconnected, this, &ThreatsModel::onDbDisconnected);
    connect(m_worker, &ThreatsDBWorker::dbError, this, &ThreatsModel::onDbError);
    connect(m_worker, &ThreatsDBWorker::threatsLoaded, this, &ThreatsModel::onThreatsLoaded);
    connect(m_worker, &ThreatsDBWorker::threatInfoLoaded, this, &ThreatsModel::onThreatInfoLoaded);
    connect(m_worker, &ThreatsDBWorker::threatStateLoaded, this, &ThreatsModel::onThreatStateLoaded);

    // Started last, with the connections in place, so that no answer can be emitted before the
    // model listens.
    orv::startReaderThread(m_workerThread);
}

ThreatsModel::~ThreatsModel()
{
    // As at the program's end: a list being read stops at its next row, a
    // reader waiting on a file that does not answer is left there.
    orv::stopReaderThread(m_workerThread);
}

// --- item model ------------------------------------------------------------------

ThreatItem* ThreatsModel::item(const QModelIndex& index) const
{
    // index() and parent() store the ThreatItem in each index they create, for threats and members
    // alike, so the cast holds only for indexes of this model.
    return index.isValid() ? static_cast<ThreatItem*>(index.internalPointer()) : nullptr;
}

ThreatPtr ThreatsModel::threat(qlonglong threatId) const
{
    return m_store.find(threatId);
}

// A threat's row comes from the store by its id; a member's is found by a linear search among its
// parent's children, and is -1 when the parent does not hold it.
int ThreatsModel::rowOf(const ThreatItem* threat) const
{
    const ThreatItem* parent = threat->parent();
    if (!parent)
        return m_store.indexOf(threat->threatId());
    const auto& siblings = parent->children();
    for (int row = 0; row < siblings.size(); ++row) {
        if (siblings.at(row).data() == threat)
            return row;
    }
    return -1;
}

QModelIndex ThreatsModel::index(int row, int column, const QModelIndex& parent) const
{
    // Children hang under column 0 only, and rowCount() keeps the same rule; views count on the
    // two agreeing.
    if (row < 0 || column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    if (!parent.isValid())
        return row < m_store.count() ? createIndex(row, column, m_store.at(row)) : QModelIndex();
    const ThreatItem* parentItem = item(parent);
    if (!parentItem || row >= parentItem->children().size())
        return QModelIndex();
    return createIndex(row, column, parentItem->children().at(row).data());
}

QModelIndex ThreatsModel::parent(const QModelIndex& child) const
{
    const ThreatItem* childItem = item(child);
    ThreatItem* parentItem = childItem ? childItem->parent() : nullptr;
    if (!parentItem)
        return QModelIndex();
    // The parent's index is made in column 0 whatever the child's column, because that is the
    // column the children hang under.
    const int row = rowOf(parentItem);
    return row < 0 ? QModelIndex() : createIndex(row, 0, parentItem);
}

int ThreatsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_store.count();
    // Only the first column has rows under it.
    if (parent.column() != 0)
        return 0;
    const ThreatItem* parentItem = item(parent);
    return parentItem ? parentItem->children().size() : 0;
}

int ThreatsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ThreatsModel::data(const QModelIndex& index, int role) const
{
    const ThreatItem* threat = item(index);
    if (!threat)
        return QVariant();
    const bool topLevel = !threat->parent();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return threat->name();
        case ThreatColumn:
            return threat->threatName();
        case ActionColumn:
            return threat->lastActionText();
        case PathColumn:
            return topLevel ? threat->path() : QString();
        }
        break;
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            break;
        if (!topLevel)
            return QString();
        return threat->isArchive() ? QStringLiteral("i13_archive.png") : QStringLiteral("i13_quarantine.png");
    case Qt::ForegroundRole:
        // The state outranks the level: a failed row takes colour 24 whether it is a threat or an
        // archive member, and only the states left over tell 26 from 27.
        switch (threat->state()) {
        case ThreatItem::Failed:
            return int(FailedColour);
        case ThreatItem::Busy:
        case ThreatItem::Neutralized:
            return int(BusyColour);
        default:
            return int(topLevel ? TopLevelColour : MemberColour);
        }
    case Qt::UserRole:
        return topLevel && index.column() == ActionColumn;
    default:
        break;
    }
    return QVariant();
}

QVariant ThreatsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn:
        return tr("Name");
    case ThreatColumn:
        return tr("Threat");
    case ActionColumn:
        return tr("Action");
    case PathColumn:
        return tr("Path");
    default:
        return QVariant();
    }
}

Qt::ItemFlags ThreatsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    const ThreatItem* threat = item(index);
    // Qt's views open an editor only where this flag is set, and the base class does not set it.
    // The condition matches the UserRole answer in data(), so the two have to change together.
    if (threat && !threat->parent() && index.column() == ActionColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

// --- state and counts ----------------------------------------------------------------

void ThreatsModel::setState(ModelState state)
{
    // A state set again is silent, so a second database error in a row does not emit error()
    // again.
    if (state == m_state)
        return;
    // Stored before the signals go out, so that their handlers already read the new state.
    m_state = state;
    emit stateChanged();
    if (state == Disconnected || state == Error)
        emit disconnected();
    if (state == Error)
        emit error();
}

void ThreatsModel::clear()
{
    // An empty list leaves here, without a model reset and without activeThreatsChanged().
    if (m_store.isEmpty())
        return;
    beginResetModel();
    m_store.clear();
    endResetModel();
    m_activeThreats = 0;
    emit activeThreatsChanged(0);
}

void ThreatsModel::changeActive(int delta)
{
    m_activeThreats += delta;
    emit activeThreatsChanged(m_activeThreats);
}

void ThreatsModel::rowChanged(qlonglong threatId)
{
    const int row = m_store.indexOf(threatId);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int ThreatsModel::unsetActionCount() const
{
    int count = 0;
    for (const ThreatItem* threat : m_store.items()) {
        if (!threat->isNeutralized() && threat->op() == ov::THREAT_OP_REPORT)
            ++count;
    }
    return count;
}

// --- operations ------------------------------------------------------------------------

void ThreatsModel::applyThreatOp(ThreatItem* threat) const
{
    // An archive gets Quarantine whatever is configured for its virus type; m_threatOps is asked
    // for other threats only.
    if (threat->isArchive())
        threat->setOp(ov::THREAT_OP_QUARANTINE);
    else
        threat->setOp(m_threatOps ? m_threatOps(ov::VirusType(threat->virusType())) : ov::THREAT_OP_REPORT);
}

void ThreatsModel::reapplyThreatOps()
{
    const QList<ThreatItem*> threats = m_store.items();
    for (ThreatItem* threat : threats)
        applyThreatOp(threat);
    // One signal covers the whole list: with 3 threats it spans (0, 0) to (2, 3). An empty list
    // has no valid range to name.
    if (!threats.isEmpty())
        emit dataChanged(index(0, 0), index(threats.size() - 1, ColumnCount - 1));
}

void ThreatsModel::startAction(ThreatItem* threat, ov::FileAction action)
{
    // A busy threat keeps the pending action of its first request, which is the one
    // recordFailure() records; callers still send the repeated request themselves.
    if (threat->state() == ThreatItem::Neutralized || threat->state() == ThreatItem::Busy)
        return;
    threat->setPendingAction(action);
    threat->setState(ThreatItem::Busy);
    rowChanged(threat->threatId());
}

void ThreatsModel::neutralize(qlonglong threatId, ov::FileAction action)
{
    ThreatItem* threat = m_store.item(threatId);
    if (!threat || threat->isNeutralized())
        return;
    startAction(threat, action);
    // A busy threat is asked again: the user may have given up waiting.
    emit neutralizeRequest(threatId, ThreatAction::toThreatOp(action));
}

void ThreatsModel::neutralizeWithDefault(ThreatItem* threat, ov::ThreatOp defaultOp)
{
    if (threat->isNeutralized())
        return;
    // The threat's own operation goes first. Own Quarantine ignores the default; own Report with
    // default Quarantine asks for Quarantine; Report on both sides sends nothing and leaves the
    // threat as it is.
    ov::ThreatOp op = threat->op();
    if (op == ov::THREAT_OP_REPORT) {
        if (defaultOp == ov::THREAT_OP_REPORT)
            return;
        op = defaultOp;
    }
    startAction(threat, ThreatAction::toFileAction(op));
    emit neutralizeRequest(threat->threatId(), op);
}

void ThreatsModel::neutralizeAll(ov::ThreatOp defaultOp)
{
    const QList<ThreatItem*> threats = m_store.items();
    for (ThreatItem* threat : threats)
        neutralizeWithDefault(threat, defaultOp);
}

void ThreatsModel::neutralizeThreats(const ThreatsList& threats, ov::ThreatOp defaultOp)
{
    for (const ThreatPtr& threat : threats) {
        if (threat)
            neutralizeWithDefault(threat.data(), defaultOp);
    }
}

void ThreatsModel::setMissingRowWait(const DbBackoff& wait)
{
    // With the worker as context object the functor runs on the worker's thread, between its other
    // events, so the wait is not changed while the reader uses it. Both values are captured by
    // copy because the call may run after this function has returned.
    ThreatsDBWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, wait] { worker->setMissingRowWait(wait); });
}

void ThreatsModel::onThreatOpDone(qlonglong threatId)
{
    // The answer itself changes nothing on the row; onThreatStateLoaded() merges what the reread
    // brings. A threat already neutralised needs no reread.
    const ThreatItem* threat = m_store.item(threatId);
    if (threat && !threat->isNeutralized() && m_state == Connected)
        emit loadThreatState(threatId);
}

void ThreatsModel::onThreatOpResponse(qlonglong threatId, ov::ErrorCode ec)
{
    ThreatItem* threat = m_store.item(threatId);
    if (!threat)
        return;
    if (ec == ov::EC_OK) {
        // Neither an operation nor an error: nothing was done and no history
        // row will come. Left busy, the threat would keep its menu disabled
        // for good; it shows what its latest record says instead.
        qCWarning(lcThreats) << "Threat with id =" << threatId << " - action " << int(threat->pendingAction())
                             << " answered without a result";
        threat->restoreState();
        rowChanged(threatId);
        emit threatOpWithoutResult(threatId);
        return;
    }
    if (threat->isNeutralized()) {
        // A late failure (of a repeated request, say) does not undo what the
        // database says.
        qCDebug(lcThreats) << "Threat with id =" << threatId << " - action " << int(threat->pendingAction())
                           << " failed, ec =" << int(ec) << "- neutralised already";
        return;
    }
    qCDebug(lcThreats) << "Threat with id =" << threatId << " - action " << int(threat->pendingAction())
                       << " failed, ec =" << int(ec);
    // The code is the request's, not the threat's fate: an earlier request
    // may have done the work, its row notified before it was there. The
    // database says which; the row shows what it did until then.
    if (m_state == Connected) {
        // One code is kept per threat: a second failure answered before a state comes back
        // replaces the first, and the next state to arrive settles the matter for both.
        m_failures.insert(threatId, ec);
        emit loadThreatState(threatId);
        return;
    }
    // With no connected database to ask, the code is taken as answered.
    recordFailure(threat, ec);
}

void ThreatsModel::recordFailure(ThreatItem* threat, ov::ErrorCode ec)
{
    const qlonglong threatId = threat->threatId();
    // This record is made here, not read, and gets no history id. mergeThreat() compares row ids
    // only when the listed record has one, so the next ordinary row read for the threat replaces
    // this record.
    ThreatHistoryRecord record;
    record.setMoment(QDateTime::currentDateTime());
    record.setEventFromAction(threat->pendingAction());
    record.setNeutralized(false);
    record.setErrorCode(ec);
    record.setErrorWhat(m_errorTranslator ? m_errorTranslator->errorText(ec) : QString());
    threat->setLatestRecord(record);
    // Set after the record, so that Failed stands whatever state the record gave the item.
    threat->setState(ThreatItem::Failed);
    rowChanged(threatId);
    emit threatNeutralized(threatId, ec);
}

// --- subscription and database -----------------------------------------------------

void ThreatsModel::closeDb()
{
    // Ids of this subscription go first: the reader drops them as it closes.
    requestNotified();
    emit disconnectDb();
}

void ThreatsModel::onThreatsSubscribed(const std::string& dbpath, qlonglong historyId)
{
    const QString path = QString::fromStdString(dbpath);
    qCDebug(lcThreats) << "Threats subscribed: " << path << "(" << historyId << ")";
    // Ids still waiting were notified before this subscription. Sent ahead of connectDb(), they
    // are dropped if the reader has another database to close first; sent after it, they would be
    // looked up in the new one.
    requestNotified();
    emit connectDb(path, historyId);
}

void ThreatsModel::onThreatsAlarm(ov::ErrorCode ec)
{
    // The code goes to the log only; every alarm closes the database in the same way.
    qCDebug(lcThreats) << "Threats alarm: " << int(ec);
    closeDb();
}

void ThreatsModel::onThreatsNotification(qlonglong historyId)
{
    qCDebug(lcThreats) << "ThreatNotification:" << historyId;
    // A burst arrives in one read of the socket: one request for all of it.
    m_notified.append(historyId);
    // Only the first id of a batch schedules the handover: when 7, 8 and 9 arrive in one turn, the
    // call queued for 7 sends all three. If the list was flushed meanwhile, the call finds it
    // empty, or holding newer ids, and copes with both.
    if (m_notified.size() == 1)
        QMetaObject::invokeMethod(this, &ThreatsModel::requestNotified, Qt::QueuedConnection);
}

void ThreatsModel::requestNotified()
{
    if (m_notified.isEmpty())
        return;
    // Emptied before the signal goes out, so that the next id counts as the first again and
    // schedules a new handover.
    const QList<qlonglong> ids = std::exchange(m_notified, {});
    emit loadThreatInfos(ids);
}

void ThreatsModel::onDbConnected()
{
    qCDebug(lcThreats) << "Threats database connected";
    // Asked for before the state changes, so that a request made by a handler of stateChanged()
    // reaches the reader after this one.
    emit loadThreats();
    setState(Connected);
}

void ThreatsModel::onThreatStateLoaded(qlonglong threatId, const ThreatPtr& threat)
{
    const ThreatItem* before = m_store.item(threatId);
    if (!before)
        return;
    const ThreatHistoryRecord& known = before->latestRecord();
    // Copied out now, because the merge may overwrite the record behind `known` or remove its
    // item. -1 stands for a record without an id.
    const qint64 knownRow = known.hasHistoryId() ? known.historyId() : -1;
    // Null means the database has no such row: there is nothing to merge, but a waiting failure is
    // still settled below.
    if (threat)
        mergeThreat(threat);
    const auto failure = m_failures.find(threatId);
    if (failure == m_failures.end())
        return;
    const ov::ErrorCode ec = failure.value();
    m_failures.erase(failure);
    // Looked up again, since the merge may have put another item in place of `before`.
    ThreatItem* listed = m_store.item(threatId);
    if (!listed)
        return;
    if (listed->isNeutralized()) {
        qCInfo(lcThreats) << "Threat with id =" << threatId << "- the request failed, ec =" << int(ec)
                          << "- but the database has it neutralised";
        return;
    }
    // The daemon's own row of the failure says it already.
    const ThreatHistoryRecord& latest = listed->latestRecord();
    // Say row 40 was known before. If the reread brought failed row 42, that record stays, as
    // recordFailure() would cover it with one that has no id. If the latest row is still 40,
    // nothing new was written and the answered code is recorded.
    if (listed->state() == ThreatItem::Failed && latest.hasHistoryId() && latest.historyId() != knownRow)
        return;
    recordFailure(listed, ec);
}

void ThreatsModel::recordWaitingFailures()
{
    // The database cannot say any more: the failures stand as answered.
    const QHash<qlonglong, ov::ErrorCode> failures = std::exchange(m_failures, {});
    // Walks a map already taken out of m_failures, because recordFailure() emits signals whose
    // handlers may lead to new entries there.
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        if (ThreatItem* threat = m_store.item(it.key()); threat && !threat->isNeutralized())
            recordFailure(threat, it.value());
    }
}

// Waiting failures are dropped here but recorded in onDbError(): after an error the rows stay,
// while here clear() takes them away.
void ThreatsModel::onDbDisconnected()
{
    // What was read from the closed database is not merged any more.
    m_failures.clear();
    m_loaded.clear();
    m_mergeTimer->stop();
    clear();
    setState(Disconnected);
}

void ThreatsModel::onDbError(const QSqlError& error)
{
    qCDebug(lcThreats) << "Threats database connection error: " << error.text();
    // Comes before setState(), which announces disconnected() and error(), so listeners hear of
    // each waiting failure first. m_loaded is left alone: items read before the error are still
    // merged.
    recordWaitingFailures();
    setState(Error);
}

void ThreatsModel::onThreatsLoaded(const ThreatsList& loaded)
{
    qCDebug(lcThreats) << "Threats loaded :" << loaded.size();
    // One row per threat: the list query groups by threat, but a row the
    // model already holds must not be listed twice.
    ThreatsList threats;
    threats.reserve(loaded.size());
    QSet<qlonglong> seen;
    for (const ThreatPtr& threat : loaded) {
        if (!threat || m_store.contains(threat->threatId()) || seen.contains(threat->threatId()))
            continue;
        seen.insert(threat->threatId());
        applyThreatOp(threat.data());
        threats.append(threat);
    }
    // beginInsertRows() needs a last row not below the first, so an empty list must not get there.
    if (threats.isEmpty())
        return;
    const int first = m_store.count();
    // With 5 rows listed and 3 new ones the range is 5 to 7.
    beginInsertRows(QModelIndex(), first, first + threats.size() - 1);
    for (const ThreatPtr& threat : qAsConst(threats)) {
        // Counted directly because changeActive() would emit once per threat; a single
        // activeThreatsChanged() follows when the insertion is complete. Unlike addThreat(),
        // listing emits no detection or neutralisation signal for the single threats.
        if (!threat->isNeutralized())
            ++m_activeThreats;
        m_store.insert(m_store.count(), threat->threatId(), threat);
        qCDebug(lcThreats) << "Threat added :" << threat->threatId();
    }
    endInsertRows();
    if (m_activeThreats > 0) {
        emit firstThreatDetected();
        emit activeThreatsChanged(m_activeThreats);
    }
}

void ThreatsModel::onThreatInfoLoaded(qlonglong, const ThreatPtr& threat)
{
    if (!threat)
        return;
    m_loaded.append(threat);
    // A pass works through the whole queue, so a timer already running will take this item too.
    if (!m_mergeTimer->isActive())
        m_mergeTimer->start();
}

void ThreatsModel::mergeLoaded()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_loaded.isEmpty()) {
        // The clock is read between items, so one slow merge can overrun the budget. The rest
        // keeps its order and waits for the timer, which lets other events run in between.
        if (clock.elapsed() >= kMergeBudgetMs) {
            m_mergeTimer->start();
            return;
        }
        mergeThreat(m_loaded.takeFirst());
    }
}

void ThreatsModel::mergeThreat(const ThreatPtr& threat)
{
    const qlonglong threatId = threat->threatId();
    qCDebug(lcThreats) << "Threat with id = " << threatId << " loaded";
    // Sorted out before detections and rows are compared, so a re-detection never alters the
    // listed item, and one of an unlisted threat adds no row.
    const bool recapture = threat->latestRecord().event() == ThreatOtherEvent;
    ThreatItem* listed = m_store.item(threatId);
    if (!listed) {
        if (!recapture)
            addThreat(threat);
        return;
    }
    if (recapture) {
        // Hands out the listed item rather than the one just read, which is dropped.
        emit threatRecaptured(threat->latestRecord().taskId(), m_store.find(threatId));
        return;
    }
    // A greater detection id means the threat was detected anew under the same id, so the whole
    // item is exchanged, archive members included. Otherwise only the latest record can change.
    if (listed->detectionId() < threat->detectionId()) {
        replaceThreat(threat);
        return;
    }
    // A row read again, or the threat's state read meanwhile: what is listed
    // is as new or newer.
    if (listed->latestRecord().hasHistoryId()
        && threat->latestRecord().historyId() <= listed->latestRecord().historyId()) {
        // With row 42 listed, rows 41 and 42 end here and 43 goes on.
        qCDebug(lcThreats) << "Threat with id =" << threatId << "has row" << listed->latestRecord().historyId()
                           << "already; row" << threat->latestRecord().historyId() << "changes nothing";
        return;
    }
    // Read before the new record goes in, since that can change the answer and updateThreat()
    // needs both sides.
    const bool wasNeutralized = listed->isNeutralized();
    listed->setLatestRecord(threat->latestRecord());
    updateThreat(listed, wasNeutralized);
}

void ThreatsModel::emitDetection(const ThreatPtr& threat)
{
    // The origin is tested first, so a threat from the file monitor is announced as such even if
    // it carries a task id. One with neither that origin nor a task id is not announced.
    if (threat->origin() == ov::APP_LINUX_CORVEL)
        emit threatDetectedByCorvel(threat->threatId());
    else if (threat->hasTaskId())
        emit threatDetected(threat);
}

void ThreatsModel::addThreat(const ThreatPtr& threat)
{
    applyThreatOp(threat.data());
    const bool wasEmpty = m_store.isEmpty();
    const int row = m_store.count();
    beginInsertRows(QModelIndex(), row, row);
    m_store.insert(row, threat->threatId(), threat);
    endInsertRows();
    // Announced once the row is in the store, so that a handler can look the threat up by its id.
    // The detection goes out before the neutralisation of a threat that arrives neutralised.
    emitDetection(threat);
    if (threat->isNeutralized())
        emit threatNeutralized(threat->threatId(), ov::EC_OK);
    else
        changeActive(+1);
    if (wasEmpty)
        emit firstThreatDetected();
}

// The threat must be listed, as the old item is used without a null check; mergeThreat() sees to
// that. The row is removed and inserted at the same position instead of being reported as changed,
// because model indexes hold pointers to the old item and its members.
void ThreatsModel::replaceThreat(const ThreatPtr& threat)
{
    const qlonglong threatId = threat->threatId();
    applyThreatOp(threat.data());
    // The old item leaves the count here and the new one enters it at the end, so replacing one
    // active threat of 3 emits 2 and then 3.
    if (!m_store.item(threatId)->isNeutralized())
        changeActive(-1);
    const int row = m_store.indexOf(threatId);
    beginRemoveRows(QModelIndex(), row, row);
    m_store.remove(threatId);
    endRemoveRows();
    beginInsertRows(QModelIndex(), row, row);
    m_store.insert(row, threatId, threat);
    endInsertRows();
    emitDetection(threat);
    if (threat->isNeutralized())
        emit threatNeutralized(threatId, ov::EC_OK);
    else
        changeActive(+1);
}

void ThreatsModel::updateThreat(ThreatItem* threat, bool wasNeutralized)
{
    const qlonglong threatId = threat->threatId();
    applyThreatOp(threat);
    rowChanged(threatId);
    const bool neutralized = threat->isNeutralized();
    // The count moves only when the flag flips. A threat neutralised before and after is not
    // announced again, while one still active is announced only if its new record left it failed,
    // with that record's error code.
    if (neutralized && !wasNeutralized) {
        emit threatNeutralized(threatId, ov::EC_OK);
        changeActive(-1);
    } else if (!neutralized && wasNeutralized) {
        // Counted once per threat, whichever way its rows come.
        changeActive(+1);
    } else if (!neutralized && threat->state() == ThreatItem::Failed) {
        emit threatNeutralized(threatId, ov::ErrorCode(threat->lastErrorCode()));
    }
}
