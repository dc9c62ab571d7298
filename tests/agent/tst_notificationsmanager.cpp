// The agent's notices: what each model event becomes (title, body, kind),
// the notification switch, the aggregation of threat, web and mail bursts
// with the threats summary, the once-a-day databases notice and the version
// notice; then end to end, the agent against the stand-in services and the
// desktop's notification service on a private session bus.
#include "agent/agent.h"
#include "agent/inventory.h"
#include "agent/model/adminmessagesmodel.h"
#include "agent/model/agentcxmodel.h"
#include "agent/model/agentincidentsmodel.h"
#include "agent/model/agentthreatsmodel.h"
#include "agent/model/scanmodel.h"
#include "agent/notificationsmanager.h"
#include "agent/tray/notification.h"
#include "agent/tray/trayiconmanager.h"
#include "agent/tray/trayiconqt.h"
#include "components/appconfigmodel.h"
#include "components/updatermodel.h"
#include "core/errortranslator.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "standin/host/standinhost.h"
#include "standin/standinservice.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/privatedbus.h"
#include "tests/support/scanreportbuilder.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/waituntil.h"

#include "fcheck_client_ipc.pb.h"
#include "incident.pb.h"
#include "root_config.pb.h"
#include "update.pb.h"

#include <google/protobuf/util/json_util.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The burst window that init() gives the manager in place of the program's own. Tests that expect
// silence wait twice as long, 600 ms, so a held notice that was flushed late would still be
// caught.
constexpr auto kTestWindow = 300ms;

// Expected bodies pass through the same wrapping as the notices themselves, so the tables can hold
// plain sentences and need not know where lines are broken.
QString wrapped(const QString& body)
{
    return Notification::wrapBody(body);
}

// A scan in progress as the file-check service reports it. The default origin is the central
// server; another origin makes it a scan that must bring no notice. The comment holds the scan's
// type as JSON. A null comment and an empty one are different cases: cxScanTexts() expects the
// untyped wording for the first and the express wording for the second.
fc::ScanInfo cxScanInfo(quint32 task, const char* comment = nullptr, ov::Application origin = ov::APP_CXSCAN)
{
    fc::ScanInfo info;
    info.set_task_id(task);
    info.set_state(fc::SCAN_STATE_RUNNING);
    fc::ScanDetails* details = info.mutable_details();
    details->set_origin(origin);
    details->set_origin_pid(1);
    details->set_origin_uid(1000);
    details->set_enqueue_time(1);
    // The pointer is tested, not the length: "" still sets the field, to an empty string, while
    // null leaves it unset. Testing for emptiness here would merge two rows of cxScanTexts_data().
    if (comment)
        details->set_comment(comment);
    return info;
}

// The end of a scan carries neither origin nor type, just the task number and the result. The
// closing notice still has to say "Full scan" or "by a schedule", so the model must have kept
// these from the start: send cxScanInfo() with the same task number first.
fc::ScanInfo finishedScan(quint32 task, ov::ErrorCode status)
{
    fc::ScanInfo info;
    info.set_task_id(task);
    info.set_state(fc::SCAN_STATE_FINISHED);
    info.mutable_result()->set_stop_time(2);
    info.mutable_result()->set_final_status(status);
    return info;
}

// A state with no release date for the databases, which by itself brings the "No virus databases"
// notice. A test that wants no such notice in between has to set recent_timestamp before it passes
// the state on.
ov::UpdateInfo updateInfo()
{
    ov::UpdateInfo info;
    info.set_use_global_system(true);
    return info;
}

// The root configuration with version notices on or off.
ov::AppConfig rootConfig(bool versionNotices)
{
    ov::AppConfig config;
    config.set_app(ov::APP_CONFIGD);
    // Set for false as well, so that "off" is a value the configuration states and not a field
    // left out.
    config.MutableExtension(ov::configd_config)->set_version_notification(versionNotices);
    return config;
}

} // namespace

// Most tests share one pattern: init() builds an inventory of models, a manager on it and a spy on
// the manager's showNotification signal; the test then makes a model report something and reads
// the notice from the spy. endToEnd() and noTrayHost() instead drop that fixture and run a whole
// Agent, looking at the Notify calls that reach the desktop.
class tst_NotificationsManager : public QObject
{
    Q_OBJECT
public:
    // The address of the private session bus. It is kept to be checked: endToEnd() fails at once
    // when it is empty, before an agent is made.
    explicit tst_NotificationsManager(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void init();
    void cleanup();

    void threatNotices_data();
    void threatNotices();
    void threatBursts_data();
    void threatBursts();
    void updateResult_data();
    void updateResult();
    void databasesNotice_data();
    void databasesNotice();
    void databasesNoticeOncePerRest();
    void versionNotice();
    void cxScans();
    void cxScanTexts_data();
    void cxScanTexts();
    void connectionNotices();
    void webIncidents_data();
    void webIncidents();
    void mailIncidents_data();
    void mailIncidents();
    void incidentBurstsJoined();
    void adminMessages();
    void notificationSwitch_data();
    void notificationSwitch();

    void endToEnd();
    void noTrayHost();

private:
    // Goes through the fixture's inventory, so it may be called only while that lives. After
    // dropUnitFixture() the pointer is null; endToEnd() sets the switch through its agent's
    // inventory instead.
    void setSwitch(bool on) { m_inventory->settings()->setValue(on, Settings::ShowNotifications, Settings::General); }
    // QCOMPARE leaves its function with a bare return, so it can't be used in one that returns a
    // notice. With any count other than one this returns a made-up notice, titled "3 notices" for
    // instance and of kind -1; the caller's comparison of the title then fails and shows the
    // count.
    Notification only();
    // For the tests of a whole agent: the one of init() goes.
    void dropUnitFixture()
    {
        // Users go before what they use: the spy watches the manager, and the manager was made
        // with a pointer to the inventory.
        m_shown.reset();
        m_manager.reset();
        m_inventory.reset();
    }

    QString m_busAddress;
    // Declared in the order of use, inventory first, so that destruction in reverse order also
    // takes the spy and the manager away before the inventory.
    std::unique_ptr<Inventory> m_inventory;
    std::unique_ptr<NotificationsManager> m_manager;
    std::unique_ptr<QSignalSpy> m_shown;
};

// QtTest calls this before each data row, not just once per test function. Each row thus starts
// with no burst open, no databases rest running and no version remembered, and the rows don't
// depend on their order.
void tst_NotificationsManager::init()
{
    AgentSetup setup;
    setup.noticeBurstWindow = kTestWindow;
    // Long enough for the back-to-back calls in databasesNoticeOncePerRest() to fall within one
    // rest, and short enough for that test to wait until the rest is over.
    setup.databasesNoticeRest = 500ms;
    m_inventory = std::make_unique<Inventory>(setup);
    m_manager = std::make_unique<NotificationsManager>(m_inventory.get());
    // In place before any event is raised, so it also records notices shown synchronously, during
    // the emit itself. Many tests rely on that and read the count with no event loop run in
    // between.
    m_shown = std::make_unique<QSignalSpy>(m_manager.get(), &NotificationsManager::showNotification);
}

void tst_NotificationsManager::cleanup()
{
    m_shown.reset();
    m_manager.reset();
    m_inventory.reset();
    // A switch turned off by setSwitch() is stored in this file and would silence the notices of
    // the next row. It is removed last, after the inventory whose settings object uses it.
    QFile::remove(Settings().fileName());
}

// The one notice shown so far.
Notification tst_NotificationsManager::only()
{
    if (m_shown->count() != 1)
        return Notification(QStringLiteral("%1 notices").arg(m_shown->count()), QString(), -1);
    // The first index picks the emission, the second the signal's argument.
    return m_shown->at(0).at(0).value<Notification>();
}

// Events 1 to 5 are detected, cured, quarantined, deleted and ignored. For those past the first,
// the error alone chooses the title: 0 gives "Threat neutralized", any other value "Neutralization
// failed". The event chooses the wording of the last paragraph.
void tst_NotificationsManager::threatNotices_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("last");

    // An empty last column means that the body ends with the threat's name, with no third
    // paragraph.
    QTest::newRow("detected") << 1 << 0 << "Threat detected" << QString();
    QTest::newRow("cured") << 2 << 0 << "Threat neutralized"
                           << "The object cured";
    QTest::newRow("quarantined") << 3 << 0 << "Threat neutralized"
                                 << "The object moved to quarantine";
    QTest::newRow("deleted") << 4 << 0 << "Threat neutralized"
                             << "The object deleted";
    QTest::newRow("ignored") << 5 << 0 << "Threat neutralized"
                             << "The object ignored";
    QTest::newRow("cure failed") << 2 << int(ov::EC_PERMISSION_DENIED) << "Neutralization failed"
                                 << "Failed action: cure";
    QTest::newRow("quarantine failed") << 3 << 1 << "Neutralization failed"
                                       << "Failed action: move to quarantine";
    QTest::newRow("delete failed") << 4 << 1 << "Neutralization failed"
                                   << "Failed action: delete";
    QTest::newRow("ignore failed") << 5 << 1 << "Neutralization failed"
                                   << "Failed action: ignore";
    // An event outside the named ones has no word for its action. The title still follows the
    // error, and the last paragraph ends after its fixed part, with the trailing space kept.
    QTest::newRow("other event failed") << 6 << 1 << "Neutralization failed"
                                        << "Failed action: ";
    QTest::newRow("other event done") << 6 << 0 << "Threat neutralized"
                                      << "The object ";
}

void tst_NotificationsManager::threatNotices()
{
    QFETCH(int, event);
    QFETCH(int, error);
    QFETCH(QString, title);
    QFETCH(QString, last);

    // A path with a place marker of its own stays as it is.
    const QString object = QStringLiteral("/home/user/Downloads/%1 setup.bin");
    // The signals are emitted on the model from outside, which Qt allows since signals are public.
    // The event reaches the manager without passing through the model's own handling of service
    // messages.
    AgentThreatsModel* threats = m_inventory->agentThreatsModel();
    if (event == ThreatDetected)
        emit threats->threatDetected(object, QStringLiteral("Orvane.Test.Adware"));
    else
        emit threats->threatNeutralized(ThreatEventType(event), ov::ErrorCode(error), object,
                                        QStringLiteral("Orvane.Test.Adware"));

    // The threat's name is written out here and not filled in by a second arg(): that call would
    // replace the "%1" inside the path, which the first arg() has just put in, and the expected
    // text would be wrong.
    QString body = QStringLiteral("Object: %1\n\nThreat: Orvane.Test.Adware").arg(object);
    if (!last.isEmpty())
        body += QStringLiteral("\n\n") + last;
    const Notification note = only();
    QCOMPARE(note.title(), title);
    QCOMPARE(note.body(), wrapped(body));
    QCOMPARE(note.kind(), int(Notification::Brief));
    QCOMPARE(note.icon(), Notification::defaultIcon());
    QVERIFY(note.actions().isEmpty());
}

// The first threat of a burst is shown at once and the later ones are held until the window ends.
// With one threat nothing is held; with two, the single held one is shown as it is; with four, the
// three held ones give way to a summary.
void tst_NotificationsManager::threatBursts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("switchOffBeforeFlush");

    QTest::newRow("one") << 1 << false;
    QTest::newRow("two: the second unchanged") << 2 << false;
    QTest::newRow("four: the summary") << 4 << false;
    QTest::newRow("four, switch turned off") << 4 << true;
}

void tst_NotificationsManager::threatBursts()
{
    QFETCH(int, count);
    QFETCH(bool, switchOffBeforeFlush);

    AgentThreatsModel* threats = m_inventory->agentThreatsModel();
    for (int i = 0; i < count; ++i)
        emit threats->threatDetected(QStringLiteral("/tmp/file%1").arg(i), QStringLiteral("Test.Virus"));
    // No event loop has run since the first emit, so the window can't have ended: one notice here
    // means that the first threat was shown synchronously and the others were held.
    QCOMPARE(m_shown->count(), 1);
    QCOMPARE(m_shown->at(0).at(0).value<Notification>().body(),
             wrapped(QStringLiteral("Object: /tmp/file0\n\nThreat: Test.Virus")));
    // The threats are already held at this point. The row expects none of them later, so the
    // switch has to count at the moment of the flush and not just when a threat arrives.
    if (switchOffBeforeFlush)
        setSwitch(false);

    const int window = int(kTestWindow.count());
    // Two cases share the silent ending: nothing was held (a single threat), or what was held is
    // dropped because the switch is off. The lambda names what must not happen within the 600 ms.
    if (count == 1 || switchOffBeforeFlush) {
        QVERIFY(orvtest::expectNothingFor(window * 2, [&] { return m_shown->count() > 1; }));
        return;
    }
    QTRY_COMPARE(m_shown->count(), 2);
    const Notification bundle = m_shown->at(1).at(0).value<Notification>();
    // The index starts at 0, so the first notice was for file0 and the one held alone is for
    // file1. It looks just like a first notice, with no sign of having waited.
    if (count == 2) {
        QCOMPARE(bundle.title(), QStringLiteral("Threat detected"));
        QCOMPARE(bundle.body(), wrapped(QStringLiteral("Object: /tmp/file1\n\nThreat: Test.Virus")));
    } else {
        // The model's totals (nothing read from a database here), not the
        // burst's.
        QCOMPARE(bundle.title(), QStringLiteral("Threats"));
        QCOMPARE(bundle.body(), QStringLiteral("Threats detected: 0\n -neutralized: 0\n -unable to neutralize: 0"));
        QCOMPARE(bundle.kind(), int(Notification::Brief));
    }
}

// A user's interruption is reported in the same words as success, though its exit code is not 0,
// so the code's being non-zero can't be what selects the failure notice.
void tst_NotificationsManager::updateResult_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    QTest::newRow("success") << 0 << "Updating"
                             << "Updating is complete.";
    QTest::newRow("interrupted by the user") << int(ov::EC_INTERRUPTED_BY_USER) << "Updating"
                                             << "Updating is complete.";
    // The body is asked of ErrorTranslator and not written out, so the row checks that the manager
    // shows the translator's text, whatever that text is.
    QTest::newRow("failed") << int(ov::EC_NO_FILE_CHECK) << "Updating failed"
                            << ErrorTranslator().errorText(ov::EC_NO_FILE_CHECK);
}

// An update is told in three steps: a state without an attempt, the start of attempt 7, then a
// state whose last attempt is number 7 with its result. Keep the two numbers the same: the notice
// is expected for the attempt that was started.
void tst_NotificationsManager::updateResult()
{
    QFETCH(int, exitCode);
    QFETCH(QString, title);
    QFETCH(QString, body);

    // Release date known and not outdated: no databases notice in between.
    UpdaterModel* updater = m_inventory->updaterModel();
    ov::UpdateInfo info = updateInfo();
    info.mutable_base_info()->set_recent_timestamp(1700000000);
    updater->updateState(info);
    // Makes sure that the first state brought no notice of its own; otherwise only() below would
    // count two and the result's notice could not be told apart.
    QCOMPARE(m_shown->count(), 0);
    updater->onAttempt(7);
    ov::UpdateResult* attempt = info.mutable_last_attempt();
    attempt->set_attempt_id(7);
    attempt->set_time(1700000100);
    attempt->set_exit_code(ov::ErrorCode(exitCode));
    attempt->set_originator(ov::APP_LINUX_GUI);
    updater->updateState(info);

    const Notification note = only();
    QCOMPARE(note.title(), title);
    QCOMPARE(note.body(), wrapped(body));
    QCOMPARE(note.kind(), int(Notification::Brief));
}

// The release date decides first: without one the notice says "No virus databases", whether or not
// they are marked outdated. With one, and marked outdated, the text gives the last successful
// update if known and the release date if not. A value of -1 stands for a field left unset, and an
// empty title for no notice.
void tst_NotificationsManager::databasesNotice_data()
{
    QTest::addColumn<bool>("outdated");
    QTest::addColumn<qint64>("lastSuccess");
    QTest::addColumn<qint64>("release");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    const qint64 success = 1700000000;
    const qint64 release = 1690000000;
    // Dates are formatted here as the notice formats them, in the system locale and local time, so
    // the rows hold on machines with other languages and time zones.
    const auto date = [](qint64 seconds) {
        return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat);
    };
    QTest::newRow("outdated, last update known")
        << true << success << release << "Virus databases outdated"
        << QStringLiteral("Last update: %1.\n\nWe recommend that you download last updates.").arg(date(success));
    QTest::newRow("outdated, never updated")
        << true << qint64(-1) << release << "Virus databases outdated"
        << QStringLiteral("Release date: %1.\n\nWe recommend that you update virus databases.").arg(date(release));
    // Not marked outdated, and a successful update is known, yet the notice comes: the missing
    // release date alone is enough.
    QTest::newRow("no release date") << false << success << qint64(-1) << "No virus databases"
                                     << "We recommend that you download and install virus databases.";
    QTest::newRow("outdated without dates") << true << qint64(-1) << qint64(-1) << "No virus databases"
                                            << "We recommend that you download and install virus databases.";
    QTest::newRow("up to date") << false << success << release << QString() << QString();
}

void tst_NotificationsManager::databasesNotice()
{
    QFETCH(bool, outdated);
    QFETCH(qint64, lastSuccess);
    QFETCH(qint64, release);
    QFETCH(QString, title);
    QFETCH(QString, body);

    ov::UpdateInfo info = updateInfo();
    info.mutable_base_info()->set_outdated(outdated);
    // -1 must leave the field unset. Cast to quint64 it would become 18446744073709551615, a time
    // like any other to the receiver, and the "never updated" case would not be tested.
    if (lastSuccess >= 0)
        info.set_last_success_time(quint64(lastSuccess));
    if (release >= 0)
        info.mutable_base_info()->set_recent_timestamp(quint64(release));
    m_inventory->updaterModel()->updateState(info);

    if (title.isEmpty()) {
        QCOMPARE(m_shown->count(), 0);
        return;
    }
    const Notification note = only();
    QCOMPARE(note.title(), title);
    QCOMPARE(note.body(), wrapped(body));
    QCOMPARE(note.kind(), int(Notification::Brief));
}

// The steps run in one fixture on purpose: the rest begun by the first notice shown has to be
// still running for the states sent after it, and over for the last one.
void tst_NotificationsManager::databasesNoticeOncePerRest()
{
    UpdaterModel* updater = m_inventory->updaterModel();
    const ov::UpdateInfo missing = updateInfo();
    // With the switch off nothing is shown and no rest begins.
    setSwitch(false);
    updater->updateState(missing);
    QCOMPARE(m_shown->count(), 0);
    setSwitch(true);
    updater->updateState(missing);
    // The same state that was dropped a moment ago is shown now, which proves that the dropped one
    // began no rest.
    QCOMPARE(m_shown->count(), 1);
    // Resting: whatever the state, no databases notice.
    ov::UpdateInfo outdated = updateInfo();
    outdated.mutable_base_info()->set_outdated(true);
    outdated.mutable_base_info()->set_recent_timestamp(1690000000);
    // Both kinds are tried, the outdated notice that was not shown yet and the missing one that
    // was: one rest covers the two of them.
    updater->updateState(outdated);
    updater->updateState(missing);
    QCOMPARE(m_shown->count(), 1);
    // After the rest, the next state change that finds them outdated.
    QTRY_VERIFY_WITH_TIMEOUT((updater->updateState(outdated), m_shown->count() == 2), orvtest::scaledMs(5000));
    // The retry sends the outdated state again at each poll and stops at the second notice. The
    // title confirms that this notice comes from the state of that moment and not from the
    // `missing` one sent during the rest.
    QCOMPARE(m_shown->at(1).at(0).value<Notification>().title(), QStringLiteral("Virus databases outdated"));
}

// The notice needs two things, an update state with an outdated version and a root configuration
// that allows version notices, and it may be the arrival of either that completes the pair. The
// steps build on each other: what was shown or remembered earlier decides what comes later, so
// their order can't be changed freely.
void tst_NotificationsManager::versionNotice()
{
    AppConfigModel* config = m_inventory->appConfigModel();
    UpdaterModel* updater = m_inventory->updaterModel();
    // Databases known and current: only version notices below.
    ov::UpdateInfo info = updateInfo();
    // With a release date and no outdated mark the databases notice stays away, and the counts
    // below are those of version notices alone.
    info.mutable_base_info()->set_recent_timestamp(1700000000);
    ov::VersionInfo* version = info.mutable_version_info();
    // The title is expected to carry the first two parts, so "11.2.40" becomes "11.2". A version
    // of one part, such as "12" below, is shown whole.
    version->set_version("11.2.40");
    version->set_news_url("https://example.com/news?a=1&b=2");
    version->set_current_version_outdated(true);

    // No root configuration yet, then version notices off: nothing.
    updater->updateState(info);
    config->onConfigReceived(rootConfig(false), 1);
    QCOMPARE(m_shown->count(), 0);
    // Version notices on: the root configuration's arrival shows it.
    config->clear();
    // No update state is sent here: the updater model still holds the one from before. It also
    // shows that a version met while the configuration had notices off is not counted as shown,
    // unlike one met while the user's switch is off (13.0 below).
    config->onConfigReceived(rootConfig(true), 2);
    QCOMPARE(m_shown->count(), 1);
    Notification note = m_shown->at(0).at(0).value<Notification>();
    QCOMPARE(note.title(), QStringLiteral("Update available 11.2"));
    // The same text in two forms: body() has the address as plain text, markupBody() makes it a
    // link, with "&" written as "&amp;" both in the attribute and in the visible text. The link is
    // part of the sentence, so linkUrl(), which administrator messages use, stays empty.
    QCOMPARE(note.body(), wrapped(QStringLiteral("See https://example.com/news?a=1&b=2 to upgrade")));
    QCOMPARE(note.markupBody(), QStringLiteral("See <a href=\"https://example.com/news?a=1&amp;b=2\">"
                                               "https://example.com/news?a=1&amp;b=2</a> to upgrade"));
    QVERIFY(note.linkUrl().isEmpty());
    QCOMPARE(note.kind(), int(Notification::Brief));

    // The same version again: nothing.
    updater->updateState(info);
    QCOMPARE(m_shown->count(), 1);
    // A newer one whose address no click may open: the address as text.
    version->set_version("12");
    // A scheme that must not become a link. The address stays readable as text, and its tag is
    // escaped: "<b>" turns into "&lt;b&gt;", while the quotes stay as they are.
    version->set_news_url("javascript:alert('<b>')");
    updater->updateState(info);
    QCOMPARE(m_shown->count(), 2);
    note = m_shown->at(1).at(0).value<Notification>();
    QCOMPARE(note.title(), QStringLiteral("Update available 12"));
    QCOMPARE(note.markupBody(), QStringLiteral("See javascript:alert('&lt;b&gt;') to upgrade"));
    // Arriving while the switch is off, a version is remembered, not held back.
    setSwitch(false);
    // 13.0 is sent twice. The first time the switch drops it but it is remembered; the second
    // time, with the switch on, it is no longer new, so the count stays at 2.
    version->set_version("13.0");
    updater->updateState(info);
    setSwitch(true);
    updater->updateState(info);
    QCOMPARE(m_shown->count(), 2);
    // Not outdated: nothing, and the last version is kept.
    version->set_version("14.0");
    version->set_current_version_outdated(false);
    updater->updateState(info);
    QCOMPARE(m_shown->count(), 2);

    // The new-version notice is reached by name only.
    QVERIFY(QMetaObject::invokeMethod(m_manager.get(), "showNewVersionAvailable", Q_ARG(QString, "12.1.3")));
    // invokeMethod returns false when no such method can be called by that name with a QString, so
    // renaming the slot or making it uninvokable fails the line above, although the compiler would
    // not notice.
    QCOMPARE(m_shown->count(), 3);
    note = m_shown->at(2).at(0).value<Notification>();
    QCOMPARE(note.title(), QStringLiteral("New version available"));
    // The whole version appears here, "12.1.3", not cut to two parts as in the title of the update
    // notice.
    QCOMPARE(note.body(), wrapped(QStringLiteral("We recommend that you upgrade the product to version 12.1.3.")));
    QCOMPARE(note.kind(), int(Notification::Brief));
}

void tst_NotificationsManager::cxScans()
{
    // Typed and untyped scans of the central server, the user's own scan and
    // repeated progress: the notices follow the tracker, and the count of
    // typed scans in progress is that of the moment of each notice.
    ScanModel* scans = m_inventory->scanModel();
    setSwitch(false); // they stay whatever the switch
    scans->onScanInfoNotification(cxScanInfo(10, "{\"type\":\"CXSCAN_FULL\"}"));
    // The same progress again, as a running scan reports it repeatedly: task 10 is already known,
    // so this brings no second start notice and must not be counted twice.
    scans->onScanInfoNotification(cxScanInfo(10, "{\"type\":\"CXSCAN_FULL\"}"));
    scans->onScanInfoNotification(cxScanInfo(11, "{\"type\":\"CXSCAN_SCHEDULED\"}"));
    scans->onScanInfoNotification(cxScanInfo(12));
    // The comment names a type, but the origin is the user's own program. The origin decides: task
    // 13 brings no notice and does not raise the count of scans in progress.
    scans->onScanInfoNotification(cxScanInfo(13, "{\"type\":\"CXSCAN_FAST\"}", ov::APP_LINUX_GUI));
    scans->onScanInfoNotification(finishedScan(10, ov::EC_OK));
    // The untyped scan ends while a typed one still runs, so its notice shows that the end of an
    // untyped scan leaves the count at 1.
    scans->onScanInfoNotification(finishedScan(12, ov::EC_OK));
    scans->onScanInfoNotification(finishedScan(11, ov::EC_OK));

    // The count, step by step: 10 starts, 1 typed scan, itself, so no count line; 11 starts, 2; 12
    // starts untyped, still 2; 10 ends, 1 left; 12 ends, still 1; 11 ends, 0 left and no count
    // line. At a start the line is absent when the scan is alone; at an end it is absent when none
    // remains.
    const QStringList expected{
        QStringLiteral("Full scan of your computer has started by anti-virus network administrator."),
        QStringLiteral("Scan of your computer has started by a schedule defined by anti-virus network "
                       "administrator.\n\nScan tasks in progress: 2"),
        QStringLiteral("Anti-virus network administrator has started scan of your computer.\n\nScan tasks in "
                       "progress: 2"),
        QStringLiteral("Full scan of your computer by a task of anti-virus network administrator has completed "
                       "successfully.\n\nScan tasks in progress: 1"),
        QStringLiteral("Scan of your computer by a task of anti-virus network administrator has completed "
                       "successfully.\n\nScan tasks in progress: 1"),
        QStringLiteral("Scan of your computer by a schedule defined by anti-virus network administrator has "
                       "completed successfully."),
    };
    // Eight calls, six notices: the repeated progress of task 10 and the start of task 13 have
    // none.
    QCOMPARE(m_shown->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Notification note = m_shown->at(i).at(0).value<Notification>();
        QCOMPARE(note.title(), QStringLiteral("Antivirus scan"));
        QCOMPARE(note.body(), wrapped(expected.at(i)));
        // Scan notices stay until closed, unlike the brief ones for threats, updates and
        // connections.
        QCOMPARE(note.kind(), int(Notification::Persistent));
    }
}

// Covers the types that cxScans() leaves out and the failed endings. The type may be given by
// number or by name, and an empty comment counts as express, while "-" sends no comment at all and
// gives the untyped wording.
void tst_NotificationsManager::cxScanTexts_data()
{
    QTest::addColumn<QString>("comment"); // "-": none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("finished");

    const QString error = ErrorTranslator().errorText(ov::EC_NO_FILE_CHECK);
    QTest::newRow("express, by number") << "{\"type\": 1}" << 0
                                        << "Express scan of your computer has started by anti-virus network "
                                           "administrator."
                                        << "Express scan of your computer by a task of anti-virus network "
                                           "administrator has completed successfully.";
    QTest::newRow("custom, failed")
        << "{\"type\":\"CXSCAN_CUSTOM\"}" << int(ov::EC_NO_FILE_CHECK)
        << "Custom scan of your computer has started by anti-virus network administrator."
        << QStringLiteral("Custom scan of your computer by a task of anti-virus network administrator has "
                          "terminated due to error: %1")
               .arg(error);
    QTest::newRow("scheduled, failed")
        << "{\"type\":\"CXSCAN_SCHEDULED\"}" << int(ov::EC_NO_FILE_CHECK)
        << "Scan of your computer has started by a schedule defined by anti-virus network administrator."
        << QStringLiteral("Scan of your computer by a schedule defined by anti-virus network administrator has "
                          "terminated due to error: %1")
               .arg(error);
    QTest::newRow("empty comment: express") << "" << 0
                                            << "Express scan of your computer has started by anti-virus network "
                                               "administrator."
                                            << "Express scan of your computer by a task of anti-virus network "
                                               "administrator has completed successfully.";
    // The untyped failure is expected with a full stop after the error text, which the typed rows
    // above don't have.
    QTest::newRow("untyped, failed")
        << "-" << int(ov::EC_NO_FILE_CHECK) << "Anti-virus network administrator has started scan of your computer."
        << QStringLiteral("Scan of your computer by a task of anti-virus network administrator has terminated due "
                          "to error: %1.")
               .arg(error);
}

void tst_NotificationsManager::cxScanTexts()
{
    QFETCH(QString, comment);
    QFETCH(int, status);
    QFETCH(QString, started);
    QFETCH(QString, finished);

    ScanModel* scans = m_inventory->scanModel();
    // Held in a variable because cxScanInfo() is given a pointer into it. For "-" a null pointer
    // is passed instead, which leaves the comment unset.
    const QByteArray text = comment.toUtf8();
    scans->onScanInfoNotification(cxScanInfo(5, comment == QLatin1String("-") ? nullptr : text.constData()));
    // This failure doesn't come as a scan result: the connection to the file-check service is lost
    // while the task runs, and the model has to end the task with that error itself. The other
    // rows end with a normal result.
    if (status == ov::EC_NO_FILE_CHECK)
        scans->onFcheckDisconnected();
    else
        scans->onScanInfoNotification(finishedScan(5, ov::ErrorCode(status)));
    QCOMPARE(m_shown->count(), 2);
    QCOMPARE(m_shown->at(0).at(0).value<Notification>().body(), wrapped(started));
    QCOMPARE(m_shown->at(1).at(0).value<Notification>().body(), wrapped(finished));
}

// Connection notices are not gathered into bursts: three in a row give three notices at once. The
// product name is asked of the inventory's own manager, as it is not a fixed text.
void tst_NotificationsManager::connectionNotices()
{
    AgentCxModel* cx = m_inventory->agentCxModel();
    const QString product = m_inventory->productNameManager()->productName();
    emit cx->cxConnected(QStringLiteral("cx.example.com:2011"));
    emit cx->cxDisconnected(QStringLiteral("cx.example.com:2011"));
    emit cx->cxConnectionError(QStringLiteral("10.0.0.1"));
    QCOMPARE(m_shown->count(), 3);
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("Server connection"),
         QStringLiteral("%1 is connected to central protection server at cx.example.com:2011.").arg(product)},
        {QStringLiteral("Server disconnection"),
         QStringLiteral("%1 is disconnected from central protection server at cx.example.com:2011.").arg(product)},
        {QStringLiteral("Connection error"),
         QStringLiteral("Connection to central protection server at 10.0.0.1 failed.")},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const Notification note = m_shown->at(i).at(0).value<Notification>();
        QCOMPARE(note.title(), expected.at(i).first);
        QCOMPARE(note.body(), wrapped(expected.at(i).second));
        QCOMPARE(note.kind(), int(Notification::Brief));
    }
}

// The reason column tells the test which field of the block to fill. The category gives the reason
// its text, a scan report gives the threat's name, and with neither the whole "Reason" paragraph
// is absent rather than empty.
void tst_NotificationsManager::webIncidents_data()
{
    QTest::addColumn<QString>("reason"); // "category", "report", "none"
    QTest::addColumn<QString>("body");

    QTest::newRow("category") << "category"
                              << "Download of object has blocked.\n\nReason: Resource from 'Adult content' "
                                 "category.\n\nURL: http://example.com/a";
    QTest::newRow("threat") << "report"
                            << "Download of object has blocked.\n\nReason: Threat 'Eicar.Test' detected.\n\nURL: "
                               "http://example.com/a";
    QTest::newRow("no reason") << "none"
                               << "Download of object has blocked.\n\nURL: http://example.com/a";
}

void tst_NotificationsManager::webIncidents()
{
    QFETCH(QString, reason);
    QFETCH(QString, body);

    // A batch of one: the first incident of a burst is shown at once, so only() can read the
    // notice without waiting for the window.
    RepeatedNetIncident batch;
    ov::HttpBlock* block = batch.Add()->mutable_http_block();
    block->set_url("http://example.com/a");
    block->set_direction(ov::HttpBlock::RESPONSE);
    block->set_bytes_passed_over(512);
    if (reason == QLatin1String("category"))
        block->set_category(ov::UC_ADULT_CONTENT);
    else if (reason == QLatin1String("report"))
        *block->mutable_report() = orvtest::Report("/a").virus(ov::SE_KNOWN_VIRUS, "Eicar.Test").get();
    m_inventory->agentIncidentsModel()->onNetIncidentsReceived(batch);

    const Notification note = only();
    QCOMPARE(note.title(), QStringLiteral("Network protection"));
    QCOMPARE(note.body(), wrapped(body));
    QCOMPARE(note.kind(), int(Notification::Brief));
}

// Incidents are written as protobuf JSON so that a row shows which fields are present. That
// matters here, since a field that is present but empty and one that is absent can lead to
// different texts.
void tst_NotificationsManager::mailIncidents_data()
{
    QTest::addColumn<QByteArray>("incident"); // protobuf JSON
    QTest::addColumn<QString>("body");

    // With nothing filled in, each part of the text falls back: "blocked" for the action, violated
    // policies for the reason, "unknown" for sender and recipient.
    QTest::newRow("nobody, no action, no reason")
        << QByteArray("{}")
        << "An email message is blocked.\n\nReason: Security policies violated.\n\nFrom: "
           "unknown\nTo: unknown";
    // Of three recipients the notice names just the first.
    QTest::newRow("virus, three recipients")
        << QByteArray("{\"mailFrom\": \"a@example.com\", \"rcptTo\": [\"b@example.com\", \"c@example.com\", "
                      "\"d@example.com\"], \"viruses\": {\"scanReport\": [{\"object\": \"bWFpbA==\", \"virus\": "
                      "[{\"type\": \"SE_KNOWN_VIRUS\", \"name\": \"Mail.Worm\"}]}]}, \"action\": \"QUARANTINED\"}")
        << "An email message is quarantined.\n\nReason: Threat 'Mail.Worm' detected.\n\nFrom: a@example.com\nTo: "
           "b@example.com";
    // The virus list is present but names no threat, so the reason falls back to the violated
    // policies. The two rows after this differ: there an empty urlCategories or spam field is
    // reason enough by its presence.
    QTest::newRow("empty virus list") << QByteArray("{\"viruses\": {}, \"action\": \"REJECTED\"}")
                                      << "An email message is rejected.\n\nReason: Security policies violated.\n\n"
                                         "From: unknown\nTo: unknown";
    QTest::newRow("url categories") << QByteArray("{\"urlCategories\": {}, \"action\": \"DELETED\"}")
                                    << "An email message is deleted.\n\nReason: Unwanted URL detected.\n\nFrom: "
                                       "unknown\nTo: unknown";
    QTest::newRow("spam") << QByteArray("{\"spam\": {}, \"action\": \"DISCARDED\"}")
                          << "An email message is discarded.\n\nReason: Spam.\n\nFrom: unknown\nTo: unknown";
}

void tst_NotificationsManager::mailIncidents()
{
    QFETCH(QByteArray, incident);
    QFETCH(QString, body);

    RepeatedNetIncident batch;
    ov::NetIncident* entry = batch.Add();
    // mutable_mail_incident() marks the entry as a mail incident before anything is parsed, so
    // even "{}" makes one. A mistyped field name in a row fails here and not as a puzzling
    // difference in the text.
    QVERIFY(google::protobuf::util::JsonStringToMessage(incident.toStdString(), entry->mutable_mail_incident()).ok());
    m_inventory->agentIncidentsModel()->onNetIncidentsReceived(batch);

    const Notification note = only();
    QCOMPARE(note.title(), QStringLiteral("Email checking"));
    QCOMPARE(note.body(), wrapped(body));
    QCOMPARE(note.kind(), int(Notification::Brief));
}

void tst_NotificationsManager::incidentBurstsJoined()
{
    // Web and mail notices go through aggregators of their own: the later
    // ones of a burst come as one notice, whatever their number.
    RepeatedNetIncident batch;
    for (const char* url : {"http://a/", "http://b/", "http://c/"}) {
        ov::HttpBlock* block = batch.Add()->mutable_http_block();
        block->set_url(url);
        block->set_direction(ov::HttpBlock::REQUEST);
        block->set_bytes_passed_over(1);
    }
    batch.Add()->mutable_mail_incident()->set_mail_from("x@example.com");
    m_inventory->agentIncidentsModel()->onNetIncidentsReceived(batch);
    // The first web incident and the mail one, each the first in its own aggregator. Had they
    // shared one, the mail notice would be held and the count would be 1.
    QCOMPARE(m_shown->count(), 2);
    QTRY_COMPARE(m_shown->count(), 3);
    // The held b and c make up the third notice. A fourth would mean that they came separately or
    // that the mail aggregator flushed something, though nothing is held there.
    QVERIFY(orvtest::expectNothingFor(int(kTestWindow.count()) * 2, [&] { return m_shown->count() > 3; }));
    const Notification joined = m_shown->at(2).at(0).value<Notification>();
    QCOMPARE(joined.title(), QStringLiteral("Network protection"));
    // Checks that both addresses are in the joined text but not how they are ordered or separated.
    QVERIFY2(joined.body().contains(QLatin1String("http://b/")) && joined.body().contains(QLatin1String("http://c/")),
             qPrintable(joined.body()));
}

// The signal's arguments are title, text, link address, link text and picture file. The first
// message leaves out the title and the picture and gets the standard title and icon for them; the
// second has both but no link.
void tst_NotificationsManager::adminMessages()
{
    AdminMessagesModel* messages = m_inventory->adminMessagesModel();
    emit messages->adminMessage(QString(), QStringLiteral("Please restart today."),
                                QStringLiteral("https://intranet/restart"), QStringLiteral("Why"), QString());
    emit messages->adminMessage(QStringLiteral("Maintenance"), QStringLiteral("Tonight."), QString(), QString(),
                                QStringLiteral("/tmp/admin_images/image-abc"));
    QCOMPARE(m_shown->count(), 2);
    Notification note = m_shown->at(0).at(0).value<Notification>();
    QCOMPARE(note.title(), QStringLiteral("Anti-virus network message"));
    QCOMPARE(note.body(), QStringLiteral("Please restart today."));
    QCOMPARE(note.linkUrl(), QStringLiteral("https://intranet/restart"));
    QCOMPARE(note.linkText(), QStringLiteral("Why"));
    QCOMPARE(note.icon(), Notification::defaultIcon());
    QCOMPARE(note.kind(), int(Notification::Persistent));
    note = m_shown->at(1).at(0).value<Notification>();
    QCOMPARE(note.title(), QStringLiteral("Maintenance"));
    QCOMPARE(note.icon(), QStringLiteral("/tmp/admin_images/image-abc"));
    QVERIFY(note.linkUrl().isEmpty());
}

void tst_NotificationsManager::notificationSwitch_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("shownWhenOff");

    // Two groups: events the user's switch silences, and those from the network's administrator,
    // which are shown regardless. Each name must also be a key of the map in notificationSwitch().
    for (const char* event : {"threat", "neutralized", "update", "databases", "connection", "web", "mail"})
        QTest::newRow(event) << QString::fromLatin1(event) << false;
    for (const char* event : {"cx scan", "admin message"})
        QTest::newRow(event) << QString::fromLatin1(event) << true;
}

void tst_NotificationsManager::notificationSwitch()
{
    QFETCH(QString, event);
    QFETCH(bool, shownWhenOff);

    // Each entry raises one event that on its own brings exactly one notice at once, so the
    // expected count is 1 or 0 without waiting. For "databases" a state with no release date is
    // enough, and for "mail" an incident with nothing filled in.
    const std::map<QString, std::function<void()>> events{
        {QStringLiteral("threat"),
         [this] { emit m_inventory->agentThreatsModel()->threatDetected(QStringLiteral("/a"), QStringLiteral("V")); }},
        {QStringLiteral("neutralized"),
         [this] {
             emit m_inventory->agentThreatsModel()->threatNeutralized(ThreatCured, ov::EC_OK, QStringLiteral("/a"),
                                                                      QStringLiteral("V"));
         }},
        {QStringLiteral("update"), [this] { m_inventory->updaterModel()->onError(ov::EC_PERMISSION_DENIED); }},
        {QStringLiteral("databases"), [this] { m_inventory->updaterModel()->updateState(updateInfo()); }},
        {QStringLiteral("connection"),
         [this] { emit m_inventory->agentCxModel()->cxConnected(QStringLiteral("server")); }},
        {QStringLiteral("web"),
         [this] {
             RepeatedNetIncident batch;
             ov::HttpBlock* block = batch.Add()->mutable_http_block();
             block->set_url("http://a/");
             block->set_direction(ov::HttpBlock::REQUEST);
             block->set_bytes_passed_over(1);
             m_inventory->agentIncidentsModel()->onNetIncidentsReceived(batch);
         }},
        {QStringLiteral("mail"),
         [this] {
             RepeatedNetIncident batch;
             batch.Add()->mutable_mail_incident();
             m_inventory->agentIncidentsModel()->onNetIncidentsReceived(batch);
         }},
        {QStringLiteral("cx scan"),
         [this] { m_inventory->scanModel()->onScanInfoNotification(cxScanInfo(1, "{\"type\":\"CXSCAN_FULL\"}")); }},
        {QStringLiteral("admin message"),
         [this] {
             emit m_inventory->adminMessagesModel()->adminMessage(QStringLiteral("T"), QStringLiteral("C"), QString(),
                                                                  QString(), QString());
         }},
    };
    setSwitch(false);
    // at() throws for a name with no entry. The map is const, so operator[], which would add an
    // empty function, is not available either.
    events.at(event)();
    QCOMPARE(m_shown->count(), shownWhenOff ? 1 : 0);
    // Dropped, not delayed: turning the switch on brings nothing.
    setSwitch(true);
    // Turning the switch on must not release what came while it was off, so the count stays as it
    // was for two whole windows.
    QVERIFY(orvtest::expectNothingFor(int(kTestWindow.count()) * 2,
                                      [&] { return m_shown->count() > (shownWhenOff ? 1 : 0); }));
}

namespace {

// The notices the desktop's notification service received, as
// {title, body, expire time-out}, without the agent's fixed status notice.
struct ShownNotice
{
    QString title;
    QString body;
    // In milliseconds, as the desktop's Notify call defines it; compared with kBriefExpire and
    // kPersistentExpire.
    int expire = 0;
    QString icon;
};

// Reads the recorded Notify calls in the order they came. The positions are those of the desktop
// notification interface: 2 is the icon, 3 the title, 4 the body and 7 the time-out. The agent's
// status notice uses the same call and is left out by its title, the product name; a caller whose
// agent shows no status notice passes an empty one.
QList<ShownNotice> shownNotices(const orvtest::DesktopStandin& desktop, const QString& statusTitle)
{
    QList<ShownNotice> notices;
    for (const QJsonValue& call : desktop.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
        const QJsonArray args = call.toObject().value("args").toArray();
        if (args.at(3).toString() == statusTitle)
            continue;
        notices.append({args.at(3).toString(), args.at(4).toString(), args.at(7).toInt(), args.at(2).toString()});
    }
    return notices;
}

// The body as a server that renders markup receives it.
QString markup(const QString& body)
{
    // Wrapped first and escaped afterwards: escaping makes the text longer ("&" becomes "&amp;"),
    // and wrapping the longer text could break its lines elsewhere.
    return Notification::wrapBody(body).toHtmlEscaped();
}

// What an agent of the test's own runs against: the desktop's notification
// service and the stand-in services, which it finds through
// ORV_PUBLIC_SOCKET while this lives.
struct AgentSurroundings
{
    // Runs on each way out of a test, including the early return of a failed QVERIFY, so neither
    // the socket variable nor the stored settings reach the next test.
    ~AgentSurroundings()
    {
        orvtest::unsetEnv("ORV_PUBLIC_SOCKET");
        QFile::remove(Settings().fileName());
    }

    // False when something did not start; error says what.
    bool start(QString* error)
    {
        if (!desktop.start({QStringLiteral("--notifications")})) {
            *error = QString::fromLocal8Bit(desktop.errorOutput());
            return false;
        }
        orv::StandinOptions options;
        // The sockets lie in this object's own temporary directory, so a run doesn't meet the
        // sockets of a real installation or of another test.
        options.sockets.insert(QStringLiteral("configd"), dir.filePath(QStringLiteral(".public")));
        options.sockets.insert(QStringLiteral("fcheck"), dir.filePath(QStringLiteral(".fcheck")));
        options.sockets.insert(QStringLiteral("cxagent"), dir.filePath(QStringLiteral(".cxagent")));
        options.dataDir = dir.mkdir(QStringLiteral("lib"));
        if (!host.start(options, error))
            return false;
        // Set last, once the host is listening on the socket. An agent finds the services through
        // this variable, so make it after start() has returned true.
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(host.service(QStringLiteral("configd"))->socketPath()));
        return true;
    }

    // Members are destroyed in reverse order: the host goes first, then the directory its sockets
    // lie in, then the desktop's service.
    orvtest::DesktopStandin desktop;
    orvtest::TempDir dir;
    orv::StandinHost host;
};

// The time-outs expected for the two kinds of notice, in milliseconds: 10 seconds for a brief one,
// and 24 hours (24 x 3600 x 1000) for one that is to stay until closed.
constexpr int kBriefExpire = 10000;
constexpr int kPersistentExpire = 86400000;

} // namespace

// The agent as it runs, against the stand-in services and the desktop's
// notification service: a scan ordered by the central server that finds
// test threats, an update, an administrator message and a blocked download
// each reach the desktop as the notices they should be; with the switch off
// only the scan and administrator notices do.
void tst_NotificationsManager::endToEnd()
{
    QVERIFY(!m_busAddress.isEmpty());
    // The fixture's manager and inventory would otherwise live beside the agent's own set.
    dropUnitFixture();
    // Declared before the agent, so it outlives it: the services and the desktop are still there
    // while the agent is being destroyed.
    AgentSurroundings around;
    QString error;
    QVERIFY2(around.start(&error), qPrintable(error));
    orvtest::DesktopStandin& desktop = around.desktop;
    orvtest::TempDir& dir = around.dir;
    orv::StandinHost& host = around.host;
    // Prints the command and the service's own error text when one is refused, as the QVERIFY
    // around the call would show no more than a false value.
    const auto control = [&host](const QJsonObject& command) {
        const QJsonObject answer = host.control().execute(command);
        if (!answer.value("ok").toBool())
            qWarning().noquote() << QJsonDocument(command).toJson(QJsonDocument::Compact)
                                 << "failed:" << answer.value("error").toString();
        return answer;
    };
    // Done before the agent exists, so it finds central protection on when it first connects.
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", true}}).value("ok").toBool());
    QVERIFY(control({{"cmd", "configd.setUpdate"}, {"stepMs", 10}}).value("ok").toBool());

    // The status-notice variant: the tray of a desktop without one.
    Settings().setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    AgentSetup setup;
    setup.connection.reconnect = 100ms;
    // Long enough for the three threats of one scan to fall into one burst
    // on a loaded machine.
    setup.noticeBurstWindow = 5s;
    // Made only after the services, the socket variable and the stored variant are in place, as
    // the agent takes these from its surroundings.
    Agent agent(setup);
    const QString product = agent.inventory()->productNameManager()->productName();
    const auto notices = [&] { return shownNotices(desktop, product); };
    // Gives the first notice with this title in order of arrival, or one with all fields empty.
    // Callers can therefore poll it: a comparison of the body or a check for an empty title just
    // fails until the notice has come.
    const auto find = [&](const QString& title) {
        for (const ShownNotice& notice : notices()) {
            if (notice.title == title)
                return notice;
        }
        return ShownNotice{};
    };
    // An event raised before the agent has subscribed would not reach it, and the test would wait
    // in vain. So the subscriptions the steps below depend on are awaited first.
    QTRY_VERIFY(host.service(QStringLiteral("cxagent"))->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES"))
                == 1);
    QTRY_VERIFY(host.service(QStringLiteral("fcheck"))->requestCount(QStringLiteral("SUBSCRIBE_TO_THREATS")) >= 1);
    QTRY_VERIFY(host.service(QStringLiteral("fcheck"))->requestCount(QStringLiteral("SUBSCRIBE_TO_SCAN_INFO")) == 1);

    // A scan ordered by the central server finds three test threats.
    const QString scanned = dir.mkdir(QStringLiteral("scanned"));
    // Three files carry a test-threat line with a name and a type; notes.txt has none and must not
    // be counted, so the summary has to say 3.
    dir.write(QStringLiteral("scanned/a.bin"), "ORVANE-TEST-THREAT Orvane.Test.Adware SE_ADWARE\n");
    dir.write(QStringLiteral("scanned/b.sh"), "ORVANE-TEST-THREAT Orvane.Test.Riskware SE_RISKWARE\n");
    dir.write(QStringLiteral("scanned/c.exe"), "ORVANE-TEST-THREAT Orvane.Test.Worm SE_KNOWN_VIRUS\n");
    dir.write(QStringLiteral("scanned/notes.txt"), "Meeting notes\n");
    QVERIFY(control({{"cmd", "fcheck.startForeignTask"}, {"paths", QJsonArray{scanned}}, {"type", "CXSCAN_FULL"}})
                .value("ok")
                .toBool());
    // The first threat is shown at once, and the two others are held for the 5 s window, so the
    // summary can't be there before that. Unlike in threatBursts(), the threats come through the
    // service, and the model's total is 3 and not 0.
    QTRY_COMPARE_WITH_TIMEOUT(
        find(QStringLiteral("Threats")).body,
        markup(QStringLiteral("Threats detected: 3\n -neutralized: 0\n -unable to neutralize: 0")), orvtest::scaledMs(15000));
    const auto titled = [&](const QString& title) {
        QList<ShownNotice> found;
        for (const ShownNotice& notice : notices()) {
            if (notice.title == title)
                found << notice;
        }
        return found;
    };
    QStringList titles;
    for (const ShownNotice& notice : notices())
        titles << notice.title;
    // One each: were the scan's threats to fall into two bursts, or a held one be shown singly,
    // there would be more.
    QCOMPARE(titles.count(QStringLiteral("Threat detected")), 1);
    QCOMPARE(titles.count(QStringLiteral("Threats")), 1);
    QVERIFY2(titles.indexOf(QStringLiteral("Threat detected")) < titles.indexOf(QStringLiteral("Threats")),
             qPrintable(titles.join(QLatin1String(", "))));
    // The first one found, as it was found.
    const QStringList firstBodies{
        markup(QStringLiteral("Object: %1/a.bin\n\nThreat: Orvane.Test.Adware").arg(scanned)),
        markup(QStringLiteral("Object: %1/b.sh\n\nThreat: Orvane.Test.Riskware").arg(scanned)),
        markup(QStringLiteral("Object: %1/c.exe\n\nThreat: Orvane.Test.Worm").arg(scanned)),
    };
    const ShownNotice first = find(QStringLiteral("Threat detected"));
    // The order in which the scan takes the files is not assumed, so any of the three threats may
    // be the first; the body still has to match one of them in full.
    QVERIFY2(firstBodies.contains(first.body), qPrintable(first.body));
    QCOMPARE(first.expire, kBriefExpire);
    QCOMPARE(find(QStringLiteral("Threats")).expire, kBriefExpire);
    // The scan's start and end, each until closed.
    QTRY_COMPARE(titled(QStringLiteral("Antivirus scan")).size(), 2);
    // Fetched anew once both are there. They are in order of arrival, so index 0 is the start and
    // index 1 the end.
    const QList<ShownNotice> scanNotices = titled(QStringLiteral("Antivirus scan"));
    QCOMPARE(scanNotices.at(0).body,
             markup(QStringLiteral("Full scan of your computer has started by anti-virus network administrator.")));
    QCOMPARE(scanNotices.at(1).body, markup(QStringLiteral("Full scan of your computer by a task of anti-virus network "
                                                           "administrator has completed successfully.")));
    QCOMPARE(scanNotices.at(0).expire, kPersistentExpire);
    QCOMPARE(scanNotices.at(1).expire, kPersistentExpire);

    // An update the agent started.
    agent.onUpdateClicked();
    QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("Updating")).body, markup(QStringLiteral("Updating is complete.")),
                              orvtest::scaledMs(10000));
    QCOMPARE(find(QStringLiteral("Updating")).expire, kBriefExpire);

    // An administrator message with its picture and link.
    const QJsonObject message{{"acquisitionTime", "1765700000"},
                              {"message", "Please restart your computer tonight."},
                              {"logotypeText", "IT department"},
                              {"logotypeBmpFile", QString::fromLatin1(QByteArray("BM-picture").toBase64())},
                              {"linkUrl", "https://intranet.example/restart?why=1&when=2"},
                              {"linkText", "Details"}};
    QVERIFY(control({{"cmd", "cxagent.adminMessages"}, {"admin_messages", QJsonArray{message}}}).value("ok").toBool());
    QTRY_VERIFY(!find(QStringLiteral("IT department")).title.isEmpty());
    const ShownNotice admin = find(QStringLiteral("IT department"));
    // The link comes after the text, as an anchor in a paragraph of its own. Only the text passes
    // through markup(); the anchor is written out with its "&" already escaped, since markup()
    // would turn its tags into visible characters.
    QCOMPARE(admin.body, markup(QStringLiteral("Please restart your computer tonight."))
                             + QStringLiteral("\n\n<a href=\"https://intranet.example/restart?why=1&amp;when=2\">"
                                              "Details</a>"));
    QCOMPARE(admin.expire, kPersistentExpire);
    // The picture arrives as base64 data and is handed to the desktop as a file. The end of the
    // name differs from run to run, so just the directory and the start of the name are checked.
    QVERIFY2(admin.icon.contains(QLatin1String("/admin_images/image-")), qPrintable(admin.icon));

    // A blocked download.
    const QString webIncident = QStringLiteral(
        "origin: APP_GATED origin_pid: 1 http_block { url: \"http://bad.example/x.exe\" direction: RESPONSE "
        "bytes_passed_over: 100 category: UC_ADULT_CONTENT }");
    QVERIFY(control({{"cmd", "configd.pushIncidents"}, {"incidents", QJsonArray{webIncident}}}).value("ok").toBool());
    QTRY_VERIFY(!find(QStringLiteral("Network protection")).title.isEmpty());
    QCOMPARE(find(QStringLiteral("Network protection")).body,
             markup(QStringLiteral("Download of object has blocked.\n\nReason: Resource from 'Adult content' "
                                   "category.\n\nURL: http://bad.example/x.exe")));
    QCOMPARE(find(QStringLiteral("Network protection")).expire, kBriefExpire);

    // The switch off: the administrator's message still comes, the blocked
    // download does not.
    agent.inventory()->settings()->setValue(false, Settings::ShowNotifications, Settings::General);
    // Taken before either event is sent, so that whatever they bring is counted against it.
    const int before = notices().size();
    // A copy with a time and a title of its own: the new title keeps find() from matching the
    // first message, which is still among the recorded calls.
    QJsonObject second = message;
    second.insert("acquisitionTime", "1765700100");
    second.insert("logotypeText", "IT department, again");
    second.remove("logotypeBmpFile");
    QVERIFY(control({{"cmd", "configd.pushIncidents"}, {"incidents", QJsonArray{webIncident}}}).value("ok").toBool());
    QVERIFY(control({{"cmd", "cxagent.adminMessages"}, {"admin_messages", QJsonArray{second}}}).value("ok").toBool());
    QTRY_VERIFY(!find(QStringLiteral("IT department, again")).title.isEmpty());
    // One more notice than before is right, the administrator's message; a second would be the
    // blocked download.
    QVERIFY(orvtest::expectNothingFor(1000, [&] { return notices().size() > before + 1; }));
}

// A desktop with a notification server and neither a status-notifier
// watcher nor a tray host (a plain window manager): the system-tray variant
// waits for a host in vain, and a threat found during that wait reaches the
// desktop as surely as one found after it.
void tst_NotificationsManager::noTrayHost()
{
    dropUnitFixture();
    AgentSurroundings around;
    QString error;
    QVERIFY2(around.start(&error), qPrintable(error));
    orv::StandinHost& host = around.host;

    Settings().setValue(false, Settings::UseNotificationStatus, Settings::Agent);
    AgentSetup setup;
    setup.connection.reconnect = 100ms;
    setup.noticeBurstWindow = kTestWindow;
    // Long enough for the agent to connect and find a threat within it on a
    // loaded machine; the program's own is 30 s.
    setup.trayTiming.hostWait = 8s;
    Agent agent(setup);
    auto* tray = qobject_cast<TrayIconQt*>(agent.trayIconManager()->icon());
    // The cast gives null if the agent took the status-notice variant, so this also proves that
    // the setting stored above was followed.
    QVERIFY(tray);
    // Made before the event loop has run again, so the signal at the end of the host wait is not
    // missed.
    QSignalSpy created(tray, &TrayIconQt::trayIconCreated);
    // Whether the tray icon existed when each threat notice was handed over.
    QList<bool> iconThen;
    // Records the icon's existence at the moment the manager hands the notice over, not when it
    // reaches the desktop. Without this the test could not tell a threat found during the wait
    // from one found just after it.
    connect(agent.notificationsManager(), &NotificationsManager::showNotification, this, [&](const Notification& note) {
        if (note.title() == QLatin1String("Threat detected"))
            iconThen << (tray->trayIcon() != nullptr);
    });
    const auto threatNotices = [&] {
        QStringList bodies;
        for (const ShownNotice& notice : shownNotices(around.desktop, QString())) {
            if (notice.title == QLatin1String("Threat detected"))
                bodies << notice.body;
        }
        return bodies;
    };
    const auto detect = [&](const QString& path) {
        return host.control()
            .execute({{"cmd", "fcheck.injectDetection"}, {"path", path}, {"name", "EICAR Test"}})
            .value("ok")
            .toBool();
    };
    // A detection injected before the threats model is connected would not reach the agent, and
    // the time this takes comes out of the 8 s wait.
    QTRY_COMPARE_WITH_TIMEOUT(agent.inventory()->agentThreatsModel()->state(), AgentThreatsModel::Connected, orvtest::scaledMs(15000));

    // Found during the wait.
    QVERIFY(detect(QStringLiteral("/home/user/Downloads/invoice.pdf.exe")));
    ORV_WAIT_COMPARE(threatNotices().size(), 1, orvtest::scaledMs(15000));
    QCOMPARE(threatNotices().at(0), markup(QStringLiteral("Object: /home/user/Downloads/invoice.pdf.exe\n\nThreat: "
                                                          "EICAR Test")));
    // The default of true makes the check fail, and not read past the end, if no handover was
    // recorded.
    QVERIFY2(iconThen.value(0, true) == false, "the wait ran out before the threat was found");

    // Found after it.
    QVERIFY(created.count() == 1 || created.wait(orvtest::scaledMs(15000)));
    // The signal carries whether a host was found. It is false here, yet the icon is made: the
    // wait ends in a tray icon either way.
    QCOMPARE(created.at(0).at(0).toBool(), false);
    QVERIFY(detect(QStringLiteral("/home/user/Downloads/setup.bin")));
    ORV_WAIT_COMPARE(threatNotices().size(), 2, orvtest::scaledMs(15000));
    QCOMPARE(threatNotices().at(1),
             markup(QStringLiteral("Object: /home/user/Downloads/setup.bin\n\nThreat: EICAR Test")));
    // Here the default is false, so a missing second record fails the check too. Together with the
    // first record it shows that the two threats fell on either side of the icon's creation.
    QCOMPARE(iconThen.value(1), true);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_NotificationsManager)
#include "tst_notificationsmanager.moc"
