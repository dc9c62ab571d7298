// orvane-auth as its parents run it: a program with a command line, a token
// on standard output, token frames on standard input, exit codes and
// signals, against the configuration-daemon stand-in on a real socket. The
// dialogs are worked through the tool's test-only remote control; a build
// without it runs the functions that need no dialog.
#include "core/settingsplace.h"
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"
#include "tests/auth/authremote.h"
#include "tests/support/expectnothing.h"
#include "tests/support/stalelock.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "configd_public_ipc.pb.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <memory>
#include <unistd.h>

using Request = ov::Public2ConfigdMessage;

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("correct horse");
// The length is given because the token holds a NUL: without it the array would end at "tok". With
// the NUL and the final newline it has 7 bytes, so output cut at a NUL, trimmed or given a line
// end would not compare equal.
const QByteArray kToken("tok\0en\n", 7);
// The class names by which the remote control finds the two dialogs: this one asks for
// credentials, the next for the central-protection server.
const QString kWay = QStringLiteral("AuthWayDialog");
const QString kCx = QStringLiteral("CXConnectDialog");

// Builds what a parent writes to the tool's standard input: the token's length as 4 bytes, highest
// first, then the token. A token of 7 bytes becomes 00 00 00 07 and the 7 bytes, 11 in all.
QByteArray frameOf(const QByteArray& token)
{
    // May stay uninitialized, since the next call overwrites all four bytes.
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian(quint32(token.size()), out.data());
    return out + token;
}

// The stand-in daemon in this process and one tool run against it.
struct Run
{
    // Declared first and so destroyed last: the daemon's socket and the remote control's path both
    // lie in this folder.
    orvtest::TempDir dir;
    orv::StandinContext context;
    // Keeps a pointer to the context, which therefore has to be declared above it and outlives it.
    orv::ConfigdStandin configd{&context};
    QProcess tool;
    authtest::Remote remote;

    // The daemon listens and knows the login before a test can start the tool; a test that wants
    // no daemon calls stopListening() afterwards.
    Run()
    {
        configd.listen(publicSocket());
        context.addCredential(kAdmin, kPassword);
        // Only the path is set here. start() hands the same path to the tool through its
        // environment, and that is how the two meet.
        remote.setPath(dir.filePath(QStringLiteral("control")));
    }
    // The body of a destructor runs before the members go, so a tool left over by a failed check
    // is ended while the daemon and the folder still exist.
    ~Run() { orvtest::endProcess(tool); }

    QString publicSocket() const { return dir.filePath(QStringLiteral(".public")); }

    // An empty environment stands for the usual one, with this run's socket and control path. A
    // test that needs more variables builds on authtest::toolEnvironment() itself, as its own
    // environment replaces the usual one whole. Returns without waiting for the program to be up.
    void start(const QStringList& arguments, QProcessEnvironment env = {})
    {
        if (env.isEmpty())
            env = authtest::toolEnvironment(publicSocket(), remote.path());
        tool.setProcessEnvironment(env);
        tool.start(orvtest::programPath(QStringLiteral("orvane-auth")), arguments);
    }
    bool waitEnded(int timeoutMs = orvtest::programStartMs())
    {
        return QTest::qWaitFor([this] { return tool.state() == QProcess::NotRunning; }, timeoutMs);
    }
    // The received requests with this tag, each parsed into the protobuf message so that a test
    // can look at single fields.
    QList<Request> requests(const QString& tag) const
    {
        QList<Request> out;
        for (const orv::ReceivedRequest& r : configd.requests(tag))
            out << r.message<Request>();
        return out;
    }
};

bool runningAsRoot()
{
    return ::getuid() == 0;
}

} // namespace

// The slots share no members: a test that needs the daemon and the tool makes its own Run, so
// requests, tokens and faults of one test or data row do not reach the next.
class tst_AuthTool : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void linksNeitherSqlNorDBus();
    void versionAndHelp_data();
    void versionAndHelp();
    void refusedCommandLines_data();
    void refusedCommandLines();

    void rightPasswordPrintsTheToken();
    void wrongPasswordLetsTheUserRetry();
    void closingTheDialogExitsWithoutToken_data();
    void closingTheDialogExitsWithoutToken();
    void withoutDaemonOrJobTheToolEnds_data();
    void withoutDaemonOrJobTheToolEnds();
    void lostDaemonEndsTheTool();
    void twoInstancesRunAtOnce();
    void cxReadsTheTokenFrameInPieces();
    void manualConnectionKeptAcrossTheEnd_data();
    void manualConnectionKeptAcrossTheEnd();

    void terminationSignals_data();
    void terminationSignals();
    void sigusr1ExecutesTheToolAgain();
    void cxAfterSigusr1HasNoToken();
};

// Qt Test calls this before each test function and each of its data rows, and a skip here keeps
// the function from running.
void tst_AuthTool::init()
{
    if (!runningAsRoot())
        QSKIP("the tool trusts a daemon that runs as root only; run the suite as root");
#ifndef ORV_PROGRAMS_HAVE_TEST_CONTROL
    // Compared with the bare function name, without the data row. A new test that does not use the
    // remote control has to be added here, or a build without test control skips it.
    static const QByteArrayList withoutDialog = {"linksNeitherSqlNorDBus", "versionAndHelp", "refusedCommandLines",
                                                 "withoutDaemonOrJobTheToolEnds"};
    if (!withoutDialog.contains(QTest::currentTestFunction()))
        QSKIP("works the tool's dialogs through its test control, which only a build with ORV_TEST_HOOKS has");
#endif
}

void tst_AuthTool::linksNeitherSqlNorDBus()
{
    // Every library the loader brings in, the project's own included.
    const orvtest::ProcessResult ldd =
        orvtest::runProgram(QStringLiteral("ldd"), {orvtest::programPath(QStringLiteral("orvane-auth"))});
    // No ldd, or one that fails, says nothing about the tool, so the test is skipped and not
    // failed.
    if (!ldd.finished || ldd.exitCode != 0)
        QSKIP("ldd cannot list the libraries");
    // Shows that the listing is really that of a Qt widgets program; without this, an empty
    // listing would pass the two checks that follow.
    QVERIFY(ldd.out.contains("libQt5Widgets.so"));
    QVERIFY2(!ldd.out.contains("libQt5Sql"), ldd.out.constData());
    QVERIFY2(!ldd.out.contains("libQt5DBus"), ldd.out.constData());
}

void tst_AuthTool::versionAndHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outputHas");

    // Both spellings of the version option must give the same line and exit code 0, though no
    // authentication type is named.
    QTest::newRow("version, no type needed") << QStringList{"--version"} << true << 0
                                             << QStringList{"orvane-auth 11.1.17.2602261603\n"};
    QTest::newRow("-v") << QStringList{"-v"} << true << 0 << QStringList{"orvane-auth 11.1.17.2602261603\n"};
    QTest::newRow("help") << QStringList{"--help"} << true << 0
                          << QStringList{"RootAthentification", "To elevate privilegies", "CXAuthentification",
                                         "Connect to central protection server.", "--text <string>",
                                         "Text in authentication window"};
    // The type is valid here, so it is the missing DISPLAY alone that leads to exit code 1. The
    // message is expected on standard output.
    QTest::newRow("no display") << QStringList{"CXAuthentification"} << false << 1
                                << QStringList{"Cannot connect to X server\n"};
}

void tst_AuthTool::versionAndHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outputHas);

    // Works without a Run: no daemon listens for these rows, and the environment names neither a
    // test socket nor a control path.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test starts no X server for ":0"; the rows with a display expect text and exit code 0
    // from the options alone.
    if (display)
        env.insert("DISPLAY", ":0");
    else
        env.remove("DISPLAY");
    const orvtest::ProcessResult result =
        orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-auth")), arguments, env);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    for (const QString& text : outputHas)
        QVERIFY2(result.out.contains(text.toUtf8()), result.out.constData());
    // The loop above accepts further text around what it looks for. Without a display the message
    // has to be the whole output.
    if (!display)
        QCOMPARE(result.out, QByteArray("Cannot connect to X server\n"));
}

void tst_AuthTool::refusedCommandLines_data()
{
    // Each row breaks one rule of the command line: the prompt is missing or empty, there are two
    // types or none, or an option is not known.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("root without text") << QStringList{"RootAthentification"};
    // An option that is present with an empty value is refused just as a missing one is.
    QTest::newRow("empty text") << QStringList{"RootAthentification", "--text="};
    QTest::newRow("both types") << QStringList{"CXAuthentification", "RootAthentification", "--text=x"};
    QTest::newRow("no type") << QStringList{};
    QTest::newRow("unknown option") << QStringList{"CXAuthentification", "--bogus"};
}

void tst_AuthTool::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    Run run;
    run.start(arguments);
    QVERIFY(run.waitEnded());
    // Checked before the exit code, which means something only when the process ended normally and
    // did not crash.
    QCOMPARE(run.tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.tool.exitCode(), 1);
    // Standard output is where a parent reads the token, so an error must leave it empty.
    QCOMPARE(run.tool.readAllStandardOutput(), QByteArray());
    // Refused before anything connects.
    QCOMPARE(run.configd.requests().size(), 0);
}

void tst_AuthTool::rightPasswordPrintsTheToken()
{
    Run run;
    // Fixes the token the daemon issues for the next accepted login, so that the output can be
    // compared byte for byte.
    run.context.tokens().setNextToken(kToken);
    // The parents' form: one argument "--text=<prompt>".
    run.start({"RootAthentification", "--text=Stop the file monitor"});
    QVERIFY(run.remote.waitForWindow(kWay));
    const QJsonObject window = run.remote.window(kWay);
    QCOMPARE(window.value("title").toString(), QStringLiteral("Authentication"));
    // The prompt from the command line has to reach the dialog with its spaces intact.
    QCOMPARE(run.remote.widget(kWay, "promptLabel").value("text").toString(), QStringLiteral("Stop the file monitor"));
    QVERIFY(run.remote.logIn(kAdmin, kPassword));
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.tool.exitCode(), 0);
    // Raw bytes, nothing else on standard output, no line end.
    QCOMPARE(run.tool.readAllStandardOutput(), kToken);
    // The text is the value of kPassword: what the user types must not turn up in the tool's
    // messages.
    QVERIFY(!run.tool.readAllStandardError().contains("correct horse"));
}

void tst_AuthTool::wrongPasswordLetsTheUserRetry()
{
    Run run;
    // Another accepted form than in the test above: a single dash, and the option ahead of the
    // type.
    run.start({"-text=Prompt", "RootAthentification"});
    QVERIFY(run.remote.waitForWindow(kWay));
    QVERIFY(run.remote.logIn(kAdmin, QStringLiteral("wrong")));
    QTRY_VERIFY_WITH_TIMEOUT(run.remote.widget(kWay, "errorLabel").value("visible").toBool(),
                             orvtest::programStartMs());
    // The error can show before the dialog takes input again, so this is waited for as well; the
    // retry below needs an enabled window.
    QTRY_VERIFY_WITH_TIMEOUT(run.remote.window(kWay).value("enabled").toBool(), orvtest::programStartMs());
    // The login name survives the refusal, and the second attempt therefore fills in the password
    // only.
    QCOMPARE(run.remote.widget(kWay, "loginEdit").value("text").toString(), kAdmin);
    QCOMPARE(run.tool.state(), QProcess::Running);
    QCOMPARE(run.tool.readAllStandardOutput(), QByteArray());

    QVERIFY(run.remote.setText("passwordEdit", kPassword));
    QVERIFY(run.remote.click("okButton"));
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitCode(), 0);
    // No token was fixed for this run, so the test can only ask that there is one.
    QVERIFY(!run.tool.readAllStandardOutput().isEmpty());
    // One request for the wrong password and one for the right one: the retry goes to the daemon
    // again, and the tool sends no attempt of its own.
    QCOMPARE(run.configd.requestCount(QStringLiteral("AUTH_REQUEST")), 2);
}

void tst_AuthTool::closingTheDialogExitsWithoutToken_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("the window's close button") << "close";
}

void tst_AuthTool::closingTheDialogExitsWithoutToken()
{
    QFETCH(QString, how);
    Run run;
    // The prompt as an argument of its own, the third form accepted besides "--text=" and
    // "-text=".
    run.start({"RootAthentification", "--text", "Prompt"});
    QVERIFY(run.remote.waitForWindow(kWay));
    if (how == QLatin1String("cancel"))
        QVERIFY(run.remote.click("cancelButton"));
    else
        QVERIFY(run.remote.command({{"cmd", "close"}}).value("ok").toBool());
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitStatus(), QProcess::NormalExit);
    // Giving up is not an error: the exit code is 0 as after a successful login, and the empty
    // output is what differs.
    QCOMPARE(run.tool.exitCode(), 0);
    QCOMPARE(run.tool.readAllStandardOutput(), QByteArray());
}

void tst_AuthTool::withoutDaemonOrJobTheToolEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("daemon");
    QTest::addColumn<int>("subscriptions");
    QTest::newRow("no daemon") << QStringList{"RootAthentification", "--text=x"} << false << 0;
    // This type opens no dialog to work: the tool subscribes once at the daemon and ends by itself
    // with exit code 0.
    QTest::newRow("Undefined connects and ends") << QStringList{"Undefined"} << true << 1;
    // The type may be given as a number too; the row expects exactly what the name gives.
    QTest::newRow("2 is Undefined") << QStringList{"2"} << true << 1;
}

void tst_AuthTool::withoutDaemonOrJobTheToolEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, daemon);
    QFETCH(int, subscriptions);

    Run run;
    // Run() has already begun to listen, so the socket is closed again before the tool starts.
    if (!daemon)
        run.configd.stopListening();
    run.start(arguments);
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.tool.exitCode(), 0);
    QCOMPARE(run.tool.readAllStandardOutput(), QByteArray());
    // Polled, because the tool may have ended before this process has read its last message from
    // the socket. In the row without a daemon the expected 0 holds at once.
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_CONFIG")), subscriptions,
                              orvtest::programStartMs());
}

void tst_AuthTool::lostDaemonEndsTheTool()
{
    Run run;
    run.start({"CXAuthentification"});
    QVERIFY(run.remote.waitForWindow(kCx));
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.connections().size(), 1, orvtest::programStartMs());
    run.configd.closeConnections(true);
    QVERIFY(run.waitEnded());
    // Losing the daemon while the dialog is open ends the tool as an ordinary exit, with nobody
    // touching the dialog.
    QCOMPARE(run.tool.exitCode(), 0);
}

void tst_AuthTool::twoInstancesRunAtOnce()
{
    // Two Runs have separate folders, sockets and control paths, so each remote control reaches
    // its own tool.
    Run first;
    Run second;
    first.start({"RootAthentification", "--text=one"});
    second.start({"RootAthentification", "--text=two"});
    // Both dialogs must be open before either is cancelled; otherwise the two tools might merely
    // have run one after the other.
    QVERIFY(first.remote.waitForWindow(kWay));
    QVERIFY(second.remote.waitForWindow(kWay));
    QVERIFY(first.remote.click("cancelButton"));
    QVERIFY(second.remote.click("cancelButton"));
    QVERIFY(first.waitEnded());
    QVERIFY(second.waitEnded());
}

void tst_AuthTool::cxReadsTheTokenFrameInPieces()
{
    Run run;
    // Issued by the daemon's own token store, because a connect request is accepted only with a
    // token the daemon knows.
    const QByteArray token = run.context.tokens().issue();
    // The two values come back below in the request: "server" as the server with its port, and
    // "id" as the login.
    const QString file = run.dir.write(QStringLiteral("station.cfg"), "server=cx.example:2193\nid=st-1\n");
    run.start({"CXAuthentification"});
    QVERIFY(run.tool.waitForStarted(orvtest::programStartMs()));
    // The cut after 3 bytes falls inside the 4-byte length, so at first the tool cannot even know
    // how long the token is.
    const QByteArray frame = frameOf(token);
    // QProcess writes from the event loop: each piece is waited out.
    run.tool.write(frame.left(3));
    QVERIFY(run.tool.waitForBytesWritten(orvtest::programStartMs()));
    // The dialog has to appear while the frame is still incomplete: the tool must not block on
    // standard input before it shows its window.
    QVERIFY(run.remote.waitForWindow(kCx));
    QCOMPARE(run.remote.window(kCx).value("title").toString(), QStringLiteral("Enable central protection"));
    // The last byte of the length, and the token after it.
    run.tool.write(frame.mid(3));
    QVERIFY(run.tool.waitForBytesWritten(orvtest::programStartMs()));
    // Index 2 is the page that takes the connection from a configuration file, where filePathEdit
    // is.
    QVERIFY(run.remote.setIndex("modeCombo", 2));
    QVERIFY(run.remote.setText("filePathEdit", file));
    QVERIFY(run.remote.click("connectButton"));
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitCode(), 0);
    const QList<Request> sent = run.requests(QStringLiteral("CONNECT_TO_CX_REQUEST"));
    QCOMPARE(sent.size(), 1);
    // Equal only if the tool joined both pieces and left the four length bytes out.
    QCOMPARE(QByteArray::fromStdString(sent.first().token()), token);
    QCOMPARE(sent.first().cx_data().server(), std::string("cx.example:2193"));
    QCOMPARE(sent.first().cx_data().login(), std::string("st-1"));
    QCOMPARE(run.tool.readAllStandardOutput(), QByteArray());
}

// The manual connection, saved as the tool connects, while another program
// holds the settings file's own lock (Qt's) past the save's wait (2 s) and
// across the tool's end, which comes with the daemon's answer, or with
// SIGTERM while the refused connection's dialog stays: held back, it gets
// one wait of its own at the end, and is in the file, whole, once the
// holder lets go 3 s into the end. Held for ever, the tool ends within its
// bounds, and its log names the connection as lost.
void tst_AuthTool::manualConnectionKeptAcrossTheEnd_data()
{
    // Chooses what ends the tool: the daemon's acceptance when false, a signal during the open
    // dialog when true.
    QTest::addColumn<bool>("refused"); // the tool ended by SIGTERM
    QTest::addColumn<int>("heldMs");   // into the end; -1: for ever
    QTest::newRow("connected, held 3 s") << false << 3000;
    QTest::newRow("connected, held for ever") << false << -1;
    QTest::newRow("refused, SIGTERM, held 3 s") << true << 3000;
}

void tst_AuthTool::manualConnectionKeptAcrossTheEnd()
{
    QFETCH(bool, refused);
    QFETCH(int, heldMs);
    Run run;
    const QByteArray token = run.context.tokens().issue();
    // With the daemon's answer turned into an error the dialog stays open, and the end can come
    // from SIGTERM instead.
    if (refused) {
        orv::FaultRule refuse;
        refuse.tag = QStringLiteral("CONNECT_TO_CX_RESPONSE");
        refuse.error = ov::EC_CANCELED;
        run.configd.faults().add(refuse);
    }
    // A settings folder of this run's own, so that the test knows the file to lock and leaves the
    // user's settings alone.
    const QString config = run.dir.mkdir(QStringLiteral("config"));
    const QString file = config + QStringLiteral("/orvane/orvane-gui.conf");
    QProcessEnvironment env = authtest::toolEnvironment(run.publicSocket(), run.remote.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    // The time measured is the tool's end, not a sanitizer's leak check at
    // its exit.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    run.start({"CXAuthentification"}, env);
    QVERIFY(run.tool.waitForStarted(orvtest::programStartMs()));
    run.tool.write(frameOf(token));
    QVERIFY(run.tool.waitForBytesWritten(orvtest::programStartMs()));
    QVERIFY(run.remote.waitForWindow(kCx));
    // The tool has created its settings file by the time the dialog shows; the lock taken next is
    // the one QSettings uses for that file, its name with ".lock" added.
    QVERIFY(QFileInfo::exists(file));
    orvtest::HeldLock held(file + QStringLiteral(".lock"));
    // Taken before the click on Connect, so that the save which comes with connecting already
    // finds the lock held.
    QVERIFY(held.take());

    QVERIFY(run.remote.setText("addressEdit", QStringLiteral("cx.example.org")));
    QVERIFY(run.remote.click("connectButton"));
    // Asked once the save's wait has run out; the answer ends the tool, or
    // shows why not.
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.requestCount(QStringLiteral("CONNECT_TO_CX_REQUEST")), 1,
                              orvtest::programStartMs());
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(run.remote.widget(kCx, "errorLabel").value("visible").toBool(),
                                 orvtest::programStartMs());
        QString error;
        QVERIFY2(orvtest::sendSignal(run.tool, SIGTERM, &error), qPrintable(error));
    }
    // Counted from here, where the end begins. For -1 nothing is scheduled, and the lock stays
    // held until after the tool has gone.
    if (heldMs >= 0)
        held.letGoIn(heldMs);
    // The end's budget (10 s) and the rest of the end, a sanitizer build's on
    // a loaded machine.
    const int limitMs = orv::EndBudget::kWaitsMs + orvtest::scaledMs(5000);
    // Stored and not checked at once, so that the tool's messages can be read first and shown if
    // it is still running.
    const bool ended = run.waitEnded(limitMs);
    // Read once and kept: reading empties the buffer, and several checks below need the same text.
    const QString err = QString::fromLocal8Bit(run.tool.readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("still ran %1 ms after its end came: %2").arg(limitMs).arg(err)));
    QCOMPARE(run.tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.tool.exitCode(), 0);
    QVERIFY2(!err.contains(QStringLiteral("did not end within")), qPrintable(err));
    // Expected in all rows, also where the value is saved in the end: the first save, made on
    // connecting, ran out of its wait each time.
    QVERIFY2(err.contains(QStringLiteral("Cannot write the settings to")), qPrintable(err));
    // Released before the file is read. In the row held for ever this is the first release, and it
    // comes too late for the tool.
    held.letGo();

    // A hold of 3000 ms ends within the tool's last wait, so the connection must be in the file;
    // with -1 it must not be.
    const bool written = heldMs >= 0;
    const QSettings saved(file, QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("CX/Host")).toString(), written ? QStringLiteral("cx.example.org") : QString());
    // Host and port go together: a file with only one of them would be half a connection.
    QCOMPARE(saved.contains(QStringLiteral("CX/Port")), written);
    // The classes exclude the line end, so that "CX/Host" and "is lost" have to stand in one and
    // the same message.
    const QRegularExpression lost(QStringLiteral("The settings' change of [^\\n]*CX/Host[^\\n]* is lost"));
    // The message and the saved value exclude each other: a written connection must not be
    // reported lost, and one that was not written must be.
    QVERIFY2(err.contains(lost) != written, qPrintable(err));
    // Giving up is right only after a real wait, so the lock wait read from the messages must
    // reach the least time expected at the end.
    if (!written)
        QVERIFY2(orvtest::lockWaitMs(err) >= orvtest::endLockWaitLeastMs(), qPrintable(err));
}

void tst_AuthTool::terminationSignals_data()
{
    // Each row pairs a signal with the line the tool has to print for it, the signal's name
    // included.
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("SIGINT received, Orvane Authentication form will be terminated\n");
    QTest::newRow("SIGTERM") << int(SIGTERM)
                             << QByteArray("SIGTERM received, Orvane Authentication form will be terminated\n");
}

void tst_AuthTool::terminationSignals()
{
    QFETCH(int, signalNumber);
    QFETCH(QByteArray, line);
    Run run;
    run.start({"RootAthentification", "--text=Prompt"});
    // The signal is sent only once the dialog is up, so it meets a tool that has finished
    // starting.
    QVERIFY(run.remote.waitForWindow(kWay));
    QString error;
    QVERIFY2(orvtest::endWithSignal(run.tool, &error, signalNumber), qPrintable(error));
    QVERIFY(run.tool.readAllStandardError().contains(line));
}

void tst_AuthTool::sigusr1ExecutesTheToolAgain()
{
    Run run;
    run.context.tokens().setNextToken(kToken);
    run.start({"RootAthentification", "--text=Prompt again"});
    QVERIFY(run.remote.waitForWindow(kWay));
    // The first image's subscription is counted before the signal; a second one can then come only
    // from the new image.
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_CONFIG")), 1,
                              orvtest::programStartMs());
    const qint64 pid = run.tool.processId();
    QString why;
    QVERIFY2(orvtest::sendSignal(run.tool, SIGUSR1, &why), qPrintable(why));
    // The same process, a new image: it connects again and shows the dialog
    // of the same arguments.
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_CONFIG")), 2,
                              orvtest::programStartMs());
    // Executing a program keeps the process id. Had the tool started a child and ended itself,
    // QProcess would report 0 here.
    QCOMPARE(run.tool.processId(), pid);
    // Asked for after the second subscription, so that the window found is not the one of the
    // image that has gone.
    QVERIFY(run.remote.waitForWindow(kWay));
    QCOMPARE(run.remote.widget(kWay, "promptLabel").value("text").toString(), QStringLiteral("Prompt again"));
    QVERIFY(run.remote.logIn(kAdmin, kPassword));
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitCode(), 0);
    // Standard output stays the same pipe across the restart, so equality also shows that the
    // first image wrote nothing to it.
    QCOMPARE(run.tool.readAllStandardOutput(), kToken);
    // Printed by the first image and still readable here, because standard error too is carried
    // over.
    QVERIFY(run.tool.readAllStandardError().contains("SIGUSR1 received, Orvane Authentication form will be restarted\n"));
}

void tst_AuthTool::cxAfterSigusr1HasNoToken()
{
    Run run;
    const QByteArray token = run.context.tokens().issue();
    // The daemon refuses the first attempt, so that the dialog stays.
    orv::FaultRule refuse;
    refuse.tag = QStringLiteral("CONNECT_TO_CX_RESPONSE");
    refuse.error = ov::EC_CANCELED;
    // Just once: the second refusal further down must come from the missing token and not from
    // this rule.
    refuse.times = 1;
    run.configd.faults().add(refuse);
    run.start({"CXAuthentification"});
    QVERIFY(run.tool.waitForStarted(orvtest::programStartMs()));
    run.tool.write(frameOf(token));
    QVERIFY(run.tool.waitForBytesWritten(orvtest::programStartMs()));
    QVERIFY(run.remote.waitForWindow(kCx));
    QVERIFY(run.remote.setText("addressEdit", QStringLiteral("cx.example")));
    QVERIFY(run.remote.click("connectButton"));
    QTRY_VERIFY_WITH_TIMEOUT(run.remote.widget(kCx, "errorLabel").value("visible").toBool(), orvtest::programStartMs());
    // The first image did have the token, which makes its absence later an effect of the restart.
    // value(0) yields an empty message if no request came, so the comparison fails cleanly where
    // first() would not.
    QCOMPARE(QByteArray::fromStdString(run.requests(QStringLiteral("CONNECT_TO_CX_REQUEST")).value(0).token()), token);

    // Standard input was read before the restart: the new image runs as a
    // tool that was given no token.
    QString why;
    QVERIFY2(orvtest::sendSignal(run.tool, SIGUSR1, &why), qPrintable(why));
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_CONFIG")), 2,
                              orvtest::programStartMs());
    // The new image shows its dialog without waiting for a token, and its fields are filled in
    // again from the start.
    QVERIFY(run.remote.waitForWindow(kCx));
    QVERIFY(run.remote.setText("addressEdit", QStringLiteral("cx.example")));
    QVERIFY(run.remote.click("connectButton"));
    QTRY_COMPARE_WITH_TIMEOUT(run.configd.requestCount(QStringLiteral("CONNECT_TO_CX_REQUEST")), 2,
                              orvtest::programStartMs());
    // Index 1 is the request after the restart. The field must be absent, which is more than being
    // empty.
    QVERIFY(!run.requests(QStringLiteral("CONNECT_TO_CX_REQUEST")).at(1).has_token());
    // Refused by the daemon as any request without a token.
    QTRY_VERIFY_WITH_TIMEOUT(run.remote.widget(kCx, "errorLabel").value("visible").toBool(), orvtest::programStartMs());
    // The refusal leaves the dialog open, so the tool has to be ended through it; cancelling gives
    // exit code 0 here too.
    QVERIFY(run.remote.click("cancelButton"));
    QVERIFY(run.waitEnded());
    QCOMPARE(run.tool.exitCode(), 0);
}

QTEST_MAIN(tst_AuthTool)
#include "tst_authtool.moc"
