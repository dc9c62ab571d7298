// The settings window against the configuration-daemon stand-in over real
// local sockets, with a fake tray agent on a private session bus: a change on
// each page reaches the daemon and comes back as the notification the page
// shows; a refusal puts the page back; restore defaults sends its four maps
// and two start requests and the pages show the defaults that come back; the
// certificate is saved from the daemon's answer, and the save button comes
// back when the daemon goes before answering; the general page's options
// reach the agent.
#include "components/appconfigmodel.h"
#include "core/settings.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "resources/resources.h"
#include "settings/toolscloudwidget.h"
#include "settings/toolscorveladvanceddialog.h"
#include "settings/toolscorvelwidget.h"
#include "settings/toolsgatewidget.h"
#include "settings/toolsmainwidget.h"
#include "settings/toolsnetworkwidget.h"
#include "settings/toolsscannerwidget.h"
#include "settings/toolstabwidget.h"
#include "settings/toolswidget.h"
#include "settings/virusactionswidget.h"
#include "standin/configd/configdstandin.h"
#include "standin/faultplan.h"
#include "standin/host/standinhost.h"
#include "standin/standincontext.h"
#include "standin/tokenstore.h"
#include "tests/support/environment.h"
#include "tests/support/fakeagent.h"
#include "tests/support/nextmodal.h"
#include "tests/support/privatedbus.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

class tst_SettingsRoundTrip : public QObject
{
    Q_OBJECT

public:
    explicit tst_SettingsRoundTrip(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changesComeBackFromTheDaemon();
    void refusalPutsThePageBack();
    void restoreDefaults();
    void certificate();
    void agentHearsOfTheOptions();

private:
    // Uses the position of the kind in tabKinds() as the widget index, so both must keep the same
    // order. A kind that isn't there gives index -1, which is why init() waits for the full set of
    // tabs before a test may call this.
    template <typename Page>
    Page* page(ToolsTab::Tab kind)
    {
        ToolsTabWidget* tabs = m_window->tabWidget();
        return qobject_cast<Page*>(tabs->widget(tabs->tabKinds().indexOf(kind)));
    }
    // Returns a copy. Editing it changes nothing in the daemon until it is handed to setConfig().
    ov::AppConfig daemonConfig(ov::Application app) { return m_configd->config(app); }

    QString m_busAddress;
    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<orv::StandinHost> m_host;
    // Borrowed from m_host, which is asked for it again in each init().
    orv::ConfigdStandin* m_configd = nullptr;
    std::unique_ptr<ModelInventory> m_inventory;
    std::unique_ptr<ToolsWidget> m_window;
};

void tst_SettingsRoundTrip::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so a missing bus shows up once,
    // with its reason.
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    orv::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-gui"));
    // Answers true whatever the machine has, since agentHearsOfTheOptions() needs the sound check
    // box enabled.
    ToolsMainWidget::setSoundCheck([] { return true; });
}

void tst_SettingsRoundTrip::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), m_dir->filePath(QStringLiteral(".public")));
    options.dataDir = m_dir->mkdir(QStringLiteral("lib"));
    m_host = std::make_unique<orv::StandinHost>();
    QString error;
    QVERIFY2(m_host->start(options, &error), qPrintable(error));
    m_configd = qobject_cast<orv::ConfigdStandin*>(m_host->service(QStringLiteral("configd")));
    QVERIFY(m_configd);
    QList<ov::Application> installed = m_configd->installedApps();
    installed << ov::APP_CLOUDD;
    m_configd->setInstalledApps(installed);
    // Set before the inventory is created, so that the client side meets this test's socket. The
    // variable is process-wide and is overwritten for each test, as the directory changes.
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(m_configd->socketPath()));

    m_inventory = std::make_unique<ModelInventory>();
    m_inventory->init(false);
    ConnectionManager* connections = m_inventory->connectionManager();
    // The stand-in runs as this user, who need not be root.
    connections->setElevationPeerCheck(&orv::peerIsRootOrSelf);
    connections->connectToConfigd();
    QTRY_VERIFY(connections->isConfigdConnected());
    // Being connected is not enough: the configuration arrives later, through the event loop that
    // QTRY_VERIFY keeps running.
    QTRY_VERIFY(m_inventory->appConfigModel()->hasRootConfig());
    // Rights as the authentication tool would hand them over.
    connections->onPrivilegesReceived(m_host->context()->tokens().issue());
    QVERIFY(connections->hasPrivileges());
    m_window = std::make_unique<ToolsWidget>(m_inventory.get(), nullptr);
    QTRY_COMPARE(m_window->tabWidget()->tabKinds().size(), ToolsTab::kCount);
    // Must stay last. Connecting and building the window cause traffic of their own, and the tests
    // compare exact request counts.
    m_configd->clearRequests();
}

void tst_SettingsRoundTrip::cleanup()
{
    // Users go before what they use: the window holds a raw pointer to the inventory, the
    // inventory is connected to the host, and the host has its socket and data in the directory.
    m_window.reset();
    m_inventory.reset();
    m_host.reset();
    m_dir.reset();
}

void tst_SettingsRoundTrip::changesComeBackFromTheDaemon()
{
    // The client's copy of the configuration. Waiting for it after the daemon's value proves that
    // the notification has come back, so the widget can then be checked with a plain QCOMPARE.
    AppConfigModel* cache = m_inventory->appConfigModel();

    // Scanner: a grid row.
    QComboBox* infected = page<ToolsScannerWidget>(ToolsTab::SCANNER)->virusActions()->comboBox(ov::SE_KNOWN_VIRUS);
    const int remove = infected->findData(QVariant::fromValue(ov::THREAT_OP_DELETE));
    infected->setCurrentIndex(remove);
    // setCurrentIndex() doesn't emit activated(), which QComboBox keeps for a choice made by the
    // user, so the signal is sent by hand.
    emit infected->activated(remove);
    QTRY_COMPARE(daemonConfig(ov::APP_LINUX_GUI).GetExtension(ov::linux_gui_config).on_known_virus(),
                 ov::FILE_ACTION_DELETE);
    QTRY_COMPARE(cache->linuxGUIVirusAction(ov::SE_KNOWN_VIRUS), ov::THREAT_OP_DELETE);
    QCOMPARE(infected->currentText(), QStringLiteral("Delete"));

    // File monitor: its dialog's OK.
    ToolsCorvelAdvancedDialog* dialog = page<ToolsCorvelWidget>(ToolsTab::GUARD)->advancedDialog();
    dialog->spinBox()->setValue(120);
    dialog->accept();
    // The dialog and the cache count in seconds, the stored field in milliseconds: 120 goes out as
    // 120000 and comes back as 120.
    QTRY_COMPARE(daemonConfig(ov::APP_LINUX_CORVEL).GetExtension(ov::linux_corvel_config).scan_timeout(), 120000u);
    QTRY_COMPARE(cache->linuxCorvelScanTimeout(), 120);
    QCOMPARE(dialog->spinBox()->value(), 120);

    // Web monitor, network and cloud: one check box each.
    QCheckBox* jobs = page<ToolsGateWidget>(ToolsTab::GATE)->categoryCheckBoxes()[ToolsGateWidget::Jobs];
    // Taking the opposite of the present state makes the test independent of the default.
    const bool blockJobs = !jobs->isChecked();
    jobs->click();
    QTRY_COMPARE(daemonConfig(ov::APP_LINUX_FIREWALL).GetExtension(ov::linux_firewall_config).block_jobs(), blockJobs);
    QCheckBox* ssl = page<ToolsNetworkWidget>(ToolsTab::NETWORK)->sslCheckBox();
    const bool unwrap = !ssl->isChecked();
    ssl->click();
    QTRY_COMPARE(daemonConfig(ov::APP_LINUX_FIREWALL).GetExtension(ov::linux_firewall_config).unwrap_ssl(), unwrap);
    QTRY_COMPARE(cache->linuxFirewallUnwrapSsl(), unwrap);
    // Both boxes write to the same firewall configuration, so this also shows that the later SSL
    // change didn't undo the jobs one.
    QCOMPARE(jobs->isChecked(), blockJobs);
    QCOMPARE(ssl->isChecked(), unwrap);
    QCheckBox* cloud = page<ToolsCloudWidget>(ToolsTab::CLOUD)->cloudCheckBox();
    const bool useCloud = !cloud->isChecked();
    cloud->click();
    QTRY_COMPARE(daemonConfig(ov::APP_CONFIGD).GetExtension(ov::configd_config).use_cloud(), useCloud);
    QTRY_COMPARE(cache->rootUseCloud(), useCloud);
    QCOMPARE(cloud->isChecked(), useCloud);
    // One request for each change: combo box, timeout, jobs, SSL and cloud. A page that answered a
    // notification by sending its value again would raise the count.
    QCOMPARE(m_configd->requestCount(QStringLiteral("SET_CONFIG_REQUEST")), 5);

    // A change made elsewhere reaches the page as well.
    ov::AppConfig gui = daemonConfig(ov::APP_LINUX_GUI);
    gui.MutableExtension(ov::linux_gui_config)->set_auto_applying(true);
    m_configd->setConfig(gui);
    QTRY_VERIFY(page<ToolsScannerWidget>(ToolsTab::SCANNER)->autoApplyCheckBox()->isChecked());
}

void tst_SettingsRoundTrip::refusalPutsThePageBack()
{
    orv::FaultRule refuse;
    refuse.tag = QStringLiteral("SET_CONFIG_RESPONSE");
    // Only one answer is refused.
    refuse.times = 1;
    refuse.error = ov::EC_PERMISSION_DENIED;
    m_configd->faults().add(refuse);
    QCheckBox* web = page<ToolsGateWidget>(ToolsTab::GATE)->trafficCheckBoxes()[0];
    const bool stored = web->isChecked();
    web->click();
    // The box flips at once, before the answer. No events are processed between the click and this
    // line, so the refusal can't have arrived yet.
    QCOMPARE(web->isChecked(), !stored);
    QTRY_COMPARE(web->isChecked(), stored);
    // Putting the box back must not send a second change.
    QCOMPARE(m_configd->requestCount(QStringLiteral("SET_CONFIG_REQUEST")), 1);
    QCOMPARE(m_inventory->appConfigModel()->linuxFirewallInspectHttp(), stored);
}

void tst_SettingsRoundTrip::restoreDefaults()
{
    // Something away from the defaults first.
    ov::AppConfig gui = daemonConfig(ov::APP_LINUX_GUI);
    const ov::FileAction installed = gui.GetExtension(ov::linux_gui_config).on_suspicious();
    // Picks a value sure to differ: if the installed action is delete, quarantine is used,
    // otherwise delete.
    const ov::FileAction changed = installed == ov::FILE_ACTION_DELETE ? ov::FILE_ACTION_QUARANTINE
                                                                       : ov::FILE_ACTION_DELETE;
    gui.MutableExtension(ov::linux_gui_config)->set_on_suspicious(changed);
    m_configd->setConfig(gui);
    QComboBox* suspicious = page<ToolsScannerWidget>(ToolsTab::SCANNER)->virusActions()->comboBox(ov::SE_UNKNOWN_VIRUS);
    const auto textOf = [](ov::FileAction action) {
        return ThreatAction::threatOpText(ThreatAction::toThreatOp(action));
    };
    // The page must show the changed value first, or the last comparison could pass before any
    // defaults had come back.
    QTRY_COMPARE(suspicious->currentText(), textOf(changed));
    m_configd->clearRequests();

    // Set up before the click, because a modal box can hold up click() until someone answers it.
    const auto watch = orvtest::onNextModal<QMessageBox>(
        [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    page<ToolsMainWidget>(ToolsTab::MAIN)->restoreButton()->click();
    // Requests arrive asynchronously. Once these three counts are met, all six are in and their
    // order can be compared.
    QTRY_COMPARE(m_configd->requestCount(QStringLiteral("SET_LEXMAP_REQUEST")), 4);
    QTRY_COMPARE(m_configd->requestCount(QStringLiteral("START_CORVEL_REQUEST")), 1);
    QTRY_COMPARE(m_configd->requestCount(QStringLiteral("START_GATE_REQUEST")), 1);
    // The file-check socket is asked for again on its own retry timer.
    QStringList order;
    for (const orv::ReceivedRequest& request : m_configd->requests()) {
        if (request.tagName != QLatin1String("GET_FCHECK_REQUEST"))
            order << request.tagName;
    }
    QCOMPARE(order, (QStringList{"SET_LEXMAP_REQUEST", "SET_LEXMAP_REQUEST", "START_CORVEL_REQUEST",
                                 "SET_LEXMAP_REQUEST", "START_GATE_REQUEST", "SET_LEXMAP_REQUEST"}));
    // The defaults come back as notifications and the page shows them.
    QTRY_COMPARE(suspicious->currentText(), textOf(installed));
}

void tst_SettingsRoundTrip::certificate()
{
    auto* network = page<ToolsNetworkWidget>(ToolsTab::NETWORK);
    const QString path = m_dir->filePath(QStringLiteral("exported.pem"));
    // Stands in for the file dialog, which would otherwise wait for a user.
    network->setFileChooser([path](QWidget*) { return path; });
    QPushButton* save = network->saveButton();
    save->click();
    // Checked before events run again, so the answer can't have re-enabled the button yet.
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(save->isEnabled());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray certificate = m_configd->certificate();
    // The file holds the bytes up to the first NUL, or all of them if there is none: four bytes
    // "abc\0" would be saved as "abc".
    QCOMPARE(file.readAll(),
             certificate.left(certificate.indexOf('\0') < 0 ? certificate.size() : certificate.indexOf('\0')));
    QVERIFY(certificate.startsWith("-----BEGIN CERTIFICATE-----"));

    // The daemon goes without answering: the button comes back.
    orv::FaultRule silence;
    silence.tag = QStringLiteral("GET_CERTIFICATE_RESPONSE");
    silence.drop = true;
    silence.times = 1;
    m_configd->faults().add(silence);
    save->click();
    // Two, because the successful save above is counted too. Waiting for it makes sure the daemon
    // has the request before the connections are closed.
    QTRY_COMPARE(m_configd->requestCount(QStringLiteral("GET_CERTIFICATE_REQUEST")), 2);
    QVERIFY(!save->isEnabled());
    m_configd->closeConnections();
    QTRY_VERIFY(save->isEnabled());
}

void tst_SettingsRoundTrip::agentHearsOfTheOptions()
{
    Settings* settings = m_inventory->settings();
    // The agent is given the file of the window's own settings, so both work on the same store.
    orvtest::AgentThread agent(m_busAddress, settings->fileName());
    QVERIFY(agent.registered);
    QCheckBox* sound = page<ToolsMainWidget>(ToolsTab::MAIN)->soundCheckBox();
    QTRY_VERIFY(sound->isEnabled());
    const bool before = sound->isChecked();
    sound->click();
    // The agent reads the store when called and finds the new value.
    QTRY_COMPARE(agent.agent.seen(), QStringList{before ? "false" : "true"});
    page<ToolsMainWidget>(ToolsTab::MAIN)->popupCheckBox()->click();
    // The sound call is still in the list, so the popup option makes it two.
    QTRY_COMPARE(agent.agent.seen().size(), 2);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_SettingsRoundTrip)
#include "tst_settingsroundtrip.moc"
