// The figure of the quarantine list, on a real database written by the
// file-check stand-in's writer, with the reader on its own thread and the
// page's sorting proxy on the model:
// - subscribe → every entry shown by the proxy, for 10 000 entries;
// - one notification naming 1 000 new entries → all of them shown;
// - one naming 1 000 removed entries → all of them gone.
// Prints the figures; fails only on a wrong result or a hang. Full size in a
// release build (ORV_BENCH_QUARANTINE overrides the number of entries).
#include "threats/model/quarantinemodel.h"

#include "tests/threats/quarantinefixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>

using orvtest::QuarantineFixture;
using orvtest::Report;

namespace {

int entryCount()
{
    bool ok = false;
    const int fromEnv = qEnvironmentVariableIntValue("ORV_BENCH_QUARANTINE", &ok);
    if (ok && fromEnv > 0)
        return fromEnv;
#ifdef NDEBUG
    return 10000;
#else
    return 1000; // sanitizer builds: keep the suite quick
#endif
}

// Runs the event loop until `proxy` shows `rows` rows; the milliseconds it
// took from `clock`'s start, or -1 after a minute.
double waitForRows(const QAbstractItemModel& proxy, int rows, const QElapsedTimer& clock)
{
    QEventLoop loop;
    double took = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (proxy.rowCount() == rows) {
            took = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    poll.start(0);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return took;
}

void notify(QuarantineModel& model, const QList<qint64>& ids)
{
    google::protobuf::RepeatedPtrField<fc::QEntryId> records;
    for (const qint64 id : ids)
        records.Add()->set_file_id(id);
    model.onQuarantineNotification(records);
}

} // namespace

class bench_QuarantineModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("QUARANTINE.debug=false")); }

    void bigQuarantine()
    {
        const int count = entryCount();
        QuarantineFixture fx;
        const auto addEntries = [&](int n, const std::string& prefix) {
            QList<qint64> ids;
            fx.begin();
            for (int i = 0; i < n; ++i) {
                const std::string name = prefix + std::to_string(i);
                if (i % 10 == 0)
                    ids << fx.add(Report("/home/user/Downloads/" + name + ".zip")
                                      .archive()
                                      .item(Report("setup.exe").virus(ov::SE_KNOWN_VIRUS, "Test.Zip." + name)));
                else
                    ids << fx.add("/home/user/Downloads/" + name + ".exe");
            }
            fx.end();
            return ids;
        };
        const QList<qint64> first = addEntries(count, "file-");

        QuarantineModel model;
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortRole(QuarantineModel::SortRole);
        proxy.setDynamicSortFilter(false);
        proxy.sort(QuarantineModel::FileColumn);

        QElapsedTimer clock;
        clock.start();
        model.onQuarantineSubscribed(fx.path().toStdString());
        const double subscribed = waitForRows(proxy, count, clock);
        QVERIFY2(subscribed >= 0, "the list did not fill");
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("file-0.zip"));

        const int burst = qMax(1, count / 10);
        const QList<qint64> added = addEntries(burst, "new-");
        clock.restart();
        notify(model, added);
        const double addedMs = waitForRows(proxy, count + burst, clock);
        QVERIFY2(addedMs >= 0, "the new entries did not arrive");

        fx.begin();
        for (const qint64 id : first.mid(0, burst))
            QVERIFY(fx.db().remove(id));
        fx.end();
        clock.restart();
        notify(model, first.mid(0, burst));
        const double removedMs = waitForRows(proxy, count, clock);
        QVERIFY2(removedMs >= 0, "the removed entries did not go");

        qInfo().noquote() << QStringLiteral("quarantine of %1 entries: subscribe -> all shown %2 ms; %3 new %4 ms; "
                                            "%3 removed %5 ms")
                                 .arg(count)
                                 .arg(subscribed, 0, 'f', 1)
                                 .arg(burst)
                                 .arg(addedMs, 0, 'f', 1)
                                 .arg(removedMs, 0, 'f', 1);
    }
};

QTEST_GUILESS_MAIN(bench_QuarantineModel)
#include "bench_quarantinemodel.moc"
