// orvane-standin serving the file-check daemon beside the configuration
// daemon, in both modes: the configuration daemon hands out the file-check
// socket, the databases lie where the mode puts them, and the sandbox of the
// scenario is where files change. A long burst of threats leaves the control
// socket and SIGTERM answered.
#include "standin/fcheck/testthreats.h"
#include "tests/standin/autonomousini.h"
#include "tests/standin/fcheck/fcheckclient.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/waituntil.h"

#include "configd_public_ipc.pb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <unistd.h>

using Tag = fc::ServerMessage;

namespace {

// Starts the stand-in and waits until it says it is ready.
bool startStandin(QProcess& process, const QStringList& args, const QString& workingDir = {})
{
    process.setProgram(orvtest::programPath(QStringLiteral("orvane-standin")));
    process.setArguments(args);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(orvtest::scaledMs(5000)))
        return false;
    QByteArray err;
    return orvtest::waitUntil(
        [&] {
            err += process.readAllStandardError();
            return err.contains("orvane-standin: ready") || process.state() == QProcess::NotRunning;
        },
        orvtest::scaledMs(15000))
           && process.state() == QProcess::Running;
}

// The file-check socket as the configuration daemon at `publicSocket` gives it.
QString fcheckSocketFrom(const QString& publicSocket)
{
    orvtest::FramedTestClient configd;
    if (!configd.connectTo(publicSocket))
        return {};
    ov::Public2ConfigdMessage request;
    request.set_tag(ov::Public2ConfigdMessage::GET_FCHECK_REQUEST);
    configd.send(request);
    if (!configd.waitForReceived(1))
        return {};
    const auto answers = configd.withTag<ov::Configd2PublicMessage>(ov::Configd2PublicMessage::GET_FCHECK_RESPONSE);
    return answers.isEmpty() || answers.first().has_error() ? QString()
                                                            : QString::fromStdString(answers.first().socket_path());
}

// Subscribes, scans one infected file of the sandbox and deletes the threat.
void serveOneThreat(const QString& socket, const QString& sandbox, const QString& expectedDbDir)
{
    const QString infected = QDir(sandbox).filePath(QStringLiteral("infected.txt"));
    QFile file(infected);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(orv::testThreatMarker("Orv.Program", ov::SE_RISKWARE));
    file.close();

    fchecktest::Client client;
    QVERIFY(client.connectTo(socket));
    client.subscribeToScanInfo(200, false, true, true);
    client.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    fc::ServerMessage subscribed;
    QVERIFY(client.waitFor(Tag::THREATS_SUBSCRIBED, &subscribed));
    QCOMPARE(QFileInfo(QString::fromStdString(subscribed.dbpath())).absolutePath(), expectedDbDir);

    fc::ClientMessage start;
    start.set_tag(fc::ClientMessage::START_SCAN_REQUEST);
    start.mutable_scan_request()->set_origin(ov::APP_LINUX_GUI);
    start.mutable_scan_request()->set_origin_pid(quint32(::getpid()));
    start.mutable_scan_request()->add_included_path(QFile::encodeName(sandbox).toStdString());
    client.request(start);
    qint64 threatId = 0;
    QVERIFY(client.waitFor(
        [&](const fc::ServerMessage& m) {
            for (const fc::ScanInfo& info : m.info()) {
                for (const fc::ScanInfoReport& report : info.report())
                    threatId = report.threat_id();
            }
            return threatId != 0;
        },
        nullptr, orvtest::scaledMs(10000)));
    fc::ClientMessage op;
    op.set_tag(fc::ClientMessage::THREAT_OP_REQUEST);
    op.set_threat_id(threatId);
    op.set_op(ov::THREAT_OP_DELETE);
    op.set_origin(ov::APP_LINUX_GUI);
    op.set_pid(quint32(::getpid()));
    fc::ServerMessage answer;
    QVERIFY(client.waitForAnswer(Tag::THREATS_OP_RESPONSE, client.request(op), &answer));
    QVERIFY2(answer.has_op(), answer.error().what().c_str());
    QVERIFY(!QFile::exists(infected));
    QCOMPARE(client.brokenFrames(), 0);
}

QString writeScenario(const orvtest::TempDir& dir, const QString& sandbox)
{
    return dir.write(QStringLiteral("scenario.json"),
                     QStringLiteral("{\"fcheck\": {\"sandbox\": \"%1\"}}").arg(sandbox).toUtf8());
}

} // namespace

class tst_FcheckProgram : public QObject
{
    Q_OBJECT
private slots:
    void dependentMode();
    void autonomousMode();
    void longBurstLeavesControlAndSignalsAnswered();
};

void tst_FcheckProgram::dependentMode()
{
    orvtest::TempDir dir;
    const QString sandbox = dir.mkdir(QStringLiteral("sandbox"));
    const QString lib = dir.filePath(QStringLiteral("lib"));
    const QString publicSocket = dir.filePath(QStringLiteral("public"));
    QProcess standin;
    QVERIFY(startStandin(standin, {QStringLiteral("--socket"), publicSocket, QStringLiteral("--data-dir"), lib,
                                   QStringLiteral("--scenario"), writeScenario(dir, sandbox)}));
    const QString socket = fcheckSocketFrom(publicSocket);
    QCOMPARE(socket, publicSocket + QStringLiteral(".fcheck"));
    serveOneThreat(socket, sandbox, lib);
    QString error;
    QVERIFY2(orvtest::endWithSignal(standin, &error), qPrintable(error));
}

void tst_FcheckProgram::autonomousMode()
{
    orvtest::TempDir dir;
    const QString sandbox = dir.mkdir(QStringLiteral("sandbox"));
    const QString runDir = dir.mkdir(QStringLiteral("run-1234"));
    const QString publicSocket = QDir(runDir).filePath(QStringLiteral(".public"));
    const QString varLib = QDir(runDir).filePath(QStringLiteral("lib"));
    // The placeholder that the program leaves at the socket path.
    dir.write(QStringLiteral("run-1234/.public"), QByteArray());
    const QString ini = dir.write(QStringLiteral("run-1234/orvane.ini"), orvtest::autonomousIni(runDir));
    QProcess standin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_STANDIN_SCENARIO"), writeScenario(dir, sandbox));
    standin.setProcessEnvironment(env);
    QVERIFY(startStandin(standin, {QStringLiteral("--config"), ini}, runDir));
    const QString socket = fcheckSocketFrom(publicSocket);
    QCOMPARE(socket, QDir(runDir).filePath(QStringLiteral("run/.fcheck")));
    serveOneThreat(socket, sandbox, varLib);
    QString error;
    QVERIFY2(orvtest::endWithSignal(standin, &error), qPrintable(error));
}

// 50 000 threats take minutes to write one by one in the test build: the
// burst goes on a slice at a time, the other connections' commands are
// answered meanwhile while the burst's own connection waits for it, and
// SIGTERM ends the program at once.
void tst_FcheckProgram::longBurstLeavesControlAndSignalsAnswered()
{
    constexpr int kBurst = 50000;
    orvtest::TempDir dir;
    const QString sandbox = dir.mkdir(QStringLiteral("sandbox"));
    const QString publicSocket = dir.filePath(QStringLiteral("public"));
    const QString control = dir.filePath(QStringLiteral("control"));
    QProcess standin;
    QVERIFY(startStandin(standin, {QStringLiteral("--socket"), publicSocket, QStringLiteral("--data-dir"),
                                   dir.filePath(QStringLiteral("lib")), QStringLiteral("--control"), control,
                                   QStringLiteral("--scenario"), writeScenario(dir, sandbox)}));

    QLocalSocket burst;
    burst.connectToServer(control);
    QVERIFY(burst.waitForConnected(orvtest::scaledMs(10000)));
    // The burst, and behind it on the same connection a command that waits
    // for the burst's answer.
    const QJsonObject command{{QStringLiteral("cmd"), QStringLiteral("fcheck.burstThreats")},
                              {QStringLiteral("count"), kBurst}};
    burst.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n{\"cmd\": \"help\"}\n");
    QVERIFY(burst.waitForBytesWritten(orvtest::scaledMs(10000)));

    // Answered while the burst writes: the rows grow, and are not all there.
    const QJsonObject state = {{QStringLiteral("cmd"), QStringLiteral("fcheck.state")}};
    double first = 0;
    QVERIFY(orvtest::waitUntil(
        [&] {
            first = orvtest::standinControl(control, state).value(QStringLiteral("historyId")).toDouble();
            return first > 0;
        },
        orvtest::scaledMs(30000)));
    double later = first;
    QVERIFY(orvtest::waitUntil(
        [&] {
            later = orvtest::standinControl(control, state).value(QStringLiteral("historyId")).toDouble();
            return later > first;
        },
        orvtest::scaledMs(30000)));
    QVERIFY2(later < kBurst, qPrintable(QString::number(later)));
    QVERIFY2(!burst.canReadLine(), burst.peek(200).constData());

    QElapsedTimer clock;
    clock.start();
    QString error;
    QVERIFY2(orvtest::endWithSignal(standin, &error), qPrintable(error));
    // The burst's rest would take minutes.
    QVERIFY2(clock.elapsed() < orvtest::scaledMs(20000), qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_FcheckProgram)
#include "tst_fcheckprogram.moc"
