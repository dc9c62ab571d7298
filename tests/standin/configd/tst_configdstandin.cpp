// The configuration-daemon stand-in in-process, over a real local socket:
// what it answers to each request the programs send, in request order.
#include "standin/configd/configdstandin.h"
#include "standin/faultplan.h"
#include "standin/scenario.h"
#include "standin/standincontext.h"
#include "tests/support/expectnothing.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/tempdir.h"

#include "antispam_appinfo.pb.h"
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
#include "update_config.pb.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using In = ov::Public2ConfigdMessage;
using Out = ov::Configd2PublicMessage;

namespace {

// Sets the tag alone, so a test adds whatever fields that tag needs. The message comes back by
// value, which lets a test copy one request and alter the copy, as loginAndTokens() does to turn
// the right login into a wrong one.
In request(In::MessageTag tag)
{
    In message;
    message.set_tag(tag);
    return message;
}

// A subscription names its component in the envelope's own app field. A SET_CONFIG_REQUEST
// differs: there the tests set the component inside config().
In subscribeToConfig(ov::Application app)
{
    In message = request(In::SUBSCRIBE_TO_CONFIG);
    message.set_app(app);
    return message;
}

// Every answer of a kind, each checked to be complete.
QList<Out> answers(const orvtest::FramedTestClient& client, Out::MessageTag tag)
{
    // Positions in this list count messages of the one tag. at(0) for CONFIG_NOTIFICATION may well
    // be the second message received, so checks on the order between kinds use tags() or
    // envelopes() instead.
    QList<Out> out;
    for (const QByteArray& body : client.received()) {
        Out message;
        // ParseFromArray also fails when a required field is unset, which is what makes this a
        // check for completeness. A message that fails is left out with a warning, so a test
        // notices it through a count that is too small.
        if (!message.ParseFromArray(body.constData(), body.size()))
            qWarning("an incomplete or broken answer");
        else if (message.tag() == tag)
            out.append(message);
    }
    return out;
}

// Reduces the traffic to its tags in the order of the envelopes, so one comparison covers the
// count, the kinds and the order of the messages.
QList<Out::MessageTag> tags(const orvtest::FramedTestClient& client)
{
    QList<Out::MessageTag> out;
    for (const Out& message : client.envelopes<Out>())
        out.append(message.tag());
    return out;
}

// The pointer refers into the notification passed in and is valid as long as that message lives.
// Used on a temporary, it must be finished with inside the same full expression. A component
// without an entry gives nullptr, so a caller that dereferences the result at once relies on the
// component being listed.
const ov::AppInfo* findInfo(const Out& notification, ov::Application app)
{
    for (const ov::AppInfo& info : notification.appinfo()) {
        if (info.app() == app)
            return &info;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data function. The tests mix direct calls on m_configd with messages sent through
// m_client. A message that was sent is not yet handled when send() returns, so a wait has to come
// before a direct call that depends on it.
class tst_ConfigdStandin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void handshakeNotificationIsCompleteAndAtOnce();
    void answersInRequestOrder();
    void setConfigReplacesSentFieldsWhole();
    void acceptedChangeAnswerAndNotificationOrder_data();
    void acceptedChangeAnswerAndNotificationOrder();
    void privilegedRequests_data();
    void privilegedRequests();
    void setLexmapRestoresDefaults_data();
    void setLexmapRestoresDefaults();
    void appInfoListsTheDaemonFirst();
    void monitorsStartAndStop_data();
    void monitorsStartAndStop();
    void failedComponent();
    void monitorsPassThroughTheirSteps_data();
    void monitorsPassThroughTheirSteps();
    void statisticsEveryInterval();
    void incidentsOnDemand();
    void updateRunsThroughItsStages();
    void updateStoppedAndRefused();
    void peerSockets_data();
    void peerSockets();
    void loginAndTokens();
    void centralProtection();
    void centralProtectionAnswers_data();
    void centralProtectionAnswers();
    void updateStartedByAnotherComponent();
    void certificate();
    void tagsNoProgramSendsAreIgnored();
    void scenarioSection();

private:
    // Kept outside the slots section so that Qt Test does not run it as a test of its own.
    void start();

    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<orv::StandinContext> m_context;
    std::unique_ptr<orv::ConfigdStandin> m_configd;
    std::unique_ptr<orvtest::FramedTestClient> m_client;
};

void tst_ConfigdStandin::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
    m_context = std::make_unique<orv::StandinContext>();
    m_configd = std::make_unique<orv::ConfigdStandin>(m_context.get());
    m_client = std::make_unique<orvtest::FramedTestClient>();
}

void tst_ConfigdStandin::cleanup()
{
    m_client.reset();
    m_configd.reset();
    m_context.reset();
    m_dir.reset();
}

// Call it once per test, after any setup that must be in place before the first request. The
// socket lies in the test's own temporary directory, which keeps runs apart. A failed check here
// is recorded and leaves start() alone; the calling test goes on from there.
void tst_ConfigdStandin::start()
{
    QString error;
    QVERIFY2(m_configd->listen(m_dir->filePath(QStringLiteral(".public")), &error), qPrintable(error));
    QVERIFY(m_client->connectTo(m_configd->socketPath()));
}

void tst_ConfigdStandin::handshakeNotificationIsCompleteAndAtOnce()
{
    start();
    m_client->send(subscribeToConfig(ov::APP_LINUX_GUI));
    QVERIFY(m_client->waitForReceived(1));
    const QList<Out> notifications = answers(*m_client, Out::CONFIG_NOTIFICATION);
    // Exactly one message of this kind that also parsed: a notification lacking a required field
    // would have been dropped by answers() and give 0 here.
    QCOMPARE(notifications.size(), 1);
    const Out& first = notifications.first();
    QCOMPARE(first.config().app(), ov::APP_LINUX_GUI);
    QVERIFY(first.config().HasExtension(ov::linux_gui_config));
    QCOMPARE(first.config().GetExtension(ov::linux_gui_config).exe_path(), std::string("/opt/orvanix/bin/orvane-gui"));
    // Presence is checked apart from the value, because reading an unset optional field yields its
    // default without any sign that it was missing.
    QVERIFY(first.has_config_revision());
    // A configuration nobody has changed yet is at revision 1; setConfigReplacesSentFieldsWhole()
    // shows an accepted change adding 1.
    QCOMPARE(first.config_revision(), 1u);
    QVERIFY(!first.has_error());
}

void tst_ConfigdStandin::answersInRequestOrder()
{
    // In autonomous mode the two SET_CONFIG_REQUEST messages below are accepted without a token;
    // otherwise they would be answered with EC_NOT_AUTHORIZED.
    m_context->setAutonomous(true);
    m_context->setPeerSocketPath(QStringLiteral("fcheck"), QStringLiteral("/run/fcheck.sock"));
    start();
    // Nobody subscribes to this component's configuration, so the change is answered but brings no
    // notification. The change to the GUI's configuration below brings both.
    In changeCorvel = request(In::SET_CONFIG_REQUEST);
    changeCorvel.mutable_config()->set_app(ov::APP_LINUX_CORVEL);
    changeCorvel.mutable_config()->MutableExtension(ov::linux_corvel_config)->set_start(true);
    In changeGui = request(In::SET_CONFIG_REQUEST);
    changeGui.mutable_config()->set_app(ov::APP_LINUX_GUI);
    changeGui.mutable_config()->MutableExtension(ov::linux_gui_config)->set_check_archives(true);

    // The six requests go out back to back without waiting, so that the order of the answers is
    // really put to the test. They give eight messages, since the GUI's change adds a
    // CONFIG_NOTIFICATION and GET_SE_REQUEST adds an APPINFO_NOTIFICATION.
    for (const In& message : {subscribeToConfig(ov::APP_LINUX_GUI), changeCorvel, request(In::GET_FCHECK_REQUEST),
                              changeGui, request(In::GET_SE_REQUEST), request(In::SUBSCRIBE_TO_UPDATE)})
        m_client->send(message);
    // CONFIG (subscription), SET_CONFIG (201), GET_FCHECK, SET_CONFIG (200),
    // the notification of 200's change, GET_SE with its status, UPDATE.
    QVERIFY(m_client->waitForReceived(8));
    // Waiting for eight messages does not rule out a ninth. The quiet period catches a surplus
    // one, such as a notification for the component that was not subscribed to.
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > 8; }));
    const QList<Out::MessageTag> expected{Out::CONFIG_NOTIFICATION, Out::SET_CONFIG_RESPONSE,
                                          Out::GET_FCHECK_RESPONSE,  Out::SET_CONFIG_RESPONSE,
                                          Out::CONFIG_NOTIFICATION, Out::GET_SE_RESPONSE,
                                          Out::APPINFO_NOTIFICATION, Out::UPDATE_NOTIFICATION};
    QCOMPARE(tags(*m_client), expected);
    const QList<Out> setAnswers = answers(*m_client, Out::SET_CONFIG_RESPONSE);
    QCOMPARE(setAnswers.at(0).app(), ov::APP_LINUX_CORVEL);
    QCOMPARE(setAnswers.at(1).app(), ov::APP_LINUX_GUI);
    QCOMPARE(answers(*m_client, Out::GET_FCHECK_RESPONSE).at(0).socket_path(), std::string("/run/fcheck.sock"));
    const Out status = answers(*m_client, Out::APPINFO_NOTIFICATION).at(0);
    // The status that follows GET_SE_RESPONSE must list the scan engine with its own extension,
    // not just the bare entry.
    QVERIFY(findInfo(status, ov::APP_SCAN_ENGINE)->HasExtension(ov::se_info));
}

void tst_ConfigdStandin::setConfigReplacesSentFieldsWhole()
{
    m_context->setAutonomous(true);
    ov::AppConfig update = m_configd->config(ov::APP_UPDATE);
    // Fills the stored proxy completely. The later request sends a type alone, so a field by field
    // merge would leave this host and password behind, while a replacement of the whole
    // sub-message drops them.
    auto* proxy = update.MutableExtension(ov::update_config)->mutable_proxy();
    proxy->set_type(ov::Proxy::PROXY_TYPE_HTTP);
    proxy->set_host("proxy.example");
    proxy->set_port(3128);
    proxy->set_user("someone");
    proxy->set_password("secret");
    // config() was copied into a local message, so the edits take effect through this call. It
    // happens before start(), when no subscriber could be notified.
    m_configd->setConfig(update);
    // Taken as a baseline so that the checks below compare with a difference of one and do not
    // depend on a fixed number.
    const quint32 guiRevision = m_configd->configRevision(ov::APP_LINUX_GUI);
    start();
    m_client->send(subscribeToConfig(ov::APP_LINUX_GUI));
    QVERIFY(m_client->waitForReceived(1));
    // Drops the notification that answered the subscription, so the counts and positions below
    // start with the first change.
    m_client->clearReceived();

    In change = request(In::SET_CONFIG_REQUEST);
    change.mutable_config()->set_app(ov::APP_LINUX_GUI);
    auto* gui = change.mutable_config()->MutableExtension(ov::linux_gui_config);
    // A repeated field is where merging and replacing differ most plainly: protobuf's own merge
    // would append this path to the three defaults and give four, while the test expects one.
    gui->mutable_excluded_path()->add_path("/home/user/big");
    gui->set_scan_timeout(60000);
    m_client->send(change);
    In proxyChange = request(In::SET_CONFIG_REQUEST);
    proxyChange.mutable_config()->set_app(ov::APP_UPDATE);
    // Just the type is set. The other proxy fields are absent from the request, and their absence
    // must reach the stored configuration.
    proxyChange.mutable_config()->MutableExtension(ov::update_config)->mutable_proxy()->set_type(ov::Proxy::PROXY_TYPE_NONE);
    m_client->send(proxyChange);
    QVERIFY(m_client->waitForReceived(3));
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > 3; }));
    // Only the GUI is subscribed: its answer, its notification, then the
    // updater's answer.
    QCOMPARE(tags(*m_client), (QList<Out::MessageTag>{Out::SET_CONFIG_RESPONSE, Out::CONFIG_NOTIFICATION,
                                                      Out::SET_CONFIG_RESPONSE}));

    const ov::LinuxGUIConfig stored = m_configd->config(ov::APP_LINUX_GUI).GetExtension(ov::linux_gui_config);
    QCOMPARE(stored.excluded_path().path_size(), 1); // not appended to "/proc", "/sys", "/dev"
    QCOMPARE(stored.excluded_path().path(0), std::string("/home/user/big"));
    QCOMPARE(stored.scan_timeout(), 60000u);
    // Replacement works per field sent, not per section: exe_path was not in the request and keeps
    // its default.
    QCOMPARE(stored.exe_path(), std::string("/opt/orvanix/bin/orvane-gui")); // untouched
    QCOMPARE(m_configd->configRevision(ov::APP_LINUX_GUI), guiRevision + 1);
    const Out notification = answers(*m_client, Out::CONFIG_NOTIFICATION).at(0);
    QCOMPARE(notification.config_revision(), guiRevision + 1);
    // Comparing the serialized forms covers the whole section at once: the subscriber gets the
    // complete stored configuration, not just the two fields that changed.
    QCOMPARE(notification.config().GetExtension(ov::linux_gui_config).SerializeAsString(), stored.SerializeAsString());

    const ov::Proxy storedProxy = m_configd->config(ov::APP_UPDATE).GetExtension(ov::update_config).proxy();
    QCOMPARE(storedProxy.type(), ov::Proxy::PROXY_TYPE_NONE);
    // has_host() is asked because an emptied host and an absent one read the same through host().
    QVERIFY(!storedProxy.has_host());
    QVERIFY(!storedProxy.has_password());
}

void tst_ConfigdStandin::acceptedChangeAnswerAndNotificationOrder_data()
{
    // Two independent switches, the kind of change and the order, give four rows.
    QTest::addColumn<bool>("lexmap");
    QTest::addColumn<bool>("notifyFirst");
    QTest::newRow("change, answered first") << false << false;
    QTest::newRow("change, notified first") << false << true;
    QTest::newRow("restored defaults, answered first") << true << false;
    QTest::newRow("restored defaults, notified first") << true << true;
}

// A program must take both orders: the daemon does not promise one.
void tst_ConfigdStandin::acceptedChangeAnswerAndNotificationOrder()
{
    QFETCH(bool, lexmap);
    QFETCH(bool, notifyFirst);
    m_context->setAutonomous(true);
    // Must be set before the change is sent. It swaps the order of the answer and the notification
    // for both kinds of change.
    m_configd->setNotifyBeforeAnswer(notifyFirst);
    start();
    m_client->send(subscribeToConfig(ov::APP_LINUX_GUI));
    QVERIFY(m_client->waitForReceived(1));
    m_client->clearReceived();

    In change = request(lexmap ? In::SET_LEXMAP_REQUEST : In::SET_CONFIG_REQUEST);
    if (lexmap) {
        // An option with a key and no value names a section whose defaults are to be restored.
        change.mutable_lexmap()->add_option()->set_key("LinuxGUI");
    } else {
        change.mutable_config()->set_app(ov::APP_LINUX_GUI);
        change.mutable_config()->MutableExtension(ov::linux_gui_config)->set_scan_timeout(5000);
    }
    m_client->send(change);
    // A refused change is only answered, in either order.
    In refused = change;
    // The copy still names LinuxGUI, so the request now holds one known and one unknown section.
    // It is refused as a whole, which is why no second notification for the GUI may follow.
    if (lexmap)
        refused.mutable_lexmap()->add_option()->set_key("NoSuchSection");
    else
        refused.mutable_config()->set_app(ov::APP_SNMPD);
    // Sent right behind the accepted change. The three expected messages are the accepted pair in
    // the chosen order and then this single answer.
    m_client->send(refused);
    QVERIFY(m_client->waitForReceived(3));
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > 3; }));
    const Out::MessageTag answerTag = lexmap ? Out::SET_LEXMAP_RESPONSE : Out::SET_CONFIG_RESPONSE;
    const QList<Out::MessageTag> accepted = notifyFirst ? QList<Out::MessageTag>{Out::CONFIG_NOTIFICATION, answerTag}
                                                        : QList<Out::MessageTag>{answerTag, Out::CONFIG_NOTIFICATION};
    // With notifyFirst the sequence is notification, answer, answer; without it, answer,
    // notification, answer. The last one is the refusal in both cases.
    QCOMPARE(tags(*m_client), accepted + QList<Out::MessageTag>{answerTag});
    QVERIFY(m_client->envelopes<Out>().at(2).has_error());
}

void tst_ConfigdStandin::privilegedRequests_data()
{
    // The enums are carried as int, which QFETCH handles without registering the protobuf types
    // with Qt's meta-type system.
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("autonomous");
    QTest::addColumn<QString>("token"); // "none", "unknown", "issued"
    QTest::addColumn<int>("expected");

    const QList<In::MessageTag> privileged{In::SET_CONFIG_REQUEST,   In::STOP_CORVEL_REQUEST,
                                           In::STOP_GATE_REQUEST,    In::SET_LEXMAP_REQUEST,
                                           In::CONNECT_TO_CX_REQUEST, In::DISCONNECT_FROM_CX_REQUEST};
    // Four rows for each of the six tags make 24, and the two start requests below bring the total
    // to 26. The rows show that a missing token and an unknown one get different errors, and that
    // autonomous mode needs none.
    for (In::MessageTag tag : privileged) {
        const std::string name = In::MessageTag_Name(tag);
        QTest::addRow("%s, no token", name.c_str()) << int(tag) << false << "none" << int(ov::EC_NOT_AUTHORIZED);
        QTest::addRow("%s, unknown token", name.c_str()) << int(tag) << false << "unknown" << int(ov::EC_INVALID_TOKEN);
        QTest::addRow("%s, issued token", name.c_str()) << int(tag) << false << "issued" << int(ov::EC_OK);
        QTest::addRow("%s, autonomous", name.c_str()) << int(tag) << true << "none" << int(ov::EC_OK);
    }
    // Switching protection on is open to everybody, while the matching stop requests above ask for
    // a token.
    QTest::newRow("START_CORVEL_REQUEST needs none") << int(In::START_CORVEL_REQUEST) << false << "none" << int(ov::EC_OK);
    QTest::newRow("START_GATE_REQUEST needs none") << int(In::START_GATE_REQUEST) << false << "none" << int(ov::EC_OK);
}

void tst_ConfigdStandin::privilegedRequests()
{
    QFETCH(int, tag);
    QFETCH(bool, autonomous);
    QFETCH(QString, token);
    QFETCH(int, expected);

    m_context->setAutonomous(autonomous);
    // Issued in every row, also where it is not sent, so the unknown token is refused while a
    // valid one exists.
    const QByteArray issued = m_context->tokens().issue();
    start();
    In message = request(In::MessageTag(tag));
    // The body is filled so that an authorized request is not refused for its content:
    // centralProtection() shows that a CONNECT_TO_CX_REQUEST without a server gets
    // EC_INVALID_ARGUMENT even when it is authorized.
    if (tag == In::SET_CONFIG_REQUEST) {
        message.mutable_config()->set_app(ov::APP_LINUX_GUI);
        message.mutable_config()->MutableExtension(ov::linux_gui_config)->set_check_emails(true);
    } else if (tag == In::SET_LEXMAP_REQUEST) {
        message.mutable_lexmap()->add_option()->set_key("LinuxGUI");
    } else if (tag == In::CONNECT_TO_CX_REQUEST) {
        message.mutable_cx_data()->set_server("cx.example:2193");
        message.mutable_cx_data()->set_password("cx-secret");
    }
    // For "none" the field stays unset, which is not the same as an empty token; the hasToken
    // check below depends on that.
    if (token == QLatin1String("issued"))
        message.set_token(issued.toStdString());
    else if (token == QLatin1String("unknown"))
        message.set_token("not a token");
    m_client->send(message);
    QVERIFY(m_client->waitForReceived(1));
    const Out answer = m_client->envelopes<Out>().at(0);
    QCOMPARE(int(answer.error().code()), expected);
    // Success is told by the absence of the error part. Reading code() from an absent part gives
    // the default, which the line above compares with EC_OK, so presence needs this check of its
    // own.
    QCOMPARE(answer.has_error(), expected != 0);
    QCOMPARE(m_configd->requests().at(0).hasToken, token != QLatin1String("none"));
    if (tag == In::SET_CONFIG_REQUEST) {
        QCOMPARE(answer.app(), ov::APP_LINUX_GUI);
        // The refused rows must leave the stored value alone. This works because check_emails is
        // off by default, so true can come from an accepted request alone.
        QCOMPARE(m_configd->config(ov::APP_LINUX_GUI).GetExtension(ov::linux_gui_config).check_emails(), expected == 0);
    }
}

void tst_ConfigdStandin::setLexmapRestoresDefaults_data()
{
    // guiRestored and firewallRestored say which of the two prepared configurations must be back
    // at its defaults after the request.
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("guiRestored");
    QTest::addColumn<bool>("firewallRestored");

    QTest::newRow("LinuxGUI") << QStringList{"LinuxGUI"} << 0 << true << false;
    QTest::newRow("GateD with LinuxFirewall") << QStringList{"GateD", "LinuxFirewall"} << 0 << false << true;
    // One bad name makes the whole request void: LinuxGUI comes first in the list and is valid,
    // yet it must keep its changed value.
    QTest::newRow("an unknown section resets nothing") << QStringList{"LinuxGUI", "NoSuchSection"}
                                                       << int(ov::EC_UNKNOWN_SECTION) << false << false;
}

void tst_ConfigdStandin::setLexmapRestoresDefaults()
{
    QFETCH(QStringList, sections);
    QFETCH(int, expected);
    QFETCH(bool, guiRestored);
    QFETCH(bool, firewallRestored);

    m_context->setAutonomous(true);
    ov::AppConfig gui = m_configd->config(ov::APP_LINUX_GUI);
    // 1234 here and 4321 for the firewall serve as marks: they differ from the defaults, so
    // finding them later means that no reset took place.
    gui.MutableExtension(ov::linux_gui_config)->set_scan_timeout(1234);
    m_configd->setConfig(gui);
    ov::AppConfig firewall = m_configd->config(ov::APP_LINUX_FIREWALL);
    firewall.MutableExtension(ov::linux_firewall_config)->set_scan_timeout(4321);
    m_configd->setConfig(firewall);
    start();
    m_client->send(subscribeToConfig(ov::APP_LINUX_GUI));
    QVERIFY(m_client->waitForReceived(1));
    m_client->clearReceived();

    In message = request(In::SET_LEXMAP_REQUEST);
    for (const QString& section : sections)
        message.mutable_lexmap()->add_option()->set_key(section.toStdString());
    m_client->send(message);
    // The GUI's configuration is the one subscribed to. Restoring it gives an answer and a
    // notification, so two messages; restoring the firewall's gives the answer alone.
    QVERIFY(m_client->waitForReceived(guiRestored ? 2 : 1));
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > (guiRestored ? 2 : 1); }));
    const Out answer = m_client->envelopes<Out>().at(0);
    QCOMPARE(answer.tag(), Out::SET_LEXMAP_RESPONSE);
    QCOMPARE(int(answer.error().code()), expected);
    // The answer holds one result item per section sent, also when the request is refused: two
    // sections give two items in the row with the unknown name.
    QCOMPARE(answer.setres().item_size(), sections.size());
    QCOMPARE(m_client->received().size(), guiRestored ? 2 : 1);
    // Asks whether the mark survived instead of naming the default, so the test does not change
    // when the default does.
    QCOMPARE(m_configd->config(ov::APP_LINUX_GUI).GetExtension(ov::linux_gui_config).scan_timeout() == 1234, !guiRestored);
    QCOMPARE(m_configd->config(ov::APP_LINUX_FIREWALL).GetExtension(ov::linux_firewall_config).scan_timeout() == 4321,
             !firewallRestored);
}

void tst_ConfigdStandin::appInfoListsTheDaemonFirst()
{
    start();
    m_client->send(request(In::SUBSCRIBE_TO_APPINFO));
    QVERIFY(m_client->waitForReceived(1));
    const QList<Out> notifications = answers(*m_client, Out::APPINFO_NOTIFICATION);
    QCOMPARE(notifications.size(), 1); // parses: every required field is set
    const Out& status = notifications.at(0);
    QList<ov::Application> apps;
    for (const ov::AppInfo& info : status.appinfo())
        apps.append(info.app());
    // Both the members and the order are fixed here. The daemon's own entry must be first because
    // the line below reads the installed components from appinfo(0).
    QCOMPARE(apps, (QList<ov::Application>{ov::APP_CONFIGD, ov::APP_SCAN_ENGINE, ov::APP_CXAGENT, ov::APP_GATED,
                                           ov::APP_LINUX_CORVEL, ov::APP_LINUX_FIREWALL}));
    QList<ov::Application> installed;
    for (const ov::InstalledApp& entry : status.appinfo(0).GetExtension(ov::root_info).installed_app())
        installed.append(entry.app());
    QCOMPARE(installed, m_configd->installedApps());
    QVERIFY(findInfo(status, ov::APP_CXAGENT)->HasExtension(ov::cxagent_info));
    QCOMPARE(findInfo(status, ov::APP_LINUX_CORVEL)->GetExtension(ov::linux_corvel_info).state(), ov::LCS_FANOTIFY);
    QVERIFY(findInfo(status, ov::APP_GATED)->has_config_revision());
    // With the default installation the mail part is in an unknown state; once APP_MAILD is among
    // the installed components, the check further down expects EC_OK.
    QCOMPARE(findInfo(status, ov::APP_GATED)->GetExtension(ov::gated_info).maild_state(), ov::EC_UNKNOWN_STATE);

    // A change of the installation reaches the subscriber.
    m_configd->setInstalledApps({ov::APP_ANTISPAM, ov::APP_MAILD, ov::APP_GATED, ov::APP_LINUX_FIREWALL});
    QVERIFY(m_client->waitForReceived(2));
    const Out changed = answers(*m_client, Out::APPINFO_NOTIFICATION).at(1);
    // Six entries have become four. A component that is no longer installed drops out of the list
    // instead of being reported as ended, hence the nullptr expected for LinuxCorvel below.
    QCOMPARE(changed.appinfo_size(), 4);
    QVERIFY(findInfo(changed, ov::APP_ANTISPAM)->HasExtension(ov::antispam_info));
    QCOMPARE(findInfo(changed, ov::APP_GATED)->GetExtension(ov::gated_info).maild_state(), ov::EC_OK);
    QVERIFY(!findInfo(changed, ov::APP_LINUX_CORVEL));
}

void tst_ConfigdStandin::monitorsStartAndStop_data()
{
    QTest::addColumn<bool>("corvel");
    QTest::newRow("file monitor") << true;
    QTest::newRow("web monitor") << false;
}

void tst_ConfigdStandin::monitorsStartAndStop()
{
    QFETCH(bool, corvel);
    m_context->setAutonomous(true);
    start();
    const ov::Application configApp = corvel ? ov::APP_LINUX_CORVEL : ov::APP_LINUX_FIREWALL;
    // The web monitor consists of two components in the status, while its switch lies in the
    // firewall's configuration. The file monitor is one component for both purposes.
    const QList<ov::Application> reported = corvel ? QList<ov::Application>{ov::APP_LINUX_CORVEL}
                                                   : QList<ov::Application>{ov::APP_GATED, ov::APP_LINUX_FIREWALL};
    m_client->send(subscribeToConfig(configApp));
    // The two subscriptions are made in this order, and the changes below are expected as
    // configuration first and status second.
    m_client->send(request(In::SUBSCRIBE_TO_APPINFO));
    QVERIFY(m_client->waitForReceived(2));
    m_client->clearReceived();

    // Needs the autonomous mode set above, since a stop request is privileged. One request brings
    // three messages: the answer, the changed configuration and the new status.
    m_client->send(request(corvel ? In::STOP_CORVEL_REQUEST : In::STOP_GATE_REQUEST));
    QVERIFY(m_client->waitForReceived(3));
    QCOMPARE(tags(*m_client), (QList<Out::MessageTag>{corvel ? Out::STOP_CORVEL_RESPONSE : Out::STOP_GATE_RESPONSE,
                                                      Out::CONFIG_NOTIFICATION, Out::APPINFO_NOTIFICATION}));
    const Out config = answers(*m_client, Out::CONFIG_NOTIFICATION).at(0);
    // Stopping works through the configuration: the file monitor's start flag or the firewall's
    // output_divert_enable goes off, and a subscriber sees that as an ordinary change.
    if (corvel)
        QVERIFY(!config.config().GetExtension(ov::linux_corvel_config).start());
    else
        QVERIFY(!config.config().GetExtension(ov::linux_firewall_config).output_divert_enable());
    Out status = answers(*m_client, Out::APPINFO_NOTIFICATION).at(0);
    for (ov::Application app : reported) {
        // An ended component keeps its entry and carries an exit time, but neither a configuration
        // revision nor its own extension, as no configuration is in use.
        QVERIFY(findInfo(status, app)->has_exit_time());
        QVERIFY(!findInfo(status, app)->has_config_revision());
        QVERIFY(!findInfo(status, app)->HasExtension(ov::linux_corvel_info));
    }

    m_client->clearReceived();
    m_client->send(request(corvel ? In::START_CORVEL_REQUEST : In::START_GATE_REQUEST));
    QVERIFY(m_client->waitForReceived(3));
    QVERIFY(!m_client->envelopes<Out>().at(0).has_error());
    status = answers(*m_client, Out::APPINFO_NOTIFICATION).at(0);
    for (ov::Application app : reported) {
        QVERIFY(!findInfo(status, app)->has_exit_time());
        // Both parts of the web monitor are measured against the firewall's revision, the
        // configuration that the request changed.
        QCOMPARE(findInfo(status, app)->config_revision(), m_configd->configRevision(configApp));
    }

    // Not installed: refused, nothing changes.
    m_configd->setInstalledApps({ov::APP_UPDATE});
    m_client->clearReceived();
    m_client->send(request(corvel ? In::START_CORVEL_REQUEST : In::START_GATE_REQUEST));
    // Waits for the tag and not for a count, because changing the installation also sends a status
    // to this subscriber, and that message may arrive after the list was cleared.
    QTRY_VERIFY(!answers(*m_client, corvel ? Out::START_CORVEL_RESPONSE : Out::START_GATE_RESPONSE).isEmpty());
    QCOMPARE(answers(*m_client, corvel ? Out::START_CORVEL_RESPONSE : Out::START_GATE_RESPONSE).at(0).error().code(),
             ov::EC_NOT_INSTALLED);
}

void tst_ConfigdStandin::failedComponent()
{
    start();
    m_client->send(request(In::SUBSCRIBE_TO_APPINFO));
    QVERIFY(m_client->waitForReceived(1));
    // A direct call makes the component fail without a request from the client; the subscriber
    // must hear of it all the same.
    m_configd->setExitCode(ov::APP_LINUX_CORVEL, ov::EC_NO_KERNEL_MODULE);
    QVERIFY(m_client->waitForReceived(2));
    const Out status = answers(*m_client, Out::APPINFO_NOTIFICATION).at(1);
    const ov::AppInfo* corvel = findInfo(status, ov::APP_LINUX_CORVEL);
    QCOMPARE(corvel->exit_code(), ov::EC_NO_KERNEL_MODULE);
    // This separates a failure from a normal end: a failed component has an exit code and no exit
    // time, while a stopped one has an exit time.
    QVERIFY(!corvel->has_exit_time());
    QVERIFY(!corvel->HasExtension(ov::linux_corvel_info));

    // Setting the same again tells nobody.
    m_configd->setExitCode(ov::APP_LINUX_CORVEL, ov::EC_NO_KERNEL_MODULE);
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > 2; }));
}

void tst_ConfigdStandin::statisticsEveryInterval()
{
    // A short interval keeps the test quick. It is set before the subscription so that it already
    // holds for the first round.
    m_configd->setStatInterval(20);
    start();
    m_client->send(request(In::SUBSCRIBE_TO_STAT));
    // Three notifications for a single subscription show that they repeat without a further
    // request.
    QVERIFY(m_client->waitForReceived(3));
    const QList<Out> stats = answers(*m_client, Out::STAT_NOTIFICATION);
    // answers() leaves out messages that do not parse and those with another tag, so equal sizes
    // prove both that the statistics are complete and that nothing else came.
    QCOMPARE(stats.size(), m_client->received().size()); // all complete
    const Out& first = stats.at(0);
    QCOMPARE(first.stat_size(), 3);
    // The entries have fixed places: 0 is the daemon with the scan load per origin, 1 is GateD and
    // 2 is MailD.
    const ov::RootAppStat root = first.stat(0).GetExtension(ov::root_stat);
    QCOMPARE(root.scan_load_average_size(), 2);
    QCOMPARE(root.scan_load_average(0).origin(), ov::APP_LINUX_CORVEL);
    QVERIFY(root.scan_load_average(0).files_scanned().av_1min() > 0);
    QCOMPARE(first.stat(1).GetExtension(ov::gated_stat).stat().in(), 3u);
    QVERIFY(first.stat(2).HasExtension(ov::maild_stat));

    // Nobody subscribed: nothing is sent.
    m_client->disconnectFromServer();
    QTRY_VERIFY(m_configd->connections().isEmpty());
}

void tst_ConfigdStandin::incidentsOnDemand()
{
    start();
    // A second client that connects but does not subscribe. The last line of the test checks that
    // incidents do not reach it.
    orvtest::FramedTestClient other;
    QVERIFY(other.connectTo(m_configd->socketPath()));
    m_client->send(request(In::SUBSCRIBE_TO_INCIDENTS));
    QTRY_COMPARE(m_configd->requests().size(), 1);
    // Nothing at subscription.
    QVERIFY(orvtest::expectNothingFor(20, [&] { return !m_client->received().isEmpty(); }));

    m_configd->pushIncidents({});
    QVERIFY(m_client->waitForReceived(1));
    QCOMPARE(answers(*m_client, Out::INCIDENTS_NOTIFICATION).at(0).incident_size(), 1);

    ov::NetIncident incident;
    incident.set_origin(ov::APP_MAILD);
    incident.set_origin_pid(7);
    // Calling mutable_spam() is enough to choose the kind of incident: it marks the sub-message as
    // present even though no field in it is set.
    incident.mutable_mail_incident()->mutable_spam();
    m_configd->setScenarioIncidents({incident, incident, incident});
    // The same empty push now sends the three incidents set for the scenario, which take the place
    // of the built-in one.
    m_configd->pushIncidents({});
    QVERIFY(m_client->waitForReceived(2));
    QCOMPARE(answers(*m_client, Out::INCIDENTS_NOTIFICATION).at(1).incident_size(), 3);
    QVERIFY(other.received().isEmpty());
}

void tst_ConfigdStandin::updateRunsThroughItsStages()
{
    m_configd->setUpdateStepInterval(5);
    const quint64 lastSuccess = m_configd->updateInfo().last_success_time();
    start();
    m_client->send(request(In::SUBSCRIBE_TO_UPDATE));
    // The app field of the request names the originator, which every progress notification and the
    // final result must repeat.
    In startRequest = request(In::START_UPDATE_REQUEST);
    startRequest.set_app(ov::APP_LINUX_GUI);
    m_client->send(startRequest);
    // Both conditions are needed. isUpdateRunning() is false before the request has arrived as
    // well, and an attempt on record is what tells the end from the beginning.
    QTRY_VERIFY_WITH_TIMEOUT(!m_configd->isUpdateRunning() && m_configd->updateInfo().has_last_attempt(), 10000);
    // The result's notification has arrived.
    QTRY_VERIFY(!answers(*m_client, Out::UPDATE_NOTIFICATION).isEmpty()
                && answers(*m_client, Out::UPDATE_NOTIFICATION).last().update_info().has_last_attempt());

    const QList<Out> all = m_client->envelopes<Out>();
    QCOMPARE(all.at(0).tag(), Out::UPDATE_NOTIFICATION);
    // The first message answers the subscription: a snapshot without progress, as no update has
    // begun yet.
    QVERIFY(!all.at(0).update_info().has_progress());
    QCOMPARE(all.at(1).tag(), Out::START_UPDATE_RESPONSE);
    const quint32 attempt = all.at(1).attempt_id();
    // 0 and 4294967295, the largest 32-bit value, are both excluded as attempt numbers.
    QVERIFY(attempt != 0 && attempt != 4294967295u);

    QList<ov::UpdateProgress::Stage> stages;
    QStringList currentFiles;
    const QList<Out> snapshots = answers(*m_client, Out::UPDATE_NOTIFICATION);
    for (const Out& snapshot : snapshots) {
        if (!snapshot.update_info().has_progress())
            continue;
        const ov::UpdateProgress& progress = snapshot.update_info().progress();
        QCOMPARE(progress.attempt_id(), attempt);
        QCOMPARE(progress.originator(), ov::APP_LINUX_GUI);
        // Several notifications can belong to one stage, so equal neighbours are folded into one.
        // PREPARING, DOWNLOADING, DOWNLOADING would become PREPARING, DOWNLOADING, which leaves
        // the order of the stages to compare.
        if (stages.isEmpty() || stages.last() != progress.stage())
            stages.append(progress.stage());
        // Collected per notification and not folded, so the three entries expected below mean
        // three download notifications that name a file.
        if (progress.has_download() && progress.download().has_current_file())
            currentFiles.append(QString::fromStdString(progress.download().current_file()));
    }
    QCOMPARE(stages, (QList<ov::UpdateProgress::Stage>{ov::UpdateProgress::PREPARING, ov::UpdateProgress::CHECKING,
                                                       ov::UpdateProgress::DOWNLOADING, ov::UpdateProgress::INSTALLING}));
    QCOMPARE(currentFiles.size(), 3);
    const ov::UpdateInfo last = snapshots.last().update_info();
    QVERIFY(!last.has_progress());
    QCOMPARE(last.last_attempt().attempt_id(), attempt);
    QCOMPARE(last.last_attempt().exit_code(), ov::EC_OK);
    QCOMPARE(last.last_attempt().originator(), ov::APP_LINUX_GUI);
    // Not a strict comparison, because the update can finish within the resolution of the clock
    // and leave the same time.
    QVERIFY(last.last_success_time() >= lastSuccess);
    QVERIFY(last.base_info().has_recent_timestamp());

    // A failing attempt keeps the last success.
    m_configd->setUpdateResult(ov::EC_NETWORK_ERROR);
    m_client->clearReceived();
    m_client->send(startRequest);
    // The result of the first attempt is still on record, so has_last_attempt() would be true at
    // once. The second attempt has the next number, and waiting for attempt + 1 makes sure that
    // its result is the one read.
    QTRY_VERIFY_WITH_TIMEOUT(!m_configd->isUpdateRunning()
                                 && m_configd->updateInfo().last_attempt().attempt_id() == attempt + 1, 10000);
    QCOMPARE(m_configd->updateInfo().last_attempt().exit_code(), ov::EC_NETWORK_ERROR);
    QCOMPARE(m_configd->updateInfo().last_success_time(), last.last_success_time());
}

void tst_ConfigdStandin::updateStoppedAndRefused()
{
    // Long enough that the update does not advance by itself during the test, so each message
    // stems from one of the five requests.
    m_configd->setUpdateStepInterval(60000);
    start();
    m_client->send(request(In::STOP_UPDATE_REQUEST));
    m_client->send(request(In::SUBSCRIBE_TO_UPDATE));
    m_client->send(request(In::START_UPDATE_REQUEST));
    m_client->send(request(In::START_UPDATE_REQUEST));
    m_client->send(request(In::STOP_UPDATE_REQUEST));
    // The seven messages add up as follows: the first stop 1, the subscription 1, the start 2 with
    // its notification, the second start 1, and the last stop 2.
    QVERIFY(m_client->waitForReceived(7));
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > 7; }));
    QCOMPARE(tags(*m_client), (QList<Out::MessageTag>{Out::STOP_UPDATE_RESPONSE, Out::UPDATE_NOTIFICATION,
                                                      Out::START_UPDATE_RESPONSE, Out::UPDATE_NOTIFICATION,
                                                      Out::START_UPDATE_RESPONSE, Out::STOP_UPDATE_RESPONSE,
                                                      Out::UPDATE_NOTIFICATION}));
    const QList<Out> all = m_client->envelopes<Out>();
    QCOMPARE(all.at(0).error().code(), ov::EC_INVALID_STATE); // nothing to stop
    QCOMPARE(all.at(3).update_info().progress().stage(), ov::UpdateProgress::PREPARING);
    QCOMPARE(all.at(4).error().code(), ov::EC_ALREADY_IN_PROGRESS);
    // A refused start does not hand out the number of the running attempt, so a program cannot
    // take that attempt for its own.
    QVERIFY(!all.at(4).has_attempt_id());
    QVERIFY(!all.at(5).has_error());
    // Stopping counts as an attempt that ended: it leaves a result with its own code and clears
    // the progress in the same notification.
    QCOMPARE(all.at(6).update_info().last_attempt().exit_code(), ov::EC_INTERRUPTED_BY_USER);
    QCOMPARE(all.at(6).update_info().last_attempt().originator(), ov::APP_LINUX_GUI); // the default
    QVERIFY(!all.at(6).update_info().has_progress());
}

void tst_ConfigdStandin::peerSockets_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("service");
    // The error expected for this service whenever there is no socket to name, whatever the
    // reason.
    QTest::addColumn<int>("missing");

    QTest::newRow("file check") << int(In::GET_FCHECK_REQUEST) << "fcheck" << int(ov::EC_NO_FILE_CHECK);
    QTest::newRow("agent") << int(In::GET_CXAGENT_REQUEST) << "cxagent" << int(ov::EC_NO_CXAGENT);
}

void tst_ConfigdStandin::peerSockets()
{
    QFETCH(int, tag);
    QFETCH(QString, service);
    QFETCH(int, missing);

    // The agent serves clients only under central protection.
    m_configd->setCentralProtection(true, QStringLiteral("cx.example:2193"));
    start();
    const QString responseTag = tag == In::GET_FCHECK_REQUEST ? QStringLiteral("GET_FCHECK_RESPONSE")
                                                              : QStringLiteral("GET_CXAGENT_RESPONSE");
    m_client->send(request(In::MessageTag(tag))); // no such service known yet
    QVERIFY(m_client->waitForReceived(1));
    const QString path = m_dir->filePath(service);
    m_context->setPeerSocketPath(service, path);
    orv::FaultRule twice;
    // The rule is keyed by the tag of the answer, not of the request. It replaces the next two
    // answers with the error and is then used up, so the third request gets the real one.
    twice.tag = responseTag;
    twice.error = missing;
    twice.times = 2;
    m_configd->faults().add(twice);
    for (int i = 0; i < 3; ++i)
        m_client->send(request(In::MessageTag(tag)));
    QVERIFY(m_client->waitForReceived(4));

    QList<int> codes;
    // Turns each answer into one number, with 0 for a socket path. The four answers then read: no
    // path known, two scripted errors, and the path.
    for (const Out& answer : m_client->envelopes<Out>())
        codes.append(answer.has_socket_path() ? 0 : int(answer.error().code()));
    QCOMPARE(codes, (QList<int>{missing, missing, missing, 0}));
    QCOMPARE(QString::fromStdString(m_client->envelopes<Out>().at(3).socket_path()), path);

    // Not installed: no socket, whatever is known; the agent's neither
    // without central protection.
    if (tag == In::GET_CXAGENT_REQUEST) {
        // The path is still registered, so the error that follows comes from the missing central
        // protection and nothing else.
        m_configd->setCentralProtection(false);
        m_client->send(request(In::MessageTag(tag)));
        QVERIFY(m_client->waitForReceived(5));
        QCOMPARE(int(m_client->envelopes<Out>().at(4).error().code()), missing);
        // Switched on again so that the last check fails for one reason alone, the component not
        // being installed.
        m_configd->setCentralProtection(true, QStringLiteral("cx.example:2193"));
    }
    m_configd->setInstalledApps({});
    m_client->clearReceived();
    m_client->send(request(In::MessageTag(tag)));
    QVERIFY(m_client->waitForReceived(1));
    QCOMPARE(int(m_client->envelopes<Out>().at(0).error().code()), missing);
}

void tst_ConfigdStandin::loginAndTokens()
{
    start();
    In login = request(In::AUTH_REQUEST);
    login.mutable_auth()->set_origin(ov::APP_LINUX_GUI);
    login.mutable_auth()->set_pid(42);
    login.mutable_auth()->set_user("admin");
    login.mutable_auth()->set_password("right");
    m_client->send(login); // no account exists
    QVERIFY(m_client->waitForReceived(1));
    QCOMPARE(m_client->envelopes<Out>().at(0).error().code(), ov::EC_AUTH_FAILED);

    m_context->addCredential(QStringLiteral("admin"), QStringLiteral("right"));
    // Copied from the complete login, so the password is the one thing that differs between the
    // refused and the granted request.
    In wrong = login;
    wrong.mutable_auth()->set_password("wrong");
    m_client->send(wrong);
    // The length has to be given: read as a C string the token would end at the zero byte after
    // "to". The seven bytes, with the zero and the line feed, check that tokens travel as raw
    // bytes and not as text.
    const QByteArray scripted("to\0ken\n", 7);
    m_context->tokens().setNextToken(scripted);
    m_client->send(login);
    QVERIFY(m_client->waitForReceived(3));
    QCOMPARE(m_client->envelopes<Out>().at(1).error().code(), ov::EC_AUTH_FAILED);
    // A refused login carries the error alone and no token field, not even an empty one.
    QVERIFY(!m_client->envelopes<Out>().at(1).has_token());
    const Out granted = m_client->envelopes<Out>().at(2);
    QVERIFY(!granted.has_error());
    QCOMPARE(QByteArray::fromStdString(granted.token()), scripted);

    In change = request(In::SET_CONFIG_REQUEST);
    change.mutable_config()->set_app(ov::APP_LINUX_GUI);
    change.set_token(granted.token());
    In revoke = request(In::REVOKE_TOKEN_REQUEST);
    revoke.set_token(granted.token());
    // The five requests give answers 3 to 7: the change is accepted, the token is revoked, the
    // same change and a second revocation are refused with EC_INVALID_TOKEN, and the revocation
    // without a token passes.
    m_client->send(change);
    m_client->send(revoke);
    m_client->send(change);
    m_client->send(revoke);
    m_client->send(request(In::REVOKE_TOKEN_REQUEST)); // at shutdown, without a token
    // Eight counts from the start of the test, as the list was not cleared: three answers to
    // logins and five to the requests above.
    QVERIFY(m_client->waitForReceived(8));
    const QList<Out> all = m_client->envelopes<Out>();
    QVERIFY(!all.at(3).has_error());
    QVERIFY(!all.at(4).has_error());
    QCOMPARE(all.at(5).error().code(), ov::EC_INVALID_TOKEN);
    QCOMPARE(all.at(6).error().code(), ov::EC_INVALID_TOKEN);
    QVERIFY(!all.at(7).has_error());

    const QList<orv::ReceivedRequest> revocations = m_configd->requests(QStringLiteral("REVOKE_TOKEN_REQUEST"));
    // Refused requests are recorded as well, so all three revocations appear, including the
    // repeated one and the one without a token.
    QCOMPARE(revocations.size(), 3);
    QCOMPARE(revocations.at(0).token, scripted);
    QVERIFY(!revocations.at(2).hasToken);
}

void tst_ConfigdStandin::centralProtection()
{
    m_context->setAutonomous(true);
    start();
    // Created before the first request, so count() covers the whole test: 1 after connecting and 2
    // after disconnecting.
    QSignalSpy changed(m_configd.get(), &orv::ConfigdStandin::centralProtectionChanged);
    m_client->send(subscribeToConfig(ov::APP_CXAGENT));
    m_client->send(request(In::SUBSCRIBE_TO_APPINFO));
    QVERIFY(m_client->waitForReceived(2));
    QVERIFY(!findInfo(answers(*m_client, Out::APPINFO_NOTIFICATION).at(0), ov::APP_CXAGENT)
                 ->GetExtension(ov::cxagent_info)
                 .has_accepted_by_server());
    m_client->clearReceived();

    // Without a server the request is refused even in autonomous mode. It changes nothing, so it
    // adds one message to the four expected and does not emit the signal.
    In empty = request(In::CONNECT_TO_CX_REQUEST);
    m_client->send(empty);
    In connect = request(In::CONNECT_TO_CX_REQUEST);
    connect.mutable_cx_data()->set_server("cx.example:2193");
    m_client->send(connect);
    QVERIFY(m_client->waitForReceived(4));
    QCOMPARE(tags(*m_client), (QList<Out::MessageTag>{Out::CONNECT_TO_CX_RESPONSE, Out::CONNECT_TO_CX_RESPONSE,
                                                      Out::CONFIG_NOTIFICATION, Out::APPINFO_NOTIFICATION}));
    QCOMPARE(m_client->envelopes<Out>().at(0).error().code(), ov::EC_INVALID_ARGUMENT);
    QVERIFY(!m_client->envelopes<Out>().at(1).has_error());
    // Central protection shows in the agent's configuration as a list of managed sections, which
    // is empty again after the disconnection below.
    QVERIFY(answers(*m_client, Out::CONFIG_NOTIFICATION).at(0).config().GetExtension(ov::cxagent_config).managed_sections().item_size() > 0);
    const ov::CXAgentAppInfo agent = findInfo(answers(*m_client, Out::APPINFO_NOTIFICATION).at(0), ov::APP_CXAGENT)
                                         ->GetExtension(ov::cxagent_info);
    QCOMPARE(agent.accepted_by_server(), std::string("cx.example:2193"));
    // The newest entry is at the end of the log, so this reads the outcome of the connection just
    // made.
    QVERIFY(agent.log(agent.log_size() - 1).has_connected_ok());
    QVERIFY(!agent.station().id().empty());
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_configd->centralProtectionOn());

    m_client->clearReceived();
    m_client->send(request(In::DISCONNECT_FROM_CX_REQUEST));
    QVERIFY(m_client->waitForReceived(3));
    QVERIFY(!m_client->envelopes<Out>().at(0).has_error());
    QCOMPARE(answers(*m_client, Out::CONFIG_NOTIFICATION).at(0).config().GetExtension(ov::cxagent_config).managed_sections().item_size(), 0);
    QCOMPARE(findInfo(answers(*m_client, Out::APPINFO_NOTIFICATION).at(0), ov::APP_CXAGENT)
                 ->GetExtension(ov::cxagent_info)
                 .mode_case(),
             ov::CXAgentAppInfo::MODE_NOT_SET);
    // MODE_NOT_SET above means that no member of the oneof is present, so the server's name is
    // gone from the status along with the connection.
    QCOMPARE(changed.count(), 2);
    QVERIFY(!m_configd->centralProtectionOn());
}

void tst_ConfigdStandin::certificate()
{
    start();
    m_client->send(request(In::GET_CERTIFICATE_REQUEST));
    m_client->send(request(In::GET_CERTIFICATE_REQUEST));
    QVERIFY(m_client->waitForReceived(2));
    const QByteArray pem = QByteArray::fromStdString(m_client->envelopes<Out>().at(0).certificate());
    QVERIFY(pem.startsWith("-----BEGIN CERTIFICATE-----\n"));
    QVERIFY(pem.trimmed().endsWith("-----END CERTIFICATE-----"));
    QVERIFY(!pem.contains("PRIVATE KEY"));
    // Cuts out the text between the header line and the END marker. The line breaks left in it do
    // no harm, as fromBase64() skips characters outside the alphabet by default.
    const int bodyStart = pem.indexOf('\n') + 1;
    const QByteArray der = QByteArray::fromBase64(pem.mid(bodyStart, pem.indexOf("-----END") - bodyStart));
    // A rough lower bound that rules out an empty or stub body without tying the test to an exact
    // size.
    QVERIFY(der.size() > 200);
    QCOMPARE(quint8(der.at(0)), quint8(0x30)); // an ASN.1 sequence
    QCOMPARE(m_client->envelopes<Out>().at(1).certificate(), pem.toStdString()); // made once

    m_configd->setInstalledApps({ov::APP_LINUX_CORVEL});
    m_client->send(request(In::GET_CERTIFICATE_REQUEST));
    QVERIFY(m_client->waitForReceived(3));
    // The check of the installation comes before the certificate made earlier: although one exists
    // by now, the answer holds the error and no certificate.
    QCOMPARE(m_client->envelopes<Out>().at(2).error().code(), ov::EC_NOT_INSTALLED);
    QVERIFY(!m_client->envelopes<Out>().at(2).has_certificate());
}

void tst_ConfigdStandin::tagsNoProgramSendsAreIgnored()
{
    start();
    // Filled in completely, because a message lacking a required field would end the connection,
    // as the last part of this test shows.
    In appInfo = request(In::MY_APPINFO_NOTIFICATION);
    appInfo.mutable_appinfo()->set_app(ov::APP_LINUX_GUI);
    appInfo.mutable_appinfo()->set_pid(42);
    appInfo.mutable_appinfo()->MutableExtension(ov::generic_info)->set_exe_path("/opt/orvanix/bin/orvane-gui");
    appInfo.mutable_appinfo()->MutableExtension(ov::generic_info)->set_uid(1000);
    for (In::MessageTag tag : {In::GET_NCHECK_REQUEST, In::GET_CONFIG_REQUEST, In::SUBSCRIBE_TO_LEXMAP,
                               In::CHECK_TOKEN_REQUEST, In::SUBSCRIBE_TO_DEVICE_EVENTS})
        m_client->send(request(tag));
    m_client->send(appInfo);
    // Serves as the marker behind the ignored messages. Its answer is the first thing received,
    // which shows that the six before it were taken without a reply and without closing the
    // connection.
    m_client->send(request(In::GET_SE_REQUEST));
    QVERIFY(m_client->waitForReceived(2));
    QVERIFY(orvtest::expectNothingFor(20, [&] { return m_client->received().size() > 2; }));
    QCOMPARE(tags(*m_client), (QList<Out::MessageTag>{Out::GET_SE_RESPONSE, Out::APPINFO_NOTIFICATION}));
    const QList<orv::ReceivedRequest> mine = m_configd->requests(QStringLiteral("MY_APPINFO_NOTIFICATION"));
    // Ignored means unanswered, not lost: the message is still on record and can be parsed back
    // with its content.
    QCOMPARE(mine.size(), 1);
    QCOMPARE(mine.at(0).message<In>().appinfo().pid(), 42);

    // A request that lacks a required field deep inside ends the connection.
    In broken = request(In::AUTH_REQUEST);
    broken.mutable_auth()->set_user("admin");
    m_client->send(broken);
    QVERIFY(m_client->waitForDisconnect());
    // Parsing fails before a request is recorded, so the broken login leaves no trace in the
    // count.
    QCOMPARE(m_configd->requestCount(QStringLiteral("AUTH_REQUEST")), 0);
}

void tst_ConfigdStandin::scenarioSection()
{
    // ORV_SOURCE_DIR is joined to the path at compile time. The directory is handed to the
    // scenario, where the file names in the section are looked up.
    const QString fixtures = QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/config/exotic");
    orv::Scenario scenario;
    QString error;
    // The installed list mixes three ways to name a component: a section name, the enum's name and
    // its number. The comparison below shows 203 to be APP_LINUX_FIREWALL.
    const QByteArray json = R"({"configd": {
        "installed": ["LinuxGUI", "APP_LINUX_CORVEL", 203, "GateD", "Update"],
        "configs": {"LinuxGUI": {"file": "linuxgui.txtpb"}},
        "status": {"LinuxCorvel": {"exitCode": "EC_NO_KERNEL_MODULE"}},
        "credentials": [{"user": "admin", "password": "from the scenario"}],
        "update": {"stepMs": 5, "result": "EC_NETWORK_ERROR", "files": ["one"]},
        "cx": {"on": true, "server": "cx.example:1", "stationId": "station-7"},
        "faults": [{"on": "GET_FCHECK_RESPONSE", "error": "EC_NO_FILE_CHECK"}],
        "notifyBeforeAnswer": true
    }})";
    QVERIFY2(scenario.loadJson(json, fixtures, &error), qPrintable(error));
    QVERIFY2(m_configd->applyScenario(scenario.section(QStringLiteral("configd")), scenario, &error), qPrintable(error));

    QCOMPARE(m_configd->installedApps(), (QList<ov::Application>{ov::APP_LINUX_GUI, ov::APP_LINUX_CORVEL,
                                                                 ov::APP_LINUX_FIREWALL, ov::APP_GATED, ov::APP_UPDATE}));
    ov::AppConfig exotic;
    // Reads the same file through the same helper and compares the serialized messages, so the
    // test need not repeat the content of the fixture.
    QVERIFY(orv::messageFromJson(QJsonObject{{QStringLiteral("file"), QStringLiteral("linuxgui.txtpb")}}, &scenario,
                                 &exotic, &error));
    QCOMPARE(m_configd->config(ov::APP_LINUX_GUI).SerializeAsString(), exotic.SerializeAsString());
    QVERIFY(m_context->credentialsMatch(QStringLiteral("admin"), QStringLiteral("from the scenario")));
    QVERIFY(m_configd->centralProtectionOn());
    QCOMPARE(m_configd->centralProtectionServer(), QStringLiteral("cx.example:1"));
    QCOMPARE(m_configd->faults().rules().size(), 1);
    QVERIFY(m_configd->notifiesBeforeAnswer());
    const QList<ov::AppInfo> infos = m_configd->appInfos();
    // The iterator is dereferenced at once, which relies on LinuxCorvel being in the installed
    // list above.
    QCOMPARE(std::find_if(infos.begin(), infos.end(), [](const ov::AppInfo& i) { return i.app() == ov::APP_LINUX_CORVEL; })
                 ->exit_code(),
             ov::EC_NO_KERNEL_MODULE);

    // The keys of the components' flows.
    orv::StandinContext flowContext;
    orv::ConfigdStandin flows(&flowContext);
    // These keys stand at the top level because the object goes straight to applyScenario(); the
    // JSON above wraps them in "configd" and takes them out with section(). The long step keeps
    // the update running while its originator is read.
    const QByteArray flowJson = R"({
        "monitors": {"stepMs": 20, "startFailure": {"LinuxCorvel": "EC_NO_KERNEL_MODULE"}},
        "cx": {"answer": "pending", "stepMs": 10},
        "update": {"startAfterMs": 0, "originator": "LinuxCorvel", "stepMs": 100000}
    })";
    QVERIFY2(flows.applyScenario(QJsonDocument::fromJson(flowJson).object(), scenario, &error), qPrintable(error));
    QTRY_VERIFY(flows.isUpdateRunning());
    QCOMPARE(flows.updateInfo().progress().originator(), ov::APP_LINUX_CORVEL);

    // Each entry holds one mistake: a component that is no monitor, unknown names and codes, an
    // exit with EC_OK, another component's configuration file, a credential without a user, a
    // misspelled key and a value of the wrong type. A scenario must be refused for any of these
    // instead of running with part of it ignored.
    const QList<QByteArray> refused{
        R"({"monitors": {"startFailure": {"Update": "EC_IO_ERROR"}}})",
        R"({"monitors": {"startFailure": {"GateD": "EC_NOPE"}}})",
        R"({"cx": {"answer": "maybe"}})",
        R"({"cx": {"answer": "exited", "exitCode": "EC_OK"}})",
        R"({"update": {"startAfterMs": 1, "originator": "Nobody"}})",
        R"({"installed": ["NoSuchComponent"]})",
        R"({"configs": {"LinuxGUI": {"file": "update.txtpb"}}})",
        R"({"configs": {"LinuxGUI": "app: APP_LINUX_GUI [ov.linux_gui_config] { on_known_virus: NO_SUCH_ACTION }"}})",
        R"({"status": {"LinuxCorvel": {"exitCode": "EC_NOPE"}}})",
        R"({"credentials": [{"password": "without user"}]})",
        R"({"instaled": []})",
        R"({"notifyBeforeAnswer": "yes"})",
    };
    for (const QByteArray& section : refused) {
        // New objects for each entry, so that nothing applied before a mistake was found carries
        // over to the next.
        orv::StandinContext context;
        orv::ConfigdStandin fresh(&context);
        QVERIFY2(!fresh.applyScenario(QJsonDocument::fromJson(section).object(), scenario, &error), section.constData());
        QVERIFY(!error.isEmpty());
    }
}

void tst_ConfigdStandin::monitorsPassThroughTheirSteps_data()
{
    QTest::addColumn<bool>("corvel");
    QTest::addColumn<bool>("failing");
    QTest::newRow("file monitor") << true << false;
    QTest::newRow("file monitor, failing") << true << true;
    QTest::newRow("web monitor") << false << false;
    QTest::newRow("web monitor, failing") << false << true;
}

void tst_ConfigdStandin::monitorsPassThroughTheirSteps()
{
    QFETCH(bool, corvel);
    QFETCH(bool, failing);
    m_context->setAutonomous(true);
    // With a step set, a start or stop goes through an intermediate state and brings two status
    // reports. monitorsStartAndStop() leaves it unset and gets one.
    m_configd->setMonitorStep(50);
    // The web monitor is followed through GateD alone, although its status has two components.
    const ov::Application part = corvel ? ov::APP_LINUX_CORVEL : ov::APP_GATED;
    // Scripted before start(), yet the monitor is still running at first: the failure applies to
    // the next start request.
    if (failing)
        m_configd->setStartFailure(part, ov::EC_NO_KERNEL_MODULE);
    start();
    m_client->send(request(In::SUBSCRIBE_TO_APPINFO));
    QVERIFY(m_client->waitForReceived(1));
    // Parses the received messages anew on each call, so it can be used inside the QTRY macros.
    // The entries are copied out, because findInfo() points into a list that ends with the loop.
    const auto reports = [this, part] {
        QList<ov::AppInfo> out;
        for (const Out& status : answers(*m_client, Out::APPINFO_NOTIFICATION)) {
            if (const ov::AppInfo* info = findInfo(status, part))
                out.append(*info);
        }
        return out;
    };
    // Running at first (the default configurations switch both on).
    QVERIFY(reports().last().has_config_revision());

    // Stopping: still running right after the answer, ended after the step.
    m_client->clearReceived();
    m_client->send(request(corvel ? In::STOP_CORVEL_REQUEST : In::STOP_GATE_REQUEST));
    QTRY_COMPARE(reports().size(), 2);
    // The first report still shows the old state, a revision in use and no exit time. The end
    // appears in the second one, after the step.
    QVERIFY(reports().at(0).has_config_revision());
    QVERIFY(!reports().at(0).has_exit_time());
    QVERIFY(reports().at(1).has_exit_time());
    QCOMPARE(reports().at(1).exit_code(), ov::EC_OK);

    // Starting: running without a configuration in use (the file monitor
    // still loading), then running, or failed as scripted.
    m_client->clearReceived();
    m_client->send(request(corvel ? In::START_CORVEL_REQUEST : In::START_GATE_REQUEST));
    QTRY_COMPARE(reports().size(), 2);
    const ov::AppInfo starting = reports().at(0);
    // Without a revision, an exit time or an exit code, the component is neither in service nor
    // ended, which is how a program can tell that it is starting.
    QVERIFY(!starting.has_config_revision());
    QVERIFY(!starting.has_exit_time());
    QVERIFY(!starting.has_exit_code());
    if (corvel)
        QCOMPARE(starting.GetExtension(ov::linux_corvel_info).state(), ov::LCS_LOADING);
    const ov::AppInfo started = reports().at(1);
    if (failing) {
        QCOMPARE(started.exit_code(), ov::EC_NO_KERNEL_MODULE);
    } else {
        QVERIFY(started.has_config_revision());
        if (corvel)
            QCOMPARE(started.GetExtension(ov::linux_corvel_info).state(), ov::LCS_FANOTIFY);
    }
    // The period is twice the step, so a third report from a repeated or leftover step would still
    // fall within it.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return reports().size() > 2; }));

    // A failed monitor that is stopped has ended: no error left.
    if (failing) {
        m_client->clearReceived();
        m_client->send(request(corvel ? In::STOP_CORVEL_REQUEST : In::STOP_GATE_REQUEST));
        // Waits for the last report to show the end and does not count, so the number of reports
        // on the way from the failed state does not matter.
        QTRY_VERIFY(!reports().isEmpty() && reports().last().has_exit_time());
        QCOMPARE(reports().last().exit_code(), ov::EC_OK);
    }
}

void tst_ConfigdStandin::centralProtectionAnswers_data()
{
    QTest::addColumn<int>("answer");
    // -1 marks the row where the agent's extension must be missing. It cannot be mistaken for a
    // real case, since a oneof's case is 0 or a field number.
    QTest::addColumn<int>("mode"); // CXAgentAppInfo::ModeCase after the step
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("exitCode");

    using Answer = orv::ConfigdStandin::CxAnswer;
    QTest::newRow("accepted") << int(Answer::Accepted) << int(ov::CXAgentAppInfo::kAcceptedByServer) << true << 0;
    QTest::newRow("pending") << int(Answer::Pending) << int(ov::CXAgentAppInfo::kPendingOnServer) << true << 0;
    QTest::newRow("refused") << int(Answer::Refused) << int(ov::CXAgentAppInfo::MODE_NOT_SET) << false << 0;
    // The agent itself ends here, so an exit code is expected in place of a mode.
    QTest::newRow("exited") << int(Answer::Exited) << -1 << false << int(ov::EC_LINK_DISCONNECTED);
}

void tst_ConfigdStandin::centralProtectionAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, mode);
    QFETCH(bool, on);
    QFETCH(int, exitCode);

    m_context->setAutonomous(true);
    // Registers a socket for the agent, so that whether GET_CXAGENT_REQUEST gets a path depends on
    // central protection alone.
    m_context->setPeerSocketPath(QStringLiteral("cxagent"), m_dir->filePath(QStringLiteral("cxagent")));
    // Rows with exitCode 0 do not compare the code, so some other value is passed for them; the
    // last row passes the code it expects to see.
    m_configd->setCxAnswer(orv::ConfigdStandin::CxAnswer(answer), ov::ErrorCode(exitCode ? exitCode : 125));
    // Long enough for the "connecting" checks below to run before the
    // server's answer on a loaded machine.
    m_configd->setCxStep(500);
    start();
    m_client->send(request(In::SUBSCRIBE_TO_APPINFO));
    QVERIFY(m_client->waitForReceived(1));
    m_client->clearReceived();
    // Dereferences findInfo() directly, which relies on the agent being in each status, also after
    // it has exited.
    const auto agentReports = [this] {
        QList<ov::AppInfo> out;
        for (const Out& status : answers(*m_client, Out::APPINFO_NOTIFICATION))
            out.append(*findInfo(status, ov::APP_CXAGENT));
        return out;
    };

    In connect = request(In::CONNECT_TO_CX_REQUEST);
    connect.mutable_cx_data()->set_server("cx.example:2193");
    m_client->send(connect);
    // Connecting first: central protection is on, the agent serves.
    QTRY_COMPARE(agentReports().size(), 1);
    QCOMPARE(agentReports().at(0).GetExtension(ov::cxagent_info).mode_case(), ov::CXAgentAppInfo::kConnectingWithServer);
    QVERIFY(m_configd->centralProtectionOn());
    // Also discards the report of the connecting state, so that the next single report is the one
    // with the server's answer.
    m_client->clearReceived();
    m_client->send(request(In::GET_CXAGENT_REQUEST));
    QTRY_COMPARE(answers(*m_client, Out::GET_CXAGENT_RESPONSE).size(), 1);
    QVERIFY(answers(*m_client, Out::GET_CXAGENT_RESPONSE).at(0).has_socket_path());

    // Then the server's answer.
    QTRY_COMPARE(agentReports().size(), 1);
    const ov::AppInfo outcome = agentReports().at(0);
    if (mode < 0) {
        QVERIFY(!outcome.HasExtension(ov::cxagent_info));
        QCOMPARE(int(outcome.exit_code()), exitCode);
    } else {
        const ov::CXAgentAppInfo& agent = outcome.GetExtension(ov::cxagent_info);
        QCOMPARE(int(agent.mode_case()), mode);
        // The newest log entry holds an error exactly where protection ends up off: false for
        // accepted and pending, true for refused.
        QCOMPARE(agent.log(agent.log_size() - 1).has_error(), !on);
    }
    QCOMPARE(m_configd->centralProtectionOn(), on);
    m_client->clearReceived();
    m_client->send(request(In::GET_CXAGENT_REQUEST));
    QTRY_COMPARE(answers(*m_client, Out::GET_CXAGENT_RESPONSE).size(), 1);
    // The socket follows the outcome: a pending station still gets the path, while a refused or
    // exited agent no longer does, although it got one while connecting.
    QCOMPARE(answers(*m_client, Out::GET_CXAGENT_RESPONSE).at(0).has_socket_path(), on);

    // Disconnecting ends it in every case.
    m_client->clearReceived();
    m_client->send(request(In::DISCONNECT_FROM_CX_REQUEST));
    QTRY_COMPARE(agentReports().size(), 1);
    QCOMPARE(agentReports().at(0).GetExtension(ov::cxagent_info).mode_case(), ov::CXAgentAppInfo::MODE_NOT_SET);
    // Matters for the exited row: disconnecting also clears the code that the agent left behind.
    QVERIFY(!agentReports().at(0).has_exit_code());
    QVERIFY(!m_configd->centralProtectionOn());
}

void tst_ConfigdStandin::updateStartedByAnotherComponent()
{
    m_configd->setUpdateStepInterval(5);
    start();
    m_client->send(request(In::SUBSCRIBE_TO_UPDATE));
    // The first notification must be there before the update begins; it also ensures that last()
    // below is not called on an empty list.
    QVERIFY(m_client->waitForReceived(1));
    // Begins the update without any request, as when another component asks for it. The subscribed
    // client must see it just like one it started itself.
    QVERIFY(m_configd->startUpdate(ov::APP_CONFIGD));
    QVERIFY(!m_configd->startUpdate(ov::APP_LINUX_GUI)); // one at a time
    QTRY_VERIFY_WITH_TIMEOUT(!m_configd->isUpdateRunning(), 10000);
    QTRY_VERIFY(answers(*m_client, Out::UPDATE_NOTIFICATION).last().update_info().has_last_attempt());
    const ov::UpdateInfo last = answers(*m_client, Out::UPDATE_NOTIFICATION).last().update_info();
    // The refused second call must not have replaced the originator of the running attempt.
    QCOMPARE(last.last_attempt().originator(), ov::APP_CONFIGD);
    QCOMPARE(last.last_attempt().exit_code(), ov::EC_OK);
}

// Provides a QCoreApplication, whose event loop the sockets and timers need, without requiring a
// display. The .moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(tst_ConfigdStandin)
#include "tst_configdstandin.moc"
