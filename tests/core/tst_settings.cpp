#include "core/boundedwait.h"
#include "core/savefile.h"
#include "core/scanoptions.h"
#include "core/settings.h"
#include "core/settingsplace.h"

#include "tests/support/accesslist.h"
#include "tests/support/expectnothing.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/immutable.h"
#include "tests/support/logcapture.h"
#include "tests/support/stalelock.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"
#include "tests/support/writingwatcher.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <functional>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const char kCurrentVersion[] = "11.1.17.2602261603";

QString describe(const File& f)
{
    return QString::fromStdString(f.path) + (f.isDir ? QStringLiteral(":d") : QString());
}

// A value with its type, compact enough for a table.
QString describe(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("invalid");
    const int type = v.userType();
    QStringList items;
    if (type == qMetaTypeId<FileList>()) {
        for (const File& f : v.value<FileList>())
            items << describe(f);
        return QStringLiteral("FileList:") + items.join(QLatin1Char(','));
    }
    if (type == qMetaTypeId<ScanOptions>()) {
        for (const auto& item : v.value<ScanOptions>())
            items << QStringLiteral("%1=%2").arg(int(item.first)).arg(int(item.second));
        return QStringLiteral("ScanOptions:") + items.join(QLatin1Char(','));
    }
    if (type == qMetaTypeId<ScanObjects>()) {
        for (const auto& item : v.value<ScanObjects>())
            items << QStringLiteral("%1=%2").arg(describe(item.first)).arg(int(item.second));
        return QStringLiteral("ScanObjects:") + items.join(QLatin1Char(','));
    }
    if (type == QMetaType::QVariantList) {
        for (const QVariant& item : v.toList())
            items << item.toString();
        return QStringLiteral("QVariantList:") + items.join(QLatin1Char(','));
    }
    if (type == QMetaType::QRect)
        return v.toRect().isNull() ? QStringLiteral("QRect:null") : QStringLiteral("QRect:set");
    if (type == QMetaType::QDateTime)
        return v.toDateTime().isNull() ? QStringLiteral("QDateTime:null") : QStringLiteral("QDateTime:set");
    if (type == QMetaType::QTime)
        return QStringLiteral("QTime:") + v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
}

QString fixture(const QString& name)
{
    return QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/settings/") + name;
}

// The file's text without the first-run flag, which every start rewrites.
QByteArray textWithoutFirstRun(const QString& path)
{
    QByteArray out;
    for (const QByteArray& line : orvtest::readAll(path).split('\n')) {
        if (!line.startsWith("FirstRun="))
            out += line + '\n';
    }
    return out;
}

int fileMode(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

using orvtest::everythingIn;
using orvtest::kNobody;
using orvtest::makeAs;
using orvtest::makeFolder;
using orvtest::snapshot;

// A file of `owner` with `mode` in the folder `folder`, made as that user
// would make it. The folder is reached through its descriptor, so that only
// the folder itself has to let the user in.
bool plantFile(const QString& folder, const char* name, uid_t owner, mode_t mode)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const uid_t self = ::geteuid();
    bool made = false;
    if (owner == self || ::seteuid(owner) == 0) {
        const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        made = fd >= 0 && ::fchmod(fd, mode) == 0 && ::write(fd, "planted\n", 8) == 8;
        if (fd >= 0)
            ::close(fd);
        if (owner != self && ::seteuid(self) != 0)
            qFatal("cannot switch back to uid %u", unsigned(self));
    }
    ::close(dir);
    return made;
}

// Whether `user` may open the file `name` of `folder` for writing (the
// folder reached as in plantFile).
bool writableBy(const QString& folder, const char* name, uid_t user)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        qFatal("cannot open %s", qPrintable(folder));
    const uid_t self = ::geteuid();
    if (::seteuid(user) != 0)
        qFatal("cannot switch to uid %u", unsigned(user));
    const int fd = ::openat(dir, name, O_WRONLY | O_CLOEXEC);
    if (::seteuid(self) != 0)
        qFatal("cannot switch back to uid %u", unsigned(self));
    if (fd >= 0)
        ::close(fd);
    ::close(dir);
    return fd >= 0;
}

// A user and group that nothing names.
constexpr uid_t kStranger = 65533;

// Who saves over a file of a group: root, a user in that group, or one
// outside it.
enum Saver { Root, Member, Outsider };

// What a process of `user` in `group` alone may do with the file `name` of
// `folder` (the folder reached as in plantFile): 4 read, 2 write; -1 when
// it could not tell.
int rightsOf(const QString& folder, const char* name, uid_t user, gid_t group)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(100);
        int rights = 0;
        for (const auto& [flags, right] : {std::pair{O_RDONLY, 4}, std::pair{O_WRONLY, 2}}) {
            const int fd = ::openat(dir, name, flags | O_CLOEXEC);
            if (fd >= 0) {
                rights |= right;
                ::close(fd);
            }
        }
        ::_exit(rights);
    }
    ::close(dir);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 6)
        return -1;
    return WEXITSTATUS(status);
}

using orvtest::accessList;
using orvtest::kAccessList;
using orvtest::kDefaultList;
using orvtest::setList;

// orv-settingsholder: another program's store, in a process of its own,
// holding one change. Its standard error (its log) comes with its output.
class Holder
{
public:
    Holder(const QStringList& args, rlim_t fileSizeLimit)
    {
        m_process.setFileSizeLimit(fileSizeLimit);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("GUI.debug=true"));
        m_process.setProcessEnvironment(env);
        m_process.start(orvtest::programPath(QStringLiteral("orv-settingsholder")), args);
    }
    ~Holder() { orvtest::endProcess(m_process); }

    QByteArray out()
    {
        m_out += m_process.readAllStandardOutput();
        return m_out;
    }
    // Waits for a line of its that starts with `start` (one of `starts`),
    // after the lines already taken; true and the line in `*line` once
    // there.
    bool takeLine(const QByteArray& start, int timeoutMs, QByteArray* line = nullptr)
    {
        return takeLine(QByteArrayList{start}, timeoutMs, line);
    }
    bool takeLine(const QByteArrayList& starts, int timeoutMs, QByteArray* line = nullptr)
    {
        return QTest::qWaitFor(
            [&] {
                const QByteArrayList lines = out().split('\n');
                for (int i = m_taken; i < lines.size() - 1; ++i) {
                    const QByteArray& text = lines[i];
                    if (std::any_of(starts.cbegin(), starts.cend(), [&](const QByteArray& s) { return text.startsWith(s); })) {
                        m_taken = i + 1;
                        if (line)
                            *line = lines[i];
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
    }
    bool liftFileSizeLimit() { return m_process.liftFileSizeLimit(); }
    bool end(QString* error) { return orvtest::endWithSignal(m_process, error); }
    qint64 pid() const { return m_process.processId(); }
    bool signal(int signalNumber, QString* error) { return orvtest::sendSignal(m_process, signalNumber, error); }
    // Has ended within `ms`, by itself and with exit code 0.
    bool waitEnded(int ms)
    {
        return QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, ms)
               && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    orvtest::FileSizeLimitedProcess m_process;
    QByteArray m_out;
    int m_taken = 0;
};

// The text stored at `path` ("General/FirstRun") as another program reads
// the file now.
QString storedText(const QString& file, const QString& path)
{
    QSettings stored(file, QSettings::IniFormat);
    stored.sync();
    return stored.value(path).toString();
}

// Whether another program reading the file now finds a value at `path`.
bool isInTheFile(const QString& file, const QString& path)
{
    QSettings stored(file, QSettings::IniFormat);
    stored.sync();
    return stored.contains(path);
}

struct UmaskScope
{
    explicit UmaskScope(mode_t mask)
        : old(::umask(mask))
    {
    }
    ~UmaskScope() { ::umask(old); }
    mode_t old;
};

// An environment variable set for a scope, then as it was.
struct EnvironmentScope
{
    EnvironmentScope(const char* name, const QByteArray& value)
        : name(name)
        , had(qEnvironmentVariableIsSet(name))
        , old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    const char* name;
    bool had;
    QByteArray old;
};

// The configuration folder of the stores made in a scope, for every way
// there is to it: QStandardPaths reads XDG_CONFIG_HOME at each call, Qt's
// QSettings keeps the path it found first unless told.
struct ConfigHomeScope
{
    explicit ConfigHomeScope(const QString& folder)
        : environment("XDG_CONFIG_HOME", QFile::encodeName(folder))
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }
    ~ConfigHomeScope()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    EnvironmentScope environment;
};

} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT

    // Who runs the other program: root in its own folder, root with a
    // user's settings folder (a HOME kept), or that user.
    enum Runner { Root, RootWithUsersFolder, User };

    // The ways to root's settings file of rootTakesSettingsOnlyFromItsOwnWay.
    enum Way {
        UsersHome, // a user's home, its .config root's (sudo keeping HOME)
        RootsHome,
        RootsHomeOpenToAll,          // 0777, not sticky
        RootsHomeListedWriter,       // a named user with write in its list
        RootsHomeListedWriterMasked, // the same, the mask without write
        StickyHome,                  // 1777, the next step root's
        StickyHomeUsersConfig,       // 1777, .config a user's
        StickyHomeNoConfig,          // 1777, .config to be made
        StickyFileFolder,            // the file's own folder 1777
        LinkToUsersFolder,           // .config root's link into a user's folder
        LinkToRootsFolder,
        FileLinkUnderUsersFolder, // the file root's link to root's file under a user's folder
        UsersFileInRootsFolder,
    };

    // When another program lets go of the file's own lock (Qt's), counted
    // from the end's signal; or at a moment of its own.
    enum LetGo {
        BeforeTheEnd = -1,
        // Once the program has said the change is lost.
        AfterTheBound = -2,
        // Once the program has ended.
        AfterTheEnd = -3,
    };

private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QString::fromLatin1(kCurrentVersion)); }

    void keyPaths()
    {
        useFreshStore();
        const Settings s;
        QCOMPARE(s.keyPath(Settings::CX, Settings::Port), QStringLiteral("CX/Port"));
        QCOMPARE(s.keyPath(Settings::Scan, Settings::ExcludedPaths), QStringLiteral("Scan/ExcludedPaths"));
        QCOMPARE(s.keyPath(Settings::Agent, Settings::LastAcceptedCxServer),
                 QStringLiteral("Agent/LastAcceptedCxServer"));
        QCOMPARE(s.keyPath(Settings::Section(7), Settings::Host), QStringLiteral("/Host"));
    }

    void defaults_data()
    {
        QTest::addColumn<Settings::Key>("key");
        QTest::addColumn<Settings::Section>("section");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, Settings::Key key, Settings::Section section, const QString& expected) {
            QTest::newRow(name) << key << section << expected;
        };
        // Each key in its own section.
        row("ProxyUsed/CX", Settings::ProxyUsed, Settings::CX, "bool:false");
        row("Host/CX", Settings::Host, Settings::CX, "QString:");
        row("Port/CX", Settings::Port, Settings::CX, "int:2193");
        row("Name/CX", Settings::Name, Settings::CX, "QString:");
        row("Password/CX", Settings::Password, Settings::CX, "QString:");
        row("PublicKeyPath/CX", Settings::PublicKeyPath, Settings::CX, "QString:");
        row("PersistentPaths/Scan", Settings::PersistentPaths, Settings::Scan, "invalid");
        row("CustomPaths/Scan", Settings::CustomPaths, Settings::Scan, "invalid");
        row("ScannerOptions/Scan", Settings::ScannerOptions, Settings::Scan, "ScanOptions:");
        row("ScannerObjects/Scan", Settings::ScannerObjects, Settings::Scan, "ScanObjects:");
        row("ExcludedPaths/Scan", Settings::ExcludedPaths, Settings::Scan, "FileList:/proc:d");
        row("AutoApplying/Scan", Settings::AutoApplying, Settings::Scan, "bool:true");
        row("SchedulePersistentPaths/Scan", Settings::SchedulePersistentPaths, Settings::Scan, "invalid");
        row("ScheduleCustomPaths/Scan", Settings::ScheduleCustomPaths, Settings::Scan, "invalid");
        row("ScheduleScanOptions/Scan", Settings::ScheduleScanOptions, Settings::Scan, "ScanOptions:");
        row("ScheduleScanObjects/Scan", Settings::ScheduleScanObjects, Settings::Scan, "ScanObjects:");
        row("HasSchedule/Scan", Settings::HasSchedule, Settings::Scan, "bool:false");
        row("ScheduleTime/Scan", Settings::ScheduleTime, Settings::Scan, "QTime:02:00:00.000");
        row("ScheduleDays/Scan", Settings::ScheduleDays, Settings::Scan, "QVariantList:7");
        row("ScheduleLastDateTime/Scan", Settings::ScheduleLastDateTime, Settings::Scan, "QDateTime:null");
        row("ScheduleScanType/Scan", Settings::ScheduleScanType, Settings::Scan, "QString:ExpressScan");
        row("ScheduleWeek/Scan", Settings::ScheduleWeek, Settings::Scan, "QString:1");
        row("WindowGeometry/General", Settings::WindowGeometry, Settings::General, "QRect:null");
        row("WindowScreenNumber/General", Settings::WindowScreenNumber, Settings::General, "int:-1");
        row("WindowFullScreen/General", Settings::WindowFullScreen, Settings::General, "bool:false");
        row("WindowMaximized/General", Settings::WindowMaximized, Settings::General, "bool:false");
        row("WindowMinimumHeight/General", Settings::WindowMinimumHeight, Settings::General, "bool:true");
        row("FileDialogHistory/General", Settings::FileDialogHistory, Settings::General, "invalid");
        row("ShowNotifications/General", Settings::ShowNotifications, Settings::General, "bool:true");
        row("PlaySound/General", Settings::PlaySound, Settings::General, "bool:true");
        row("GuiConfig/Autonomous", Settings::GuiConfig, Settings::Autonomous, "QByteArray:");
        row("UseNotificationStatus/Agent", Settings::UseNotificationStatus, Settings::Agent, "bool:false");
        row("LastAcceptedCxServer/Agent", Settings::LastAcceptedCxServer, Settings::Agent, "QString:");
        // The same key gives another default, or none, in another section.
        row("Port/Proxy", Settings::Port, Settings::Proxy, "invalid");
        row("ProxyUsed/Proxy", Settings::ProxyUsed, Settings::Proxy, "invalid");
        row("Port/General", Settings::Port, Settings::General, "invalid");
        row("Host/Scan", Settings::Host, Settings::Scan, "invalid");
        row("ExcludedPaths/CX", Settings::ExcludedPaths, Settings::CX, "invalid");
        row("Host/Private", Settings::Host, Settings::Private, "QString:");
        row("ScheduleDays/Private", Settings::ScheduleDays, Settings::Private, "QString:");
        row("Version/Autonomous", Settings::Version, Settings::Autonomous, "QByteArray:");
        row("Port/Autonomous", Settings::Port, Settings::Autonomous, "QByteArray:");
        row("ShowNotifications/Agent", Settings::ShowNotifications, Settings::Agent, "invalid");
        row("UseNotificationStatus/General", Settings::UseNotificationStatus, Settings::General, "invalid");
        row("LastAcceptedCxServer/CX", Settings::LastAcceptedCxServer, Settings::CX, "invalid");
    }
    void defaults()
    {
        QFETCH(Settings::Key, key);
        QFETCH(Settings::Section, section);
        QFETCH(QString, expected);
        useFreshStore();
        const Settings s;
        QCOMPARE(describe(s.value(key, section)), expected);
    }

    void valuesRoundTrip()
    {
        const QString file = useFreshStore();
        const ScanObjects objects{{File(std::string("/usr"), true, true), true},
                                  {File(std::string("/a/x"), false, true), false}};
        {
            Settings s;
            s.setValue(QVariant::fromValue(objects), Settings::ScannerObjects, Settings::Scan);
            s.setValue(QVariant::fromValue(ScanOptions{{ScanUserFiles, true}}), Settings::ScheduleScanOptions,
                       Settings::Scan);
            s.setValue(QVariant::fromValue(FileList{File(std::string("/var/tmp"), true, true)}),
                       Settings::ExcludedPaths, Settings::Scan);
            s.setValue(QTime(23, 5), Settings::ScheduleTime, Settings::Scan);
            s.setValue(QByteArray("\x00\x01\xff", 3), Settings::GuiConfig, Settings::Autonomous);
        }
        // Read back from the file by a store that did not write it.
        QSettings(QCoreApplication::organizationName(), QStringLiteral("orvane-gui")).sync();
        QVERIFY(orvtest::readAll(file).contains("ScannerObjects=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\fScanObjects\\0"));
        const Settings s;
        QCOMPARE(describe(s.value(Settings::ScannerObjects, Settings::Scan)),
                 QStringLiteral("ScanObjects:/usr:d=1,/a/x=0"));
        QCOMPARE(describe(s.value(Settings::ScheduleScanOptions, Settings::Scan)), QStringLiteral("ScanOptions:2=1"));
        QCOMPARE(describe(s.value(Settings::ExcludedPaths, Settings::Scan)), QStringLiteral("FileList:/var/tmp:d"));
        QCOMPARE(s.value(Settings::ScheduleTime, Settings::Scan).toTime(), QTime(23, 5));
        QCOMPARE(s.value(Settings::GuiConfig, Settings::Autonomous).toByteArray(), QByteArray("\x00\x01\xff", 3));
    }

    // The agent's last accepted server survives too: losing it would make
    // the agent announce an already accepted server again.
    void resetKeepsConnectionAndVersion()
    {
        const QString file = useFreshStore();
        Settings s;
        s.setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
        // An older version's scrambled password goes, the rest of the
        // connection stays.
        s.setValue(QStringLiteral("KjsoKQ=="), Settings::Password, Settings::CX);
        s.setValue(false, Settings::FirstRun, Settings::General);
        s.setValue(true, Settings::WindowMaximized, Settings::General);
        s.setValue(QVariant::fromValue(FileList{File(std::string("/var/tmp"), true, true)}), Settings::ExcludedPaths,
                   Settings::Scan);
        s.setValue(QByteArray("cfg"), Settings::GuiConfig, Settings::Autonomous);
        s.setValue(QStringLiteral("srv"), Settings::LastAcceptedCxServer, Settings::Agent);
        s.setValue(true, Settings::UseNotificationStatus, Settings::Agent);
        s.setValue(true, Settings::ProxyUsed, Settings::Proxy);

        // What the agent would find in the file when it hears of the reset.
        QByteArray textWhenAnnounced;
        connect(&s, &Settings::configWasReset, this, [&] { textWhenAnnounced = orvtest::readAll(file); });
        QSignalSpy spy(&s, &Settings::configWasReset);
        s.reset();
        QCOMPARE(spy.count(), 1);

        QCOMPARE(s.value(Settings::Host, Settings::CX).toString(), QStringLiteral("cx.example.org"));
        QVERIFY(!s.contains(Settings::Password, Settings::CX));
        QCOMPARE(s.value(Settings::Version, Settings::Private).toString(), QString::fromLatin1(kCurrentVersion));
        QCOMPARE(s.value(Settings::FirstRun, Settings::General).toBool(), true);
        QCOMPARE(describe(s.value(Settings::ExcludedPaths, Settings::Scan)), QStringLiteral("FileList:/proc:d"));
        QCOMPARE(s.value(Settings::WindowMaximized, Settings::General).toBool(), false);
        QCOMPARE(s.value(Settings::GuiConfig, Settings::Autonomous).toByteArray(), QByteArray());
        QCOMPARE(s.value(Settings::LastAcceptedCxServer, Settings::Agent).toString(), QStringLiteral("srv"));
        QVERIFY(!s.contains(Settings::UseNotificationStatus, Settings::Agent));
        QVERIFY(!s.value(Settings::ProxyUsed, Settings::Proxy).isValid());

        QVERIFY(textWhenAnnounced.contains("Host=cx.example.org"));
        QVERIFY(textWhenAnnounced.contains("Version=11.1.17.2602261603"));
        QVERIFY(textWhenAnnounced.contains("LastAcceptedCxServer=srv"));
        for (const char* gone : {"FirstRun", "WindowMaximized", "ExcludedPaths", "GuiConfig", "UseNotificationStatus",
                                 "ProxyUsed", "Password", "KjsoKQ"})
            QVERIFY2(!textWhenAnnounced.contains(gone), gone);
    }

    void oneFileForEveryProgram()
    {
        QCoreApplication::setApplicationName(QStringLiteral("orvane-gui-agent"));
        const QString file = useFreshStore();
        Settings gui;
        Settings agent;
        QCoreApplication::setApplicationName(QString());
        QCOMPARE(agent.fileName(), file);

        orvtest::LogCapture log;
        gui.setValue(false, Settings::ShowNotifications, Settings::General);
        QVERIFY(log.contains(QStringLiteral("default: Set local settings : General/ShowNotifications")));
        // Written at once, not on some later flush.
        QVERIFY(orvtest::readAll(file).contains("ShowNotifications=false"));
        agent.sync();
        QCOMPARE(agent.value(Settings::ShowNotifications, Settings::General).toBool(), false);

        gui.reset();
        agent.sync();
        QCOMPARE(agent.value(Settings::ShowNotifications, Settings::General).toBool(), true);
    }

    void fileIsPrivate()
    {
        const QString file = useFreshStore();
        {
            Settings s;
            QCOMPARE(fileMode(file), 0600);
            s.setValue(QStringLiteral("secret"), Settings::Password, Settings::CX);
            QCOMPARE(fileMode(file), 0600);
        }

        // A file left readable by an older version is narrowed and keeps its content.
        const QString older = useFreshStore(QStringLiteral("noversion.conf"));
        QVERIFY(
            QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        Settings s;
        QCOMPARE(fileMode(older), 0600);
        QCOMPARE(s.value(Settings::Host, Settings::CX).toString(), QStringLiteral("cx.example.org"));
        s.setValue(QStringLiteral("x"), Settings::Name, Settings::CX);
        QCOMPARE(fileMode(older), 0600);
    }

    // The mark of a first run stays until the main program has acted on it
    // (its connector clears it): a program started before it, as the agent
    // is at login, leaves a stored mark as it is.
    void versionDecidesFirstRunAndConversion_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("mark"); // the stored FirstRun; empty: none
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<bool>("converted");
        QTest::newRow("no version") << QString() << QByteArray() << true << true;
        QTest::newRow("version 10") << "10.1.0.1" << QByteArray() << true << true;
        QTest::newRow("version 10, marked done") << "10.1.0.1" << QByteArray("false") << true << true;
        QTest::newRow("version 9") << "9.0" << QByteArray() << true << true;
        QTest::newRow("no number") << "x.y" << QByteArray() << true << true;
        QTest::newRow("version 11") << "11.0.0.1" << QByteArray() << false << false;
        QTest::newRow("this version") << kCurrentVersion << QByteArray() << false << false;
        QTest::newRow("this version, marked done") << kCurrentVersion << QByteArray("false") << false << false;
        QTest::newRow("this version, not yet acted on") << kCurrentVersion << QByteArray("true") << true << false;
        QTest::newRow("version 11, not yet acted on") << "11.0.0.1" << QByteArray("true") << true << false;
        QTest::newRow("major without dot") << "11" << QByteArray() << false << false;
        QTest::newRow("version 12") << "12.0.0.1" << QByteArray() << true << false;
    }
    void versionDecidesFirstRunAndConversion()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, mark);
        QFETCH(bool, firstRun);
        QFETCH(bool, converted);
        const QString file = useFreshStore();
        QByteArray text = "[Scan]\nExcludedPaths=/home/a/x, /tmp\n";
        if (!stored.isNull())
            text += "[Private]\nVersion=" + stored.toLatin1() + "\n";
        if (!mark.isEmpty())
            text += "[%General]\nFirstRun=" + mark + "\n"; // QSettings names the group General so
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();

        const Settings s;
        QCOMPARE(s.value(Settings::FirstRun, Settings::General).toBool(), firstRun);
        QCOMPARE(s.value(Settings::Version, Settings::Private).toString(), QString::fromLatin1(kCurrentVersion));
        const QVariant excluded = s.value(Settings::ExcludedPaths, Settings::Scan);
        QCOMPARE(excluded.userType() == qMetaTypeId<FileList>(), converted);
        if (converted)
            QCOMPARE(describe(excluded), QStringLiteral("FileList:/home/a/x,/tmp:d"));
        else
            QCOMPARE(excluded.toStringList(), QStringList({"/home/a/x", "/tmp"}));
    }

    void convertsVersion10()
    {
        const QString file = useFreshStore(QStringLiteral("v10.conf"));
        {
            const Settings s;
            QCOMPARE(s.value(Settings::FirstRun, Settings::General).toBool(), true);
            // Built from the old map; the old key is gone.
            QCOMPARE(describe(s.value(Settings::ScannerOptions, Settings::Scan)),
                     QStringLiteral("ScanOptions:0=1,1=0,2=1,3=0"));
            // A current list already there is kept.
            QCOMPARE(describe(s.value(Settings::ScheduleScanOptions, Settings::Scan)),
                     QStringLiteral("ScanOptions:3=1"));
            // Directories first; the two objects named x in different folders both stay.
            QCOMPARE(describe(s.value(Settings::ScannerObjects, Settings::Scan)),
                     QStringLiteral("ScanObjects:/etc:d=0,/usr:d=1,/a/x=1,/b/x=0"));
            QCOMPARE(describe(s.value(Settings::ExcludedPaths, Settings::Scan)),
                     QStringLiteral("FileList:/home/a/x,/tmp:d"));
            QCOMPARE(describe(s.value(Settings::FileDialogHistory, Settings::General)), QStringLiteral("FileList:"));
            QCOMPARE(s.value(Settings::WindowMaximized, Settings::General).toBool(), true);
            QCOMPARE(s.value(Settings::Host, Settings::CX).toString(), QStringLiteral("cx.example.org"));
            // A key version 10 did not leave is not invented.
            QVERIFY(!isInTheFile(file, QStringLiteral("Scan/ScheduleCustomPaths")));
            QVERIFY(!isInTheFile(file, QStringLiteral("Scan/ScheduleScanObjects")));
        }
        const QByteArray first = textWithoutFirstRun(file);
        for (const char* gone : {"\nPersistentPaths=", "SchedulePersistentPaths=", "CustomPaths=", "Version=10"})
            QVERIFY2(!first.contains(gone), gone);

        // A second start changes nothing: the first run is one until the
        // main program's connector has acted on it.
        const Settings again;
        QCOMPARE(again.value(Settings::FirstRun, Settings::General).toBool(), true);
        QCOMPARE(textWithoutFirstRun(file), first);
        QCOMPARE(describe(again.value(Settings::ScannerObjects, Settings::Scan)),
                 QStringLiteral("ScanObjects:/etc:d=0,/usr:d=1,/a/x=1,/b/x=0"));
    }

    void convertsVersion11ScanLists()
    {
        const QString file = useFreshStore(QStringLiteral("v11.conf"));
        {
            const Settings s;
            // The fixture's mark was not acted on yet.
            QCOMPARE(s.value(Settings::FirstRun, Settings::General).toBool(), true);
            QCOMPARE(describe(s.value(Settings::ExcludedPaths, Settings::Scan)), QStringLiteral("FileList:/var/tmp:d"));
            QCOMPARE(describe(s.value(Settings::ScannerOptions, Settings::Scan)),
                     QStringLiteral("ScanOptions:0=0,2=1"));
            QCOMPARE(describe(s.value(Settings::ScannerObjects, Settings::Scan)),
                     QStringLiteral("ScanObjects:/usr:d=1,/a/x=1,/b/x=0"));
            QVERIFY(!isInTheFile(file, QStringLiteral("Scan/CustomPaths")));
            // Empty old maps are left where they are.
            QVERIFY(isInTheFile(file, QStringLiteral("Scan/PersistentPaths")));
            QVERIFY(isInTheFile(file, QStringLiteral("Scan/ScheduleCustomPaths")));
            QVERIFY(!isInTheFile(file, QStringLiteral("Scan/ScheduleScanObjects")));
        }
        const QByteArray first = textWithoutFirstRun(file);
        QVERIFY(!first.contains("CustomPaths=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nCustomMap\\0\\0\\0\\0\\x3"));
        const Settings again;
        QCOMPARE(textWithoutFirstRun(file), first);
    }

    void newStoreKeepsItsDefaults_data()
    {
        QTest::addColumn<QString>("fixtureName");
        QTest::newRow("no file") << QString();
        QTest::newRow("file without version") << "noversion.conf";
    }
    void newStoreKeepsItsDefaults()
    {
        QFETCH(QString, fixtureName);
        const QString file = useFreshStore(fixtureName);
        const Settings s;
        QCOMPARE(s.value(Settings::FirstRun, Settings::General).toBool(), true);
        QCOMPARE(describe(s.value(Settings::ExcludedPaths, Settings::Scan)), QStringLiteral("FileList:/proc:d"));
        for (const char* key : {"Scan/ExcludedPaths", "Scan/PersistentPaths", "Scan/CustomPaths",
                                "Scan/SchedulePersistentPaths", "Scan/ScheduleCustomPaths", "General/FileDialogHistory"})
            QVERIFY2(!isInTheFile(file, QString::fromLatin1(key)), key);
        if (!fixtureName.isEmpty()) {
            QCOMPARE(s.value(Settings::WindowMaximized, Settings::General).toBool(), true);
            QCOMPARE(s.value(Settings::Host, Settings::CX).toString(), QStringLiteral("cx.example.org"));
        }
    }

    // The tray agent and the main program of a new user open the store at
    // the same moment. Here the second store is made while the first has
    // read the file and not yet written: it reads the file before or after
    // the first one's decision, never between, and both see the first run.
    void firstStartDecidedOnce()
    {
        const QString file = useFreshStore();
        QThread* const main = QThread::currentThread();
        std::unique_ptr<QThread> second;
        bool secondFirstRun = false;
        Settings::setStartHook([&] {
            if (QThread::currentThread() != main || second)
                return;
            second.reset(QThread::create([&secondFirstRun] {
                const Settings store;
                secondFirstRun = store.value(Settings::FirstRun, Settings::General).toBool();
            }));
            second->start();
            // Long enough for it to read and write, had it not to wait.
            QVERIFY(orvtest::expectNothingFor(500, [&] { return second->isFinished(); }));
        });
        std::unique_ptr<Settings> first = std::make_unique<Settings>();
        QVERIFY(second);
        QVERIFY(second->wait(30000));
        Settings::setStartHook({});
        QVERIFY(first->value(Settings::FirstRun, Settings::General).toBool());
        QVERIFY(secondFirstRun);
        QSettings stored(file, QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Private/Version")).toString(), QString::fromLatin1(kCurrentVersion));
        QCOMPARE(stored.value(QStringLiteral("General/FirstRun")).toString(), QStringLiteral("true"));
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"orvane-gui.conf"});
    }

    // A store held up under the start lock longer than others wait for it:
    // another decides the first run meanwhile, and the main program's
    // connector clears the mark. The held-up store's decision, made over
    // the file as it was, is made again when it writes: the mark stays
    // cleared.
    void startHeldUpPastTheLockWait()
    {
        const QString file = useFreshStore();
        QThread* const main = QThread::currentThread();
        std::unique_ptr<QThread> other;
        Settings::setStartHook([&] {
            if (QThread::currentThread() != main || other)
                return;
            other.reset(QThread::create([] {
                Settings store;
                store.setValue(false, Settings::FirstRun, Settings::General);
            }));
            other->start();
            QVERIFY(other->wait(orvtest::scaledMs(60000)));
        });
        const Settings heldUp;
        Settings::setStartHook({});
        QVERIFY(other && other->isFinished());
        QCOMPARE(heldUp.value(Settings::FirstRun, Settings::General).toBool(), false);
        QCOMPARE(storedText(file, "General/FirstRun"), QStringLiteral("false"));
        QCOMPARE(storedText(file, "Private/Version"), QString::fromLatin1(kCurrentVersion));
    }

    // The disk fills up (here: a file-size limit, which fails a write the
    // way a full disk does once the signal it raises is ignored): the file
    // keeps its last good content, the change is kept and said once, and
    // written when the file can be written again.
    void fullDiskKeepsTheFileAndTheChange()
    {
        const QString file = useFreshStore();
        Settings s;
        s.setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
        QVERIFY(s.isWritten());
        const QByteArray before = orvtest::readAll(file);
        QVERIFY(before.contains("cx.example.org"));

        QSignalSpy failed(&s, &Settings::writeFailed);
        const QString big(4096, QLatin1Char('x'));
        {
            orvtest::FileSizeLimit full(rlim_t(before.size() + 64));
            s.setValue(big, Settings::Name, Settings::CX);
            s.setValue(QStringLiteral("proxy.example.org"), Settings::Host, Settings::Proxy);
        }

        QVERIFY(!s.isWritten());
        QCOMPARE(failed.count(), 1);
        // The cause it met: the file-size limit, which is no full disk.
        const QString message = failed.at(0).at(0).toString();
        QVERIFY2(message.contains(file) && message.contains(qt_error_string(EFBIG)) && !message.contains("disk"),
                 qPrintable(message));
        QCOMPARE(orvtest::readAll(file), before);
        QCOMPARE(s.value(Settings::Name, Settings::CX).toString(), big);

        // Space again: the next change writes the kept ones as well.
        s.setValue(true, Settings::ProxyUsed, Settings::Proxy);
        QVERIFY(s.isWritten());
        QCOMPARE(failed.count(), 1);
        QSettings reread(file, QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("CX/Name")).toString(), big);
        QCOMPARE(reread.value(QStringLiteral("Proxy/Host")).toString(), QStringLiteral("proxy.example.org"));
    }

    // What a full disk held back is written when the store goes, which
    // every way out of the programs ends with, as soon as there is room; with
    // still no room, the file keeps its last good content.
    void heldBackChangesWrittenAtTheEnd_data()
    {
        QTest::addColumn<bool>("roomAtTheEnd");
        QTest::newRow("room again") << true;
        QTest::newRow("still full") << false;
    }
    void heldBackChangesWrittenAtTheEnd()
    {
        QFETCH(bool, roomAtTheEnd);
        const QString file = useFreshStore();
        auto s = std::make_unique<Settings>();
        const QByteArray before = orvtest::readAll(file);
        {
            orvtest::FileSizeLimit full(1024);
            s->setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
            QVERIFY(!s->isWritten());
            if (!roomAtTheEnd)
                s.reset();
        }
        s.reset();
        QSettings reread(file, QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("CX/Host")).toString(),
                 roomAtTheEnd ? QStringLiteral("cx.example.org") : QString());
        if (!roomAtTheEnd)
            QCOMPARE(orvtest::readAll(file), before);
        QCOMPARE(fileMode(file), 0600);
    }

    // The disk has room again while the program runs and nothing else
    // changes: the retry writes what was held back, without a restart.
    void heldBackChangesRetried()
    {
        const QString file = useFreshStore();
        Settings s;
        s.setRetryInterval(50ms);
        QSignalSpy failed(&s, &Settings::writeFailed);
        {
            orvtest::FileSizeLimit full(1024);
            s.setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
            // Retries that meet no room keep the file and say nothing more.
            QVERIFY(orvtest::expectNothingFor(300, [&] { return s.isWritten() || failed.count() != 1; }));
        }
        QTRY_VERIFY(s.isWritten());
        QCOMPARE(failed.count(), 1);
        QSettings reread(file, QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("CX/Host")).toString(), QStringLiteral("cx.example.org"));
    }

    // The file's folder cannot be written at the first start (here a file
    // stands in its place, which stops root as well) and can later: the
    // file that the later write makes is private whatever the umask, and
    // the failure said the cause it met, not a full disk.
    void fileMadeLaterIsPrivate_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<int>("cause");
        QTest::newRow("a file in the folder's place") << false << int(ENOTDIR);
        QTest::newRow("a read-only folder") << true << int(EACCES);
    }
    void fileMadeLaterIsPrivate()
    {
        QFETCH(bool, readOnlyFolder);
        QFETCH(int, cause);
        if (readOnlyFolder && ::geteuid() == 0)
            QSKIP("root writes a read-only folder all the same");
        const QString file = useFreshStore();
        const QString folder = QFileInfo(file).absolutePath();
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const UmaskScope umask(022);
        Settings s;
        QVERIFY(!s.isWritten());
        QVERIFY(!QFileInfo::exists(file));
        const QString message = s.writeFailure();
        QVERIFY2(message.contains(file) && message.contains(qt_error_string(cause)) && !message.contains("disk"),
                 qPrintable(message));

        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        else
            QVERIFY(QFile::remove(folder));
        s.setValue(QStringLiteral("secret"), Settings::Password, Settings::CX);
        QVERIFY(s.isWritten());
        QCOMPARE(fileMode(file), 0600);
        QSettings reread(file, QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("CX/Password")).toString(), QStringLiteral("secret"));
        QCOMPARE(reread.value(QStringLiteral("Private/Version")).toString(), QString::fromLatin1(kCurrentVersion));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"orvane-gui.conf"});
    }

    // One program holds a change back (a full disk; another user's file,
    // which the user cannot write), and another program writes the key
    // meanwhile: when the first one can write again, by its retry or on
    // its way out, the newer value stays.
    void heldBackChangeGivesWayToANewerOne_data()
    {
        QTest::addColumn<bool>("othersFile"); // false: a full disk
        QTest::addColumn<bool>("retried");    // false: the end writes
        QTest::newRow("full disk, retried") << false << true;
        QTest::newRow("full disk, at the end") << false << false;
        QTest::newRow("another user's file, retried") << true << true;
        QTest::newRow("another user's file, at the end") << true << false;
    }
    void heldBackChangeGivesWayToANewerOne()
    {
        QFETCH(bool, othersFile);
        QFETCH(bool, retried);
        if (othersFile && ::geteuid() != 0)
            QSKIP("another user's file needs root to make and to switch to that user");
        const QString file = useFreshStore();
        {
            Settings earlier;
            earlier.setValue(false, Settings::FirstRun, Settings::General);
        }
        const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
        if (othersFile) {
            QCOMPARE(::chown(folder.constData(), kNobody, kNobody), 0);
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        }
        QStringList args{
            QCoreApplication::organizationName(), kCurrentVersion, "CX", "Host", "held.example.org", "--retry",
            retried ? "100" : "3600000"};
        if (othersFile)
            args << "--user" << QString::number(kNobody);
        // Less than the room the store asks for before it writes.
        Holder holder(args, othersFile ? RLIM_INFINITY : 60000);
        QByteArray line;
        QVERIFY2(holder.takeLine("held: ", orvtest::programStartMs(), &line), holder.out().constData());

        if (othersFile) {
            // The file's owner writes it. An administrator's program of ours
            // writes nothing in a user's folder: Qt's store stands in.
            QSettings owners(file, QSettings::IniFormat);
            owners.setValue(QStringLiteral("CX/Host"), QStringLiteral("newer.example.org"));
            owners.sync();
            QCOMPARE(owners.status(), QSettings::NoError);
        } else {
            // A change: not the key's default, which would be none.
            Settings other;
            other.setValue(QStringLiteral("newer.example.org"), Settings::Host, Settings::CX);
            QVERIFY(other.isWritten());
        }

        if (othersFile)
            QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNobody), 0);
        else
            QVERIFY(holder.liftFileSizeLimit());
        if (retried) {
            QVERIFY2(holder.takeLine("written", orvtest::scaledMs(20000)), holder.out().constData());
            QCOMPARE(storedText(file, "CX/Host"), QStringLiteral("newer.example.org"));
        }
        QString error;
        QVERIFY2(holder.end(&error), qPrintable(error));
        QCOMPARE(storedText(file, "CX/Host"), QStringLiteral("newer.example.org"));
        QCOMPARE(storedText(file, "General/FirstRun"), QStringLiteral("false"));
        // Our store wrote last.
        if (!othersFile)
            QCOMPARE(fileMode(file), 0600);
    }

    // One action's change of two keys, held back by a full disk: another
    // program writes one of the keys meanwhile, and the whole change gives
    // way, the key the other program left alone included; with nothing
    // newer it is written whole.
    void heldBackChangeOfSeveralKeysGivesWayWhole_data()
    {
        QTest::addColumn<bool>("newerValue");
        QTest::newRow("a newer value of one key") << true;
        QTest::newRow("nothing newer") << false;
    }
    void heldBackChangeOfSeveralKeysGivesWayWhole()
    {
        QFETCH(bool, newerValue);
        const QString file = useFreshStore();
        {
            Settings earlier;
            earlier.setValue(false, Settings::FirstRun, Settings::General);
        }
        // Less than the room the store asks for before it writes.
        Holder holder({QCoreApplication::organizationName(), kCurrentVersion, "Scan", "HasSchedule", "true", "--also",
                       "Scan", "ScheduleTime", "03:30:00", "--retry", "3600000"},
                      60000);
        QVERIFY2(holder.takeLine("held: ", orvtest::programStartMs()), holder.out().constData());
        if (newerValue) {
            // A change: not the key's default, which would be none.
            Settings other;
            other.setValue(QStringLiteral("04:15:00"), Settings::ScheduleTime, Settings::Scan);
            QVERIFY(other.isWritten());
        }
        QVERIFY(holder.liftFileSizeLimit());
        QString error;
        QVERIFY2(holder.end(&error), qPrintable(error));
        QCOMPARE(storedText(file, "Scan/HasSchedule"), newerValue ? QString() : QStringLiteral("true"));
        QCOMPARE(storedText(file, "Scan/ScheduleTime"),
                 newerValue ? QStringLiteral("04:15:00") : QStringLiteral("03:30:00"));
    }

    // A write that fails for a cause other than room (another user's file;
    // an immutable one, which stops root too, as a read-only file system
    // does) is held back as a full disk's is: once the cause has gone, the
    // change reaches the file by the retry, or on the way out.
    void everyFailedWriteIsHeldBack_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<bool>("retried"); // false: the end writes
        QTest::newRow("another user's file, retried") << int(EACCES) << true;
        QTest::newRow("another user's file, at the end") << int(EACCES) << false;
        QTest::newRow("an immutable file, retried") << int(EPERM) << true;
        QTest::newRow("an immutable file, at the end") << int(EPERM) << false;
    }
    void everyFailedWriteIsHeldBack()
    {
        QFETCH(int, cause);
        QFETCH(bool, retried);
        if (::geteuid() != 0)
            QSKIP("another user's file and the immutable flag need root");
        const QString file = useFreshStore();
        {
            const Settings earlier;
        }
        const QByteArray nativeFile = QFile::encodeName(file);
        std::unique_ptr<orvtest::Immutable> immutable;
        QStringList args{
            QCoreApplication::organizationName(), kCurrentVersion, "CX", "Host", "cx.example.org", "--retry",
            retried ? "100" : "3600000"};
        if (cause == EACCES) {
            QCOMPARE(::chown(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), kNobody, kNobody), 0);
            QCOMPARE(::chmod(nativeFile.constData(), 0644), 0);
            args << "--user" << QString::number(kNobody);
        } else {
            immutable = std::make_unique<orvtest::Immutable>(file);
            if (!immutable->isSet())
                QSKIP("the file system here keeps no immutable flag");
        }
        Holder holder(args, RLIM_INFINITY);
        QByteArray line;
        QVERIFY2(holder.takeLine("held: ", orvtest::programStartMs(), &line), holder.out().constData());
        QVERIFY2(line.contains(qt_error_string(cause).toLocal8Bit()), line.constData());

        if (cause == EACCES)
            QCOMPARE(::chown(nativeFile.constData(), kNobody, kNobody), 0);
        else
            immutable->lift();
        if (retried) {
            QVERIFY2(holder.takeLine("written", orvtest::scaledMs(20000)), holder.out().constData());
            QCOMPARE(storedText(file, "CX/Host"), QStringLiteral("cx.example.org"));
        }
        QString error;
        QVERIFY2(holder.end(&error), qPrintable(error));
        QCOMPARE(storedText(file, "CX/Host"), QStringLiteral("cx.example.org"));
        QCOMPARE(storedText(file, "Private/Version"), QString::fromLatin1(kCurrentVersion));
    }

    // Another program holds the file's own lock (Qt's) past a write's
    // wait, and across the end of the program that holds the change back
    // (one action's, of two keys): at its end the change gets one wait of
    // its own, whoever held the lock before. Let go before the end or in
    // that wait, the change is in the file, whole; still held when the
    // wait runs out, the change is lost, the log names its keys, nothing
    // is written after the bound, and the program ends all the same. The
    // store's own lock held for ever too takes no second wait: the end
    // waits once in all.
    void heldBackByTheLockAcrossTheEnd_data()
    {
        QTest::addColumn<int>("letGo"); // ms after the signal, or a LetGo
        QTest::addColumn<bool>("storeLockToo");
        QTest::newRow("let go just before the end") << int(BeforeTheEnd) << false;
        QTest::newRow("let go 3 s into the end") << 3000 << false;
        QTest::newRow("let go 2 s before the bound") << int(orv::EndBudget::kWaitsMs) - 2000 << false;
        QTest::newRow("let go just after the bound") << int(AfterTheBound) << false;
        QTest::newRow("held past the end") << int(AfterTheEnd) << false;
        QTest::newRow("held past the end, the store's lock too") << int(AfterTheEnd) << true;
    }
    void heldBackByTheLockAcrossTheEnd()
    {
        QFETCH(int, letGo);
        QFETCH(bool, storeLockToo);
        const bool written = letGo != AfterTheBound && letGo != AfterTheEnd;
        const QString file = useFreshStore();
        {
            Settings earlier;
            earlier.setValue(false, Settings::FirstRun, Settings::General);
        }
        orvtest::HeldLock qtLock(file + QStringLiteral(".lock"));
        QVERIFY(qtLock.take());
        Holder holder({QCoreApplication::organizationName(), kCurrentVersion, "Scan", "HasSchedule", "true", "--also",
                       "Scan", "ScheduleTime", "03:30:00", "--retry", "3600000"},
                      RLIM_INFINITY);
        QByteArray line;
        QVERIFY2(holder.takeLine("held: ", orvtest::programStartMs(), &line), holder.out().constData());
        QVERIFY2(line.contains("another program holds its lock"), line.constData());
        orvtest::HeldLock storeLock(file + QStringLiteral(".start.lock"));
        if (storeLockToo)
            QVERIFY(storeLock.take());
        if (letGo == BeforeTheEnd)
            qtLock.letGo();
        else if (letGo > 0)
            qtLock.letGoIn(letGo);

        const int before = holder.out().size();
        const auto end = [&] { return QString::fromLocal8Bit(holder.out().mid(before)); };
        QString error;
        QVERIFY2(holder.signal(SIGTERM, &error), qPrintable(error));
        const QString lost = QStringLiteral("The settings' change of Scan/HasSchedule, Scan/ScheduleTime is lost");
        // The end's wait and the rest of the end, a sanitizer build's on a
        // loaded machine: below a wait for each lock (16 s), far below the
        // signal's cut (20 s).
        const int limitMs = orv::EndBudget::kWaitsMs + orvtest::scaledMs(5000);
        if (letGo == AfterTheBound) {
            QVERIFY2(QTest::qWaitFor([&] { return end().contains(lost); }, limitMs), qPrintable(end()));
            qtLock.letGo();
        }
        QVERIFY2(holder.waitEnded(limitMs), qPrintable(end()));
        QVERIFY2(!end().contains(QStringLiteral("did not end within")), qPrintable(end()));
        qtLock.letGo();
        QCOMPARE(storedText(file, "Scan/HasSchedule"), written ? QStringLiteral("true") : QString());
        QCOMPARE(storedText(file, "Scan/ScheduleTime"), written ? QStringLiteral("03:30:00") : QString());
        QCOMPARE(end().contains(lost), !written);
        if (!written) {
            // The end waited its bound, once: a second wait would add a
            // whole bound; half of one is margin for a loaded machine's pace.
            QVERIFY2(orvtest::lockWaitMs(end()) >= orvtest::endLockWaitLeastMs(), qPrintable(end()));
            QVERIFY2(orvtest::lockWaitsMs(end()) < orv::EndBudget::kWaitsMs + orv::EndBudget::kWaitsMs / 2,
                     qPrintable(end()));
        }
    }

    // Only a change is written: a value that the file already holds (set
    // again as it is, or written the same by another program while it was
    // held back), or the key's default where the file holds no value (a
    // choice changed and changed back), is no held-back change. Both of the file's locks held for
    // ever: such a value waits for neither, is never held back, and the
    // store's end neither waits nor names it lost. A real change beside it
    // is held back as before.
    void valueTheFileHoldsIsNoChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("set again as the file holds it") << "again";
        QTest::newRow("written the same by another program") << "other";
        // A choice changed, then changed back, with the locks held: the key
        // is not in the file, whose read gives the default.
        QTest::newRow("changed back to its default, which the file does not hold") << "back";
    }
    void valueTheFileHoldsIsNoChange()
    {
        QFETCH(QString, how);
        orv::EndBudget::resetForTests();
        const QString file = useFreshStore();
        auto store = std::make_unique<Settings>();
        store->setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
        QCOMPARE(storedText(file, "CX/Host"), QStringLiteral("cx.example.org"));
        orvtest::HeldLock qtLock(file + QStringLiteral(".lock"));
        orvtest::HeldLock storeLock(file + QStringLiteral(".start.lock"));
        QVERIFY(qtLock.take());
        QVERIFY(storeLock.take());
        QElapsedTimer clock;
        if (how == QLatin1String("other")) {
            // Held back over the file's value, which another program then
            // makes the same.
            store->setValue(QStringLiteral("cx2.example.org"), Settings::Host, Settings::CX);
            QVERIFY(!store->isWritten());
            qtLock.letGo();
            storeLock.letGo();
            {
                QSettings other(file, QSettings::IniFormat);
                other.setValue(QStringLiteral("CX/Host"), QStringLiteral("cx2.example.org"));
            }
            QVERIFY(qtLock.take());
            QVERIFY(storeLock.take());
            clock.start();
        } else if (how == QLatin1String("back")) {
            QVERIFY(!QSettings(file, QSettings::IniFormat).contains(QStringLiteral("General/ShowNotifications")));
            store->setValue(false, Settings::ShowNotifications, Settings::General);
            QVERIFY(!store->isWritten());
            clock.start();
            store->setValue(true, Settings::ShowNotifications, Settings::General);
            // Past the holders, whom the first change's waits ran out on.
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(store->isWritten());
            QCOMPARE(store->value(Settings::ShowNotifications, Settings::General), QVariant(true));
            clock.restart();
        } else {
            clock.start();
            store->setValue(QStringLiteral("cx.example.org"), Settings::Host, Settings::CX);
            // Far below a write's wait for a lock (2 s).
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(store->isWritten());
            clock.restart();
        }
        orvtest::LogCapture log;
        store.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(!log.contains(QStringLiteral("is lost")), qPrintable(log.joined()));
        QVERIFY(!orv::EndBudget::hasBegun());
        QVERIFY(!QSettings(file, QSettings::IniFormat).contains(QStringLiteral("General/ShowNotifications")));
    }

    // A start lock left by a process that has ended, in a folder the user
    // cannot write (read-only; immutable for root), cannot be removed: the
    // store does not wait for it as for a held one, and says what it is.
    void staleLockInAReadOnlyFolder()
    {
        const QString file = useFreshStore();
        {
            Settings earlier;
            earlier.setValue(false, Settings::FirstRun, Settings::General);
        }
        const QString folder = QFileInfo(file).absolutePath();
        const QString lockName = file + QStringLiteral(".start.lock");
        const pid_t pid = orvtest::leaveStaleLock(lockName);
        QVERIFY(pid > 0);

        std::unique_ptr<orvtest::Immutable> immutable;
        if (::geteuid() == 0) {
            immutable = std::make_unique<orvtest::Immutable>(folder);
            if (!immutable->isSet())
                QSKIP("the file system here keeps no immutable flag");
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        orvtest::LogCapture log;
        QElapsedTimer started;
        started.start();
        {
            const Settings s;
            QCOMPARE(s.value(Settings::FirstRun, Settings::General).toBool(), false);
        }
        const qint64 took = started.elapsed();
        if (immutable)
            immutable->lift();
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Not the wait for a held lock.
        QVERIFY2(took < 10000, qPrintable(QStringLiteral("the store took %1 ms").arg(took)));
        QVERIFY2(
            log.contains(QStringLiteral("was left by process %1, which has ended, and cannot be removed").arg(pid)),
            qPrintable(log.joined()));
        QVERIFY2(!log.contains(QStringLiteral("still held")), qPrintable(log.joined()));
    }

    // What stands at the file's name, or at one of its locks, is used only
    // as what it should be: a regular file, or the user's own link to the
    // user's own file (a dotfile manager's), written through as ever. A
    // named pipe or a device (or a link to one) is never opened, a link
    // into another user's file is never written through, and a program of
    // the administrator with a user's settings folder writes nothing in
    // it: the change is held back with what is there named, the program
    // does not stop on it and ends on SIGTERM, and what was there stays as
    // it was. A lock that is no file is not used: the program writes
    // without it, also when it appears while the program runs.
    void fileUsedOnlyAsWhatItShouldBe_data()
    {
        QTest::addColumn<QString>("at"); // "" the file, ".start.lock", ".lock": the name's ending
        QTest::addColumn<QString>("planted"); // pipe, device link, zero link, own link, others' link, file
        QTest::addColumn<int>("runner");
        QTest::addColumn<bool>("whileRunning"); // planted after the program's first write
        QTest::addColumn<QStringList>("said"); // in its output; none: written
        const auto held = [](const char* name, const char* at, const char* planted, Runner runner,
                             const QStringList& said, bool whileRunning = false) {
            QTest::newRow(name) << at << planted << int(runner) << whileRunning << said;
        };
        held("a named pipe", "", "pipe", Root, {"orvane-gui.conf is a named pipe (FIFO)"});
        held("a link to a device", "", "device link", Root,
             {"orvane-gui.conf is a link to ", "-devices/zero, which is not a regular file"});
        held("the user's own link to the user's own file elsewhere", "", "own link", User, {});
        held("root's own link to its own file elsewhere", "", "own link", Root, {});
        held("the user's link to another user's file", "", "others' link", User,
             {"orvane-gui.conf is a link to ", "-others/orvane-gui.conf, a file of another user"});
        held("a user's folder as root: a link to another user's file", "", "others' link", RootWithUsersFolder,
             {"orvane-gui.conf is another user's link to ", "-others/orvane-gui.conf"});
        held("a user's folder as root: a link to a device", "", "device link", RootWithUsersFolder,
             {"-devices/zero, which is not a regular file"});
        held("a user's folder as root: the user's file", "", "file", RootWithUsersFolder,
             {"the folder ", " belongs to another user"});
        held("the start lock a link to /dev/zero", ".start.lock", "zero link", Root,
             {"The settings' lock is not used: ",
              "orvane-gui.conf.start.lock is a link to /dev/zero, which is not a regular file; deciding without it"});
        held("the start lock a named pipe", ".start.lock", "pipe", Root,
             {"orvane-gui.conf.start.lock is a named pipe (FIFO); deciding without it"});
        held("the start lock a link to /dev/zero, while the program runs", ".start.lock", "zero link", Root,
             {"orvane-gui.conf.start.lock is a link to /dev/zero, which is not a regular file; writing without it"},
             true);
        held("Qt's lock a link to /dev/zero", ".lock", "zero link", Root,
             {"orvane-gui.conf.lock is a link to /dev/zero, which is not a regular file"});
    }
    void fileUsedOnlyAsWhatItShouldBe()
    {
        QFETCH(QString, at);
        QFETCH(QString, planted);
        QFETCH(int, runner);
        QFETCH(bool, whileRunning);
        QFETCH(QStringList, said);
        if (::geteuid() != 0)
            QSKIP("other users' files and folders need root to make");
        const QString file = useFreshStore();
        const QString folder = QFileInfo(file).absolutePath();
        const uid_t user = runner == Root ? 0 : kNobody;
        QVERIFY(makeFolder(folder, user));
        const QString path = file + at;
        // Where the links lead, beside the folder: the user's own file in a
        // folder of the user's, another user's file in that user's folder,
        // a device.
        const QString aside = folder + QLatin1Char('-');
        const QByteArray asideName = QFile::encodeName(QFileInfo(aside).fileName());
        QVERIFY(makeFolder(aside + QStringLiteral("dotfiles"), user));
        QVERIFY(plantFile(aside + QStringLiteral("dotfiles"), "orvane-gui.conf", user, 0600));
        QVERIFY(makeFolder(aside + QStringLiteral("others"), kStranger));
        QVERIFY(plantFile(aside + QStringLiteral("others"), "orvane-gui.conf", kStranger, 0644));
        QVERIFY(makeFolder(aside + QStringLiteral("devices"), 0));
        const QString device = aside + QStringLiteral("devices/zero");
        QCOMPARE(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
        // Relative: a user reaches them as the folder is reached (the
        // test's folders are closed to others).
        const QHash<QString, QByteArray> targets{{"device link", "../" + asideName + "devices/zero"},
                                                 {"zero link", "/dev/zero"},
                                                 {"own link", "../" + asideName + "dotfiles/orvane-gui.conf"},
                                                 {"others' link", "../" + asideName + "others/orvane-gui.conf"}};
        QByteArray before;
        QByteArray targetBefore;
        const auto plant = [&] {
            const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
            const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool made = planted == QLatin1String("file")
                                  ? plantFile(folder, name.constData(), user, 0600)
                                  : dir >= 0 && makeAs(user, [&] {
                                        if (planted == QLatin1String("pipe"))
                                            return ::mkfifoat(dir, name.constData(), 0600) == 0;
                                        return ::symlinkat(targets.value(planted).constData(), dir, name.constData())
                                               == 0;
                                    });
            if (dir >= 0)
                ::close(dir);
            before = snapshot(path, false);
            targetBefore = snapshot(path, true);
            return made;
        };
        if (!whileRunning)
            QVERIFY(plant());

        QStringList args{QCoreApplication::organizationName(), kCurrentVersion, "General", "ShowNotifications",
                         "false", "--retry", "100"};
        if (runner == User)
            args << "--user" << QString::number(kNobody);
        // Planted while it runs: after a first write that a full disk held
        // back, tried again once there is room.
        Holder holder(args, whileRunning ? 60000 : RLIM_INFINITY);
        const bool written = said.isEmpty() || at == QLatin1String(".start.lock");
        QByteArray line;
        if (whileRunning) {
            QVERIFY2(holder.takeLine("held: ", orvtest::programStartMs()), holder.out().constData());
            // Between two of its retries, each of which takes the lock: the
            // program stopped where it holds none.
            bool done = false;
            QString why;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             if (!orvtest::sendSignal(holder.pid(), SIGSTOP, &why))
                                 return true;
                             // A holder in the middle of a write to a busy
                             // disk stops once that write is done.
                             if (!QTest::qWaitFor([&] { return orvtest::processState(holder.pid()) == 'T'; },
                                                  orvtest::programStartMs())) {
                                 why = QStringLiteral("the holder did not stop");
                                 return true;
                             }
                             if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
                                 done = plant();
                             orvtest::sendSignal(holder.pid(), SIGCONT);
                             return done;
                         },
                         orvtest::programStartMs())
                         && done,
                     qPrintable(why.isEmpty() ? QStringLiteral("nothing planted while the holder was stopped") : why));
            QVERIFY(holder.liftFileSizeLimit());
        }
        QVERIFY2(holder.takeLine({"written", "held: "}, orvtest::programStartMs(), &line), holder.out().constData());
        QVERIFY2(line.startsWith(written ? "written" : "held: "), line.constData());
        for (const QString& part : qAsConst(said))
            QVERIFY2(holder.out().contains(part.toUtf8()), holder.out().constData());
        QString error;
        QVERIFY2(holder.end(&error), qPrintable(error));

        if (written) {
            QCOMPARE(storedText(path.chopped(at.size()), "General/ShowNotifications"), QStringLiteral("false"));
            if (planted == QLatin1String("own link"))
                QVERIFY(QFileInfo(file).isSymLink());
        }
        if (!written || at.size()) {
            QCOMPARE(snapshot(path, false), before);
            QCOMPARE(snapshot(path, true), targetBefore);
        }
        // Another user's file and the device are as they were, whatever led
        // to them.
        QCOMPARE(orvtest::readAll(aside + QStringLiteral("others/orvane-gui.conf")), QByteArray("planted\n"));
        QCOMPARE(QFileInfo(aside + QStringLiteral("others/orvane-gui.conf")).ownerId(), kStranger);
        struct stat node = {};
        QCOMPARE(::lstat(QFile::encodeName(device).constData(), &node), 0);
        QVERIFY(S_ISCHR(node.st_mode));
    }

    // Run as root, the settings are read and written only on a way that no
    // other user can change: every folder from the root down to the file
    // (links followed, the file's own when it is one) is root's and closed
    // to others' writing (its group bits, which with an access list are its
    // mask, and others' bits), or is sticky with the next step root's (as
    // /tmp). Otherwise nothing is read there, nothing is written or made
    // anywhere, and the change is held back with a message that names the
    // folder. Root's own ways, a sticky folder's root-owned step, root's own
    // links and a named user's write that the mask takes away keep working.
    void rootTakesSettingsOnlyFromItsOwnWay_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("said"); // %1: the test's folder; empty: read and written
        const QString another = QStringLiteral("the folder %1 belongs to another user");
        const QString others = QStringLiteral("other users may change the folder %1");
        QTest::newRow("a user's home, .config root's") << int(UsersHome) << another.arg("%1/home");
        QTest::newRow("root's home") << int(RootsHome) << QString();
        QTest::newRow("root's home open to all") << int(RootsHomeOpenToAll) << others.arg("%1/home");
        QTest::newRow("root's home, a named user's write listed")
            << int(RootsHomeListedWriter) << others.arg("%1/home");
        QTest::newRow("root's home, a named user's write masked") << int(RootsHomeListedWriterMasked) << QString();
        QTest::newRow("a sticky home, .config root's") << int(StickyHome) << QString();
        QTest::newRow("a sticky home, .config a user's")
            << int(StickyHomeUsersConfig) << another.arg("%1/home/.config");
        QTest::newRow("a sticky home, .config made") << int(StickyHomeNoConfig) << QString();
        QTest::newRow("the file's own folder sticky") << int(StickyFileFolder) << others.arg("%1/home/.config/%2");
        QTest::newRow("root's link to a folder under a user's") << int(LinkToUsersFolder) << another.arg("%1/users");
        QTest::newRow("root's link to a folder of root's") << int(LinkToRootsFolder) << QString();
        QTest::newRow("the file root's link to root's file under a user's folder")
            << int(FileLinkUnderUsersFolder) << another.arg("%1/users");
        QTest::newRow("the file a user's in root's folder")
            << int(UsersFileInRootsFolder)
            << QStringLiteral("%1/home/.config/%2/orvane-gui.conf is a file of another user");
    }
    void rootTakesSettingsOnlyFromItsOwnWay()
    {
        QFETCH(int, way);
        QFETCH(QString, said);
        if (::geteuid() != 0)
            QSKIP("other users' folders need root to make, and the rule is root's");
        const UmaskScope umask(077);
        orvtest::TempDir dir;
        const QString base = dir.path();
        const QString home = base + QStringLiteral("/home");
        const QString config = home + QStringLiteral("/.config");
        const ConfigHomeScope configHome(config);
        const QString file = useFreshStore();
        QCOMPARE(file, config + QLatin1Char('/') + QCoreApplication::organizationName() + "/orvane-gui.conf");
        const QString folder = QFileInfo(file).absolutePath();
        const auto mode = [](const QString& path, mode_t bits) {
            return ::chmod(QFile::encodeName(path).constData(), bits) == 0;
        };
        // The settings there, root's: a read takes PlaySound=false.
        const auto plantSettings = [](const QString& path, uid_t owner) {
            QFile out(path);
            return out.open(QIODevice::WriteOnly) && out.write("[%General]\nPlaySound=false\n") > 0
                   && out.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
                   && ::chown(QFile::encodeName(path).constData(), owner, owner) == 0;
        };
        QVERIFY(makeFolder(home, way == UsersHome ? kNobody : 0));
        if (way == RootsHomeOpenToAll)
            QVERIFY(mode(home, 0777));
        if (way == StickyHome || way == StickyHomeUsersConfig || way == StickyHomeNoConfig)
            QVERIFY(mode(home, 01777));
        if (way == RootsHomeListedWriter || way == RootsHomeListedWriterMasked) {
            const QString list = QStringLiteral("user::rwx,user:%1:rwx,group::r-x,mask::%2,other::r-x")
                                     .arg(kNobody)
                                     .arg(way == RootsHomeListedWriter ? "rwx" : "r-x");
            if (!setList(home, kAccessList, list)) {
                if (errno == ENOTSUP)
                    QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no access lists").arg(base)));
                QFAIL(qPrintable(qt_error_string(errno)));
            }
        }
        if (way == LinkToUsersFolder || way == LinkToRootsFolder) {
            const QString elsewhere = base + (way == LinkToUsersFolder ? "/users" : "/roots");
            QVERIFY(makeFolder(elsewhere, way == LinkToUsersFolder ? kNobody : 0));
            QVERIFY(makeFolder(elsewhere + QStringLiteral("/config"), 0));
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/config"), config));
        } else if (way != StickyHomeNoConfig) {
            QVERIFY(makeFolder(config, way == StickyHomeUsersConfig ? kNobody : 0));
        }
        if (way != StickyHomeNoConfig) {
            QVERIFY(makeFolder(folder, 0));
            if (way == StickyFileFolder)
                QVERIFY(mode(folder, 01777));
            if (way == FileLinkUnderUsersFolder) {
                QVERIFY(makeFolder(base + QStringLiteral("/users"), kNobody));
                QVERIFY(makeFolder(base + QStringLiteral("/users/kept"), 0));
                QVERIFY(plantSettings(base + QStringLiteral("/users/kept/orvane-gui.conf"), 0));
                QVERIFY(QFile::link(base + QStringLiteral("/users/kept/orvane-gui.conf"), file));
            } else {
                QVERIFY(plantSettings(file, way == UsersFileInRootsFolder ? kNobody : 0));
            }
        }
        const QStringList before = everythingIn(base);

        const bool written = said.isEmpty();
        {
            orvtest::LogCapture log;
            Settings store;
            // Read there only where it is written.
            QCOMPARE(store.value(Settings::PlaySound, Settings::General).toBool(),
                     !written || way == StickyHomeNoConfig);
            store.setValue(false, Settings::ShowNotifications, Settings::General);
            QVERIFY2(store.isWritten() == written, qPrintable(store.writeFailure()));
            if (!written) {
                const QString cause = said.arg(base, QCoreApplication::organizationName());
                QVERIFY2(store.writeFailure().contains(QStringLiteral(": %1. ").arg(cause)),
                         qPrintable(store.writeFailure()));
            }
        }
        if (written) {
            QCOMPARE(storedText(file, "General/ShowNotifications"), QStringLiteral("false"));
            QCOMPARE(QFileInfo(file).ownerId(), 0u);
            // What the store made is root's, 0755 whatever the umask.
            if (way == StickyHomeNoConfig) {
                for (const QString& made : {config, folder}) {
                    QCOMPARE(QFileInfo(made).ownerId(), 0u);
                    QCOMPARE(QString::number(fileMode(made), 8), QStringLiteral("755"));
                }
            }
        } else {
            // Nothing written, made or taken anywhere: no file, no lock.
            QCOMPARE(everythingIn(base), before);
        }
    }

    // The race of a user who swaps a root-owned folder on the way (the
    // user's home's .config, left by an earlier root run) for a link to a
    // folder of the user's whose settings file is a link to a root file,
    // while root's program writes again and again (a check box clicked):
    // every root file stays as it was, and root leaves nothing (no lock, no
    // file) in the user's folder, because nothing is written on a way the
    // user can change.
    void rootWritesNothingThroughASwappedFolder()
    {
        if (::geteuid() != 0)
            QSKIP("another user's home needs root to make");
        orvtest::TempDir dir;
        const QString base = dir.path();
        const QString home = base + QStringLiteral("/home");
        const QString config = home + QStringLiteral("/.config");
        const ConfigHomeScope configHome(config);
        const QString file = useFreshStore();
        const QString organisation = QCoreApplication::organizationName();
        // Root's files: the settings where an earlier run left them, and a
        // file that the user's link names.
        QVERIFY(makeFolder(home, kNobody));
        QVERIFY(makeFolder(QFileInfo(file).absolutePath(), 0));
        dir.write(QStringLiteral("home/.config/%1/orvane-gui.conf").arg(organisation), "[%General]\nPlaySound=false\n");
        QVERIFY(makeFolder(base + QStringLiteral("/secret"), 0));
        QVERIFY(QFile::setPermissions(base + QStringLiteral("/secret"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString secret = dir.write(QStringLiteral("secret/shadow"), "root's own\n");
        // The user's folder, and in it the way to the settings file the
        // user puts in place of root's folder: a link to root's file.
        const QString mine = home + QStringLiteral("/mine");
        QVERIFY(makeFolder(mine + QLatin1Char('/') + organisation, kNobody));
        QVERIFY(makeFolder(mine, kNobody));
        const int minesFolder = ::open(QFile::encodeName(mine + QLatin1Char('/') + organisation).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(minesFolder >= 0);
        const bool linked = makeAs(kNobody, [&] {
            return ::symlinkat(QFile::encodeName(secret).constData(), minesFolder, "orvane-gui.conf") == 0;
        });
        ::close(minesFolder);
        QVERIFY(linked);
        const QStringList rootsBefore = everythingIn(base + QStringLiteral("/secret")) + everythingIn(config);
        const QStringList minesBefore = everythingIn(mine);

        // The user, until told to stop: it watches root's folder, and when
        // Qt's lock appears there (a write is under way), puts the link in
        // place of root's folder until the lock is gone; between writes it
        // swaps them to and fro as well.
        int stop[2];
        QCOMPARE(::pipe2(stop, O_CLOEXEC), 0);
        const int homeFolder = ::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(homeFolder >= 0);
        const QByteArray watched = "/proc/self/fd/"
                                   + QByteArray::number(
                                       ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                                              O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const pid_t swapper = ::fork();
        if (swapper == 0) {
            ::close(stop[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(10);
            const int events = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
            if (events < 0 || ::inotify_add_watch(events, watched.constData(), IN_CREATE | IN_DELETE) < 0)
                ::_exit(11);
            const auto swap = [&](bool in) {
                if (in)
                    return ::renameat(homeFolder, ".config", homeFolder, ".config-away") == 0
                           && ::symlinkat("mine", homeFolder, ".config") == 0;
                return ::unlinkat(homeFolder, ".config", 0) == 0
                       && ::renameat(homeFolder, ".config-away", homeFolder, ".config") == 0;
            };
            // Whether Qt's lock came (or went, `gone`) among the events.
            const auto lockEvent = [&](bool gone) {
                alignas(inotify_event) char buffer[4096];
                bool met = false;
                for (ssize_t size; (size = ::read(events, buffer, sizeof buffer)) > 0;) {
                    for (ssize_t at = 0; at < size;) {
                        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                        at += ssize_t(sizeof(inotify_event) + event->len);
                        met = met
                              || (event->len && std::strcmp(event->name, "orvane-gui.conf.lock") == 0
                                  && (event->mask & (gone ? IN_DELETE : IN_CREATE)));
                    }
                }
                return met;
            };
            for (long round = 0;; ++round) {
                pollfd ready[2] = {{stop[0], POLLIN, 0}, {events, POLLIN, 0}};
                if (::poll(ready, 2, 1) < 0 || ready[0].revents)
                    break;
                const bool writing = ready[1].revents && lockEvent(false);
                if (!swap(true))
                    ::_exit(12);
                if (writing) {
                    for (int wait = 0; wait < 50 && !lockEvent(true); ++wait) {
                        pollfd more{events, POLLIN, 0};
                        ::poll(&more, 1, 1);
                    }
                } else {
                    for (long spin = 0; spin < round % 100; ++spin)
                        ::sched_yield();
                }
                if (!swap(false))
                    ::_exit(13);
            }
            ::_exit(0);
        }
        ::close(stop[0]);
        ::close(homeFolder);
        ::close(watched.mid(14).toInt());
        auto store = std::make_unique<Settings>();
        for (int click = 0; click < 300; ++click)
            store->setValue(click % 2 == 0, Settings::ShowNotifications, Settings::General);
        ::close(stop[1]);
        int status = 0;
        QCOMPARE(::waitpid(swapper, &status, 0), swapper);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 qPrintable(QStringLiteral("the swapper ended with %1").arg(status)));
        // Said, with root's folder back in place (meanwhile the user's link
        // there is named when it stands).
        store->sync();
        const QString failure = store->writeFailure();
        store.reset();

        QCOMPARE(orvtest::readAll(secret), QByteArray("root's own\n"));
        QCOMPARE(everythingIn(mine), minesBefore);
        QCOMPARE(everythingIn(base + QStringLiteral("/secret")) + everythingIn(config), rootsBefore);
        QVERIFY2(failure.contains(QStringLiteral(": the folder %1 belongs to another user. ").arg(home)),
                 qPrintable(failure));
    }

    // Root's configuration folder named with "." or ".." parts after a
    // link (XDG_CONFIG_HOME=<root's link>/../cfg in a sticky folder): the
    // kernel takes ".." from where the link leads, Qt takes it away from
    // the text and reaches the sticky folder, where a user made "cfg" with
    // a link to a root file at the settings' name. Such a name is refused,
    // with the message, and nothing is read, written or made; the same
    // name without those parts is written where the link leads.
    void rootTakesAnEnvironmentFolderOnlyAsChecked_data()
    {
        QTest::addColumn<QString>("configHome"); // below the test's folder
        QTest::addColumn<bool>("written");
        QTest::newRow("<root's link>/../cfg") << QStringLiteral("sticky/link/../cfg") << false;
        QTest::newRow("<root's link>/./cfg") << QStringLiteral("sticky/link/./cfg") << false;
        QTest::newRow("<root's link>/cfg/..") << QStringLiteral("sticky/link/cfg/..") << false;
        QTest::newRow("<root's link>/cfg") << QStringLiteral("sticky/link/cfg") << true;
    }
    void rootTakesAnEnvironmentFolderOnlyAsChecked()
    {
        QFETCH(QString, configHome);
        QFETCH(bool, written);
        if (::geteuid() != 0)
            QSKIP("another user's folder needs root to make, and the rule is root's");
        orvtest::TempDir dir;
        const QString base = dir.path();
        const QString value = base + QLatin1Char('/') + configHome;
        const ConfigHomeScope scope(value);
        const QString organisation = QStringLiteral("orvane-test-%1").arg(++m_stores);
        QCoreApplication::setOrganizationName(organisation);
        QVERIFY(makeFolder(base + QStringLiteral("/sticky"), 0));
        QCOMPARE(::chmod(QFile::encodeName(base + QStringLiteral("/sticky")).constData(), 01777), 0);
        QVERIFY(makeFolder(base + QStringLiteral("/roots/inner"), 0));
        QVERIFY(QFile::link(base + QStringLiteral("/roots/inner"), base + QStringLiteral("/sticky/link")));
        QVERIFY(makeFolder(base + QStringLiteral("/secret"), 0));
        const QString secret = dir.write(QStringLiteral("secret/shadow"), "root's own\n");
        // The user's folder where Qt's cleaned name leads, and in it a link
        // at the settings' name to root's file.
        const QString users = base + QStringLiteral("/sticky/cfg/") + organisation;
        QVERIFY(makeFolder(base + QStringLiteral("/sticky/cfg"), kNobody));
        QVERIFY(makeFolder(users, kNobody));
        QVERIFY(QFile::link(secret, users + QStringLiteral("/orvane-gui.conf")));
        QCOMPARE(::lchown(QFile::encodeName(users + QStringLiteral("/orvane-gui.conf")).constData(), kNobody, kNobody),
                 0);
        const QStringList before = everythingIn(base);

        QString failure;
        {
            orvtest::LogCapture log;
            Settings store;
            store.setValue(false, Settings::ShowNotifications, Settings::General);
            QCOMPARE(store.isWritten(), written);
            failure = store.writeFailure();
        }
        QCOMPARE(orvtest::readAll(secret), QByteArray("root's own\n"));
        if (!written) {
            QVERIFY2(failure.contains(QStringLiteral("XDG_CONFIG_HOME names the folder %1 with \".\" or \"..\" parts")
                                          .arg(value)),
                     qPrintable(failure));
            QCOMPARE(everythingIn(base), before);
            return;
        }
        const QString file = base + QStringLiteral("/roots/inner/cfg/") + organisation + QStringLiteral("/orvane-gui.conf");
        QCOMPARE(storedText(file, "General/ShowNotifications"), QStringLiteral("false"));
        QCOMPARE(QFileInfo(file).ownerId(), 0u);
    }

    // A program stopped under the store's lock in its start (a debugger,
    // SIGSTOP, a frozen session), after it read the file of a first run:
    // another program's start waits for it once and decides; its later
    // writes do not wait for it again, and the first run's mark that it
    // clears stays cleared when the stopped one goes on.
    void stoppedUnderTheLockAndResumed()
    {
        const QString file = useFreshStore();
        Holder holder({QCoreApplication::organizationName(), kCurrentVersion, "General", "ShowNotifications", "false",
                       "--stop-at-start"},
                      RLIM_INFINITY);
        QVERIFY2(QTest::qWaitFor([&] { return orvtest::processState(holder.pid()) == 'T'; },
                                 orvtest::programStartMs()),
                 holder.out().constData());

        orvtest::LogCapture log;
        auto other = std::make_unique<Settings>();
        QVERIFY(other->value(Settings::FirstRun, Settings::General).toBool());
        QCOMPARE(storedText(file, "General/FirstRun"), QStringLiteral("true"));
        // The main program's connector, having started the monitors, and
        // the window's values when it closes.
        other->setValue(false, Settings::FirstRun, Settings::General);
        for (const int screen : {1, 2, 3, 4})
            other->setValue(screen, Settings::WindowScreenNumber, Settings::General);
        QVERIFY(other->isWritten());
        QCOMPARE(storedText(file, "General/FirstRun"), QStringLiteral("false"));
        // One wait, the start's, of its 10 s (against one more for each
        // write); the later writes pass the holder without waiting.
        QVERIFY2(log.joined().count(QStringLiteral("still held")) == 1, qPrintable(log.joined()));
        const qint64 waitedMs = orvtest::lockWaitMs(log.joined());
        QVERIFY2(waitedMs >= 9900 && waitedMs < 20000, qPrintable(log.joined()));
        QVERIFY2(log.joined().contains(QStringLiteral("which a wait has run out on before")), qPrintable(log.joined()));

        QString error;
        QVERIFY2(orvtest::sendSignal(holder.pid(), SIGCONT, &error), qPrintable(error));
        QVERIFY2(holder.takeLine("written", orvtest::programStartMs()), holder.out().constData());
        QVERIFY2(holder.end(&error), qPrintable(error));
        other.reset();
        QCOMPARE(storedText(file, "General/FirstRun"), QStringLiteral("false"));
        QCOMPARE(storedText(file, "General/ShowNotifications"), QStringLiteral("false"));
        QCOMPARE(storedText(file, "Private/Version"), QString::fromLatin1(kCurrentVersion));
    }

    // The programs' other files are written whole or not at all: a write
    // that the disk cuts short (in Qt's buffer or past it, in one piece or
    // after part of it went through) keeps the old file and leaves nothing
    // beside it.
    void saveFileWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("existing");
        QTest::newRow("small, over an old file") << 100 << true;
        QTest::newRow("past the write buffer, over an old file") << 100000 << true;
        QTest::newRow("small, new file") << 100 << false;
        QTest::newRow("past the write buffer, new file") << 100000 << false;
    }
    void saveFileWhole()
    {
        QFETCH(int, size);
        QFETCH(bool, existing);
        orvtest::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        if (existing)
            dir.write(QStringLiteral("out.txt"), "old\n");
        const QByteArray contents(size, 'x');
        QString error;
        bool saved = true;
        {
            orvtest::FileSizeLimit full(64);
            saved = orv::saveFileWhole(path, contents, &error);
        }
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(QFile::exists(path), existing);
        if (existing)
            QCOMPARE(orvtest::readAll(path), QByteArray("old\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);

        // With room, the whole of it, with the permissions asked for.
        QVERIFY2(orv::saveFileWhole(path, contents, &error, QFile::ReadOwner | QFile::WriteOwner), qPrintable(error));
        QCOMPARE(orvtest::readAll(path), contents);
        QCOMPARE(fileMode(path), 0600);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    }

    // A save never loosens the mode of the file it replaces. The user's own
    // file keeps its mode; another user's file in a shared folder gives its
    // mode as far as the umask lets it: a planted world-writable file does
    // not make the user's file world-writable, and a file kept from others
    // does not become readable by them, also in a folder whose default list
    // has only the base entries (open(2) skips the umask there, and the new
    // file has no list that says so). The user's own file with an access
    // list gets the list back, entry for entry (its group bits are the
    // list's mask); another user's gets it limited as its mode is, named
    // entries within the limited mask, so that a planted list gives its
    // planter and others no more than the umask lets them have. A file
    // without a list ends without one, also in a folder whose default list
    // would give it entries. A new file gets what the folder gives: the
    // umask, or the folder's default list.
    void saveFileWholeMode_data()
    {
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<int>("oldMode"); // -1: a new file
        QTest::addColumn<QString>("oldList");
        QTest::addColumn<QString>("folderList"); // the folder's default list
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("list");
        for (const bool others : {false, true}) {
            for (const int old : {0600, 0640, 0660, 0666}) {
                for (const int mask : {022, 077}) {
                    const int expected = others ? old & 0666 & ~mask : old;
                    QTest::addRow("%s %03o, umask %03o", others ? "another user's" : "own", old, mask)
                        << others << old << QString() << QString() << mask << expected << QString();
                }
            }
        }
        // A reader the file gives and the folder's default: nobody.
        const QString withReader = QStringLiteral("user::rw-,user:65534:rw-,group::r--,mask::rw-,other::---");
        // Another user's file that names the saver (the suite runs it as root).
        const QString namingSaver =
            QStringLiteral("user::rw-,user:%1:rw-,group::---,mask::rw-,other::---").arg(::geteuid());
        const QString folderDefault = QStringLiteral("user::rwx,user:65534:rwx,group::r-x,mask::rwx,other::r-x");
        const QString baseDefault = QStringLiteral("user::rwx,group::rwx,other::rwx");
        // What a planter leaves in a shared folder: itself and everyone with
        // write (and execute).
        const QString planted = QStringLiteral("user::rwx,user:65534:rwx,group::r-x,mask::rwx,other::rwx");
        for (const int mask : {022, 077}) {
            // Read for the group class and others as far as the umask lets
            // them; write for nobody but the owner.
            const QString r = mask == 022 ? QStringLiteral("r--") : QStringLiteral("---");
            QTest::addRow("new file, umask %03o", mask)
                << false << -1 << QString() << QString() << mask << (0666 & ~mask) << QString();
            QTest::addRow("own with a list, umask %03o", mask)
                << false << 0660 << withReader << QString() << mask << 0660 << withReader;
            QTest::addRow("another user's with a list, umask %03o", mask)
                << true << 0660 << namingSaver << QString() << mask << (0660 & ~mask)
                << QStringLiteral("user::rw-,user:%1:%2,group::---,mask::%2,other::---").arg(::geteuid()).arg(r);
            QTest::addRow("another user's planted list, umask %03o", mask)
                << true << 0777 << planted << QString() << mask << (0666 & ~mask)
                << QStringLiteral("user::rw-,user:65534:%1,group::%1,mask::%1,other::%1").arg(r);
            QTest::addRow("another user's planted list, in a folder with a default list, umask %03o", mask)
                << true << 0777 << planted << folderDefault << mask << (0666 & ~mask)
                << QStringLiteral("user::rw-,user:65534:%1,group::%1,mask::%1,other::%1").arg(r);
            QTest::addRow("another user's without a list, in a folder with a base default list, umask %03o", mask)
                << true << 0666 << QString() << baseDefault << mask << (0666 & ~mask) << QString();
            QTest::addRow("another user's planted list, in a folder with a base default list, umask %03o", mask)
                << true << 0777 << planted << baseDefault << mask << (0666 & ~mask)
                << QStringLiteral("user::rw-,user:65534:%1,group::%1,mask::%1,other::%1").arg(r);
            QTest::addRow("own without a list, in a folder with a base default list, umask %03o", mask)
                << false << 0666 << QString() << baseDefault << mask << 0666 << QString();
            QTest::addRow("own with a list, in a folder with a default list, umask %03o", mask)
                << false << 0660 << withReader << folderDefault << mask << 0660 << withReader;
            QTest::addRow("own without a list, in a folder with a default list, umask %03o", mask)
                << false << 0660 << QString() << folderDefault << mask << 0660 << QString();
            QTest::addRow("another user's without a list, in a folder with a default list, umask %03o", mask)
                << true << 0660 << QString() << folderDefault << mask << (0660 & ~mask) << QString();
            // open(2) gives the default list, limited by the mode asked for,
            // and the umask does not apply.
            QTest::addRow("new file, in a folder with a default list, umask %03o", mask)
                << false << -1 << QString() << folderDefault << mask << 0664
                << QStringLiteral("user::rw-,user:65534:rwx,group::r-x,mask::rw-,other::r--");
        }
        // Umasks that keep more from others than from the group: a planted
        // named user or group (the planter's) gets what others get, no more.
        const QString plantedUser = QStringLiteral("user::rwx,user:65534:rwx,group::r-x,mask::rwx,other::rw-");
        const QString plantedGroup = QStringLiteral("user::rwx,group::r-x,group:65534:rwx,mask::rwx,other::rw-");
        for (const int mask : {027, 007, 002}) {
            const int others = 06 & ~mask;
            const QString o = others ? QStringLiteral("r--") : QStringLiteral("---");
            const int mode = 0600 | others << 3 | others;
            QTest::addRow("another user's planted named user, umask %03o", mask)
                << true << 0776 << plantedUser << QString() << mask << mode
                << QStringLiteral("user::rw-,user:65534:%1,group::%1,mask::%1,other::%1").arg(o);
            QTest::addRow("another user's planted named group, umask %03o", mask)
                << true << 0776 << plantedGroup << QString() << mask << mode
                << QStringLiteral("user::rw-,group::%1,group:65534:%1,mask::%1,other::%1").arg(o);
        }
    }
    void saveFileWholeMode()
    {
        QFETCH(bool, othersFile);
        QFETCH(int, oldMode);
        QFETCH(QString, oldList);
        QFETCH(QString, folderList);
        QFETCH(int, mask);
        QFETCH(int, mode);
        QFETCH(QString, list);
        if (othersFile && ::geteuid() != 0)
            QSKIP("making another user's file needs root");
        orvtest::TempDir dir;
        const QString shared = dir.mkdir(QStringLiteral("shared"));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
        const QString path = shared + QStringLiteral("/export.txt");
        if (oldMode >= 0) {
            const uid_t owner = othersFile ? kNobody : ::geteuid();
            QVERIFY(plantFile(shared, "export.txt", owner, mode_t(oldMode)));
        }
        const auto noLists = [&] {
            return QStringLiteral("the file system of %1 keeps no access lists").arg(dir.path());
        };
        if (!oldList.isEmpty() && !setList(path, kAccessList, oldList)) {
            if (errno == ENOTSUP)
                QSKIP(qPrintable(noLists()));
            QFAIL(qPrintable(qt_error_string(errno)));
        }
        if (!folderList.isEmpty() && !setList(shared, kDefaultList, folderList)) {
            if (errno == ENOTSUP)
                QSKIP(qPrintable(noLists()));
            QFAIL(qPrintable(qt_error_string(errno)));
        }
        if (oldMode >= 0) {
            QCOMPARE(fileMode(path), oldMode);
            QCOMPARE(accessList(path), oldList);
        }

        UmaskScope umask{mode_t(mask)};
        QString error;
        QVERIFY2(orv::saveChosenFile(path, "the user's\n", &error), qPrintable(error));
        QCOMPARE(orvtest::readAll(path), QByteArray("the user's\n"));
        QCOMPARE(QFileInfo(path).ownerId(), ::geteuid());
        QCOMPARE(QString::number(fileMode(path), 8), QString::number(mode, 8));
        QCOMPARE(accessList(path), list);
        // Another user's file: what it planted gives it no write to the
        // user's file, and no more than anybody else gets.
        if (othersFile) {
            QVERIFY(!writableBy(shared, "export.txt", kNobody));
            const int planter = rightsOf(shared, "export.txt", kNobody, kNobody);
            const int stranger = rightsOf(shared, "export.txt", kStranger, kStranger);
            QVERIFY2(planter >= 0 && stranger >= 0 && (planter & ~stranger) == 0,
                     qPrintable(QStringLiteral("the planter may %1, others %2").arg(planter).arg(stranger)));
        }
    }

    // A save that replaces a file gives the new file the old one's group
    // where the saver may (a member of it, or root): the group keeps the
    // rights it had. Where the saver may not, the file's group (the
    // saver's) gets no rights: the saver's group, here a bystander of it,
    // gains nothing that the file gave another group. Savers other than
    // root are a process of their own, switched to that user and groups.
    void saveFileWholeGroup_data()
    {
        QTest::addColumn<int>("saver");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("oldMode");
        QTest::addColumn<QString>("oldList");
        QTest::addColumn<bool>("groupKept");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("list");
        // The saver named: it may write whatever its group may.
        const QString namingSaver =
            QStringLiteral("user::rw-,user:%1:rw-,group::rw-,mask::rw-,other::---").arg(kStranger);
        QTest::newRow("root, another user's") << int(Root) << false << 0660 << QString() << true << 0640 << QString();
        QTest::newRow("root, its own") << int(Root) << true << 0660 << QString() << true << 0660 << QString();
        QTest::newRow("a member, another user's")
            << int(Member) << false << 0660 << QString() << true << 0640 << QString();
        QTest::newRow("a member, its own") << int(Member) << true << 0660 << QString() << true << 0660 << QString();
        QTest::newRow("a member, another user's with a list")
            << int(Member) << false << 0660 << namingSaver << true << 0640
            << QStringLiteral("user::rw-,user:%1:r--,group::r--,mask::r--,other::---").arg(kStranger);
        QTest::newRow("an outsider, its own")
            << int(Outsider) << true << 0660 << QString() << false << 0600 << QString();
        QTest::newRow("an outsider, its own with a list")
            << int(Outsider) << true << 0660
            << QStringLiteral("user::rw-,user:65534:rw-,group::rw-,mask::rw-,other::---") << false << 0660
            << QStringLiteral("user::rw-,user:65534:rw-,group::---,mask::rw-,other::---");
        QTest::newRow("an outsider, another user's with a list")
            << int(Outsider) << false << 0660 << namingSaver << false << 0640
            << QStringLiteral("user::rw-,user:%1:r--,group::---,mask::r--,other::---").arg(kStranger);
    }
    void saveFileWholeGroup()
    {
        QFETCH(int, saver);
        QFETCH(bool, own);
        QFETCH(int, oldMode);
        QFETCH(QString, oldList);
        QFETCH(bool, groupKept);
        QFETCH(int, mode);
        QFETCH(QString, list);
        if (::geteuid() != 0)
            QSKIP("other users and groups need root to switch to");
        // The file's group, and a user of the saver's group alone.
        constexpr gid_t kGroup = 65530;
        constexpr uid_t kBystander = 65531;
        const uid_t saverUser = saver == Root ? 0 : kStranger;
        const gid_t saverGroup = saver == Root ? 0 : kStranger;
        orvtest::TempDir dir;
        const QString shared = dir.mkdir(QStringLiteral("shared"));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
        const QString path = shared + QStringLiteral("/export.txt");
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(plantFile(shared, "export.txt", own ? saverUser : kNobody, mode_t(oldMode)));
        QVERIFY(::lchown(name.constData(), uid_t(-1), kGroup) == 0 && ::chmod(name.constData(), mode_t(oldMode)) == 0);
        if (!oldList.isEmpty() && !setList(path, kAccessList, oldList)) {
            if (errno == ENOTSUP)
                QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no access lists").arg(dir.path())));
            QFAIL(qPrintable(qt_error_string(errno)));
        }
        const int bystanderBefore = rightsOf(shared, "export.txt", kBystander, saverGroup);
        QVERIFY(bystanderBefore >= 0);

        // In the folder, which the test's private folder above need not let
        // the saver reach.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const gid_t groups[] = {kGroup};
            if (::chdir(QFile::encodeName(shared).constData()) != 0)
                ::_exit(10);
            if (saver != Root
                && (::setgroups(saver == Member ? 1 : 0, groups) != 0 || ::setgid(saverGroup) != 0
                    || ::setuid(saverUser) != 0))
                ::_exit(10);
            ::umask(022);
            QString error;
            ::_exit(orv::saveChosenFile(QStringLiteral("export.txt"), "the saver's\n", &error) ? 0 : 11);
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(orvtest::readAll(path), QByteArray("the saver's\n"));
        const QFileInfo saved(path);
        QCOMPARE(saved.ownerId(), saverUser);
        QCOMPARE(saved.groupId(), groupKept ? kGroup : saverGroup);
        QCOMPARE(QString::number(fileMode(path), 8), QString::number(mode, 8));
        QCOMPARE(accessList(path), list);
        const int bystanderAfter = rightsOf(shared, "export.txt", kBystander, saverGroup);
        QVERIFY2(bystanderAfter >= 0 && (bystanderAfter & ~bystanderBefore) == 0,
                 qPrintable(QStringLiteral("a user of the saver's group alone may now %1, before %2")
                                .arg(bystanderAfter)
                                .arg(bystanderBefore)));
    }

    // A folder whose default list grants another user write (a named
    // entry), and everyone else: a watcher of that user's, or of anyone's,
    // that opens every new file there for writing as soon as it appears is
    // refused each time while a save replaces the other user's file, so
    // that nothing it could keep writes into the saved file after the
    // rename.
    void saveFileWholeShutsOutWatchers_data()
    {
        QTest::addColumn<uint>("watcher");
        QTest::newRow("the named user") << uint(kNobody);
        QTest::newRow("one of the others") << uint(kStranger);
    }
    void saveFileWholeShutsOutWatchers()
    {
        QFETCH(uint, watcher);
        if (::geteuid() != 0)
            QSKIP("another user's file and watcher need root to switch to");
        orvtest::TempDir dir;
        const QString shared = dir.mkdir(QStringLiteral("shared"));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
        QVERIFY(plantFile(shared, "export.txt", kNobody, 0666));
        const QString granting = QStringLiteral("user::rwx,user:65534:rwx,group::rwx,mask::rwx,other::rwx");
        if (!setList(shared, kDefaultList, granting)) {
            if (errno == ENOTSUP)
                QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no access lists").arg(dir.path())));
            QFAIL(qPrintable(qt_error_string(errno)));
        }
        const QString path = shared + QStringLiteral("/export.txt");

        orvtest::WritingWatcher watching(shared, uid_t(watcher));
        QVERIFY(watching.waitReady());
        // Large enough that the write takes a while; saved until the watcher
        // has met 20 of the new files, or as often as a loaded machine
        // may need.
        const QByteArray contents(1 << 20, 's');
        const UmaskScope umask(022);
        int saves = 0;
        while (watching.opened + watching.refused < 20 && saves < 200) {
            // Each save replaces that user's file.
            const QByteArray name = QFile::encodeName(path);
            QVERIFY(::chown(name.constData(), kNobody, kNobody) == 0 && ::chmod(name.constData(), 0666) == 0);
            QString error;
            QVERIFY2(orv::saveFileWhole(path, contents, &error), qPrintable(error));
            ++saves;
            watching.collect();
        }
        QVERIFY(watching.stop());
        const QString met = QStringLiteral(
                                "over %1 saves the watcher opened %2 new files, was refused %3, found %4 gone")
                                .arg(saves)
                                .arg(watching.opened)
                                .arg(watching.refused)
                                .arg(watching.gone);
        QVERIFY2(watching.opened == 0, qPrintable(met));
        QVERIFY2(watching.refused > 0, qPrintable(met));
        QVERIFY2(orvtest::readAll(path) == contents,
                 qPrintable(QStringLiteral("the saved file begins with \"%1\"; %2")
                                .arg(QString::fromLatin1(orvtest::readAll(path).left(20)), met)));
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"export.txt"});
    }

    // A file whose access list gives its group less than its mask (a named
    // user may write, the group only read): a member of the group that
    // watches the folder and tries to open every new file there for writing
    // from the moment it appears until it is gone is refused each time over
    // 300 saves, at every step of the new file's making, and the saved file has the group, mode and
    // list it had (the user's own), or those limited by the umask
    // (another user's), its set-group-ID bit kept.
    void saveFileWholeShutsOutTheGroup_data()
    {
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<int>("oldMode");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("list");
        const QString old = QStringLiteral("user::rw-,user:%1:rw-,group::r--,mask::rw-,other::---").arg(kStranger);
        QTest::newRow("its own") << false << 0660 << 022 << 0660 << old;
        QTest::newRow("its own, set-group-ID") << false << 02660 << 022 << 02660 << old;
        QTest::newRow("another user's, umask 002")
            << true << 0660 << 002 << 0640
            << QStringLiteral("user::rw-,user:%1:r--,group::r--,mask::r--,other::---").arg(kStranger);
    }
    void saveFileWholeShutsOutTheGroup()
    {
        QFETCH(bool, othersFile);
        QFETCH(int, oldMode);
        QFETCH(int, mask);
        QFETCH(int, mode);
        QFETCH(QString, list);
        if (::geteuid() != 0)
            QSKIP("a member of another group needs root to switch to");
        // The file's group, and the watcher: a user whose own group it is.
        constexpr uid_t kMember = 65530;
        const QString oldList = QStringLiteral("user::rw-,user:%1:rw-,group::r--,mask::rw-,other::---").arg(kStranger);
        orvtest::TempDir dir;
        const QString shared = dir.mkdir(QStringLiteral("shared"));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::Permissions(0x7755)));
        const QString path = shared + QStringLiteral("/export.txt");
        const QByteArray name = QFile::encodeName(path);
        dir.write(QStringLiteral("shared/export.txt"), "old\n");
        // The old file as it stands before each save.
        const auto plantOld = [&] {
            return ::chown(name.constData(), othersFile ? kNobody : 0, kMember) == 0
                   && ::chmod(name.constData(), mode_t(oldMode)) == 0 && setList(path, kAccessList, oldList);
        };
        if (!plantOld()) {
            if (errno == ENOTSUP)
                QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no access lists").arg(dir.path())));
            QFAIL(qPrintable(qt_error_string(errno)));
        }
        QCOMPARE(QString::number(fileMode(path), 8), QString::number(oldMode, 8));
        QCOMPARE(accessList(path), oldList);
        QCOMPARE(rightsOf(shared, "export.txt", kMember, kMember), 4);

        orvtest::WritingWatcher watching(shared, kMember, orvtest::WritingWatcher::FolderOnly,
                                         orvtest::WritingWatcher::UntilGone);
        QVERIFY(watching.waitReady());
        const UmaskScope umask{mode_t(mask)};
        // 300 saves, and more while the watcher, on a loaded machine, has
        // met fewer than 20 of the new files before they were gone.
        int saves = 0;
        while (saves < 300 || (watching.refused + watching.opened < 20 && saves < 3000)) {
            QVERIFY(plantOld());
            QString error;
            QVERIFY2(orv::saveFileWhole(path, "the saver's\n", &error), qPrintable(error));
            ++saves;
            watching.collect();
        }
        QVERIFY(watching.stop());
        const QString met =
            QStringLiteral("over %1 saves the member opened %2 new files for writing, was refused %3, found %4 gone")
                .arg(saves)
                .arg(watching.opened)
                .arg(watching.refused)
                .arg(watching.gone);
        QVERIFY2(watching.opened == 0, qPrintable(met));
        QVERIFY2(watching.refused > 0, qPrintable(met));
        QCOMPARE(orvtest::readAll(path), QByteArray("the saver's\n"));
        QCOMPARE(QFileInfo(path).groupId(), kMember);
        QCOMPARE(QString::number(fileMode(path), 8), QString::number(mode, 8));
        QCOMPARE(accessList(path), list);
        QCOMPARE(rightsOf(shared, "export.txt", kMember, kMember), 4);
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"export.txt"});
    }

    // A folder the user may write but not read (a drop folder): the save
    // lands there whole, synced through its file system.
    void saveFileWholeIntoADropFolder()
    {
        if (::geteuid() != 0)
            QSKIP("a user without the right to read the folder needs root to switch to");
        orvtest::TempDir dir;
        const QString drop = dir.mkdir(QStringLiteral("drop"));
        QVERIFY(QFile::setPermissions(drop, QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner));
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(QFile::encodeName(drop).constData()) != 0 || ::setgroups(0, nullptr) != 0
                || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(10);
            QString error;
            ::_exit(orv::saveFileWhole(QStringLiteral("out.txt"), "text", &error) && error.isEmpty() ? 0 : 11);
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(QDir(drop).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("out.txt")});
        QCOMPARE(orvtest::readAll(drop + QStringLiteral("/out.txt")), QByteArray("text"));
    }

    void saveFileWholeCannotOpen()
    {
        orvtest::TempDir dir;
        QString error;
        QVERIFY(!orv::saveFileWhole(dir.filePath(QStringLiteral("missing/out.txt")), "text", &error));
        QVERIFY(!error.isEmpty());
    }

    // A symbolic link at the name, as another user may leave one in a shared
    // folder: the save puts its file in the link's place and never writes
    // what the link names; a file the user chose refuses the link.
    void saveNeverWritesThroughALink_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("to a file") << true << false;
        QTest::newRow("dangling") << false << false;
        QTest::newRow("to a file, chosen by the user") << true << true;
        QTest::newRow("dangling, chosen by the user") << false << true;
    }
    void saveNeverWritesThroughALink()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, chosen);
        orvtest::TempDir dir;
        const QString target = dir.filePath(QStringLiteral("profile"));
        if (targetExists)
            dir.write(QStringLiteral("profile"), "the user's own\n");
        const QString shared = dir.mkdir(QStringLiteral("shared"));
        const QString path = shared + QStringLiteral("/qentry_x.txt");
        QVERIFY(QFile::link(target, path));

        QString error;
        const bool saved = chosen ? orv::saveChosenFile(path, "the report\n", &error)
                                  : orv::saveFileWhole(path, "the report\n", &error);
        QCOMPARE(saved, !chosen);
        QCOMPARE(error.isEmpty(), !chosen);
        // What the link names is as it was.
        QCOMPARE(QFile::exists(target), targetExists);
        if (targetExists)
            QCOMPARE(orvtest::readAll(target), QByteArray("the user's own\n"));
        QCOMPARE(QFileInfo(path).isSymLink(), chosen);
        if (!chosen)
            QCOMPARE(orvtest::readAll(path), QByteArray("the report\n"));
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"qentry_x.txt"});
    }

private:
    // Each test gets a file of its own: a new organisation name, and
    // optionally a fixture copied to where the store will look.
    QString useFreshStore(const QString& fixtureName = QString())
    {
        QCoreApplication::setOrganizationName(QStringLiteral("orvane-test-%1").arg(++m_stores));
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
                             + QCoreApplication::organizationName() + QStringLiteral("/orvane-gui.conf");
        if (!fixtureName.isEmpty()) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile::copy(fixture(fixtureName), file);
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        return file;
    }

    int m_stores = 0;
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
