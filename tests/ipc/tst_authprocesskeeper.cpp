// The keeper of the authentication tool against a stand-in tool: its
// command line, the token it prints and the one it is given, one run at a
// time, and the program's windows while it runs.
#include "core/logging.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/privilegesmodel.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

using orvtest::TempDir;

namespace {

// A window that counts what reaches it.
class CountingWindow : public QWidget
{
public:
    // Both counters show only what got past the window to the widget, so a blocked event leaves
    // them as they were.
    int keys = 0;
    int closes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        // Refusing the close keeps the window on screen, so the widget can go on receiving events
        // and being checked.
        event->ignore();
    }
};

// Sends the key to the QWindow behind the widget, where platform input arrives, so whatever stands
// between the two takes part. The widget must have been shown first: windowHandle() is null until
// a native window exists.
void pressKey(QWidget* window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(window->windowHandle(), &press);
}

void requestClose(QWidget* window)
{
    // What the window manager's close button does.
    QCloseEvent close;
    // Delivery is synchronous, so the counters can be read as soon as this returns.
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

} // namespace

class tst_AuthProcessKeeper : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and, for data-driven ones, before each row,
    // so one row never sees the record or hold file of another.
    void init();
    void cleanup();

    void arguments_data();
    void arguments();
    void rootRunHandsOverTheToken_data();
    void rootRunHandsOverTheToken();
    void rootRunWithoutTokenKeepsTheHolder_data();
    void rootRunWithoutTokenKeepsTheHolder();
    void crashAfterPrintingReadsNothing();
    void missingToolEndsTheRun();
    void cxRunWritesTheTokenFrame_data();
    void cxRunWritesTheTokenFrame();
    void oneRunAtATime();
    void windowsAreBlockedDuringTheRun();
    void destroyingTheKeeperEndsTheRun();

private:
    QString fakeTool() const { return orvtest::programPath(QStringLiteral("fakeauth")); }
    std::unique_ptr<AuthProcessKeeper> makeKeeper();
    QStringList recordedLines() const;

    std::unique_ptr<TempDir> m_dir;
    // Lives as long as the test object and is shared by its tests, which is why init() has to
    // empty it.
    PrivilegesModel m_model;
    QString m_record;
    // Path a held tool waits for; a test ends the run by creating the file.
    QString m_hold;
};

void tst_AuthProcessKeeper::init()
{
    m_dir = std::make_unique<TempDir>();
    m_record = m_dir->filePath(QStringLiteral("record"));
    m_hold = m_dir->filePath(QStringLiteral("hold"));
    // The tool inherits this process's environment, so each variable has to be set before a keeper
    // starts it.
    orvtest::setEnv("FAKEAUTH_RECORD", QFile::encodeName(m_record));
    // Environment variables outlast the test that set them; a leftover exit code or hold path
    // would change the next run.
    for (const char* name : {"FAKEAUTH_TOKEN", "FAKEAUTH_EXIT", "FAKEAUTH_HOLD", "FAKEAUTH_CRASH"})
        orvtest::unsetEnv(name);
    m_model.clear();
}

void tst_AuthProcessKeeper::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<AuthProcessKeeper> tst_AuthProcessKeeper::makeKeeper()
{
    auto keeper = std::make_unique<AuthProcessKeeper>(&m_model, nullptr);
    keeper->setProgram(fakeTool());
    return keeper;
}

// Reads the file afresh on each call, so a test can poll it while the tool is still running. Empty
// parts are dropped, so the line feed at the end adds no entry.
QStringList tst_AuthProcessKeeper::recordedLines() const
{
    return QString::fromUtf8(orvtest::readAll(m_record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_AuthProcessKeeper::arguments_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("administrator") << int(Auth::RootAthentification)
                                   << "Enter administrator login and password"
                                   << QStringList{"RootAthentification",
                                                  "--text=Enter administrator login and password"};
    // The prompt is appended as it stands: its own = and quotes are neither escaped nor stripped.
    QTest::newRow("prompt with = and quotes") << int(Auth::RootAthentification) << "a=b \"c\""
                                              << QStringList{"RootAthentification", "--text=a=b \"c\""};
    // This type passes no --text at all, so the expected list is the type name alone.
    QTest::newRow("central protection") << int(Auth::CXAuthentification) << QString()
                                        << QStringList{"CXAuthentification"};
}

void tst_AuthProcessKeeper::arguments()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(AuthProcessKeeper::arguments(Auth::AuthType(type), text), expected);

    // The tool gets them as they are: one argument each, nothing split.
    auto keeper = makeKeeper();
    // The spy has to exist before the start call, or an early finished signal would go uncounted.
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);
    if (type == Auth::RootAthentification)
        keeper->startRootAuthentication(text);
    else
        keeper->startCxAuthentication();
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QStringList lines = recordedLines();
    if (type == Auth::CXAuthentification)
        lines.removeLast(); // the token it read
    QCOMPARE(lines, QStringList{"run"} + expected);
}

void tst_AuthProcessKeeper::rootRunHandsOverTheToken_data()
{
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("plain") << QByteArray("token");
    // The explicit length 7 is needed because the data starts with a NUL: without it the array
    // would end there and be empty.
    QTest::newRow("NUL, line feed and high bytes") << QByteArray("\0to\nk\xff\x80", 7);
    // Fails if the keeper trims the output or reads it as a line of text.
    QTest::newRow("line feed at the end is kept") << QByteArray("token\n");
    QTest::newRow("one NUL byte") << QByteArray("\0", 1);
    // Output of this size may come in several reads; the comparison holds only if the keeper
    // gathers them all.
    QTest::newRow("large") << QByteArray(50000, '\x5a');
}

void tst_AuthProcessKeeper::rootRunHandsOverTheToken()
{
    QFETCH(QByteArray, printed);
    // Hex carries the token past the environment, where a value ends at its first NUL. "token"
    // travels as 746f6b656e.
    orvtest::setEnv("FAKEAUTH_TOKEN", printed.toHex());
    auto keeper = makeKeeper();
    QSignalSpy status(&m_model, &PrivilegesModel::statusChanged);
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);

    orvtest::LogCapture log;
    keeper->startRootAuthentication(QStringLiteral("Enter administrator login and password"));
    // Type and running state are checked before the event loop turns, so the start call itself
    // must set them.
    QCOMPARE(keeper->type(), Auth::RootAthentification);
    QVERIFY(keeper->isRunning());
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));

    QCOMPARE(QByteArray::fromStdString(m_model.token()), printed);
    // Storing the token must signal exactly once, with true, although init() emptied the same
    // model before.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().first().toBool(), true);
    QVERIFY(orvtest::expectNothingFor(50, [&] { return finished.count() != 1; }));
    QVERIFY(!keeper->isRunning());
    QVERIFY(log.contains(QStringLiteral("Authentication process(RootAthentification) exit code 0")));
    // Only the length is logged: the plain row expects "Received: 5", the large one "Received:
    // 50000".
    QVERIFY(log.contains(QStringLiteral("Received: %1").arg(printed.size())));
    // The token itself never reaches the log.
    if (printed == "token")
        QVERIFY(!log.contains(QStringLiteral("token")));
}

void tst_AuthProcessKeeper::rootRunWithoutTokenKeepsTheHolder_data()
{
    QTest::addColumn<QByteArray>("printed");
    QTest::addColumn<QByteArray>("exitCode");
    // Exit code 0 alone is not enough: with nothing printed there is no token, and the one already
    // held must survive.
    QTest::newRow("cancelled: exit 0, nothing printed") << QByteArray() << QByteArray("0");
    // Here the tool does print something, which shows that a failing exit code outweighs the
    // output.
    QTest::newRow("command-line error: exit 1") << QByteArray("ignored") << QByteArray("1");
}

void tst_AuthProcessKeeper::rootRunWithoutTokenKeepsTheHolder()
{
    QFETCH(QByteArray, printed);
    QFETCH(QByteArray, exitCode);
    m_model.setToken("held");
    orvtest::setEnv("FAKEAUTH_TOKEN", printed.toHex());
    orvtest::setEnv("FAKEAUTH_EXIT", exitCode);
    auto keeper = makeKeeper();
    // Created after setToken(), so the change made there is not counted and 0 is the right figure
    // below.
    QSignalSpy status(&m_model, &PrivilegesModel::statusChanged);
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);

    keeper->startRootAuthentication(QStringLiteral("prompt"));
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QCOMPARE(m_model.token(), std::string("held"));
    QCOMPARE(status.count(), 0);
}

void tst_AuthProcessKeeper::crashAfterPrintingReadsNothing()
{
    // With both variables set there is output to be had, so an empty model shows that the crash
    // made the keeper discard it.
    orvtest::setEnv("FAKEAUTH_TOKEN", QByteArray("secret").toHex());
    orvtest::setEnv("FAKEAUTH_CRASH", "1");
    auto keeper = makeKeeper();
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);
    keeper->startRootAuthentication(QStringLiteral("prompt"));
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    // The finished report after the crash report is not a second end.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return finished.count() != 1; }));
    QVERIFY(m_model.isEmpty());
    QVERIFY(!keeper->isRunning());
}

void tst_AuthProcessKeeper::missingToolEndsTheRun()
{
    // A shown window gives the keeper something to block, so the check below proves that a failed
    // start also releases it.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const Auth::AuthType type : {Auth::RootAthentification, Auth::CXAuthentification}) {
        auto keeper = makeKeeper();
        keeper->setProgram(m_dir->filePath(QStringLiteral("no-such-tool")));
        QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);
        if (type == Auth::RootAthentification)
            keeper->startRootAuthentication(QStringLiteral("prompt"));
        else
            keeper->startCxAuthentication();
        // A failed start may be reported inside the start call or later. wait() only sees signals
        // that come after it is called, so the count has to be looked at first.
        QVERIFY(finished.count() == 1 || finished.wait(orvtest::scaledMs(10000)));
        QVERIFY(!keeper->isRunning());
        QVERIFY(window.isEnabled());
        QVERIFY(m_model.isEmpty());
    }
}

void tst_AuthProcessKeeper::cxRunWritesTheTokenFrame_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("frame");
    // QDataStream writes a null QByteArray as length ff ff ff ff; an empty token has to go out as
    // four zero bytes instead.
    QTest::newRow("no token: length 0, not the null marker") << QByteArray() << QByteArray("\0\0\0\0", 4);
    // The literal is split after \x04 because a hex escape takes every hex digit that follows, so
    // "ab" would become part of it. The frame is 4 length bytes plus 4 token bytes, 8 in all.
    QTest::newRow("bytes with NUL") << QByteArray("ab\0c", 4) << QByteArray("\0\0\0\x04" "ab\0c", 8);
    // 300 is 1 * 256 + 44, hence the length bytes 00 00 01 2c; in the opposite byte order they
    // would read 2c 01 00 00.
    QTest::newRow("300 bytes: big-endian length") << QByteArray(300, 'x')
                                                  << QByteArray("\0\0\x01\x2c", 4) + QByteArray(300, 'x');
}

void tst_AuthProcessKeeper::cxRunWritesTheTokenFrame()
{
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, frame);
    m_model.setToken(token.toStdString());
    auto keeper = makeKeeper();
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);
    QSignalSpy status(&m_model, &PrivilegesModel::statusChanged);
    keeper->startCxAuthentication();
    QCOMPARE(keeper->type(), Auth::CXAuthentification);
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    // The tool's input is the last line it records. For "ab\0c" that is stdin:0000000461620063.
    QCOMPARE(recordedLines().last(), QStringLiteral("stdin:") + QString::fromLatin1(frame.toHex()));
    // The central-protection run reads no token back.
    QCOMPARE(QByteArray::fromStdString(m_model.token()), token);
    QCOMPARE(status.count(), 0);
}

void tst_AuthProcessKeeper::oneRunAtATime()
{
    // The held tool cannot end before the hold file appears, so the later start calls are sure to
    // fall within its run.
    orvtest::setEnv("FAKEAUTH_HOLD", QFile::encodeName(m_hold));
    orvtest::setEnv("FAKEAUTH_TOKEN", QByteArray("root-token").toHex());
    auto keeper = makeKeeper();
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);
    keeper->startRootAuthentication(QStringLiteral("prompt"));
    // Waits until the tool has written its first line, so the count of runs starts from a known 1.
    QTRY_COMPARE(recordedLines().count(QStringLiteral("run")), 1);

    // Neither kind starts a second tool, and the run under way keeps its type.
    keeper->startCxAuthentication();
    keeper->startRootAuthentication(QStringLiteral("other"));
    QCOMPARE(keeper->type(), Auth::RootAthentification);

    m_dir->write(QStringLiteral("hold"), QByteArray());
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QVERIFY(orvtest::expectNothingFor(
        100, [&] { return finished.count() != 1 || recordedLines().count(QStringLiteral("run")) != 1; }));
    QCOMPARE(m_model.token(), std::string("root-token"));

    // Once it has ended, the next run starts.
    keeper->startCxAuthentication();
    // The hold file still exists, so this second run is not held up and ends by itself.
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QCOMPARE(recordedLines().count(QStringLiteral("run")), 2);
}

void tst_AuthProcessKeeper::windowsAreBlockedDuringTheRun()
{
    CountingWindow main;
    CountingWindow settings; // disabled on purpose: a change is pending
    // Stays hidden throughout: the keeper is expected to block visible windows only.
    CountingWindow neverShown;
    main.show();
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    // Done before the start, so the keeper meets a window that is already disabled and must
    // remember not to enable it afterwards.
    settings.setEnabled(false);

    orvtest::setEnv("FAKEAUTH_HOLD", QFile::encodeName(m_hold));
    auto keeper = makeKeeper();
    QSignalSpy finished(keeper.get(), &AuthProcessKeeper::finished);
    keeper->startRootAuthentication(QStringLiteral("prompt"));
    QVERIFY(keeper->isRunning());

    // No event loop has turned since the start call, so the blocking must happen inside it.
    QVERIFY(!main.isEnabled());
    QVERIFY(!settings.isEnabled());
    QVERIFY(neverShown.isEnabled());
    pressKey(&main);
    requestClose(&main);
    QCOMPARE(main.keys, 0);
    QCOMPARE(main.closes, 0);

    // A window opened during the run is left alone.
    CountingWindow opened;
    opened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opened));

    m_dir->write(QStringLiteral("hold"), QByteArray());
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QVERIFY(main.isEnabled());
    QVERIFY(opened.isEnabled());
    // The window that was disabled before the run stays so.
    QVERIFY(!settings.isEnabled());
    // The same two events now get through. Counts of 1, not 2, show that the blocked ones were
    // dropped and not delivered late.
    pressKey(&main);
    requestClose(&main);
    QCOMPARE(main.keys, 1);
    QCOMPARE(main.closes, 1);
}

void tst_AuthProcessKeeper::destroyingTheKeeperEndsTheRun()
{
    CountingWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    orvtest::setEnv("FAKEAUTH_HOLD", QFile::encodeName(m_hold));
    auto keeper = makeKeeper();
    keeper->startRootAuthentication(QStringLiteral("prompt"));
    QTRY_COMPARE(recordedLines().count(QStringLiteral("run")), 1);
    QVERIFY(!main.isEnabled());

    // The hold file is never created here, so the run cannot end normally; only the keeper's
    // destruction can release the window.
    keeper.reset();
    QVERIFY(main.isEnabled());
    pressKey(&main);
    QCOMPARE(main.keys, 1);
}

// The tests show widgets, so they need the application object with GUI support that this macro
// sets up.
QTEST_MAIN(tst_AuthProcessKeeper)
#include "tst_authprocesskeeper.moc"
