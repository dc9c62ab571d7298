// The component pages offscreen, driven through their models: the monitor
// pages as tables over their states (pictures, buttons, notices, help
// anchors, the lock, the Disable button gated by the administrator token,
// buttons given back by every answer), the figures, the updates page over
// every extended state and stage with its size texts, the framed list of
// sites, and the central-protection connection form (the record it fills,
// automatic mode, newbie, certificate files, no stored password).
// Screenshots of every page in its main states, normal and high contrast,
// when ORV_SCREENSHOT_DIR names a directory.
#include "components/appconfigmodel.h"
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/pages/corvelguardwidget.h"
#include "components/pages/gatedwidget.h"
#include "components/pages/proxydialog.h"
#include "components/pages/updaterwidget.h"
#include "components/pages/updatesettingswidget.h"
#include "components/updatermodel.h"
#include "components/widgets/manualcxconnectionwidget.h"
#include "components/widgets/pathslistwidget.h"
#include "core/settings.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "pagekit/privilegeswidget.h"
#include "tests/support/accessibletoggle.h"
#include "tests/support/imagecompare.h"
#include "tests/support/tempdir.h"
#include "tests/support/themefixture.h"
#include "ui/button.h"
#include "ui/clickableexpandlabel.h"
#include "ui/colormanager.h"
#include "ui/componentbadge.h"
#include "ui/customhoverbutton.h"
#include "ui/customcombobox.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/elidedlabel.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"
#include "ui/updatingwidget.h"

#include "cxagent_appinfo.pb.h"
#include "linux_corvel_appinfo.pb.h"
#include "update_config.pb.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

// The inventory (dependent mode, never connected) with a themed host window
// for the page under test.
struct Pages
{
    // Declared before the window so that it is destroyed after it: members go in reverse order, so
    // the window deletes its child pages while the models they are connected to still exist.
    ModelInventory inventory;
    QWidget window;

    // The default gives dependent mode; only updateSettingsEnabled() asks for the autonomous one.
    // init() comes first because the theme model, and through it the colour and font managers, are
    // taken from the inventory right after it.
    explicit Pages(bool autonomous = false)
    {
        inventory.init(autonomous);
        inventory.themeModel()->colorManager()->registerWidget(&window, 1);
        inventory.themeModel()->fontManager()->registerWidget(&window);
        // make() adds pages through window.layout(), so the window needs a layout from the start.
        // With zero margins the page fills the window to its edges, which is also what the
        // screenshots grab.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(720, 480);
    }

    // Builds a page the way the tests need it: on the shared inventory, with the window as parent.
    // The window owns the result, so callers keep a plain pointer and don't delete it, except
    // where withdrawing a page is the very thing tested. Several pages may be made in one window;
    // they then share its layout.
    template <typename Page>
    Page* make()
    {
        auto* page = new Page(&inventory, &window);
        window.layout()->addWidget(page);
        return page;
    }

    // Gives or takes the administrator token through the privileges model alone. No component
    // model is touched, so whatever a page changes after this call comes from its link to the
    // privileges and not from a state change.
    void setToken(bool held)
    {
        PrivilegesModel* privileges = inventory.connectionManager()->privilegesModel();
        if (held)
            privileges->setToken("token");
        else
            privileges->clear();
    }

    void setHighContrast(bool on) { orvtest::setDesktopHighContrast(inventory.themeModel()->colorManager(), on); }
};

// The configuration daemon's update configuration, as the cache takes it.
void giveUpdateConfig(AppConfigModel* cache, const std::function<void(ov::UpdateConfig*)>& fill)
{
    // fill() runs at once, on the update extension inside the message, and what it leaves unset
    // stays absent. A test can therefore give the cache an interval without a proxy, or a proxy
    // without an interval.
    ov::AppConfig config;
    config.set_app(ov::APP_UPDATE);
    fill(config.MutableExtension(ov::update_config));
    cache->onConfigReceived(config, 1);
}

// The changes the cache asks the daemon for.
struct SentChanges
{
    // Requests in the order of emission. Tests check the number first, which also shows that a
    // single user action did not send twice.
    QList<ov::AppConfig> changes;
    // The lambda keeps a pointer to this object and the connection lasts as long as the cache. The
    // recorder must therefore stay where it was constructed, neither copied nor moved, and the
    // cache must not emit after it is gone. Tests declare it after the inventory and after any
    // configuration they feed in beforehand.
    explicit SentChanges(AppConfigModel* cache)
    {
        QObject::connect(cache, &AppConfigModel::setAppConfig, cache,
                         [this](const ov::AppConfig& config) { changes << config; });
    }
    // Needs at least one recorded change, since last() on an empty list is not allowed. Callers
    // compare changes.size() with 1 beforehand, and a failed QCOMPARE leaves the test before this
    // is reached.
    ov::UpdateConfig lastUpdate() const { return changes.last().GetExtension(ov::update_config); }
};

// Central protection as the agent's report gives it.
void setCentralProtection(CXModel* cx, bool on)
{
    // Being under central protection is expressed by the presence of accepted_by_server. For `off`
    // the agent extension is still created, only without that field, so the model receives a
    // report from a running agent that no server has accepted.
    ov::AppInfo info;
    info.set_app(ov::APP_CXAGENT);
    info.set_pid(9);
    auto* agent = info.MutableExtension(ov::cxagent_info);
    if (on)
        agent->set_accepted_by_server("cx.example.org");
    cx->appInfoReceived(info);
}

// The report of a loaded file monitor. Alone it leads driveCorvel() to state 4; together with
// setStart(true) it leads to state 0.
ov::AppInfo corvelLoaded()
{
    ov::AppInfo info;
    info.set_app(ov::APP_LINUX_CORVEL);
    info.set_pid(7);
    info.MutableExtension(ov::linux_corvel_info)->set_state(ov::LCS_FANOTIFY);
    return info;
}

// Puts the file monitor model into state `state` through its inputs.
void driveCorvel(CorvelModel* model, int state)
{
    // The reset gives each drive the same starting point, whatever an earlier step left behind.
    // State 1 needs nothing more and takes the default branch. The others combine two inputs, the
    // wish to run and the report of being loaded: both give 0, the wish alone 3, the report alone
    // 4, and a failed start gives 2.
    model->reset();
    switch (state) {
    case 0:
        model->setStart(true);
        model->appInfoReceived(corvelLoaded());
        break;
    case 2:
        model->startResponse(ov::EC_IO_ERROR);
        break;
    case 3:
        model->setStart(true);
        break;
    case 4:
        model->appInfoReceived(corvelLoaded());
        break;
    default:
        break;
    }
    // Confirms that the inputs really led to the wanted state, so that a page is not judged
    // against the wrong one. On a mismatch QCOMPARE records the failure and returns from this
    // helper only; the calling test goes on.
    QCOMPARE(model->state(), state);
}

// A report of a live process with a configuration revision. driveGated() sends it twice, once for
// the firewall and once for the gate, as the web monitor model takes the two reports through
// separate inputs.
ov::AppInfo running(ov::Application app)
{
    ov::AppInfo info;
    info.set_app(app);
    info.set_pid(8);
    info.set_config_revision(1);
    return info;
}

void driveGated(GateDModel* model, int state)
{
    // Same scheme as driveCorvel(), with two reports where the file monitor has one: the divert
    // wish plus both reports give 0, the wish alone 3, the reports alone 4, and nothing after the
    // reset 1. State 5 exists only here and comes from the manual flag.
    model->reset();
    switch (state) {
    case 0:
        model->setOutputDivertEnable(true);
        model->firewallInfoReceived(running(ov::APP_LINUX_FIREWALL));
        model->gatedInfoReceived(running(ov::APP_GATED));
        break;
    case 2:
        // Error 24 is passed as a bare number. It differs from the 22 that the file monitor rows
        // expect, so a page that showed the other component's code or help anchor would be
        // noticed.
        model->startResponse(ov::ErrorCode(24));
        break;
    case 3:
        model->setOutputDivertEnable(true);
        break;
    case 4:
        model->firewallInfoReceived(running(ov::APP_LINUX_FIREWALL));
        model->gatedInfoReceived(running(ov::APP_GATED));
        break;
    case 5:
        model->setManualState(true);
        break;
    default:
        break;
    }
    QCOMPARE(model->state(), state);
}

// With use_global_system false the updater model reports one of the managed states, so this flag
// alone separates the two halves of the extended states.
ov::UpdateInfo updateInfo(bool global)
{
    ov::UpdateInfo info;
    info.set_use_global_system(global);
    return info;
}

// Returns a pointer into `info`, so the caller can go on filling the same record, for instance its
// download part. It is valid only while `info` lives and its progress is not cleared.
ov::UpdateProgress* setProgress(ov::UpdateInfo* info, ov::UpdateProgress::Stage stage)
{
    ov::UpdateProgress* progress = info->mutable_progress();
    progress->set_stage(stage);
    progress->set_attempt_id(3);
    progress->set_originator(ov::APP_LINUX_GUI);
    return progress;
}

// The updater report that gives extended state `state` (0..7; 8 is none).
ov::UpdateInfo updaterInState(int state)
{
    // The managed states are not the plain ones plus four: 5 is the managed form of 0 (running)
    // and 4 that of 1 (up to date), while 6 goes with 2 (error) and 7 with 3 (outdated). The
    // shared case labels below follow these pairs.
    const bool managed = state >= 4 && state <= 7;
    ov::UpdateInfo info = updateInfo(!managed);
    // States 1, 4 and 8 add nothing to the bare report. For 8 the result is thus the same as for
    // 1, and sending it would give "up to date"; tests that want state 8 have to reach it without
    // this report.
    switch (state) {
    case 0:
    case 5:
        setProgress(&info, ov::UpdateProgress::PREPARING);
        break;
    case 2:
    case 6: {
        ov::UpdateResult* attempt = info.mutable_last_attempt();
        // A finished attempt with a failing exit code and no progress record makes the error
        // state. The code is EC_IO_ERROR, the one the expected notice shows as x22 and the help
        // anchor as update_22.
        attempt->set_attempt_id(2);
        attempt->set_time(1700000000);
        attempt->set_exit_code(ov::EC_IO_ERROR);
        attempt->set_originator(ov::APP_LINUX_GUI);
        break;
    }
    case 3:
    case 7:
        info.mutable_base_info()->set_outdated(true);
        break;
    default:
        break;
    }
    // Set for every state, so a page that hides the next update does it because of the state and
    // not because the time is missing. The value is one hour (3600 s) after the time of the failed
    // attempt.
    info.set_next_update_time(1700003600);
    return info;
}

QString labelHtml(const QLabel* label)
{
    // QLabel::text() gives the markup as it was set, not the rendered words. This is what lets the
    // tables look for a fragment such as href="guard_22" inside a notice.
    return label->text();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase() first and once.
// A slot named like a test with _data added supplies its rows, and the test then runs once per
// row. A new test must be declared here to be run at all.
class tst_ComponentPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void monitorPageStates_data();
    void monitorPageStates();
    void clickedButtonWaitsForTheNextAnswer_data();
    void clickedButtonWaitsForTheNextAnswer();
    void tokenEnablesDisableWithoutStateChange();
    void customSettingsThenRunning();
    void figures_data();
    void figures();
    void pageMadeAgainShowsTheModel();

    void updaterStates_data();
    void updaterStates();
    void updaterStages_data();
    void updaterStages();
    void updaterPercentAndAnimation();
    void updaterButton_data();
    void updaterButton();
    void updaterLastUpdate();
    void sizeTexts_data();
    void sizeTexts();

    void pathsList();
    void pathsListColors();

    void connectionForm_data();
    void connectionForm();
    void connectionFormAutoModeAndNewbie();
    void connectionFormCertificates();
    void connectionFormNeverStoresThePassword();

    void updateIntervals_data();
    void updateIntervals();
    void updateIntervalChoiceIsSent();
    void updateSettingsEnabled_data();
    void updateSettingsEnabled();

    void proxyForm_data();
    void proxyForm();
    void proxyFormFromTheCache();
    void proxyOkNeedsAnAcceptableHostAndPort_data();
    void proxyOkNeedsAnAcceptableHostAndPort();
    void proxyDialogKeepsTheSizeOfItsContent();
    void proxyWhitelistGetsOnlyWhatItLacks();

    void screenshots();
};

// Only the default locale changes. QLocale::system() is not affected by setDefault(), which is why
// updaterLastUpdate() builds its expected dates with the system locale explicitly.
void tst_ComponentPages::initTestCase()
{
    // Texts of the size tables are compared with the C locale's numbers.
    QLocale::setDefault(QLocale::c());
}

// --- monitor pages ----------------------------------------------------------

void tst_ComponentPages::monitorPageStates_data()
{
    // Each row has to stream its values in the order and with the types of these columns. A string
    // literal streamed into a row is stored as a QString, so literals fit the QString columns
    // without conversion.
    QTest::addColumn<bool>("gate");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QString>("shown"); // "enable", "disable" or ""
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("notice"); // fragment of the notice, "" hidden
    QTest::addColumn<bool>("lockActivated");

    const QString notProtected =
        QStringLiteral("Your computer is not fully protected. It is recommended to enable the component.");
    // Two pages, with and without the token, six rows each make 24 rows, and the custom settings
    // of the gate add one more. The page and the token go into the row name, so a failing
    // combination can be read off the report.
    for (const bool gate : {false, true}) {
        const QByteArray page = gate ? "gate" : "guard";
        const QString errorLink = gate ? QStringLiteral("Error x24.") : QStringLiteral("Error x22.");
        const QString anchor = gate ? QStringLiteral("href=\"gate_24\"") : QStringLiteral("href=\"guard_22\"");
        for (const bool token : {false, true}) {
            const QByteArray prefix = page + (token ? ", token, " : ", ");
            // newRow() copies the name, so the temporary byte array may go at the end of the
            // statement. The lambda refers to `prefix` of the current turn and is used only within
            // it.
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow((prefix + name).constData()); };
            // Disable is usable only with the token, which is why the token itself stands in the
            // `enabled` column. The row below shows the other side: Enable can be pressed without
            // any rights.
            row("running") << gate << 0 << token << false << "disable" << "Disable" << token << "" << true;
            row("stopped") << gate << 1 << token << true << "enable" << "Enable" << true << notProtected << true;
            row("error") << gate << 2 << token << true << "disable" << "Disable" << token << errorLink << true;
            // The same state as the row above. The table has room for one fragment of the notice,
            // so the visible error text and the address of its help link are checked in two rows.
            row("error link") << gate << 2 << token << true << "disable" << "Disable" << token << anchor << true;
            // While a change is under way the button keeps its place but is disabled and carries
            // the progress text, with or without the token. The lock is not activated either, so
            // asking for rights is not offered in the meantime.
            row("starting") << gate << 3 << token << true << "disable" << "Starting…" << false << "" << false;
            row("stopping") << gate << 4 << token << true << "enable" << "Stopping…" << false << "" << false;
        }
        if (gate) {
            // Neither button is shown here, so the text and `enabled` columns are only fillers
            // that the test skips. The token is held, which shows that the missing button is due
            // to the state and not to missing rights.
            QTest::newRow("gate, custom settings")
                << true << 5 << true << true << "" << "" << false
                << "Corvel Gate is running with server or manual settings" << false;
        }
    }
}

void tst_ComponentPages::monitorPageStates()
{
    QFETCH(bool, gate);
    QFETCH(int, state);
    QFETCH(bool, token);
    QFETCH(bool, alert);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, notice);
    QFETCH(bool, lockActivated);

    Pages pages;
    pages.setToken(token);
    // Both arms are cast to the common base, as the conditional operator needs one type. From here
    // on the test uses only what the two pages have in common.
    MonitorPage* page = gate ? static_cast<MonitorPage*>(pages.make<GateDWidget>())
                             : static_cast<MonitorPage*>(pages.make<CorvelGuardWidget>());
    // isVisible() is true only if all parents are shown as well, so the visibility checks below
    // would fail for every button if the window stayed hidden.
    pages.window.show();
    if (gate)
        driveGated(pages.inventory.gateDModel(), state);
    else
        driveCorvel(pages.inventory.corvelModel(), state);
    // Redrawn with the lock switched off: only some states switch it on.
    page->privilegesWidget()->setInactive(true);
    // The state change has already been drawn while the model was driven, before the lock was
    // switched off. Only this further redraw can switch it on again, so a lock that ends enabled
    // proves that the current state asks for it.
    page->updateState();

    QCOMPARE(page->badge()->isAlert(), alert);
    QCOMPARE(page->enableButton()->isVisible(), shown == QLatin1String("enable"));
    QCOMPARE(page->disableButton()->isVisible(), shown == QLatin1String("disable"));
    // With no button expected there is nothing to compare text and enabling with; the two checks
    // above have already shown that both buttons are hidden.
    if (!shown.isEmpty()) {
        Button* button = shown == QLatin1String("enable") ? page->enableButton() : page->disableButton();
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isEnabled(), enabled);
    }
    // An empty fragment means that the notice must be hidden, not merely empty. Otherwise a
    // fragment is enough, since the notice holds markup around the words.
    QCOMPARE(page->notice()->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty())
        QVERIFY2(labelHtml(page->notice()).contains(notice), qPrintable(labelHtml(page->notice())));
    QCOMPARE(page->privilegesWidget()->lockButton()->isEnabled(), lockActivated);
}

void tst_ComponentPages::clickedButtonWaitsForTheNextAnswer_data()
{
    QTest::addColumn<bool>("gate");
    QTest::newRow("file monitor") << false;
    QTest::newRow("web monitor") << true;
}

void tst_ComponentPages::clickedButtonWaitsForTheNextAnswer()
{
    QFETCH(bool, gate);
    Pages pages;
    pages.setToken(true);
    MonitorPage* page = gate ? static_cast<MonitorPage*>(pages.make<GateDWidget>())
                             : static_cast<MonitorPage*>(pages.make<CorvelGuardWidget>());
    // The two models are handled as plain QObjects here, so the spies find their signals by name
    // at run time. This works because both call them onRequest() and offRequest(); renaming one
    // would show up only when the test runs.
    QObject* model = gate ? static_cast<QObject*>(pages.inventory.gateDModel())
                          : static_cast<QObject*>(pages.inventory.corvelModel());
    QSignalSpy on(model, SIGNAL(onRequest()));
    QSignalSpy off(model, SIGNAL(offRequest()));
    pages.window.show();

    // No model has been driven yet, so the page shows its stopped state, in which Enable is
    // offered. The click must produce one request and disable the button in the same step.
    QTest::mouseClick(page->enableButton(), Qt::LeftButton);
    QCOMPARE(on.count(), 1);
    QVERIFY(!page->enableButton()->isEnabled());
    // Nothing happened yet: the button waits.
    QTest::mouseClick(page->enableButton(), Qt::LeftButton);
    // A disabled button ignores the second click, so the count stays at 1. Without that lock an
    // impatient user would send a second start request before the first was answered.
    QCOMPARE(on.count(), 1);
    // An answer that moves no state gives it back.
    if (gate)
        pages.inventory.gateDModel()->startResponse(ov::EC_OK);
    else
        pages.inventory.corvelModel()->startResponse(ov::EC_OK);
    QVERIFY(page->enableButton()->isEnabled());

    // The drive to state 0 brings up the other button. Its reset and reports come from the model,
    // not from a click, so the off spy is still at zero when Disable is pressed.
    if (gate)
        driveGated(pages.inventory.gateDModel(), 0);
    else
        driveCorvel(pages.inventory.corvelModel(), 0);
    QTest::mouseClick(page->disableButton(), Qt::LeftButton);
    QCOMPARE(off.count(), 1);
    QVERIFY(!page->disableButton()->isEnabled());
    // The answer alone, without a report that the monitor was unloaded, has to release the button;
    // otherwise a stop that changed nothing would leave it disabled for good.
    if (gate)
        pages.inventory.gateDModel()->stopResponse(ov::EC_OK);
    else
        pages.inventory.corvelModel()->stopResponse(ov::EC_OK);
    QVERIFY(page->disableButton()->isEnabled());
}

void tst_ComponentPages::tokenEnablesDisableWithoutStateChange()
{
    // The window is never shown in this test, hence isVisibleTo(page): it tells whether the button
    // would be visible if the page were. State 2 is used because it shows Disable, the button that
    // depends on the token.
    Pages pages;
    auto* page = pages.make<CorvelGuardWidget>();
    driveCorvel(pages.inventory.corvelModel(), 2);
    QVERIFY(page->disableButton()->isVisibleTo(page));
    QVERIFY(!page->disableButton()->isEnabled());
    // Created after the drive, so that the changes made on the way to state 2 are not counted. The
    // zero at the end then shows that the button followed the privileges model directly.
    QSignalSpy changed(pages.inventory.corvelModel(), &CorvelModel::stateChanged);
    pages.setToken(true);
    QVERIFY(page->disableButton()->isEnabled());
    pages.setToken(false);
    QVERIFY(!page->disableButton()->isEnabled());
    QCOMPARE(changed.count(), 0);
}

void tst_ComponentPages::customSettingsThenRunning()
{
    Pages pages;
    pages.setToken(true);
    auto* page = pages.make<GateDWidget>();
    pages.window.show();
    driveGated(pages.inventory.gateDModel(), 5);
    QVERIFY(!page->enableButton()->isVisible());
    QVERIFY(!page->disableButton()->isVisible());
    // From custom settings straight to running: Disable is back with its text.
    GateDModel* model = pages.inventory.gateDModel();
    // driveGated() would not do here, as its reset leads through state 1 and would bring the
    // buttons back on the way. The wish and both reports are given while the manual flag is still
    // set, and clearing the flag last makes the model go from 5 to 0.
    model->setOutputDivertEnable(true);
    model->firewallInfoReceived(running(ov::APP_LINUX_FIREWALL));
    model->gatedInfoReceived(running(ov::APP_GATED));
    model->setManualState(false);
    QCOMPARE(model->state(), 0);
    QVERIFY(page->disableButton()->isVisible());
    QCOMPARE(page->disableButton()->text(), QStringLiteral("Disable"));
    QVERIFY(!page->notice()->isVisible());
}

void tst_ComponentPages::figures_data()
{
    // A negative rate stands for "no figure" and is shown as a dash, whereas 0 is a real
    // measurement and gets its two decimals. The others fix the format: 3.14159 is cut to 3.14 and
    // 3.5 is filled up to 3.50.
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no figure") << -1.0 << "-";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("pi") << 3.14159 << "3.14";
    QTest::newRow("half") << 3.5 << "3.50";
    QTest::newRow("twelve and a half") << 12.5 << "12.50";
}

void tst_ComponentPages::figures()
{
    QFETCH(double, rate);
    QFETCH(QString, shown);
    Pages pages;
    // Both pages stand in the same window, each fed by its own model, and both are given the same
    // rate. Only label texts are compared, so the window need not be shown.
    auto* guard = pages.make<CorvelGuardWidget>();
    auto* gate = pages.make<GateDWidget>();
    CorvelModel* corvel = pages.inventory.corvelModel();
    // Two threats are found and one of them is neutralized. The detected count must stay at 2 when
    // the other one rises to 1: the second figure is a total, not the number of threats still
    // open.
    corvel->onThreatDetected(1);
    corvel->onThreatDetected(2);
    corvel->onThreatNeutralized(2, ov::EC_OK);
    corvel->onLoadAverageReceived(rate);
    QCOMPARE(guard->figure(0)->text(), shown);
    QCOMPARE(guard->figure(1)->text(), QStringLiteral("2"));
    QCOMPARE(guard->figure(2)->text(), QStringLiteral("1"));

    GateDModel* gated = pages.inventory.gateDModel();
    // Beyond 32 bits on purpose. A counter cut to 32 bits anywhere between model and label would
    // show 1705032704 (6000000000 - 4294967296) instead.
    gated->addCount(6000000000ULL);
    gated->addBlocked(3);
    gated->onLoadAverageReceived(rate);
    QCOMPARE(gate->figure(0)->text(), shown);
    QCOMPARE(gate->figure(1)->text(), QStringLiteral("6000000000"));
    QCOMPARE(gate->figure(2)->text(), QStringLiteral("3"));
}

void tst_ComponentPages::pageMadeAgainShowsTheModel()
{
    Pages pages;
    CorvelModel* model = pages.inventory.corvelModel();
    // The model gets its state and figures while no page exists. No signal can therefore bring
    // them to a page later; a new page has to read them in its constructor.
    driveCorvel(model, 0);
    model->onLoadAverageReceived(7.25);
    model->onThreatDetected(9);
    // The main window withdraws the page whenever another tool is shown; the
    // next one must show what the model holds, not its initial texts.
    delete pages.make<CorvelGuardWidget>();
    auto* again = pages.make<CorvelGuardWidget>();
    QCOMPARE(again->figure(0)->text(), QStringLiteral("7.25"));
    QCOMPARE(again->figure(1)->text(), QStringLiteral("1"));
    QVERIFY(!again->badge()->isAlert());
    // The old page's connections are gone with it.
    model->onLoadAverageReceived(1.0);
    QCOMPARE(again->figure(0)->text(), QStringLiteral("1.00"));
}

// --- updates page -----------------------------------------------------------

void tst_ComponentPages::updaterStates_data()
{
    // Pictures are given by file name only; the test adds the folder from the current palette. The
    // `button` and `notice` columns use an empty string for "hidden", as in the monitor table.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("progressBlock");
    QTest::addColumn<int>("next"); // 1 shown, 0 hidden, -1 as before
    QTest::addColumn<QString>("button"); // "" hidden
    QTest::addColumn<QString>("notice"); // "" hidden

    const QString managed = QStringLiteral("Managed by administrator of your anti-virus network");
    const QString error = QStringLiteral("Error x22.");
    // Whether the next update is shown is left open (-1) for the running states, because its rows
    // belong to the info box, which is hidden as a whole while the progress block is up.
    QTest::newRow("0 running") << 0 << "i28_updating.gif" << true << "Update is running" << true << true << -1
                               << "Interrupt" << "";
    // Managed by the server, the page still shows the progress, but with a still picture from the
    // same file, no button to interrupt, and the notice that says who is in charge.
    QTest::newRow("5 running, managed") << 5 << "i28_updating.gif" << false << "Update is running" << true << true
                                        << -1 << "" << managed;
    QTest::newRow("1 up to date") << 1 << "i28_ok.png" << false << "Update is not required" << false << false << 1
                                  << "Update" << "";
    // Up to date and managed hides the time of the next update, while outdated and managed (state
    // 7 below) shows it. The two rows must not be made alike.
    QTest::newRow("4 up to date, managed") << 4 << "i28_ok.png" << false << "Update is not required" << false
                                           << false << 0 << "" << managed;
    QTest::newRow("3 outdated") << 3 << "i28_warning.png" << false << "Update is required" << false << false << 1
                                << "Update" << "";
    // Without any report the page looks the same as for outdated databases and also offers Update.
    // What differs is the effect of the button, which updaterButton() checks.
    QTest::newRow("8 no information") << 8 << "i28_warning.png" << false << "Update is required" << false << false
                                      << 1 << "Update" << "";
    QTest::newRow("7 outdated, managed") << 7 << "i28_warning.png" << false << "Update is required" << false << false
                                         << 1 << "" << managed;
    QTest::newRow("2 error") << 2 << "i28_error.png" << false << "Update error" << false << false << 0 << "Retry"
                             << error;
    QTest::newRow("2 error link") << 2 << "i28_error.png" << false << "Update error" << false << false << 0
                                  << "Retry" << "href=\"update_22\"";
    // An error takes precedence over the management notice: the text names the error although the
    // state is a managed one. The Retry button is missing all the same.
    QTest::newRow("6 error, managed") << 6 << "i28_error.png" << false << "Update error" << false << false << 0 << ""
                                      << error;
}

void tst_ComponentPages::updaterStates()
{
    QFETCH(int, state);
    QFETCH(QString, picture);
    QFETCH(bool, animated);
    QFETCH(QString, title);
    QFETCH(bool, percent);
    QFETCH(bool, progressBlock);
    QFETCH(int, next);
    QFETCH(QString, button);
    QFETCH(QString, notice);

    Pages pages;
    UpdaterModel* model = pages.inventory.updaterModel();
    auto* page = pages.make<UpdaterWidget>();
    pages.window.show();
    // From the opposite look, so that every element has to change.
    model->updateState(updaterInState(progressBlock ? 4 : 0));
    // updaterInState(8) would give the report of state 1, so this state has to be made by a reset.
    // The page has been drawn for another state before, and must not keep any of that look.
    if (state == 8) {
        // Nothing since the daemon came back: the reset is silent, the next
        // word of the model redraws.
        model->reset();
        model->onAttempt(1);
        // Calls the page's handler directly, so that the redraw does not depend on which signals
        // the attempt above has caused.
        page->onUpdateState();
    } else {
        model->updateState(updaterInState(state));
    }
    // Checks the model before the page. If the report were interpreted differently, the failure
    // would appear here and not as a puzzling picture or text further down.
    QCOMPARE(model->extendedState(), state);

    // The palette's image path holds a placeholder for the file name, filled in here, so the
    // expected picture comes from the same set as the page's own.
    const QString path = customPalette(page->iconLabel())->imagePath().arg(picture);
    QCOMPARE(page->iconLabel()->movie() != nullptr, animated);
    // A movie knows the file it plays, so the names are compared. A pixmap does not, so in the
    // other case the pixels are compared with those of a freshly loaded file; for a gif that is
    // its first frame.
    if (animated)
        QCOMPARE(page->iconLabel()->movie()->fileName(), path);
    else
        ORV_COMPARE_IMAGES(page->iconLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(path).toImage());
    QCOMPARE(page->titleWidget()->text(), title);
    QCOMPARE(page->titleWidget()->isPercentVisible(), percent);
    // The two blocks share the place on the page and exclude each other. The start state was
    // chosen from the other block, so both of these have to be switched by the update under test.
    QCOMPARE(page->progressBox()->isVisible(), progressBlock);
    QCOMPARE(page->infoBox()->isVisible(), !progressBlock);
    QVERIFY(page->descriptionLabel()->isVisible());
    QVERIFY(page->descriptionLabel()->text().contains(progressBlock ? QStringLiteral("is downloading and installing")
                                                                    : QStringLiteral("Regular updates allows")));
    if (next >= 0) {
        // Asks for visibility relative to the info box, so the answer concerns these two labels
        // themselves and not whether the box or the window is shown.
        QCOMPARE(page->nextUpdateCaption()->isVisibleTo(page->infoBox()), next == 1);
        QCOMPARE(page->nextUpdateValue()->isVisibleTo(page->infoBox()), next == 1);
    }
    // The expected time is taken from the model, which keeps the check independent of the time
    // zone and the locale of the machine. What is tested is that the page shows the model's text.
    if (next == 1)
        QCOMPARE(page->nextUpdateValue()->text(), model->nextUpdateTimeText());
    QCOMPARE(page->actionButton()->isVisible(), !button.isEmpty());
    if (!button.isEmpty())
        QCOMPARE(page->actionButton()->text(), button);
    // Holds for the hidden button too: a button left disabled by the state before would otherwise
    // come back unusable with the next state that shows it.
    QVERIFY(page->actionButton()->isEnabled());
    QCOMPARE(page->noticeLabel()->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty())
        QVERIFY2(labelHtml(page->noticeLabel()).contains(notice), qPrintable(labelHtml(page->noticeLabel())));
}

void tst_ComponentPages::updaterStages_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("stageText");
    QTest::addColumn<bool>("download");

    // Preparing and checking share one text, and the installing stage reads "Checking…". Only the
    // downloading stage has the labels for files and the current file.
    QTest::newRow("preparing") << int(ov::UpdateProgress::PREPARING) << "Preparing…" << false;
    QTest::newRow("checking") << int(ov::UpdateProgress::CHECKING) << "Preparing…" << false;
    QTest::newRow("downloading") << int(ov::UpdateProgress::DOWNLOADING) << "Download:" << true;
    QTest::newRow("installing") << int(ov::UpdateProgress::INSTALLING) << "Checking…" << false;
}

void tst_ComponentPages::updaterStages()
{
    QFETCH(int, stage);
    QFETCH(QString, stageText);
    QFETCH(bool, download);

    Pages pages;
    auto* page = pages.make<UpdaterWidget>();
    pages.window.show();
    ov::UpdateInfo info = updateInfo(true);
    // The download part is filled for every stage, including those that must not show it. Hidden
    // labels are therefore the effect of the stage and not of missing data. The zeros also try the
    // page with nothing announced, where a share of done to total cannot be divided out.
    ov::UpdateDownloadProgress* part = setProgress(&info, ov::UpdateProgress::Stage(stage))->mutable_download();
    part->set_files_processed(0);
    part->set_files_to_process(0);
    part->set_bytes_processed(0);
    part->set_bytes_to_process(0);
    part->set_current_file("base-01.vdb");
    pages.inventory.updaterModel()->updateState(info);

    QCOMPARE(page->stageLabel()->text(), stageText);
    QCOMPARE(page->filesLabel()->isVisible(), download);
    QCOMPARE(page->currentFileCaption()->isVisible(), download);
    QCOMPARE(page->currentFileLabel()->isVisible(), download);
    if (download) {
        // Untranslated plural form of nothing at all.
        QCOMPARE(page->filesLabel()->text(), QStringLiteral("0 files of 0 (0 B of 0 B)"));
        QCOMPARE(page->currentFileLabel()->text(), QStringLiteral("base-01.vdb"));
        // 35% is the figure at the start of the download. Together with the next test the values
        // fit 35 + 60 * done / announced files: 0 done gives 35, 1 of 3 gives 55 and 5 of 3 gives
        // 135.
        QCOMPARE(page->titleWidget()->percentText(), QStringLiteral("35%"));
    }
}

void tst_ComponentPages::updaterPercentAndAnimation()
{
    Pages pages;
    auto* page = pages.make<UpdaterWidget>();
    pages.window.show();
    ov::UpdateInfo info = updateInfo(true);
    ov::UpdateDownloadProgress* part = setProgress(&info, ov::UpdateProgress::DOWNLOADING)->mutable_download();
    part->set_files_processed(1);
    part->set_files_to_process(3);
    // Almost none of the bytes are done (1 MiB of nearly 4 GiB) but one file in three is, so the
    // expected 55% shows that the files count and the bytes do not. The byte numbers only appear
    // in the files label.
    part->set_bytes_processed(1048576);
    part->set_bytes_to_process(4294967295u);
    pages.inventory.updaterModel()->updateState(info);
    QCOMPARE(page->titleWidget()->percentText(), QStringLiteral("55%"));
    QCOMPARE(page->filesLabel()->text(), QStringLiteral("1 files of 3 (1.00 MB of 4.00 GB)"));
    QMovie* movie = page->iconLabel()->movie();
    QVERIFY(movie);
    QCOMPARE(movie->state(), QMovie::Running);
    // The running state alone does not prove that anything moves. The frame number is read and
    // then polled, with the event loop turning, until it differs; the retry macro gives up after
    // its timeout.
    const int frame = movie->currentFrameNumber();
    QTRY_VERIFY(movie->currentFrameNumber() != frame);

    // More files done than announced: the model's raw figure is 135, the
    // page shows everything, once; the animation runs on.
    part->set_files_processed(5);
    pages.inventory.updaterModel()->updateState(info);
    QCOMPARE(pages.inventory.updaterModel()->progress(), 135);
    QCOMPARE(page->titleWidget()->percentText(), QStringLiteral("100%"));
    // The same movie object, not an equal one. A page that made a new movie for every report would
    // start the animation from its first frame each time, and reports arrive often during a
    // download.
    QCOMPARE(page->iconLabel()->movie(), movie);
    QCOMPARE(movie->state(), QMovie::Running);

    // Managed: the same picture, still.
    info.set_use_global_system(false);
    // `part` and `info` are still the record from above; only the flag has changed. The switch to
    // managed has to remove the movie from the label and put a pixmap there, or the label would be
    // empty.
    pages.inventory.updaterModel()->updateState(info);
    QVERIFY(!page->iconLabel()->movie());
    QVERIFY(!page->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void tst_ComponentPages::updaterButton_data()
{
    // The same button starts or stops depending on the state. Each row gives how often either
    // signal must come from one click, so a click that sent both would fail as well.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("stops");
    QTest::newRow("running: interrupt") << 0 << 0 << 1;
    QTest::newRow("up to date: update") << 1 << 1 << 0;
    QTest::newRow("error: retry") << 2 << 1 << 0;
    QTest::newRow("outdated: update") << 3 << 1 << 0;
    QTest::newRow("no information: nothing") << 8 << 0 << 0;
}

void tst_ComponentPages::updaterButton()
{
    QFETCH(int, state);
    QFETCH(int, starts);
    QFETCH(int, stops);
    Pages pages;
    auto* page = pages.make<UpdaterWidget>();
    pages.window.show();
    // For state 8 the model is left without any report, since the helper's report for 8 would make
    // it "up to date" and the click would start an update.
    if (state != 8)
        pages.inventory.updaterModel()->updateState(updaterInState(state));
    QSignalSpy start(page, &UpdaterWidget::startUpdate);
    QSignalSpy stop(page, &UpdaterWidget::stopUpdate);
    QTest::mouseClick(page->actionButton(), Qt::LeftButton);
    QCOMPARE(start.count(), starts);
    QCOMPARE(stop.count(), stops);
    // The button is disabled after the click in all rows, even in the one where no signal was
    // sent. It is therefore the click itself that disables it, and the model's next notification
    // that releases it.
    QVERIFY(!page->actionButton()->isEnabled());
    // The next word of the model gives it back.
    pages.inventory.updaterModel()->onError(ov::EC_CANCELED);
    QVERIFY(page->actionButton()->isEnabled());
}

void tst_ComponentPages::updaterLastUpdate()
{
    Pages pages;
    auto* page = pages.make<UpdaterWidget>();
    UpdaterModel* model = pages.inventory.updaterModel();
    // Three sources for this line are tried in rising order of precedence: nothing known, the
    // release time of the databases, and the time of the last successful update. The caption
    // changes together with the value, because the two times mean different things.
    model->updateState(updateInfo(true));
    QCOMPARE(page->lastUpdateCaption()->text(), QStringLiteral("Virus databases"));
    QCOMPARE(page->lastUpdateValue()->text(), QStringLiteral("not available"));

    ov::UpdateInfo info = updateInfo(true);
    info.mutable_base_info()->set_recent_timestamp(1700000000);
    model->updateState(info);
    QCOMPARE(page->lastUpdateCaption()->text(), QStringLiteral("Virus databases release time"));
    QCOMPARE(page->lastUpdateValue()->text(),
             QLocale::system().toString(QDateTime::fromSecsSinceEpoch(1700000000), QLocale::ShortFormat));

    // Zero is a time (the epoch), and beyond 32 bits is one too.
    for (const quint64 seconds : {quint64(0), quint64(5000000000ULL)}) {
        // Whether the time is shown depends on the field being present, not on its value, so 0
        // must not be taken for "unknown". The release time is still in the record, which shows
        // that the last success wins over it.
        info.set_last_success_time(seconds);
        model->updateState(info);
        QCOMPARE(page->lastUpdateCaption()->text(), QStringLiteral("Last update"));
        QCOMPARE(page->lastUpdateValue()->text(),
                 QLocale::system().toString(QDateTime::fromSecsSinceEpoch(qint64(seconds)), QLocale::ShortFormat));
    }
}

void tst_ComponentPages::sizeTexts_data()
{
    // The rows stand on both sides of each change of unit. The unit is chosen from the exact
    // number and rounding comes afterwards: 1048575 is below one MB, so it stays in KB, and
    // 1023.999 is rounded to 1024.00.
    QTest::addColumn<quint32>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0u << "0 B";
    QTest::newRow("1023") << 1023u << "1023 B";
    QTest::newRow("1024") << 1024u << "1.00 KB";
    QTest::newRow("1048575") << 1048575u << "1024.00 KB";
    QTest::newRow("1048576") << 1048576u << "1.00 MB";
    QTest::newRow("1073741823") << 1073741823u << "1024.00 MB";
    QTest::newRow("1073741824") << 1073741824u << "1.00 GB";
    // The largest value a 32-bit count can hold. It is one byte short of 4 GB and is rounded up to
    // it.
    QTest::newRow("4294967295") << 4294967295u << "4.00 GB";
}

void tst_ComponentPages::sizeTexts()
{
    // sizeText() is static and can be called without a page or an inventory.
    QFETCH(quint32, bytes);
    QFETCH(QString, text);
    QCOMPARE(UpdaterWidget::sizeText(bytes), text);
}

// --- framed list of sites ---------------------------------------------------

void tst_ComponentPages::pathsList()
{
    Pages pages;
    auto* list = new PathsListWidget(QStringLiteral("White list"), false, &pages.window);
    // A list that comes from outside is taken as it is, with its order and its duplicates. Only
    // adding by hand, below, refuses an entry that is already there.
    list->onListChanged({"a.example", "b.example", "a.example"});
    QCOMPARE(list->list(), QStringList({"a.example", "b.example", "a.example"}));
    // The exact duplicate is ignored, while the name with a capital letter is accepted: the
    // comparison respects case.
    list->addPath(QStringLiteral("a.example"));
    list->addPath(QStringLiteral("A.example"));
    QCOMPARE(list->list(), QStringList({"a.example", "b.example", "a.example", "A.example"}));
    // Removes the first match only. From a, b, a, A the first entry goes and the second
    // "a.example" stays, which leaves b, a, A. A name that is not in the list changes nothing.
    list->removePath(QStringLiteral("a.example"));
    QCOMPARE(list->list(), QStringList({"b.example", "a.example", "A.example"}));
    list->removePath(QStringLiteral("nowhere.example"));
    QCOMPARE(list->list().size(), 3);

    QVERIFY(!list->deleteButton()->isEnabled());
    // Row 1 is the remaining "a.example". Selecting it enables the button, and the click removes
    // the selected row.
    list->view()->setCurrentIndex(list->view()->model()->index(1, 0));
    QVERIFY(list->deleteButton()->isEnabled());
    QTest::mouseClick(list->deleteButton(), Qt::LeftButton);
    QCOMPARE(list->list(), QStringList({"b.example", "A.example"}));
    // The button follows what is left selected at once.
    QCOMPARE(list->deleteButton()->isEnabled(), list->view()->selectionModel()->hasSelection());
    list->view()->clearSelection();
    QVERIFY(!list->deleteButton()->isEnabled());
    QCOMPARE(list->maximumHeight(), 170);
}

void tst_ComponentPages::pathsListColors()
{
    Pages pages;
    auto* plain = new PathsListWidget(QStringLiteral("White list"), false, &pages.window);
    auto* variant = new PathsListWidget(QStringLiteral("Black list"), true, &pages.window);
    // The colours are changed while the lists exist, so this checks that they follow the theme and
    // not only that they start with it. The record is fetched again in each turn to compare with
    // the one now in force.
    for (const bool contrast : {false, true}) {
        pages.setHighContrast(contrast);
        const CustomPalettePointer record = customPalette(&pages.window);
        QVERIFY(record);
        QCOMPARE(plain->palette().color(QPalette::Window), record->colors().value(29));
        QCOMPARE(plain->palette().color(QPalette::WindowText), record->colors().value(28));
        // The variant made with `true` takes its background and text from the entries 31 and 30,
        // the plain one from 29 and 28. The four comparisons thus also show that the flag reaches
        // the palette.
        QCOMPARE(variant->palette().color(QPalette::Window), record->colors().value(31));
        QCOMPARE(variant->palette().color(QPalette::Inactive, QPalette::WindowText), record->colors().value(30));
    }
}

// --- central-protection connection form ------------------------------------

void tst_ComponentPages::connectionForm_data()
{
    // `server` is the text that goes into the record: address and port joined by a colon, or the
    // address alone if the port is empty. The two flags tell whether the fields are present at
    // all, as an empty input must not become an empty field.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("hasLogin");
    QTest::addColumn<bool>("hasPassword");

    QTest::newRow("host:port") << "10.0.0.5" << "2193" << "" << "" << "10.0.0.5:2193" << false << false;
    QTest::newRow("no port") << "10.0.0.5" << "" << "" << "" << "10.0.0.5" << false << false;
    // An empty address is not connectable but can still be filled into a record, with a server
    // field that is present and empty. The check for a usable address is therefore
    // isConnectable(), not the result of fillConnection().
    QTest::newRow("empty address") << "" << "" << "" << "" << "" << false << false;
    QTest::newRow("id and password") << "srv.example" << "2193" << "ST-1" << "s\u00e9cret" << "srv.example:2193"
                                     << true << true;
    // Here a password without an ID is passed on. The proxy form behaves differently and drops a
    // password that has no user.
    QTest::newRow("password alone") << "srv.example" << "1" << "" << "pw" << "srv.example:1" << false << true;
}

void tst_ComponentPages::connectionForm()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(QString, server);
    QFETCH(bool, hasLogin);
    QFETCH(bool, hasPassword);

    Settings settings;
    ManualCXConnectionWidget form(&settings);
    form.addressEdit()->setText(address);
    form.portEdit()->setText(port);
    // Empties the certificate input, so that the form reads no file and the record must have no
    // certificate field.
    form.certificateEdit()->clear();
    form.idEdit()->setText(id);
    form.passwordEdit()->setText(password);
    QCOMPARE(form.isConnectable(), !address.isEmpty());

    ov::CXConnection connection;
    connection.set_compress(true); // cleared first
    QVERIFY(form.fillConnection(&connection));
    QVERIFY(connection.has_server());
    QCOMPARE(QString::fromStdString(connection.server()), server);
    QCOMPARE(connection.has_login(), hasLogin);
    QCOMPARE(connection.has_password(), hasPassword);
    if (hasLogin)
        QCOMPARE(QString::fromStdString(connection.login()), id);
    if (hasPassword)
        QCOMPARE(QString::fromStdString(connection.password()), password);
    // The newbie flag is written even when it is false, unlike the optional fields around it,
    // which are left out when they have no value. The missing compress flag shows that
    // fillConnection() starts from an empty record.
    QVERIFY(connection.has_newbie());
    QVERIFY(!connection.newbie());
    QVERIFY(!connection.has_certificate());
    QVERIFY(!connection.has_compress());
    QVERIFY(!connection.has_encrypt());
}

void tst_ComponentPages::connectionFormAutoModeAndNewbie()
{
    Settings settings;
    settings.setValue(QStringLiteral("stored.example"), Settings::Host, Settings::CX);
    settings.setValue(QStringLiteral("4000"), Settings::Port, Settings::CX);
    // The form gets a parent that is shown, since the test asks for real visibility. The parent
    // stands on the stack after the settings and deletes the form first.
    QWidget host;
    auto* form = new ManualCXConnectionWidget(&settings, &host);
    host.show();
    QCOMPARE(form->addressEdit()->text(), QStringLiteral("stored.example"));

    // Created after construction, so that filling the form from the store is not counted. The
    // signal carries the new answer to "can one connect", here false for the emptied address.
    QSignalSpy connectivity(form, &ManualCXConnectionWidget::connectivityChanged);
    form->addressEdit()->setText(QString());
    QCOMPARE(connectivity.count(), 1);
    QCOMPARE(connectivity.last().at(0).toBool(), false);
    form->portEdit()->setText(QStringLiteral("12"));
    QCOMPARE(connectivity.count(), 1); // the port does not count

    // Automatic mode needs no address: the inputs are hidden, and the form is connectable although
    // the address was emptied just before. The record then has a server text without a host
    // instead of the typed values.
    form->setAutoMode(true);
    QVERIFY(!form->addressEdit()->isVisible());
    QVERIFY(!form->portEdit()->isVisible());
    QVERIFY(form->isConnectable());
    ov::CXConnection connection;
    QVERIFY(form->fillConnection(&connection));
    QCOMPARE(connection.server(), std::string("udp/:2193"));
    // Saving in automatic mode must leave the stored address alone. At this moment the inputs hold
    // an empty address and the port 12, and writing them would lose the values the user had saved.
    form->save();
    QCOMPARE(settings.value(Settings::Host, Settings::CX).toString(), QStringLiteral("stored.example"));
    QCOMPARE(settings.value(Settings::Port, Settings::CX).toString(), QStringLiteral("4000"));
    // Manual again: the stored values, not what was typed before.
    form->setAutoMode(false);
    QVERIFY(form->addressEdit()->isVisible());
    QCOMPARE(form->addressEdit()->text(), QStringLiteral("stored.example"));
    QCOMPARE(form->portEdit()->text(), QStringLiteral("4000"));

    // The authentication part unfolds; newbie empties and locks ID and password.
    QVERIFY(!form->authenticationBox()->isVisible());
    form->expander()->toggle();
    QVERIFY(form->authenticationBox()->isVisible());
    form->idEdit()->setText(QStringLiteral("ST-1"));
    form->passwordEdit()->setText(QStringLiteral("pw"));
    // Ticking the box does two things: it clears what was typed and it locks both inputs. The
    // record filled below has neither login nor password, only the newbie flag.
    QTest::mouseClick(form->newbieBox(), Qt::LeftButton);
    QVERIFY(form->idEdit()->text().isEmpty());
    QVERIFY(!form->idEdit()->isEnabled());
    QVERIFY(!form->passwordEdit()->isEnabled());
    QVERIFY(form->fillConnection(&connection));
    QVERIFY(!connection.has_login());
    QVERIFY(!connection.has_password());
    QVERIFY(connection.newbie());
    // Saving as newbie leaves no ID in the store, so the ID typed before does not come back in the
    // next form. Taking the tick away makes the input usable again.
    form->save();
    QCOMPARE(settings.value(Settings::Name, Settings::CX).toString(), QString());
    QTest::mouseClick(form->newbieBox(), Qt::LeftButton);
    QVERIFY(form->idEdit()->isEnabled());
}

void tst_ComponentPages::connectionFormCertificates()
{
    orvtest::TempDir dir;
    Settings settings;
    ManualCXConnectionWidget form(&settings);
    form.addressEdit()->setText(QStringLiteral("srv.example"));

    // A PEM file, cut at a zero byte should one follow it.
    const QString pem = dir.filePath(QStringLiteral("server.pem"));
    {
        QFile file(pem);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file goes on after the zero byte with text that must not reach the record. The
        // enclosing block closes the file, so its contents are written out before the form reads
        // it.
        const QByteArray pemText("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
        file.write(pemText + '\0' + QByteArray("trailing"));
    }
    form.certificateEdit()->setText(pem);
    ov::CXConnection connection;
    QVERIFY(form.fillConnection(&connection));
    QCOMPARE(connection.certificate(), std::string("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"));

    // Missing: refused, and the input emptied.
    form.certificateEdit()->setText(dir.filePath(QStringLiteral("missing.pem")));
    // On refusal fillConnection() returns false, names the file in `error` and leaves no server in
    // the record, although this same record had been filled successfully a moment ago. A caller
    // cannot go on with old values by mistake.
    QString error;
    QVERIFY(!form.fillConnection(&connection, &error));
    QVERIFY(form.certificateEdit()->text().isEmpty());
    QVERIFY(error.contains(QStringLiteral("missing.pem")));
    QVERIFY(!connection.has_server());

    // Exactly the limit is read; one byte more is refused with its own word,
    // and so is a device that never ends.
    const QString limit = dir.filePath(QStringLiteral("limit.pem"));
    const QString large = dir.filePath(QStringLiteral("large.pem"));
    // Writes two files around the limit, one of exactly the largest size and one a single byte
    // longer. Together they fix the comparison as "larger than", not "equal or larger".
    for (const auto& [path, size] : {std::pair<QString, qint64>{limit, ManualCXConnectionWidget::kMaxCertificateSize},
                                     std::pair<QString, qint64>{large, ManualCXConnectionWidget::kMaxCertificateSize + 1}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(int(size), 'A')) == size);
    }
    form.certificateEdit()->setText(limit);
    QVERIFY(form.fillConnection(&connection, &error));
    QCOMPARE(qint64(connection.certificate().size()), ManualCXConnectionWidget::kMaxCertificateSize);
    // /dev/zero never reaches an end, so the form has to stop reading by its own count and cannot
    // wait for the end of the file. The clearing of `error` in each turn makes sure that the text
    // belongs to the current path.
    for (const QString& path : {large, QStringLiteral("/dev/zero")}) {
        form.certificateEdit()->setText(path);
        error.clear();
        QVERIFY(!form.fillConnection(&connection, &error));
        QVERIFY2(error.contains(QStringLiteral("larger than 1 MiB")), qPrintable(error));
        // A file that is too large stays in the input, unlike a missing one, which is removed from
        // it.
        QCOMPARE(form.certificateEdit()->text(), path);
    }
}

void tst_ComponentPages::connectionFormNeverStoresThePassword()
{
    // A store that an older version wrote, with its encoded password.
    QString legacy;
    {
        // Builds the stored form of the password by hand: its UTF-8 bytes, each combined with 0x5a
        // by exclusive or, then Base64. The letter p, 0x70, becomes 0x2a, for example. The block
        // ends the life of this Settings object before the store is read back.
        Settings settings;
        QByteArray bytes = QStringLiteral("p\u00e4ss").toUtf8();
        for (char& byte : bytes)
            byte ^= 0x5a;
        legacy = QString::fromLatin1(bytes.toBase64());
        settings.setValue(legacy, Settings::Password, Settings::CX);
    }
    // An empty store value must decode to an empty password.
    QCOMPARE(ManualCXConnectionWidget::decodeStoredPassword(QString()), QString());

    Settings settings;
    const QString file = settings.fileName();
    // Makes sure that the encoded password really is in the file. Without this, the later checks
    // that it is gone would pass even if it had never been written.
    QVERIFY(orvtest::readAll(file).contains(legacy.toLatin1()));
    ManualCXConnectionWidget form(&settings);
    // Offered once, to prefill the field, and gone from the store at once:
    // a form left without a connect keeps it no longer.
    QCOMPARE(form.passwordEdit()->text(), QStringLiteral("p\u00e4ss"));
    // Constructing the form is enough to remove the entry, with no save() or connect. The raw file
    // is searched as well as the settings object, because the removal has to have reached the disk
    // by now.
    QVERIFY(!settings.contains(Settings::Password, Settings::CX));
    QVERIFY(!orvtest::readAll(file).contains("Password"));
    QVERIFY(!orvtest::readAll(file).contains(legacy.toLatin1()));
    // A second form on the same settings finds nothing to offer, while the first still shows the
    // password it took over.
    ManualCXConnectionWidget second(&settings);
    QVERIFY(second.passwordEdit()->text().isEmpty());
    form.addressEdit()->setText(QStringLiteral("srv.example"));
    form.idEdit()->setText(QStringLiteral("ST-7"));
    form.passwordEdit()->setText(QStringLiteral("n\u00e9w-secret"));
    form.save();

    QVERIFY(!settings.contains(Settings::Password, Settings::CX));
    QFile stored(file);
    // The file is read as bytes and not through Settings, so that a password under any key would
    // be found. The search is for "secret", the plain ASCII end of the new password, as the
    // accented letter may be written in another form.
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray contents = stored.readAll();
    QVERIFY(!contents.contains("Password"));
    QVERIFY(!contents.contains(legacy.toLatin1()));
    QVERIFY(!contents.contains("secret"));
    // Shows that save() did write the form; the checks above would also pass on a file that nobody
    // had touched.
    QVERIFY(contents.contains("ST-7"));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // Exactly read and write for the owner and nothing for group or others. The mask removes the
    // file type, which is in the same number.
    QCOMPARE(int(info.st_mode & 0777), 0600);

    // The next form starts with an empty password.
    ManualCXConnectionWidget next(&settings);
    QVERIFY(next.passwordEdit()->text().isEmpty());
    QCOMPARE(next.idEdit()->text(), QStringLiteral("ST-7"));
}

// --- screenshots ------------------------------------------------------------

void tst_ComponentPages::updateIntervals_data()
{
    // Two texts per interval: `selected` is the preset that the combo box takes as current,
    // `shown` what it displays. They differ as soon as the configured interval is not one of the
    // presets.
    QTest::addColumn<quint64>("ms");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("shown");
    // All values are in milliseconds: an hour is 3600000 and a day 86400000.
    constexpr quint64 minute = 60000, hour = 60 * minute, day = 24 * hour;
    QTest::newRow("a preset") << hour << "Every hour" << "Every hour";
    QTest::newRow("2 h") << 2 * hour << "Every hour" << "Every 2 hours";
    // 45 minutes lie exactly between the presets of 30 minutes and one hour, 15 minutes from each,
    // and the smaller one is taken. The displayed text keeps the true value.
    QTest::newRow("45 min: the smaller of two") << 45 * minute << "Every 30 minutes" << "Every 45 min";
    // The text uses the largest unit that divides the value without a remainder. 90000 ms are one
    // and a half minutes, so seconds are used; 1500 ms are not whole seconds either and stay in
    // milliseconds.
    QTest::newRow("90 s") << quint64(90000) << "Every 30 minutes" << "Every 90 sec";
    // For a count of one the number is left out.
    QTest::newRow("1 ms") << quint64(1) << "Every 30 minutes" << "Every msec";
    QTest::newRow("1500 ms") << quint64(1500) << "Every 30 minutes" << "Every 1500 msec";
    // Zero divides evenly by any unit, so the largest one is used and the text names days.
    QTest::newRow("0: not set") << quint64(0) << "Every 30 minutes" << "Every 0 days";
    QTest::newRow("2 days") << 2 * day << "Every day" << "Every 2 days";
    // The number of days is above 2147483647, the most a 32-bit int can hold, while the product in
    // milliseconds still fits into 64 bits. The text must not be cut on the way.
    QTest::newRow("beyond an int of days") << 3000000000ull * day << "Every day" << "Every 3000000000 days";
}

void tst_ComponentPages::updateIntervals()
{
    QFETCH(quint64, ms);
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    Pages pages;
    auto* block = pages.make<UpdateSettingsWidget>();
    giveUpdateConfig(pages.inventory.appConfigModel(), [ms](ov::UpdateConfig* update) {
        // The interval is given after the page was made, so the combo box has to follow the
        // cache's change.
        update->set_update_interval(ms);
        // Something besides, so that even 0 is a change of the cache.
        update->mutable_proxy()->set_type(ov::Proxy::PROXY_TYPE_NONE);
    });
    QCOMPARE(block->intervalCombo()->currentText(), selected);
    QCOMPARE(block->intervalCombo()->displayText(), shown);
}

void tst_ComponentPages::updateIntervalChoiceIsSent()
{
    Pages pages;
    AppConfigModel* cache = pages.inventory.appConfigModel();
    // The interval in force is one hour. It has to be known before the choice is made, as it is
    // what the page must return to when the daemon refuses.
    giveUpdateConfig(cache, [](ov::UpdateConfig* update) { update->set_update_interval(3600000); });
    auto* block = pages.make<UpdateSettingsWidget>();
    CustomComboBox* combo = block->intervalCombo();
    QCOMPARE(combo->count(), 7); // five presets and two separators
    SentChanges sent(cache);
    // Looks the entry up by its text, because the separators also take up positions in the combo
    // box.
    const int index = combo->findText(QStringLiteral("Every 8 hours"));
    QVERIFY(index >= 0);
    // Emits the signal that a user's choice would cause. Setting the index from code would not do,
    // as that counts as a change by the program and does not send this signal.
    emit combo->textActivated(combo->itemText(index));
    QCOMPARE(sent.changes.size(), 1);
    QCOMPARE(int(sent.changes.first().app()), int(ov::APP_UPDATE));
    // Eight hours in milliseconds. The request holds the changed interval only: a proxy sent along
    // would overwrite a setting that this control has nothing to do with.
    QCOMPARE(sent.lastUpdate().update_interval(), quint64(28800000));
    QVERIFY(!sent.lastUpdate().has_proxy());
    // Refused: the cache reports the interval in force again, and the block
    // shows it.
    cache->onSetAppConfig(ov::APP_UPDATE, ov::EC_PERMISSION_DENIED);
    QCOMPARE(combo->displayText(), QStringLiteral("Every hour"));
}

void tst_ComponentPages::updateSettingsEnabled_data()
{
    // The rule behind the rows is: (autonomous or token) and not central protection. Central
    // protection wins over both kinds of rights.
    QTest::addColumn<bool>("autonomous");
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("centralProtection");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no rights") << false << false << false << false;
    QTest::newRow("token") << false << true << false << true;
    QTest::newRow("token, central protection") << false << true << true << false;
    QTest::newRow("autonomous: privileged without a token") << true << false << false << true;
    QTest::newRow("autonomous, central protection") << true << false << true << false;
}

void tst_ComponentPages::updateSettingsEnabled()
{
    QFETCH(bool, autonomous);
    QFETCH(bool, token);
    QFETCH(bool, centralProtection);
    QFETCH(bool, enabled);
    // At construction...
    {
        // The first half sets the conditions before the page exists, so the page has to read them
        // in its constructor without any signal.
        Pages pages(autonomous);
        pages.setToken(token);
        setCentralProtection(pages.inventory.cxModel(), centralProtection);
        auto* block = pages.make<UpdateSettingsWidget>();
        QCOMPARE(block->isEnabled(), enabled);
        // isEnabledTo() also looks at the parents between the button and the window, so the button
        // must be usable in its place and not only by its own flag.
        QCOMPARE(block->proxyButton()->isEnabledTo(&pages.window), enabled);
    }
    // ...and after the changes, by the same rule.
    Pages pages(autonomous);
    auto* block = pages.make<UpdateSettingsWidget>();
    // Starts from the opposite of each wanted value, so that both the token and the central
    // protection really change while the page exists. A page that listened to only one of the two
    // models would end up with the wrong answer in some row.
    setCentralProtection(pages.inventory.cxModel(), !centralProtection);
    pages.setToken(!token);
    pages.setToken(token);
    setCentralProtection(pages.inventory.cxModel(), centralProtection);
    QCOMPARE(block->isEnabled(), enabled);
}

void tst_ComponentPages::proxyForm_data()
{
    // The expected record is written in protobuf text form on one line. Comparing the whole text
    // also catches fields that should not be there.
    QTest::addColumn<bool>("use");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected"); // the record as text format

    QTest::newRow("host and port") << true << "proxy.example.org" << "3128" << "" << ""
                                   << "type: PROXY_TYPE_HTTP host: \"proxy.example.org\" port: 3128";
    QTest::newRow("scheme stripped") << true << "http://proxy.example.org" << "8080" << "" << ""
                                     << "type: PROXY_TYPE_HTTP host: \"proxy.example.org\" port: 8080";
    // The host is typed in Unicode and sent in its ASCII form, as names are looked up in that
    // form. proxyFormFromTheCache() checks the way back.
    QTest::newRow("Unicode host as ACE") << true << QString::fromUtf8("прокси.рф") << "80" << "" << ""
                                         << "type: PROXY_TYPE_HTTP host: \"xn--h1adldfi.xn--p1ai\" port: 80";
    QTest::newRow("user and password") << true << "10.0.0.1" << "3128" << "anna" << "s3cret"
                                       << "type: PROXY_TYPE_HTTP host: \"10.0.0.1\" port: 3128 user: \"anna\" "
                                          "password: \"s3cret\"";
    QTest::newRow("user without password") << true << "10.0.0.1" << "3128" << "anna" << ""
                                           << "type: PROXY_TYPE_HTTP host: \"10.0.0.1\" port: 3128 user: \"anna\"";
    // A password is of no use without a user, so neither is sent. The user without a password, in
    // the row above, is kept.
    QTest::newRow("password without user: neither") << true << "10.0.0.1" << "3128" << "" << "s3cret"
                                                    << "type: PROXY_TYPE_HTTP host: \"10.0.0.1\" port: 3128";
    // With the box unchecked the record carries the type alone, which tells the daemon to use no
    // proxy; an empty record would not say so.
    QTest::newRow("unchecked: type only") << false << "" << "" << "" << "" << "type: PROXY_TYPE_NONE";
}

void tst_ComponentPages::proxyForm()
{
    QFETCH(bool, use);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    Pages pages;
    SentChanges sent(pages.inventory.appConfigModel());
    ProxyDialog dialog(&pages.inventory, &pages.window);
    // The cache holds no proxy yet, so the dialog opens unchecked with its fields locked. In this
    // form OK is available at once, as there is nothing to fill in.
    QVERIFY(!dialog.useProxyCheck()->isChecked());
    QVERIFY(!dialog.fieldsBox()->isEnabled());
    if (use) {
        dialog.useProxyCheck()->click();
        QVERIFY(dialog.fieldsBox()->isEnabled());
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.hostEdit()->setText(host);
        // The port is typed key by key and passes the input's validator as a user's typing would.
        // The other fields are set directly.
        QTest::keyClicks(dialog.portEdit(), port);
        dialog.loginEdit()->setText(login);
        dialog.passwordEdit()->setText(password);
    }
    QVERIFY(dialog.okButton()->isEnabled());
    // The dialog is not run with exec(); the click on OK alone sends the change and sets the
    // result that is read next. One request must come out of it, without an interval.
    dialog.okButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(sent.changes.size(), 1);
    const ov::UpdateConfig update = sent.lastUpdate();
    QVERIFY(!update.has_update_interval());
    QCOMPARE(QString::fromStdString(update.proxy().ShortDebugString()), expected);
}

void tst_ComponentPages::proxyFormFromTheCache()
{
    Pages pages;
    AppConfigModel* cache = pages.inventory.appConfigModel();
    giveUpdateConfig(cache, [](ov::UpdateConfig* update) {
        ov::Proxy* proxy = update->mutable_proxy();
        proxy->set_type(ov::Proxy::PROXY_TYPE_HTTP);
        // Stored in ASCII form, so that the Unicode text in the dialog proves a conversion.
        proxy->set_host("xn--h1adldfi.xn--p1ai");
        proxy->set_port(3128);
        proxy->set_user("anna");
        proxy->set_password("s3cret");
    });
    // Connected after the cache was filled, so that it records only what the dialogs below ask
    // for. Nothing may come.
    SentChanges sent(cache);
    {
        ProxyDialog dialog(&pages.inventory, &pages.window);
        QVERIFY(dialog.useProxyCheck()->isChecked());
        QVERIFY(dialog.fieldsBox()->isEnabled());
        // Shown in Unicode: the domain is on the whitelist.
        QCOMPARE(dialog.hostEdit()->text(), QString::fromUtf8("прокси.рф"));
        QCOMPARE(dialog.portEdit()->text(), QStringLiteral("3128"));
        QCOMPARE(dialog.loginEdit()->text(), QStringLiteral("anna"));
        QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(dialog.okButton()->isEnabled());
        // Unchecking clears every field at once, also by a screen reader's
        // toggle; checking again leaves them empty, and OK waits for a host
        // and a port.
        QVERIFY(orvtest::toggleAccessibly(dialog.useProxyCheck()));
        QVERIFY(!dialog.fieldsBox()->isEnabled());
        for (QLineEdit* edit : {dialog.hostEdit(), dialog.portEdit(), dialog.loginEdit(), dialog.passwordEdit()})
            QVERIFY(edit->text().isEmpty());
        // With the box unchecked "no proxy" is a complete answer, so OK is enabled although all
        // the fields are empty.
        QVERIFY(dialog.okButton()->isEnabled());
        dialog.useProxyCheck()->click();
        QVERIFY(!dialog.okButton()->isEnabled());
        // Cancel sends nothing.
        dialog.cancelButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    {
        ProxyDialog dialog(&pages.inventory, &pages.window);
        // A new dialog left by the Escape key, the second way out without saving. The list of
        // changes is checked after both dialogs are gone, so something sent on closing would be
        // found too.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    QVERIFY(sent.changes.isEmpty());
}

void tst_ComponentPages::proxyOkNeedsAnAcceptableHostAndPort_data()
{
    // The port has to be from 1 to 65535, tried at both ends and outside them. Each refused row
    // has only one of the two inputs unacceptable, so it shows that either one alone blocks OK.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("ok");
    QTest::newRow("acceptable") << "proxy.example.org" << "3128" << true;
    QTest::newRow("lowest port") << "proxy.example.org" << "1" << true;
    QTest::newRow("highest port") << "proxy.example.org" << "65535" << true;
    QTest::newRow("port 0") << "proxy.example.org" << "0" << false;
    QTest::newRow("port 70000") << "proxy.example.org" << "70000" << false;
    QTest::newRow("no port") << "proxy.example.org" << "" << false;
    QTest::newRow("no host") << "" << "3128" << false;
    QTest::newRow("host ending in a dash") << "proxy-" << "3128" << false;
}

void tst_ComponentPages::proxyOkNeedsAnAcceptableHostAndPort()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(bool, ok);
    Pages pages;
    ProxyDialog dialog(&pages.inventory, &pages.window);
    dialog.useProxyCheck()->click();
    // Set as typed, past the validators' refusal of keystrokes.
    dialog.hostEdit()->setText(host);
    // setText() does not ask the validator, so values such as 70000 do get into the input. The OK
    // button therefore needs its own check of what the fields hold.
    dialog.portEdit()->setText(port);
    QCOMPARE(dialog.okButton()->isEnabled(), ok);
}

void tst_ComponentPages::proxyDialogKeepsTheSizeOfItsContent()
{
    Pages pages;
    ProxyDialog dialog(&pages.inventory, &pages.window);
    dialog.show();
    // The geometry is final only once the window is really shown; before that the layout may not
    // have placed the fields.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Nothing collapsed: every field and both buttons lie inside the dialog
    // at their full size, and the user cannot shrink it.
    const QRect inside = dialog.rect();
    // The type of the list is written out because the getters return pointers to different widget
    // classes, from which no common type could be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{dialog.useProxyCheck(), dialog.hostEdit(), dialog.portEdit(),
                                                           dialog.loginEdit(), dialog.passwordEdit(),
                                                           dialog.okButton(), dialog.cancelButton()}) {
        // The fields lie inside other widgets, so their own positions are relative to those.
        // mapTo() turns them into the coordinates of the dialog before the comparison.
        const QRect placed(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(placed), widget->metaObject()->className());
        QVERIFY(widget->height() >= widget->minimumSizeHint().height());
    }
    QCOMPARE(dialog.hostEdit()->width(), 200);
    QCOMPARE(dialog.portEdit()->width(), 70);
    // Equal smallest and largest sizes are what keeps the user from resizing the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.size(), dialog.minimumSize());
}

void tst_ComponentPages::proxyWhitelistGetsOnlyWhatItLacks()
{
    Pages pages;
    // The whitelist belongs to the whole process, and dialogs of earlier tests may already have
    // extended it. The expected growth is therefore worked out from this snapshot: 2, 1 or 0
    // entries, depending on which of the two domains were missing.
    const QStringList before = QUrl::idnWhitelist();
    { ProxyDialog dialog(&pages.inventory, &pages.window); }
    const QStringList once = QUrl::idnWhitelist();
    QVERIFY(once.contains(QStringLiteral("xn--p1ai")));
    QCOMPARE(once.size() - before.size(),
             int(!before.contains(QStringLiteral("ru"))) + int(!before.contains(QStringLiteral("xn--p1ai"))));
    { ProxyDialog dialog(&pages.inventory, &pages.window); }
    { ProxyDialog dialog(&pages.inventory, &pages.window); }
    // Further dialogs must leave the list as it is. Entries added without looking would pile up
    // with each dialog opened.
    QCOMPARE(QUrl::idnWhitelist(), once);
}

void tst_ComponentPages::screenshots()
{
    // Pictures are made only on request. Without the variable the test is reported as skipped, not
    // as passed.
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ORV_SCREENSHOT_DIR names no directory");

    // One picture: `name` is the first part of the file name, and `make` builds the content in the
    // Pages object it is given. Nothing is built until the loop at the end calls it, so the table
    // itself costs no windows.
    struct Shot
    {
        const char* name;
        std::function<QWidget*(Pages&)> make;
    };
    // Returns a maker for one state. The inner lambda copies `state`, because it is called long
    // after this outer call has ended.
    const auto corvel = [](int state) {
        return [state](Pages& pages) -> QWidget* {
            pages.setToken(true);
            auto* page = pages.make<CorvelGuardWidget>();
            CorvelModel* model = pages.inventory.corvelModel();
            driveCorvel(model, state);
            model->onThreatDetected(1);
            model->onThreatDetected(2);
            model->onThreatNeutralized(1, ov::EC_OK);
            // Only the running state gets a rate; the others get the negative value that the page
            // shows as a dash.
            model->onLoadAverageReceived(state == 0 ? 42.5 : -1);
            return page;
        };
    };
    const auto gate = [](int state) {
        return [state](Pages& pages) -> QWidget* {
            // No token is given here, unlike for the file monitor. The running gate is thus
            // pictured with Disable greyed out, the guard with the button usable.
            auto* page = pages.make<GateDWidget>();
            GateDModel* model = pages.inventory.gateDModel();
            driveGated(model, state);
            model->addCount(123456);
            model->addBlocked(12);
            model->onLoadAverageReceived(state == 0 ? 3.5 : -1);
            return page;
        };
    };
    // Takes a function and not a finished report, so that the report is built when the picture is
    // taken. The function is copied into the maker and lives as long as the table.
    const auto updater = [](std::function<ov::UpdateInfo()> info) {
        return [info](Pages& pages) -> QWidget* {
            auto* page = pages.make<UpdaterWidget>();
            pages.inventory.updaterModel()->updateState(info());
            return page;
        };
    };
    const auto downloading = [] {
        ov::UpdateInfo info = updateInfo(true);
        ov::UpdateDownloadProgress* part = setProgress(&info, ov::UpdateProgress::DOWNLOADING)->mutable_download();
        part->set_files_processed(14);
        part->set_files_to_process(37);
        part->set_bytes_processed(23456789);
        part->set_bytes_to_process(61234567);
        // A long path, to show in the picture how the page copes with a name that may not fit.
        part->set_current_file("/var/opt/orvanix/lib/bases/drwtoday-with-a-rather-long-name.vdb");
        return info;
    };
    const auto upToDate = [] {
        ov::UpdateInfo info = updaterInState(1);
        info.set_last_success_time(1700000000);
        return info;
    };
    // The makers are independent of each other, so entries can be added or moved freely. The names
    // have to differ, as two equal ones would write to the same file.
    const Shot shots[] = {
        {"guard-running", corvel(0)},
        {"guard-stopped", corvel(1)},
        {"guard-error", corvel(2)},
        {"guard-starting", corvel(3)},
        {"gate-running", gate(0)},
        {"gate-stopped", gate(1)},
        {"gate-error", gate(2)},
        {"gate-custom", gate(5)},
        {"update-downloading", updater(downloading)},
        {"update-uptodate", updater(upToDate)},
        {"update-error", updater([] { return updaterInState(2); })},
        {"update-managed", updater([] { return updaterInState(7); })},
        {"update-noinfo", updater([] { return ov::UpdateInfo(); })},
        {"connectionform",
         [](Pages& pages) -> QWidget* {
             auto* form = new ManualCXConnectionWidget(pages.inventory.settings(), &pages.window);
             pages.window.layout()->addWidget(form);
             form->addressEdit()->setText(QStringLiteral("cx.example.org"));
             form->expander()->toggle();
             return form;
         }},
        {"pathslists",
         [](Pages& pages) -> QWidget* {
             auto* box = new QWidget(&pages.window);
             auto* layout = new QHBoxLayout(box);
             auto* white = new PathsListWidget(QStringLiteral("White list"), false, box);
             auto* black = new PathsListWidget(QStringLiteral("Black list"), true, box);
             white->onListChanged({"intranet.example", "docs.example.org"});
             black->onListChanged({"ads.example.net"});
             layout->addWidget(white);
             layout->addWidget(black);
             pages.window.layout()->addWidget(box);
             return box;
         }},
        {"update-settings", [](Pages& pages) -> QWidget* {
             // With the token the settings are pictured enabled. Two hours is no preset, so the
             // combo box shows its "Every 2 hours" text for a value outside the list.
             pages.setToken(true);
             giveUpdateConfig(pages.inventory.appConfigModel(),
                              [](ov::UpdateConfig* update) { update->set_update_interval(7200000); });
             auto* block = pages.make<UpdateSettingsWidget>();
             // Replaces the window size set by Pages with a low strip, as this block is a single
             // part of a page and not a whole one.
             pages.window.resize(560, 60);
             return block;
         }},
    };
    // The proxy dialog is a window of its own, so the loop over the table, which grabs
    // pages.window, could not picture it.
    for (const bool contrast : {false, true}) {
        Pages pages;
        pages.setHighContrast(contrast);
        giveUpdateConfig(pages.inventory.appConfigModel(), [](ov::UpdateConfig* update) {
            update->mutable_proxy()->set_type(ov::Proxy::PROXY_TYPE_HTTP);
            update->mutable_proxy()->set_host("proxy.example.org");
            update->mutable_proxy()->set_port(3128);
            update->mutable_proxy()->set_user("anna");
        });
        ProxyDialog dialog(&pages.inventory, &pages.window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Handles the paint and layout events still waiting, so that the grab shows the finished
        // window.
        QCoreApplication::processEvents();
        QVERIFY(dialog.grab().save(
            QDir(dir).filePath(QStringLiteral("proxy-dialog-%1.png").arg(contrast ? "contrast" : "normal"))));
    }
    for (const Shot& shot : shots) {
        for (const bool contrast : {false, true}) {
            // A fresh inventory and window for each picture, so that no state, token or size is
            // carried over from the one before. The contrast is set before the content is made.
            Pages pages;
            pages.setHighContrast(contrast);
            shot.make(pages);
            pages.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pages.window));
            QCoreApplication::processEvents();
            const QString name =
                QStringLiteral("%1-%2.png").arg(QLatin1String(shot.name), contrast ? "contrast" : "normal");
            // save() returns false if the file cannot be written, for instance when the directory
            // does not exist, and the test then fails instead of silently leaving a picture out.
            QVERIFY(pages.window.grab().save(QDir(dir).filePath(name)));
        }
    }
}

// Supplies main() with the application object that widgets need. The moc file has to be included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ComponentPages)
#include "tst_componentpages.moc"
