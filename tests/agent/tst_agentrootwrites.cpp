// orvane-gui-agent run as root with another user's environment (sudo -E):
// the user's HOME, XDG folders, runtime folder and TMPDIR, with the user's
// links at every place a writer could take, each to a file or folder of
// root's. The agent connects to the service stand-ins, two administrator
// messages with pictures reach it and are shown, and SIGTERM ends it, all
// under strace in a private mount namespace: no call of the agent, Qt or a
// library makes, writes, truncates, renames, removes or changes anything
// in the user's folders or through the links, root's files stay as they
// were, and the agent keeps its settings, log, messages and pictures in
// root's own home.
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
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Each wait on the traced agent (a sanitized program stopped by strace at
// every call): its start, a message's way to the desktop.
const int kTracedMs = orvtest::scaledMs(120000);

const QByteArray kSettled("Run as root: places that another user could change replaced with root's own:");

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

void tst_AgentRootWrites::picturedMessagesLeaveTheUsersFolders()
{
    orvtest::TempDir dir;
    orvtest::RootTrace trace(dir.path());
    if (!trace.isUsable())
        QSKIP(qPrintable(trace.whyNot()));
    orvtest::DesktopStandin desktop;
    QVERIFY2(desktop.start({"--notifications"}), desktop.errorOutput().constData());

    // Root's own home as the agent finds it: the log it keeps when the file
    // is there.
    const QString rootsData = trace.sandbox().home() + kAgentData;
    QVERIFY(makeRootsFolder(rootsData));
    const QString rootsLog = rootsData + QStringLiteral("/orvane-gui-agent.log");
    {
        QFile log(rootsLog);
        QVERIFY(log.open(QIODevice::WriteOnly));
        QVERIFY(log.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    QProcessEnvironment env = trace.users().applyTo(m_services.agentEnvironment(QStringLiteral("CX.debug=true")));
    // Read only: the offscreen platform draws nowhere.
    if (!env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    m_agentLog.clear();
    connect(&m_agent, &QProcess::readyReadStandardError, this, [this] { agentLog(); });
    trace.start(m_agent, orvtest::programPath(QStringLiteral("orvane-gui-agent")), {}, env);
    const auto ended = qScopeGuard([&] { trace.kill(m_agent); });

    const QList<AdminMessage> messages{
        {77, QStringLiteral("IT desk"), QStringLiteral("Backup tonight"), bmpPicture(qRgb(200, 30, 30), 16)},
        {78, QStringLiteral("Security team"), QStringLiteral("Patch day"), bmpPicture(qRgb(30, 30, 200), 24)}};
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
    // The pictures serve this run's notices: they go at the end.
    QString why;
    QVERIFY2(trace.endWithSignal(m_agent, SIGTERM, &why), qPrintable(why + QLatin1Char('\n') + tail()));

    const orvtest::TraceReport report = trace.report();
    // QtTest cuts a failure's message short: the report in full.
    if (!report.clean() || !report.attempts.isEmpty())
        qInfo().noquote() << report.summary();
    QVERIFY2(report.clean(), qPrintable(report.summary()));
    QVERIFY2(report.attempts.isEmpty(), qPrintable(report.summary()));

    // Root's own home took what the agent keeps: its settings, its log,
    // the messages, and the pictures while it ran.
    QVERIFY2(picturesSaved.size() == 2, qPrintable(QStringLiteral("named: \"%1\"").arg(pictures.join("\", \""))));
    const QString messagesStore = rootsData + QStringLiteral("/admin_messages");
    QFile store(messagesStore);
    QVERIFY2(store.open(QIODevice::ReadOnly), qPrintable(messagesStore));
    QList<AdminMessageEntry> stored;
    QString error;
    QVERIFY2(AdminMessageStore::read(&store, &stored, &error), qPrintable(error));
    QStringList storedTexts;
    for (const AdminMessageEntry& entry : stored)
        storedTexts << QStringLiteral("%1 %2").arg(entry.time).arg(entry.text);
    storedTexts.sort();
    QCOMPARE(storedTexts, (QStringList{"77 Backup tonight", "78 Patch day"}));
    QVERIFY(!QFileInfo::exists(rootsData + QStringLiteral("/admin_images")));
    const QByteArray log = orvtest::readAll(rootsLog);
    // One line names what was replaced; the run's own lines follow it.
    QVERIFY2(log.count(kSettled) == 1
                 && log.contains("HOME \"" + QFile::encodeName(trace.users().place(orvtest::UserPlace::Home)))
                 && log.contains("Accepted by the central protection server"),
             log.constData());
    QVERIFY(QFileInfo(trace.sandbox().home() + QStringLiteral("/.config/orvane/orvane-gui.conf")).isFile());
    QCOMPARE(QFileInfo(messagesStore).ownerId(), 0u);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_AgentRootWrites)
#include "tst_agentrootwrites.moc"
