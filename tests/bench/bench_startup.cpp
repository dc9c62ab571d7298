// The programs against a bare Qt window of the same build, all on the same
// X server, beside a running stand-in of the services (dependent mode):
// - start-up: from exec to the main window painted, connected to the
//   configuration stand-in, interleaved with the bare window's runs;
// - memory: private dirty memory of orvane-gui shown and connected, of
//   orvane-gui-agent connected, and of the bare window shown;
// - idle: wake-ups per second of orvane-gui, the agent and the stand-ins with
//   nothing happening;
// - the image plugins the programs loaded by then;
// - where the start-up time goes: each program's start-up marks (STARTUP
//   debug lines, see core/startupmarks.h; the bare window's own), as the
//   median time of each phase.
// Prints the figures; fails only when a program does not come up. Release
// figures: ORV_BENCH_STARTUP_RUNS (default 15; 3 in a sanitizer build) and
// ORV_BENCH_IDLE_SECONDS (default 10; 3).
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <time.h>
#include <unistd.h>

namespace {

int setting(const char* name, int release, int sanitizer)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    if (ok && value > 0)
        return value;
#ifdef NDEBUG
    Q_UNUSED(sanitizer)
    return release;
#else
    Q_UNUSED(release)
    return sanitizer;
#endif
}

// Private_Dirty of the whole process in kB, from smaps_rollup; -1: unknown.
qint64 privateDirtyKb(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 total = -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Private_Dirty:"))
            total = line.mid(14).trimmed().split(' ').value(0).toLongLong();
    }
    return total;
}

// Voluntary context switches of every thread: each is one sleep, so one
// wake-up.
qint64 wakeUps(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toLongLong();
        }
    }
    return total;
}

// A program file just written by the build is still dirty in the page
// cache, and its mapped pages count as the process's private dirty memory
// until they are written back: written back first.
void writeBack(const QString& program)
{
    QFile file(program);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
}

// The image plugins (and icon engines) a process has loaded.
QByteArray imagePlugins(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return "unknown";
    QByteArrayList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
        if ((line.contains("/imageformats/") || line.contains("/iconengines/")) && !plugins.contains(name))
            plugins << name;
    }
    return plugins.isEmpty() ? QByteArray("none") : plugins.join(' ');
}

// The monotonic clock in microseconds, the clock of the start-up marks.
qint64 monotonicMicroseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// A program started and followed on its standard error.
class Program
{
public:
    Program(const QString& path, const QStringList& args, const QProcessEnvironment& env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_clock.start();
        m_startedUs = monotonicMicroseconds();
        m_process.start(path, args);
    }
    ~Program() { orvtest::endProcess(m_process); }

    // Milliseconds from the start until every one of `lines` was written;
    // -1 when the program ended or took longer than `timeoutMs`.
    qint64 waitFor(const QList<QByteArray>& lines, int timeoutMs = orvtest::scaledMs(60000))
    {
        QElapsedTimer limit;
        limit.start();
        for (;;) {
            m_out += m_process.readAll();
            if (std::all_of(lines.begin(), lines.end(), [this](const QByteArray& line) { return m_out.contains(line); }))
                return m_clock.elapsed();
            const qint64 left = timeoutMs - limit.elapsed();
            if (left <= 0 || m_process.state() == QProcess::NotRunning)
                return -1;
            m_process.waitForReadyRead(int(qMin<qint64>(left, 100)));
        }
    }
    qint64 pid() const { return m_process.processId(); }
    QByteArray output()
    {
        m_out += m_process.readAll();
        return m_out;
    }
    // The phases of the program's start-up marks written so far, each as the
    // milliseconds from the end of the one before (the first: from the
    // start), in their order.
    QVector<QPair<QByteArray, double>> phases()
    {
        const QByteArray out = output();
        const int at = out.indexOf("Start-up marks:");
        if (at < 0)
            return {};
        const int end = out.indexOf('\n', at);
        const QByteArray line = out.mid(at + 15, end < 0 ? -1 : end - at - 15);
        QVector<QPair<QByteArray, double>> result;
        qint64 previous = m_startedUs;
        for (const QByteArray& mark : line.simplified().split(' ')) {
            const int equals = mark.indexOf('=');
            if (equals <= 0)
                continue;
            const qint64 us = mark.mid(equals + 1).toLongLong();
            result.append({mark.left(equals), (us - previous) / 1000.0});
            previous = us;
        }
        return result;
    }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    qint64 m_startedUs = 0;
    QByteArray m_out;
};

// The phases of several runs of one program: each phase's times, in the
// order the phases first came.
class Phases
{
public:
    void add(const QVector<QPair<QByteArray, double>>& run)
    {
        for (const auto& phase : run) {
            if (!m_names.contains(phase.first))
                m_names.append(phase.first);
            m_ms[phase.first].append(phase.second);
        }
    }
    // "libraries 21.3, main 0.4, ..." (medians); "none" without marks.
    QByteArray text() const
    {
        QByteArrayList parts;
        for (const QByteArray& name : m_names)
            parts << name + ' ' + QByteArray::number(median(m_ms.value(name)), 'f', 1);
        return parts.isEmpty() ? QByteArray("none") : parts.join(", ");
    }

private:
    QByteArrayList m_names;
    QHash<QByteArray, QVector<double>> m_ms;
};

const QByteArray kPainted = "Main window painted";

} // namespace

class bench_Startup : public QObject
{
    Q_OBJECT
public:
    explicit bench_Startup(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startupAndMemory();
    void idleWakeUps();

private:
    QProcessEnvironment environment(const QString& rules) const;
    // How long the program settles after it came up before it is measured.
    static constexpr int kSettleMs = 2000;

    QString m_busAddress;
    orvtest::TempDir m_dir;
    QString m_public;
    std::unique_ptr<Program> m_standin;
    // The desktop's notification service and tray host, as on a desktop:
    // without them the agent keeps looking for a tray.
    orvtest::DesktopStandin m_desktop;
};

QProcessEnvironment bench_Startup::environment(const QString& rules) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), m_public);
    return env;
}

void bench_Startup::initTestCase()
{
    if (m_busAddress.isEmpty())
        QSKIP("no dbus-daemon");
    QVERIFY2(m_desktop.start({QStringLiteral("--host-after"), QStringLiteral("0")}), m_desktop.errorOutput().constData());
    m_public = m_dir.filePath(QStringLiteral("public"));
    m_standin = std::make_unique<Program>(orvtest::programPath(QStringLiteral("orvane-standin")),
                                          QStringList{QStringLiteral("--socket"), m_public},
                                          QProcessEnvironment::systemEnvironment());
    QVERIFY2(m_standin->waitFor({"orvane-standin: ready"}) >= 0, m_standin->output().constData());
}

void bench_Startup::cleanupTestCase()
{
    m_standin.reset();
}

void bench_Startup::startupAndMemory()
{
    const int runs = setting("ORV_BENCH_STARTUP_RUNS", 15, 3);
    const QString bare = orvtest::programPath(QStringLiteral("orv-barewindow"));
    const QString gui = orvtest::programPath(QStringLiteral("orvane-gui"));
    const QString agent = orvtest::programPath(QStringLiteral("orvane-gui-agent"));
    const QProcessEnvironment env =
        environment(QStringLiteral("GUI.debug=true;CONNECTION.debug=true;STARTUP.debug=true"));

    for (const QString& program : {bare, gui, agent})
        writeBack(program);
    QVector<double> bareMs, guiMs, agentMs, bareKb, guiKb, agentKb;
    Phases barePhases, guiPhases, agentPhases;
    // Warm the file cache for both before the first measured run.
    for (const QString& program : {bare, gui}) {
        Program warm(program, {}, env);
        QVERIFY2(warm.waitFor({kPainted}) >= 0, warm.output().constData());
    }
    for (int run = 0; run < runs; ++run) {
        {
            Program window(bare, {}, env);
            const qint64 ms = window.waitFor({kPainted});
            QVERIFY2(ms >= 0, window.output().constData());
            bareMs << ms;
            QTest::qWait(kSettleMs);
            bareKb << privateDirtyKb(window.pid());
            barePhases.add(window.phases());
        }
        {
            // Shown only at the first connection outcome: painted after the
            // configuration daemon's first notification.
            Program window(gui, {}, env);
            const qint64 ms = window.waitFor({"ConfigD socket connected", kPainted});
            QVERIFY2(ms >= 0, window.output().constData());
            QVERIFY2(!window.output().contains("ConfigD socket disconnected"), window.output().constData());
            guiMs << ms;
            QTest::qWait(kSettleMs);
            guiKb << privateDirtyKb(window.pid());
            guiPhases.add(window.phases());
            if (run == 0)
                qInfo("image plugins of orvane-gui: %s", imagePlugins(window.pid()).constData());
        }
        if (run < 3) {
            Program tray(agent, {}, env);
            const qint64 ms = tray.waitFor({"ConfigD connected"});
            QVERIFY2(ms >= 0, tray.output().constData());
            agentMs << ms;
            QTest::qWait(kSettleMs);
            agentKb << privateDirtyKb(tray.pid());
            agentPhases.add(tray.phases());
            if (run == 0)
                qInfo("image plugins of orvane-gui-agent: %s", imagePlugins(tray.pid()).constData());
        }
    }
    const double bareStart = median(bareMs), guiStart = median(guiMs);
    qInfo("start-up, median of %d interleaved runs: bare window %.0f ms, orvane-gui %.0f ms (%.2fx)", runs, bareStart,
          guiStart, bareStart > 0 ? guiStart / bareStart : 0.0);
    const double agentStart = median(agentMs);
    qInfo("start-up of orvane-gui-agent to connected, median of %d runs: %.0f ms (%.2fx the bare window's)",
          int(agentMs.size()), agentStart, bareStart > 0 ? agentStart / bareStart : 0.0);
    // Each phase from the end of the one before, the first from exec; see
    // core/startupmarks.h and the programs' main for what each one covers.
    qInfo("start-up phases, median ms: bare window: %s", barePhases.text().constData());
    qInfo("start-up phases, median ms: orvane-gui: %s", guiPhases.text().constData());
    qInfo("start-up phases, median ms: orvane-gui-agent: %s", agentPhases.text().constData());
    const double bareMem = median(bareKb), guiMem = median(guiKb), agentMem = median(agentKb);
    qInfo("private dirty memory, median: bare window %.1f MB, orvane-gui %.1f MB (%.2fx), orvane-gui-agent %.1f MB "
          "(%.2fx)",
          bareMem / 1024, guiMem / 1024, bareMem > 0 ? guiMem / bareMem : 0.0, agentMem / 1024,
          bareMem > 0 ? agentMem / bareMem : 0.0);
}

void bench_Startup::idleWakeUps()
{
    const int seconds = setting("ORV_BENCH_IDLE_SECONDS", 10, 3);
    const QProcessEnvironment env = environment(QStringLiteral("GUI.debug=true;CONNECTION.debug=true"));
    Program gui(orvtest::programPath(QStringLiteral("orvane-gui")), {}, env);
    Program agent(orvtest::programPath(QStringLiteral("orvane-gui-agent")), {}, env);
    Program bare(orvtest::programPath(QStringLiteral("orv-barewindow")), {}, env);
    QVERIFY2(gui.waitFor({"ConfigD socket connected", kPainted}) >= 0, gui.output().constData());
    QVERIFY2(agent.waitFor({"ConfigD connected"}) >= 0, agent.output().constData());
    QVERIFY2(bare.waitFor({kPainted}) >= 0, bare.output().constData());
    QTest::qWait(kSettleMs);

    struct Measured
    {
        const char* name;
        qint64 pid;
        qint64 before = 0;
    };
    Measured measured[] = {{"orvane-gui", gui.pid()},
                           {"orvane-gui-agent", agent.pid()},
                           {"bare window", bare.pid()},
                           {"orvane-standin", m_standin->pid()},
                           {"desktop stand-in", m_desktop.process().processId()}};
    for (Measured& one : measured)
        one.before = wakeUps(one.pid);
    // Asleep in the kernel, not in an event loop of ours: the test itself
    // must not wake the programs.
    QThread::sleep(unsigned(seconds));
    for (const Measured& one : measured)
        qInfo("idle: %-16s %.2f wake-ups per second over %d s", one.name,
              double(wakeUps(one.pid) - one.before) / seconds, seconds);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(bench_Startup)
#include "bench_startup.moc"
