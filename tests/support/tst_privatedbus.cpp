// The suites' private session bus starts only the services a suite asked
// for, whatever is installed on the machine: a notification daemon or a
// tray installed for the desktop must not answer in place of the desktop
// stand-ins.
#include "tests/support/privatedbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QTest>

class tst_PrivateDBus : public QObject
{
    Q_OBJECT

private slots:
    void startsOnlyTheSuitesServices_data();
    void startsOnlyTheSuitesServices();
};

void tst_PrivateDBus::startsOnlyTheSuitesServices_data()
{
    QTest::addColumn<int>("services");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("accessibility bus") << int(orvtest::PrivateDBus::AccessibilityBus) << QStringList{"org.a11y.Bus"};
}

void tst_PrivateDBus::startsOnlyTheSuitesServices()
{
    QFETCH(int, services);
    QFETCH(QStringList, names);

    const orvtest::PrivateDBus bus{orvtest::PrivateDBus::Services(services)};
    QVERIFY2(bus.isValid(), "dbus-daemon did not start");
    QCOMPARE(bus.activatableNames(), names);
    const QString connectionName = QStringLiteral("tst_privatedbus-%1").arg(QTest::currentDataTag());
    {
        const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), connectionName);
        QVERIFY2(connection.isConnected(), qPrintable(connection.lastError().message()));
        const QDBusReply<QStringList> reply = connection.interface()->call(QStringLiteral("ListActivatableNames"));
        QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
        QStringList activatable = reply.value();
        // The bus itself is always listed.
        QVERIFY(activatable.removeAll(QStringLiteral("org.freedesktop.DBus")) == 1);
        activatable.sort();
        QCOMPARE(activatable, names);
        // What the machine has installed is not started.
        const QDBusReply<void> start = connection.interface()->startService(
            QStringLiteral("org.freedesktop.Notifications"));
        QVERIFY(!start.isValid());
        QCOMPARE(start.error().type(), QDBusError::ServiceUnknown);
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

QTEST_GUILESS_MAIN(tst_PrivateDBus)
#include "tst_privatedbus.moc"
