// The server messages in the main program's object graph, against the
// configuration-daemon and central-protection agent stand-ins: the main
// window's tool with its unread counter while the agent asks for it, paging
// through 50 000 messages on the page, the tool's withdrawal, and one
// malformed frame from the agent giving one reconnection and a clean reload.
#include "components/cxmodel.h"
#include "components/pages/srvmessageswidget.h"
#include "components/srvmessagesmodel.h"
#include "core/startmessage.h"
#include "mainwindow/mainwindowtoolbutton.h"
#include "mainwindow/mainwindowwidget.h"
#include "standin/cxagent/cxnotificationgenerator.h"
#include "tests/mainwindow/windowfixture.h"
#include "standin/scenario.h"
#include "tests/support/expectnothing.h"
#include "tests/support/subprocess.h"

#include "linux_gui_ipc.pb.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using orvtest::Program;

Q_DECLARE_METATYPE(orv::CxAgentStandin::Malformed)

namespace {

GuiApplicationMessage appNotification()
{
    GuiApplicationMessage message;
    message.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
    return message;
}

// Central protection on: the configuration daemon names the agent, the
// program connects to it and subscribes.
bool turnCentralProtectionOn(Program& program)
{
    program.connections()->onPrivilegesReceived(program.context.tokens().issue());
    ov::CXConnection connection;
    connection.set_server("cx.example.org:2193");
    program.inventory->cxModel()->connectToCx(connection);
    return QTest::qWaitFor(
        [&] { return program.cxagent.requestCount(QStringLiteral("SUBSCRIBE_TO_SHOW_NOTIFICATIONS")) > 0; },
        orvtest::scaledMs(15000));
}

// Generated notifications moved to today: the page's default filter lists
// every one.
void fillAgent(orv::CxAgentStandin& agent, int count)
{
    const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    for (cx::Notification& n : orv::generateCxNotifications(count, 9)) {
        n.set_timestamp(uint64_t(midnight) + 600 * ((n.timestamp() / 3600) % 40));
        agent.store().insert(n);
    }
}

std::vector<std::string> rowUuids(const SrvMessagesModel* model)
{
    std::vector<std::string> out;
    for (int row = 0; row < model->rowCount(); ++row)
        out.push_back(model->notification(row).uuid());
    return out;
}

std::vector<std::string> agentUuids(const orv::CxAgentStandin& agent, const SrvMessagesModel* model)
{
    std::vector<std::string> out;
    for (const cx::Notification* n : agent.store().page(model->filter(), model->sorting(), nullptr, UINT64_MAX))
        out.push_back(n->uuid());
    return out;
}

} // namespace

class tst_SrvMessagesWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void toolAndCounter();
    void malformedFrame_data();
    void malformedFrame();
};

void tst_SrvMessagesWindow::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

void tst_SrvMessagesWindow::init()
{
    orvtest::clearWindowSettings();
}

void tst_SrvMessagesWindow::toolAndCounter()
{
    constexpr int kCount = 50000;
    // Central protection on from the start, as the scenario says.
    Program program(Program::Away);
    QString error;
    QVERIFY2(program.configd.applyScenario(QJsonObject{{"cx", QJsonObject{{"on", true}}}}, orv::Scenario(), &error),
             qPrintable(error));
    QVERIFY(program.listen());
    fillAgent(program.cxagent, kCount);
    const uint unread = uint(program.cxagent.store().unreadUuids().size());
    QVERIFY(program.serveCxAgent());
    MainWindow* window = program.window.get();
    MainWindowWidget* navigation = window->navigation();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    QTRY_VERIFY_WITH_TIMEOUT(navigation->hasTool(MainWindowTool::SRV_MESSAGES), orvtest::scaledMs(15000));
    MainWindowToolButton* button = navigation->button(MainWindowTool::SRV_MESSAGES);
    QTRY_COMPARE(button->badgeText(), QString::number(qMin(unread, 999u)) + (unread > 999 ? "+" : ""));
    // The page asks once for the filter's lists, with serial 0.
    QTRY_COMPARE(program.cxagent.requestCount(QStringLiteral("GET_SERVERS_REQUEST")), 1);
    QTRY_COMPARE(program.cxagent.requestCount(QStringLiteral("GET_STATIONS_REQUEST")), 1);
    QCOMPARE(program.cxagent.requests(QStringLiteral("GET_SERVERS_REQUEST")).first().message<cx::ClientMessage>().serial(),
             uint64_t(0));

    // Shown and scrolled to the end: every message, in the agent's order.
    window->showTool(MainWindowTool::SRV_MESSAGES);
    auto* page = qobject_cast<SrvMessagesWidget*>(navigation->page(MainWindowTool::SRV_MESSAGES));
    QVERIFY(page);
    SrvMessagesModel* model = program.inventory->srvMessagesModel();
    const int pagedMs = orvtest::scaledMs(120000);
    const bool paged = QTest::qWaitFor(
        [&] {
            page->table()->scrollToBottom();
            return model->isLoaded() && !model->isFetching() && !model->canFetchMore(QModelIndex());
        },
        pagedMs);
    QVERIFY2(paged, qPrintable(QStringLiteral("%1 of %2 messages on the page at the limit of its paging, %3 ms")
                                   .arg(model->rowCount())
                                   .arg(kCount)
                                   .arg(pagedMs)));
    QCOMPARE(model->rowCount(), kCount);
    QVERIFY(rowUuids(model) == agentUuids(program.cxagent, model));

    // The counter follows the marks.
    RepeatedUuid marked;
    for (const std::string& uuid : program.cxagent.store().unreadUuids()) {
        if (marked.size() == 3)
            break;
        *marked.Add() = uuid;
    }
    model->requestMarkAsRead(marked);
    QTRY_COMPARE(model->unreadCount(), unread - 3);

    // The agent withdraws the messages: the tool goes.
    program.cxagent.setShowNotifications(false);
    QTRY_VERIFY(!navigation->hasTool(MainWindowTool::SRV_MESSAGES));
    program.cxagent.setShowNotifications(true);
    QTRY_VERIFY(navigation->hasTool(MainWindowTool::SRV_MESSAGES));

    // The agent's link is lost with central protection: the tool goes.
    program.connections()->onPrivilegesReceived(program.context.tokens().issue());
    program.inventory->cxModel()->disconnectFromCx();
    QTRY_VERIFY(!navigation->hasTool(MainWindowTool::SRV_MESSAGES));
    QVERIFY(!model->showNotifications());
}

void tst_SrvMessagesWindow::malformedFrame_data()
{
    QTest::addColumn<orv::CxAgentStandin::Malformed>("kind");
    QTest::newRow("type not declared") << orv::CxAgentStandin::Malformed::UndeclaredType;
    QTest::newRow("field missing") << orv::CxAgentStandin::Malformed::IncompleteNotification;
}

// One frame that does not parse: the link drops the connection, the list
// goes with it, and one new connection brings it back whole; then all is
// quiet.
void tst_SrvMessagesWindow::malformedFrame()
{
    QFETCH(orv::CxAgentStandin::Malformed, kind);
    Program program;
    fillAgent(program.cxagent, 1200);
    QVERIFY(program.serveCxAgent());
    program.window->start(appNotification());
    QVERIFY(program.waitConnected());
    QVERIFY(turnCentralProtectionOn(program));
    MainWindowWidget* navigation = program.window->navigation();
    QTRY_VERIFY(navigation->hasTool(MainWindowTool::SRV_MESSAGES));
    SrvMessagesModel* model = program.inventory->srvMessagesModel();
    QTRY_VERIFY(model->isLoaded());
    QTRY_VERIFY(model->rowCount() >= 500);

    QSignalSpy connected(&program.cxagent, &orv::StandinService::clientConnected);
    QSignalSpy shown(model, &SrvMessagesModel::showNotificationsChanged);
    program.cxagent.clearRequests();
    program.cxagent.sendMalformed(kind);
    QTRY_COMPARE(connected.count(), 1);
    QTRY_VERIFY(model->isLoaded());
    QTRY_VERIFY(model->rowCount() >= 500);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(0).first().toBool(), false);
    QCOMPARE(shown.at(1).first().toBool(), true);
    QVERIFY(navigation->hasTool(MainWindowTool::SRV_MESSAGES));
    QCOMPARE(program.cxagent.requestCount(QStringLiteral("SUBSCRIBE_TO_SHOW_NOTIFICATIONS")), 1);

    QVERIFY(orvtest::expectNothingFor(500, [&] {
        return connected.count() > 1 || program.cxagent.requestCount(QStringLiteral("SUBSCRIBE_TO_SHOW_NOTIFICATIONS")) > 1
               || program.cxagent.requestCount(QStringLiteral("LOAD_NOTIFICATION_UUIDS")) > 1;
    }));
    std::vector<std::string> rows = rowUuids(model);
    std::vector<std::string> expected = agentUuids(program.cxagent, model);
    expected.resize(rows.size());
    QVERIFY(rows == expected);
    QCOMPARE(program.cxagent.store().find("undeclared-type"), nullptr);
}

QTEST_MAIN(tst_SrvMessagesWindow)
#include "tst_srvmessageswindow.moc"
