#include "core/offthread.h"

#include "core/boundedwait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace orv {

// A task's answer may still be posted while its sentinel, the receiver's
// child, lives: the receiver has not begun to go.
struct DeliveryGuard
{
    std::mutex mutex;
    QObject* receiver = nullptr;
    QObject* sentinel = nullptr;
};

struct OffThread::State
{
    explicit State(std::chrono::milliseconds wait)
        : endWait(wait)
    {
    }

    const std::chrono::milliseconds endWait;
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    // Started and not yet destroyed.
    std::vector<Task*> tasks;
};

class OffThread::Delivery : public QObject
{
public:
    Delivery(QObject* receiver, std::shared_ptr<DeliveryGuard> guard)
        : QObject(receiver)
        , m_guard(std::move(guard))
    {
        const std::lock_guard<std::mutex> lock(m_guard->mutex);
        m_guard->receiver = receiver;
        m_guard->sentinel = this;
    }

    ~Delivery() override
    {
        const std::lock_guard<std::mutex> lock(m_guard->mutex);
        m_guard->receiver = nullptr;
        m_guard->sentinel = nullptr;
    }

private:
    const std::shared_ptr<DeliveryGuard> m_guard;
};

class OffThread::Task : public QThread
{
public:
    Task(std::shared_ptr<State> state, std::shared_ptr<DeliveryGuard> guard,
         std::function<std::function<void()>()> work)
        : m_state(std::move(state))
        , m_guard(std::move(guard))
        , m_work(std::move(work))
    {
    }

    ~Task() override
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        auto& tasks = m_state->tasks;
        const auto found = std::find(tasks.begin(), tasks.end(), this);
        if (found != tasks.end())
            tasks.erase(found);
    }

    // Under the state's lock.
    bool inWork = true;
    // Where the task was made and goes.
    QThread* const owner = QThread::currentThread();

protected:
    void run() override
    {
        std::function<void()> deliver = m_work();
        std::unique_lock<std::mutex> lock(m_state->mutex);
        inWork = false;
        m_state->changed.notify_all();
        // Left by the end: the program goes on to its exit meanwhile, and
        // nothing of it may be touched from here again.
        if (m_state->ended) {
            for (;;)
                m_state->changed.wait(lock);
        }
        // Posted while the end has not come (it waits for this lock), to a
        // receiver that has not begun to go (its sentinel waits for the
        // guard's): the event goes with the receiver if it goes first.
        const std::lock_guard<std::mutex> guarded(m_guard->mutex);
        if (!m_guard->receiver)
            return;
        const std::shared_ptr<DeliveryGuard> guard = m_guard;
        QMetaObject::invokeMethod(
            m_guard->receiver,
            [guard, deliver] {
                QObject* sentinel = nullptr;
                {
                    const std::lock_guard<std::mutex> locked(guard->mutex);
                    sentinel = guard->sentinel;
                }
                delete sentinel;
                deliver();
            },
            Qt::QueuedConnection);
    }

private:
    const std::shared_ptr<State> m_state;
    const std::shared_ptr<DeliveryGuard> m_guard;
    std::function<std::function<void()>()> m_work;
};

namespace {

// Qt's end of a thread past its work: at once, unless the machine is loaded.
constexpr qint64 kFinishingMs = 1000;

void endProgramWork()
{
    OffThread::program().end();
}

// The program's work ends with the application object, before Qt's own
// end waits for its global pool, and at exit() (a display that goes ends
// the program so), before the statics made earlier go.
void watchProgramEnd()
{
    static QPointer<QCoreApplication> watchedApp;
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && watchedApp != app) {
        watchedApp = app;
        qAddPostRoutine(&endProgramWork);
    }
    static const bool registered = atExit<&endProgramWork>();
    (void)registered;
}

} // namespace

OffThread::OffThread(std::chrono::milliseconds endWait)
    : m_state(std::make_shared<State>(endWait))
{
}

OffThread::~OffThread()
{
    end();
}

OffThread& OffThread::program()
{
    static auto* const work = [] {
        auto* const made = new OffThread;
        watchProgramEnd();
        return made;
    }();
    return *work;
}

void OffThread::start(const char* what, QObject* receiver, std::function<std::function<void()>()> work)
{
    if (this == &program())
        watchProgramEnd();
    auto guard = std::make_shared<DeliveryGuard>();
    auto task = std::make_unique<Task>(m_state, guard, std::move(work));
    task->setObjectName(QString::fromLatin1(what));
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->ended)
            return; // the task goes without the lock, which its end takes
        m_state->tasks.push_back(task.get());
    }
    new Delivery(receiver, std::move(guard));
    // A task that is done goes on its owner's thread; what the end leaves
    // is never destroyed.
    Task* const started = task.release();
    QObject::connect(started, &QThread::finished, started, &QObject::deleteLater);
    started->start();
}

void OffThread::stayIfEnded()
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (!m_state->ended)
        return;
    for (;;)
        m_state->changed.wait(lock);
}

void OffThread::end()
{
    // The program's work ends with the program: its end's budget.
    if (this == &program())
        EndBudget::begin();
    const qint64 waitMs = EndBudget::boundMs(std::chrono::milliseconds(m_state->endWait).count());
    // What is past its work ends at once; Qt's end of its thread gets
    // kFinishingMs.
    const orv::BoundedWait bounded(waitMs + kFinishingMs);
    std::vector<Task*> left;
    // Past their work, made on this thread: nothing else deletes them now.
    std::vector<Task*> finishing;
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        if (m_state->ended)
            return;
        const auto noneInWork = [this] {
            return std::none_of(m_state->tasks.begin(), m_state->tasks.end(),
                                [](const Task* task) { return task->inWork; });
        };
        m_state->changed.wait_for(lock, std::chrono::milliseconds(waitMs), noneInWork);
        // From here a task that comes back from its work stays where it is.
        m_state->ended = true;
        for (Task* task : m_state->tasks) {
            if (task->inWork)
                left.push_back(task);
            else if (task->owner == QThread::currentThread())
                finishing.push_back(task);
        }
    }
    for (Task* task : left)
        std::fprintf(stderr, "The work \"%s\" still waited at the program's end after %lld ms; left there\n",
                     qPrintable(task->objectName()), static_cast<long long>(waitMs));
    // The rest is past its work: what remains of its thread is Qt's end of
    // it, waited for, and the task goes (no event loop may run any more).
    for (Task* task : finishing) {
        if (task->wait(QDeadlineTimer(EndBudget::boundMs(kFinishingMs))))
            delete task;
    }
}

bool OffThread::hasEnded() const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->ended;
}

namespace {
// Set on a child asked to end (askChildToEnd).
const char kAskedToEnd[] = "orvAskedToEnd";
} // namespace

void askChildToEnd(QProcess* process, std::chrono::milliseconds bound)
{
    const qint64 pid = process->processId();
    if (process->state() == QProcess::NotRunning || pid <= 0 || process->property(kAskedToEnd).toBool())
        return;
    process->setProperty(kAskedToEnd, true);
    union sigval left = {};
    left.sival_int = int(qMax<qint64>(0, EndBudget::boundMs(bound.count()) - EndBudget::kChildReserveMs));
    if (::sigqueue(pid_t(pid), SIGTERM, left) != 0)
        process->terminate();
}

bool endChild(QProcess* process, std::chrono::milliseconds bound)
{
    if (process->state() == QProcess::NotRunning)
        return true;
    const qint64 waitMs = EndBudget::boundMs(bound.count());
    const orv::BoundedWait bounded(waitMs + EndBudget::killBoundMs());
    askChildToEnd(process, bound);
    if (process->waitForFinished(int(waitMs)))
        return true;
    const qint64 killWaitMs = EndBudget::killBoundMs();
    std::fprintf(stderr, "The child %s was still there %lld ms after it was asked to end; killed\n",
                 qPrintable(process->program()), static_cast<long long>(waitMs));
    process->kill();
    if (process->waitForFinished(int(killWaitMs)))
        return true;
    std::fprintf(stderr, "The child %s was still there %lld ms after its kill; left there\n",
                 qPrintable(process->program()), static_cast<long long>(killWaitMs));
    process->disconnect();
    process->setParent(nullptr);
    return false;
}

} // namespace orv
