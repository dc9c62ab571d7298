/*
 * Starts and ends the processes of a two-user X test, run partly as kNobody and partly as root, by
 * writing authority and configuration files, launching children and waiting for what each one
 * announces. A child counts as up once it has spoken: Xvfb writes its display number into a pipe,
 * the others print a line that firstLine() reads. A failed step puts its reason into `*error`,
 * which must not be null, and returns false; children already started stay in their members until
 * the destructors end them. UsersDisplay and RootsXServer can be used separately, but share the
 * authority record format and the helpers below.
 */
#include "tests/support/usersdisplay.h"

#include "tests/support/privatexserver.h"
#include "tests/support/roottrace.h"
#include "tests/support/userfolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <climits>
#include <cstddef>
#include <cstring>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvtest {

namespace {

// These go into the first two bytes of an authority record, high byte first: ff ff matches a
// display on whatever host, 01 00 marks a record that is looked up by host name.
constexpr quint16 kFamilyWild = 0xffff;
constexpr quint16 kFamilyLocal = 256;

// Whether port `port` of a loopback (IPv6's when `ipv6`) is free now: bound
// and let go.
bool loopbackPortFree(int port, bool ipv6)
{
    const int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A family without a socket counts as not free, so the caller passes that display number over.
    if (fd < 0)
        return false;
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(quint16(port));
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(quint16(port));
    v6.sin6_addr = in6addr_loopback;
    const int on = 1;
    // Keeps this probe to IPv6; the IPv4 loopback is judged by a call of its own.
    if (ipv6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    // There is no SO_REUSEADDR, so a port with old connections still in TIME_WAIT can count as
    // taken. The answer holds for this moment only, as the port is given up again at once.
    const bool bound = ipv6 ? ::bind(fd, reinterpret_cast<sockaddr*>(&v6), sizeof v6) == 0
                            : ::bind(fd, reinterpret_cast<sockaddr*>(&v4), sizeof v4) == 0;
    ::close(fd);
    return bound;
}

// Builds one field of an authority record: a 16-bit big-endian length, then the bytes. "abc"
// becomes 00 03 61 62 63, and an empty field is just 00 00. The length has to fit 16 bits, so
// `bytes` must stay below 65536.
QByteArray counted(const QByteArray& bytes)
{
    QByteArray out(2, '\0');
    qToBigEndian<quint16>(quint16(bytes.size()), out.data());
    return out + bytes;
}

// Each byte is drawn from 0 to 255, so the result may hold NULs and newlines and must be handled
// by its size, not as a C string.
QByteArray randomBytes(int size)
{
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(QRandomGenerator::global()->bounded(256));
    return out;
}

// The folders on the way to `path` that the user cannot pass (the test's
// private folders are root's, 0700) opened for passing, where they are the
// test's own below /tmp; false when one elsewhere stays closed.
bool openTheWay(const QString& path, QString* error)
{
    // Begins at the folder that holds `path`, so the last component is not looked at; a caller who
    // needs a folder itself opened appends a name such as "/x". For /tmp/a/b/x the walk takes
    // /tmp/a/b, /tmp/a and /tmp, and stops before "/".
    for (QString folder = QFileInfo(path).absolutePath(); folder.size() > 1; folder = QFileInfo(folder).path()) {
        struct stat st{};
        const QByteArray name = QFile::encodeName(folder);
        if (::stat(name.constData(), &st) != 0) {
            *error = QStringLiteral("cannot look at %1").arg(folder);
            return false;
        }
        // Only the search bit for others counts, even where the folder's owner or group would let
        // the user through.
        if (st.st_mode & S_IXOTH)
            continue;
        // The trailing slash keeps /tmp itself from being changed. The chmod adds the one bit and
        // keeps the rest: 0700 becomes 0701, which lets the user pass by name but not list the
        // folder. The mask drops the file type that st_mode also carries.
        if (!folder.startsWith(QLatin1String("/tmp/")) || ::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH) != 0) {
            *error = QStringLiteral("the user (uid %1) cannot pass %2").arg(kNobody).arg(folder);
            return false;
        }
    }
    return true;
}

// A line on `process`'s standard output within `timeoutMs` (scaled).
QByteArray firstLine(QProcess& process, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const int limit = scaledMs(timeoutMs);
    QByteArray out;
    // Ends on a newline, on the child's exit or at the limit, so a child that dies early does not
    // cost the whole wait.
    while (!out.contains('\n') && process.state() != QProcess::NotRunning && clock.elapsed() < limit) {
        // The clock may pass the limit between the loop's test and this call, and QProcess takes a
        // wait of -1 as endless; the lower bound of 1 ms prevents that.
        process.waitForReadyRead(int(qMax<qint64>(1, limit - clock.elapsed())));
        out += process.readAllStandardOutput();
    }
    // Picks up output that came in as the child ended, after the loop's last read.
    out += process.readAllStandardOutput();
    // A line without its newline is treated as no answer. Whatever followed the first newline has
    // been read as well and is dropped, so this suits children of which one line matters.
    return out.contains('\n') ? out.left(out.indexOf('\n')) : QByteArray();
}

// Accepts an empty pointer and leaves it empty, so it can be called for members that were never
// started or have been ended before.
void endUsers(std::unique_ptr<UsersProcess>& process)
{
    if (!process)
        return;
    // The child's standard input is closed first, so that a program reading it meets its end
    // before endProcess() deals with the process.
    if (process->state() != QProcess::NotRunning)
        process->closeWriteChannel();
    endProcess(*process);
    process.reset();
}

} // namespace

// Dropping groups needs root's rights, which setuid() gives up for good, hence the user comes
// last. A child that cannot make the whole change exits with 127 instead of running the program as
// root.
void UsersProcess::setupChildProcess()
{
    // Between fork and exec: async-signal-safe calls only. The user's
    // group, no other, then the user; the end with the test's after that
    // (a change of user clears it).
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(127);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The pipe was opened close-on-exec; the duplicate at 3 does not inherit that flag, so it
    // survives the exec and matches the "-displayfd 3" given to Xvfb.
    if (displayFd >= 0 && displayFd != 3)
        ::dup2(displayFd, 3);
}

// Starts nothing. `users` is kept by reference and must outlive this object, while its runtime
// folder is looked up once here and holds the files written for the user later.
UsersDisplay::UsersDisplay(const UsersFolders& users, const QString& sandboxTmp)
    : m_users(users)
    , m_sandboxTmp(sandboxTmp)
    , m_folder(users.place(UserPlace::Runtime))
{
}

// The X clients go before the server they are connected to; ending the server first would cut them
// off while they still run.
UsersDisplay::~UsersDisplay()
{
    endUsers(m_owner);
    endUsers(m_rootsOwner);
    endUsers(m_bus);
    endUsers(m_listener);
    endUsers(m_server);
}

// The first file with content other than white space wins. With neither, the result is empty and
// the selection name built from it ends in a bare underscore.
QByteArray UsersDisplay::machineId()
{
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        const QByteArray id = readAll(QString::fromLatin1(path)).trimmed();
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QByteArray UsersDisplay::autolaunchSelection(const QByteArray& user)
{
    return "_DBUS_SESSION_BUS_SELECTION_" + user + '_' + machineId();
}

// The fields are family, address, display number, method name and cookie, in this fixed order. The
// empty address and number go with the wildcard family. With a 16-byte cookie the record takes 2 +
// 2 + 2 + 20 + 18 = 44 bytes.
QByteArray UsersDisplay::authorityEntry(const QByteArray& cookie)
{
    QByteArray entry(2, '\0');
    qToBigEndian<quint16>(kFamilyWild, entry.data());
    return entry + counted({}) + counted({}) + counted("MIT-MAGIC-COOKIE-1") + counted(cookie);
}

// The display number is stored as decimal text, not as a binary value: display 10 gives 00 02
// followed by the characters 1 and 0.
QByteArray UsersDisplay::localAuthorityEntry(int number, const QByteArray& cookie)
{
    // The buffer is zeroed and gethostname() is told of one byte less, so the name ends in a NUL
    // even if it was cut short.
    char host[HOST_NAME_MAX + 1] = {};
    ::gethostname(host, sizeof host - 1);
    QByteArray entry(2, '\0');
    qToBigEndian<quint16>(kFamilyLocal, entry.data());
    return entry + counted(host) + counted(QByteArray::number(number)) + counted("MIT-MAGIC-COOKIE-1")
           + counted(cookie);
}

// Only composes a path, as do the next two methods. This one and atSpiProgram() reach clients as
// unixexec: addresses, which startOwner() hands to the helper.
QString UsersDisplay::busProgram() const
{
    return m_users.programs() + QStringLiteral("/bus-launched");
}

QString UsersDisplay::atSpiProgram() const
{
    return m_users.programs() + QStringLiteral("/accessibility-bus");
}

// The Exec line of all three service files in startBus() names this one program, so a request for
// whichever of those bus names runs it.
QString UsersDisplay::serviceProgram() const
{
    return m_users.programs() + QStringLiteral("/session-service");
}

// Needs the right to give files away, so the caller has to be root. Mode and owner are set
// explicitly after writing, which makes the result independent of the umask and of an older file's
// mode. An existing file at `path` is replaced.
bool UsersDisplay::writeUsers(const QString& path, const QByteArray& content, mode_t mode, QString* error)
{
    QFile file(path);
    const QByteArray name = QFile::encodeName(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    file.close();
    if (!ok || ::chmod(name.constData(), mode) != 0 || ::lchown(name.constData(), kNobody, kNobody) != 0) {
        *error = QStringLiteral("cannot write the user's %1").arg(path);
        return false;
    }
    return true;
}

bool UsersDisplay::start(QString* error)
{
    if (!m_users.isValid()) {
        *error = m_users.error();
        return false;
    }
    // The "/x" is a name that need not exist; it makes openTheWay() include the programs folder
    // itself. For the marks folder only the folders above it are opened.
    if (!openTheWay(m_users.programs() + QStringLiteral("/x"), error) || !openTheWay(m_users.marks(), error))
        return false;
    // The order is needed: startServer() fills m_display and m_authority, which the owner connects
    // with. The first failure skips the rest.
    return startServer(error) && startOwner(m_display, m_authority, &m_owner, error) && startBus(error);
}

bool UsersDisplay::startServer(QString* error)
{
    m_authority = m_folder + QStringLiteral("/Xauthority");
    // The file has to be complete before Xvfb starts, since it is passed as its -auth file. The
    // cookie is kept nowhere else; clients get it through the path in m_authority.
    if (!writeUsers(m_authority, authorityEntry(randomBytes(16)), 0600, error))
        return false;
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        *error = QStringLiteral("pipe: %1").arg(qt_error_string(errno));
        return false;
    }
    m_server = std::make_unique<UsersProcess>();
    m_server->displayFd = pipe[1];
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its own authority file: a client without the user's cookie is
    // refused. On the loopback too, as the user's ssh -X has it.
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-auth"), m_authority,
                     QStringLiteral("-listen"), QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1280x1024x24")});
    ::close(pipe[1]);
    // The child has its own copy of the write end by now. With the test's copy closed, the death
    // of the server leaves no writer, so the reader can meet the end of the pipe.
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    const int limit = scaledMs(30000);
    // Starting and reading share one time limit: the clock already runs, so time spent here is
    // taken from what readDisplayNumber() is given.
    if (m_server->waitForStarted(limit))
        number = readDisplayNumber(pipe[0], clock, limit);
    ::close(pipe[0]);
    // The newline proves the number is whole. A lone "1" could be the beginning of "12".
    if (!number.endsWith('\n')) {
        *error = QStringLiteral("the user's Xvfb gave no display number within %1 ms: %2")
                     .arg(limit)
                     .arg(m_server->errorString());
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

// Used for two separate slots, m_owner on the user's own server and m_rootsOwner on one of root's,
// so both clients can run at once.
bool UsersDisplay::startOwner(const QString& display, const QString& authority, std::unique_ptr<UsersProcess>* owner,
                              QString* error)
{
    const QString program = tool(error);
    if (program.isEmpty())
        return false;
    *owner = std::make_unique<UsersProcess>();
    // Built from nothing instead of the test's environment, so the client does not pick up root's
    // DISPLAY, XAUTHORITY or bus address.
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), display);
    // No file: no cookie (a server that admits the user takes it without).
    env.insert(QStringLiteral("XAUTHORITY"), authority.isEmpty() ? QStringLiteral("/dev/null") : authority);
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    (*owner)->setProcessEnvironment(env);
    (*owner)->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The selection libdbus's autolaunch asks for as root: root's name.
    (*owner)->start(program, {QStringLiteral("owner"), QString::fromLatin1(autolaunchSelection("root")),
                              QStringLiteral("unixexec:path=") + busProgram(),
                              QStringLiteral("unixexec:path=") + atSpiProgram()});
    // Only the exact line "ready" counts; other text, an early exit or silence until the scaled
    // limit are failures. The process then stays in `*owner`, to be ended by the next endUsers()
    // on it.
    if (firstLine(**owner, 30000) != "ready") {
        *error = QStringLiteral("the user's selection owner on %1 did not come up").arg(display);
        return false;
    }
    return true;
}

bool UsersDisplay::startOwnerOn(const QString& display, const QString& authority, QString* error)
{
    // Repeated from start() because this method can be used without it, on a display of root's
    // alone.
    if (!openTheWay(m_users.programs() + QStringLiteral("/x"), error) || !openTheWay(m_users.marks(), error))
        return false;
    // One such client at a time: the former one has to let go before its successor claims a
    // selection of the same name.
    endUsers(m_rootsOwner);
    return startOwner(display, authority, &m_rootsOwner, error);
}

void UsersDisplay::endOwnerOn()
{
    endUsers(m_rootsOwner);
}

// Returns an empty string on failure. A name used before overwrites that file, so "Xauthority"
// would replace the one the user's own server was started with.
QString UsersDisplay::writeUsersAuthority(const QString& name, const QByteArray& cookie, QString* error)
{
    const QString path = m_folder + QLatin1Char('/') + name;
    return writeUsers(path, authorityEntry(cookie), 0600, error) ? path : QString();
}

QString UsersDisplay::tool(QString* error)
{
    // The copy is made once and its path reused by later calls.
    if (!m_tool.isEmpty())
        return m_tool;
    // Beside the user's folders, root's and open to read and run: the
    // user runs it, and cannot change it.
    const QString folder = QFileInfo(m_users.user()).path() + QStringLiteral("/tools");
    const QString copy = folder + QStringLiteral("/orv-usersx");
    const QByteArray name = QFile::encodeName(copy);
    // QFile::copy() refuses to overwrite, so a copy already there is kept and used. The modes are
    // set explicitly because the umask could take away the user's right to read and run.
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0755) != 0
        || (!QFileInfo::exists(copy) && !QFile::copy(programPath(QStringLiteral("orv-usersx")), copy))
        || ::chmod(name.constData(), 0755) != 0) {
        *error = QStringLiteral("cannot copy orv-usersx to %1").arg(copy);
        return {};
    }
    if (!openTheWay(copy, error))
        return {};
    // Stored only once every step has worked, so a failed attempt is tried again by the next call.
    m_tool = copy;
    return m_tool;
}

bool UsersDisplay::startBus(QString* error)
{
    const QString services = m_folder + QStringLiteral("/dbus-services");
    if (!QDir().mkpath(services) || ::lchown(QFile::encodeName(services).constData(), kNobody, kNobody) != 0) {
        *error = QStringLiteral("cannot make the user's %1").arg(services);
        return false;
    }
    // The bus reads these files to learn what to run when a client asks for a name that nobody
    // owns yet. The daemon runs as kNobody, and so does the program it starts.
    for (const char* name : {"org.freedesktop.Notifications", "org.kde.StatusNotifierWatcher", "org.a11y.Bus"}) {
        const QByteArray service = "[D-BUS Service]\nName=" + QByteArray(name) + "\nExec="
                                   + QFile::encodeName(serviceProgram()) + "\n";
        if (!writeUsers(services + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".service"), service, 0644,
                        error))
            return false;
    }
    // Both paths are escaped before they go into the XML below: a folder named a&b has to appear
    // there as a&amp;b, or the daemon could not parse its configuration.
    const QString socket = m_folder + QStringLiteral("/session-bus");
    // Any user may connect: the user's bus is what root is handed.
    const QByteArray config =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n  <type>session</type>\n  <listen>unix:path="
        + QFile::encodeName(socket.toHtmlEscaped())
        + "</listen>\n  <auth>EXTERNAL</auth>\n  <servicedir>" + QFile::encodeName(services.toHtmlEscaped())
        + "</servicedir>\n  <policy context=\"default\">\n    <allow user=\"*\"/>\n"
          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n    <allow eavesdrop=\"true\"/>\n"
          "    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    const QString configFile = m_folder + QStringLiteral("/session-bus.conf");
    if (!writeUsers(configFile, config, 0644, error))
        return false;
    m_bus = std::make_unique<UsersProcess>();
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), m_users.place(UserPlace::Home));
    m_bus->setProcessEnvironment(env);
    m_bus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --nofork keeps the daemon the direct child of this QProcess, so ending that process ends the
    // bus. The address goes to standard output, where firstLine() waits for it.
    m_bus->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=%1").arg(configFile),
                                                 QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                                 QStringLiteral("--print-address=1")});
    m_busAddress = QString::fromUtf8(firstLine(*m_bus, 30000).trimmed());
    // Covers an early exit, silence and an empty line alike, since firstLine() returns nothing for
    // all three.
    if (m_busAddress.isEmpty()) {
        *error = QStringLiteral("the user's dbus-daemon gave no address");
        return false;
    }
    return true;
}

bool UsersDisplay::startListener(QString* error)
{
    if (!openTheWay(m_users.marks(), error))
        return false;
    // Root's own authority file, in a folder of root's: the cookie is for
    // every display.
    m_rootsCookie = "root-cookie-" + randomBytes(4).toHex();
    // The cookie is printable text of 12 + 8 = 20 bytes, which cookieHeard() can look for directly
    // in what the listener recorded.
    m_rootsAuthority = m_users.roots() + QStringLiteral("/Xauthority");
    {
        // The inner scope closes the file, and so flushes it, before the link makes it reachable.
        QFile file(m_rootsAuthority);
        const QByteArray entry = authorityEntry(m_rootsCookie);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(entry) != entry.size()
            || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QStringLiteral("cannot write root's %1").arg(m_rootsAuthority);
            return false;
        }
    }
    // The user's link to it, and the user's FIFO.
    m_link = m_folder + QStringLiteral("/Xauthority-link");
    m_fifo = m_folder + QStringLiteral("/Xauthority-fifo");
    const QByteArray link = QFile::encodeName(m_link);
    const QByteArray fifo = QFile::encodeName(m_fifo);
    // symlink() and mkfifo() fail when the name exists, so a second call for the same folder ends
    // here with false. lchown() is essential for the link: chown() would follow it and give root's
    // authority file to the user.
    if (::symlink(QFile::encodeName(m_rootsAuthority).constData(), link.constData()) != 0
        || ::lchown(link.constData(), kNobody, kNobody) != 0 || ::mkfifo(fifo.constData(), 0600) != 0
        || ::lchown(fifo.constData(), kNobody, kNobody) != 0) {
        *error = QStringLiteral("cannot make the user's link %1 and FIFO %2").arg(m_link, m_fifo);
        return false;
    }
    // Where xcb looks for a local display's path, as the programs see /tmp.
    const QString sockets = m_sandboxTmp + QStringLiteral("/.X11-unix");
    // mkpath() is subject to the umask, so the mode is set separately. Everyone may create sockets
    // here, and the sticky bit stops users from removing each other's.
    if (!QDir().mkpath(sockets) || ::chmod(QFile::encodeName(sockets).constData(), 01777) != 0) {
        *error = QStringLiteral("cannot make %1").arg(sockets);
        return false;
    }
    // Lies in the user's folder, because the listener that writes it runs as kNobody.
    m_heard = m_folder + QStringLiteral("/heard");
    m_listener = std::make_unique<UsersProcess>();
    m_listener->setProcessEnvironment(QProcessEnvironment());
    m_listener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = tool(error);
    if (program.isEmpty())
        return false;
    m_listener->start(program, {QStringLiteral("listen"), sockets, m_heard});
    bool number = false;
    // An empty answer from firstLine() fails to convert as well, so `number` covers both silence
    // and text that is no number.
    const int display = firstLine(*m_listener, 30000).toInt(&number);
    if (!number) {
        *error = QStringLiteral("the user's listener gave no display number");
        return false;
    }
    m_listenerDisplay = QLatin1Char(':') + QString::number(display);
    return true;
}

RootsXServer::RootsXServer(const QString& folder)
    : m_authority(folder + QStringLiteral("/roots-server-authority"))
{
}

// The server ends first, so the abstract name that belongs to its display number is not given up
// while it still runs.
RootsXServer::~RootsXServer()
{
    endProcess(m_server);
    releaseAbstractName();
}

// True only for the call that really let the name go; later calls, or calls when none was held,
// return false.
bool RootsXServer::releaseAbstractName()
{
    if (m_abstractHold < 0)
        return false;
    ::close(m_abstractHold);
    m_abstractHold = -1;
    return true;
}

// Zero while the server is not running.
qint64 RootsXServer::pid() const
{
    return m_server.processId();
}

// Unlike UsersProcess, this child keeps root's identity; only its login uid may be changed.
void RootsXServer::Process::setupChildProcess()
{
    // Between fork and exec: async-signal-safe calls only.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!loginUid.isEmpty()) {
        // Best effort: if the file cannot be opened or written, the server still starts, with the
        // login uid it inherited.
        const int fd = ::open("/proc/self/loginuid", O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            (void)!::write(fd, loginUid.constData(), size_t(loginUid.size()));
            ::close(fd);
        }
    }
    if (displayFd >= 0 && displayFd != 3)
        ::dup2(displayFd, 3);
}

bool RootsXServer::start(bool tcp, bool authority, QString* error, bool abstractName, bool unixSockets)
{
    // TCP alone needs `tcp` true and `abstractName` false. Other combinations without Unix sockets
    // are turned down before anything is written or started.
    if (!unixSockets && (!tcp || abstractName)) {
        *error = QStringLiteral("a server on TCP alone leaves its abstract name free");
        return false;
    }
    m_cookie = randomBytes(16);
    {
        QFile file(m_authority);
        const QByteArray entry = UsersDisplay::authorityEntry(m_cookie);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(entry) != entry.size()
            || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QStringLiteral("cannot write root's %1").arg(m_authority);
            return false;
        }
    }
    // None of a user's: root's, where the test's own is a user's (a
    // developer's sudo).
    const qint64 own = readAll(QStringLiteral("/proc/self/loginuid")).trimmed().toLongLong();
    // 4294967295 is -1 in 32 bits, the kernel's value for a login uid never set. So 1000 leads to
    // "0" being written, while 0 and the unset value are left alone; an empty read converts to 0
    // and changes nothing either.
    if (own != 0 && own != 4294967295LL)
        m_server.loginUid = "0";
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        *error = QStringLiteral("pipe: %1").arg(qt_error_string(errno));
        return false;
    }
    m_server.displayFd = pipe[1];
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -noreset: an access list changed (xhost) stays when its client goes.
    QStringList args{QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-noreset")};
    if (authority)
        args << QStringLiteral("-auth") << m_authority;
    args << (tcp ? QStringList{QStringLiteral("-listen"), QStringLiteral("tcp")}
                 : QStringList{QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!abstractName) {
        // A number whose abstract name is free (held now), and whose path
        // and lock are not there.
        const int first = 400 + int(QRandomGenerator::global()->bounded(400));
        // Tries each number from 400 to 799 at most once, from a random start so that parallel
        // tests seldom meet. With first = 750 it goes through 750 to 799, then 400 to 749, and
        // stops as soon as a name is held.
        for (int i = 0; i < 400 && m_abstractHold < 0; ++i) {
            const int number = 400 + (first - 400 + i) % 400;
            const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
            // For TCP, display N uses port 6000 + N, so 750 needs port 6750 free on both
            // loopbacks.
            if (QFileInfo::exists(QString::fromLatin1(name))
                || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
                || (tcp && (!loopbackPortFree(6000 + number, false) || !loopbackPortFree(6000 + number, true))))
                continue;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // An abstract name starts with a NUL, which the zeroed structure supplies, so the text
            // is copied one byte in. The length given to bind() must be exact, as trailing zeros
            // would become part of the name: X750 gives 19 characters, and 2 + 1 + 19 = 22.
            std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
            if (fd >= 0
                && ::bind(fd, reinterpret_cast<sockaddr*>(&address),
                          socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size())))
                       == 0) {
                // The descriptor stays open to keep the name reserved. Xvfb is told this number
                // explicitly and still reports it through -displayfd, so the code below serves
                // both cases.
                m_abstractHold = fd;
                args.prepend(QLatin1Char(':') + QString::number(number));
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
        if (m_abstractHold < 0) {
            *error = QStringLiteral("no display number with a free abstract name");
            return false;
        }
        args << QStringLiteral("-nolisten") << QStringLiteral("local");
        if (!unixSockets)
            args << QStringLiteral("-nolisten") << QStringLiteral("unix");
    }
    args << QStringLiteral("-screen") << QStringLiteral("0") << QStringLiteral("1280x1024x24");
    m_server.start(QStringLiteral("Xvfb"), args);
    ::close(pipe[1]);
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    const int limit = scaledMs(30000);
    if (m_server.waitForStarted(limit))
        number = readDisplayNumber(pipe[0], clock, limit);
    ::close(pipe[0]);
    bool ok = false;
    // toInt() yields 0 on failure, which would pass for display 0; hence the check of `ok` and the
    // return to -1.
    m_number = number.trimmed().toInt(&ok);
    if (!number.endsWith('\n') || !ok) {
        m_number = -1;
        *error = QStringLiteral("root's Xvfb gave no display number within %1 ms: %2")
                     .arg(limit)
                     .arg(m_server.errorString());
        return false;
    }
    return true;
}

// Reads the file anew on each call, so the answer can grow while the listener runs. Before
// startListener() has set the path it is empty.
QByteArray UsersDisplay::heard() const
{
    return m_heard.isEmpty() ? QByteArray() : readAll(m_heard);
}

} // namespace orvtest
