// The notice record (its line breaking and display times) and the joining of
// bursts of notices.
#include "agent/tray/notification.h"
#include "agent/tray/notificationsaggregator.h"
#include "tests/support/expectnothing.h"
#include "tests/support/gapmeter.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace std::chrono_literals;

namespace {

// The line breaking as it is defined: in place, searching back from the end
// of each line; quadratic, for comparison only.
QString referenceWrap(QString text)
{
    int p = 39;
    while (text.size() > p) {
        const int n = text.lastIndexOf(QLatin1Char('\n'), p);
        if (n >= 0 && n >= p - 38) {
            p = n + 39;
            continue;
        }
        const int s = text.lastIndexOf(QLatin1Char(' '), p);
        if (s >= 0 && s >= p - 39) {
            text[s] = QLatin1Char('\n');
            p = s + 39;
            continue;
        }
        text.insert(p, QLatin1Char('\n'));
        p += 39;
    }
    return text;
}

QString randomText(QRandomGenerator& random, int length)
{
    // Mostly letters, with spaces and line breaks at random distances.
    static const QString alphabet = QStringLiteral("abcdefghij      \n");
    QString text;
    text.reserve(length);
    const int spread = 1 + int(random.bounded(alphabet.size()));
    for (int i = 0; i < length; ++i)
        text += alphabet.at(int(random.bounded(spread)));
    return text;
}

Notification note(const QString& title, const QString& body, int kind = Notification::Brief)
{
    return Notification(title, body, kind);
}

} // namespace

class tst_Notification : public QObject
{
    Q_OBJECT

private slots:
    void wrapBody_data();
    void wrapBody();
    void wrapBodyMatchesTheDefinition();
    void wrapBodyIsLinear();
    void fields();
    void timeout_data();
    void timeout();

    void singleNotice();
    void burstIsJoined();
    void emptyBodies();
    void newBurstAfterFlush();
    void windowFromTheFirstNoticeOnly();
    void longBurstIsCapped();
    void windowByKind();
};

void tst_Notification::wrapBody_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrapped");
    const QString x39(39, QLatin1Char('x'));
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("39 without a space") << x39 << x39;
    QTest::newRow("40 without a space") << x39 + QLatin1Char('y') << x39 + QLatin1String("\ny");
    QTest::newRow("100 without a space: 39, then 38 a line")
        << QString(100, QLatin1Char('x')) << x39 + QLatin1Char('\n') + QString(38, 'x') + QLatin1Char('\n') + QString(23, 'x');
    QTest::newRow("words") << QStringLiteral("The quick brown fox jumps over the lazy dog and runs far away into the woods")
                           << QStringLiteral("The quick brown fox jumps over the lazy\ndog and runs far away into the woods");
    QTest::newRow("a space at position 39 ends the first line")
        << x39 + QStringLiteral(" tail") << x39 + QStringLiteral("\ntail");
    QTest::newRow("a line break inside the window stays, no space is replaced")
        << QStringLiteral("short line\nand another line that is rather long, longer than the width")
        << QStringLiteral("short line\nand another line that is rather long,\nlonger than the width");
    QTest::newRow("a path is cut, the blank line kept")
        << QStringLiteral("Object: /home/user/Downloads/some-archive-with-a-long-name.zip\n\nThreat: EICAR-Test-File")
        << QStringLiteral("Object:\n/home/user/Downloads/some-archive-with\n-a-long-name.zip\n\nThreat: EICAR-Test-File");
    QTest::newRow("a leading space becomes the first line break")
        << QLatin1Char(' ') + QString(45, QLatin1Char('y'))
        << QLatin1Char('\n') + QString(38, QLatin1Char('y')) + QLatin1Char('\n') + QString(7, QLatin1Char('y'));
    QTest::newRow("not Latin-1") << QString(41, QChar(0x0416)) << QString(39, QChar(0x0416)) + QLatin1Char('\n') + QString(2, QChar(0x0416));
}

void tst_Notification::wrapBody()
{
    QFETCH(QString, text);
    QFETCH(QString, wrapped);
    QCOMPARE(Notification::wrapBody(text), wrapped);
    // Every way of setting a body wraps it.
    QCOMPARE(Notification(QStringLiteral("t"), text, 0).body(), wrapped);
    QCOMPARE(Notification(QStringLiteral("t"), text, 0, QStringLiteral("https://a"), QString(),
                          Notification::defaultIcon())
                 .body(),
             wrapped);
    Notification later;
    later.setBody(text);
    QCOMPARE(later.body(), wrapped);
}

void tst_Notification::wrapBodyMatchesTheDefinition()
{
    QRandomGenerator random(32);
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomText(random, int(random.bounded(400)));
        const QString expected = referenceWrap(text);
        if (Notification::wrapBody(text) != expected)
            QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(text)));
    }
}

void tst_Notification::wrapBodyIsLinear()
{
    // One word eight times longer must take about eight times as long, not
    // sixty-four: a ratio, so that a loaded or instrumented build does not
    // fail a fixed time limit. Each size takes the best of three runs, in
    // this thread's processor time: the time other processes had the
    // processor meanwhile does not count.
    const auto bestOf3 = [](int size) {
        const QString text(size, QLatin1Char('w'));
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            const qint64 start = orvtest::threadCpuNs();
            const QString wrapped = Notification::wrapBody(text);
            best = std::min(best, orvtest::threadCpuNs() - start);
            if (wrapped.size() != text.size() + 1 + (text.size() - 40) / 38)
                return qint64(-1);
        }
        return best;
    };
    const int small = 256 * 1024;
    const qint64 smallNs = bestOf3(small);
    const qint64 largeNs = bestOf3(8 * small);
    qInfo("wrapBody of %d characters: %lld us; of %d: %lld us", small, smallNs / 1000, 8 * small, largeNs / 1000);
    QVERIFY2(smallNs >= 0 && largeNs >= 0, "wrong length of the wrapped text");
    QVERIFY2(largeNs < 32 * smallNs + 20'000'000, "wrapBody is not linear");

    const QString wrapped = Notification::wrapBody(QString(100, QLatin1Char('w')));
    QCOMPARE(wrapped.mid(39, 41), QLatin1Char('\n') + QString(38, QLatin1Char('w')) + QLatin1String("\nw"));
}

void tst_Notification::fields()
{
    const Notification record;
    QCOMPARE(record.title(), QString());
    QCOMPARE(record.body(), QString());
    QCOMPARE(record.icon(), QStringLiteral("/opt/orvanix/share/orvane-gui/i48_orvane_gray.png"));
    QVERIFY(record.linkUrl().isNull());
    QVERIFY(record.linkText().isNull());
    QVERIFY(record.markupBody().isNull());
    QCOMPARE(record.kind(), 0);
    QVERIFY(record.actions().isEmpty());

    Notification linked(QStringLiteral("Title"), QStringLiteral("Body"), Notification::Persistent,
                        QStringLiteral("https://example.org/"), QStringLiteral("Example"), QStringLiteral("dialog-warning"));
    QCOMPARE(linked.linkUrl(), QStringLiteral("https://example.org/"));
    QCOMPARE(linked.linkText(), QStringLiteral("Example"));
    QCOMPARE(linked.icon(), QStringLiteral("dialog-warning"));
    linked.setActions({QStringLiteral("default"), QStringLiteral("Open")});
    linked.setMarkupBody(QStringLiteral("<b>Body</b>"));
    const Notification copy = linked;
    QCOMPARE(copy, linked);
    QCOMPARE(qvariant_cast<Notification>(QVariant::fromValue(linked)), linked);
    linked.setTitle(QStringLiteral("Other"));
    QVERIFY(copy != linked);
}

void tst_Notification::timeout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("timeout");
    QTest::newRow("brief") << 0 << 10000;
    QTest::newRow("long") << 1 << 20000;
    QTest::newRow("persistent") << 2 << 0;
    QTest::newRow("unknown") << 7 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void tst_Notification::timeout()
{
    QFETCH(int, kind);
    QFETCH(int, timeout);
    QCOMPARE(note(QStringLiteral("t"), QStringLiteral("b"), kind).timeout(), timeout);
}

void tst_Notification::singleNotice()
{
    NotificationsAggregator aggregator(nullptr, 50ms);
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    const Notification first = note(QStringLiteral("Threat detected"), QStringLiteral("one"));
    aggregator.onNewNotification(first);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).value<Notification>(), first);
    QCOMPARE(shown.at(0).at(1).toInt(), 1);
    // Nothing at the end of the window.
    QVERIFY(orvtest::expectNothingFor(300, [&] { return shown.count() > 1; }));
}

void tst_Notification::burstIsJoined()
{
    NotificationsAggregator aggregator(nullptr, 100ms);
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    Notification first(QStringLiteral("Threat detected"), QStringLiteral("one"), Notification::Brief,
                       QStringLiteral("https://example.org/"), QStringLiteral("More"), QStringLiteral("icon"));
    first.setActions({QStringLiteral("default"), QStringLiteral("Open")});
    aggregator.onNewNotification(first);
    aggregator.onNewNotification(note(QStringLiteral("Second"), QStringLiteral("two")));
    aggregator.onNewNotification(note(QStringLiteral("Third"), QStringLiteral("three")));
    QCOMPARE(shown.count(), 1);
    QTRY_COMPARE(shown.count(), 2);
    Notification joined = first;
    joined.setBody(QStringLiteral("two\n\nthree"));
    // The first notice's everything but its body.
    QCOMPARE(shown.at(1).at(0).value<Notification>(), joined);
    QCOMPARE(shown.at(1).at(1).toInt(), 2);
}

void tst_Notification::emptyBodies()
{
    NotificationsAggregator aggregator(nullptr, 0ms);
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    for (const char* body : {"first", "", "", "a", "", "b"})
        aggregator.onNewNotification(note(QStringLiteral("t"), QString::fromLatin1(body)));
    QTRY_COMPARE(shown.count(), 2);
    // Empty bodies add nothing while nothing was collected, only the separator after.
    QCOMPARE(shown.at(1).at(0).value<Notification>().body(), QStringLiteral("a\n\n\n\nb"));
    QCOMPARE(shown.at(1).at(1).toInt(), 5);
}

void tst_Notification::newBurstAfterFlush()
{
    NotificationsAggregator aggregator(nullptr, 50ms);
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    aggregator.onNewNotification(note(QStringLiteral("A"), QStringLiteral("a1")));
    aggregator.onNewNotification(note(QStringLiteral("B"), QStringLiteral("b1")));
    QTRY_COMPARE(shown.count(), 2);
    aggregator.onNewNotification(note(QStringLiteral("C"), QStringLiteral("c1")));
    QCOMPARE(shown.count(), 3);
    QCOMPARE(shown.at(2).at(0).value<Notification>().title(), QStringLiteral("C"));
    QCOMPARE(shown.at(2).at(0).value<Notification>().body(), QStringLiteral("c1"));
    QCOMPARE(shown.at(2).at(1).toInt(), 1);
}

void tst_Notification::windowFromTheFirstNoticeOnly()
{
    // Notices keep coming for much longer than the window: the window still
    // ends 300 ms after the first, and the notices after it start a new burst.
    NotificationsAggregator aggregator(nullptr, 300ms);
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    QElapsedTimer clock;
    clock.start();
    aggregator.onNewNotification(note(QStringLiteral("A"), QStringLiteral("a")));
    QTimer feeder;
    connect(&feeder, &QTimer::timeout, [&] {
        if (clock.elapsed() < 1500)
            aggregator.onNewNotification(note(QStringLiteral("B"), QStringLiteral("b")));
        else
            feeder.stop();
    });
    feeder.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.isActive(), 10000);
    QVERIFY2(shown.count() >= 3, qPrintable(QString::number(shown.count())));
    QCOMPARE(shown.at(1).at(0).value<Notification>().title(), QStringLiteral("A"));
    QVERIFY(shown.at(1).at(1).toInt() >= 1);
    QCOMPARE(shown.at(2).at(0).value<Notification>().title(), QStringLiteral("B"));
    QCOMPARE(shown.at(2).at(1).toInt(), 1);
}

void tst_Notification::longBurstIsCapped()
{
    NotificationsAggregator aggregator(nullptr, 0ms);
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    aggregator.onNewNotification(note(QStringLiteral("Network protection"), QStringLiteral("first")));
    for (int i = 1; i <= 10000; ++i)
        aggregator.onNewNotification(note(QStringLiteral("Network protection"), QStringLiteral("n%1").arg(i)));
    QTRY_COMPARE(shown.count(), 2);
    const QString body = shown.at(1).at(0).value<Notification>().body();
    const QStringList parts = body.split(QStringLiteral("\n\n"));
    QCOMPARE(parts.size(), NotificationsAggregator::kMaxBodies + 1);
    QCOMPARE(parts.first(), QStringLiteral("n1"));
    QCOMPARE(parts.at(NotificationsAggregator::kMaxBodies - 1), QStringLiteral("n50"));
    QCOMPARE(parts.last(), QStringLiteral("… and 9950 more"));
    // The count is every later notice.
    QCOMPARE(shown.at(1).at(1).toInt(), 10000);
}

void tst_Notification::windowByKind()
{
    QCOMPARE(NotificationsAggregator::windowFor(note({}, {}, Notification::Brief)), 20000ms);
    QCOMPARE(NotificationsAggregator::windowFor(note({}, {}, Notification::Long)), 40000ms);
    QCOMPARE(NotificationsAggregator::windowFor(note({}, {}, Notification::Persistent)), 0ms);

    // Notices that do not expire: joined with those fed before the event
    // loop's next pass.
    NotificationsAggregator aggregator;
    QSignalSpy shown(&aggregator, &NotificationsAggregator::showNotification);
    aggregator.onNewNotification(note(QStringLiteral("Scan"), QStringLiteral("one"), Notification::Persistent));
    aggregator.onNewNotification(note(QStringLiteral("Scan"), QStringLiteral("two"), Notification::Persistent));
    QCOMPARE(shown.count(), 1);
    QTRY_COMPARE(shown.count(), 2);
    aggregator.onNewNotification(note(QStringLiteral("Scan"), QStringLiteral("three"), Notification::Persistent));
    QCOMPARE(shown.count(), 3);
    QCOMPARE(shown.at(2).at(1).toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_Notification)
#include "tst_notification.moc"
