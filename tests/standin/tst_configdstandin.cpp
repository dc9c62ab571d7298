// The configuration-daemon stand-in in-process, over a real local socket:
// what it answers to each request the programs send, in request order.
#include "standin/configdstandin.h"
#include "standin/standincontext.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/tempdir.h"

#include "cxagent_appinfo.pb.h"
#include "cxagent_config.pb.h"
#include "gated_appinfo.pb.h"
#include "gated_appstat.pb.h"
#include "generic_appinfo.pb.h"
#include "linux_corvel_appinfo.pb.h"
#include "linux_corvel_config.pb.h"
#include "linux_firewall_config.pb.h"
#include "linux_gui_config.pb.h"
#include "maild_appstat.pb.h"
#include "root_appinfo.pb.h"
#include "root_appstat.pb.h"
#include "se_appinfo.pb.h"

#include <QtTest>

using In = ov::Public2ConfigdMessage;
using Out = ov::Configd2PublicMessage;

namespace {

// Sets only the tag; whatever else a kind of request needs is added by the caller.
In request(In::MessageTag tag)
{
    In message;
    message.set_tag(tag);
    return message;
}

// The app field says whose configuration is wanted, and the notification that answers it carries
// the same app in its config.
In subscribeToConfig(ov::Application app)
{
    In message = request(In::SUBSCRIBE_TO_CONFIG);
    message.set_app(app);
    return message;
}

// Every answer of a kind, each checked to be complete.
QList<Out> answers(const orvtest::FramedTestClient& client, Out::MessageTag tag)
{
    // ParseFromArray also fails when a required field is unset. Such an answer is left out with a
    // warning and does not fail the test by itself; the size of the returned list shows the loss.
    QList<Out> out;
    for (const QByteArray& body : client.received()) {
        Out message;
        if (!message.ParseFromArray(body.constData(), body.size()))
            qWarning("an incomplete or broken answer");
        else if (message.tag() == tag)
            out.append(message);
    }
    return out;
}

// The tags of the received envelopes in order of arrival, whatever their kind, so that a whole
// exchange can be compared with one list.
QList<Out::MessageTag> tags(const orvtest::FramedTestClient& client)
{
    QList<Out::MessageTag> out;
    for (const Out& message : client.envelopes<Out>())
        out.append(message.tag());
    return out;
}

// The pointer leads into the notification, which therefore has to outlive it. Null if no entry is
// for the app.
const ov::AppInfo* findInfo(const Out& notification, ov::Application app)
{
    for (const ov::AppInfo& info : notification.appinfo()) {
        if (info.app() == app)
            return &info;
    }
    return nullptr;
}

} // namespace

class TestConfigdStandin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void handshakeNotificationIsCompleteAndAtOnce();
    void answersInRequestOrder();

private:
    void start();

    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<orv::StandinContext> m_context;
    std::unique_ptr<orv::ConfigdStandin> m_configd;
    std::unique_ptr<orvtest::FramedTestClient> m_client;
};

void TestConfigdStandin::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
    m_context = std::make_unique<orv::StandinContext>();
    m_configd = std::make_unique<orv::ConfigdStandin>(m_context.get());
    m_client = std::make_unique<orvtest::FramedTestClient>();
}

void TestConfigdStandin::cleanup()
{
    m_client.reset();
    m_configd.reset();
    m_context.reset();
    m_dir.reset();
}

// Kept apart from init() so that a test can set up the context before the first client connects.
void TestConfigdStandin::start()
{
    QString error;
    QVERIFY2(m_configd->listen(m_dir->filePath(QStringLiteral(".public")), &error), qPrintable(error));
    QVERIFY(m_client->connectTo(m_configd->socketPath()));
}

void TestConfigdStandin::handshakeNotificationIsCompleteAndAtOnce()
{
    start();
    m_client->send(subscribeToConfig(ov::APP_LINUX_GUI));
    QVERIFY(m_client->waitForReceived(1));
    const QList<Out> notifications = answers(*m_client, Out::CONFIG_NOTIFICATION);
    // answers() leaves out incomplete messages, so a size of 1 also shows that the notification
    // has its required fields.
    QCOMPARE(notifications.size(), 1);
    const Out& first = notifications.first();
    QCOMPARE(first.config().app(), ov::APP_LINUX_GUI);
    QVERIFY(first.config().HasExtension(ov::linux_gui_config));
    QCOMPARE(first.config().GetExtension(ov::linux_gui_config).exe_path(), std::string("/opt/orvanix/bin/orvane-gui"));
    QVERIFY(first.has_config_revision());
    QCOMPARE(first.config_revision(), 1u);
    QVERIFY(!first.has_error());
}

// Six requests bring eight envelopes: the change of the subscribed GUI configuration adds a
// notification, the change of the other application does not, and GET_SE adds an application
// status. That is 1 + 1 + 1 + 2 + 2 + 1.
void TestConfigdStandin::answersInRequestOrder()
{
    // The two changes below carry no token, and in autonomous mode the context's privilege check
    // lets a request pass without one.
    m_context->setAutonomous(true);
    m_context->setPeerSocketPath(QStringLiteral("fcheck"), QStringLiteral("/run/fcheck.sock"));
    start();
    In changeCorvel = request(In::SET_CONFIG_REQUEST);
    changeCorvel.mutable_config()->set_app(ov::APP_LINUX_CORVEL);
    changeCorvel.mutable_config()->MutableExtension(ov::linux_corvel_config)->set_start(true);
    In changeGui = request(In::SET_CONFIG_REQUEST);
    changeGui.mutable_config()->set_app(ov::APP_LINUX_GUI);
    changeGui.mutable_config()->MutableExtension(ov::linux_gui_config)->set_check_archives(true);

    // Sent without waiting in between, so that the order of the answers is put to the test and not
    // only each answer alone.
    for (const In& message : {subscribeToConfig(ov::APP_LINUX_GUI), changeCorvel, request(In::GET_FCHECK_REQUEST),
                              changeGui, request(In::GET_SE_REQUEST), request(In::SUBSCRIBE_TO_UPDATE)})
        m_client->send(message);
    // CONFIG (subscription), SET_CONFIG (201), GET_FCHECK, SET_CONFIG (200),
    // the notification of 200's change, GET_SE with its status, UPDATE.
    QVERIFY(m_client->waitForReceived(8));
    // Leaves time for a ninth envelope, which would make the comparison of the whole list fail.
    QTest::qWait(20);
    const QList<Out::MessageTag> expected{Out::CONFIG_NOTIFICATION, Out::SET_CONFIG_RESPONSE,
                                          Out::GET_FCHECK_RESPONSE,  Out::SET_CONFIG_RESPONSE,
                                          Out::CONFIG_NOTIFICATION, Out::GET_SE_RESPONSE,
                                          Out::APPINFO_NOTIFICATION, Out::UPDATE_NOTIFICATION};
    QCOMPARE(tags(*m_client), expected);
    const QList<Out> setAnswers = answers(*m_client, Out::SET_CONFIG_RESPONSE);
    // Both answers have the same tag; the app alone shows which change each belongs to.
    QCOMPARE(setAnswers.at(0).app(), ov::APP_LINUX_CORVEL);
    QCOMPARE(setAnswers.at(1).app(), ov::APP_LINUX_GUI);
    QCOMPARE(answers(*m_client, Out::GET_FCHECK_RESPONSE).at(0).socket_path(), std::string("/run/fcheck.sock"));
    // Copied into a local because findInfo() returns a pointer into it, and the list from
    // answers() is gone at the end of this statement.
    const Out status = answers(*m_client, Out::APPINFO_NOTIFICATION).at(0);
    QVERIFY(findInfo(status, ov::APP_SCAN_ENGINE)->HasExtension(ov::se_info));
}

QTEST_GUILESS_MAIN(TestConfigdStandin)
#include "tst_configdstandin.moc"
