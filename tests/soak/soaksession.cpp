#include "tests/soak/soaksession.h"

#include "tests/support/framedtestclient.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "fcheck_client_ipc.pb.h"

#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace orvtest {

namespace {

// Upper bound for a sanitizer build on a loaded machine to come up.
const int kStartMs = scaledMs(60000);

// What each program subscribes to at every connection: service, request,
// how many connections (the window and the agent, or one of them).
struct Subscription
{
    // Also the prefix of the control command that lists its requests: "configd" is asked with
    // "configd.requests".
    const char* service;
    const char* tag;
    // A minimum: more connections than this still count as subscribed, and the timing then looks
    // at the earliest ones only.
    int connections;
};
// waitResubscribed() takes the second SUBSCRIBE_TO_CONFIG record without a check of its own, so
// that row must go on asking for two connections.
constexpr Subscription kSubscriptions[] = {
    {"configd", "SUBSCRIBE_TO_CONFIG", 2},
    {"fcheck", "SUBSCRIBE_TO_THREATS", 2},
    {"fcheck", "SUBSCRIBE_TO_SCAN_INFO", 2},
    {"fcheck", "SUBSCRIBE_TO_QUARANTINE", 1},          // the window
    {"cxagent", "SUBSCRIBE_TO_SHOW_NOTIFICATIONS", 1}, // the window
    {"cxagent", "SUBSCRIBE_TO_ADMIN_MESSAGES", 1},     // the agent
};

// How long the main thread of process `pid` has waited for a core in its
// life (its run-queue wait), in ms; -1 when the kernel does not say.
qint64 waitedForCoreMs(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // "time on a core (ns) time waiting for one (ns) time slices"
    const QList<QByteArray> fields = file.readLine(128).trimmed().split(' ');
    // Stays false when the line has fewer than two fields, so a short or empty read gives -1 and
    // not a wait of 0. Whole milliseconds only: 2500000 ns gives 2.
    bool ok = false;
    const qint64 waitedNs = fields.size() >= 2 ? fields.at(1).toLongLong(&ok) : 0;
    return ok ? waitedNs / 1000000 : -1;
}

const char kAdmin[] = "soak-admin";
const char kPassword[] = "soak password";

// Lines a sanitizer or Qt writes when a program goes wrong (after a deadly
// signal, the sanitizer's report may be cut short).
const char* const kTroubleMarkers[] = {
    "ERROR: AddressSanitizer",    "ERROR: LeakSanitizer", "runtime error:",
    "UndefinedBehaviorSanitizer", "ASSERT failure",       "QFATAL",
    "Sanitizer:DEADLYSIGNAL",
};

} // namespace

SoakChild::SoakChild(QString name)
    : m_name(std::move(name))
{
}

// A child still running is killed and waited for, so it does not outlive its owner. The output
// collected so far goes too, unless keepLog() was called before.
SoakChild::~SoakChild()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(scaledMs(5000));
    }
}

void SoakChild::start(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    m_process.setProcessEnvironment(env);
    // Standard output and standard error arrive as one stream, so err() holds both in the order
    // they were read.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, args);
    // Taken now because QProcess gives 0 as the process id once the child has ended.
    m_startedPid = m_process.processId();
}

// Moves what QProcess has buffered into m_err and returns the whole text. The reference is to the
// growing buffer itself, so a later call changes what it shows; for a fixed point keep the size
// and use errSince().
const QByteArray& SoakChild::err()
{
    m_err += m_process.readAll();
    return m_err;
}

// Looks for the markers in the order of their table, not of the output, and stops at the first one
// present. A log is written only when something was found, so polling this on healthy programs
// leaves no files behind.
QString SoakChild::trouble()
{
    const QByteArray& text = err();
    QString found;
    for (const char* marker : kTroubleMarkers) {
        const int at = text.indexOf(marker);
        if (at >= 0) {
            // Begins up to 200 bytes before the marker and takes at most 3000 in all: a marker at
            // 1000 gives bytes 800 to 3799, one at 150 starts at 0.
            found = QString::fromUtf8(text.mid(qMax(0, at - 200), 3000));
            break;
        }
    }
    if (found.isEmpty() && m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::CrashExit)
        found = QString::fromUtf8(text.right(3000));
    if (found.isEmpty())
        return {};
    QString error;
    const QString log = keepLog(&error);
    const QString end = ending();
    // One arg() call with all the texts replaces the markers in a single pass, so a percent sign
    // in the program's output is not taken for a place to fill.
    return QStringLiteral("%1%2 (its whole output: %3): %4")
        .arg(m_name, end.isEmpty() ? QString() : QStringLiteral(" ") + end, log.isEmpty() ? error : log, found);
}

QString SoakChild::ending() const
{
    if (m_process.state() != QProcess::NotRunning)
        return {};
    // After a crash QProcess gives the signal as the exit code.
    if (m_process.exitStatus() == QProcess::CrashExit) {
        const int signalNumber = m_process.exitCode();
        // Gives the name without its "SIG", or null for a number it does not know: 6 becomes
        // "ended by signal 6 (SIGABRT)", an unknown one keeps just the number.
        const char* abbreviation = ::sigabbrev_np(signalNumber);
        return QStringLiteral("ended by signal %1%2")
            .arg(signalNumber)
            .arg(abbreviation ? QStringLiteral(" (SIG%1)").arg(QLatin1String(abbreviation)) : QString());
    }
    return QStringLiteral("ended with exit code %1").arg(m_process.exitCode());
}

QString SoakChild::keepLog(QString* error)
{
    const QString dir = qEnvironmentVariableIsSet("ORV_SOAK_LOG_DIR")
                            ? qEnvironmentVariable("ORV_SOAK_LOG_DIR")
                            : QDir::current().filePath(QStringLiteral("soak-logs"));
    // The name is chosen once per child. Later calls write the same file again with the longer
    // output, so a path already named in a message stays valid.
    if (m_logFile.isEmpty()) {
        m_logFile = QDir(dir).absoluteFilePath(
            QStringLiteral("%1-%2-%3.log")
                .arg(m_name, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")))
                .arg(m_startedPid));
    }
    // QSaveFile writes to a temporary file and renames it at commit(), so an earlier log stays
    // whole if this write fails. The directory has to exist before open(), hence mkpath() first.
    QSaveFile file(m_logFile);
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || file.write(err()) != err().size()
        || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1 could not be written: %2").arg(m_logFile, file.errorString());
        return {};
    }
    return m_logFile;
}

SoakSession::SoakSession()
    : m_dir(std::make_unique<TempDir>())
{
    // A base name rather than one socket: quarantineThreat() appends ".fcheck" to reach that
    // service. Its parent directory is made just below.
    m_public = m_dir->filePath(QStringLiteral("run/public"));
    m_control = m_dir->filePath(QStringLiteral("control"));
    m_dir->mkdir(QStringLiteral("run"));
    m_dir->mkdir(QStringLiteral("data"));
    m_dir->mkdir(QStringLiteral("sandbox"));
    m_dir->mkdir(QStringLiteral("quarantine"));
    m_dir->write(QStringLiteral("password"), QByteArray(kPassword) + '\n');
    // The sandbox: clean files and test threats for the scans to find.
    for (int i = 0; i < 6; ++i) {
        // Each clean file is 2000 times one letter, a different one per file: 'a' for clean-0 up
        // to 'f' for clean-5.
        m_dir->write(QStringLiteral("sandbox/clean-%1.txt").arg(i), QByteArray(2000, 'a' + char(i)));
        m_dir->write(QStringLiteral("sandbox/threat-%1.txt").arg(i),
                     "ORVANE-TEST-THREAT Soak.Marker." + QByteArray::number(i) + " SE_KNOWN_VIRUS\n");
    }
    QJsonObject fcheck{
        {"sandbox", sandbox()}, {"quarantineDir", m_dir->filePath(QStringLiteral("quarantine"))}, {"pace", 20}};
    QJsonObject configd{{"cx", QJsonObject{{"on", true}, {"server", "cx.example:2193"}}},
                        {"update", QJsonObject{{"stepMs", 40}}}};
    QJsonObject cxagent{{"show_notifications", true}};
    m_dir->write(QStringLiteral("scenario.json"),
                 QJsonDocument(QJsonObject{{"configd", configd}, {"fcheck", fcheck}, {"cxagent", cxagent}}).toJson());
}

// Defined here because TempDir is incomplete in the header, and unique_ptr needs the whole type to
// delete it. Members go in reverse order of declaration, so the three children end before the
// directory they work in is given up.
SoakSession::~SoakSession() = default;

QString SoakSession::sandbox() const
{
    return m_dir->filePath(QStringLiteral("sandbox"));
}

// Only builds the path; the constructor writes the files for 0 to 5.
QString SoakSession::threatMarkerFile(int index) const
{
    return m_dir->filePath(QStringLiteral("sandbox/threat-%1.txt").arg(index));
}

// Shared by the window, the agent and the authentication tool, so all three look for the services
// at this session's sockets and not at those of the machine.
QProcessEnvironment SoakSession::programEnvironment() const
{
    QProcessEnvironment env = guiEnvironment(
        QStringLiteral("CONNECTION.debug=true;THREATS.debug=true;QUARANTINE.debug=true;"
                       "GUI.debug=false"));
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), m_public);
    return env;
}

// Serves the first start and each restart. Assigning the new SoakChild destroys the old one with
// its collected output, so whatever is wanted from a killed process must be read before this call.
bool SoakSession::startStandin(QString* error)
{
    m_standin = std::make_unique<SoakChild>(QStringLiteral("orvane-standin"));
    m_standin->start(programPath(QStringLiteral("orvane-standin")),
                     {QStringLiteral("--socket"), m_public, QStringLiteral("--control"), m_control,
                      QStringLiteral("--scenario"), m_dir->filePath(QStringLiteral("scenario.json")),
                      QStringLiteral("--data-dir"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("--user"),
                      QString::fromLatin1(kAdmin), QStringLiteral("--password-file"),
                      m_dir->filePath(QStringLiteral("password"))},
                     QProcessEnvironment::systemEnvironment());
    static const QRegularExpression readyLine(QStringLiteral("orvane-standin: ready \\(listening since (\\d+)\\)"));
    // The wait also ends when the process dies, so a failed start is reported at once and not
    // after kStartMs. Its result is therefore ignored, and the checks below decide.
    QRegularExpressionMatch ready;
    (void)QTest::qWaitFor(
        [&] {
            ready = readyLine.match(QString::fromUtf8(m_standin->err()));
            return ready.hasMatch() || !m_standin->running();
        },
        kStartMs);
    // Both are needed: a process may print its ready line and then exit.
    if (!ready.hasMatch() || !m_standin->running()) {
        *error = QStringLiteral("the stand-ins did not start: ") + QString::fromUtf8(m_standin->err());
        return false;
    }
    // The zero point for the subscription times: waitResubscribed(), retryDueMs() and
    // subscriptionTimes() all subtract it.
    m_listeningSince = ready.captured(1).toLongLong();
    // The programs' wait for a core from here on is the machine's, not
    // theirs. Taken after the restart (the test may come late to it), so it
    // never counts more than they waited.
    m_waitedAtRestart.clear();
    // Neither program exists at the first start, so the map stays empty then. An unknown wait is
    // stored as -1, which waitResubscribed() leaves out of its sum.
    for (SoakChild* program : {m_gui.get(), m_agent.get()}) {
        if (program && program->running())
            m_waitedAtRestart.insert(program->pid(), waitedForCoreMs(program->pid()));
    }
    return true;
}

bool SoakSession::killStandin(QString* error)
{
    // Noted before the signal, so it is never later than the moment the links drop, from which the
    // programs count their retries.
    m_killedAt = QDateTime::currentMSecsSinceEpoch();
    if (!orvtest::sendSignal(m_standin->process(), SIGKILL, error))
        return false;
    // The old process must be gone before startStandin() puts a new one on the same sockets and
    // databases.
    if (!m_standin->process().waitForFinished(orvtest::scaledMs(10000))) {
        *error = QStringLiteral("the killed stand-ins did not end");
        return false;
    }
    return true;
}

bool SoakSession::start(QString* error)
{
    if (!startStandin(error))
        return false;
    const QJsonObject state = control({{"cmd", "fcheck.state"}});
    m_threatsDb = state.value(QStringLiteral("threatsDb")).toString();
    m_quarantineDb = state.value(QStringLiteral("quarantineDb")).toString();
    m_gui = std::make_unique<SoakChild>(QStringLiteral("orvane-gui"));
    m_gui->start(programPath(QStringLiteral("orvane-gui")), {}, programEnvironment());
    m_agent = std::make_unique<SoakChild>(QStringLiteral("orvane-gui-agent"));
    m_agent->start(programPath(QStringLiteral("orvane-gui-agent")), {}, programEnvironment());
    // Must come before the handshake is computed below, since it also sets m_reconnected.
    const qint64 subscribedMs = waitResubscribed(kStartMs);
    if (subscribedMs < 0) {
        *error = QStringLiteral("the programs did not subscribe (%1):\n").arg(subscriptionState())
                 + QString::fromUtf8(m_gui->err()) + QString::fromUtf8(m_agent->err());
        return false;
    }
    // Both values count from m_listeningSince, so the difference is a plain duration: all
    // subscribed at 900 and the later program connected at 650 gives 250 ms. Later rounds
    // overwrite m_reconnected but not this.
    m_startHandshake = subscribedMs - m_reconnected;
    return true;
}

bool SoakSession::stop(QString* error)
{
    QStringList problems;
    for (SoakChild* child : {m_gui.get(), m_agent.get(), m_standin.get()}) {
        if (!child)
            continue;
        QString ended;
        const bool clean = endWithSignal(child->process(), &ended);
        // A sanitizer's report, when there is one, says why.
        const QString trouble = child->trouble();
        // An unclean end without a report has only the exit and the last output to show, and needs
        // its log saved here; trouble() has already saved one in the other cases.
        if (!clean && trouble.isEmpty()) {
            QString error;
            const QString log = child->keepLog(&error);
            problems << ended + QStringLiteral(" (its whole output: %1): ").arg(log.isEmpty() ? error : log)
                            + QString::fromUtf8(child->err().right(1500));
        } else if (!clean) {
            problems << ended + QStringLiteral(": ") + trouble;
        } else if (!trouble.isEmpty()) {
            problems << trouble;
        }
    }
    *error = problems.join(QLatin1Char('\n'));
    return problems.isEmpty();
}

QJsonObject SoakSession::control(const QJsonObject& command, int timeoutMs) const
{
    return standinControl(m_control, command, timeoutMs);
}

// Counts connections, not requests: one that sent `tag` twice appears once.
QSet<int> SoakSession::senders(const QString& service, const QString& tag) const
{
    const QMap<int, qint64> first = firstRequests(service, tag);
    return QSet<int>(first.keyBegin(), first.keyEnd());
}

QMap<int, qint64> SoakSession::firstRequests(const QString& service, const QString& tag) const
{
    QMap<int, qint64> first;
    const QMap<int, SeenRequest> records = firstRequestRecords(service, tag);
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        first.insert(it.key(), it.value().at);
    return first;
}

// Keeps the earliest request of each connection whatever the order of the answer: times 1200 and
// 900 on one connection leave 900. An answer without "requests" gives an empty map, which
// waitResubscribed() reads as not subscribed yet.
QMap<int, SoakSession::SeenRequest> SoakSession::firstRequestRecords(const QString& service, const QString& tag) const
{
    QMap<int, SeenRequest> first;
    const QJsonArray requests = control({{"cmd", service + QStringLiteral(".requests")}, {"tag", tag}})
                                    .value(QStringLiteral("requests"))
                                    .toArray();
    for (const QJsonValue& value : requests) {
        const QJsonObject request = value.toObject();
        const int connection = request.value(QStringLiteral("connection")).toInt();
        // JSON numbers are read as doubles, which hold milliseconds since the epoch exactly. The
        // fallback stands in for a missing field: -1 marks the program's wait as unknown, 0 adds
        // nothing to the other sums.
        const auto number = [&request](const char* key, qint64 fallback) {
            return qint64(request.value(QLatin1String(key)).toDouble(double(fallback)));
        };
        const SeenRequest seen{number("at", 0), number("peerPid", 0), number("peerWaitedMs", -1), number("waitedMs", 0),
                               number("heldUpMs", 0)};
        if (!first.contains(connection) || seen.at < first.value(connection).at)
            first.insert(connection, seen);
    }
    return first;
}

// Reads like "configd SUBSCRIBE_TO_CONFIG: 1 of 2", one part per row of the table.
QString SoakSession::subscriptionState() const
{
    QStringList state;
    for (const Subscription& subscription : kSubscriptions)
        state << QStringLiteral("%1 %2: %3 of %4")
                     .arg(QLatin1String(subscription.service), QLatin1String(subscription.tag))
                     .arg(senders(QLatin1String(subscription.service), QLatin1String(subscription.tag)).size())
                     .arg(subscription.connections);
    return state.join(QStringLiteral(", "));
}

QString SoakSession::subscriptionTimes() const
{
    QStringList times;
    for (const Subscription& subscription : kSubscriptions) {
        // In order of connection number, not of time, because that is how the map is sorted.
        QStringList at;
        for (const qint64 ms : firstRequests(QLatin1String(subscription.service), QLatin1String(subscription.tag)))
            at << QString::number(ms - m_listeningSince);
        times << QStringLiteral("%1 %2: %3")
                     .arg(QLatin1String(subscription.service), QLatin1String(subscription.tag),
                          at.join(QLatin1Char(' ')));
    }
    return times.join(QStringLiteral(", "));
}

// Waits until each row of the table has enough connections, then works out the figures behind the
// getters from the stored records. On a timeout it returns before any of them is touched, so they
// still describe the previous round.
qint64 SoakSession::waitResubscribed(int timeoutMs)
{
    const auto subscribed = [this] {
        for (const Subscription& subscription : kSubscriptions) {
            if (senders(QLatin1String(subscription.service), QLatin1String(subscription.tag)).size()
                < subscription.connections)
                return false;
        }
        return true;
    };
    // Looked at every 40 ms: more often, the questions would slow down the
    // stand-ins that the programs are waiting for.
    QDeadlineTimer deadline(timeoutMs);
    // The state is checked before the deadline, so subscriptions completed during the last pause
    // still count.
    while (!subscribed()) {
        if (deadline.hasExpired())
            return -1;
        QTest::qWait(40);
    }
    // Both programs' first request to the configuration daemon, which
    // each sends as soon as it connects: the later one is the reconnection.
    // What held that try up without a fault of the program: its main
    // thread's wait for a core since the restart, the stand-ins' wait for
    // one before they read it.
    QList<SeenRequest> configd =
        firstRequestRecords(QStringLiteral("configd"), QStringLiteral("SUBSCRIBE_TO_CONFIG")).values();
    const auto byTime = [](const SeenRequest& a, const SeenRequest& b) { return a.at < b.at; };
    // The records come sorted by connection number; sorting by time makes index 1 the later of the
    // two programs.
    std::sort(configd.begin(), configd.end(), byTime);
    const SeenRequest& later = configd.at(1);
    m_reconnected = later.at - m_listeningSince;
    const qint64 waitedBefore = m_waitedAtRestart.value(later.peerPid, -1);
    m_retryWaited = qMax<qint64>(0, later.waitedMs)
                    + (waitedBefore >= 0 && later.peerWaitedMs >= waitedBefore ? later.peerWaitedMs - waitedBefore : 0);
    // The moment the last of them was complete; the stand-ins' longest
    // piece of work by then; and in the handshake, from each program's
    // first request to its last subscription, the longer of the two
    // programs' waits for a core and the stand-ins' own.
    QMap<qint64, qint64> firstWait;
    for (const SeenRequest& request : qAsConst(configd))
        firstWait.insert(request.peerPid, request.peerWaitedMs);
    QMap<qint64, qint64> handshakeWait;
    qint64 standinsWaitedByLast = qMax<qint64>(0, later.waitedMs);
    qint64 last = m_listeningSince;
    // The loop below only ever raises this, so without the reset a slow earlier round would carry
    // over.
    m_standinsHeldUp = 0;
    for (const Subscription& subscription : kSubscriptions) {
        QList<SeenRequest> seen =
            firstRequestRecords(QLatin1String(subscription.service), QLatin1String(subscription.tag)).values();
        std::sort(seen.begin(), seen.end(), byTime);
        // Only the earliest connections needed count: where one is enough and two came at 300 and
        // 900, the row was complete at 300.
        seen = seen.mid(0, subscription.connections);
        last = qMax(last, seen.last().at);
        for (const SeenRequest& request : qAsConst(seen)) {
            m_standinsHeldUp = qMax(m_standinsHeldUp, request.heldUpMs);
            standinsWaitedByLast = qMax(standinsWaitedByLast, request.waitedMs);
            const qint64 first = firstWait.value(request.peerPid, -1);
            // These counters grow over a program's life, so the largest difference from its first
            // request covers the handshake: 100 first, then 130 and 145, gives 45. A wait not
            // known at either end is skipped.
            if (first >= 0 && request.peerWaitedMs >= first)
                handshakeWait[request.peerPid] = qMax(handshakeWait.value(request.peerPid),
                                                      request.peerWaitedMs - first);
        }
    }
    m_handshakeWaited = standinsWaitedByLast - qMax<qint64>(0, later.waitedMs);
    qint64 programs = 0;
    for (const qint64 waited : qAsConst(handshakeWait))
        programs = qMax(programs, waited);
    m_handshakeWaited += programs;
    return last - m_listeningSince;
}

qint64 SoakSession::retryDueMs(qint64 retryMs) const
{
    qint64 due = m_killedAt + retryMs;
    while (due < m_listeningSince)
        due += retryMs;
    return due - m_listeningSince;
}

namespace {

// The number that `sql` counts in the SQLite file `path`, read-only; -1 (and
// why) when it cannot be read.
int countIn(const QString& path, const QString& sql, QString* error)
{
    int count = -1;
    {
        // The inner block ends the lives of the query and the connection before removeDatabase(),
        // which must not run while either still uses the name. The name is fixed, so two of these
        // calls must not overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("soak"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            count = query.value(0).toInt();
        else
            *error = path + QStringLiteral(": ") + (db.isOpen() ? query.lastError() : db.lastError()).text();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("soak"));
    return count;
}

} // namespace

// Relies on SQLite taking `neutralized` from the row that holds MAX(history_id). A threat with
// event 1 and no state counts, as NULL is read as 0; a later row with neutralized 1 takes it out
// again.
int SoakSession::databaseThreats(QString* error) const
{
    // Detected and not neutralised: the newest row of each detected threat
    // (rows of event 6 give no state) does not say neutralised.
    return countIn(m_threatsDb,
                   QStringLiteral("SELECT COUNT(*) FROM (SELECT threat_id, neutralized, MAX(history_id) FROM history "
                                  "WHERE event <> 6 GROUP BY threat_id) h WHERE IFNULL(h.neutralized, 0) = 0 AND "
                                  "h.threat_id IN (SELECT threat_id FROM history WHERE event = 1)"),
                   error);
}

int SoakSession::databaseQuarantine(QString* error) const
{
    return countIn(m_quarantineDb, QStringLiteral("SELECT COUNT(*) FROM file"), error);
}

// Success means only that the request was sent: no answer is read here, so the outcome has to be
// looked up, for instance with databaseQuarantine().
std::unique_ptr<FramedTestClient> SoakSession::quarantineThreat(QString* error)
{
    // The counter gives each call a file of its own, so a file already taken to the quarantine is
    // not reused.
    const QString path = m_dir->write(QStringLiteral("sandbox/quarantine-%1.txt").arg(++m_quarantineFiles),
                                      "ORVANE-TEST-THREAT Soak.Quarantine SE_KNOWN_VIRUS\n");
    const QJsonObject detection = control({{"cmd", "fcheck.injectDetection"}, {"path", path}});
    if (!detection.contains(QStringLiteral("threatId"))) {
        *error = QStringLiteral("the detection of %1 was refused: %2")
                     .arg(path, QString::fromUtf8(QJsonDocument(detection).toJson(QJsonDocument::Compact)));
        return nullptr;
    }
    auto client = std::make_unique<FramedTestClient>();
    if (!client->connectTo(m_public + QStringLiteral(".fcheck"))) {
        *error = QStringLiteral("cannot connect to the file-check stand-in");
        return nullptr;
    }
    fc::ClientMessage request;
    request.set_tag(fc::ClientMessage::THREAT_OP_REQUEST);
    request.set_serial(1);
    request.set_threat_id(qint64(detection.value(QStringLiteral("threatId")).toDouble()));
    request.set_op(ov::THREAT_OP_QUARANTINE);
    if (!client->send(request)) {
        *error = QStringLiteral("the quarantine request was not sent");
        return nullptr;
    }
    return client;
}

std::unique_ptr<SoakChild> SoakSession::startAuthentication(QString* error)
{
    auto tool = std::make_unique<SoakChild>(QStringLiteral("orvane-auth"));
    // A control socket of its own for each run, so a new tool cannot be confused with an earlier
    // one.
    const QString remote = m_dir->filePath(QStringLiteral("auth-control-%1").arg(++m_authRuns));
    QProcessEnvironment env = programEnvironment();
    env.insert(QStringLiteral("ORV_AUTH_TEST_CONTROL"), remote);
    tool->start(programPath(QStringLiteral("orvane-auth")),
                {QStringLiteral("RootAthentification"), QStringLiteral("--text=Soak")}, env);
    // The dialog, then the credentials typed and sent.
    const auto command = [&remote](const QJsonObject& command) { return standinControl(remote, command, 5000); };
    const bool shown = QTest::qWaitFor(
        [&] {
            for (const QJsonValue& window : command({{"cmd", "state"}}).value(QStringLiteral("windows")).toArray()) {
                if (window.toObject().value(QStringLiteral("class")).toString() == QLatin1String("AuthWayDialog"))
                    return true;
            }
            // Also ends the wait when the tool has exited, so `shown` alone does not prove that
            // the dialog is there; running() is asked again below.
            return !tool->running();
        },
        kStartMs);
    // The order matters: each step runs only if the one before succeeded, so the button is clicked
    // only after both fields took their text. On failure the tool is destroyed on return, which
    // kills it if it still runs.
    if (!shown || !tool->running()
        || !command({{"cmd", "setText"}, {"object", "loginEdit"}, {"text", kAdmin}}).value("ok").toBool()
        || !command({{"cmd", "setText"}, {"object", "passwordEdit"}, {"text", kPassword}}).value("ok").toBool()
        || !command({{"cmd", "click"}, {"object", "okButton"}}).value("ok").toBool()) {
        *error = QStringLiteral("the authentication dialog did not come: ") + QString::fromUtf8(tool->err());
        return nullptr;
    }
    return tool;
}

QString SoakSession::trouble()
{
    QStringList problems;
    for (SoakChild* child : {m_gui.get(), m_agent.get(), m_standin.get()}) {
        if (!child)
            continue;
        const QString trouble = child->trouble();
        if (!trouble.isEmpty())
            problems << trouble;
        else if (child != m_standin.get() && !child->running()) {
            QString error;
            const QString log = child->keepLog(&error);
            problems << QStringLiteral("%1 %2 (its whole output: %3); its last lines: %4")
                            .arg(child->name(), child->ending(), log.isEmpty() ? error : log,
                                 QString::fromUtf8(child->err().right(1500)));
        }
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace orvtest
