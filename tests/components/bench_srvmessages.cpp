// The two figures of the server-messages page, against the central-protection
// agent stand-in over a real local socket, with the page shown offscreen:
// - opening the page → the first page of rows in the table, and scrolling
//   to the end → every page loaded, checked against the agent's own order
//   (no gap, no duplicate) under every sort column and direction;
// - removing 10 000 listed messages at once: contiguous (one row range) and
//   scattered (every fifth row: the model then makes one layout change of
//   its 10 000 runs), from the request to the rows gone.
// Prints the figures; fails only on a wrong result or a hang. Full size
// (50 000 notifications) in a release build; ORV_BENCH_SRVMESSAGES overrides.
#include "components/pages/srvmessageswidget.h"
#include "components/srvmessagesmodel.h"
#include "standin/cxagent/cxnotificationgenerator.h"
#include "tests/components/srvmessagesfixture.h"
#include "tests/support/gapmeter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <set>

using orvtest::SrvMessagesFixture;

namespace {

int notificationCount()
{
    return orvtest::benchSize("ORV_BENCH_SRVMESSAGES", 50000, 2500);
}

// Runs the event loop until `done` holds (checked after every event batch
// that `signal` of `sender` ends), or `timeoutMs` passes.
template <typename Sender, typename Signal, typename Done>
bool runUntil(Sender* sender, Signal signal, Done done, int timeoutMs = 60000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    const auto connection = QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    }, Qt::QueuedConnection);
    loop.exec();
    QObject::disconnect(connection);
    return done();
}

} // namespace

class bench_SrvMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openAndScroll_data();
    void openAndScroll();
    void removeTenThousand_data();
    void removeTenThousand();

private:
    void fill(SrvMessagesFixture& f);
    bool scrollToEnd(SrvMessagesFixture& f, QTableView* table);
    int m_count = 0;
};

void bench_SrvMessages::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    m_count = notificationCount();
    qInfo("%d notifications", m_count);
}

// Generated notifications moved to today, so that the page's default filter
// (today's messages) lists every one; their contents repeat, so every key
// has ties that only the uuid settles.
void bench_SrvMessages::fill(SrvMessagesFixture& f)
{
    const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    for (cx::Notification& n : orv::generateCxNotifications(m_count, 27)) {
        n.set_timestamp(uint64_t(midnight) + 600 * ((n.timestamp() / 3600) % 40));
        f.agent.store().insert(n);
    }
}

bool bench_SrvMessages::scrollToEnd(SrvMessagesFixture& f, QTableView* table)
{
    const auto done = [&] {
        table->scrollToBottom();
        return f.model.isLoaded() && !f.model.isFetching() && !f.model.canFetchMore(QModelIndex());
    };
    return runUntil(&f.model, &QAbstractItemModel::rowsInserted, done);
}

void bench_SrvMessages::openAndScroll_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::newRow("date desc (as opened)") << 3 << int(Qt::DescendingOrder);
    QTest::newRow("date asc") << 3 << int(Qt::AscendingOrder);
    for (int column = 0; column < 3; ++column) {
        QTest::addRow("column %d asc", column) << column << int(Qt::AscendingOrder);
        QTest::addRow("column %d desc", column) << column << int(Qt::DescendingOrder);
    }
}

void bench_SrvMessages::openAndScroll()
{
    QFETCH(int, column);
    QFETCH(int, order);
    SrvMessagesFixture f;
    fill(f);
    QVERIFY(f.start());

    QElapsedTimer clock;
    clock.start();
    SrvMessagesWidget page(&f.model);
    page.resize(1000, 700);
    page.show();
    if (column != 3 || order != Qt::DescendingOrder) {
        clock.restart();
        page.table()->sortByColumn(column, Qt::SortOrder(order));
    }
    QVERIFY(runUntil(&f.model, &QAbstractItemModel::rowsInserted, [&] { return f.model.rowCount() > 0; }));
    QCoreApplication::processEvents(); // the table lays the rows out
    const double firstPage = clock.nsecsElapsed() / 1e6;

    clock.restart();
    QVERIFY(scrollToEnd(f, page.table()));
    const double all = clock.nsecsElapsed() / 1e6;

    const std::vector<std::string> rows = f.rowUuids();
    QCOMPARE(int(rows.size()), m_count);
    QCOMPARE(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
    QVERIFY(rows == f.agentUuids());
    const int pages = f.agent.requestCount(QStringLiteral("LOAD_NOTIFICATIONS"));
    qInfo("%-22s first page shown %7.1f ms; scrolled to the end (%d pages, %d rows) in %7.1f ms",
          QTest::currentDataTag(), firstPage, pages, int(rows.size()), all);
}

void bench_SrvMessages::removeTenThousand_data()
{
    QTest::addColumn<bool>("scattered");
    QTest::newRow("every fifth row") << true;
    QTest::newRow("one block") << false;
}

void bench_SrvMessages::removeTenThousand()
{
    QFETCH(bool, scattered);
    SrvMessagesFixture f;
    fill(f);
    QVERIFY(f.start());
    SrvMessagesWidget page(&f.model);
    page.resize(1000, 700);
    page.show();
    QVERIFY(scrollToEnd(f, page.table()));
    const int before = f.model.rowCount();
    QCOMPARE(before, m_count);
    page.table()->scrollToTop();

    const int removed = std::min(10000, before / 5);
    RepeatedUuid uuids;
    for (int i = 0; i < removed; ++i)
        *uuids.Add() = f.model.notification(scattered ? 5 * i + 2 : i + before / 10).uuid();
    int removals = 0;
    int layouts = 0;
    QElapsedTimer inModel;
    connect(&f.model, &QAbstractItemModel::rowsAboutToBeRemoved, &f.model, [&] {
        if (removals++ == 0)
            inModel.start();
    });
    connect(&f.model, &QAbstractItemModel::layoutAboutToBeChanged, &f.model, [&] {
        ++layouts;
        inModel.start();
    });
    double modelMs = 0;
    connect(&f.model, &SrvMessagesModel::stateChanged, &f.model, [&] { modelMs = inModel.nsecsElapsed() / 1e6; });

    QElapsedTimer clock;
    clock.start();
    f.model.requestRemove(uuids);
    QVERIFY(runUntil(&f.model, &SrvMessagesModel::stateChanged, [&] { return f.model.rowCount() == before - removed; }));
    const double total = clock.nsecsElapsed() / 1e6;
    QCOMPARE(f.model.totalCount(), before - removed);
    QVERIFY(f.rowUuids() == f.agentUuids());
    QCOMPARE(removals, scattered ? 0 : 1);
    QCOMPARE(layouts, scattered ? 1 : 0);
    qInfo("%-16s %d rows removed in %d row removals, %d layout changes: %7.1f ms from the request, "
          "%7.1f ms in the model and view",
          QTest::currentDataTag(), removed, removals, layouts, total, modelMs);
}

QTEST_MAIN(bench_SrvMessages)
#include "bench_srvmessages.moc"
