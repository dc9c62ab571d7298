// The desktop dock's badge and progress on a private session bus: the exact
// "Update" signals, the walk through finished scans, and silence on every
// desktop but Unity.
#include "desktop/unitydockmanager.h"
#include "tests/support/environment.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A scan as the dock sees it.
class FakeScan : public ScanProgress
{
public:
    explicit FakeScan(int progress = 0) : percent(progress) {}
    bool isFinished() const override { return finished; }
    int progress() const override { return percent; }

    // Both fields stay public because tests change them after handing the scan over. The dock
    // shares the same object, so its next tick reads the new values.
    bool finished = false;
    int percent = 0;
};

// Receives the launcher signals on a connection of its own.
class Launcher : public QObject
{
    Q_OBJECT
public:
    explicit Launcher(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("launcher")))
    {
        // The empty service and path match any sender and any object path. An update sent from the
        // wrong path therefore still arrives, and maps() marks it as malformed.
        m_bus.connect(QString(), QString(), UnityDockManager::kInterface, QStringLiteral("Update"), this,
                      SLOT(onUpdate(QDBusMessage)));
        m_bus.connect(QString(), QStringLiteral("/test"), QStringLiteral("test.Sentinel"), QStringLiteral("Mark"),
                      this, SLOT(onMark()));
    }
    // Qt keeps named connections per process, and connecting again under a name in use returns the
    // existing connection. Dropping the name here gives the next Launcher a fresh one.
    ~Launcher() override { QDBusConnection::disconnectFromBus(QStringLiteral("launcher")); }

    // Everything the program's connection sent before this call has arrived.
    bool sync()
    {
        // Marks accumulate over a Launcher's life, so the wait is for a higher count than now.
        // After one sync, marks is 1 and the next call waits for 2.
        const int before = marks;
        // The bus keeps the order of messages from one sender to one receiver, so the mark cannot
        // overtake earlier updates. This also makes silence testable: no update before the mark
        // means none was sent on this connection.
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(QStringLiteral("/test"), QStringLiteral("test.Sentinel"), QStringLiteral("Mark")));
        // Waiting runs the event loop, which delivers the queued signals to the slots. A timeout
        // returns false, so callers wrap sync() in QVERIFY.
        return QTest::qWaitFor([&] { return marks > before; }, orvtest::scaledMs(5000));
    }

    QList<QDBusMessage> updates;
    int marks = 0;

    // The property maps of the updates so far, the sender's URI checked.
    QList<QVariantMap> maps() const
    {
        QList<QVariantMap> out;
        // A malformed update becomes a marker map instead of being skipped, so it still takes its
        // place in the list and makes the comparison fail. The size is tested before the arguments
        // are read.
        for (const QDBusMessage& update : updates) {
            if (update.path() != QLatin1String("/") || update.arguments().size() != 2
                || update.arguments().at(0).toString() != UnityDockManager::kApplicationUri)
                out << QVariantMap{{"malformed", true}};
            else
                out << qdbus_cast<QVariantMap>(update.arguments().at(1));
        }
        return out;
    }

public slots:
    void onUpdate(const QDBusMessage& message) { updates << message; }
    void onMark() { ++marks; }

private:
    QDBusConnection m_bus;
};

QVariantMap progress(double value)
{
    return {{"progress", value}, {"progress-visible", true}};
}

// Hiding sends the flag alone. Maps are compared whole, so a leftover "progress" key would fail
// the test.
const QVariantMap kProgressHidden{{"progress-visible", false}};

} // namespace

class tst_UnityDockManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void activeOnlyOnUnity_data();
    void activeOnlyOnUnity();
    void threatBadge_data();
    void threatBadge();
    void progressOfTheCurrentScan_data();
    void progressOfTheCurrentScan();
    void progressRepeatsWhileTheScanRuns();
    void displacedScanTakesOverWhenTheNewerFinishes();
    void walkThroughFinishedScans();

private:
    std::unique_ptr<UnityDockManager> makeDock(const QByteArray& desktop = "Unity");
    // Calls the slot by name, directly on the same thread, so its work is done on return and no
    // test has to wait for the timer.
    void tick(UnityDockManager* dock) { QMetaObject::invokeMethod(dock, "showCurrentScanProgress"); }

    orvtest::PrivateDBus m_bus;
    std::unique_ptr<Launcher> m_launcher;
};

void tst_UnityDockManager::initTestCase()
{
    // This has to come before the first sessionBus() call, because Qt opens that connection once
    // and reuses it for the whole process.
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void tst_UnityDockManager::init()
{
    m_launcher = std::make_unique<Launcher>(m_bus.address());
}

void tst_UnityDockManager::cleanup()
{
    // The old Launcher must go before init() builds the next one, or both would share the
    // connection name and the old destructor would cut off the new object.
    m_launcher.reset();
}

std::unique_ptr<UnityDockManager> tst_UnityDockManager::makeDock(const QByteArray& desktop)
{
    // A null array means the variable is unset, while QByteArray("") sets it to an empty value.
    // isEmpty() would not tell the two apart.
    if (desktop.isNull())
        orvtest::unsetEnv("XDG_CURRENT_DESKTOP");
    else
        orvtest::setEnv("XDG_CURRENT_DESKTOP", desktop);
    return std::make_unique<UnityDockManager>();
}

void tst_UnityDockManager::activeOnlyOnUnity_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<bool>("active");
    QTest::newRow("Unity") << QByteArray("Unity") << true;
    QTest::newRow("unity") << QByteArray("unity") << true;
    QTest::newRow("UNITY") << QByteArray("UNITY") << true;
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("GNOME") << QByteArray("GNOME") << false;
    QTest::newRow("with a suffix") << QByteArray("Unity:Unity7") << false;
}

void tst_UnityDockManager::activeOnlyOnUnity()
{
    QFETCH(QByteArray, desktop);
    QFETCH(bool, active);
    auto dock = makeDock(desktop);
    QCOMPARE(dock->isActive(), active);

    dock->showThreatsNumber(3);
    auto scan = QSharedPointer<FakeScan>::create(10);
    dock->addScanningModel(scan);
    // Without this wait the count of 0 would pass on any desktop, since no signal has been
    // dispatched yet. On Unity the badge and the added scan each send one update.
    QVERIFY(m_launcher->sync());
    QCOMPARE(m_launcher->updates.size(), active ? 2 : 0);
    // Elsewhere nothing is kept and no timer runs.
    if (!active) {
        QVERIFY(!dock->currentScan());
        QVERIFY(!dock->findChild<QTimer*>()->isActive());
    }
}

void tst_UnityDockManager::threatBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVariantMap>("properties");
    QTest::newRow("3") << 3 << QVariantMap{{"count", qint64(3)}, {"count-visible", true}};
    // Zero hides the badge and sends no "count" key.
    QTest::newRow("0") << 0 << QVariantMap{{"count-visible", false}};
    QTest::newRow("large") << 100000 << QVariantMap{{"count", qint64(100000)}, {"count-visible", true}};
}

void tst_UnityDockManager::threatBadge()
{
    QFETCH(int, count);
    QFETCH(QVariantMap, properties);
    auto dock = makeDock();
    dock->showThreatsNumber(count);
    QVERIFY(m_launcher->sync());
    QCOMPARE(m_launcher->maps(), QList<QVariantMap>{properties});
    const QDBusMessage update = m_launcher->updates.first();
    QCOMPARE(update.type(), QDBusMessage::SignalMessage);
    // Spelled out because Launcher subscribes through kInterface, so a changed constant would
    // otherwise go unnoticed.
    QCOMPARE(update.interface(), QStringLiteral("com.canonical.Unity.LauncherEntry"));
    QCOMPARE(update.member(), QStringLiteral("Update"));
    QCOMPARE(update.signature(), QStringLiteral("sa{sv}"));
    if (count) {
        // A 64-bit signed integer on the wire.
        const QVariantMap map = qdbus_cast<QVariantMap>(update.arguments().at(1));
        QCOMPARE(map.value("count").userType(), int(QMetaType::LongLong));
    }
}

void tst_UnityDockManager::progressOfTheCurrentScan_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("value");
    QTest::newRow("0 %: bar shown at 0.0") << 0 << 0.0;
    QTest::newRow("45 %") << 45 << 0.45;
    QTest::newRow("100 %") << 100 << 1.0;
}

void tst_UnityDockManager::progressOfTheCurrentScan()
{
    QFETCH(int, percent);
    QFETCH(double, value);
    auto dock = makeDock();
    // The test keeps no pointer to the scan, and the single update comes from adding it, without a
    // tick.
    dock->addScanningModel(QSharedPointer<FakeScan>::create(percent));
    QVERIFY(m_launcher->sync());
    QCOMPARE(m_launcher->maps(), QList<QVariantMap>{progress(value)});
}

void tst_UnityDockManager::progressRepeatsWhileTheScanRuns()
{
    auto dock = makeDock();
    auto scan = QSharedPointer<FakeScan>::create(10);
    dock->addScanningModel(scan);
    auto* timer = dock->findChild<QTimer*>();
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 3000);

    scan->percent = 60;
    tick(dock.get());
    scan->finished = true;
    tick(dock.get());
    QVERIFY(!timer->isActive());
    QVERIFY(!dock->currentScan());
    // Hidden once; the updates end until the next scan.
    QVERIFY(m_launcher->sync());
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(m_launcher->maps(), (QList<QVariantMap>{progress(0.1), progress(0.6), kProgressHidden}));
}

void tst_UnityDockManager::displacedScanTakesOverWhenTheNewerFinishes()
{
    auto dock = makeDock();
    auto a = QSharedPointer<FakeScan>::create(20);
    auto b = QSharedPointer<FakeScan>::create(5);
    dock->addScanningModel(a);
    dock->addScanningModel(b);
    QCOMPARE(dock->currentScan(), QSharedPointer<ScanProgress>(b));
    QCOMPARE(dock->waitingScans(), 1);

    // One tick drops the finished b and shows a at once, so 0.7 follows 0.05 with no hidden update
    // in between.
    b->finished = true;
    a->percent = 70;
    tick(dock.get());
    QCOMPARE(dock->currentScan(), QSharedPointer<ScanProgress>(a));
    a->finished = true;
    tick(dock.get());
    QVERIFY(m_launcher->sync());
    QCOMPARE(m_launcher->maps(),
             (QList<QVariantMap>{progress(0.2), progress(0.05), progress(0.7), kProgressHidden}));
}

void tst_UnityDockManager::walkThroughFinishedScans()
{
    auto dock = makeDock();
    // A weak pointer observes the scan without keeping it alive.
    QWeakPointer<FakeScan> watchA;
    {
        auto a = QSharedPointer<FakeScan>::create(1);
        auto b = QSharedPointer<FakeScan>::create(2);
        auto c = QSharedPointer<FakeScan>::create(3);
        watchA = a;
        dock->addScanningModel(a);
        // A finished scan that is current when a new one arrives still waits.
        a->finished = true;
        dock->addScanningModel(b);
        dock->addScanningModel(c);
        b->finished = true;
        c->finished = true;
        // c is current, while a and b wait although both have finished.
        QCOMPARE(dock->waitingScans(), 2);
    }
    // The dock shares the models: they live until it lets them go.
    QVERIFY(watchA);
    // The strong pointers of the test are gone. A single tick must pass over c and both waiting
    // scans, all finished, and release them.
    tick(dock.get());
    QVERIFY(!dock->currentScan());
    QCOMPARE(dock->waitingScans(), 0);
    QVERIFY(!watchA);
    QVERIFY(m_launcher->sync());
    QCOMPARE(m_launcher->maps().last(), kProgressHidden);
}

QTEST_MAIN(tst_UnityDockManager)
#include "tst_unitydockmanager.moc"
