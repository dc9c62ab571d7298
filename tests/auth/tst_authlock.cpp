// The administrator lock with the real authentication tool, as the demo
// runs it: the stand-in services as a program of their own in dependent
// mode, with an administrator login from a password file; the keeper
// starting the tool where the build installs it; the main window's lock
// unlocking through it; the central-protection page switching the mode on
// through it. The tool's dialogs are worked through its test-only remote
// control.
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "mainwindow/mainwindow.h"
#include "pagekit/privilegeswidget.h"
#include "settings/toolscxwidget.h"
#include "components/cxmodel.h"
#include "tests/auth/authremote.h"
#include "tests/support/environment.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "ui/customhoverbutton.h"

#include "linux_gui_ipc.pb.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

const QString kAdmin = QStringLiteral("demo-admin");
const QString kPassword = QStringLiteral("lock test password");
// A run of the real tool (its start, the daemon's answers) under a loaded
// machine.
const int kToolTimeoutMs = orvtest::programStartMs();
const QString kUnlocked = QStringLiteral("Click the lock to cancel administrative privileges");

// orvane-standin as scripts/demo starts it, and the environment in which
// the programs (the keeper's tool among them) find it.
struct Services
{
    orvtest::TempDir dir;
    QProcess standin;
    authtest::Remote tool;

    QString publicSocket() const { return dir.filePath(QStringLiteral("public")); }
    QString controlSocket() const { return dir.filePath(QStringLiteral("control")); }

    bool start()
    {
        const QString passwordFile = dir.write(QStringLiteral("password"), kPassword.toUtf8() + '\n');
        standin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        standin.start(orvtest::programPath(QStringLiteral("orvane-standin")),
                      {"--socket", publicSocket(), "--control", controlSocket(), "--user", kAdmin,
                       "--password-file", passwordFile});
        if (!standin.waitForStarted(kToolTimeoutMs))
            return false;
        tool.setPath(dir.filePath(QStringLiteral("auth-control")));
        const QProcessEnvironment env = authtest::toolEnvironment(publicSocket(), tool.path());
        for (const QString& name : {"DISPLAY", "ORV_PUBLIC_SOCKET", "ORV_AUTH_TEST_CONTROL"})
            orvtest::setEnv(name.toLatin1().constData(), env.value(name).toUtf8());
        return QTest::qWaitFor([this] { return !control({{"cmd", "help"}}).isEmpty(); }, kToolTimeoutMs);
    }
    ~Services()
    {
        orvtest::endProcess(standin);
        for (const char* name : {"ORV_PUBLIC_SOCKET", "ORV_AUTH_TEST_CONTROL"})
            orvtest::unsetEnv(name);
    }
    QJsonObject control(const QJsonObject& command) const
    {
        return orvtest::standinControl(controlSocket(), command, 5000);
    }
};

} // namespace

class tst_AuthLock : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void keeperRunsTheInstalledTool();
    void keeperRootRunHandsOverTheToken();
    void keeperCxRunGivesTheToolTheToken();
    void mainWindowLockUnlocksThroughTheTool();
    void modePageConnectsThroughTheTool();
};

void tst_AuthLock::init()
{
    if (::getuid() != 0)
        QSKIP("the tool trusts a daemon that runs as root only; run the suite as root");
}

void tst_AuthLock::keeperRunsTheInstalledTool()
{
    // The build-time path of the tool: the build tree's in a test build.
    QCOMPARE(AuthProcessKeeper::kProgram, orvtest::programPath(QStringLiteral("orvane-auth")));
}

void tst_AuthLock::keeperRootRunHandsOverTheToken()
{
    Services services;
    QVERIFY(services.start());
    const QByteArray token("lock\0token\n", 11);
    QVERIFY(services.control({{"cmd", "configd.setNextToken"}, {"base64", QString::fromLatin1(token.toBase64())}})
                .value("ok")
                .toBool());
    PrivilegesModel model;
    AuthProcessKeeper keeper(&model, nullptr);
    QSignalSpy finished(&keeper, &AuthProcessKeeper::finished);
    keeper.startRootAuthentication(QStringLiteral("Enter administrator login and password"));
    QVERIFY(keeper.isRunning());
    QVERIFY(services.tool.waitForWindow(QStringLiteral("AuthWayDialog")));
    QVERIFY(services.tool.logIn(kAdmin, QStringLiteral("not it")));
    QTRY_VERIFY_WITH_TIMEOUT(
        services.tool.widget(QStringLiteral("AuthWayDialog"), "errorLabel").value("visible").toBool(), kToolTimeoutMs);
    QVERIFY(services.tool.setText("passwordEdit", kPassword));
    QVERIFY(services.tool.click("okButton"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kToolTimeoutMs);
    QCOMPARE(QByteArray::fromStdString(model.token()), token);
}

void tst_AuthLock::keeperCxRunGivesTheToolTheToken()
{
    Services services;
    QVERIFY(services.start());
    PrivilegesModel model;
    AuthProcessKeeper keeper(&model, nullptr);
    QSignalSpy finished(&keeper, &AuthProcessKeeper::finished);
    // A token the daemon issued, obtained through the tool first.
    keeper.startRootAuthentication(QStringLiteral("Prompt"));
    QVERIFY(services.tool.waitForWindow(QStringLiteral("AuthWayDialog")));
    QVERIFY(services.tool.logIn(kAdmin, kPassword));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kToolTimeoutMs);
    QVERIFY(model.hasToken());

    keeper.startCxAuthentication();
    QVERIFY(services.tool.waitForWindow(QStringLiteral("CXConnectDialog")));
    QVERIFY(services.tool.setText("addressEdit", QStringLiteral("cx.example")));
    QVERIFY(services.tool.click("connectButton"));
    // The daemon accepts a connect request only with a token it issued.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kToolTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(services.control({{"cmd", "configd.state"}}).value("centralProtection").toBool(),
                             kToolTimeoutMs);
}

void tst_AuthLock::modePageConnectsThroughTheTool()
{
    Services services;
    QVERIFY(services.start());
    auto inventory = std::make_unique<ModelInventory>();
    inventory->init(false);
    ConnectionManager* connections = inventory->connectionManager();
    connections->connectToConfigd();
    QTRY_VERIFY_WITH_TIMEOUT(connections->isConfigdConnected(), kToolTimeoutMs);
    AuthProcessKeeper* keeper = connections->authProcessKeeper();
    QSignalSpy finished(keeper, &AuthProcessKeeper::finished);
    keeper->startRootAuthentication(QStringLiteral("Prompt"));
    QVERIFY(services.tool.waitForWindow(QStringLiteral("AuthWayDialog")));
    QVERIFY(services.tool.logIn(kAdmin, kPassword));
    QTRY_VERIFY_WITH_TIMEOUT(connections->hasPrivileges(), kToolTimeoutMs);

    ToolsCXWidget page(inventory.get(), nullptr);
    QCheckBox* box = page.enableCheckBox();
    QVERIFY(box->isEnabled());
    box->click();
    // The box waits for the agent's word, not for the click.
    QVERIFY(!box->isChecked());
    QVERIFY(services.tool.waitForWindow(QStringLiteral("CXConnectDialog")));
    QVERIFY(services.tool.setText("addressEdit", QStringLiteral("cx.example")));
    QVERIFY(services.tool.click("connectButton"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kToolTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), kToolTimeoutMs);
    QVERIFY(inventory->cxModel()->state() != CentralProtectionState::None);
    QVERIFY(!page.statusBlock()->isHidden());
}

void tst_AuthLock::mainWindowLockUnlocksThroughTheTool()
{
    Services services;
    QVERIFY(services.start());
    auto inventory = std::make_unique<ModelInventory>();
    inventory->init(false);
    auto window = std::make_unique<MainWindow>(inventory.get());
    GuiApplicationMessage start;
    start.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
    window->start(start);
    QTRY_VERIFY_WITH_TIMEOUT(inventory->connectionManager()->isConfigdConnected(), kToolTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kToolTimeoutMs);
    // The file monitor's page carries a lock; the page is made when opened.
    QTRY_VERIFY_WITH_TIMEOUT(inventory->installedAppsModel()->isCorvelInstalled(), kToolTimeoutMs);
    window->openCorvelGuard();
    QList<PrivilegesWidget*> locks;
    QTRY_VERIFY_WITH_TIMEOUT(!(locks = window->findChildren<PrivilegesWidget*>()).isEmpty(), kToolTimeoutMs);
    PrivilegesWidget* lock = locks.first();
    QVERIFY(!lock->isHidden()); // dependent mode: the user may ask for rights

    lock->lockButton()->click();
    QVERIFY(services.tool.waitForWindow(QStringLiteral("AuthWayDialog")));
    QCOMPARE(services.tool.widget(QStringLiteral("AuthWayDialog"), "promptLabel").value("text").toString(),
             QStringLiteral("Enter administrator login and password"));
    // The program's windows wait for the tool.
    QVERIFY(!window->isEnabled());
    QVERIFY(services.tool.logIn(kAdmin, kPassword));
    QTRY_VERIFY_WITH_TIMEOUT(inventory->connectionManager()->hasPrivileges(), kToolTimeoutMs);
    for (PrivilegesWidget* each : window->findChildren<PrivilegesWidget*>())
        QTRY_COMPARE_WITH_TIMEOUT(each->label()->text(), kUnlocked, kToolTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled(), kToolTimeoutMs);
    window.reset();
    inventory.reset();
}

QTEST_MAIN(tst_AuthLock)
#include "tst_authlock.moc"
