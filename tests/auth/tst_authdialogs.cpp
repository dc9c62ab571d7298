// The authentication tool in process, against the configuration-daemon
// stand-in on a real local socket: the connection manager's checks before
// credentials leave, the administrator dialog, the central-protection
// dialog, the task that picks them, the traces, and screenshots.
#include "auth/authconfigdipclink.h"
#include "auth/authconnectionmanager.h"
#include "auth/authcxmodel.h"
#include "auth/authinventory.h"
#include "auth/authtask.h"
#include "auth/authwaydialog.h"
#include "auth/cxconnectdialog.h"
#include "components/appconfigmodel.h"
#include "components/widgets/manualcxconnectionwidget.h"
#include "core/errortranslator.h"
#include "core/settings.h"
#include "core/useraccount.h"
#include "ipc/privilegesmodel.h"
#include "standin/configd/configdstandin.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/dotanimatedwidgetcontainer.h"
#include "ui/thememodel.h"

#include "configd_public_ipc.pb.h"
#include "linux_gui_config.pb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

using Request = ov::Public2ConfigdMessage;

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kRight = QStringLiteral("right horse battery");
const QByteArray kToken("TOKEN\0secret-\n", 14);
const QString kInvalidFile = QStringLiteral(
    "Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.");

// The tool's object graph against the stand-in, with the token output on a
// pipe of the test's.
struct Tool
{
    orvtest::TempDir dir;
    orv::StandinContext context;
    orv::ConfigdStandin configd{&context};
    std::unique_ptr<AuthInventory> inventory;
    int out[2] = {-1, -1};

    explicit Tool(bool listening = true)
    {
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(socketPath()));
        if (listening)
            configd.listen(socketPath());
        context.addCredential(kAdmin, kRight);
        if (::pipe2(out, O_NONBLOCK | O_CLOEXEC) != 0)
            qFatal("pipe");
        inventory = std::make_unique<AuthInventory>();
        inventory->init();
        manager()->setTokenOutput(out[1]);
    }
    ~Tool()
    {
        inventory.reset();
        ::close(out[0]);
        ::close(out[1]);
    }

    QString socketPath() const { return dir.filePath(QStringLiteral(".public")); }
    AuthConnectionManager* manager() const { return inventory->connectionManager(); }
    PrivilegesModel* privileges() const { return manager()->privilegesModel(); }

    // Connected and subscribed, the GUI configuration in the cache.
    bool connect()
    {
        manager()->connectToConfigd();
        return QTest::qWaitFor([this] { return inventory->appConfigModel()->revision() > 0; }, 10000);
    }
    // What was written for the parent.
    QByteArray printed() const
    {
        QByteArray all;
        char buffer[256];
        ssize_t got;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
            all.append(buffer, int(got));
        return all;
    }
    QList<Request> requests(const QString& tag) const
    {
        QList<Request> out;
        for (const orv::ReceivedRequest& r : configd.requests(tag))
            out << r.message<Request>();
        return out;
    }
    void setAdminGroup(const std::string& group)
    {
        ov::AppConfig config = configd.config(ov::APP_LINUX_GUI);
        config.MutableExtension(ov::linux_gui_config)->set_admin_group(group);
        configd.setConfig(config);
    }
    void setHighContrast(bool on)
    {
        QPalette desktop = QGuiApplication::palette();
        if (on) {
            desktop.setColor(QPalette::Window, Qt::white);
            desktop.setColor(QPalette::WindowText, Qt::black);
        }
        inventory->themeModel()->colorManager()->onThemeChanged(desktop, false);
    }
};

// Answers the next message box and tells what it said.
struct MessageBoxCatcher
{
    QString title;
    QString text;
    QTimer timer;
    MessageBoxCatcher()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer.stop();
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        timer.start();
    }
};

void typeCredentials(AuthWayDialog& dialog, const QString& login, const QString& password)
{
    dialog.loginEdit()->setText(login);
    dialog.passwordEdit()->setText(password);
}

bool requireRoot()
{
    // The stand-in runs as this process: the tool trusts it only as root.
    return ::getuid() == 0;
}

} // namespace

class tst_AuthDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void okFollowsBothFields();
    void rightPasswordPrintsTheTokenAndCloses();
    void wrongPasswordShowsTheErrorLineAndAllowsRetry();
    void authAnswersOfTheLink_data();
    void authAnswersOfTheLink();
    void credentialsStayForAnUntrustedDaemon_data();
    void credentialsStayForAnUntrustedDaemon();
    void loginPrefill_data();
    void loginPrefill();
    void helpLineFoldsBack();

    void modesAndTheConnectButton();
    void connectFromFileSendsItsFields();
    void connectFailures_data();
    void connectFailures();
    void cancelWhilePendingWaitsForTheAnswer();
    void stationPasswordIsNeverStored();

    void taskEndsWithoutDaemonOrDialog_data();
    void taskEndsWithoutDaemonOrDialog();
    void taskEndsWhenTheDaemonGoes();
    void tracesHoldNoSecrets();

    void screenshots();
};

void tst_AuthDialogs::init()
{
    if (!requireRoot())
        QSKIP("the tool trusts a daemon that runs as root only; run the suite as root");
    // The store is shared by every test of the run.
    QSettings store(Settings().fileName(), QSettings::IniFormat);
    store.clear();
    store.sync();
}

void tst_AuthDialogs::okFollowsBothFields()
{
    Tool tool;
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    QVERIFY(!dialog.okButton()->isEnabled());
    dialog.loginEdit()->setText(kAdmin);
    QVERIFY(!dialog.okButton()->isEnabled());
    dialog.passwordEdit()->setText(QStringLiteral("x"));
    QVERIFY(dialog.okButton()->isEnabled());
    dialog.loginEdit()->clear();
    QVERIFY(!dialog.okButton()->isEnabled());
    dialog.loginEdit()->setText(kAdmin);
    dialog.passwordEdit()->clear();
    QVERIFY(!dialog.okButton()->isEnabled());
    // The caller's prompt, as plain text.
    AuthWayDialog markup(tool.inventory.get(), QStringLiteral("<b>Stop</b> the monitor"));
    QCOMPARE(markup.promptLabel()->text(), QStringLiteral("<b>Stop</b> the monitor"));
    QCOMPARE(markup.promptLabel()->textFormat(), Qt::PlainText);
}

void tst_AuthDialogs::rightPasswordPrintsTheTokenAndCloses()
{
    Tool tool;
    QVERIFY(tool.connect());
    tool.context.tokens().setNextToken(kToken);
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    dialog.open();
    typeCredentials(dialog, kAdmin, kRight);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.okButton()->click();
    QVERIFY(!dialog.isEnabled());
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    // Byte for byte, zero byte and line feed included, nothing after.
    QCOMPARE(tool.printed(), kToken);
    QCOMPARE(QByteArray::fromStdString(tool.privileges()->token()), kToken);
    const QList<Request> sent = tool.requests(QStringLiteral("AUTH_REQUEST"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().auth().user(), kAdmin.toStdString());
    QCOMPARE(sent.first().auth().origin(), ov::APP_LINUX_GUI);
    QCOMPARE(sent.first().auth().pid(), qint32(QCoreApplication::applicationPid()));
    QVERIFY(!sent.first().has_token());
}

void tst_AuthDialogs::wrongPasswordShowsTheErrorLineAndAllowsRetry()
{
    Tool tool;
    QVERIFY(tool.connect());
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    dialog.open();
    typeCredentials(dialog, kAdmin, QStringLiteral("wrong"));
    dialog.okButton()->click();
    QTRY_VERIFY(dialog.errorLabel()->isVisible());
    QVERIFY(dialog.isEnabled());
    QCOMPARE(dialog.loginEdit()->text(), kAdmin);
    QCOMPARE(dialog.passwordEdit()->text(), QStringLiteral("wrong"));
    QVERIFY(tool.printed().isEmpty());
    QVERIFY(!tool.privileges()->hasToken());

    dialog.passwordEdit()->setText(kRight);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.okButton()->click();
    // The error line stays up to the close.
    QVERIFY(dialog.errorLabel()->isVisible());
    QVERIFY(finished.wait());
    QVERIFY(!tool.printed().isEmpty());
}

void tst_AuthDialogs::authAnswersOfTheLink_data()
{
    QTest::addColumn<bool>("withError");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("granted");
    QTest::newRow("error and token: refused") << true << true << true << false;
    QTest::newRow("token: granted") << false << true << false << true;
    QTest::newRow("neither: nothing") << false << false << false << false;
}

void tst_AuthDialogs::authAnswersOfTheLink()
{
    QFETCH(bool, withError);
    QFETCH(bool, withToken);
    QFETCH(bool, refused);
    QFETCH(bool, granted);

    Tool tool;
    QVERIFY(tool.connect());
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    dialog.open();
    ov::Configd2PublicMessage answer;
    answer.set_tag(ov::Configd2PublicMessage::AUTH_RESPONSE);
    if (withError)
        answer.mutable_error()->set_code(ov::EC_AUTH_FAILED);
    if (withToken)
        answer.set_token("granted");
    QSignalSpy errors(tool.manager()->link(), &AuthConfigdIPCLink::authError);
    QSignalSpy tokens(tool.manager(), &AuthConnectionManager::tokenReceived);
    dialog.setEnabled(false); // waiting, as after OK
    tool.configd.lastConnection()->send(answer);
    QVERIFY(QTest::qWaitFor([&] { return errors.count() + tokens.count() > 0; }, 2000) || (!refused && !granted));
    QCOMPARE(errors.count(), int(refused));
    QCOMPARE(tokens.count(), int(granted));
    QCOMPARE(dialog.errorLabel()->isVisible(), refused);
    // With neither field the dialog stays waiting.
    QCOMPARE(dialog.isEnabled(), refused);
    QCOMPARE(tool.printed(), granted ? QByteArray("granted") : QByteArray());
}

void tst_AuthDialogs::credentialsStayForAnUntrustedDaemon_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("the socket is a symbolic link") << "symlink";
    QTest::newRow("the socket belongs to another user") << "owner";
    // Not the error line of wrong credentials: a right password would be
    // tried again in vain.
    QTest::newRow("the daemon does not run as root") << "peer";
}

void tst_AuthDialogs::credentialsStayForAnUntrustedDaemon()
{
    QFETCH(QString, what);

    Tool tool;
    if (what == QLatin1String("symlink")) {
        // The tool reaches the daemon through the link; the link is no
        // socket of root's.
        const QString link = tool.dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(tool.socketPath(), link));
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(link));
    } else if (what == QLatin1String("owner")) {
        QCOMPARE(::chown(QFile::encodeName(tool.socketPath()).constData(), 65534, 65534), 0);
    } else {
        tool.manager()->setPeerCheck([](const QLocalSocket&) { return false; });
    }
    QVERIFY(tool.connect());
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    dialog.open();
    typeCredentials(dialog, kAdmin, kRight);
    MessageBoxCatcher box;
    dialog.okButton()->click();
    QTRY_COMPARE(box.text, QStringLiteral("Elevation of privileges is impossible"));
    QCOMPARE(box.title, QStringLiteral("Error"));
    QTRY_VERIFY(dialog.isEnabled());
    QVERIFY(dialog.loginEdit()->text().isEmpty());
    QVERIFY(dialog.passwordEdit()->text().isEmpty());
    QVERIFY(!dialog.errorLabel()->isVisible());
    // Nothing left the tool.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return tool.configd.requestCount("AUTH_REQUEST") > 0; }));
}

void tst_AuthDialogs::loginPrefill_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QList<QByteArray>>("members");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("filled");

    const QByteArray me = qgetenv("USER").isEmpty() ? QByteArray("root") : qgetenv("USER");
    QTest::newRow("a member") << QByteArray("orvadmins") << QList<QByteArray>{"anna", me} << QString() << true;
    QTest::newRow("typed before the configuration came") << QByteArray("orvadmins") << QList<QByteArray>{me}
                                                         << QStringLiteral("someone") << true;
    QTest::newRow("not a member") << QByteArray("orvadmins") << QList<QByteArray>{"anna"} << QString() << false;
    QTest::newRow("names are compared with case") << QByteArray("orvadmins") << QList<QByteArray>{me.toUpper()}
                                                  << QString() << false;
    QTest::newRow("no group named") << QByteArray() << QList<QByteArray>{me} << QString() << false;
    QTest::newRow("no such group") << QByteArray("missing") << QList<QByteArray>{me} << QString() << false;
}

void tst_AuthDialogs::loginPrefill()
{
    QFETCH(QByteArray, group);
    QFETCH(QList<QByteArray>, members);
    QFETCH(QString, typed);
    QFETCH(bool, filled);

    const auto account = orv::lookupUserAccount(::getuid());
    QVERIFY(account);
    for (QByteArray& member : members) {
        if (member == qgetenv("USER") || member == "root")
            member = account->name;
    }
    Tool tool;
    tool.setAdminGroup(group.toStdString());
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    dialog.setGroupLookup([members](const QByteArray& name) -> std::optional<QList<QByteArray>> {
        if (name != "orvadmins")
            return std::nullopt;
        return members;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.loginEdit()->setText(typed);
    dialog.loginEdit()->setFocus();
    QVERIFY(tool.connect());
    const QString expected = filled ? QFile::decodeName(account->name) : typed;
    QTRY_COMPARE(dialog.loginEdit()->text(), expected);
    if (filled)
        QCOMPARE(dialog.focusWidget(), dialog.passwordEdit());
    // Later notifications leave the login alone.
    dialog.loginEdit()->setText(QStringLiteral("changed"));
    tool.setAdminGroup("orvadmins");
    QVERIFY(orvtest::expectNothingFor(200, [&] { return dialog.loginEdit()->text() != QLatin1String("changed"); }));
}

void tst_AuthDialogs::helpLineFoldsBack()
{
    Tool tool;
    AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Prompt"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize first = dialog.size();
    QCOMPARE(dialog.arrowImage(), QStringLiteral("arrow_down.png"));
    dialog.helpButton()->click();
    QVERIFY(dialog.helpLabel()->isVisible());
    QCOMPARE(dialog.arrowImage(), QStringLiteral("arrow_up.png"));
    QTRY_VERIFY(dialog.size().height() > first.height());
    dialog.helpButton()->click();
    QVERIFY(!dialog.helpLabel()->isVisible());
    QCOMPARE(dialog.arrowImage(), QStringLiteral("arrow_down.png"));
    QTRY_COMPARE(dialog.size(), first);
    QVERIFY(!dialog.helpButton()->icon().isNull());
}

void tst_AuthDialogs::modesAndTheConnectButton()
{
    Tool tool;
    CXConnectDialog dialog(tool.inventory.get());
    ManualCXConnectionWidget* manual = dialog.manualWidget();
    manual->addressEdit()->clear();
    QVERIFY(!dialog.connectButton()->isEnabled());
    manual->addressEdit()->setText(QStringLiteral("cx.example"));
    QVERIFY(dialog.connectButton()->isEnabled());
    manual->addressEdit()->clear();

    dialog.modeCombo()->setCurrentIndex(CXConnectDialog::Automatic);
    QCOMPARE(dialog.pages()->currentWidget(), manual);
    QVERIFY(dialog.connectButton()->isEnabled());

    dialog.modeCombo()->setCurrentIndex(CXConnectDialog::FromFile);
    QCOMPARE(dialog.pages()->currentWidget(), dialog.filePathEdit()->parentWidget());
    QVERIFY(!dialog.connectButton()->isEnabled());
    dialog.filePathEdit()->setText(QStringLiteral("/some/file.cfg"));
    QVERIFY(dialog.connectButton()->isEnabled());

    // A shown error goes with a change of mode.
    dialog.onPrepareError(QStringLiteral("failed"));
    QVERIFY(!dialog.errorLabel()->isHidden());
    dialog.modeCombo()->setCurrentIndex(CXConnectDialog::Manual);
    QVERIFY(dialog.errorLabel()->isHidden());
    QVERIFY(!dialog.connectButton()->isEnabled());
}

void tst_AuthDialogs::connectFromFileSendsItsFields()
{
    Tool tool;
    QVERIFY(tool.connect());
    const QByteArray token = tool.context.tokens().issue();
    tool.privileges()->setToken(token.toStdString());
    const QString file = tool.dir.write(QStringLiteral("station.cfg"), "server=cx.example:2193\npassword=st=pw\n");

    CXConnectDialog dialog(tool.inventory.get());
    dialog.open();
    dialog.modeCombo()->setCurrentIndex(CXConnectDialog::FromFile);
    dialog.filePathEdit()->setText(file);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.connectButton()->click();
    QVERIFY(dialog.progress()->isRunning());
    QVERIFY(!dialog.connectButton()->isEnabled());
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));

    const QList<Request> sent = tool.requests(QStringLiteral("CONNECT_TO_CX_REQUEST"));
    QCOMPARE(sent.size(), 1);
    ov::CXConnection expected;
    expected.set_server("cx.example:2193");
    expected.set_password("st=pw");
    QCOMPARE(sent.first().cx_data().SerializePartialAsString(), expected.SerializePartialAsString());
    QCOMPARE(QByteArray::fromStdString(sent.first().token()), token);
}

void tst_AuthDialogs::connectFailures_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("sent");

    const ErrorTranslator texts;
    QTest::newRow("file missing") << "missing" << kInvalidFile << false;
    QTest::newRow("file without server or certificate") << "noserver" << kInvalidFile << false;
    QTest::newRow("certificate of the form cannot be read") << "certificate" << "Invalid certificate" << false;
    QTest::newRow("daemon not root") << "peer" << "Cannot connect to the central protection server." << false;
    QTest::newRow("no token held") << "notoken" << texts.errorTextOrName(ov::EC_NOT_AUTHORIZED) << true;
    QTest::newRow("daemon refuses") << "refused" << texts.errorTextOrName(ov::EC_NO_CXAGENT) << true;
}

void tst_AuthDialogs::connectFailures()
{
    QFETCH(QString, what);
    QFETCH(QString, shown);
    QFETCH(bool, sent);

    Tool tool;
    if (what == QLatin1String("peer"))
        tool.manager()->setPeerCheck([](const QLocalSocket&) { return false; });
    QVERIFY(tool.connect());
    if (what != QLatin1String("notoken"))
        tool.privileges()->setToken(tool.context.tokens().issue().toStdString());
    if (what == QLatin1String("refused"))
        tool.configd.setInstalledApps({ov::APP_FILE_CHECK});

    CXConnectDialog dialog(tool.inventory.get());
    dialog.open();
    if (what == QLatin1String("missing") || what == QLatin1String("noserver")) {
        dialog.modeCombo()->setCurrentIndex(CXConnectDialog::FromFile);
        const QString path = what == QLatin1String("missing")
                                 ? tool.dir.filePath(QStringLiteral("none.cfg"))
                                 : tool.dir.write(QStringLiteral("station.cfg"), "id=7\npassword=p\n");
        dialog.filePathEdit()->setText(path);
    } else {
        dialog.manualWidget()->addressEdit()->setText(QStringLiteral("cx.example"));
        if (what == QLatin1String("certificate"))
            dialog.manualWidget()->certificateEdit()->setText(tool.dir.filePath(QStringLiteral("none.pem")));
    }
    dialog.connectButton()->click();
    QTRY_VERIFY(!dialog.errorLabel()->isHidden());
    QCOMPARE(dialog.errorLabel()->text(), shown);
    QVERIFY(!dialog.progress()->isRunning());
    QVERIFY(dialog.connectButton()->isEnabled());
    QVERIFY(dialog.cancelButton()->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(tool.configd.requestCount(QStringLiteral("CONNECT_TO_CX_REQUEST")), int(sent));
    if (what == QLatin1String("notoken"))
        QVERIFY(!tool.requests(QStringLiteral("CONNECT_TO_CX_REQUEST")).first().has_token());
}

void tst_AuthDialogs::cancelWhilePendingWaitsForTheAnswer()
{
    Tool tool;
    QVERIFY(tool.connect());
    tool.privileges()->setToken(tool.context.tokens().issue().toStdString());
    orv::FaultRule slow;
    slow.tag = QStringLiteral("CONNECT_TO_CX_RESPONSE");
    slow.delayMs = 300;
    tool.configd.faults().add(slow);

    CXConnectDialog dialog(tool.inventory.get());
    dialog.open();
    dialog.manualWidget()->addressEdit()->setText(QStringLiteral("cx.example"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy disconnects(tool.inventory->cxModel(), &AuthCXModel::disconnectFromCXRequest);
    dialog.connectButton()->click();
    dialog.cancelButton()->click();
    QCOMPARE(disconnects.count(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.cancelButton()->isEnabled());
    QVERIFY(!dialog.connectButton()->isEnabled());
    QVERIFY(dialog.progress()->isRunning());
    // The daemon's answer to the connect request ends the wait.
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(tool.configd.requestCount(QStringLiteral("DISCONNECT_FROM_CX_REQUEST")), 0);
}

void tst_AuthDialogs::stationPasswordIsNeverStored()
{
    Tool tool;
    QVERIFY(tool.connect());
    tool.privileges()->setToken(tool.context.tokens().issue().toStdString());
    CXConnectDialog dialog(tool.inventory.get());
    dialog.open();
    ManualCXConnectionWidget* manual = dialog.manualWidget();
    manual->addressEdit()->setText(QStringLiteral("cx.example"));
    manual->idEdit()->setText(QStringLiteral("station-7"));
    manual->passwordEdit()->setText(QStringLiteral("station-secret-pw"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.connectButton()->click();
    QVERIFY(finished.wait());
    QCOMPARE(tool.requests(QStringLiteral("CONNECT_TO_CX_REQUEST")).first().cx_data().password(),
             std::string("station-secret-pw"));
    const QString fileName = tool.inventory->settings()->fileName();
    tool.inventory.reset(); // writes the store
    QFile store(fileName);
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    QVERIFY(stored.contains("station-7"));
    QVERIFY(!stored.contains("station-secret-pw"));
}

void tst_AuthDialogs::taskEndsWithoutDaemonOrDialog_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("type");
    QTest::newRow("no daemon") << false << int(Auth::CXAuthentification);
    QTest::newRow("nothing to do") << true << int(Auth::Undefined);
}

void tst_AuthDialogs::taskEndsWithoutDaemonOrDialog()
{
    QFETCH(bool, listening);
    QFETCH(int, type);

    Tool tool(listening);
    AuthTask task(Auth::AuthType(type), std::nullopt);
    QSignalSpy finished(&task, &AuthTask::finished);
    QTimer::singleShot(0, &task, &AuthTask::run);
    QTRY_VERIFY(finished.count() > 0);
    QVERIFY(!task.dialog() || !task.dialog()->isVisible());
}

void tst_AuthDialogs::taskEndsWhenTheDaemonGoes()
{
    Tool tool;
    AuthTask task(Auth::RootAthentification, QStringLiteral("Prompt"));
    QSignalSpy finished(&task, &AuthTask::finished);
    task.run();
    QTRY_VERIFY(task.dialog()->isVisible());
    QVERIFY(qobject_cast<AuthWayDialog*>(task.dialog()));
    QTRY_COMPARE(tool.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_CONFIG")), 1);
    QCOMPARE(finished.count(), 0);
    tool.configd.closeConnections(true);
    QVERIFY(finished.wait());
}

void tst_AuthDialogs::tracesHoldNoSecrets()
{
    orvtest::LogCapture log;
    {
        Tool tool;
        tool.context.tokens().setNextToken("TOKEN-SECRET-4711");
        QVERIFY(tool.connect());
        AuthWayDialog way(tool.inventory.get(), QStringLiteral("Prompt"));
        way.open();
        typeCredentials(way, kAdmin, kRight);
        QSignalSpy accepted(&way, &QDialog::accepted);
        way.okButton()->click();
        QVERIFY(accepted.wait());

        CXConnectDialog cx(tool.inventory.get());
        cx.open();
        cx.manualWidget()->addressEdit()->setText(QStringLiteral("cx.example"));
        cx.manualWidget()->passwordEdit()->setText(QStringLiteral("STATION-SECRET-0815"));
        QSignalSpy done(&cx, &QDialog::finished);
        cx.connectButton()->click();
        QVERIFY(done.wait());
    }
    const QString all = log.joined();
    // The messages were traced, their secrets masked.
    QVERIFY2(all.contains(QStringLiteral("AUTH_REQUEST")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("AUTH_RESPONSE")));
    QVERIFY(all.contains(QStringLiteral("CONNECT_TO_CX_REQUEST")));
    QVERIFY(all.contains(QStringLiteral("***")));
    for (const QString& secret : {kRight, QStringLiteral("TOKEN-SECRET-4711"), QStringLiteral("STATION-SECRET-0815")})
        QVERIFY2(!all.contains(secret), qPrintable(secret));
}

void tst_AuthDialogs::screenshots()
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ORV_SCREENSHOT_DIR names no directory");
    for (const bool contrast : {false, true}) {
        const QString look = QLatin1String(contrast ? "contrast" : "normal");
        Tool tool;
        tool.setHighContrast(contrast);
        QVERIFY(tool.connect());
        tool.privileges()->setToken(tool.context.tokens().issue().toStdString());
        // An answer that comes late, so that the attempt shows its progress.
        orv::FaultRule slow;
        slow.tag = QStringLiteral("CONNECT_TO_CX_RESPONSE");
        slow.delayMs = 10000;
        tool.configd.faults().add(slow);
        {
            AuthWayDialog dialog(tool.inventory.get(), QStringLiteral("Enter administrator login and password"));
            typeCredentials(dialog, kAdmin, QStringLiteral("secret"));
            dialog.onError();
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("auth-dialog-%1.png").arg(look))));
            dialog.helpButton()->click();
            QCoreApplication::processEvents();
            QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("auth-dialog-help-%1.png").arg(look))));
        }
        {
            CXConnectDialog dialog(tool.inventory.get());
            dialog.manualWidget()->addressEdit()->setText(QStringLiteral("cx.example.org"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("cx-dialog-%1.png").arg(look))));
            dialog.onPrepareError(QStringLiteral("Error: EC_NO_CXAGENT"));
            dialog.modeCombo()->setCurrentIndex(CXConnectDialog::FromFile);
            dialog.onPrepareError(kInvalidFile);
            QCoreApplication::processEvents();
            QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("cx-dialog-file-%1.png").arg(look))));
            dialog.modeCombo()->setCurrentIndex(CXConnectDialog::Manual);
            dialog.manualWidget()->addressEdit()->setText(QStringLiteral("cx.example.org"));
            dialog.connectButton()->click();
            QVERIFY(dialog.progress()->isRunning());
            QTest::qWait(300); // the dots move on
            QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("cx-dialog-connecting-%1.png").arg(look))));
        }
    }
}

QTEST_MAIN(tst_AuthDialogs)
#include "tst_authdialogs.moc"
