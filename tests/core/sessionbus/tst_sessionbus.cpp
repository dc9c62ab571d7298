// The one way to the session bus, with a bus address that reaches nothing
// (as the settling's unix:path=/dev/null): no bus, known at once. A
// question asked without a time limit is answered at the next turn of the
// event loop, and a blocking one at once, both with Disconnected; Qt's own
// call there would leave its watcher waiting for good.
#include "core/sessionbus/sessionbus.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

QDBusMessage question()
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
}

// Far below any wait of the programs on the bus (2 s and more), far above a
// turn of the event loop.
constexpr int kAtOnceMs = 1000;

} // namespace

class tst_SessionBus : public QObject
{
    Q_OBJECT
private slots:
    void noBusAnswersAtOnce();
};

void tst_SessionBus::noBusAnswersAtOnce()
{
    QVERIFY(!orv::hasSessionBus());
    QElapsedTimer clock;
    clock.start();
    QDBusPendingCallWatcher watcher(orv::sessionBusCall(question(), std::numeric_limits<int>::max()));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    QVERIFY(finished.wait(kAtOnceMs * 10));
    QVERIFY2(clock.elapsed() < kAtOnceMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(watcher.error().type(), QDBusError::Disconnected);

    clock.restart();
    const QDBusMessage blocking = orv::sessionBusCallBlocking(question(), std::numeric_limits<int>::max());
    QVERIFY2(clock.elapsed() < kAtOnceMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(blocking.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(QDBusError(blocking).type(), QDBusError::Disconnected);
    // Nothing is sent, and nothing fails loudly.
    QVERIFY(!orv::sessionBus().send(
        QDBusMessage::createSignal(QStringLiteral("/"), QStringLiteral("a.b"), QStringLiteral("C"))));
}

int main(int argc, char** argv)
{
    // Before Qt connects (once per process): a socket nobody serves.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvane-no-bus");
    QCoreApplication app(argc, argv);
    tst_SessionBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessionbus.moc"
