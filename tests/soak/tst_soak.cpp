// The fault soak: orvane-gui and orvane-gui-agent against the stand-in
// services, which are killed and started again at random points of scans,
// updates, threat bursts, quarantining, server-message paging and an
// administrator's log-in. Every time both programs must subscribe again in
// time (below), the window must load the threat list and the quarantine list
// of the stand-in's databases as they now stand, and nothing may crash or
// make a sanitizer speak. Then broken frames, a corrupt and a locked threat
// database.
//
// In time: the programs' retry timers start when their links drop (at the
// kill) and tick every retry period (2 s, the longer of the window's and the
// agent's), so the try that finds the restarted stand-ins is due at a time
// known from the kill and the moment the first of their sockets listens
// again (one clock: the stand-ins' and the test's, on this machine; a try
// from that moment on connects, though its request is read only once their
// start is done). A timer may tick 5% early, so for a due time in the first
// tenth of a period after the restart the next tick is the one. From the
// later program's first request to the last subscription is the handshake.
// The try may come half a retry period after its due time (a missed one
// comes a whole period late), and the handshake may take three times the
// median handshake of this copy so far (the programs' first one at the
// start and those of the kills that passed: a kill's own, a stall in it
// say, never widens its own limit); each part apart, so that neither lends
// the other its room. What held a part up without a fault of the programs
// is added to its limit, as the stand-ins saw it when they read each
// request (never the test's own wait for a core): the stand-ins' longest
// piece of work (a disk stalled at fsync; their start after the first
// socket listened counts as one), and the waits for a core
// (/proc/PID/schedstat) of the stand-ins' thread and the programs' main
// threads: before the try, the later program's since the restart; in the
// handshake, the longer of the two programs'. A program stopped or blocked
// waits for no core: it still fails. Measured (December 2026, 150 kills, three copies side by side
// beside other work): unloaded (load 7-11) the tries came up to 460 ms
// late and the handshakes took 13-713 ms, the closest any came to a limit
// was 861 ms before the try's and 506 ms in the handshake; with 24 busy
// loops up to 578 ms late, handshakes 96-655 ms, 1146 ms and 1272 ms of
// room; with 32 busy loops (load 26-34) up to 479 ms late, handshakes
// 154-768 ms, waits for a core up to 1187 ms before the try and 1167 ms in
// the handshake, 1040 ms and 809 ms of room. A try that came "early" was
// the tick before the due one, late by the killed stand-ins' end (a
// sanitizer build's memory goes before its sockets close), and found them
// listening. orvane-gui stopped for 3 s after each restart failed every
// copy at its first or second kill, unloaded and with 24 and 32 busy loops:
// "the try due at 1035 ms came 2082 ms late, at 3117 ms, limit 2310 ms".
// ORV_SOAK_LIMIT_MS sets a fixed limit instead; ORV_SOAK_STALL_MS stops
// orvane-gui that long after each restart, to see the check fail.
//
// A program that ends or crashes on the way is named with its exit code or
// signal, and its whole output is kept in a file that the failure names
// (soak-logs in the working directory, or ORV_SOAK_LOG_DIR): QtTest cuts a
// message at about 1 KB.
//
// The administrator's log-in drives orvane-auth's dialog through its test
// control, which only a build with ORV_TEST_HOOKS has, and the tool sends the
// password only to a daemon of root's: elsewhere the other five activities
// run without it. The activities take turns in a random order each round,
// so a copy with as many kills as activities has had every one; the end
// says how many kills each had.
//
// ORV_SOAK_KILLS (default 10, the most: ctest runs three copies side by
// side) and ORV_SOAK_SEED (default: from the clock; printed either way)
// shape a run; the README gives the long one. Under ctest a copy is told its
// time-out (ORV_CTEST_TIMEOUT, scaled, as every suite is): QtTest's
// time-out of the test function ends 20 s before it, and a kill is started
// only while the slowest kill so far and the end still fit 10 s before that
// (with 16 busy loops a kill took 23 to 30 s, so that 10 did not fit 300 s). Every kill prints a line with
// its figures, so a copy stopped on the way still shows them.
#include "agent/agentconnectionmanager.h"
#include "ipc/inventory/connectionmanager.h"
#include "tests/soak/soaksession.h"
#include "tests/support/environment.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>

#include <unistd.h>

namespace {

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The count of the newest "<what> : N" line in `text`; -1: none.
int lastLoaded(const QByteArray& text, const QString& what)
{
    const QRegularExpression loaded(QRegularExpression::escape(what) + QStringLiteral(" : (\\d+)"));
    int count = -1;
    auto matches = loaded.globalMatch(QString::fromUtf8(text));
    while (matches.hasNext())
        count = matches.next().captured(1).toInt();
    return count;
}

// The threat count of the newest list the window loaded in `text`; -1: none.
int lastThreatsLoaded(const QByteArray& text)
{
    return lastLoaded(text, QStringLiteral("Threats loaded"));
}

// The entries of the window's quarantine list after its newest load.
int lastQuarantineLoaded(const QByteArray& text)
{
    return lastLoaded(text, QStringLiteral("Quarantine entries loaded"));
}

constexpr int kDefaultKills = 10;
constexpr int kKillsPerReport = 25;

// See the header: the programs' retry period, and the multiple of this copy's
// median handshake that a reconnection may take beyond it.
constexpr std::chrono::milliseconds kRetryPeriod = std::max(ConnectionManager::kRetryInterval,
                                                            AgentConnectionManager::kReconnectInterval);
constexpr int kHandshakes = 3;

// The time budget under ctest (ORV_CTEST_TIMEOUT, its time-out of this copy
// in seconds, scaled, tests/timeouts/): QtTest's own time-out of the test
// function ends kQtTestMarginS before ctest's (as timeouts/scale.cmake sets
// it), so that a copy that overruns ends with QtTest's report rather than
// ctest's kill; kills are started only while the slowest so far and the end
// (kStopReserveMs: three programs ended one after the other and their leak
// checks) fit another kBudgetMarginMs (the copy's own start and end, which
// its clock does not see) before that. Both are waits on programs, scaled:
// at scale 2 with 16 busy loops the end took 46 s, the copy's start and end
// over 30.
constexpr int kQtTestMarginS = 20;
constexpr int kBudgetMarginMs = 10000;
constexpr int kStopReserveMs = 30000;
// Until the first kill has been timed: the slowest seen with 16 busy loops.
constexpr qint64 kFirstKillGuessMs = 30000;

#ifdef ORV_PROGRAMS_HAVE_TEST_CONTROL
constexpr bool kAuthToolHasTestControl = true;
#else
constexpr bool kAuthToolHasTestControl = false;
#endif

// QtTest ends a test function after QTEST_FUNCTION_TIMEOUT ms (300 s unless
// set). Under ctest it is set to end inside ctest's time-out (above, and
// tests/timeouts/ for every suite); run by hand, a long run gets the time of
// its kills: a kill with its activity, the restart and the checks takes 3 to
// 5 s on a loaded machine, up to 30 with 16 busy loops beside the other
// suites and as much again; each is given 20, and the start and the end a
// minute, never less than QtTest's own. A time-out set by hand is kept.
void setSoakTimeout()
{
    if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        return;
    const qint64 ctestS = envInt("ORV_CTEST_TIMEOUT", 0);
    const qint64 kills = qMax(envInt("ORV_SOAK_KILLS", kDefaultKills), 0);
    const qint64 ms = ctestS > kQtTestMarginS ? (ctestS - kQtTestMarginS) * 1000
                                              : qMax<qint64>(300000, 60000 + kills * 20000);
    orvtest::setEnv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(ms));
}

// The median; of an even count the upper one, so that of the first two
// kills the slower counts.
template <typename T>
T median(QVector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The reconnection times so far, for the progress lines and the summary.
QByteArray reconnectionFigures(QVector<qint64> took)
{
    std::sort(took.begin(), took.end());
    return "median " + QByteArray::number(took.at(took.size() / 2)) + " ms, slowest " + QByteArray::number(took.last())
           + " ms";
}

QJsonObject serverMessage(int serial)
{
    return {{"uuid", QStringLiteral("5f0c1e2a-%1-4a7b-9c11-000000000000").arg(serial, 4, 16, QLatin1Char('0'))},
            {"server", "tcp://cx.example.org:2193"},
            {"subject", QStringLiteral("Soak message %1").arg(serial)},
            {"body", "Scanned: 1 object."},
            {"type", "CX_ALERT_STATISTICS"},
            {"timestamp", 1767600000 + serial},
            {"station_id", "st01"},
            {"station_name", "SOAK"},
            {"station_ip", "192.168.10.21"},
            {"is_read", false}};
}

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT
public:
    explicit tst_Soak(const QString& busAddress)
        : m_busAddress(busAddress)
    {
        m_processClock.start();
        // Before qExec, which reads it once.
        setSoakTimeout();
    }

private slots:
    void initTestCase()
    {
        if (m_busAddress.isEmpty())
            QSKIP("no dbus-daemon");
    }
    void killAndRestart();
    void brokenFramesAndDatabases();

private:
    QString m_busAddress;
    QElapsedTimer m_processClock; // ctest's time-out counts from the start
};

void tst_Soak::killAndRestart()
{
    const int kills = envInt("ORV_SOAK_KILLS", kDefaultKills);
    const int fixedLimitMs = envInt("ORV_SOAK_LIMIT_MS", 0);
    // A fault to see the check work: orvane-gui stopped for this long
    // whenever the stand-ins have started again.
    const int stallMs = envInt("ORV_SOAK_STALL_MS", 0);
    const int ctestS = envInt("ORV_CTEST_TIMEOUT", 0);
    const qint64 stopReserveMs = orvtest::scaledMs(kStopReserveMs);
    const qint64 budgetEndMs = ctestS > 0 ? qint64(ctestS - kQtTestMarginS) * 1000 - orvtest::scaledMs(kBudgetMarginMs)
                                          : -1;
    const quint32 seed = quint32(envInt("ORV_SOAK_SEED", int(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff)));
    QRandomGenerator random(seed);
    const QByteArray limitText = fixedLimitMs > 0
                                     ? QByteArray::number(fixedLimitMs) + " ms"
                                     : "the try due, half a retry period and " + QByteArray::number(kHandshakes)
                                           + " times the median handshake";
    qInfo("soak: seed %u (ORV_SOAK_SEED=%u repeats the run), up to %d kills, limit %s, time-out %s ms, %s", seed, seed,
          kills, limitText.constData(), qgetenv("QTEST_FUNCTION_TIMEOUT").constData(),
          budgetEndMs > 0
              ? qPrintable(QStringLiteral("kills started while they fit %1 s after the start").arg(budgetEndMs / 1000))
              : "no time budget");
    QElapsedTimer clock;
    clock.start();
    const QByteArray context = "seed " + QByteArray::number(seed);

    orvtest::SoakSession session;
    QString error;
    QVERIFY2(session.start(&error), qPrintable(error));

    enum Activity { Scan, Update, Detections, Paging, Quarantine, Authentication, ActivityCount };
    static const char* const kActivityNames[] = {"scan",   "update",     "detections",
                                                 "paging", "quarantine", "authentication"};
    // The last one only where the tool can be driven and would send the password.
    const char* const withoutAuthentication = !kAuthToolHasTestControl
                                                  ? "the authentication tool of this build carries no test control "
                                                    "(ORV_TEST_HOOKS)"
                                              : ::getuid() != 0 ? "the tool sends the password only to root's daemon"
                                                                : nullptr;
    const int activities = withoutAuthentication ? int(Authentication) : int(ActivityCount);
    if (withoutAuthentication)
        qInfo("soak: no administrator's log-in among the activities: %s", withoutAuthentication);
    // Every activity once in a random order, then again in another: a copy
    // with as many kills as activities has had each.
    QVector<Activity> order;
    for (int i = 0; i < activities; ++i)
        order << Activity(i);
    int ran[ActivityCount] = {};
    QVector<qint64> took;
    // The handshakes of the kills that passed, and the programs' first one:
    // a kill's own (a stall in it, say) never widens its own limit.
    QVector<qint64> handshakes{session.startHandshakeMs()};
    QByteArray slowest; // which kill, and when each subscription came
    qint64 slowestKillMs = 0;
    int serial = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const qint64 nextKillMs = slowestKillMs > 0 ? slowestKillMs : kFirstKillGuessMs;
        if (budgetEndMs > 0 && m_processClock.elapsed() + nextKillMs + stopReserveMs > budgetEndMs) {
            qInfo("soak: no time for kill %d: %lld s in, a kill may take %lld s, the end %lld s, of %lld s", kill + 1,
                  m_processClock.elapsed() / 1000, nextKillMs / 1000, stopReserveMs / 1000, budgetEndMs / 1000);
            break;
        }
        QElapsedTimer killClock;
        killClock.start();
        if (kill % activities == 0)
            std::shuffle(order.begin(), order.end(), random);
        const Activity activity = order.at(kill % activities);
        std::unique_ptr<orvtest::SoakChild> tool;
        std::unique_ptr<orvtest::FramedTestClient> otherClient;
        switch (activity) {
        case Scan:
            session.control({{"cmd", "fcheck.startForeignTask"}, {"paths", QJsonArray{session.sandbox()}}});
            break;
        case Update:
            session.control({{"cmd", "configd.startUpdate"}});
            break;
        case Detections:
            session.control({{"cmd", "fcheck.burstThreats"}, {"count", 1 + random.bounded(40)}});
            break;
        case Paging: {
            QJsonArray messages;
            for (int i = 0, n = 1 + random.bounded(30); i < n; ++i)
                messages.append(serverMessage(++serial));
            session.control({{"cmd", "cxagent.add"}, {"notifications", messages}});
            break;
        }
        case Quarantine:
            otherClient = session.quarantineThreat(&error);
            QVERIFY2(otherClient, qPrintable(error));
            break;
        case Authentication:
            tool = session.startAuthentication(&error);
            QVERIFY2(tool, qPrintable(error));
            break;
        case ActivityCount:
            break;
        }
        // The random point inside the activity, and a random time down.
        QTest::qWait(random.bounded(600));
        QVERIFY2(session.killStandin(&error), qPrintable(error));
        QTest::qWait(random.bounded(300));
        const int guiMark = session.gui().err().size();
        QVERIFY2(session.startStandin(&error), qPrintable(error));
        if (stallMs > 0) {
            QVERIFY2(orvtest::sendSignal(session.gui().pid(), SIGSTOP, &error), qPrintable(error));
            QTest::qWait(stallMs);
            QVERIFY2(orvtest::sendSignal(session.gui().pid(), SIGCONT, &error), qPrintable(error));
        }

        const qint64 ms = session.waitResubscribed(orvtest::scaledMs(30000));
        const QByteArray where = context + ", kill " + QByteArray::number(kill + 1) + " during "
                                 + kActivityNames[activity];
        if (ms < 0) {
            // A program that ended says how first; the whole outputs are kept.
            const QString trouble = session.trouble();
            QFAIL(where + ": the programs did not subscribe again (" + session.subscriptionState().toUtf8() + ")\n"
                  + (trouble.isEmpty() ? "their whole output: " + session.gui().keepLog().toUtf8() + ", "
                                             + session.agent().keepLog().toUtf8() + "\n"
                                             + session.gui().err().right(3000) + session.agent().err().right(3000)
                                       : trouble.toUtf8()));
        }
        if (took.isEmpty() || ms > *std::max_element(took.begin(), took.end()))
            slowest = where + ": " + session.subscriptionTimes().toUtf8();
        took << ms;
        // When the try that found the restarted stand-ins was due: a timer
        // may tick up to 5% early, so the try of a due time just after the
        // restart may have come just before it, and the next is the one.
        const qint64 period = kRetryPeriod.count();
        const qint64 due = session.retryDueMs(period);
        const qint64 dueLatest = due < period / 10 ? due + period : due;
        const qint64 late = session.reconnectedMs() - due;
        // From there to the last subscription: the handshake, on this machine
        // now.
        const qint64 handshake = ms - session.reconnectedMs();
        // Each part may take its own share, and what held it up without a
        // fault of the programs (the stand-ins busy with one piece of work,
        // the machine's cores: waits for one): the try half a retry period
        // after its due time (a missed one comes a whole period late), the
        // handshake three times the median so far.
        const qint64 heldUp = session.standinsHeldUpMs();
        const qint64 retryLimit = dueLatest + period / 2 + heldUp + session.retryWaitedMs();
        const qint64 handshakeLimit = kHandshakes * median(handshakes) + heldUp + session.handshakeWaitedMs();
        const bool inTime = fixedLimitMs > 0 ? ms <= fixedLimitMs
                                             : session.reconnectedMs() <= retryLimit && handshake <= handshakeLimit;
        const QByteArray figures =
            "subscribed again after " + QByteArray::number(ms) + " ms (the try due at " + QByteArray::number(due)
            + " ms came " + QByteArray::number(qAbs(late)) + (late < 0 ? " ms early" : " ms late") + ", at "
            + QByteArray::number(session.reconnectedMs()) + " ms, limit " + QByteArray::number(retryLimit)
            + " ms; the handshake took " + QByteArray::number(handshake) + " ms, limit "
            + QByteArray::number(handshakeLimit) + " ms; the stand-ins were held up " + QByteArray::number(heldUp)
            + " ms, waits for a core " + QByteArray::number(session.retryWaitedMs()) + " ms before the try and "
            + QByteArray::number(session.handshakeWaitedMs()) + " ms in the handshake"
            + (fixedLimitMs > 0 ? "; fixed limit " + QByteArray::number(fixedLimitMs) + " ms)" : QByteArray(")"));
        QVERIFY2(inTime, where + ": " + figures + ": over the limit, a retry missed or the programs held up ("
                             + session.subscriptionTimes().toUtf8() + ")");
        handshakes << handshake;

        const int expected = session.databaseThreats(&error);
        QVERIFY2(expected >= 0, qPrintable(error));
        QTRY_VERIFY2_WITH_TIMEOUT(lastThreatsLoaded(session.gui().errSince(guiMark)) == expected,
                                  where + ": the database holds " + QByteArray::number(expected)
                                      + " threats, the window loaded "
                                      + QByteArray::number(lastThreatsLoaded(session.gui().errSince(guiMark))),
                                  orvtest::scaledMs(20000));
        // The quarantine list, read again the same way.
        const int entries = session.databaseQuarantine(&error);
        QVERIFY2(entries >= 0, qPrintable(error));
        QTRY_VERIFY2_WITH_TIMEOUT(lastQuarantineLoaded(session.gui().errSince(guiMark)) == entries,
                                  where + ": the quarantine holds " + QByteArray::number(entries)
                                      + " entries, the window lists "
                                      + QByteArray::number(lastQuarantineLoaded(session.gui().errSince(guiMark))),
                                  orvtest::scaledMs(20000));
        otherClient.reset();
        QString trouble = session.trouble();
        if (tool) {
            // Token or not, the tool ends on its own, cleanly.
            const int toolEndMs = orvtest::scaledMs(20000);
            QTRY_VERIFY2_WITH_TIMEOUT(!tool->running(),
                                      where + ": orvane-auth still runs at the limit of its end, "
                                          + QByteArray::number(toolEndMs) + " ms",
                                      toolEndMs);
            trouble += tool->trouble();
            if (tool->process().exitStatus() != QProcess::NormalExit)
                trouble += QStringLiteral("orvane-auth crashed: ") + QString::fromUtf8(tool->err());
        }
        QVERIFY2(trouble.isEmpty(), where + ": " + trouble.toUtf8());
        ++ran[activity];
        slowestKillMs = qMax(slowestKillMs, killClock.elapsed());
        // One line a kill: a copy stopped on the way has its figures so far.
        qInfo("soak: kill %d during %s: %s; %lld ms for the kill, %lld s in", kill + 1, kActivityNames[activity],
              figures.constData(), killClock.elapsed(), m_processClock.elapsed() / 1000);
        if ((kill + 1) % kKillsPerReport == 0 && kill + 1 < kills)
            qInfo("soak: %d of %d kills after %lld s, subscribed again after %s so far", kill + 1, kills,
                  clock.elapsed() / 1000, reconnectionFigures(took).constData());
    }
    QVERIFY2(session.stop(&error), qPrintable(error));

    QByteArrayList perActivity;
    for (int i = 0; i < activities; ++i)
        perActivity << QByteArray(kActivityNames[i]) + ' ' + QByteArray::number(ran[i]);
    qInfo("soak: %d kills in %lld s (%s), subscribed again after %s, handshake median %lld ms (%s)", int(took.size()),
          clock.elapsed() / 1000, perActivity.join(", ").constData(),
          took.isEmpty() ? "-" : reconnectionFigures(took).constData(), handshakes.isEmpty() ? -1 : median(handshakes),
          slowest.constData());
    if (took.size() < activities)
        qWarning("soak: the time budget allowed %d kills, fewer than the %d activities", int(took.size()), activities);
}

void tst_Soak::brokenFramesAndDatabases()
{
    orvtest::SoakSession session;
    QString error;
    QVERIFY2(session.start(&error), qPrintable(error));

    // Broken frames on every link: the programs drop the connection, come
    // back and subscribe again; nothing crashes.
    const QList<QJsonObject> faults = {
        {{"cmd", "fcheck.sendMalformed"}, {"kind", "unparsable"}},
        {{"cmd", "fcheck.sendMalformed"}, {"kind", "missingField"}},
        {{"cmd", "fcheck.sendMalformed"}, {"kind", "unknownTag"}},
        {{"cmd", "configd.sendRaw"}, {"hex", "ffffffff00"}},
        {{"cmd", "configd.sendTag"}, {"number", 9999}},
        {{"cmd", "cxagent.malformed"}, {"kind", "incompleteNotification"}},
        {{"cmd", "cxagent.malformed"}, {"kind", "undeclaredType"}},
    };
    const auto connectionsOf = [&session](const QString& service) {
        QSet<int> ids;
        for (const QJsonValue& id : session.control({{"cmd", service + QStringLiteral(".connections")}})
                                        .value(QStringLiteral("connections"))
                                        .toArray())
            ids.insert(id.toInt());
        return ids;
    };
    for (const QJsonObject& fault : faults) {
        const QString service = fault.value(QStringLiteral("cmd")).toString().section(QLatin1Char('.'), 0, 0);
        const QByteArray what = QJsonDocument(fault).toJson(QJsonDocument::Compact);
        const QSet<int> before = connectionsOf(service);
        QVERIFY2(before.size() == 2, what + ": " + QByteArray::number(before.size()) + " connections");
        for (const int connection : before) {
            QJsonObject command = fault;
            command.insert(QStringLiteral("connection"), connection);
            session.control(command);
        }
        // Either both programs keep the connection, or they drop it and
        // connect again; then each new connection subscribes again.
        QElapsedTimer clock;
        clock.start();
        const bool settled = QTest::qWaitFor(
            [&] {
                const QSet<int> now = connectionsOf(service);
                if (now == before)
                    return clock.elapsed() > 1000;
                if (now.size() != 2)
                    return false;
                const QSet<int> fresh = now - before;
                return (session.senders(service, QStringLiteral("SUBSCRIBE_TO_CONFIG"))
                        + session.senders(service, QStringLiteral("SUBSCRIBE_TO_THREATS"))
                        + session.senders(service, QStringLiteral("SUBSCRIBE_TO_SHOW_NOTIFICATIONS"))
                        + session.senders(service, QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")))
                    .contains(fresh);
            },
            orvtest::scaledMs(20000));
        const QSet<int> after = connectionsOf(service);
        qInfo("%s: %s", what.constData(),
              after == before ? "connections kept"
                              : qPrintable(QStringLiteral("connected again after %1 ms").arg(clock.elapsed())));
        QVERIFY2(settled, what + ": the programs did not come back");
        QVERIFY2(session.trouble().isEmpty(), what + ": " + session.trouble().toUtf8());
    }

    // A database held locked by the writer: the window waits for it without
    // blocking and shows the threat once the lock is gone.
    const int guiMark = session.gui().err().size();
    session.control({{"cmd", "fcheck.holdWriteLock"}, {"db", "threats"}, {"ms", 3000}});
    const QJsonObject detection = session.control(
        {{"cmd", "fcheck.injectDetection"}, {"path", session.threatMarkerFile(0)}});
    QVERIFY2(detection.contains(QStringLiteral("threatId")), QJsonDocument(detection).toJson().constData());
    QTRY_VERIFY2_WITH_TIMEOUT(
        session.gui().errSince(guiMark).contains(
            "Threat with id =  " + QByteArray::number(detection.value("threatId").toInt()) + "  loaded"),
        session.gui().errSince(guiMark).constData(), orvtest::scaledMs(20000));

    // A corrupt database: the window says so and keeps running; the next
    // subscription finds it again.
    const int corruptMark = session.gui().err().size();
    session.control({{"cmd", "fcheck.corruptDatabase"}, {"db", "threats"}});
    session.control({{"cmd", "fcheck.alarmThreats"}});
    QTRY_VERIFY2_WITH_TIMEOUT(session.gui().errSince(corruptMark).contains("Threats database"),
                              session.gui().errSince(corruptMark).constData(), orvtest::scaledMs(20000));
    QVERIFY2(session.trouble().isEmpty(), qPrintable(session.trouble()));

    QVERIFY2(session.stop(&error), qPrintable(error));
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_Soak)
#include "tst_soak.moc"
