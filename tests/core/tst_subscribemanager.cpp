/*
 * Drives SubscribeManager with sequences of link, alarm and error events and checks which requests
 * it sends and in which state it ends. Most of this is a table: a row holds its events as words,
 * and one loop turns each word into a call of the manager or into a wait in which a retry may
 * come. Two signal spies count the requests over the whole row. Two further tests cover the
 * default retry interval and a manager destroyed while a retry is due.
 */
#include "core/subscribemanager.h"
#include "tests/support/expectnothing.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A short retry interval keeps the table fast; one test runs the real one.
constexpr auto kInterval = 200ms;

} // namespace

class tst_SubscribeManager : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data()
    {
        // Events: up, down, sub (confirmation), alarm, error; soon (a quarter
        // of the interval passes without a request), retry (the next request
        // comes), quiet (two intervals pass without a request).
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("subscribeRequests");
        QTest::addColumn<int>("unsubscribeRequests");
        // Compared as the number of the enum value: 2 is NotSubscribed, 1 is Requested, 0 is the
        // state after a confirmation. Reordering the enum breaks the rows.
        QTest::addColumn<int>("state");
        QTest::newRow("start") << "" << 0 << 0 << 2;
        QTest::newRow("link up asks once") << "up" << 1 << 0 << 1;
        QTest::newRow("second link up asks nothing") << "up up" << 1 << 0 << 1;
        QTest::newRow("confirmed") << "up sub" << 1 << 0 << 0;
        QTest::newRow("link up while subscribed") << "up sub up" << 1 << 0 << 0;
        QTest::newRow("alarm drops at once") << "up sub alarm" << 1 << 0 << 2;
        // The link up sends request 1 and the retry sends request 2. The quiet after it shows that
        // an unconfirmed request is not repeated by the timer.
        QTest::newRow("alarm then retry") << "up sub alarm retry quiet" << 2 << 0 << 1;
        QTest::newRow("no retry before the interval") << "up sub alarm soon" << 1 << 0 << 2;
        QTest::newRow("alarm with the link down") << "up sub alarm down quiet" << 1 << 0 << 2;
        QTest::newRow("link back after alarm") << "up sub alarm down quiet up" << 2 << 0 << 1;
        // The second alarm comes while the first one's retry is still due. It must not add a retry
        // of its own, so the total stays at 2.
        QTest::newRow("two alarms, one request") << "up sub alarm soon alarm retry quiet" << 2 << 0 << 1;
        QTest::newRow("alarm before the link") << "alarm quiet" << 0 << 0 << 2;
        QTest::newRow("link down") << "up sub down" << 1 << 0 << 2;
        QTest::newRow("down and up again") << "up sub down up" << 2 << 0 << 1;
        // A model error is answered with an unsubscribe request and starts no retry. A later
        // alarm, or the link going down and up, makes the manager ask again.
        QTest::newRow("model error") << "up sub error" << 1 << 1 << 2;
        QTest::newRow("no retry after model error") << "up sub error quiet" << 1 << 1 << 2;
        QTest::newRow("alarm after model error") << "up sub error alarm retry quiet" << 2 << 1 << 1;
        QTest::newRow("link up after model error") << "up sub error down up" << 2 << 1 << 1;
        // A confirmation counts even when nothing was asked for: state 0 with no request sent.
        QTest::newRow("confirmation without request") << "sub" << 0 << 0 << 0;
    }
    void transitions()
    {
        QFETCH(QString, events);
        QFETCH(int, subscribeRequests);
        QFETCH(int, unsubscribeRequests);
        QFETCH(int, state);

        SubscribeManager manager(nullptr, kInterval);
        QSignalSpy subscribe(&manager, &SubscribeManager::subscribeRequest);
        QSignalSpy unsubscribe(&manager, &SubscribeManager::unsubscribeRequest);
        QCOMPARE(manager.state(), SubscribeManager::NotSubscribed);
        // Counts both kinds, so an unexpected unsubscribe also breaks a quiet period.
        const auto requests = [&] { return subscribe.count() + unsubscribe.count(); };
        for (const QString& event : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (event == QLatin1String("up"))
                manager.onLinkConnected();
            else if (event == QLatin1String("down"))
                manager.onLinkDisconnected();
            else if (event == QLatin1String("sub"))
                manager.onSubscribed();
            else if (event == QLatin1String("alarm"))
                manager.onAlarm();
            else if (event == QLatin1String("error"))
                manager.onModelError();
            else if (event == QLatin1String("soon") || event == QLatin1String("quiet")) {
                const int before = requests();
                // With the interval of 200 ms, "soon" waits 50 ms and "quiet" 400 ms, well short
                // of and well past a retry.
                const int ms = int(event == QLatin1String("soon") ? kInterval.count() / 4 : kInterval.count() * 2);
                QVERIFY2(orvtest::expectNothingFor(ms, [&] { return requests() != before; }), qPrintable(event));
            } else if (event == QLatin1String("retry")) {
                // Taken before the wait, so that exactly one new request is awaited; the 5000 ms
                // are just the limit for a slow machine.
                const int before = subscribe.count();
                QTRY_COMPARE_WITH_TIMEOUT(subscribe.count(), before + 1, 5000);
            } else
                QFAIL(qPrintable(event));
        }
        QCOMPARE(subscribe.count(), subscribeRequests);
        QCOMPARE(unsubscribe.count(), unsubscribeRequests);
        QCOMPARE(int(manager.state()), state);
    }

    void retriesTwoSecondsAfterAlarm()
    {
        // No interval is given, so the manager's own default is measured here.
        SubscribeManager manager;
        QSignalSpy subscribe(&manager, &SubscribeManager::subscribeRequest);
        manager.onLinkConnected();
        manager.onSubscribed();
        QElapsedTimer elapsed;
        // Started before the alarm, so the measured time cannot come out shorter than the
        // manager's wait.
        elapsed.start();
        manager.onAlarm();
        // Request 1 came from the link up, request 2 is the retry.
        QTRY_COMPARE_WITH_TIMEOUT(subscribe.count(), 2, 5000);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(elapsed.elapsed() >= 1900, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(manager.state(), SubscribeManager::Requested);
    }

    void noRetryAfterDestruction()
    {
        // Held by pointer so that the test can destroy it with the retry still pending.
        auto manager = std::make_unique<SubscribeManager>(nullptr, kInterval);
        int requests = 0;
        connect(manager.get(), &SubscribeManager::subscribeRequest, this, [&requests] { ++requests; });
        manager->onLinkConnected();
        manager->onAlarm();
        manager.reset();
        // Three intervals are 600 ms. The one request expected is that of the link up; a count of
        // 0 fails as well as a retry would.
        QVERIFY(orvtest::expectNothingFor(int(kInterval.count() * 3), [&] { return requests != 1; }));
    }
};

// The retry timer needs an event loop, which a core application provides without a display.
QTEST_GUILESS_MAIN(tst_SubscribeManager)
#include "tst_subscribemanager.moc"
