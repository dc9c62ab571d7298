// The tray icon manager over a recording variant: the state it shows by
// precedence, the menu entries by component state, the disconnected menu,
// the lock around an administrator prompt and the choice of variant.
#include "agent/tray/trayiconmanager.h"
#include "core/settings.h"
#include "tests/support/logcapture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// A variant that keeps what it was told.
class RecordingTrayIcon : public TrayIcon
{
    Q_OBJECT
public:
    // One menu entry as last set. Both flags start true, so an entry the manager forgets to hide
    // turns up in visibleEntries and fails the comparison.
    struct Item
    {
        bool visible = true;
        bool enabled = true;
        QString icon;
        QString text;
    };

    // The texts set here are the starting point the manager builds on. The update and monitor
    // entries begin with an empty text, so a label seen there in a test came from the manager.
    RecordingTrayIcon(bool statusNotice, const QString& productName, QObject* parent)
        : TrayIcon(parent)
        , statusNotice(statusNotice)
        , productName(productName)
    {
        // What the variants make themselves.
        items[OpenItem].text = QStringLiteral("Open");
        items[StatusItem].text = QStringLiteral("Loading…");
        // Disabled from the start, which is why the tests expect "Loading… (disabled)" once this
        // entry is the one left visible.
        items[StatusItem].enabled = false;
    }

    // Keeps the last pair told. A test thus sees the outcome of a run of reports, not the steps
    // between.
    void setState(int s, int c) override
    {
        state = s;
        code = c;
        ++stateCalls;
    }
    void setShowIcon(bool show) override { showIcon = show; }
    void setItemVisible(int item, bool visible) override
    {
        // The index is checked before it reaches the fixed array below; an item outside the menu
        // is dropped without a trace.
        if (isItem(item))
            items[item].visible = visible;
    }
    void setItemIcon(int item, const QString& name) override
    {
        if (isItem(item))
            items[item].icon = name;
    }
    void setItemEnabled(int item, bool enabled) override
    {
        if (isItem(item))
            items[item].enabled = enabled;
    }
    void setItemText(int item, const QString& text) override
    {
        if (isItem(item))
            items[item].text = text;
    }
    void showNotification(const Notification& note) override
    {
        // notes and stateWhenNoticed grow together, so index i in both belongs to the same notice.
        // A -1 in the second would mean the notice came before any setState.
        notes.append(note);
        // A notice handed over comes after the state.
        stateWhenNoticed.append(state);
    }
    // The exchange empties the list as it returns it, so a second call yields nothing and a notice
    // cannot be passed on twice.
    QList<Notification> takeHeldNotices() override { return std::exchange(held, {}); }
    // Those out to a server it gives up are held, as not shown.
    void giveUpServer() override { held += std::exchange(out, {}); }
    void setProductName(const QString& name) override { productName = name; }

    // The entries a user can see, as "text" or "text (disabled)".
    QStringList visibleEntries() const
    {
        // The list follows the item numbers, not the order in which the manager made the calls:
        // update, open, Corvel, gate, status. The expected lists in the tests rely on that order.
        QStringList entries;
        for (int i = UpdateItem; i <= StatusItem; ++i) {
            // The parentheses around the conditional are needed: + binds tighter than ?:, and the
            // suffix has to join the text before << appends it as one string.
            if (items[i].visible)
                entries << items[i].text + (items[i].enabled ? QString() : QStringLiteral(" (disabled)"));
        }
        return entries;
    }

    // Fixed for the life of the object, so a change of choice can show only as another object from
    // the factory.
    const bool statusNotice;
    QString productName;
    // Both stay -1 until the manager first calls setState.
    int state = -1;
    int code = -1;
    int stateCalls = 0;
    bool showIcon = true;
    // Indexed by the item number itself, hence one more element than StatusItem, the last item.
    Item items[StatusItem + 1];
    QList<Notification> notes;
    QList<int> stateWhenNoticed;
    // Not shown yet: what takeHeldNotices gives away.
    QList<Notification> held;
    // Out to a server.
    QList<Notification> out;
};

// The manager under test with a factory that makes recording variants and remembers them. Tests
// act on the manager, or emit a variant's signals, and then read what the current variant was
// told.
struct Fixture
{
    Fixture()
        : manager(&settings, QStringLiteral("Orvane"),
                  [this](bool statusNotice, const QString& name, QObject* parent) {
                      // The parent is the one the manager passes in; the fixture keeps no
                      // ownership of the icon.
                      auto* icon = new RecordingTrayIcon(statusNotice, name, parent);
                      // The list is not pruned when a variant is deleted, so its size counts the
                      // variants made so far; a deleted one leaves a null pointer behind.
                      made.append(icon);
                      return icon;
                  })
    {
    }

    // Asks the manager anew at each call, so after a switch it gives the new variant. Hold the
    // result in a variable when the old one is still of interest.
    RecordingTrayIcon* icon() const { return qobject_cast<RecordingTrayIcon*>(manager.icon()); }
    // Returns a copy: a later call to the manager does not change an item already fetched.
    RecordingTrayIcon::Item item(int i) const { return icon()->items[i]; }

    // Every component installed and in order.
    void allWell()
    {
        // These are component reports and do not connect the manager. Tests call setConnected on
        // their own, before or after.
        manager.setCorvelState(true, TrayIconManager::Running);
        manager.setGateState(true, TrayIconManager::Running);
        manager.setUpdaterState(true, TrayIconManager::UpToDate, false, 0);
    }

    // The order of these members matters. The manager's constructor gets the settings and a
    // factory that appends to made, so both must exist before it; on destruction the manager goes
    // first, while both are still alive.
    Settings settings;
    QList<QPointer<RecordingTrayIcon>> made;
    TrayIconManager manager;
};

} // namespace

// Each test function builds its own Fixture, so no manager or variant carries over. What can carry
// over is the stored setting, which init puts back.
class tst_TrayIconManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadingUntilConnected();
    void statePrecedence_data();
    void statePrecedence();
    void monitorEntries_data();
    void monitorEntries();
    void updateEntry_data();
    void updateEntry();
    void reportsWhileDisconnected();
    void lockAroundThePrompt();
    void variantChosenBySettings();
    void statusNoticeGivesWay();
    void choicesAndNotices();
    void heldNoticesNamedAtExit();
};

// QTest runs this before each test function and each data row. A test that failed halfway with the
// status notice chosen therefore does not change the variant the next one starts with.
void tst_TrayIconManager::init()
{
    Settings().setValue(false, Settings::UseNotificationStatus, Settings::Agent);
}

void tst_TrayIconManager::loadingUntilConnected()
{
    Fixture f;
    QVERIFY(!f.icon()->statusNotice);
    // Reported before the connection on purpose: with every component in order, the state must
    // still be NoConnection.
    f.allWell();
    QCOMPARE(f.icon()->state, int(TrayIcon::NoConnection));
    QCOMPARE(f.icon()->visibleEntries(), QStringList{"Loading… (disabled)"});
    // The recording variant starts without icons, so this name was set by the manager, and before
    // any connection.
    QCOMPARE(f.item(TrayIcon::OpenItem).icon, QStringLiteral("gray_icon_16px.png"));
    QCOMPARE(f.icon()->productName, QStringLiteral("Orvane"));

    // Nothing is reported again here. The entries checked below come from what the manager stored
    // while it was not connected.
    f.manager.setConnected();
    QCOMPARE(f.icon()->state, int(TrayIcon::Normal));
    QCOMPARE(f.icon()->code, 0);
    QVERIFY(f.item(TrayIcon::OpenItem).visible);
    QVERIFY(f.item(TrayIcon::OpenItem).enabled);
    QVERIFY(!f.item(TrayIcon::StatusItem).visible);
    QCOMPARE(f.icon()->visibleEntries(),
             (QStringList{"Update", "Open", "Disable Corvel Guard", "Disable Corvel Gate"}));

    // The same two checks as at the start: losing the connection hides the entries again instead
    // of leaving them as they were.
    f.manager.setDisconnected();
    QCOMPARE(f.icon()->state, int(TrayIcon::NoConnection));
    QCOMPARE(f.icon()->visibleEntries(), QStringList{"Loading… (disabled)"});
}

// Most rows put a lesser trouble beside the expected one, so the order of precedence decides. From
// the top: no connection, outdated, gate error, gate stopped, Corvel error, Corvel stopped.
void tst_TrayIconManager::statePrecedence_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("outdated");
    QTest::addColumn<bool>("gateInstalled");
    QTest::addColumn<int>("gate");
    QTest::addColumn<bool>("corvelInstalled");
    QTest::addColumn<int>("corvel");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("code");

    using M = TrayIconManager;
    // An int, as are the casts in the rows: QTest checks the type of a value against its column,
    // and an enumerator would not match an int column.
    const int alert = TrayIcon::Alert;
    // Everything is wrong at once, yet the code is 0: outside the alert state no reason is passed
    // along.
    QTest::newRow("no connection over everything") << false << true << true << int(M::Error) << true << int(M::Error)
                                                   << int(TrayIcon::NoConnection) << 0;
    QTest::newRow("all well") << true << false << true << int(M::Running) << true << int(M::Running)
                              << int(TrayIcon::Normal) << 0;
    QTest::newRow("outdated over monitor errors")
        << true << true << true << int(M::Error) << true << int(M::Error) << alert << int(TrayIcon::UpdateRequired);
    QTest::newRow("web error over web stopped and file error")
        << true << false << true << int(M::Error) << true << int(M::Error) << alert << int(TrayIcon::GateFailed);
    QTest::newRow("web stopped over file error")
        << true << false << true << int(M::Stopped) << true << int(M::Error) << alert << int(TrayIcon::GateDisabled);
    QTest::newRow("file error") << true << false << true << int(M::Running) << true << int(M::Error) << alert
                                << int(TrayIcon::CorvelFailed);
    // Custom settings on the gate count as no alert, so the check goes on to Corvel and finds it
    // stopped.
    QTest::newRow("file stopped") << true << false << true << int(M::CustomSettings) << true << int(M::Stopped)
                                  << alert << int(TrayIcon::CorvelDisabled);
    // The gate reports an error but is not installed, so its state is passed over and the stopped
    // Corvel sets the code.
    QTest::newRow("web monitor not installed") << true << false << false << int(M::Error) << true << int(M::Stopped)
                                               << alert << int(TrayIcon::CorvelDisabled);
    QTest::newRow("neither installed") << true << false << false << int(M::Error) << false << int(M::Stopped)
                                       << int(TrayIcon::Normal) << 0;
    // States on the way to another one leave the icon normal, though the menu entries do change
    // for them, see monitorEntries_data.
    QTest::newRow("starting and stopping are no alert") << true << false << true << int(M::Starting) << true
                                                        << int(M::Stopping) << int(TrayIcon::Normal) << 0;
}

void tst_TrayIconManager::statePrecedence()
{
    QFETCH(bool, connected);
    QFETCH(bool, outdated);
    QFETCH(bool, gateInstalled);
    QFETCH(int, gate);
    QFETCH(bool, corvelInstalled);
    QFETCH(int, corvel);

    Fixture f;
    // Without this call the manager stays as constructed, which is the unconnected case.
    if (connected)
        f.manager.setConnected();
    // The updater state is UpToDate in every row; the alert comes from the outdated flag alone.
    f.manager.setUpdaterState(true, TrayIconManager::UpToDate, outdated, 0);
    f.manager.setGateState(gateInstalled, gate);
    f.manager.setCorvelState(corvelInstalled, corvel);

    QTEST(f.icon()->state, "state");
    QTEST(f.icon()->code, "code");
    // What the manager answers when asked must agree with what it last told the variant.
    QCOMPARE(f.manager.status().state, f.icon()->state);
}

// The rows give the report and the entry expected after it. Since the test first reports the
// monitor as running, a row that expects the running look may mean that the report left the entry
// untouched.
void tst_TrayIconManager::monitorEntries_data()
{
    QTest::addColumn<bool>("gate");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    const QString guard = QStringLiteral("i16_menu_guard.png");
    const QString guardAlert = QStringLiteral("i16_menu_guard_alert.png");
    const QString gate = QStringLiteral("i16_menu_gate.png");
    const QString gateAlert = QStringLiteral("i16_menu_gate_alert.png");
    using M = TrayIconManager;
    QTest::newRow("file running") << false << true << int(M::Running) << true << guard << "Disable Corvel Guard" << true;
    QTest::newRow("file stopped") << false << true << int(M::Stopped) << true << guardAlert << "Enable Corvel Guard"
                                  << true;
    // An error keeps the "Disable" label, as the monitor is not stopped; only the icon turns to
    // the alert one.
    QTest::newRow("file error") << false << true << int(M::Error) << true << guardAlert << "Disable Corvel Guard"
                                << true;
    // While starting or stopping the entry is disabled, so it cannot be chosen again before the
    // change is done.
    QTest::newRow("file starting") << false << true << int(M::Starting) << true << guardAlert
                                   << "Corvel Guard is starting…" << false;
    QTest::newRow("file stopping") << false << true << int(M::Stopping) << true << guardAlert
                                   << "Corvel Guard is stopping…" << false;
    // Outside the table: the entry as it was (running, set first).
    QTest::newRow("file custom is unknown") << false << true << int(M::CustomSettings) << true << guard
                                            << "Disable Corvel Guard" << true;
    QTest::newRow("file unknown") << false << true << 17 << true << guard << "Disable Corvel Guard" << true;
    // Only the visibility changes. The error reported along with it reaches neither icon nor text,
    // which stay as the running report set them.
    QTest::newRow("file not installed") << false << false << int(M::Error) << false << guard << "Disable Corvel Guard"
                                        << true;
    QTest::newRow("web running") << true << true << int(M::Running) << true << gate << "Disable Corvel Gate" << true;
    QTest::newRow("web stopped") << true << true << int(M::Stopped) << true << gateAlert << "Enable Corvel Gate"
                                 << true;
    QTest::newRow("web error") << true << true << int(M::Error) << true << gateAlert << "Disable Corvel Gate" << true;
    QTest::newRow("web starting") << true << true << int(M::Starting) << true << gateAlert
                                  << "Corvel Gate is starting…" << false;
    QTest::newRow("web stopping") << true << true << int(M::Stopping) << true << gateAlert
                                  << "Corvel Gate is stopping…" << false;
    // Known for the gate but not for Corvel: here the entry gets its own text and is disabled,
    // where the Corvel row above keeps the earlier entry.
    QTest::newRow("web custom settings") << true << true << int(M::CustomSettings) << true << gate
                                         << "Corvel Gate (custom settings)" << false;
    // A value below the known states is treated like 17 above: the entry stays as it was.
    QTest::newRow("web unknown") << true << true << -1 << true << gate << "Disable Corvel Gate" << true;
    QTest::newRow("web not installed") << true << false << int(M::Stopped) << false << gate << "Disable Corvel Gate"
                                       << true;
}

void tst_TrayIconManager::monitorEntries()
{
    QFETCH(bool, gate);
    QFETCH(bool, installed);
    QFETCH(int, state);

    Fixture f;
    f.manager.setConnected();
    const int item = gate ? TrayIcon::GateItem : TrayIcon::CorvelItem;
    // Called twice below: first with the monitor installed and running, to give icon, text and
    // flags known values, then with the row's report. Without the first call, the rows for unknown
    // states would have no earlier entry to keep.
    const auto set = [&](bool inst, int s) {
        if (gate)
            f.manager.setGateState(inst, s);
        else
            f.manager.setCorvelState(inst, s);
    };
    set(true, TrayIconManager::Running);
    set(installed, state);

    // QTEST compares with the column of that name in the current row.
    QTEST(f.item(item).visible, "visible");
    QTEST(f.item(item).icon, "icon");
    QTEST(f.item(item).text, "text");
    QTEST(f.item(item).enabled, "enabled");
}

// Outdated brings the alert icon except while an update runs. A managed updater hides the entry
// unless it is outdated, and then shows it disabled.
void tst_TrayIconManager::updateEntry_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("outdated");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    const QString normal = QStringLiteral("i16_menu_update.png");
    const QString alert = QStringLiteral("i16_menu_update_alert.png");
    using M = TrayIconManager;
    // The 35 comes from the test, which passes it in every row; this is the one row whose text
    // shows it.
    QTest::newRow("updating") << true << int(M::Updating) << true << true << normal << "Updating… 35%" << false;
    QTest::newRow("up to date") << true << int(M::UpToDate) << false << true << normal << "Update" << true;
    QTest::newRow("failed, outdated") << true << int(M::Failed) << true << true << alert << "Update" << true;
    QTest::newRow("outdated") << true << int(M::Outdated) << true << true << alert << "Update" << true;
    QTest::newRow("no information") << true << int(M::NoInformation) << false << true << normal << "Update" << true;
    QTest::newRow("managed, current") << true << int(M::UpToDateManaged) << false << false << normal << "Update"
                                      << true;
    // Hidden, and the text stays "Update": the progress is not written into an entry that is not
    // shown.
    QTest::newRow("managed, updating") << true << int(M::UpdatingManaged) << false << false << normal << "Update"
                                       << true;
    // Visible so that the user learns of it, but disabled, unlike the unmanaged row "outdated".
    QTest::newRow("managed, outdated") << true << int(M::OutdatedManaged) << true << true << alert << "Update"
                                       << false;
    QTest::newRow("managed, failed and outdated")
        << true << int(M::FailedManaged) << true << true << alert << "Update" << false;
    QTest::newRow("unknown state") << true << 9 << false << true << normal << "Update" << true;
    // As with the monitors, not installed only hides the entry: the Updating state gives no
    // "Updating… 35%" here.
    QTest::newRow("not installed") << false << int(M::Updating) << false << false << normal << "Update" << true;
}

void tst_TrayIconManager::updateEntry()
{
    QFETCH(bool, installed);
    QFETCH(int, state);
    QFETCH(bool, outdated);

    Fixture f;
    f.manager.setConnected();
    // A known entry first, so that the not installed row can show that the text and icon were left
    // alone.
    f.manager.setUpdaterState(true, TrayIconManager::UpToDate, false, 0);
    f.manager.setUpdaterState(installed, state, outdated, 35);

    QTEST(f.item(TrayIcon::UpdateItem).visible, "visible");
    QTEST(f.item(TrayIcon::UpdateItem).icon, "icon");
    QTEST(f.item(TrayIcon::UpdateItem).text, "text");
    QTEST(f.item(TrayIcon::UpdateItem).enabled, "enabled");
}

// Reports that arrive without a connection must be stored but not shown, and must show once the
// connection is back.
void tst_TrayIconManager::reportsWhileDisconnected()
{
    Fixture f;
    f.manager.setConnected();
    f.allWell();
    f.manager.setDisconnected();

    // The daemon's loss resets the components; the menu keeps to "Loading…".
    f.manager.setCorvelState(true, TrayIconManager::Stopped);
    f.manager.setGateState(true, TrayIconManager::Stopped);
    f.manager.setUpdaterState(true, TrayIconManager::NoInformation, false, 0);
    QCOMPARE(f.icon()->visibleEntries(), QStringList{"Loading… (disabled)"});
    QCOMPARE(f.icon()->state, int(TrayIcon::NoConnection));

    // The latest report counts. The gate was stopped and now runs, so its entry offers "Disable";
    // Corvel stays stopped, so its entry offers "Enable" and it sets the alert code below.
    f.manager.setGateState(true, TrayIconManager::Running);
    f.manager.setConnected();
    QCOMPARE(f.icon()->visibleEntries(),
             (QStringList{"Update", "Open", "Enable Corvel Guard", "Disable Corvel Gate"}));
    QCOMPARE(f.icon()->state, int(TrayIcon::Alert));
    QCOMPARE(f.icon()->code, int(TrayIcon::CorvelDisabled));
}

void tst_TrayIconManager::lockAroundThePrompt()
{
    Fixture f;
    f.manager.setConnected();
    f.allWell();
    // The values come in the order open, Corvel, gate, update, which is not the menu's order.
    // {false, true, false, false} thus means that Corvel alone is enabled.
    const auto enabled = [&] {
        QList<bool> e;
        for (int item : {TrayIcon::OpenItem, TrayIcon::CorvelItem, TrayIcon::GateItem, TrayIcon::UpdateItem})
            e << f.item(item).enabled;
        return e;
    };

    // The entry the prompt belongs to stays enabled; the other three are locked.
    f.manager.lockForCorvel();
    QCOMPARE(enabled(), (QList<bool>{false, true, false, false}));
    // The manager is connected already; calling this again is what ends the lock.
    f.manager.setConnected();
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));

    f.manager.lockForGate();
    QCOMPARE(enabled(), (QList<bool>{false, false, true, false}));
    // The prompt ended while the web monitor stops: its entry follows the model.
    f.manager.setGateState(true, TrayIconManager::Stopping);
    // Unlocking works from the stored states and does not just enable everything: the gate is
    // stopping, so its flag is false while the other three return to true.
    f.manager.setConnected();
    QCOMPARE(enabled(), (QList<bool>{true, true, false, true}));
}

void tst_TrayIconManager::variantChosenBySettings()
{
    Fixture f;
    f.manager.setConnected();
    f.allWell();
    f.manager.setGateState(true, TrayIconManager::Error);
    f.manager.setShowIcon(false);
    // A QPointer, because the checks below go on past the deletion of this variant and need to see
    // it turn null.
    QPointer<RecordingTrayIcon> first = f.icon();
    const QList<Notification> unshown{Notification(QStringLiteral("Threat detected"), QStringLiteral("a"), 0),
                                      Notification(QStringLiteral("Threats"), QStringLiteral("b"), 0)};
    // Placed straight in the variant, as notices it has not shown yet; the manager can get at them
    // through takeHeldNotices.
    first->held = unshown;

    // A reload with the choice unchanged keeps the variant and its notices.
    f.manager.updateTrayIcon();
    QCOMPARE(f.icon(), first.data());
    QCOMPARE(f.made.size(), 1);
    // Still two: a reload that keeps the variant must not take its notices either, or they would
    // be lost.
    QCOMPARE(first->held.size(), 2);

    // Changed: a new one, given everything at once; the old goes.
    f.settings.setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    f.manager.updateTrayIcon();
    QCOMPARE(f.made.size(), 2);
    RecordingTrayIcon* second = f.icon();
    QVERIFY(second != first);
    QVERIFY(second->statusNotice);
    // Nothing was reported since the switch, so state, code, entries and the hidden icon on the
    // new variant come from what the manager remembers.
    QCOMPARE(second->state, int(TrayIcon::Alert));
    QCOMPARE(second->code, int(TrayIcon::GateFailed));
    QCOMPARE(second->visibleEntries(),
             (QStringList{"Update", "Open", "Disable Corvel Guard", "Disable Corvel Gate"}));
    QCOMPARE(second->items[TrayIcon::OpenItem].icon, QStringLiteral("gray_icon_16px.png"));
    QVERIFY(!second->showIcon);
    // What the old one had not shown yet, in its order.
    QCOMPARE(second->notes, unshown);
    // Both notices found the alert state already set. A -1 here would mean they were handed over
    // before the state.
    QCOMPARE(second->stateWhenNoticed, (QList<int>{TrayIcon::Alert, TrayIcon::Alert}));
    QVERIFY(first->held.isEmpty());
    // The old variant was still readable on the line above; its deletion needs the event loop,
    // which QTRY_VERIFY runs.
    QTRY_VERIFY(first.isNull());

    // Shows that the new variant's signals are connected to the manager too, not just those of the
    // first.
    QSignalSpy open(&f.manager, &TrayIconManager::openClicked);
    emit second->openGuiClicked();
    QCOMPARE(open.count(), 1);

    f.settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
    f.manager.updateTrayIcon();
    QVERIFY(!f.icon()->statusNotice);
    QCOMPARE(f.made.size(), 3);
}

// The status notice's server (or the bus) goes while the agent runs: the
// icon takes its place once the variant has said so, with what it held and
// the state and entries; the same choice read again keeps the icon, a word
// from a variant no longer there changes nothing, and the choice made anew
// tries the status notice again.
void tst_TrayIconManager::statusNoticeGivesWay()
{
    // Variants made in this test, as made.size() counts them: 1 the first icon, 2 the status
    // notice, 3 the icon standing in, 4 the status notice tried again, 5 the icon chosen at the
    // end.
    Fixture f;
    // The icon first, by default; then the status notice chosen.
    f.settings.setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    f.manager.updateTrayIcon();
    f.manager.setConnected();
    f.allWell();
    f.manager.setCorvelState(true, TrayIconManager::Stopped);
    QPointer<RecordingTrayIcon> notice = f.icon();
    QVERIFY(notice->statusNotice);
    QVERIFY(!f.manager.isStandingIn());
    const Notification waiting(QStringLiteral("Email checking"), QStringLiteral("a"), 0);
    const Notification out(QStringLiteral("Network protection"), QStringLiteral("c"), 0);
    // One notice not shown yet and one out to the server. giveUpServer moves the second behind the
    // first, which gives the order {waiting, out} expected on the icon.
    notice->held = {waiting};
    notice->out = {out};

    emit notice->presenceLost();
    // Not while the variant is still at what told it.
    QCOMPARE(f.icon(), notice.data());
    // The switch is queued, so it happens only once the event loop runs here. Replacing the
    // variant inside its own signal would pull it away while it is still emitting.
    QTRY_VERIFY(f.icon() != notice.data());
    RecordingTrayIcon* icon = f.icon();
    QVERIFY(!icon->statusNotice);
    QVERIFY(f.manager.isStandingIn());
    // Those out to the server that went too.
    QCOMPARE(icon->notes, (QList<Notification>{waiting, out}));
    QCOMPARE(icon->state, int(TrayIcon::Alert));
    QCOMPARE(icon->code, int(TrayIcon::CorvelDisabled));
    QCOMPARE(icon->visibleEntries(), (QStringList{"Update", "Open", "Enable Corvel Guard", "Disable Corvel Gate"}));
    QTRY_VERIFY(notice.isNull());
    f.manager.showNotification(Notification(QStringLiteral("Threat detected"), QStringLiteral("b"), 0));
    // The two handed over and the one just shown.
    QCOMPARE(icon->notes.size(), 3);

    // The same choice, read again (a reload): the icon stays.
    f.manager.updateTrayIcon();
    // The setting still asks for the status notice while an icon is in place. The reload must
    // compare the setting with the choice last read, not with the kind of variant, or it would
    // switch back at once.
    QCOMPARE(f.icon(), icon);
    // A word from the icon, or twice, changes nothing.
    emit icon->presenceLost();
    // Gives a switch that was wrongly queued the chance to run before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(f.icon(), icon);
    QCOMPARE(f.made.size(), 3);

    // The choice made anew: off keeps the icon, on tries the status notice.
    f.settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
    f.manager.updateTrayIcon();
    // The icon already there is what the new choice asks for, so it is kept; what ends is its
    // standing in.
    QCOMPARE(f.icon(), icon);
    QVERIFY(!f.manager.isStandingIn());
    f.settings.setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    f.manager.updateTrayIcon();
    QVERIFY(f.icon()->statusNotice);
    QCOMPARE(f.made.size(), 4);

    // A variant's word after it was replaced (queued behind the switch)
    // changes nothing.
    QPointer<RecordingTrayIcon> again = f.icon();
    // The word is queued here and the variant is replaced before the event loop runs, so it
    // arrives from a variant that is no longer current.
    emit again->presenceLost();
    f.settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
    f.manager.updateTrayIcon();
    QCOMPARE(f.made.size(), 5);
    QTRY_VERIFY(again.isNull());
    QVERIFY(!f.icon()->statusNotice);
    // Checked again on purpose: the wait for the deletion has run the event loop, so a late word
    // that made a sixth variant would show now.
    QCOMPARE(f.made.size(), 5);
    QVERIFY(!f.manager.isStandingIn());
}

void tst_TrayIconManager::choicesAndNotices()
{
    Fixture f;
    // The spies are on the manager and the signals are emitted on the variant, so this tests the
    // passing on between the two.
    QSignalSpy open(&f.manager, &TrayIconManager::openClicked);
    QSignalSpy corvel(&f.manager, &TrayIconManager::corvelClicked);
    QSignalSpy gate(&f.manager, &TrayIconManager::gateDClicked);
    QSignalSpy update(&f.manager, &TrayIconManager::updateClicked);
    emit f.icon()->corvelClicked();
    emit f.icon()->gateClicked();
    emit f.icon()->gateClicked();
    emit f.icon()->updateClicked();
    // The gate is clicked twice to tell its count from the others, and open is not clicked at all,
    // so its spy must stay at 0.
    QCOMPARE((QList<int>{open.count(), corvel.count(), gate.count(), update.count()}), (QList<int>{0, 1, 2, 1}));

    f.manager.showNotification(Notification(QStringLiteral("Threat"), QStringLiteral("found"), Notification::Brief));
    QCOMPARE(f.icon()->notes.size(), 1);
    QCOMPARE(f.icon()->notes.first().title(), QStringLiteral("Threat"));

    f.manager.setProductName(QStringLiteral("Orvane Pro"));
    QCOMPARE(f.icon()->productName, QStringLiteral("Orvane Pro"));
}

// The agent ends (the manager goes with it) while the variant still holds
// notices: each is named in a warning, as every other dropped notice is.
void tst_TrayIconManager::heldNoticesNamedAtExit()
{
    // Made before the fixture, so it outlives the manager and catches what is logged during its
    // destruction. Debug output is off, as the whole list of lines is compared below.
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    // On the heap, so that the test can end the manager at a chosen moment and still look at the
    // log.
    auto f = std::make_unique<Fixture>();
    f->icon()->held = {Notification(QStringLiteral("Threat detected"), QStringLiteral("a"), 0),
                       Notification(QStringLiteral("Threats"), QStringLiteral("b"), 0),
                       Notification(QStringLiteral("Message from the administrator"), QStringLiteral("c"), 2)};
    // No warning yet, so the three counted at the end come from the destruction.
    QCOMPARE(log.count(QtWarningMsg), 0);
    f.reset();
    QStringList lines;
    for (const orvtest::LogEntry& entry : log.entries())
        lines << entry.text;
    // One line per notice in the order held, with the title in quotes and without the body.
    QCOMPARE(lines, (QStringList{"Tray icon: notice not shown, the agent is ending: \"Threat detected\"",
                                 "Tray icon: notice not shown, the agent is ending: \"Threats\"",
                                 "Tray icon: notice not shown, the agent is ending: \"Message from the administrator\""}));
    QCOMPARE(log.count(QtWarningMsg), 3);
}

// Both classes with Q_OBJECT live in this source file, so the moc output has to be included here
// for their meta-objects to be compiled.
QTEST_MAIN(tst_TrayIconManager)
#include "tst_trayiconmanager.moc"
