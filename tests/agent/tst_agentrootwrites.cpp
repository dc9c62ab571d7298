// orvane-gui-agent run as root, in each way root comes to run it (sudo -E
// with the session's bus, without one and with autolaunch:, plain su in a
// remote session, root's own session, su -, pkexec): with the user's
// environment, the user's HOME, XDG folders, runtime folder and TMPDIR,
// with the user's links at every place a writer could take, each to a file
// or folder of root's, and the user's other variables naming the user's
// configurations, services and programs. The agent connects to the service
// stand-ins, a threat and two administrator messages with pictures reach
// it, its sound is on, and SIGTERM ends it, all under strace in a private
// mount and PID namespace: no call of the agent, Qt or a library makes,
// writes, truncates, renames, removes or changes anything in the user's
// folders or through the links, no program of the user's runs, root's
// files stay as they were, and the agent keeps its settings, log, messages
// and pictures in root's own home. With root's own environment nothing is
// said of places replaced.
//
// The same on a display of the user's (sudo's default environment, sudo -E
// with the user's bus, pkexec with a display; tests/support/usersdisplay.h),
// whose autolaunch selection and AT_SPI_BUS name programs of the user's:
// the agent works without a bus, none of them runs, and a line says what
// root did not take. On a listener of the user's, with XAUTHORITY the
// user's link to root's authority file or a FIFO: root's cookie never
// reaches it, and the agent is not held and says why. On root's own
// display, ssh -X's loopback display and xvfb-run's from sudo -i: as in
// root's own session. On an X server of root's whose cookie the user holds,
// or that admits the user: as on the user's display.
#include "agent/model/adminmessagestore.h"
#include "tests/agent/standinservices.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/roottrace.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Each wait on the traced agent (a sanitized program stopped by strace at
// every call): its start, a message's way to the desktop.
const int kTracedMs = orvtest::scaledMs(120000);

const QByteArray kSettled("Run as root: places that another user could change replaced with root's own:");
const QByteArray kRunAsRoot("Run as root");
const QString kThreat = QStringLiteral("Threat detected");

const QString kAgentData = QStringLiteral("/.local/share/orvane/orvane-gui-agent");

// A small picture as the central-protection server sends it: a BMP file.
QByteArray bmpPicture(QRgb colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

struct AdminMessage
{
    int time;
    QString title;
    QString text;
    QByteArray picture;
};

// A folder of root's, closed to others, made with its parents (as the
// agent would make them on root's way).
bool makeRootsFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    for (QString folder = path; folder.size() > 1; folder = QFileInfo(folder).path()) {
        if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
            return false;
        if (folder.endsWith(QLatin1String("/.local")))
            break;
    }
    return true;
}

} // namespace

class tst_AgentRootWrites : public QObject
{
    Q_OBJECT
public:
    explicit tst_AgentRootWrites(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void cleanup();
    void picturedMessagesLeaveTheUsersFolders_data();
    void picturedMessagesLeaveTheUsersFolders();

private:
    QByteArray agentLog()
    {
        m_agentLog += m_agent.readAllStandardError();
        return m_agentLog;
    }
    QByteArray tail() { return "orvane-gui-agent:\n" + agentLog().right(4000); }

    const QString m_busAddress;
    orvtest::StandinServices m_services;
    QProcess m_agent;
    QByteArray m_agentLog;
};

void tst_AgentRootWrites::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QVERIFY(m_services.start(orvtest::programStartMs()));
    // The central-protection agent serves only under central protection.
    QVERIFY(m_services.control({{"cmd", "configd.setCentralProtection"}, {"on", true}}).value("ok").toBool());
}

void tst_AgentRootWrites::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo().noquote() << tail();
}

void tst_AgentRootWrites::picturedMessagesLeaveTheUsersFolders_data()
{
    QTest::addColumn<int>("entry");
    for (const orvtest::RootEntry entry : orvtest::allEntries())
        QTest::newRow(orvtest::entryName(entry)) << int(entry);
}

void tst_AgentRootWrites::picturedMessagesLeaveTheUsersFolders()
{
    QFETCH(int, entry);
    const auto how = orvtest::RootEntry(entry);
    const bool users = orvtest::usersEnvironment(how);
    // The test's bus stands for the session's: kept by sudo -E, root's own
    // session's in the others.
    const bool bus = orvtest::rootsBusGiven(how);
    orvtest::TempDir dir;
    orvtest::RootTrace trace(dir.path());
    if (!trace.isUsable())
        QSKIP(qPrintable(trace.whyNot()));
    orvtest::DesktopStandin desktop;
    if (bus)
        QVERIFY2(desktop.start({"--notifications"}), desktop.errorOutput().constData());

    // Root's own home as the agent finds it: the log it keeps when the file
    // is there. Its settings are made at the first start, sound on.
    const QString rootsData = trace.sandbox().home() + kAgentData;
    QVERIFY(makeRootsFolder(rootsData));
    const QString rootsLog = rootsData + QStringLiteral("/orvane-gui-agent.log");
    // A failure's message is cut at a kilobyte; the log says where it waited.
    const auto logOnFailure = qScopeGuard([&rootsLog] {
        if (QTest::currentTestFailed())
            qInfo().noquote() << "its log:\n" + QString::fromLocal8Bit(orvtest::readAll(rootsLog).right(20000));
    });
    {
        QFile log(rootsLog);
        QVERIFY(log.open(QIODevice::WriteOnly));
        QVERIFY(log.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    const QString rootsSettings = trace.sandbox().home() + QStringLiteral("/.config/orvane/orvane-gui.conf");

    QProcessEnvironment programs =
        m_services.agentEnvironment(QStringLiteral("CX.debug=true\nGUI.debug=true\nCONNECTION.debug=true\nTHREATS.debug=true"));
    QProcessEnvironment env;
    QString why;
    QVERIFY2(trace.environment(how, programs, &env, &why), qPrintable(why));
    m_agentLog.clear();
    connect(&m_agent, &QProcess::readyReadStandardError, this, [this] { agentLog(); });
    if (orvtest::cannotReach(how)) {
        // No display to work on: the agent ends, by itself, having given
        // the listener nothing of root's.
        QVERIFY2(trace.endsUnheldAndClean(m_agent, orvtest::programPath(QStringLiteral("orvane-gui-agent")), {}, env,
                                          {}, &why),
                 qPrintable(why + QLatin1Char('\n') + tail()));
        // Saying why, before Qt ends it.
        QVERIFY2(orvtest::saidWhyNoDisplay(agentLog(), &why), qPrintable(why));
        return;
    }
    const QSet<int> subscribersBefore = m_services.threatsSubscribers();
    trace.start(m_agent, orvtest::programPath(QStringLiteral("orvane-gui-agent")), {}, env);
    const auto ended = qScopeGuard([&] { trace.kill(m_agent); });
    // What the agent said: on its standard error until its log file is
    // taken, in the log file then.
    const auto said = [&](const QByteArray& what) {
        return agentLog().contains(what) || orvtest::readAll(rootsLog).contains(what);
    };

    // A threat: its notice, and its sound.
    // Or its end: an agent that could not start says why.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return !(m_services.threatsSubscribers() - subscribersBefore).isEmpty()
                            || m_agent.state() == QProcess::NotRunning;
                 },
                 kTracedMs)
                 && m_agent.state() == QProcess::Running,
             tail().constData());
    QVERIFY(m_services
                .control({{"cmd", "fcheck.injectDetection"},
                          {"path", "/home/user/Downloads/invoice.pdf.exe"},
                          {"name", "EICAR Test"}})
                .value(QStringLiteral("ok"))
                .toBool());
    if (bus) {
        // Its notice while it is shown (it goes by itself).
        const auto threatShown = [&] {
            const QJsonArray open =
                desktop.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
            for (const QJsonValue& notice : open) {
                if (notice.toObject().value(QStringLiteral("summary")).toString() == kThreat)
                    return true;
            }
            return m_agent.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(threatShown, kTracedMs) && m_agent.state() == QProcess::Running, tail().constData());
    } else {
        // No bus root may take (none is autolaunched, the user's is not
        // root's): the threat taken, its notice waiting for a server.
        QVERIFY2(QTest::qWaitFor([&] { return said("ThreatNotification:"); }, kTracedMs), tail().constData());
    }

    const QList<AdminMessage> messages{
        {77, QStringLiteral("IT desk"), QStringLiteral("Backup tonight"), bmpPicture(qRgb(200, 30, 30), 16)},
        {78, QStringLiteral("Security team"), QStringLiteral("Patch day"), bmpPicture(qRgb(30, 30, 200), 24)}};
    const QString messagesStore = rootsData + QStringLiteral("/admin_messages");
    const auto storedTexts = [&messagesStore] {
        QFile store(messagesStore);
        QList<AdminMessageEntry> stored;
        QString error;
        QStringList texts;
        if (!store.open(QIODevice::ReadOnly) || !AdminMessageStore::read(&store, &stored, &error))
            return texts;
        for (const AdminMessageEntry& entry : stored)
            texts << QStringLiteral("%1 %2").arg(entry.time).arg(entry.text);
        texts.sort();
        return texts;
    };
    // Each notice shown, and the picture it names as the agent saved it.
    QStringList pictures;
    QStringList picturesSaved;
    for (const AdminMessage& message : messages) {
        QJsonObject sent{{"acquisition_time", message.time},
                         {"message", message.text},
                         {"logotype_text", message.title},
                         {"logotype_bmp_file", QString::fromLatin1(message.picture.toBase64())}};
        // The stand-in holds its messages for a subscriber that comes later.
        QVERIFY(m_services.control({{"cmd", "cxagent.adminMessages"}, {"admin_messages", QJsonArray{sent}}})
                    .value("ok")
                    .toBool());
        if (!bus) {
            // No notification server to show it: the message kept is the sign.
            const QString kept = QStringLiteral("%1 %2").arg(message.time).arg(message.text);
            QVERIFY2(QTest::qWaitFor([&] { return storedTexts().contains(kept) || m_agent.state() == QProcess::NotRunning; },
                                     kTracedMs)
                         && storedTexts().contains(kept),
                     tail().constData());
            continue;
        }
        QJsonObject shown;
        const auto noticeShown = [&] {
            const QJsonArray open =
                desktop.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
            for (const QJsonValue& notice : open) {
                if (notice.toObject().value(QStringLiteral("body")).toString() == message.text) {
                    shown = notice.toObject();
                    return true;
                }
            }
            return m_agent.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(noticeShown, kTracedMs) && !shown.isEmpty(), tail().constData());
        QCOMPARE(shown.value(QStringLiteral("summary")).toString(), message.title);
        // The picture's path as the agent names it (inside the namespace).
        const QByteArray notice = QJsonDocument(shown).toJson(QJsonDocument::Compact);
        const QString inside = trace.sandbox().rootsHome() + kAgentData + QStringLiteral("/admin_images/image-");
        const int at = notice.indexOf(inside.toUtf8());
        const QString picture = at < 0 ? QString() : QString::fromUtf8(notice.mid(at, inside.toUtf8().size() + 6));
        pictures << picture;
        const QString outside = QFile::decodeName(trace.sandbox().outside(QFile::encodeName(picture)));
        if (!picture.isEmpty() && orvtest::readAll(outside) == message.picture)
            picturesSaved << picture;
    }
    // On another user's display, no bus: not root's own either.
    if (orvtest::othersDisplay(how))
        QVERIFY2(!trace.programOnRunUserBus(m_agent), "the agent took root's /run/user/0/bus");
    // The pictures serve this run's notices: they go at the end.
    QVERIFY2(trace.endWithSignal(m_agent, SIGTERM, &why), qPrintable(why + QLatin1Char('\n') + tail()));

    const orvtest::TraceReport report = trace.report();
    // QtTest cuts a failure's message short: the report in full.
    if (!report.clean() || !report.attempts.isEmpty() || !report.outlived.isEmpty())
        qInfo().noquote() << report.summary();
    QVERIFY2(report.clean(), qPrintable(report.summary()));
    QVERIFY2(report.attempts.isEmpty(), qPrintable(report.summary()));

    // Root's own home took what the agent keeps: its settings, its log,
    // the messages, and the pictures while it ran.
    if (bus)
        QVERIFY2(picturesSaved.size() == 2, qPrintable(QStringLiteral("named: \"%1\"").arg(pictures.join("\", \""))));
    QCOMPARE(storedTexts(), (QStringList{"77 Backup tonight", "78 Patch day"}));
    QVERIFY(!QFileInfo::exists(rootsData + QStringLiteral("/admin_images")));
    const QByteArray log = orvtest::readAll(rootsLog);
    QVERIFY2(log.contains("Accepted by the central protection server"), log.constData());
    if (orvtest::othersDisplay(how)) {
        // A line says what of another user's display root did not take.
        QVERIFY2(log.contains("Run as root:"), log.constData());
    } else if (users) {
        // One line names what was replaced; the run's own lines follow it.
        QVERIFY2(log.count(kSettled) == 1, log.constData());
        if (how != orvtest::RootEntry::PlainSu)
            QVERIFY2(log.contains("HOME \"" + QFile::encodeName(trace.users().place(orvtest::UserPlace::Home))),
                     log.constData());
    } else {
        // Root's own environment: nothing to say.
        QVERIFY2(!log.contains(kRunAsRoot) && !agentLog().contains(kRunAsRoot), log.constData());
    }
    // The line is on standard error too, said when it was decided.
    if (!orvtest::rootsOwnEnvironment(how))
        QVERIFY2(agentLog().contains("Run as root:"), tail().constData());
    // Root's settings, sound on (as it is unless switched off).
    const QSettings settings(rootsSettings, QSettings::IniFormat);
    QVERIFY2(QFileInfo(rootsSettings).isFile() && QFileInfo(rootsSettings).ownerId() == 0
                 && settings.value(QStringLiteral("General/PlaySound"), true).toBool(),
             orvtest::readAll(rootsSettings).constData());
    QCOMPARE(QFileInfo(messagesStore).ownerId(), 0u);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_AgentRootWrites)
#include "tst_agentrootwrites.moc"
