/*
 * Runs one scan as a state machine driven by a single timer, which gives control back to the event
 * loop between slices. On each tick step() lets walk() move items from the tree walker into
 * m_queue, and scanOne() takes them off in order and emits a verdict for each. Receivers may call
 * interrupt() from within a signal, so the state is tested again after each object. Nothing runs
 * until start() is called. An exhausted walk or an interruption leads to the finishing state, and
 * the next tick emits the finished one.
 */
#include "standin/fcheck/fcheckscantask.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <climits>
#include <cstdlib>

#include <sys/stat.h>

namespace orv {

namespace {

// Work done in one slice when no pace is set: enough to be quick, little
// enough to keep the service answering its clients meanwhile.
constexpr int kWalkBudget = 256;
constexpr int kScanBudget = 64;
constexpr qint64 kSliceMs = 20;

// The file that the link `path` names, resolved, when it is the file
// `scanned` (the link may have been changed since it was opened); else empty.
QByteArray linkedPath(const QByteArray& path, const struct stat& scanned)
{
    char buffer[PATH_MAX];
    struct stat st;
    if (!::realpath(path.constData(), buffer) || ::lstat(buffer, &st) != 0 || !S_ISREG(st.st_mode)
        || st.st_dev != scanned.st_dev || st.st_ino != scanned.st_ino)
        return {};
    return QByteArray(buffer);
}

QList<QByteArray> paths(const google::protobuf::RepeatedPtrField<std::string>& field)
{
    QList<QByteArray> list;
    for (const std::string& path : field)
        list.append(QByteArray::fromStdString(path));
    return list;
}

} // namespace

FcheckScanTask::FcheckScanTask(quint32 id, const fc::ScanRequest& request, const fc::ScanDetails& details,
                               const AccessIdentity& who, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_request(request)
    , m_details(details)
    , m_who(who)
    , m_walker(paths(request.included_path()), paths(request.excluded_path()), request.follow_symlinks(), who)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &FcheckScanTask::step);
}

fc::ScanProgress FcheckScanTask::progress() const
{
    fc::ScanProgress progress;
    progress.set_traverse_done(m_traverseDone);
    progress.set_files_to_scan(m_toScan);
    progress.set_files_scanned(m_scanned);
    if (!m_scanningNow.isEmpty())
        progress.set_scanning_now(m_scanningNow.constData(), size_t(m_scanningNow.size()));
    return progress;
}

fc::ScanResult FcheckScanTask::result() const
{
    fc::ScanResult result;
    result.set_stop_time(m_stopTime);
    result.set_final_status(m_finalStatus);
    return result;
}

void FcheckScanTask::setPace(int msPerFile)
{
    m_pace = qMax(0, msPerFile);
    // Restarts a running timer only. Before start() the timer must stay idle, and the new pace is
    // picked up when the task begins to run.
    if (m_timer->isActive())
        m_timer->start(m_pace);
}

void FcheckScanTask::start()
{
    QTimer::singleShot(0, this, [this] {
        // An interruption may have come before this turn of the loop. Going on would take the task
        // from finishing back to running.
        if (m_state != fc::SCAN_STATE_PENDING)
            return;
        setState(fc::SCAN_STATE_RUNNING);
        m_timer->start(m_pace);
    });
}

void FcheckScanTask::interrupt()
{
    if (m_state != fc::SCAN_STATE_PENDING && m_state != fc::SCAN_STATE_RUNNING)
        return;
    m_queue.clear();
    m_finalStatus = ov::EC_INTERRUPTED_BY_USER;
    setState(fc::SCAN_STATE_FINISHING);
    m_timer->start(0);
}

void FcheckScanTask::setState(fc::ScanState state)
{
    m_state = state;
    emit stateChanged(this);
}

void FcheckScanTask::finishWith(ov::ErrorCode status)
{
    m_timer->stop();
    m_finalStatus = status;
    // Status and stop time are set before the state changes, because receivers read result() while
    // they are told of the finished state.
    m_stopTime = quint64(QDateTime::currentSecsSinceEpoch());
    setState(fc::SCAN_STATE_FINISHED);
}

void FcheckScanTask::walk(int budget)
{
    TreeWalker::Item item;
    while (budget-- > 0) {
        if (!m_walker.next(&item)) {
            m_traverseDone = true;
            return;
        }
        m_queue.enqueue(item);
        ++m_toScan;
    }
}

void FcheckScanTask::step()
{
    if (m_state == fc::SCAN_STATE_FINISHING) {
        finishWith(m_finalStatus);
        return;
    }
    if (m_state != fc::SCAN_STATE_RUNNING)
        return;
    QElapsedTimer slice;
    slice.start();
    const int files = m_pace > 0 ? 1 : kScanBudget;
    for (int i = 0; i < files && m_state == fc::SCAN_STATE_RUNNING; ++i) {
        // Refills as soon as fewer than 256 items wait: with 255 left, the walk may bring the
        // queue to 511. If it is still empty afterwards, the walk has ended.
        if (!m_traverseDone && m_queue.size() < kWalkBudget)
            walk(kWalkBudget);
        if (m_queue.isEmpty())
            break;
        scanOne(m_queue.dequeue());
        // Tested after the scan, so a slice gets through at least one file however slow it is.
        if (m_pace == 0 && slice.elapsed() >= kSliceMs)
            break;
    }
    // A receiver may have interrupted the task while it was told of an object.
    if (m_state == fc::SCAN_STATE_RUNNING && m_traverseDone && m_queue.isEmpty())
        setState(fc::SCAN_STATE_FINISHING);
}

void FcheckScanTask::scanOne(const TreeWalker::Item& item)
{
    m_scanningNow = item.path;
    TestThreatVerdict verdict;
    QByteArray linked;
    if (item.kind == TreeWalker::Item::Skipped) {
        verdict.report.set_object(item.path.constData(), size_t(item.path.size()));
        verdict.report.set_error(item.error);
    } else {
        struct stat st;
        verdict = scanTestThreats(item.path, m_who, &st, item.throughLink);
        if (!verdict.failed() && item.throughLink)
            linked = linkedPath(item.path, st);
        if (!verdict.failed()) {
            const quint64 size = quint64(st.st_size);
            // Both limits are inclusive: with a maximum of 100, a file of 100 bytes keeps its
            // verdict and one of 101 gets a fresh one that holds only the error.
            if (size > m_request.max_size_to_scan()) {
                verdict = TestThreatVerdict();
                verdict.report.set_object(item.path.constData(), size_t(item.path.size()));
                verdict.report.set_size(size);
                verdict.report.set_error(ov::SE_FILE_TOO_LARGE);
            } else if (size < m_request.min_size_to_scan()) {
                verdict = examineContent(item.path, QByteArray(), size); // not looked at: clean
            }
        }
    }
    // Counted before the signal, so that records built by receivers include this object. Skipped
    // items count too, as walk() added them to m_toScan.
    ++m_scanned;
    emit objectScanned(this, verdict, linked);
}

} // namespace orv
