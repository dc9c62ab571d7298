// The scheduler and central-protection settings pages. Offscreen through
// their models: the scheduler's last day, its lock in central-protection
// mode, its type and objects; the central-protection page's states with the
// connection log, the storage time's words and what choosing one sends, the
// enable box that starts the authentication tool or asks before disabling;
// the boxes clicked and toggled as a screen reader does alike.
// Against the configuration-daemon stand-in over real sockets, with a fake
// tray agent on a private session bus: the scheduler tells the agent when
// the store is read again, and restore defaults tells it once, with or
// without the scheduler tab; the disconnect dialog closes on the daemon's
// confirmation and leaves its busy state on a refusal and on the daemon's
// loss.
#include "components/appconfigmodel.h"
#include "components/cxmodel.h"
#include "components/srvmessagesmodel.h"
#include "core/errortranslator.h"
#include "core/settings.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "resources/resources.h"
#include "scan/pages/schedulerdialog.h"
#include "scan/scanobjectsmodel.h"
#include "scan/schedulemodel.h"
#include "settings/exclusionmodel.h"
#include "settings/gateexclusionsdialog.h"
#include "settings/gateprocexclusionsdialog.h"
#include "settings/gateprocexclusionsmodel.h"
#include "settings/scanexclusionsdialog.h"
#include "settings/toolscxdisconnectdialog.h"
#include "settings/toolscxwidget.h"
#include "settings/toolsexclusionwidget.h"
#include "settings/toolsmainwidget.h"
#include "settings/toolsschedulerwidget.h"
#include "settings/toolstabwidget.h"
#include "settings/toolswidget.h"
#include "standin/configd/configdstandin.h"
#include "standin/faultplan.h"
#include "standin/host/standinhost.h"
#include "standin/standincontext.h"
#include "standin/tokenstore.h"
#include "tests/mainwindow/installedapps.h"
#include "tests/support/accessibletoggle.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/fakeagent.h"
#include "tests/support/nextmodal.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/themefixture.h"
#include "ui/button.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/clickableexpandlabel.h"
#include "ui/colormanager.h"
#include "ui/customcombobox.h"
#include "ui/custominteractionlabel.h"
#include "ui/customlabel.h"
#include "ui/customwarninglabel.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include "cxagent_appinfo.pb.h"
#include "cxagent_config.pb.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <memory>

// Makes the enum usable as a test data column: cxStates_data() stores it in a QVariant and
// cxStates() fetches it back. The macro has to stand at global scope and before that first use.
Q_DECLARE_METATYPE(CentralProtectionState)

namespace {

// The settings window's inventory (never connected) and a themed host.
struct Fixture
{
    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the pages owned by the window hold a pointer to this inventory until they are deleted.
    ModelInventory inventory;
    QWidget window;

    Fixture()
    {
        inventory.init(false);
        inventory.themeModel()->colorManager()->registerWidget(&window, 0);
        inventory.themeModel()->fontManager()->registerWidget(&window);
        // The layout installs itself on the window and is owned by it. make() relies on it, since
        // it adds pages through window.layout().
        new QVBoxLayout(&window);
    }
    // Builds a page as a child of the window, so the fixture deletes it in the end. A test may
    // delete it sooner, which also takes it out of the layout; screenshots() does so before it
    // makes the next page.
    template <typename Page>
    Page* make()
    {
        auto* page = new Page(&inventory, &window);
        window.layout()->addWidget(page);
        return page;
    }
    ScheduleModel* schedule() { return inventory.scheduleModel(); }
    CXModel* cx() { return inventory.cxModel(); }
};

// One log entry at a time of day today; `state` -1: none.
ov::CXLog logEntry(const QTime& at, int state, int value = 0)
{
    ov::CXLog entry;
    // The entry carries whole seconds since the epoch, made from local time. The log view prints
    // the local time of day, so a test can expect 09:00:06 for QTime(9, 0, 6) whatever the
    // machine's time zone.
    entry.set_time(quint64(QDateTime(QDate::currentDate(), at).toSecsSinceEpoch()));
    entry.set_endpoint("cx.example:2193");
    // The state picks which alternative of the entry is filled in, and `value` is read
    // accordingly: milliseconds for a pause, an error code for an error, ignored for the other
    // two.
    switch (state) {
    case ov::CXLog::kConnectedOk:
        entry.set_connected_ok(true);
        break;
    case ov::CXLog::kConnecting:
        entry.set_connecting(true);
        break;
    case ov::CXLog::kPausedMs:
        entry.set_paused_ms(uint(value));
        break;
    case ov::CXLog::kError:
        entry.set_error(ov::CXError(value));
        break;
    // With -1 the entry keeps its time and endpoint but no outcome at all. cxLog() expects such an
    // entry to be shown as an error with the text of code 1.
    default:
        break;
    }
    return entry;
}

// The agent's report of a state, with a station and a log.
ov::AppInfo agentReport(CentralProtectionState state, const QList<ov::CXLog>& log = {})
{
    ov::AppInfo info;
    info.set_app(ov::APP_CXAGENT);
    ov::CXAgentAppInfo* agent = info.MutableExtension(ov::cxagent_info);
    for (const ov::CXLog& entry : log)
        *agent->add_log() = entry;
    // At most one of the server fields is set per report, and the model takes its state from which
    // one it is. There is no default branch, so a compiler that checks switches over enums can
    // point at a state added later.
    switch (state) {
    case CentralProtectionState::Accepted:
        agent->set_accepted_by_server("srv.example:2193");
        break;
    case CentralProtectionState::Connecting:
        agent->set_connecting_with_server("srv.example:2193");
        break;
    case CentralProtectionState::Pending:
        agent->set_pending_on_server("srv.example:2193");
        break;
    case CentralProtectionState::Error:
        // The same server field as for Accepted: only the exit code tells the two reports apart.
        // An agent that was accepted and then ended with an error reads as Error, not as
        // connected.
        agent->set_accepted_by_server("srv.example:2193");
        info.set_exit_code(ov::EC_PERMISSION_DENIED);
        break;
    case CentralProtectionState::None:
        break;
    }
    // The station goes into the report whatever the state is. When cxStates() finds its fields
    // hidden, that is the page's decision and not a lack of data.
    agent->mutable_station()->set_id("station-7");
    agent->mutable_station()->add_server_cert_id("cert-a");
    // A second certificate, so that cxStates() sees how the page joins several: a comma and a line
    // break between them.
    agent->mutable_station()->add_server_cert_id("cert-b");
    return info;
}

// Puts a configuration with nothing but the storage time into the cache, as if the daemon had sent
// it. The revision is 1 on each call; cxStorageTime() calls this twice in a row and expects the
// later value to count.
void giveStorageTime(AppConfigModel* cache, quint64 ms)
{
    ov::AppConfig config;
    config.set_app(ov::APP_CXAGENT);
    config.MutableExtension(ov::cxagent_config)->set_srv_msg_autoremove(ms);
    cache->onConfigReceived(config, 1);
}

// The user changes a box: by a click, or by a screen reader's toggle action
// (which emits toggled() but not clicked()).
bool change(QAbstractButton* box, bool screenReader)
{
    // Only this branch can report a failure. click() does nothing on a disabled button and still
    // leads to true, so a caller has to check the effect of the change as well.
    if (screenReader)
        return orvtest::toggleAccessibly(box);
    box->click();
    return true;
}

// The two rows shared by schedulerKeepsOneDay() and cxEnableBox(). Each of those tests runs once
// per row and hands the flag on to change().
void addWaysOfChange()
{
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("click") << false;
    QTest::newRow("screen reader") << true;
}

} // namespace

class tst_SchedulerCxPages : public QObject
{
    Q_OBJECT

public:
    // The class cannot be made without a bus address, which is why the file ends with a main macro
    // of its own instead of QTEST_MAIN.
    explicit tst_SchedulerCxPages(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void init();

    void schedulerKeepsOneDay_data() { addWaysOfChange(); }
    void schedulerKeepsOneDay();
    void schedulerLockedInCentralProtection();
    void schedulerTypeAndObjects();
    void schedulerFollowsRestoreDefaults();
    void cxStates_data();
    void cxStates();
    void cxLog();
    void cxStorageTime_data();
    void cxStorageTime();
    void cxEnableBox_data() { addWaysOfChange(); }
    void cxEnableBox();
    void cxStorageRowAndRights();

    void schedulerTellsTheAgent();
    void restoreDefaultsTellsTheAgentOnce_data();
    void restoreDefaultsTellsTheAgentOnce();
    void disconnectDialogAgainstTheDaemon();

    void screenshots();

private:
    // Defined further down, just before the tests that need it; the tests above it work on the
    // unconnected Fixture.
    struct Daemon;
    // The address of the private session bus on which the fake agents register. initTestCase()
    // treats an empty one as a bus that did not start.
    QString m_busAddress;
};

void tst_SchedulerCxPages::initTestCase()
{
    // A failure here stops the whole run, because Qt Test executes no test function after a failed
    // initTestCase(). The agent tests would otherwise each fail for a less obvious reason.
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    orv::initResources();
    // Qt finds an application's settings by these two names, so they are set before init() opens
    // the first Settings object.
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-gui"));
}

void tst_SchedulerCxPages::init()
{
    // Runs before each test function and before each row of its data, so a schedule stored by one
    // case is not there when the next one checks the defaults.
    Settings().reset();
}

void tst_SchedulerCxPages::schedulerKeepsOneDay()
{
    QFETCH(bool, screenReader);
    Fixture f;
    auto* page = f.make<ToolsSchedulerWidget>();
    QCOMPARE(page->objectName(), QStringLiteral("ov_8_gui_settings_scheduler"));
    // The boxes run from Monday to Sunday while the model counts days from 1, so box i stands for
    // day i + 1: days[6] is day 7 and days[1] is day 2.
    const QList<QCheckBox*> days = page->dayCheckBoxes();
    QCOMPARE(days.size(), 7);
    QCOMPARE(days.first()->text(), QStringLiteral("Mo"));
    // Sunday only, by default: it cannot be unticked.
    QVERIFY(days[6]->isChecked());
    QCOMPARE(f.schedule()->days(), QSet<int>{7});
    QVERIFY(!page->scheduleBlock()->isEnabled());
    QVERIFY(change(page->runCheckBox(), screenReader));
    QVERIFY(f.schedule()->hasSchedule());
    QVERIFY(page->scheduleBlock()->isEnabled());
    // Unticking the only day must be undone by the page, for both ways of change. A page that
    // listened to clicked() alone would miss the screen reader's row and end up with no day at
    // all.
    QVERIFY(change(days[6], screenReader));
    QVERIFY(days[6]->isChecked());
    // The refused change must not reach the store either. The default {7} stays implied by the
    // absent key and is not written out.
    QVERIFY(!Settings().contains(Settings::ScheduleDays, Settings::Scan));
    // With a second day either may go.
    QVERIFY(change(days[1], screenReader));
    QCOMPARE(f.schedule()->days(), (QSet<int>{2, 7}));
    QVERIFY(change(days[6], screenReader));
    QVERIFY(!days[6]->isChecked());
    QCOMPARE(f.schedule()->days(), QSet<int>{2});
    // A second model on the same settings reads the days afresh. It finds {2}, which shows that
    // the change was stored and not merely kept in the first model.
    ScheduleModel again(f.inventory.settings());
    QCOMPARE(again.days(), QSet<int>{2});
}

void tst_SchedulerCxPages::schedulerLockedInCentralProtection()
{
    Fixture f;
    auto* page = f.make<ToolsSchedulerWidget>();
    QVERIFY(page->notice()->isHidden());
    QVERIFY(page->runCheckBox()->isEnabled());
    QVERIFY(!page->scheduleBlock()->isEnabled()); // no schedule yet
    page->runCheckBox()->click();
    QVERIFY(f.schedule()->hasSchedule());
    QVERIFY(page->scheduleBlock()->isEnabled());

    // Any state of the server's mode locks it, an ended agent's too.
    for (const CentralProtectionState state : {CentralProtectionState::Connecting, CentralProtectionState::Error}) {
        f.cx()->appInfoReceived(agentReport(state));
        QVERIFY(!page->notice()->isHidden());
        QVERIFY(!page->runCheckBox()->isEnabled());
        QVERIFY(!page->scheduleBlock()->isEnabled());
    }
    // Back to no central protection: the notice goes and both controls are usable again. The block
    // comes back because the schedule switched on above still exists.
    f.cx()->reset();
    QVERIFY(page->notice()->isHidden());
    QVERIFY(page->runCheckBox()->isEnabled());
    QVERIFY(page->scheduleBlock()->isEnabled());
    // The block needs two things at once, a schedule and no central protection. With the schedule
    // switched off, entering and leaving the mode must not enable the block by itself.
    page->runCheckBox()->click();
    QVERIFY(!page->scheduleBlock()->isEnabled());
    f.cx()->appInfoReceived(agentReport(CentralProtectionState::Accepted));
    f.cx()->reset();
    QVERIFY(!page->scheduleBlock()->isEnabled());
}

void tst_SchedulerCxPages::schedulerTypeAndObjects()
{
    Fixture f;
    auto* page = f.make<ToolsSchedulerWidget>();
    CustomComboBox* type = page->typeCombo();
    page->runCheckBox()->click();
    QCOMPARE(type->currentText(), QStringLiteral("Express scan"));
    QVERIFY(page->objectsButton()->isHidden());
    // Entry 2 is the custom scan, the one type here that shows the objects button; entries 0 and 1
    // hide it. The button's number counts the stored objects, none so far.
    type->setCurrentIndex(2);
    QCOMPARE(f.schedule()->scanType(), QStringLiteral("CustomScan"));
    QVERIFY(!page->objectsButton()->isHidden());
    QCOMPARE(page->objectsButton()->text(), QStringLiteral("Objects to scan (0)…"));
    page->timeEdit()->setTime(QTime(21, 30));
    QCOMPARE(f.schedule()->time(), QTime(21, 30));

    // Cancel leaves the store and the count; OK stores what was chosen.
    const FileList chosen{File(std::string("/srv/data"), true, true)};
    // Cancel goes first, while nothing is stored: the count must still be 0 afterwards. The second
    // pass adds the same path and accepts, which takes the count from 0 to 1.
    for (const bool ok : {false, true}) {
        // The watch is set before the click, because the click runs the dialog modally and returns
        // only once the dialog has closed. The function given here is what edits and closes it.
        const auto watch = orvtest::onNextModal<SchedulerDialog>([ok, &chosen](SchedulerDialog* dialog) {
            dialog->chooser()->addItems(chosen);
            ok ? dialog->accept() : dialog->reject();
        });
        page->objectsButton()->click();
        QCOMPARE(f.schedule()->scanObjects().size(), ok ? 1 : 0);
        QCOMPARE(page->objectsButton()->text(), ok ? QStringLiteral("Objects to scan (1)…")
                                                   : QStringLiteral("Objects to scan (0)…"));
        // The page's own list model must agree with the store, so a path chosen in a cancelled
        // dialog may not stay behind in it.
        QCOMPARE(page->scanObjectsModel()->scanObjects().size(), ok ? 1 : 0);
    }
    type->setCurrentIndex(1);
    QVERIFY(page->objectsButton()->isHidden());

    // A type that is no item: none current, no objects button.
    Settings().setValue(QStringLiteral("Nonsense"), Settings::ScheduleScanType, Settings::Scan);
    f.schedule()->sync();
    QCOMPARE(type->currentIndex(), -1);
    QVERIFY(page->objectsButton()->isHidden());
}

void tst_SchedulerCxPages::schedulerFollowsRestoreDefaults()
{
    Fixture f;
    auto* page = f.make<ToolsSchedulerWidget>();
    // These four steps move the controls away from their defaults: the schedule on, Monday added
    // to Sunday, 05:15 and another type. The reset below must bring each of them back.
    page->runCheckBox()->click();
    page->dayCheckBoxes()[0]->click();
    page->timeEdit()->setTime(QTime(5, 15));
    page->typeCombo()->setCurrentIndex(1);
    // The reset is made on the inventory's settings object, the one the page's model works with.
    // No page method is called: the page has to follow by itself.
    f.inventory.settings()->reset();
    QVERIFY(!page->runCheckBox()->isChecked());
    QVERIFY(!page->scheduleBlock()->isEnabled());
    QCOMPARE(page->timeEdit()->time(), QTime(2, 0));
    QCOMPARE(page->typeCombo()->currentText(), QStringLiteral("Express scan"));
    QList<bool> ticked;
    for (QCheckBox* box : page->dayCheckBoxes())
        ticked << box->isChecked();
    QCOMPARE(ticked, (QList<bool>{false, false, false, false, false, false, true}));
    // Shown, not stored again.
    for (const Settings::Key key : {Settings::ScheduleTime, Settings::ScheduleDays, Settings::HasSchedule})
        QVERIFY(!Settings().contains(key, Settings::Scan));
}

void tst_SchedulerCxPages::cxStates_data()
{
    // The column `log` tells whether the connection log is shown and `other` whether the link to
    // the details is. Connecting is the one state that shows the log and hides the details.
    QTest::addColumn<CentralProtectionState>("state");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("other");

    using S = CentralProtectionState;
    // Accepted covers two texts. The log entry that cxStates() adds decides between them: a
    // successful connection gives "Connected", a mere attempt gives "Connected (offline)".
    QTest::newRow("1, connected") << S::Accepted << true << "Connected" << false << true;
    QTest::newRow("1, offline") << S::Accepted << false << "Connected (offline)" << false << true;
    QTest::newRow("2") << S::Connecting << false << "In progress…" << true << false;
    QTest::newRow("3") << S::Pending << false << "Waiting for approval from anti-virus network administrator…"
                       << false << true;
    // An empty text means that the expected words come from the error translator. That belongs to
    // an inventory, which exists only once the test itself runs.
    QTest::newRow("4") << S::Error << false << QString() << false << true;
}

void tst_SchedulerCxPages::cxStates()
{
    QFETCH(CentralProtectionState, state);
    QFETCH(bool, online);
    QFETCH(QString, text);
    Fixture f;
    auto* page = f.make<ToolsCXWidget>();
    QCOMPARE(page->objectName(), QStringLiteral("ov_8_gui_settings_cxmode"));
    // isHidden() is used throughout because the window is not shown in this test: isVisible()
    // would be false for every widget, while isHidden() tells whether the page itself hid the
    // widget.
    QVERIFY(page->statusBlock()->isHidden());
    QVERIFY(!page->enableCheckBox()->isChecked());
    // The details open first, so that state 2 has something to hide.
    page->otherToggle()->toggle();

    const QTime at(10, 11, 12);
    f.cx()->appInfoReceived(
        agentReport(state, {logEntry(at, online ? ov::CXLog::kConnectedOk : ov::CXLog::kConnecting)}));
    QVERIFY(page->enableCheckBox()->isChecked());
    QVERIFY(!page->statusBlock()->isHidden());
    if (text.isEmpty())
        text = f.inventory.errorTranslator()->errorTextOrName(ov::EC_PERMISSION_DENIED);
    QCOMPARE(page->stateText()->text(), text);
    QTEST(!page->logView()->isHidden(), "log");
    QTEST(!page->otherToggle()->isHidden(), "other");
    QCOMPARE(page->serverValue()->toPlainText(), QStringLiteral("srv.example:2193"));
    // The station and certificate fields are expected to be shown exactly when the toggle is. In
    // the Connecting row the toggle was opened beforehand, so this also checks that hiding it
    // takes the open details along.
    const bool details = !page->otherToggle()->isHidden();
    QCOMPARE(!page->stationValue()->isHidden(), details);
    QCOMPARE(!page->certificatesValue()->isHidden(), details);
    if (details) {
        QCOMPARE(page->stationValue()->toPlainText(), QStringLiteral("station-7"));
        QCOMPARE(page->certificatesValue()->toPlainText(), QStringLiteral("cert-a,\ncert-b"));
    }
    f.cx()->reset();
    QVERIFY(page->statusBlock()->isHidden());
    QVERIFY(!page->enableCheckBox()->isChecked());
}

void tst_SchedulerCxPages::cxLog()
{
    Fixture f;
    auto* page = f.make<ToolsCXWidget>();
    QList<ov::CXLog> log;
    // Seven entries, oldest first. The view is expected to show the newest five in reverse order,
    // from 09:00:06 back to 09:00:02, so the first two attempts drop out.
    log << logEntry(QTime(9, 0, 0), ov::CXLog::kConnecting) << logEntry(QTime(9, 0, 1), ov::CXLog::kConnecting)
        << logEntry(QTime(9, 0, 2), ov::CXLog::kConnectedOk) << logEntry(QTime(9, 0, 3), -1)
        << logEntry(QTime(9, 0, 4), ov::CXLog::kPausedMs, 30000)
        << logEntry(QTime(9, 0, 5), ov::CXLog::kError, ov::CX_BAD_CREDENTIALS)
        << logEntry(QTime(9, 0, 6), ov::CXLog::kConnecting);
    f.cx()->appInfoReceived(agentReport(CentralProtectionState::Connecting, log));
    const ErrorTranslator* errors = f.inventory.errorTranslator();
    QCOMPARE(page->logView()->toPlainText(),
             QStringLiteral("09:00:06 Connecting…\n09:00:05 Error: %1\n09:00:04 Next attempt in 30000 ms…\n"
                            "09:00:03 Error: %2\n09:00:02 Connected.")
                 .arg(errors->cxErrorText(ov::CX_BAD_CREDENTIALS), errors->cxErrorText(1)));
    // A report replaces the log and does not add to it: one without entries empties the view.
    f.cx()->appInfoReceived(agentReport(CentralProtectionState::Connecting));
    QCOMPARE(page->logView()->toPlainText(), QString());
}

void tst_SchedulerCxPages::cxStorageTime_data()
{
    QTest::addColumn<quint64>("ms");
    // The column `current` is the combo entry selected, the offered time nearest to the stored
    // one; `shown` is the text on the closed box, which keeps the exact time. Two weeks are 14
    // days, 7 from a week but 16 from a month of 30 days, so the selection is "One week" while the
    // box reads "2 weeks".
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");

    QTest::newRow("not limited") << quint64(0) << "Not limited" << "Not limited";
    QTest::newRow("a month") << quint64(2592000000) << "One month" << "One month";
    QTest::newRow("two weeks") << quint64(1209600000) << "One week" << "2 weeks";
    // One millisecond is numerically closest to 0 and still selects "One week": "Not limited"
    // stands for exactly 0 and takes no part in the search for the nearest entry.
    QTest::newRow("one msec") << quint64(1) << "One week" << "One msec";
    QTest::newRow("msec") << quint64(1500) << "One week" << "1500 msec";
    // The text uses a unit that divides the time evenly: 90000 ms would be one and a half minutes
    // and so reads 90 sec, and 1500 ms is no whole number of seconds and stays in msec.
    QTest::newRow("sec") << quint64(90000) << "One week" << "90 sec";
    QTest::newRow("hours") << quint64(5 * 3600000) << "One week" << "5 hours";
    QTest::newRow("one day") << quint64(86400000) << "One week" << "One day";
    // 20 days lie 10 from a month of 30 days and 13 from a week.
    QTest::newRow("20 days: nearer a month") << quint64(20) * 86400000 << "One month" << "20 days";
    QTest::newRow("two years") << quint64(2) * 31536000000 << "One year" << "730 days";
    // This value does not fit a 32-bit integer. The last digit would be lost or changed if any
    // step between the cache and the text narrowed it.
    QTest::newRow("beyond int") << quint64(3000000000001) << "One year" << "3000000000001 msec";
}

void tst_SchedulerCxPages::cxStorageTime()
{
    QFETCH(quint64, ms);
    Fixture f;
    auto* page = f.make<ToolsCXWidget>();
    // A different value goes in first, so that the row's own value is a real change. For the row
    // with 0, "Not limited" then cannot be merely what the combo showed from the start.
    giveStorageTime(f.inventory.appConfigModel(), 1);
    giveStorageTime(f.inventory.appConfigModel(), ms);
    QTEST(page->storageCombo()->currentText(), "current");
    QTEST(page->storageCombo()->displayText(), "shown");

    // Choosing an entry sends its time alone.
    QList<ov::AppConfig> sent;
    connect(f.inventory.appConfigModel(), &AppConfigModel::setAppConfig, this,
            [&sent](const ov::AppConfig& config) { sent << config; });
    CustomComboBox* combo = page->storageCombo();
    const int year = combo->findText(QStringLiteral("One year"));
    // Setting the index from code does not emit textActivated(), so the signal is emitted by hand
    // as a user's choice would. The count of one below also shows that the index change alone
    // sends nothing.
    combo->setCurrentIndex(year);
    emit combo->textActivated(combo->itemText(year));
    QCOMPARE(sent.count(), 1);
    const ov::AppConfig config = sent.first();
    QCOMPARE(config.app(), ov::APP_CXAGENT);
    QCOMPARE(config.GetExtension(ov::cxagent_config).srv_msg_autoremove(), quint64(31536000000));
}

void tst_SchedulerCxPages::cxEnableBox()
{
    QFETCH(bool, screenReader);
    orvtest::TempDir dir;
    const QString record = dir.filePath(QStringLiteral("record"));
    orvtest::setEnv("FAKEAUTH_RECORD", QFile::encodeName(record));
    Fixture f;
    // Without a token the box is disabled and a click would have no effect.
    f.inventory.connectionManager()->privilegesModel()->setToken("token");
    AuthProcessKeeper* keeper = f.inventory.connectionManager()->authProcessKeeper();
    keeper->setProgram(orvtest::programPath(QStringLiteral("fakeauth")));
    auto* page = f.make<ToolsCXWidget>();
    QCheckBox* box = page->enableCheckBox();
    QVERIFY(box->isEnabled());

    // Off: the box stays off, the tool runs with the central-protection type.
    QSignalSpy finished(keeper, &AuthProcessKeeper::finished);
    QVERIFY(change(box, screenReader));
    // The box shows the agent's state, not the user's wish: it may turn on only when the agent
    // reports the mode, so the page puts it back while the tool runs.
    QVERIFY(!box->isChecked());
    QCOMPARE(keeper->type(), Auth::CXAuthentification);
    QTRY_COMPARE(finished.count(), 1);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // value() gives an empty array for a line that is not there, so a short record fails the
    // comparison instead of reading out of range.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("run"));
    QCOMPARE(QString::fromUtf8(lines.value(1)), AuthProcessKeeper::arguments(Auth::CXAuthentification, {}).first());
    orvtest::unsetEnv("FAKEAUTH_RECORD");

    // On: the box stays on and the question comes; No sends nothing.
    f.window.show();
    f.cx()->appInfoReceived(agentReport(CentralProtectionState::Accepted));
    // Counts the requests that would leave the mode. Together with the box still ticked, a count
    // of 0 shows that answering No changes nothing.
    QSignalSpy request(f.cx(), &CXModel::disconnectFromCXRequest);
    QString title;
    const auto watch = orvtest::onNextModal<ToolsCXDisconnectDialog>([&title](ToolsCXDisconnectDialog* dialog) {
        title = dialog->windowTitle();
        dialog->noButton()->click();
    });
    QVERIFY(change(box, screenReader));
    QVERIFY(box->isChecked());
    QCOMPARE(title, QStringLiteral("Disable central protection"));
    QCOMPARE(request.count(), 0);
}

void tst_SchedulerCxPages::cxStorageRowAndRights()
{
    Fixture f;
    auto* page = f.make<ToolsCXWidget>();
    // No token: both locked; the status stays readable.
    QVERIFY(!page->enableCheckBox()->isEnabled());
    QVERIFY(!page->storageRow()->isEnabled());
    // The token governs only whether the row is enabled. Whether it is shown at all is a separate
    // matter, decided by the subscription below.
    f.inventory.connectionManager()->privilegesModel()->setToken("token");
    QVERIFY(page->enableCheckBox()->isEnabled());
    QVERIFY(page->storageRow()->isEnabled());
    // The row follows whether the agent shows server messages.
    QVERIFY(page->storageRow()->isHidden());
    f.inventory.srvMessagesModel()->onShowNotificationsSubscribed(true);
    QVERIFY(!page->storageRow()->isHidden());
    f.inventory.srvMessagesModel()->onShowNotificationsSubscribed(false);
    QVERIFY(page->storageRow()->isHidden());
}

// The stand-in configuration daemon with the program connected to it and
// holding a token the daemon issued.
struct tst_SchedulerCxPages::Daemon
{
    // Declared first and so removed last: the daemon's socket and data directory lie inside it.
    orvtest::TempDir dir;
    orv::StandinHost host;
    // Not owned: it is a service of the host, and null until start() has looked it up.
    orv::ConfigdStandin* configd = nullptr;
    std::unique_ptr<ModelInventory> inventory;

    // Returns false on failure, because the QVERIFY macros return without a value and cannot be
    // used in a function with a result. The tests check it with QVERIFY, since the members may be
    // unusable after a failure.
    bool start()
    {
        orv::StandinOptions options;
        options.sockets.insert(QStringLiteral("configd"), dir.filePath(QStringLiteral(".public")));
        options.dataDir = dir.mkdir(QStringLiteral("lib"));
        QString error;
        if (!host.start(options, &error))
            return false;
        configd = qobject_cast<orv::ConfigdStandin*>(host.service(QStringLiteral("configd")));
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(configd->socketPath()));
        inventory = std::make_unique<ModelInventory>();
        inventory->init(false);
        ConnectionManager* connections = inventory->connectionManager();
        // A short interval, because disconnectDialogAgainstTheDaemon() cuts the connection and
        // then waits for the program to come back by itself.
        connections->setRetryInterval(std::chrono::milliseconds(100));
        // The stand-in runs as this user, who need not be root.
        connections->setElevationPeerCheck(&orv::peerIsRootOrSelf);
        connections->connectToConfigd();
        if (!QTest::qWaitFor([connections] { return connections->isConfigdConnected(); }, orvtest::scaledMs(10000)))
            return false;
        // The token is issued by the host's own store, so the daemon knows it when a request
        // carries it. A made-up string, as the Fixture tests use, would do only where nobody
        // checks it.
        connections->onPrivilegesReceived(host.context()->tokens().issue());
        return connections->hasPrivileges();
    }
    ~Daemon()
    {
        // The client goes first, while the daemon it is connected to still runs; the host and the
        // directory follow as members.
        inventory.reset();
        orvtest::unsetEnv("ORV_PUBLIC_SOCKET");
    }
};

void tst_SchedulerCxPages::schedulerTellsTheAgent()
{
    Daemon daemon;
    QVERIFY(daemon.start());
    Settings* settings = daemon.inventory->settings();
    orvtest::AgentThread agent(m_busAddress, settings->fileName());
    QVERIFY(agent.registered);
    // Declared after the daemon, so the page is destroyed while the inventory it points to still
    // exists.
    ToolsSchedulerWidget page(daemon.inventory.get(), nullptr);
    page.runCheckBox()->click();
    // The call crosses the session bus to an agent that runs in a thread of its own, so it is
    // waited for and not read at once.
    QTRY_COMPARE(agent.agent.seen().size(), 1);
    // The store read again (restore defaults): the page tells the agent.
    settings->reset();
    QTRY_COMPARE(agent.agent.seen().size(), 2);
    QVERIFY(!page.runCheckBox()->isChecked());
}

void tst_SchedulerCxPages::restoreDefaultsTellsTheAgentOnce_data()
{
    QTest::addColumn<bool>("fileCheck");
    QTest::newRow("with the scheduler tab") << true;
    QTest::newRow("without the scheduler tab") << false;
}

void tst_SchedulerCxPages::restoreDefaultsTellsTheAgentOnce()
{
    QFETCH(bool, fileCheck);
    Fixture f;
    orvtest::setInstalled(f.inventory.installedAppsModel(),
                          fileCheck ? QList<ov::Application>{ov::APP_FILE_CHECK} : QList<ov::Application>{});
    f.inventory.connectionManager()->privilegesModel()->setToken("token");
    orvtest::AgentThread agent(m_busAddress, f.inventory.settings()->fileName());
    QVERIFY(agent.registered);
    ToolsWidget window(&f.inventory, nullptr);
    // The file check component decides whether the scheduler tab exists; page() gives null for an
    // absent tab.
    QCOMPARE(window.tabWidget()->page(ToolsTab::SCHEDULER) != nullptr, fileCheck);
    auto* general = qobject_cast<ToolsMainWidget*>(window.tabWidget()->page(ToolsTab::MAIN));
    QVERIFY(general);
    QVERIFY(general->restoreButton()->isEnabled());

    // The scheduler page tells the agent once it has read the store again;
    // without it the general page does. Either way once.
    const auto watch = orvtest::onNextModal<QMessageBox>(
        [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    general->restoreButton()->click();
    QTRY_COMPARE(agent.agent.seen().size(), 1);
    // QTRY_COMPARE stops as soon as the count is one, and a second call might still be under way.
    // Watching for another 300 ms is what proves "once".
    QVERIFY(orvtest::expectNothingFor(300, [&] { return agent.agent.seen().size() > 1; }));
}

void tst_SchedulerCxPages::disconnectDialogAgainstTheDaemon()
{
    Daemon daemon;
    QVERIFY(daemon.start());
    daemon.configd->setCentralProtection(true, QStringLiteral("cx.example:2193"));
    ModelInventory* inventory = daemon.inventory.get();
    // The mode was switched on in the daemon, and the model learns of it over the socket some time
    // later.
    QTRY_VERIFY(inventory->cxModel()->state() != CentralProtectionState::None);
    ToolsCXDisconnectDialog dialog(inventory, nullptr);
    dialog.show();

    // Refused: busy, then the buttons back.
    orv::FaultRule refuse;
    refuse.tag = QStringLiteral("DISCONNECT_FROM_CX_RESPONSE");
    // The rule spends itself on one response. The later requests of this test are answered
    // normally, or by the rule added for them.
    refuse.times = 1;
    refuse.error = ov::EC_PERMISSION_DENIED;
    daemon.configd->faults().add(refuse);
    dialog.yesButton()->click();
    QVERIFY(dialog.isBusy());
    QVERIFY(!dialog.yesButton()->isEnabled());
    QVERIFY(!dialog.noButton()->isEnabled());
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(dialog.yesButton()->isEnabled());
    QVERIFY(dialog.noButton()->isEnabled());
    // After a refusal the dialog stays open for another try, and the daemon is still in the mode.
    QVERIFY(dialog.isVisible());
    QVERIFY(daemon.configd->centralProtectionOn());

    // No answer, and the daemon goes: the buttons back as well.
    orv::FaultRule silence;
    silence.tag = QStringLiteral("DISCONNECT_FROM_CX_RESPONSE");
    silence.times = 1;
    silence.drop = true;
    daemon.configd->faults().add(silence);
    dialog.yesButton()->click();
    // The second request, after the refused one. Waiting until the daemon has counted it makes
    // sure that the connection is cut with the request received and its answer withheld, not
    // before it was sent.
    QTRY_COMPARE(daemon.configd->requestCount(QStringLiteral("DISCONNECT_FROM_CX_REQUEST")), 2);
    QVERIFY(dialog.isBusy());
    daemon.configd->closeConnections();
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(dialog.yesButton()->isEnabled());

    // Confirmed: the dialog closes and the mode is off. (The daemon left the
    // mode when it dropped its answer.)
    QTRY_VERIFY(inventory->connectionManager()->isConfigdConnected());
    daemon.configd->setCentralProtection(true, QStringLiteral("cx.example:2193"));
    QTRY_VERIFY(inventory->cxModel()->state() != CentralProtectionState::None);
    // The token may have gone with the lost connection. A new one is taken only in that case,
    // since the request needs one.
    if (!inventory->connectionManager()->hasPrivileges())
        inventory->connectionManager()->onPrivilegesReceived(daemon.host.context()->tokens().issue());
    dialog.yesButton()->click();
    QTRY_VERIFY(!dialog.isVisible());
    // A successful disconnect closes the dialog with Rejected and not Accepted, so the result code
    // does not tell success. The mode is checked instead, first in the daemon and then in the
    // model.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!daemon.configd->centralProtectionOn());
    QTRY_COMPARE(inventory->cxModel()->state(), CentralProtectionState::None);
}

void tst_SchedulerCxPages::screenshots()
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ORV_SCREENSHOT_DIR names no directory");
    // A QVERIFY in this lambda returns from the lambda only: the test is marked as failed, but the
    // remaining pictures are still taken.
    const auto save = [&dir](QWidget* widget, const QString& name, bool contrast) {
        // The settings window is as large as its page: no room to spare.
        if (!qobject_cast<QDialog*>(widget))
            widget->resize(640, 10);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1-%2.png").arg(name, contrast ? "contrast" : "normal");
        QVERIFY(widget->grab().save(QDir(dir).filePath(file)));
    };
    const auto files = [](const QStringList& paths) {
        FileList out;
        for (const QString& p : paths)
            out << File(p.toStdString(), false, true);
        return out;
    };
    // Each look gets a fixture of its own, so nothing set for the normal pictures shows up in
    // those with high contrast.
    for (const bool contrast : {false, true}) {
        Fixture f;
        orvtest::setDesktopHighContrast(f.inventory.themeModel()->colorManager(), contrast);
        orvtest::setInstalled(f.inventory.installedAppsModel(), {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL,
                                                                  ov::APP_GATED, ov::APP_LINUX_FIREWALL,
                                                                  ov::APP_CXAGENT});
        f.inventory.connectionManager()->privilegesModel()->setToken("token");
        f.window.resize(640, 10);

        auto* exclusions = f.make<ToolsExclusionWidget>();
        save(&f.window, QStringLiteral("settings-exclusion"), contrast);
        ScanExclusionsDialog* scan = exclusions->scanDialog();
        scan->model()->addItems(files({"/home/user/vm-images", "/var/cache/build", "/srv/backup/*.tar"}));
        scan->model()->setCorvelExclusions(files({"/proc", "/home/user/vm-images"}));
        scan->chooser()->view()->selectRow(1);
        save(scan, QStringLiteral("settings-exclusion-paths"), contrast);
        scan->hide();
        GateExclusionsDialog* web = exclusions->gateDialog();
        web->onListsChanged({"ads.example", "tracker.example"}, {"intranet.example", "wiki.example"});
        web->addressField()->setText(QStringLiteral("news.example"));
        save(web, QStringLiteral("settings-exclusion-web"), contrast);
        web->hide();
        GateProcExclusionsDialog* apps = exclusions->gateProcDialog();
        apps->onListChanged(files({"/usr/bin/backup-agent", "/opt/vendor/bin/sync"}));
        save(apps, QStringLiteral("settings-exclusion-apps"), contrast);
        apps->hide();
        // The window's layout would stack the next page below this one, so each page is deleted
        // before another is made.
        delete exclusions;

        auto* scheduler = f.make<ToolsSchedulerWidget>();
        scheduler->runCheckBox()->click();
        scheduler->dayCheckBoxes()[2]->click();
        scheduler->typeCombo()->setCurrentIndex(2);
        save(&f.window, QStringLiteral("settings-scheduler"), contrast);
        f.cx()->appInfoReceived(agentReport(CentralProtectionState::Accepted));
        save(&f.window, QStringLiteral("settings-scheduler-locked"), contrast);
        f.cx()->reset();
        delete scheduler;

        // Both are needed for the storage row: the subscription makes it visible, and the two
        // weeks give it a text that differs from its entries.
        f.inventory.srvMessagesModel()->onShowNotificationsSubscribed(true);
        giveStorageTime(f.inventory.appConfigModel(), quint64(1209600000));
        auto* cx = f.make<ToolsCXWidget>();
        save(&f.window, QStringLiteral("settings-cxmode-off"), contrast);
        f.cx()->appInfoReceived(agentReport(CentralProtectionState::Accepted,
                                            {logEntry(QTime(9, 0, 2), ov::CXLog::kConnectedOk)}));
        cx->otherToggle()->toggle();
        save(&f.window, QStringLiteral("settings-cxmode-connected"), contrast);
        QList<ov::CXLog> log;
        // Odd entries are pauses of 30000 ms and even ones errors with code 1. With seven of them
        // the log view is full and leaves out the oldest two.
        for (int i = 0; i < 7; ++i)
            log << logEntry(QTime(9, 0, i), i % 2 ? ov::CXLog::kPausedMs : ov::CXLog::kError, i % 2 ? 30000 : 1);
        f.cx()->appInfoReceived(agentReport(CentralProtectionState::Connecting, log));
        save(&f.window, QStringLiteral("settings-cxmode-connecting"), contrast);
        // On the stack although it has a parent: it is declared after the fixture and so destroyed
        // first, which removes it from its parent before the page is deleted.
        ToolsCXDisconnectDialog question(&f.inventory, cx);
        save(&question, QStringLiteral("settings-cxmode-disconnect"), contrast);
        question.yesButton()->click();
        save(&question, QStringLiteral("settings-cxmode-disconnecting"), contrast);
    }
}

// Takes the place of QTEST_MAIN because the test class needs the bus address. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_SchedulerCxPages)
#include "tst_schedulercxpages.moc"
