// The environment of a process run as root, settled at the start of main:
// only the variables of its table are kept, each place that is not on
// root's own way replaced by root's own, each value of a shape not allowed
// dropped, every other variable dropped; nothing changes for another user;
// and a program says what it replaced in one line, once, or nothing when
// nothing named another user's place.
#include "core/rootplaces.h"

#include "core/commandline.h"
#include "core/rootdisplay.h"

#include "tests/support/accesslist.h"
#include "tests/support/environment.h"
#include "tests/support/roottrace.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"
#include "tests/support/usersdisplay.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <memory>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using orvtest::kNobody;
using orvtest::makeFolder;

namespace {

constexpr char kLineStart[] = "Run as root: places that another user could change replaced with root's own:";

// Root's home as the password database names it: read, never written.
QString passwdHome()
{
    const struct passwd* entry = ::getpwuid(0);
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QStringLiteral("/");
}

// Root's runtime folder when it is root's own 0700 one.
bool rootsRuntimeFolderUsable()
{
    struct stat info = {};
    return ::lstat("/run/user/0", &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0
           && (info.st_mode & 07777) == 0700;
}

QString rootsName()
{
    const struct passwd* entry = ::getpwuid(0);
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

// Whether a server of root's listens at `name` (a path, or an abstract name
// when `abstract`): connected without waiting.
bool rootServes(const QByteArray& name, bool abstract)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const int offset = abstract ? 1 : 0;
    if (size_t(name.size() + offset) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    const bool served = fd >= 0
                        && ::connect(
                               fd, reinterpret_cast<const sockaddr*>(&address),
                               socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1)))
                               == 0
                        && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == 0;
    if (fd >= 0)
        ::close(fd);
    return served;
}

constexpr char kNoBus[] = "unix:path=/dev/null";
constexpr char kRootsBus[] = "unix:path=/run/user/0/bus";

// The bus root gets when no bus of its own is given: root's own when a
// server of root's is there, else none.
QByteArray defaultBus()
{
    return rootServes("/run/user/0/bus", false) ? kRootsBus : kNoBus;
}

// Whether `value` names a private copy of the display's authority.
bool isCopyName(const QByteArray& value)
{
    return QRegularExpression(QStringLiteral("\\A/proc/self/fd/\\d+\\z")).match(QString::fromLatin1(value)).hasMatch();
}

// The search path of a process run as root, whatever was given.
constexpr char kSystemPath[] = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

using Environment = QMap<QByteArray, QByteArray>;

// The whole environment of this process.
Environment wholeEnvironment()
{
    Environment out;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray variable(*entry);
        const int equals = variable.indexOf('=');
        if (equals > 0 && !out.contains(variable.left(equals)))
            out.insert(variable.left(equals), variable.mid(equals + 1));
    }
    return out;
}

// This process's environment made `environment`, nothing else. No thread
// of the suite reads it meanwhile.
void replaceEnvironment(const Environment& environment)
{
    ::clearenv();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        ::setenv(it.key().constData(), it.value().constData(), 1);
}

// Runs `work` in a child of this process and returns what it wrote: the
// settling rebuilds the whole environment, which another thread of the
// suite (QtTest's watchdog) reads at moments of its own; in a child nothing
// else runs. Empty when the child did not end well within its bound.
template <typename Work>
QByteArray inChild(Work work)
{
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        QByteArray out;
        {
            QDataStream stream(&out, QIODevice::WriteOnly);
            work(stream);
        }
        for (qint64 done = 0; done < out.size();) {
            const ssize_t written = ::write(pipe[1], out.constData() + done, size_t(out.size() - done));
            if (written <= 0)
                ::_exit(1);
            done += written;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray in;
    if (child > 0) {
        QDeadlineTimer bound(orvtest::scaledMs(60000));
        for (;;) {
            struct pollfd ready = {pipe[0], POLLIN, 0};
            const int waited = ::poll(&ready, 1, int(qBound<qint64>(0, bound.remainingTime(), 1000)));
            if (waited < 0 && errno == EINTR)
                continue;
            if (waited == 0 && !bound.hasExpired())
                continue;
            char chunk[4096];
            const ssize_t got = waited > 0 ? ::read(pipe[0], chunk, sizeof chunk) : -1;
            if (got <= 0)
                break;
            in.append(chunk, int(got));
        }
        if (bound.hasExpired())
            ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            in.clear();
    }
    ::close(pipe[0]);
    return in;
}

QDataStream& operator<<(QDataStream& stream, const orv::PlaceChange& change)
{
    return stream << QByteArray::fromStdString(change.name) << change.wasSet << QByteArray::fromStdString(change.before)
                  << change.isSet << QByteArray::fromStdString(change.after) << QByteArray::fromStdString(change.said);
}

QDataStream& operator>>(QDataStream& stream, orv::PlaceChange& change)
{
    QByteArray name;
    QByteArray before;
    QByteArray after;
    QByteArray said;
    stream >> name >> change.wasSet >> before >> change.isSet >> after >> said;
    change.said = said.toStdString();
    change.name = name.toStdString();
    change.before = before.toStdString();
    change.after = after.toStdString();
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const std::vector<orv::PlaceChange>& changes)
{
    stream << quint32(changes.size());
    for (const orv::PlaceChange& change : changes)
        stream << change;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, std::vector<orv::PlaceChange>& changes)
{
    quint32 count = 0;
    stream >> count;
    changes.clear();
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        orv::PlaceChange change;
        stream >> change;
        changes.push_back(change);
    }
    return stream;
}

bool makeFile(const QString& path, uid_t owner, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && ::chmod(name.constData(), mode) == 0
           && ::chown(name.constData(), owner, owner) == 0;
}

bool writeFile(const QString& path, uid_t owner, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush()
           && ::fchmod(file.handle(), 0600) == 0 && ::fchown(file.handle(), owner, owner) == 0;
}

// The cookie of root's own authority files in the fixture.
constexpr char kRootsCookie[] = "root's 16 bytes.";

// One entry of an X authority file, as libXau writes it.
QByteArray authorityEntry(quint16 family, const QByteArray& address, const QByteArray& number, const QByteArray& data)
{
    QByteArray entry;
    const auto word = [&entry](int value) {
        entry += char((value >> 8) & 0xff);
        entry += char(value & 0xff);
    };
    word(family);
    for (const QByteArray& field : {address, number, QByteArray("MIT-MAGIC-COOKIE-1"), data}) {
        word(field.size());
        entry += field;
    }
    return entry;
}

QByteArray hostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// Where a listener is: an abstract Unix socket, a Unix socket's path, or
// a loopback TCP port.
enum class Reach { Unix, UnixPath, Loopback4, Loopback6 };

// What a listener's server does with its clients: as an X server, answers
// the connection setup (root's cookie, any other refused) and ListHosts
// with its access list; or never answers, or never accepts (a bus's: the
// settling only connects).
struct Serving
{
    bool accepts = true;
    bool answers = true;
    bool accessOn = true;
    // Without authorization (no -auth): every client let in, with or
    // without a cookie, while the access list is on and empty.
    bool anyone = false;
    // Each entry: its family, then its address.
    QList<QPair<int, QByteArray>> hosts;
    // Whether it has X-Resource, and the clients it has beside the ones
    // connected here: each one's process (-1: not known, as a TCP client).
    bool resource = true;
    QList<qint64> otherClients;
    // AT_SPI_BUS on its root window; null: unset.
    QByteArray accessibilityBus;
};

// A stream socket that a process of `uid` listens on while this lives: a
// display's or a bus's server, as its owner runs it, `loginUid` the login
// uid it takes first (-1: the test's own). It tells what its clients sent
// (received()).
class Listener
{
public:
    Listener(Reach reach, const QByteArray& name, quint16 port, uid_t uid, qint64 loginUid, const Serving& serving)
    {
        int ready[2] = {-1, -1};
        int hold[2] = {-1, -1};
        int record[2] = {-1, -1};
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(hold, O_CLOEXEC) != 0 || ::pipe2(record, O_CLOEXEC) != 0) {
            m_error = QStringLiteral("pipe");
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (int fd = 3; fd < 1024; ++fd) {
                if (fd != ready[1] && fd != hold[0] && fd != record[1])
                    ::close(fd);
            }
            char status = 'R';
            if (loginUid >= 0) {
                const QByteArray value = QByteArray::number(loginUid);
                const int fd = ::open("/proc/self/loginuid", O_WRONLY | O_CLOEXEC);
                if (fd < 0 || ::write(fd, value.constData(), size_t(value.size())) != value.size())
                    status = 'L';
            }
            if (status == 'R' && uid != 0 && (::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0))
                status = 'U';
            const int listening = status == 'R' ? listenAt(reach, name, port) : -1;
            if (status == 'R' && listening < 0)
                status = 'B';
            if (::write(ready[1], &status, 1) != 1 || status != 'R')
                ::_exit(1);
            serve(listening, hold[0], record[1], serving);
            if (reach == Reach::UnixPath)
                ::unlink(name.constData());
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        ::close(record[1]);
        m_hold = hold[1];
        m_record = record[0];
        char status = 0;
        struct pollfd wait = {ready[0], POLLIN, 0};
        if (m_pid < 0 || ::poll(&wait, 1, int(orvtest::scaledMs(10000))) != 1 || ::read(ready[0], &status, 1) != 1)
            m_error = QStringLiteral("the server did not start");
        else if (status == 'L')
            m_error = QStringLiteral("the kernel refused a login uid here");
        else if (status != 'R')
            m_error = QStringLiteral("the server could not listen (%1)").arg(status);
        ::close(ready[0]);
    }
    // A bus's server at `name` (a path, or an abstract name when
    // `abstract`) that accepts nobody.
    Listener(const QByteArray& name, bool abstract, uid_t uid)
        : Listener(abstract ? Reach::Unix : Reach::UnixPath, name, 0, uid, -1, Serving{false, false, true, {}})
    {
    }
    ~Listener() { received(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    QString error() const { return m_error; }
    pid_t pid() const { return m_pid; }

    // Ends the server; what its clients sent, all together.
    QByteArray received()
    {
        if (m_hold >= 0) {
            ::close(m_hold);
            m_hold = -1;
        }
        if (m_record >= 0) {
            QDeadlineTimer bound(orvtest::scaledMs(10000));
            char chunk[4096];
            for (;;) {
                struct pollfd wait = {m_record, POLLIN, 0};
                if (::poll(&wait, 1, int(qMax<qint64>(0, bound.remainingTime()))) != 1)
                    break;
                const ssize_t got = ::read(m_record, chunk, sizeof chunk);
                if (got <= 0)
                    break;
                m_received.append(chunk, int(got));
            }
            ::close(m_record);
            m_record = -1;
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {}
            m_pid = -1;
        }
        return m_received;
    }

private:
    static int listenAt(Reach reach, const QByteArray& name, quint16 port)
    {
        struct sockaddr_storage storage = {};
        socklen_t length = 0;
        if (reach == Reach::Unix || reach == Reach::UnixPath) {
            auto* address = reinterpret_cast<struct sockaddr_un*>(&storage);
            address->sun_family = AF_UNIX;
            // An abstract name after a 0, a path ended by one.
            const size_t offset = reach == Reach::Unix ? 1 : 0;
            std::memcpy(address->sun_path + offset, name.constData(),
                        std::min(size_t(name.size()), sizeof address->sun_path - 2));
            length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        } else if (reach == Reach::Loopback4) {
            auto* address = reinterpret_cast<struct sockaddr_in*>(&storage);
            address->sin_family = AF_INET;
            address->sin_port = htons(port);
            address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof *address;
        } else {
            auto* address = reinterpret_cast<struct sockaddr_in6*>(&storage);
            address->sin6_family = AF_INET6;
            address->sin6_port = htons(port);
            address->sin6_addr = in6addr_loopback;
            length = sizeof *address;
        }
        const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        if (fd < 0 || (reach == Reach::Loopback6 && ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0)
            || ::bind(fd, reinterpret_cast<const sockaddr*>(&storage), length) != 0 || ::listen(fd, 16) != 0)
            return -1;
        return fd;
    }

    // A judge that has its verdict closes before the rest of the answers.
    static void reply(int fd, const QByteArray& bytes)
    {
        (void)!::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }

    // Answers what each client asks until the hold closes.
    static void serve(int listening, int hold, int record, const Serving& serving)
    {
        struct Client
        {
            int fd;
            QByteArray buffer;
            bool setUp = false;
            quint32 base = 0;
            quint16 sequence = 0;
        };
        std::vector<Client> clients;
        for (;;) {
            std::vector<struct pollfd> waits{{hold, POLLIN, 0}, {listening, short(serving.accepts ? POLLIN : 0), 0}};
            for (const Client& client : clients)
                waits.push_back({client.fd, POLLIN, 0});
            if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR)
                return;
            if (waits[0].revents)
                return;
            // The clients polled; one accepted now is read at the next turn.
            const size_t polled = clients.size();
            if (waits[1].revents & POLLIN) {
                const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                    clients.push_back({fd, {}, false, 0, 0});
            }
            for (size_t i = 0; i < polled; ++i) {
                if (!waits[i + 2].revents)
                    continue;
                Client& client = clients[i];
                char chunk[4096];
                const ssize_t got = ::read(client.fd, chunk, sizeof chunk);
                if (got <= 0) {
                    ::close(client.fd);
                    client.fd = -1;
                    continue;
                }
                (void)!::write(record, chunk, size_t(got));
                client.buffer.append(chunk, int(got));
                if (!serving.answers)
                    continue;
                const auto word = [&client](int at) {
                    return int(quint8(client.buffer[at])) | int(quint8(client.buffer[at + 1])) << 8;
                };
                if (!client.setUp && client.buffer.size() >= 12) {
                    const int nameSize = word(6);
                    const int dataSize = word(8);
                    const int whole = 12 + (nameSize + 3) / 4 * 4 + (dataSize + 3) / 4 * 4;
                    if (client.buffer.size() < whole)
                        continue;
                    const QByteArray authName = client.buffer.mid(12, nameSize);
                    const QByteArray data = client.buffer.mid(12 + (nameSize + 3) / 4 * 4, dataSize);
                    client.buffer.remove(0, whole);
                    if (client.buffer.size() > 0
                        || (!serving.anyone && (authName != "MIT-MAGIC-COOKIE-1" || data != kRootsCookie))) {
                        // Failed, with a reason of 4 bytes.
                        reply(client.fd, QByteArray("\x00\x04\x0b\x00\x00\x00\x01\x00no! ", 12));
                        continue;
                    }
                    client.setUp = true;
                    // Success: the client's XID base, no vendor, one screen
                    // (its root window 0x100) without depths, no formats.
                    QByteArray setup("\x01\x00\x0b\x00\x00\x00\x12\x00", 8);
                    QByteArray body(72, '\0');
                    const quint32 base = quint32(client.fd) << 21;
                    for (int i = 0; i < 4; ++i)
                        body[4 + i] = char((base >> (8 * i)) & 0xff);
                    body[20] = 1;
                    body[32 + 1] = 1;
                    reply(client.fd, setup + body);
                    client.base = base;
                }
                // The requests, each answered with its sequence number.
                while (client.setUp && client.buffer.size() >= 4) {
                    const int whole = word(2) * 4;
                    if (whole < 4 || client.buffer.size() < whole)
                        break;
                    const QByteArray request = client.buffer.left(whole);
                    client.buffer.remove(0, whole);
                    const quint16 sequence = ++client.sequence;
                    const auto longBytes = [](quint32 value) {
                        QByteArray out(4, '\0');
                        for (int i = 0; i < 4; ++i)
                            out[i] = char((value >> (8 * i)) & 0xff);
                        return out;
                    };
                    const auto replyOf = [&](char data, const QByteArray& fields, const QByteArray& body) {
                        QByteArray header(32, '\0');
                        header[0] = 1;
                        header[1] = data;
                        header[2] = char(sequence & 0xff);
                        header[3] = char(sequence >> 8);
                        header.replace(4, 4, longBytes(quint32((body.size() + 3) / 4)));
                        header.replace(8, fields.size(), fields);
                        return header + body + QByteArray((4 - body.size() % 4) % 4, '\0');
                    };
                    const quint8 opcode = quint8(request[0]);
                    if (opcode == 110) {
                        QByteArray body;
                        for (const auto& host : serving.hosts) {
                            body += char(host.first);
                            body += '\0';
                            body += char(host.second.size() & 0xff);
                            body += char(host.second.size() >> 8);
                            body += host.second + QByteArray((4 - host.second.size() % 4) % 4, '\0');
                        }
                        reply(client.fd, replyOf(serving.accessOn ? 1 : 0, QByteArray(1, char(serving.hosts.size())),
                                                 body));
                    } else if (opcode == 98) {
                        const bool present = serving.resource && request.mid(8, 10) == "X-Resource";
                        reply(client.fd, replyOf(0, present ? QByteArray("\x01\x8c", 2) : QByteArray(2, '\0'), {}));
                    } else if (opcode == 16) {
                        const bool known = !serving.accessibilityBus.isNull() && request.mid(8, 10) == "AT_SPI_BUS";
                        reply(client.fd, replyOf(0, longBytes(known ? 300 : 0), {}));
                    } else if (opcode == 0x8c && quint8(request[1]) == 4) {
                        // Every client: its XID base, and its process when
                        // known (a Unix client's peer).
                        QByteArray body;
                        int count = 0;
                        const auto add = [&](quint32 base, qint64 pid) {
                            body += longBytes(base) + longBytes(1) + longBytes(0);
                            ++count;
                            if (pid > 0) {
                                body += longBytes(base) + longBytes(2) + longBytes(4) + longBytes(quint32(pid));
                                ++count;
                            }
                        };
                        add(0, ::getpid());
                        for (const Client& other : clients) {
                            struct ucred peer = {};
                            socklen_t size = sizeof peer;
                            const bool known = other.fd >= 0
                                               && ::getsockopt(other.fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
                                               && peer.pid > 0;
                            if (other.fd >= 0 && other.setUp)
                                add(other.base, known ? peer.pid : -1);
                        }
                        quint32 ghost = 0x7f000000;
                        for (const qint64 pid : serving.otherClients)
                            add(ghost += 0x200000, pid);
                        reply(client.fd, replyOf(0, longBytes(quint32(count)), body));
                    } else if (opcode == 20) {
                        const QByteArray value = serving.accessibilityBus;
                        reply(client.fd, replyOf(8, longBytes(31) + longBytes(0) + longBytes(quint32(value.size()))
                                                        + QByteArray(12, '\0'),
                                                 value));
                    } else {
                        // An error: no such request.
                        QByteArray error(32, '\0');
                        error[1] = 1;
                        error[2] = char(sequence & 0xff);
                        error[3] = char(sequence >> 8);
                        reply(client.fd, error);
                    }
                }
            }
            clients.erase(std::remove_if(clients.begin(), clients.end(), [](const Client& c) { return c.fd < 0; }),
                          clients.end());
        }
    }

    pid_t m_pid = -1;
    int m_hold = -1;
    int m_record = -1;
    QString m_error;
    QByteArray m_received;
};

bool makeLink(const QString& at, const QString& to, uid_t owner)
{
    const QByteArray name = QFile::encodeName(at);
    return ::symlink(QFile::encodeName(to).constData(), name.constData()) == 0
           && ::lchown(name.constData(), owner, owner) == 0;
}

bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// What `actual` has that `expected` has not, and the other way round.
QByteArray differences(const Environment& actual, const Environment& expected)
{
    QByteArray out;
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()) || expected.value(it.key()) != it.value())
            out += "\n  has " + it.key() + '=' + it.value();
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()) || actual.value(it.key()) != it.value())
            out += "\n  expected " + it.key() + '=' + it.value();
    }
    return out;
}

// "NAME=value" or "NAME" (unset), "@" in a value standing for the
// fixture's folder before a "/", "<home>" for root's home, "<path>" for the system's
// search path, "<runtime>" for the runtime folder root gets.
using Assignments = QStringList;

} // namespace

class tst_RootPlaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settles_data();
    void settles();
    void nothingElseKept();
    void programsReadOnlyKeptVariables();
    void programSaysItOnce_data();
    void programSaysItOnce();
    void runtimeFallback_data();
    void runtimeFallback();
    void displayPlaces_data();
    void displayPlaces();
    void displaysAndBuses_data();
    void displaysAndBuses();
    void judgesRealServers_data();
    void judgesRealServers();
    void qtArguments_data();
    void qtArguments();
    void qtArgumentsSaid();
    void programsGiveQtSettledArguments();

private:
    QString expand(const QString& value) const;
    // Exactly the variables the assignments name; TMPDIR the fixture's
    // sticky folder unless they name it, so that a runtime folder made in
    // the temporary one is made in the fixture.
    // The environment of `assignments`, with the test's temporary folder.
    Environment environmentOf(const Assignments& assignments) const;

    orvtest::TempDir m_dir;
    QString m_base;
    Environment m_saved;
};

void tst_RootPlaces::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("the settling acts only for root: run as root");
    QVERIFY(m_dir.isValid());
    m_base = m_dir.path();
    // Root's folders, a user's folders in and beside them, a sticky folder
    // (as /tmp) with entries of both, a folder of root's that a group may
    // write, and one that a user may write through its access list.
    QVERIFY(makeFolder(m_base + QStringLiteral("/root/config"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/root/run"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/root"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/user/home"), kNobody));
    QVERIFY(makeFolder(m_base + QStringLiteral("/user"), kNobody));
    QVERIFY(makeFolder(m_base + QStringLiteral("/user/roots"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/sticky/users"), kNobody));
    QVERIFY(makeFolder(m_base + QStringLiteral("/sticky/roots"), 0));
    QVERIFY(makeFolder(m_base + QStringLiteral("/sticky"), 0));
    QCOMPARE(::chmod(QFile::encodeName(m_base + QStringLiteral("/sticky")).constData(), 01777), 0);
    QVERIFY(makeFolder(m_base + QStringLiteral("/tmp"), 0));
    QCOMPARE(::chmod(QFile::encodeName(m_base + QStringLiteral("/tmp")).constData(), 01777), 0);
    QVERIFY(makeFolder(m_base + QStringLiteral("/group/home"), 0));
    QCOMPARE(::chmod(QFile::encodeName(m_base + QStringLiteral("/group")).constData(), 0775), 0);
    QVERIFY(makeFolder(m_base + QStringLiteral("/listed/home"), 0));
    QVERIFY(orvtest::setList(m_base + QStringLiteral("/listed"), orvtest::kAccessList,
                             QStringLiteral("user::rwx,user:65534:rwx,group::r-x,mask::rwx,other::r-x")));
    QVERIFY(makeFile(m_base + QStringLiteral("/root/cookie"), 0, 0600));
    QVERIFY(makeFile(m_base + QStringLiteral("/user/cookie"), kNobody, 0600));
    QVERIFY(makeFile(m_base + QStringLiteral("/root/open-cookie"), 0, 0666));
    // Programs: root's, one that others may change, and the user's.
    QVERIFY(makeFile(m_base + QStringLiteral("/root/program"), 0, 0755));
    QVERIFY(makeFile(m_base + QStringLiteral("/root/open-program"), 0, 0777));
    QVERIFY(makeFile(m_base + QStringLiteral("/user/program"), kNobody, 0755));
    QVERIFY(makeSocket(m_base + QStringLiteral("/root/socket")));
    // Links: root's in root's folder to root's folder, root's to the
    // user's, the user's to root's folder (in the user's folder and in the
    // sticky one), and a chain of root's links that ends in the user's.
    QVERIFY(makeLink(m_base + QStringLiteral("/root/to-roots"), m_base + QStringLiteral("/root/config"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/root/to-users"), m_base + QStringLiteral("/user/home"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/user/to-roots"), m_base + QStringLiteral("/root/config"), kNobody));
    QVERIFY(makeLink(m_base + QStringLiteral("/sticky/users-link"), m_base + QStringLiteral("/root/config"), kNobody));
    QVERIFY(makeLink(m_base + QStringLiteral("/sticky/roots-link"), QStringLiteral("roots"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/root/chain"), QStringLiteral("../root/to-users"), 0));
    QVERIFY(makeLink(m_base + QStringLiteral("/root/program-link"), m_base + QStringLiteral("/user/program"), 0));
    // The display's authority: the user's, root's own, and what no one
    // reads as an authority file.
    QVERIFY(writeFile(m_base + QStringLiteral("/user/xauth"), kNobody, "the user's cookie"));
    QVERIFY(writeFile(m_base + QStringLiteral("/user/home/.Xauthority"), kNobody, "the user's home's cookie"));
    QVERIFY(writeFile(m_base + QStringLiteral("/user/xauth-other"), kNobody - 1, "another user's cookie"));
    QVERIFY(writeFile(m_base + QStringLiteral("/user/xauth-big"), kNobody, QByteArray(65 * 1024 + 1, 'x')));
    // Root's: a cookie for every display (as xauth writes for a wild
    // entry), and one with cookies for others only: another display of
    // this host, another host.
    const QByteArray roots = authorityEntry(0xffff, {}, {}, kRootsCookie);
    QVERIFY(writeFile(m_base + QStringLiteral("/root/xauth"), 0, roots));
    QVERIFY(writeFile(m_base + QStringLiteral("/root/.Xauthority"), 0, roots));
    QVERIFY(writeFile(m_base + QStringLiteral("/root/xauth-elsewhere"), 0,
                      authorityEntry(256, hostName(), "7", kRootsCookie)
                          + authorityEntry(256, "not-" + hostName(), {}, kRootsCookie)));
    QVERIFY(makeLink(m_base + QStringLiteral("/user/xauth-link"), m_base + QStringLiteral("/root/xauth"), kNobody));
    const QByteArray fifo = QFile::encodeName(m_base + QStringLiteral("/user/xauth-fifo"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(::chown(fifo.constData(), kNobody, kNobody), 0);
    m_saved = wholeEnvironment();
}

void tst_RootPlaces::init()
{
    QThreadPool::globalInstance()->waitForDone();
}

// This process's environment is never changed: the settling runs in
// children (inChild).
void tst_RootPlaces::cleanup()
{
    QCOMPARE(wholeEnvironment(), m_saved);
}

QString tst_RootPlaces::expand(const QString& value) const
{
    QString out = value;
    out.replace(QStringLiteral("@/"), m_base + QLatin1Char('/'));
    out.replace(QStringLiteral("<home>"), passwdHome());
    out.replace(QStringLiteral("<path>"), QLatin1String(kSystemPath));
    out.replace(QStringLiteral("<bus>"), QString::fromLatin1(defaultBus()));
    return out;
}

Environment tst_RootPlaces::environmentOf(const Assignments& assignments) const
{
    Environment environment;
    environment.insert("TMPDIR", QFile::encodeName(m_base + QStringLiteral("/tmp")));
    for (const QString& assignment : assignments) {
        const int equals = assignment.indexOf(QLatin1Char('='));
        if (equals <= 0)
            qFatal("not an assignment: %s", qPrintable(assignment));
        environment.insert(assignment.left(equals).toLatin1(), QFile::encodeName(expand(assignment.mid(equals + 1))));
    }
    return environment;
}

void tst_RootPlaces::settles_data()
{
    QTest::addColumn<Assignments>("given");
    // The variables that change, beyond those root always gets (PATH, USER,
    // LOGNAME, SHELL, a runtime folder): "NAME=value" or "NAME" (dropped).
    QTest::addColumn<Assignments>("changed");
    // The variables the line names.
    QTest::addColumn<QStringList>("said");
    // The variables dropped for not being kept at all.
    QTest::addColumn<int>("others");
    QTest::addColumn<bool>("asUser");

    QTest::newRow("nothing set: root's home, without a word")
        << Assignments{} << Assignments{} << QStringList{} << 0 << false;
    QTest::newRow("root's own session: kept, the unknown dropped without a word")
        << Assignments{"HOME=@/root",
                       "XDG_CONFIG_HOME=@/root/config",
                       "XDG_DATA_HOME=@/root/not-yet/data",
                       "XDG_CACHE_HOME=@/root/config",
                       "XDG_STATE_HOME=@/root",
                       "XDG_RUNTIME_DIR=@/root/run",
                       "TMPDIR=@/root",
                       "XDG_DATA_DIRS=@/root:/usr/share:@/root/not-yet",
                       "XDG_CONFIG_DIRS=/etc/xdg",
                       "LANG=de_DE.UTF-8",
                       "LANGUAGE=de:en",
                       "LC_MESSAGES=C",
                       "LC_IDENTIFICATION=en_GB.UTF-8@euro",
                       "TZ=Europe/Berlin",
                       "TERM=xterm-256color",
                       "XDG_CURRENT_DESKTOP=ubuntu:GNOME",
                       "QT_QPA_PLATFORM=xcb",
                       "QT_SCREEN_SCALE_FACTORS=DP-1=1.5;HDMI-2=2",
                       "QT_LOGGING_RULES=*.debug=false;IPC.debug=true",
                       "XMODIFIERS=@im=ibus",
                       "ORV_CONFIGD_EXE=@/root/program",
                       "ORV_CORE_ENGINE=@/root/cookie",
                       "ORV_PUBLIC_SOCKET=@/root/socket",
                       "ORV_MAX_FORKS=4",
                       "PATH=/usr/bin:/bin",
                       "USER=someone",
                       "SSH_AUTH_SOCK=@/root/agent",
                       "GNOME_TERMINAL_SCREEN=/org/gnome/Terminal/screen/1",
                       "KRB5CCNAME=FILE:@/root/cc"}
        << Assignments{"PATH=<path>", "SSH_AUTH_SOCK", "GNOME_TERMINAL_SCREEN", "KRB5CCNAME"} << QStringList{} << 3
        << false;
    // A user's environment kept by sudo -E, su or doas: each way that led
    // root's writes or runs into the user's hands.
    QTest::newRow("a user's environment kept") << Assignments{"HOME=@/user/home",
                                                              "XDG_RUNTIME_DIR=@/user/home",
                                                              "PULSE_CLIENTCONFIG=@/user/home/client.conf",
                                                              "XDG_DATA_DIRS=@/user/home/share:/usr/share:@/user/roots",
                                                              "DBUS_SESSION_BUS_ADDRESS=unixexec:path=@/user/program",
                                                              "QT_PLUGIN_PATH=@/user/home/plugins",
                                                              "LD_LIBRARY_PATH=@/user/home/lib",
                                                              "GCONV_PATH=@/user/home/gconv",
                                                              "ORV_INVENTED_BY_THE_USER=1",
                                                              "LANG=@/user/home/locale",
                                                              "ORV_CONFIGD_EXE=@/user/program",
                                                              "PATH=@/user/home/bin:/usr/bin",
                                                              "DISPLAY=otherhost:1"}
                                               << Assignments{"HOME=<home>",
                                                              "XAUTHORITY=<copy>",
                                                              "XDG_RUNTIME_DIR=<runtime>",
                                                              "PULSE_CLIENTCONFIG",
                                                              "XDG_DATA_DIRS=/usr/share",
                                                              "DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null",
                                                              "QT_PLUGIN_PATH",
                                                              "LD_LIBRARY_PATH",
                                                              "GCONV_PATH",
                                                              "ORV_INVENTED_BY_THE_USER",
                                                              "LANG",
                                                              "ORV_CONFIGD_EXE",
                                                              "PATH=<path>"}
                                               << QStringList{"HOME",
                                                              "XAUTHORITY",
                                                              "XDG_RUNTIME_DIR",
                                                              "XDG_DATA_DIRS",
                                                              "DBUS_SESSION_BUS_ADDRESS",
                                                              "LANG",
                                                              "ORV_CONFIGD_EXE",
                                                              "PATH"}
                                               << 5 << false;
    // Without a display, an authority is of no use: dropped.
    QTest::newRow("a user's home, the display's authority named, no display")
        << Assignments{"HOME=@/user/home", "XAUTHORITY=@/user/home/.Xauthority-x"}
        << Assignments{"HOME=<home>", "XAUTHORITY"} << QStringList{"HOME"} << 0 << false;
    QTest::newRow("root's folder in a user's")
        << Assignments{"HOME=@/user/roots", "XAUTHORITY=/x"} << Assignments{"HOME=<home>", "XAUTHORITY"}
        << QStringList{"HOME"} << 0 << false;
    QTest::newRow("root's folder in one a group may write")
        << Assignments{"XDG_DATA_HOME=@/group/home"} << Assignments{"XDG_DATA_HOME"} << QStringList{"XDG_DATA_HOME"}
        << 0 << false;
    QTest::newRow("root's folder in one a user may write by its access list")
        << Assignments{"XDG_CACHE_HOME=@/listed/home", "XDG_STATE_HOME=@/listed"}
        << Assignments{"XDG_CACHE_HOME", "XDG_STATE_HOME"} << QStringList{"XDG_CACHE_HOME", "XDG_STATE_HOME"} << 0
        << false;
    QTest::newRow("root's folder in a sticky one kept, the sticky one itself not")
        << Assignments{"HOME=@/sticky/roots", "XDG_CONFIG_HOME=@/sticky/roots-link", "XDG_DATA_HOME=@/sticky",
                       "TMPDIR=@/sticky"}
        << Assignments{"XDG_DATA_HOME"} << QStringList{"XDG_DATA_HOME"} << 0 << false;
    QTest::newRow("a user's folder or link in a sticky one, a name not made there yet")
        << Assignments{"TMPDIR=@/sticky/users", "XDG_CONFIG_HOME=@/sticky/users-link", "TEMP=@/sticky/nobody-yet",
                       "XDG_CACHE_HOME=@/sticky/nobody-yet", "XDG_RUNTIME_DIR=@/root/run"}
        << Assignments{"TMPDIR=/tmp", "XDG_CONFIG_HOME", "TEMP=/tmp", "XDG_CACHE_HOME"}
        << QStringList{"TMPDIR", "XDG_CONFIG_HOME", "TEMP", "XDG_CACHE_HOME"} << 0 << false;
    QTest::newRow("links: root's to root's kept, to the user's and the user's own not")
        << Assignments{"XDG_CONFIG_HOME=@/root/to-roots", "XDG_DATA_HOME=@/root/to-users",
                       "XDG_CACHE_HOME=@/user/to-roots", "XDG_STATE_HOME=@/root/chain/deeper"}
        << Assignments{"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}
        << QStringList{"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"} << 0 << false;
    QTest::newRow("a user's temporary folders")
        << Assignments{"TMPDIR=@/user/home", "TMP=@/user", "TEMPDIR=@/user/roots", "XDG_RUNTIME_DIR=@/root/run"}
        << Assignments{"TMPDIR=/tmp", "TMP=/tmp", "TEMPDIR=/tmp"} << QStringList{"TMPDIR", "TMP", "TEMPDIR"} << 0
        << false;
    QTest::newRow("\".\" and \"..\" parts, relative and empty values")
        << Assignments{"HOME=@/root/../root", "XDG_CONFIG_HOME=@/root/./config",
                       "XDG_DATA_HOME=", "XDG_CACHE_HOME=@/root/config/..", "XDG_RUNTIME_DIR=run"}
        << Assignments{"HOME=<home>", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR=<runtime>"}
        << QStringList{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"} << 0 << false;
    QTest::newRow("an empty home") << Assignments{"HOME="} << Assignments{"HOME=<home>"} << QStringList{"HOME"} << 0
                                   << false;
    QTest::newRow("other writers' variables dropped even when root's")
        << Assignments{"ICEAUTHORITY=@/root/ice",      "PULSE_COOKIE=@/root/cookie", "PULSE_RUNTIME_PATH=@/root",
                       "MESA_SHADER_CACHE_DIR=@/root", "FONTCONFIG_PATH=@/root",     "KRB5_TRACE=@/root/trace"}
        << Assignments{"ICEAUTHORITY",          "PULSE_COOKIE",    "PULSE_RUNTIME_PATH",
                       "MESA_SHADER_CACHE_DIR", "FONTCONFIG_PATH", "KRB5_TRACE"}
        << QStringList{} << 6 << false;
    QTest::newRow("folder lists: the user's entries left out, none left unset")
        << Assignments{"XDG_DATA_DIRS=@/user/home:@/root/config:@/sticky", "XDG_CONFIG_DIRS=@/user:@/group/home:"}
        << Assignments{"XDG_DATA_DIRS=@/root/config", "XDG_CONFIG_DIRS"}
        << QStringList{"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"} << 0 << false;
    QTest::newRow("programs, files and sockets of the suite")
        << Assignments{"ORV_CONFIGD_EXE=@/root/not-yet",
                       "ORV_FILE_CHECK_EXE=@/root/open-program",
                       "ORV_SCAN_ENGINE_EXE=@/root/program-link",
                       "ORV_CORE_ENGINE=@/user/cookie",
                       "ORV_VIRUS_BASE=@/user/home",
                       "ORV_PUBLIC_SOCKET=@/root/cookie"}
        << Assignments{"ORV_FILE_CHECK_EXE", "ORV_SCAN_ENGINE_EXE", "ORV_CORE_ENGINE", "ORV_VIRUS_BASE",
                       "ORV_PUBLIC_SOCKET"}
        << QStringList{"ORV_FILE_CHECK_EXE", "ORV_SCAN_ENGINE_EXE", "ORV_CORE_ENGINE", "ORV_VIRUS_BASE",
                       "ORV_PUBLIC_SOCKET"}
        << 0 << false;
    QTest::newRow("values: a path or \"..\" where a name belongs")
        << Assignments{"LANG=../../home/user/locale",
                       "LC_ALL=de_DE/x",
                       "TERM=../x",
                       "TZ=/home/user/zone",
                       "TZ=:/etc/x",
                       "QT_QPA_PLATFORM=linuxfb:fb=/dev/fb0",
                       "WAYLAND_DISPLAY=/run/user/1000/wayland-0",
                       "QT_STYLE_OVERRIDE=fusion",
                       "QT_LOGGING_RULES=a/b.debug=true",
                       "ORV_MAX_FORKS=4x",
                       "ORV_MAX_FORKS_PER_FILE=",
                       "QT_SCALE_FACTOR=1.5",
                       "QT_FONT_DPI=96dpi",
                       "XDG_CURRENT_DESKTOP=KDE"}
        << Assignments{"LANG",
                       "LC_ALL",
                       "TERM",
                       "TZ",
                       "QT_QPA_PLATFORM",
                       "WAYLAND_DISPLAY",
                       "QT_LOGGING_RULES",
                       "ORV_MAX_FORKS",
                       "ORV_MAX_FORKS_PER_FILE",
                       "QT_FONT_DPI"}
        << QStringList{"LANG",
                       "LC_ALL",
                       "TERM",
                       "TZ",
                       "QT_QPA_PLATFORM",
                       "WAYLAND_DISPLAY",
                       "QT_LOGGING_RULES",
                       "ORV_MAX_FORKS",
                       "ORV_MAX_FORKS_PER_FILE",
                       "QT_FONT_DPI"}
        << 0 << false;
    QTest::newRow("a time zone rule and a zone's name kept, one with \"..\" not")
        << Assignments{"TZ=CET-1CEST,M3.5.0,M10.5.0/3"} << Assignments{} << QStringList{} << 0 << false;
    QTest::newRow("a time zone out of the zones' folder")
        << Assignments{"TZ=Europe/../../../home/user/zone"} << Assignments{"TZ"} << QStringList{"TZ"} << 0 << false;
    // Their shapes; whose server is there, in displaysAndBuses.
    for (const char* address : {"unix:path=/run/user/0/bus;unixexec:path=/bin/sh", "tcp:host=localhost,port=1",
                                "unix:tmpdir=/tmp", "unix:path=/x,argv0=y", "nonce-tcp:", "", ";", "autolaunch:",
                                "unix:abstract=/tmp/dbus-x,guid=12;autolaunch:", "unix:path=@/root/socket"})
        QTest::addRow("a session bus dropped: %s", address)
            << Assignments{QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + address}
            << Assignments{"DBUS_SESSION_BUS_ADDRESS=<bus>"} << QStringList{"DBUS_SESSION_BUS_ADDRESS"} << 0 << false;
    // Only a platform that draws on the local display: none that serves the
    // window to others.
    for (const char* platform : {"xcb", "wayland", "wayland-egl", "offscreen", "minimal", "xcb;offscreen",
                                 "offscreen:enable_fonts", "xcb:nograb:x11_1"})
        QTest::addRow("a platform kept: %s", platform) << Assignments{QStringLiteral("QT_QPA_PLATFORM=") + platform}
                                                       << Assignments{} << QStringList{} << 0 << false;
    for (const char* platform :
         {"vnc", "vnc:size=800x600", "linuxfb", "eglfs", "webgl:port=8080", "minimalegl", "xcb:fonts=/x", "xcbx", ";"})
        QTest::addRow("a platform dropped: %s", platform)
            << Assignments{QStringLiteral("QT_QPA_PLATFORM=") + platform} << Assignments{"QT_QPA_PLATFORM"}
            << QStringList{"QT_QPA_PLATFORM"} << 0 << false;
    QTest::newRow("a platform list: only the local ones kept")
        << Assignments{"QT_QPA_PLATFORM=vnc;xcb;webgl:port=8080;offscreen"}
        << Assignments{"QT_QPA_PLATFORM=xcb;offscreen"} << QStringList{"QT_QPA_PLATFORM"} << 0 << false;
    const std::vector<std::string>& kept = orv::rootPlaceVariables();
    if (std::find(kept.cbegin(), kept.cend(), "ORV_GUI_TEST_CONTROL") != kept.cend())
        QTest::newRow("test builds: the control sockets and the sanitizers' options")
            << Assignments{"ORV_GUI_TEST_CONTROL=@/root/not-yet",       "ORV_AGENT_TEST_CONTROL=@/root/socket",
                           "ORV_AUTH_TEST_CONTROL=@/user/home/control", "ASAN_OPTIONS=detect_leaks=1",
                           "LSAN_OPTIONS=suppressions=@/root/cookie",   "ASAN_SYMBOLIZER_PATH=@/user/program"}
            << Assignments{"ORV_AUTH_TEST_CONTROL", "ASAN_SYMBOLIZER_PATH"}
            << QStringList{"ORV_AUTH_TEST_CONTROL", "ASAN_SYMBOLIZER_PATH"} << 0 << false;
    QTest::newRow("not root: nothing changes") << Assignments{"HOME=@/user/home",
                                                              "XDG_CONFIG_HOME=@/sticky/users-link",
                                                              "TMPDIR=@/user/home",
                                                              "XDG_RUNTIME_DIR=@/user/home",
                                                              "LD_LIBRARY_PATH=@/user/home",
                                                              "ORV_INVENTED_BY_THE_USER=1",
                                                              "PATH=@/user/home/bin",
                                                              "TMP=tmp"}
                                               << Assignments{} << QStringList{} << 0 << true;
}

void tst_RootPlaces::settles()
{
    QFETCH(Assignments, given);
    QFETCH(Assignments, changed);
    QFETCH(QStringList, said);
    QFETCH(int, others);
    QFETCH(bool, asUser);

    const Environment givenEnvironment = environmentOf(given);
    Environment expected = givenEnvironment;
    if (!asUser) {
        const struct passwd* entry = ::getpwuid(0);
        QVERIFY(entry && entry->pw_shell);
        for (const char* name : {"USER", "LOGNAME"})
            expected.insert(name, rootsName().toLocal8Bit());
        expected.insert("SHELL", entry->pw_shell);
        expected.insert("PATH", kSystemPath);
        // Root's own home when none is given; always a bus: none when root
        // has none of its own.
        if (!expected.contains("HOME"))
            expected.insert("HOME", QFile::encodeName(passwdHome()));
        expected.insert("DBUS_SESSION_BUS_ADDRESS", defaultBus());
    }
    for (const QString& change : changed) {
        const int equals = change.indexOf(QLatin1Char('='));
        const QByteArray name = (equals < 0 ? change : change.left(equals)).toLatin1();
        if (equals < 0)
            expected.remove(name);
        else
            expected.insert(name, QFile::encodeName(expand(change.mid(equals + 1))));
    }
    // Root always has a runtime folder: its own, else one in the temporary
    // folder as settled.
    const QByteArray runtime = rootsRuntimeFolderUsable()
                                   ? QByteArray("/run/user/0")
                                   : expected.value("TMPDIR", "/tmp") + "/runtime-" + rootsName().toLocal8Bit();
    if (!asUser && (!expected.contains("XDG_RUNTIME_DIR") || expected.value("XDG_RUNTIME_DIR") == "<runtime>"))
        expected.insert("XDG_RUNTIME_DIR", runtime);

    const QByteArray result = inChild([&givenEnvironment, asUser](QDataStream& out) {
        replaceEnvironment(givenEnvironment);
        orv::RootSettling settling;
        const bool ran = orvtest::makeAs(asUser ? kNobody : 0, [&settling] {
            settling = orv::settleRootPlaces();
            return true;
        });
        out << ran << wholeEnvironment() << settling.changes << qint32(settling.othersDropped);
    });
    QDataStream in(result);
    bool ran = false;
    Environment after;
    orv::RootSettling settling;
    qint32 othersDropped = 0;
    in >> ran >> after >> settling.changes >> othersDropped;
    settling.othersDropped = othersDropped;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(ran);

    // A private copy of the display's authority, by whichever number.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it.value() == "<copy>" && isCopyName(after.value(it.key())))
            it.value() = after.value(it.key());
    }
    QVERIFY2(after == expected, differences(after, expected).constData());
    QStringList names;
    for (const orv::PlaceChange& change : settling.changes)
        names << QString::fromStdString(change.name);
    names.sort();
    said.sort();
    QCOMPARE(names, said);
    QCOMPARE(settling.othersDropped, others);
    // The line names each change with the value it had and the one used
    // now, and counts the others; nothing at all when nothing was said.
    const QString line = QString::fromStdString(orv::rootPlacesLine(settling));
    QCOMPARE(line.isEmpty(), said.isEmpty());
    if (line.isEmpty())
        return;
    QVERIFY2(line.startsWith(QLatin1String(kLineStart)), qPrintable(line));
    QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
    for (const orv::PlaceChange& change : settling.changes) {
        const QString before = change.wasSet ? QLatin1Char('"') + QFile::decodeName(change.before.c_str()) + '"'
                                             : QStringLiteral("unset");
        const QString now = !change.said.empty() ? QString::fromStdString(change.said)
                            : change.isSet       ? " -> \"" + QFile::decodeName(change.after.c_str()) + '"'
                                                 : QStringLiteral(" -> unset");
        QVERIFY2(line.contains(QString::fromStdString(change.name) + QLatin1Char(' ') + before + now),
                 qPrintable(line));
        // The runtime folder Qt will use is named, never "unset".
        if (change.name == "XDG_RUNTIME_DIR")
            QCOMPARE(QByteArray::fromStdString(change.after), runtime);
    }
    const QString count = others == 1
                              ? QStringLiteral("; and 1 other variable that is not known to be safe was dropped")
                              : QStringLiteral("; and %1 other variables that are not known to be safe were "
                                               "dropped")
                                    .arg(others);
    QCOMPARE(line.endsWith(count), others > 0);
}

// Whatever the names, the environment settled holds only the table's
// variables: one added anywhere else (set after the table, or kept by a
// pattern) fails here.
void tst_RootPlaces::nothingElseKept()
{
    const std::vector<std::string>& kept = orv::rootPlaceVariables();
    // Names of every kind: libraries' own, near misses of kept ones, and
    // one made up for this run.
    QStringList names{"LD_PRELOAD",
                      "LD_AUDIT",
                      "GCONV_PATH",
                      "QT_PLUGIN_PATH",
                      "QT_QPA_PLATFORM_PLUGIN_PATH",
                      "QT_LOGGING_CONF",
                      "PULSE_SERVER",
                      "GTK_MODULES",
                      "GIO_EXTRA_MODULES",
                      "BROWSER",
                      "SESSION_MANAGER",
                      "FONTCONFIG_FILE",
                      "KRB5_CONFIG",
                      "LOCPATH",
                      "TZDIR",
                      "DBUS_SYSTEM_BUS_ADDRESS",
                      "LC_ALL_",
                      "lang",
                      "PATH_",
                      "XDG_DATA_DIRS_EXTRA",
                      "HOME2"};
    names << QStringLiteral("ORV_MADE_UP_%1").arg(::getpid());
    Assignments given;
    for (const QString& name : names)
        given << name + QStringLiteral("=@/root");
    // Every kept one too, with a value each of root's.
    for (const std::string& name : kept)
        given << QString::fromStdString(name) + QStringLiteral("=@/root");
    const Environment givenEnvironment = environmentOf(given);

    const QByteArray result = inChild([&givenEnvironment](QDataStream& out) {
        replaceEnvironment(givenEnvironment);
        const orv::RootSettling settling = orv::settleRootPlaces();
        out << wholeEnvironment() << settling.changes << qint32(settling.othersDropped);
    });
    QDataStream in(result);
    Environment after;
    orv::RootSettling settling;
    qint32 othersDropped = 0;
    in >> after >> settling.changes >> othersDropped;
    settling.othersDropped = othersDropped;
    QCOMPARE(in.status(), QDataStream::Ok);

    QCOMPARE(settling.othersDropped, names.size());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QVERIFY2(std::find(kept.cbegin(), kept.cend(), it.key().toStdString()) != kept.cend(), it.key().constData());
    // The table names each one once, and exactly: no pattern.
    for (const std::string& name : kept) {
        QCOMPARE(std::count(kept.cbegin(), kept.cend(), name), 1);
        QVERIFY2(
            QRegularExpression(QStringLiteral("\\A[A-Z][A-Z0-9_]*\\z")).match(QString::fromStdString(name)).hasMatch(),
            name.c_str());
    }
}

// Each variable that the programs read themselves is one that root keeps:
// one read but not in the table would be dropped without a word.
void tst_RootPlaces::programsReadOnlyKeptVariables()
{
    const std::vector<std::string>& kept = orv::rootPlaceVariables();
    // Read by name: getenv and Qt's readers with a literal name, and the
    // test control's variable that each program names.
    const QRegularExpression byName(QStringLiteral(
        R"re((?:getenv|qEnvironmentVariable\w*|startTestControl\s*\([^,]*,)\s*\(?\s*"([A-Za-z_][A-Za-z0-9_]*)")re"));
    const QRegularExpression anyReader(QStringLiteral(R"re(\b(?:getenv|qgetenv|qEnvironmentVariable\w*)\s*\()re"));
    // Readers of a name from a table of their own: each name of theirs.
    const QRegularExpression tableName(QStringLiteral(R"re("([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+|HOME|TMPDIR)")re"));
    const QStringList tableReaders{QStringLiteral("core/settingsplace.cpp"),
                                   QStringLiteral("ipc/environmentoverrides.cpp")};
    // A name that is no literal: only from such a table, or (the test
    // control) from the programs' calls that name it.
    const QRegularExpression unnamed(
        QStringLiteral(R"re(\b(?:getenv|qgetenv|qEnvironmentVariable\w*)\s*\(\s*(?!")(?!\)))re"));
    const QString source = QStringLiteral(ORV_SOURCE_DIR);
    QStringList missing;
    int read = 0;
    for (const char* folder : {"agent", "auth", "components", "core", "desktop", "ipc", "mainwindow", "pagekit",
                               "resources", "scan", "settings", "threats", "ui"}) {
        QDirIterator it(source + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(source.size() + 1);
            if (relative == QLatin1String("core/rootplaces.cpp"))
                continue;
            const QString text = QString::fromUtf8(orvtest::readAll(path));
            if (!anyReader.match(text).hasMatch() && !text.contains(QLatin1String("startTestControl(")))
                continue;
            if (!tableReaders.contains(relative) && relative != QLatin1String("ui/testcontrol.cpp")
                && unnamed.match(text).hasMatch())
                missing << relative + QStringLiteral(": a variable read by a name that is no literal");
            const QRegularExpression& pattern = tableReaders.contains(relative) ? tableName : byName;
            for (auto match = pattern.globalMatch(text); match.hasNext();) {
                const std::string name = match.next().captured(1).toStdString();
                ++read;
                if (std::find(kept.cbegin(), kept.cend(), name) == kept.cend())
                    missing << relative + QLatin1Char(':') + QString::fromStdString(name);
            }
        }
    }
    // The scan found the readers it is about (PATH, DISPLAY, the suite's own).
    QVERIFY2(read >= 15, qPrintable(QString::number(read)));
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void tst_RootPlaces::programSaysItOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("usersHome");
    // The line in the log file too (it exists in root's data folder).
    QTest::addColumn<bool>("logFile");
    // On a display that the program cannot reach: Qt ends it.
    QTest::addColumn<bool>("unreachable");

    for (const bool users : {true, false}) {
        const char* home = users ? "a user's home" : "root's own home";
        QTest::addRow("orvane-gui --version, %s", home)
            << QStringLiteral("orvane-gui") << QStringList{QStringLiteral("--version")} << users << false << false;
        QTest::addRow("orvane-gui-agent --version, %s", home)
            << QStringLiteral("orvane-gui-agent") << QStringList{QStringLiteral("--version")} << users << false
            << false;
        QTest::addRow("orvane-auth --version, %s", home)
            << QStringLiteral("orvane-auth") << QStringList{QStringLiteral("--version")} << users << false << false;
    }
    QTest::newRow("orvane-auth --version, a user's home, root's log")
        << QStringLiteral("orvane-auth") << QStringList{QStringLiteral("--version")} << true << true << false;
    // The line is said when the settling decides: before Qt ends the
    // program that cannot reach its display, the log file there or not.
    for (const char* program : {"orvane-gui", "orvane-gui-agent", "orvane-auth"}) {
        QTest::addRow("%s, a display it cannot reach", program)
            << QString::fromLatin1(program) << QStringList() << true << false << true;
        QTest::addRow("%s, a display it cannot reach, root's log", program)
            << QString::fromLatin1(program) << QStringList() << true << true << true;
    }
}

// A program run with a user's home: it takes root's home from the password
// database, so it runs in a mount namespace of its own where root's home is
// a folder of the test's; root's real home is never written.
void tst_RootPlaces::programSaysItOnce()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(bool, usersHome);
    QFETCH(bool, logFile);
    QFETCH(bool, unreachable);

    orvtest::TempDir dir;
    const QString rootsHome = dir.mkdir(QStringLiteral("roots-home"));
    QCOMPARE(::chmod(QFile::encodeName(rootsHome).constData(), 0700), 0);
    const QString log = rootsHome + QStringLiteral("/.local/share/orvane/%1/%1.log").arg(program);
    if (logFile) {
        QVERIFY(QDir().mkpath(QFileInfo(log).path()));
        QVERIFY(makeFile(log, 0, 0600));
    }
    const QString home = dir.filePath(QStringLiteral("user"));
    QVERIFY(makeFolder(home, kNobody));

    QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("*.debug=false"));
    // No runtime folder named (sudo -E, su -): Qt's fallback is not taken,
    // so it warns of nothing.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Variables of no use to the programs, dropped: said only with a user's
    // home.
    env.insert(QStringLiteral("ORV_INVENTED_BY_THE_USER"), home);
    if (usersHome) {
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), home + QStringLiteral("/client.conf"));
    }
    if (unreachable) {
        // A display number at which nothing listens, at both of xcb's
        // Unix places and its TCP port.
        int number = 0;
        for (int n = 2000 + ::getpid() % 30000; !number && n < 2000 + ::getpid() % 30000 + 100; ++n) {
            const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(n);
            if (!QFileInfo::exists(QString::fromLatin1(socket)) && !rootServes(socket, true))
                number = n;
        }
        QVERIFY(number > 0);
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    // The test's own folders (HOME, XDG_*, TMPDIR) are root's: kept. So is
    // the build tree where it lies below root's home (a clone there): its
    // first folder there is bound back in place.
    const QString below = QDir(passwdHome()).relativeFilePath(orvtest::programPath(program));
    const QString kept = below.startsWith(QLatin1String("..")) ? QString() : below.section(QLatin1Char('/'), 0, 0);
    const QString script = QStringLiteral("home=$1 pw=$2 kept=$3\n"
                                          "shift 3\n"
                                          "if [ -n \"$kept\" ]; then mkdir -p \"$home/$kept\" && mount --bind "
                                          "\"$pw/$kept\" \"$home/$kept\" || exit 1; fi\n"
                                          "mount --rbind \"$home\" \"$pw\" && exec \"$@\"");
    const orvtest::ProcessResult result = orvtest::runProgram(
        QStringLiteral("unshare"),
        QStringList{QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                    rootsHome, passwdHome(), kept, orvtest::programPath(program)}
            + args,
        env);
    if (result.exitCode != 0 && result.err.contains("unshare"))
        QSKIP(qPrintable(QStringLiteral("no mount namespace here: ") + QString::fromLocal8Bit(result.err)));
    const QByteArray output = result.out + result.err;
    if (unreachable) {
        // Ended by Qt, the line said before its reason.
        QVERIFY2(result.finished && (result.crashed || result.exitCode != 0), qPrintable(result.problem()));
        const int reason = result.err.indexOf("could not connect to display");
        QVERIFY2(reason > 0, output.constData());
        QVERIFY2(result.err.indexOf(kLineStart) >= 0 && result.err.indexOf(kLineStart) < reason, output.constData());
    } else {
        QVERIFY2(result.problem().isEmpty(),
                 qPrintable(result.problem() + QLatin1Char('\n') + QString::fromLocal8Bit(output)));
    }

    // Once on standard error, when the settling decided; once more in the
    // log file when there is one, and the program got as far as its log.
    const QByteArray logged = orvtest::readAll(log);
    QVERIFY2(output.count(kLineStart) == (usersHome ? 1 : 0), output.constData());
    QVERIFY2(logged.count(kLineStart) == (usersHome && logFile && !unreachable ? 1 : 0), logged.constData());
    if (usersHome) {
        for (const QByteArray& where : {result.err, logFile && !unreachable ? logged : result.err}) {
            QVERIFY2(where.contains(QByteArray(kLineStart) + " HOME \"" + QFile::encodeName(home) + "\" -> \""
                                    + QFile::encodeName(passwdHome()) + '"'),
                     where.constData());
            QVERIFY2(where.contains(" WARNING: "), where.constData());
            QVERIFY2(where.contains(" other variables that are not known to be safe were dropped"), where.constData());
            QVERIFY2(!where.contains("PULSE_CLIENTCONFIG") && !where.contains("ORV_INVENTED"), where.constData());
        }
    }
    QVERIFY2(!output.contains("QStandardPaths") && !logged.contains("QStandardPaths"), output.constData());
    // Nothing of root's left in the user's home.
    QCOMPARE(orvtest::ownedBy(home, 0), QStringList());
}

QTEST_GUILESS_MAIN(tst_RootPlaces)
#include "tst_rootplaces.moc"

void tst_RootPlaces::runtimeFallback_data()
{
    // What stands at Qt's fallback name "runtime-<user>" in a sticky
    // temporary folder before the program starts.
    QTest::addColumn<QString>("there");
    QTest::addColumn<bool>("runtimeNamed");
    QTest::addColumn<bool>("asUser");
    // Whether XDG_RUNTIME_DIR names a new folder of its own afterwards.
    QTest::addColumn<bool>("ownFolder");

    QTest::newRow("nothing: made, 0700") << QString() << false << false << false;
    QTest::newRow("root's own folder") << QStringLiteral("root's folder") << false << false << false;
    QTest::newRow("a user's link to root's folder") << QStringLiteral("user's link") << false << false << true;
    QTest::newRow("a user's folder") << QStringLiteral("user's folder") << false << false << true;
    QTest::newRow("a user's file") << QStringLiteral("user's file") << false << false << true;
    QTest::newRow("a runtime folder named") << QStringLiteral("user's link") << true << false << false;
    QTest::newRow("not root") << QStringLiteral("user's link") << false << true << false;
}

// Qt makes the fallback runtime folder itself, or takes the folder at its
// name and sets its mode to 0700 through a link: as root, what another user
// put at that name is never reached.
void tst_RootPlaces::runtimeFallback()
{
    QFETCH(QString, there);
    QFETCH(bool, runtimeNamed);
    QFETCH(bool, asUser);
    QFETCH(bool, ownFolder);

    orvtest::TempDir dir;
    const QString temporary = dir.path() + QStringLiteral("/tmp");
    QVERIFY(makeFolder(temporary, 0));
    QCOMPARE(::chmod(QFile::encodeName(temporary).constData(), 01777), 0);
    const QString target = dir.path() + QStringLiteral("/roots-folder");
    QVERIFY(makeFolder(target, 0));
    const struct passwd* entry = ::getpwuid(0);
    QVERIFY(entry && entry->pw_name);
    const QString fallback = temporary + QStringLiteral("/runtime-") + QString::fromLocal8Bit(entry->pw_name);
    if (there == QLatin1String("root's folder"))
        QVERIFY(makeFolder(fallback, 0));
    else if (there == QLatin1String("user's link"))
        QVERIFY(makeLink(fallback, target, kNobody));
    else if (there == QLatin1String("user's folder"))
        QVERIFY(makeFolder(fallback, kNobody));
    else if (there == QLatin1String("user's file"))
        QVERIFY(makeFile(fallback, kNobody, 0644));
    const QStringList before = orvtest::everythingIn(dir.path());
    const QByteArray targetBefore = orvtest::snapshot(target, false);
    const QByteArray fallbackBefore = orvtest::snapshot(fallback, false);

    Environment givenEnvironment = environmentOf({QStringLiteral("TMPDIR=") + temporary});
    if (runtimeNamed)
        givenEnvironment.insert("XDG_RUNTIME_DIR", QFile::encodeName(target));
    const QByteArray result = inChild([&givenEnvironment, asUser](QDataStream& out) {
        replaceEnvironment(givenEnvironment);
        std::vector<orv::PlaceChange> changes;
        const bool ran = orvtest::makeAs(asUser ? kNobody : 0, [&changes] {
            changes = orv::settleRootRuntimeFallback();
            return true;
        });
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        out << ran << changes << QByteArray(runtime ? runtime : "");
    });
    QDataStream in(result);
    bool ran = false;
    std::vector<orv::PlaceChange> changes;
    QByteArray runtime;
    in >> ran >> changes >> runtime;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(ran);

    // What another user put there, and where a link leads, as it was.
    QCOMPARE(orvtest::snapshot(target, false), targetBefore);
    if (!there.isEmpty())
        QCOMPARE(orvtest::snapshot(fallback, false), fallbackBefore);
    if (asUser || runtimeNamed) {
        QVERIFY(changes.empty());
        QCOMPARE(orvtest::everythingIn(dir.path()), before);
        return;
    }
    struct stat info = {};
    if (!ownFolder) {
        // Named, so that Qt neither falls back nor warns.
        QVERIFY(changes.empty());
        QCOMPARE(runtime, QFile::encodeName(fallback));
        // Root's own real folder at Qt's name, 0700 when made here.
        QCOMPARE(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, 0u);
        if (there.isEmpty())
            QCOMPARE(info.st_mode & 07777, 0700u);
        return;
    }
    QCOMPARE(int(changes.size()), 1);
    QCOMPARE(QString::fromStdString(changes.front().name), QStringLiteral("XDG_RUNTIME_DIR"));
    QVERIFY(!runtime.isEmpty());
    QVERIFY2(runtime.startsWith(QFile::encodeName(fallback) + '-'), runtime.constData());
    QCOMPARE(::lstat(runtime.constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_uid, 0u);
    QCOMPARE(info.st_mode & 07777, 0700u);
    const QString line = QString::fromStdString(orv::rootPlacesLine({changes, 0}));
    QVERIFY2(line.contains(QStringLiteral("XDG_RUNTIME_DIR unset -> \"%1").arg(fallback)), qPrintable(line));
}

void tst_RootPlaces::displayPlaces_data()
{
    // Where xcb connects for DISPLAY (xcb_parse_display, then its choice
    // of socket): "local N" (its Unix sockets; "+tcp" when it falls back on
    // TCP to localhost), "tcp N" with the loopback families tried ("4",
    // "6"), or "" for a name it does not reach or a host elsewhere.
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("place");
    const std::pair<const char*, const char*> rows[] = {
        {":0", "local 0 +tcp 46"},
        {":12.3", "local 12 +tcp 46"},
        {"unix:5", "local 5"},
        {"unix:5.1", "local 5"},
        {"unix/:7", "local 7"},
        {"unix/:7.2", "local 7"},
        {"unix/unix:8", "local 8"},
        {"unix/somehost:8", "local 8"},
        {"somehost/unix:9", ""},
        {"local/unix:9", ""},
        {"tcp/:9", ""},
        {"localhost:10.0", "tcp 10 46"},
        {"tcp/localhost:10", "tcp 10 46"},
        // The protocol picks no family: xcb asks for any address of the
        // host, in the hosts file's order.
        {"inet/localhost:10", "tcp 10 46"},
        {"inet6/localhost:10", "tcp 10 46"},
        {"127.0.0.1:3", "tcp 3 4"},
        {"inet6/127.0.0.1:3", "tcp 3 4"},
        {"inet/[::1]:3", "tcp 3 6"},
        {"[::1]:4", "tcp 4 6"},
        {"::1:4.0", "tcp 4 6"},
        {"otherhost:0", ""},
        {"10.0.0.1:0", ""},
        {"/tmp/.X11-unix/X0", ""},
        {":", ""},
        {":x", ""},
        {":1.", ""},
        {":1.x", ""},
        {":+1", ""},
        {": 1", ""},
        {"", ""},
        {"localhost:70000", ""},
        {":70000", "local 70000"},
    };
    for (const auto& [display, place] : rows)
        QTest::addRow("%s", *display ? display : "(empty)") << QString::fromLatin1(display) << QString::fromLatin1(place);
}

// Each display name is judged at the socket xcb would use, whatever its
// form; one xcb does not reach is judged reached by nothing.
void tst_RootPlaces::displayPlaces()
{
    QFETCH(QString, display);
    QFETCH(QString, place);
    const orv::DisplayPlace got = orv::displayPlace(display.toStdString());
    QString text;
    const QString families = QString(got.v4 ? QStringLiteral("4") : QString()) + (got.v6 ? QStringLiteral("6") : QString());
    if (got.local)
        text = QStringLiteral("local %1").arg(got.number) + (got.tcpFallback ? QStringLiteral(" +tcp ") + families : QString());
    else if (got.tcp)
        text = QStringLiteral("tcp %1 %2").arg(got.number).arg(families);
    QCOMPARE(text, place);
}

void tst_RootPlaces::displaysAndBuses_data()
{
    // The environment given; "<display>" names a display whose server the
    // row's `display` says (":N"), "<number>" its number N (a TCP display
    // is named in full), "<roots-bus>" a Unix socket root's server
    // listens on, "<roots-abstract>" and "<users-abstract>" abstract ones of
    // root's and the user's, "<roots-on-users-way>" root's server on a path
    // in the user's folder.
    QTest::addColumn<Assignments>("given");
    // Whose server listens at DISPLAY: "root's", "a user's", "root's for a
    // user's login" (its login uid a user's), "nobody's" (nothing listens),
    // or "" (none named); on its Unix socket, or "on 127.0.0.1", "on ::1"
    // (a TCP port of the loopback), several joined by " and ". After a
    // comma, what root's server does (else it takes root's cookie and lets
    // no one else in): "access off", "admits <name>" (a server-interpreted
    // "localuser" entry), "admits a host" (the loopback's address), "never
    // answers", "never accepts", "lets anyone in" (no authorization: any
    // cookie or none, its list on and empty).
    QTest::addColumn<QString>("display");
    // Whether root's own bus is there: a server of root's at
    // /run/user/0/bus.
    QTest::addColumn<bool>("rootsOwnBus");
    // The process's arguments (Qt's -platform among them).
    QTest::addColumn<QStringList>("arguments");
    // The bus used: an address, "<run-user>" for root's own, "none".
    QTest::addColumn<QString>("bus");
    // The authority used: a file, "<copy>" for a private copy, "" unset.
    QTest::addColumn<QString>("authority");
    // What a private copy holds.
    QTest::addColumn<QByteArray>("copied");
    // What the line says of the bus and the authority; empty: nothing.
    QTest::addColumn<QStringList>("said");
    // What root's display servers received: "the cookie" (a connection
    // setup with root's cookie), or nothing. A user's never receive
    // anything.
    QTest::addColumn<QString>("received");
    // The display that Qt is handed, when not the one given: where root's
    // listener was found over TCP, its loopback address and port alone.
    QTest::addColumn<QString>("handed");

    const QStringList noArguments{QStringLiteral("orvane-gui")};
    const QStringList nothing;
    // The session bus, no display: root's server, else root's own, else
    // none; never autolaunch.
    QTest::newRow("bus: a socket root serves, kept")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>,guid=0123abcd"} << QString() << true << noArguments
        << "<roots-bus>,guid=0123abcd" << QString() << QByteArray() << nothing << QString() << QString();
    QTest::newRow("bus: root's abstract socket and root's path, kept")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-abstract>;<roots-bus>"} << QString() << false << noArguments
        << "<roots-abstract>;<roots-bus>" << QString() << QByteArray() << nothing << QString() << QString();
    QTest::newRow("bus: a socket a user serves, dropped, none")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<users-abstract>"} << QString() << false << noArguments << "none"
        << QString() << QByteArray() << QStringList{"DBUS_SESSION_BUS_ADDRESS \"<users-abstract>\" -> none"}
        << QString() << QString();
    QTest::newRow("bus: a user's after root's, dropped, root's own taken")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>;<users-abstract>"} << QString() << true << noArguments
        << "<run-user>" << QString() << QByteArray()
        << QStringList{"DBUS_SESSION_BUS_ADDRESS \"<roots-bus>;<users-abstract>\" -> \"unix:path=/run/user/0/bus\""}
        << QString() << QString();
    QTest::newRow("bus: root's server on a user's way, dropped")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-on-users-way>"} << QString() << false << noArguments << "none"
        << QString() << QByteArray() << QStringList{"DBUS_SESSION_BUS_ADDRESS \"<roots-on-users-way>\" -> none"}
        << QString() << QString();
    QTest::newRow("bus: autolaunch dropped, root's own taken")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=autolaunch:"} << QString() << true << noArguments << "<run-user>"
        << QString() << QByteArray()
        << QStringList{"DBUS_SESSION_BUS_ADDRESS \"autolaunch:\" -> \"unix:path=/run/user/0/bus\""} << QString()
        << QString();
    QTest::newRow("bus: autolaunch after root's, dropped")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>;autolaunch:"} << QString() << false << noArguments
        << "none" << QString() << QByteArray()
        << QStringList{"DBUS_SESSION_BUS_ADDRESS \"<roots-bus>;autolaunch:\" -> none"} << QString() << QString();
    QTest::newRow("bus: none given, root's own taken without a word")
        << Assignments{} << QString() << true << noArguments << "<run-user>" << QString() << QByteArray() << nothing
        << QString() << QString();
    QTest::newRow("bus: none given and none of root's: none, without a word")
        << Assignments{} << QString() << false << noArguments << "none" << QString() << QByteArray() << nothing
        << QString() << QString();
    QTest::newRow("bus: none given back by a program of the suite, without a word")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null"} << QString() << false << noArguments << "none"
        << QString() << QByteArray() << nothing << QString() << QString();

    // The display: only root's own keeps a bus, since Qt's accessibility
    // bridge would take another from the display. Root's own: root's own
    // cookie reaches it, over a listener of root's, and its server lets no
    // one else in.
    const QString cookie = QStringLiteral("the cookie");
    const Assignments rootsBusAndFile{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "XAUTHORITY=@/root/xauth"};
    const QStringList busDropped{"DBUS_SESSION_BUS_ADDRESS \"<roots-bus>\" -> none"};
    const QStringList withheldRoots{"XAUTHORITY \"@/root/xauth\" is root's own, not sent to a listener that is not "
                                    "root's: no authority"};
    QTest::newRow("display: root's own, root's bus and root's authority used")
        << rootsBusAndFile << "root's" << false << noArguments << "<roots-bus>"
        << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    QTest::newRow("display: root's own, a screen named, root's own bus taken")
        << Assignments{"DISPLAY=<display>.0", "HOME=@/root"} << "root's" << true << noArguments << "<run-user>"
        << "@/root/.Xauthority" << QByteArray() << nothing << cookie << QString();
    QTest::newRow("display: root's own as unix:N")
        << Assignments{"DISPLAY=unix<display>", "DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "XAUTHORITY=@/root/xauth"}
        << "root's" << false << noArguments << "<roots-bus>"
        << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    QTest::newRow("display: root's own, its list naming root alone")
        << rootsBusAndFile << "root's, admits <root>" << false << noArguments << "<roots-bus>"
        << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    // Whoever runs the server: an X server of root's started from a user's
    // login (a login uid of the user's) is root's own when root's cookie
    // reaches it and it lets no one else in.
    QTest::newRow("display: root's server for a user's login, reached with root's cookie: root's own")
        << rootsBusAndFile << "root's for a user's login" << false << noArguments << "<roots-bus>"
        << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    // Root's server that others can be clients of, or that root's own
    // authority does not reach: another user's display, no bus; root's
    // cookie still goes to root's listener (`ssh -X` as root).
    for (const char* serving : {"access off", "admits nobody", "admits a host", "lets anyone in", "never answers"})
        QTest::addRow("display: root's server, %s: no bus, root's cookie kept", serving)
            << rootsBusAndFile << QStringLiteral("root's, ") + serving << false << noArguments << "none"
            << "@/root/xauth" << QByteArray() << busDropped << cookie << QString();
    QTest::newRow("display: root's server for a user's login, no file of root's: no bus")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "HOME=@/root/config"} << "root's for a user's login"
        << false << noArguments << "none"
        << "@/root/config/.Xauthority" << QByteArray() << busDropped << QString() << QString();
    QTest::newRow("display: root's server, root's file without a cookie for it: no bus, nothing sent")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "XAUTHORITY=@/root/xauth-elsewhere"} << "root's" << true
        << noArguments << "none"
        << "@/root/xauth-elsewhere" << QByteArray() << busDropped << QString() << QString();
    QTest::newRow("display: a user's, root's bus dropped")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "HOME=@/root/config"} << "a user's" << true
        << noArguments << "none"
        << "<copy>" << QByteArray() << busDropped << QString() << QString();
    const QStringList rootsBusNotTaken{
        "DBUS_SESSION_BUS_ADDRESS unset -> none: root's own bus not taken, the display is not root's own"};
    QTest::newRow("display: a user's, root's own bus not taken, said")
        << Assignments{"HOME=@/root/config"} << "a user's" << true << noArguments << "none"
        << "<copy>" << QByteArray() << rootsBusNotTaken << QString() << QString();
    QTest::newRow("display: nothing listens, no bus")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "HOME=@/root/config"} << "nobody's" << false
        << noArguments << "none"
        << "<copy>" << QByteArray() << busDropped << QString() << QString();
    QTest::newRow("display: on the network, no bus")
        << Assignments{"DISPLAY=otherhost:0", "DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "HOME=@/root/config"} << QString()
        << false << noArguments << "none"
        << "<copy>" << QByteArray() << busDropped << QString() << QString();
    // Every form of a local display, as xcb parses it: the last '/' ends a
    // protocol ("unix" only), the last ':' the host ("unix" or none).
    for (const char* form : {"unix/<display>", "unix/unix<display>.0", "unix<display>.0"})
        QTest::addRow("display: root's own as %s", form)
            << Assignments{QStringLiteral("DISPLAY=") + form, "DBUS_SESSION_BUS_ADDRESS=<roots-bus>",
                           "XAUTHORITY=@/root/xauth"}
            << "root's" << false << noArguments << "<roots-bus>"
            << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    // Another protocol before a Unix display: xcb reaches nothing there.
    QTest::newRow("display: root's served, named host/unix:N, which xcb does not reach: nothing sent")
        << Assignments{"DISPLAY=somehost/unix<display>", "DBUS_SESSION_BUS_ADDRESS=<roots-bus>",
                       "XAUTHORITY=@/root/xauth"}
        << "root's" << false << noArguments << "none"
        << "<copy>" << QByteArray() << busDropped + withheldRoots << QString() << QString();
    // Who is a client now: root's own only while every client's process is
    // root's, and the server can tell each one's.
    QTest::newRow("display: root's own, a client of root's connected: root's own")
        << rootsBusAndFile << "root's, a client of root's connected" << false << noArguments << "<roots-bus>"
        << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    for (const char* client : {"a user's client connected", "a client without a known process connected",
                               "no X-Resource"})
        QTest::addRow("display: root's server, %s: no bus, root's cookie kept", client)
            << rootsBusAndFile << QStringLiteral("root's, ") + client << false << noArguments << "none"
            << "@/root/xauth" << QByteArray() << busDropped << cookie << QString();
    // What the display names as its accessibility bus, even on root's own
    // display (a client now gone may have set it): only root's sockets.
    QTest::newRow("display: root's own, AT_SPI_BUS a socket of root's: bus kept")
        << rootsBusAndFile << "root's, AT_SPI_BUS <roots-abstract>" << false << noArguments << "<roots-bus>"
        << "@/root/xauth" << QByteArray() << nothing << cookie << QString();
    for (const char* named : {"AT_SPI_BUS unixexec:path=/bin/true", "AT_SPI_BUS <users-abstract>",
                              "AT_SPI_BUS <roots-abstract>;autolaunch:"})
        QTest::addRow("display: root's own, %s: no bus", named)
            << rootsBusAndFile << QStringLiteral("root's, ") + named << false << noArguments << "none"
            << "@/root/xauth" << QByteArray() << busDropped << cookie << QString();
    // A TCP display on the loopback: who else is its client is decided at
    // the far side (`ssh -X`), so it is never root's own and nothing is
    // sent to it; root's own file is kept for it when every listener that
    // could take the connection is root's, as the kernel's table of
    // listening sockets says.
    QTest::newRow("display: localhost, root's listener: root's authority kept, no bus, nothing sent")
        << Assignments{"DISPLAY=localhost:<number>.0", "DBUS_SESSION_BUS_ADDRESS=<roots-bus>",
                       "XAUTHORITY=@/root/xauth"}
        << "root's on 127.0.0.1" << false << noArguments << "none"
        << "@/root/xauth" << QByteArray() << busDropped << QString() << "127.0.0.1:<number>.0";
    QTest::newRow("display: [::1], root's listener: no bus, nothing sent")
        << Assignments{"DISPLAY=[::1]:<number>", "DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "XAUTHORITY=@/root/xauth"}
        << "root's on ::1" << false << noArguments << "none"
        << "@/root/xauth" << QByteArray() << busDropped << QString() << "[::1]:<number>";
    QTest::newRow("display: tcp/::1 as xcb writes it, root's listener: root's own file, no bus")
        << Assignments{"DISPLAY=tcp/::1:<number>.0", "HOME=@/root"} << "root's on ::1" << true << noArguments << "none"
        << "@/root/.Xauthority" << QByteArray() << rootsBusNotTaken << QString() << "[::1]:<number>.0";
    QTest::newRow("display: localhost, root's listener that never accepts: root's file, nothing sent")
        << Assignments{"DISPLAY=localhost:<number>", "XAUTHORITY=@/root/xauth"} << "root's on 127.0.0.1, never accepts"
        << false << noArguments << "none"
        << "@/root/xauth" << QByteArray() << nothing << QString() << "127.0.0.1:<number>";
    QTest::newRow("display: localhost, a user's listener: root's cookie withheld")
        << Assignments{"DISPLAY=localhost:<number>", "XAUTHORITY=@/root/xauth"} << "a user's on 127.0.0.1" << false
        << noArguments << "none"
        << "<copy>" << QByteArray() << withheldRoots << QString() << QString();
    QTest::newRow("display: localhost, a user's listener on ::1 beside root's on 127.0.0.1: withheld")
        << Assignments{"DISPLAY=localhost:<number>", "XAUTHORITY=@/root/xauth"}
        << "root's on 127.0.0.1 and a user's on ::1" << false << noArguments << "none"
        << "<copy>" << QByteArray() << withheldRoots << QString() << QString();
    // ":N" with no Unix socket: xcb goes on to TCP on localhost.
    QTest::newRow("display: :N served only on 127.0.0.1 by root: root's file, no bus, nothing sent")
        << Assignments{"DISPLAY=<display>", "DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "XAUTHORITY=@/root/xauth"}
        << "root's on 127.0.0.1" << false << noArguments << "none"
        << "@/root/xauth" << QByteArray() << busDropped << QString() << "127.0.0.1:<number>";
    QTest::newRow("display: :N.S served only on ::1 by root: handed as [::1]:N.S")
        << Assignments{"DISPLAY=<display>.0", "XAUTHORITY=@/root/xauth"} << "root's on ::1" << false << noArguments
        << "none"
        << "@/root/xauth" << QByteArray() << nothing << QString() << "[::1]:<number>.0";
    QTest::newRow("display: localhost as inet6/, root's listener on 127.0.0.1: handed as 127.0.0.1")
        << Assignments{"DISPLAY=inet6/localhost:<number>", "XAUTHORITY=@/root/xauth"} << "root's on 127.0.0.1" << false
        << noArguments << "none"
        << "@/root/xauth" << QByteArray() << nothing << QString() << "127.0.0.1:<number>";
    QTest::newRow("display: localhost, root's on both loopbacks: handed as 127.0.0.1")
        << Assignments{"DISPLAY=localhost:<number>.0", "XAUTHORITY=@/root/xauth"}
        << "root's on 127.0.0.1 and root's on ::1" << false << noArguments << "none"
        << "@/root/xauth" << QByteArray() << nothing << QString() << "127.0.0.1:<number>.0";
    // Qt draws on no display: it never reads one.
    QTest::newRow("display: a user's, offscreen: root's bus kept")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "QT_QPA_PLATFORM=offscreen", "HOME=@/root/config"}
        << "a user's" << false << noArguments << "<roots-bus>"
        << "<copy>" << QByteArray() << nothing << QString() << QString();
    QTest::newRow("display: a user's, offscreen, but -platform xcb: no bus")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "QT_QPA_PLATFORM=offscreen", "HOME=@/root/config"}
        << "a user's" << false << QStringList{"orvane-gui", "-platform", "xcb"} << "none"
        << "<copy>" << QByteArray() << QStringList{"DBUS_SESSION_BUS_ADDRESS \"<roots-bus>\" -> none"} << QString()
        << QString();
    QTest::newRow("display: a user's, -platform offscreen: root's bus kept")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "QT_QPA_PLATFORM=xcb", "HOME=@/root/config"}
        << "a user's" << false << QStringList{"orvane-gui", "--platform", "offscreen"} << "<roots-bus>"
        << "<copy>" << QByteArray() << nothing << QString() << QString();
    QTest::newRow("display: a user's, -platform vnc taken out, offscreen stays")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "QT_QPA_PLATFORM=offscreen", "HOME=@/root/config"}
        << "a user's" << false << QStringList{"orvane-gui", "-platform", "vnc"} << "<roots-bus>"
        << "<copy>" << QByteArray() << nothing << QString() << QString();
    QTest::newRow("display: a user's, -platform after \"--\" is a path")
        << Assignments{"DBUS_SESSION_BUS_ADDRESS=<roots-bus>", "QT_QPA_PLATFORM=offscreen", "HOME=@/root/config"}
        << "a user's" << false << QStringList{"orvane-gui", "--", "-platform", "xcb"} << "<roots-bus>"
        << "<copy>" << QByteArray() << nothing << QString() << QString();

    // The authority: the user's file read once into a private copy, root's
    // own only for root's own display.
    QTest::newRow("authority: a user's file, copied")
        << Assignments{"XAUTHORITY=@/user/xauth", "SUDO_UID=65534"} << "a user's" << false << noArguments << "none"
        << "<copy>" << QByteArray("the user's cookie")
        << QStringList{"XAUTHORITY \"@/user/xauth\" read into a private copy"} << QString() << QString();
    QTest::newRow("authority: a user's file for root's display, copied")
        << Assignments{"XAUTHORITY=@/user/xauth", "PKEXEC_UID=65534"} << "root's" << false << noArguments << "none"
        << "<copy>" << QByteArray("the user's cookie")
        << QStringList{"XAUTHORITY \"@/user/xauth\" read into a private copy"} << QString() << QString();
    QTest::newRow("authority: the replaced home's, its owner the user")
        << Assignments{"HOME=@/user/home"} << "a user's" << false << noArguments << "none"
        << "<copy>" << QByteArray("the user's home's cookie")
        << QStringList{"XAUTHORITY unset: \"@/user/home/.Xauthority\" read into a private copy"} << QString()
        << QString();
    // Refused before anything waits on it or reads it: an empty copy.
    const std::pair<const char*, const char*> refused[] = {
        {"@/user/xauth-link", "a link"},           {"@/user/xauth-fifo", "a FIFO"}, {"/dev/zero", "a device"},
        {"@/user/xauth-other", "another owner's"}, {"@/user/xauth-big", "too big"}, {"@/user/not-there", "missing"}};
    for (const auto& [file, why] : refused)
        QTest::addRow("authority: refused, %s", why)
            << Assignments{QStringLiteral("XAUTHORITY=") + file, "SUDO_UID=65534"} << "a user's" << false << noArguments
            << "none"
            << "<copy>" << QByteArray()
            << QStringList{QStringLiteral("XAUTHORITY \"%1\" refused (%2): no authority").arg(file, why)} << QString()
            << QString();
    QTest::newRow("authority: root's own, never sent to a user's display")
        << Assignments{"XAUTHORITY=@/root/xauth", "SUDO_UID=65534"} << "a user's" << false << noArguments << "none"
        << "<copy>" << QByteArray()
        << QStringList{"XAUTHORITY \"@/root/xauth\" is root's own, not sent to a listener that is not root's: no "
                       "authority"}
        << QString() << QString();
    QTest::newRow("authority: root's home's, never sent to a display nobody serves")
        << Assignments{"HOME=@/root"} << "nobody's" << false << noArguments << "none"
        << "<copy>" << QByteArray()
        << QStringList{"XAUTHORITY unset: \"@/root/.Xauthority\" is root's own, not sent to a listener that is not "
                       "root's: no authority"}
        << QString() << QString();
    QTest::newRow("authority: no display, none")
        << Assignments{"XAUTHORITY=@/user/xauth", "SUDO_UID=65534"} << QString() << false << noArguments << "none"
        << QString() << QByteArray() << nothing << QString() << QString();
}

// Root takes a bus only from root, never from a display (no autolaunch,
// and none at all while Qt would read another's display: one that root's
// own cookie does not reach, over a listener of root's, or whose server
// lets others in), and the display's authority never through a link or
// from a FIFO, root's own only for a listener of root's. Each row runs
// where /run/user is a folder of the test's: root's own bus there or not;
// its display's servers are tiny X servers that tell what they received.
void tst_RootPlaces::displaysAndBuses()
{
    QFETCH(Assignments, given);
    QFETCH(QString, display);
    QFETCH(bool, rootsOwnBus);
    QFETCH(QStringList, arguments);
    QFETCH(QString, bus);
    QFETCH(QString, authority);
    QFETCH(QByteArray, copied);
    QFETCH(QStringList, said);
    QFETCH(QString, received);
    QFETCH(QString, handed);

    if (!QFileInfo(QStringLiteral("/run/user")).isDir())
        QSKIP("no /run/user to put root's own bus in");
    orvtest::TempDir dir;
    const QString runUser = dir.mkdir(QStringLiteral("run-user"));
    QVERIFY(makeFolder(runUser + QStringLiteral("/0"), 0));
    QCOMPARE(::chmod(QFile::encodeName(runUser + QStringLiteral("/0")).constData(), 0700), 0);
    // The servers, each named for this run.
    static int rows = 0;
    const QByteArray own = QByteArray::number(::getpid()) + '-' + QByteArray::number(++rows);
    const QByteArray rootsBus = QFile::encodeName(m_base) + "/root/bus-" + own;
    const QByteArray rootsOnUsersWay = QFile::encodeName(m_base) + "/user/home/bus-" + own;
    const QByteArray rootsAbstract = "orvtest-roots-bus-" + own;
    const QByteArray usersAbstract = "orvtest-users-bus-" + own;
    std::vector<std::unique_ptr<Listener>> servers;
    servers.push_back(std::make_unique<Listener>(rootsBus, false, 0));
    servers.push_back(std::make_unique<Listener>(rootsOnUsersWay, false, 0));
    servers.push_back(std::make_unique<Listener>(rootsAbstract, true, 0));
    servers.push_back(std::make_unique<Listener>(usersAbstract, true, kNobody));
    if (rootsOwnBus)
        servers.push_back(std::make_unique<Listener>(QFile::encodeName(runUser) + "/0/bus", false, 0));
    // The display's servers, at a number nobody uses: free at both of
    // xcb's Unix places, and at the TCP port where a server is to listen.
    const QString serving = display.section(QLatin1Char(','), 1).trimmed();
    Serving how;
    if (serving == QLatin1String("access off"))
        how.accessOn = false;
    else if (serving == QLatin1String("admits a host"))
        how.hosts << qMakePair(0, QByteArray("\x7f\x00\x00\x01", 4));
    else if (serving.startsWith(QLatin1String("admits ")))
        how.hosts << qMakePair(5, QByteArray("localuser", 10)
                                      + serving.mid(7).replace(QStringLiteral("<root>"), rootsName()).toLocal8Bit());
    else if (serving == QLatin1String("lets anyone in"))
        how.anyone = true;
    else if (serving == QLatin1String("never answers"))
        how.answers = false;
    else if (serving == QLatin1String("never accepts"))
        how.accepts = false;
    else if (serving == QLatin1String("no X-Resource"))
        how.resource = false;
    else if (serving == QLatin1String("a user's client connected"))
        how.otherClients << servers[3]->pid();
    else if (serving == QLatin1String("a client of root's connected"))
        how.otherClients << servers[0]->pid();
    else if (serving == QLatin1String("a client without a known process connected"))
        how.otherClients << -1;
    else if (serving.startsWith(QLatin1String("AT_SPI_BUS ")))
        how.accessibilityBus = serving.mid(11)
                                   .replace(QStringLiteral("<roots-abstract>"),
                                            QStringLiteral("unix:abstract=") + QLatin1String(rootsAbstract))
                                   .replace(QStringLiteral("<users-abstract>"),
                                            QStringLiteral("unix:abstract=") + QLatin1String(usersAbstract))
                                   .toLocal8Bit();
    else
        QVERIFY2(serving.isEmpty(), qPrintable(serving));
    struct DisplayServer
    {
        bool roots;
        std::unique_ptr<Listener> server;
    };
    std::vector<DisplayServer> displayServers;
    const QStringList owners =
        display.section(QLatin1Char(','), 0, 0).split(QStringLiteral(" and "), Qt::SkipEmptyParts);
    if (display.contains(QLatin1String(" on ::1"))) {
        const int six = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (six < 0)
            QSKIP("no IPv6 here");
        ::close(six);
    }
    int number = 0;
    for (int n = 1000 + ::getpid() % 30000; !number && n < 1000 + ::getpid() % 30000 + 100; ++n) {
        const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(n);
        if (QFileInfo::exists(QString::fromLatin1(socket)) || rootServes(socket, true))
            continue;
        std::vector<DisplayServer> made;
        bool listening = true;
        for (const QString& owner : owners) {
            if (owner == QLatin1String("nobody's"))
                continue;
            const Reach reach = owner.endsWith(QLatin1String(" on 127.0.0.1")) ? Reach::Loopback4
                                : owner.endsWith(QLatin1String(" on ::1"))     ? Reach::Loopback6
                                                                               : Reach::Unix;
            const QString whose = owner.section(QStringLiteral(" on "), 0, 0);
            const bool roots = whose.startsWith(QLatin1String("root's"));
            QVERIFY2(roots || whose == QLatin1String("a user's"), qPrintable(owner));
            auto server = std::make_unique<Listener>(
                reach, socket, quint16(6000 + n), roots ? 0 : kNobody,
                whose == QLatin1String("root's for a user's login") ? qint64(kNobody) : -1, how);
            if (server->error().contains(QLatin1String("login uid")))
                QSKIP(qPrintable(server->error()));
            listening = listening && server->error().isEmpty();
            made.push_back({roots, std::move(server)});
        }
        if (listening) {
            number = n;
            displayServers = std::move(made);
        }
    }
    QVERIFY(number > 0);
    for (const auto& server : servers)
        QVERIFY2(server->error().isEmpty(), qPrintable(server->error()));

    const auto fill = [&](QString value) {
        value.replace(QStringLiteral("<display>"), QStringLiteral(":%1").arg(number));
        value.replace(QStringLiteral("<number>"), QString::number(number));
        value.replace(QStringLiteral("<roots-bus>"), QStringLiteral("unix:path=") + QFile::decodeName(rootsBus));
        value.replace(QStringLiteral("<roots-on-users-way>"),
                      QStringLiteral("unix:path=") + QFile::decodeName(rootsOnUsersWay));
        value.replace(QStringLiteral("<roots-abstract>"),
                      QStringLiteral("unix:abstract=") + QLatin1String(rootsAbstract));
        value.replace(QStringLiteral("<users-abstract>"),
                      QStringLiteral("unix:abstract=") + QLatin1String(usersAbstract));
        value.replace(QStringLiteral("<run-user>"), QLatin1String(kRootsBus));
        if (value == QLatin1String("none"))
            value = QLatin1String(kNoBus);
        return expand(value);
    };
    Assignments filled;
    if (!display.isEmpty() && given.filter(QRegularExpression(QStringLiteral("^DISPLAY="))).isEmpty())
        filled << fill(QStringLiteral("DISPLAY=<display>"));
    for (const QString& assignment : given)
        filled << fill(assignment);
    const Environment givenEnvironment = environmentOf(filled);
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());

    const QByteArray result = inChild([&](QDataStream& out) {
        // Root's own bus, or none, at its place: /run/user is the test's.
        const QByteArray runUserName = QFile::encodeName(runUser);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(runUserName.constData(), "/run/user", nullptr, MS_BIND, nullptr) != 0) {
            out << false;
            return;
        }
        replaceEnvironment(givenEnvironment);
        QElapsedTimer judging;
        judging.start();
        const orv::RootSettling settling = orv::settleRootPlaces(args);
        const qint64 took = judging.elapsed();
        const Environment settled = wholeEnvironment();
        // Read as Xlib reads it.
        const QByteArray authorityNow = settled.value("XAUTHORITY");
        QFile file(QFile::decodeName(authorityNow));
        const QByteArray content = !authorityNow.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : "-";
        // A program this one starts: it reads the same copy, and its own
        // settling keeps it, without a word.
        const orv::RootSettling again = orv::settleRootPlaces(args);
        const Environment settledAgain = wholeEnvironment();
        QByteArray childRead = "-";
        int pipe[2] = {-1, -1};
        if (::pipe(pipe) == 0) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::dup2(pipe[1], 1);
                ::execl("/bin/sh", "sh", "-c", "cat \"$XAUTHORITY\"", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(pipe[1]);
            childRead.clear();
            char chunk[4096];
            for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
                childRead.append(chunk, int(got));
            ::close(pipe[0]);
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        out << true << settled << settling.changes << content << settledAgain << again.changes << childRead << took;
    });
    QDataStream in(result);
    bool mounted = false;
    Environment settled;
    std::vector<orv::PlaceChange> changes;
    QByteArray content;
    Environment settledAgain;
    std::vector<orv::PlaceChange> changesAgain;
    QByteArray childRead;
    qint64 took = -1;
    in >> mounted;
    if (in.status() == QDataStream::Ok && !mounted)
        QSKIP("no mount namespace here to give /run/user a bus of the test's");
    in >> settled >> changes >> content >> settledAgain >> changesAgain >> childRead >> took;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Within the judge's bound, a server that never answers among them: far
    // from a wait on the server's answer.
    QVERIFY2(took < 4 * orv::kDisplayJudgeMs, qPrintable(QString::number(took)));

    QCOMPARE(QString::fromLatin1(settled.value("DBUS_SESSION_BUS_ADDRESS")), fill(bus));
    QCOMPARE(settled.value("DISPLAY"),
             handed.isEmpty() ? givenEnvironment.value("DISPLAY") : fill(handed).toLocal8Bit());
    const QByteArray authorityNow = settled.value("XAUTHORITY");
    if (authority == QLatin1String("<copy>")) {
        QVERIFY2(isCopyName(authorityNow), authorityNow.constData());
        QCOMPARE(content, copied);
        QCOMPARE(childRead, copied);
    } else {
        QCOMPARE(QFile::decodeName(authorityNow), fill(authority));
    }
    // Settled once more, as by a program this one starts: the same, and
    // nothing said of the display's things.
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"}) {
        QCOMPARE(settledAgain.value(name), settled.value(name));
        for (const orv::PlaceChange& change : changesAgain)
            QVERIFY2(change.name != name, change.name.c_str());
    }

    QStringList saidNow;
    for (const orv::PlaceChange& change : changes) {
        if (change.name == "DBUS_SESSION_BUS_ADDRESS" || change.name == "XAUTHORITY" || change.name == "DISPLAY")
            saidNow << QString::fromStdString(orv::rootPlacesLine({{change}, 0})).mid(int(std::strlen(kLineStart)) + 1);
    }
    QStringList expected;
    for (const QString& text : said)
        expected << fill(text);
    QCOMPARE(saidNow, expected);

    // Root's cookie, in a connection setup, only to root's listeners, and
    // only when the row says; nothing at all to a user's.
    const QByteArray setup = QByteArray("MIT-MAGIC-COOKIE-1\0\0", 20) + kRootsCookie;
    for (DisplayServer& server : displayServers) {
        const QByteArray got = server.server->received();
        if (!server.roots)
            QVERIFY2(got.isEmpty(), got.toHex().constData());
        else if (received == QLatin1String("the cookie"))
            QVERIFY2(got.contains(setup), got.toHex().constData());
        else
            QVERIFY2(got.isEmpty(), got.toHex().constData());
    }
}

void tst_RootPlaces::judgesRealServers_data()
{
    // An X server of root's (Xvfb) as an administrator meets it:
    //  "root's own": root's cookie in root's own file, no other client;
    //  "a user's session": a display manager's, the user's session its
    //   client with the same cookie, which root's own file holds;
    //  "admitted once": root's own, but the user was admitted (xhost
    //   +SI:localuser:nobody), set AT_SPI_BUS, went, and was taken out;
    //  "forwarded": reached over a forwarding listener of root's on the
    //   loopback (as sshd's for ssh -X) that records each connection's
    //   authorization, then by a client as Qt connects.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("rootsListener");
    QTest::addColumn<bool>("namesUsersBus");
    QTest::newRow("root's own") << "root's own" << int(orv::DisplayOwner::RootsOwn) << true << false;
    QTest::newRow("the user's session a client, its cookie in root's file")
        << "a user's session" << int(orv::DisplayOwner::Other) << true << false;
    QTest::newRow("the user admitted once, AT_SPI_BUS left")
        << "admitted once" << int(orv::DisplayOwner::RootsOwn) << true << true;
    QTest::newRow("forwarded over the loopback")
        << "forwarded" << int(orv::DisplayOwner::Other) << true << false;
}

// The judge against a real X server: who its clients are now, what it
// names as its accessibility bus, and that nothing but root's own
// connection, with root's cookie, goes to a display over TCP. Root's own
// display is judged within a few milliseconds beyond the server's answers.
void tst_RootPlaces::judgesRealServers()
{
    QFETCH(QString, shape);
    QFETCH(int, owner);
    QFETCH(bool, rootsListener);
    QFETCH(bool, namesUsersBus);

    orvtest::TempDir dir;
    const QString roots = dir.mkdir(QStringLiteral("roots"));
    orvtest::UsersFolders folders(dir.path());
    QVERIFY2(folders.isValid(), qPrintable(folders.error()));
    orvtest::UsersDisplay users(folders, dir.mkdir(QStringLiteral("tmp")));
    orvtest::RootsXServer server(roots);
    QString why;
    if (!server.start(false, true, &why))
        QSKIP(qPrintable(why));
    const QByteArray rootsFile = orvtest::UsersDisplay::authorityEntry(server.cookie());
    QProcessEnvironment asRoot;
    asRoot.insert(QStringLiteral("DISPLAY"), server.display());
    asRoot.insert(QStringLiteral("XAUTHORITY"), server.authority());
    const auto hosts = [&](const char* how) {
        return orvtest::runProgram(orvtest::programPath(QStringLiteral("orv-usersx")),
                                   {QLatin1String(how), QStringLiteral("localuser"), QStringLiteral("nobody")}, asRoot,
                                   30000);
    };
    if (shape == QLatin1String("a user's session")) {
        const QString usersFile =
            users.writeUsersAuthority(QStringLiteral("Xauthority-display-manager"), server.cookie(), &why);
        QVERIFY2(!usersFile.isEmpty() && users.startOwnerOn(server.display(), usersFile, &why), qPrintable(why));
    } else if (shape == QLatin1String("admitted once")) {
        QVERIFY(hosts("admit").out.contains("SI:localuser:nobody"));
        QVERIFY2(users.startOwnerOn(server.display(), {}, &why), qPrintable(why));
        users.endOwnerOn();
        const orvtest::ProcessResult denied = hosts("deny");
        QVERIFY2(denied.problem().isEmpty() && !denied.out.contains("SI:localuser:nobody"), denied.out.constData());
    }

    // The forwarding listener: a TCP port of root's on the loopback, each
    // connection's authorization name and data recorded, its bytes passed
    // on to the server's socket.
    int forwarded = -1;
    pid_t forwarder = -1;
    int record[2] = {-1, -1};
    const auto stopForwarder = qScopeGuard([&] {
        if (forwarder > 0) {
            ::kill(forwarder, SIGKILL);
            while (::waitpid(forwarder, nullptr, 0) < 0 && errno == EINTR) {}
        }
        for (const int fd : record) {
            if (fd >= 0)
                ::close(fd);
        }
    });
    if (shape == QLatin1String("forwarded")) {
        int listening = -1;
        for (int n = 2000 + ::getpid() % 20000; listening < 0 && n < 2000 + ::getpid() % 20000 + 100; ++n) {
            struct sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(quint16(6000 + n));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0) {
                listening = fd;
                forwarded = n;
            } else {
                ::close(fd);
            }
        }
        QVERIFY(listening >= 0);
        QCOMPARE(::pipe2(record, O_CLOEXEC), 0);
        forwarder = ::fork();
        if (forwarder == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const QByteArray socketPath = "/tmp/.X11-unix/X" + QByteArray::number(server.number());
            std::vector<std::pair<int, int>> pairs;
            for (;;) {
                std::vector<struct pollfd> waits{{listening, POLLIN, 0}};
                for (const auto& pair : pairs) {
                    waits.push_back({pair.first, POLLIN, 0});
                    waits.push_back({pair.second, POLLIN, 0});
                }
                if (::poll(waits.data(), waits.size(), -1) < 0)
                    continue;
                // The pairs polled; one made now is read at the next turn.
                const size_t polled = pairs.size();
                if (waits[0].revents & POLLIN) {
                    const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
                    // The setup's head, then its name and data, recorded.
                    unsigned char head[12] = {};
                    if (client < 0 || ::recv(client, head, sizeof head, MSG_WAITALL) != ssize_t(sizeof head)) {
                        (void)!::write(record[1], "(nothing)\n", 10);
                        if (client >= 0)
                            ::close(client);
                        continue;
                    }
                    const size_t nameSize = head[6] | head[7] << 8;
                    const size_t dataSize = head[8] | head[9] << 8;
                    std::string rest((nameSize + 3) / 4 * 4 + (dataSize + 3) / 4 * 4, '\0');
                    if (!rest.empty() && ::recv(client, &rest[0], rest.size(), MSG_WAITALL) != ssize_t(rest.size())) {
                        ::close(client);
                        continue;
                    }
                    const std::string line = rest.substr(0, nameSize) + ' '
                                             + QByteArray::fromStdString(rest.substr((nameSize + 3) / 4 * 4, dataSize))
                                                   .toHex()
                                                   .toStdString()
                                             + '\n';
                    (void)!::write(record[1], line.data(), line.size());
                    struct sockaddr_un address = {};
                    address.sun_family = AF_UNIX;
                    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
                    const int upstream = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    if (::connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                        || ::send(upstream, head, sizeof head, MSG_NOSIGNAL) != ssize_t(sizeof head)
                        || ::send(upstream, rest.data(), rest.size(), MSG_NOSIGNAL) != ssize_t(rest.size())) {
                        ::close(client);
                        ::close(upstream);
                        continue;
                    }
                    pairs.emplace_back(client, upstream);
                }
                for (size_t i = 0; i < polled; ++i) {
                    for (int side = 0; side < 2; ++side) {
                        if (!waits[1 + 2 * i + side].revents)
                            continue;
                        const int from = side == 0 ? pairs[i].first : pairs[i].second;
                        const int to = side == 0 ? pairs[i].second : pairs[i].first;
                        char chunk[16384];
                        const ssize_t got = ::read(from, chunk, sizeof chunk);
                        if (got <= 0 || ::send(to, chunk, size_t(got), MSG_NOSIGNAL) != got) {
                            ::shutdown(pairs[i].first, SHUT_RDWR);
                            ::shutdown(pairs[i].second, SHUT_RDWR);
                        }
                    }
                }
            }
        }
        ::close(listening);
        ::close(record[1]);
        record[1] = -1;
        QVERIFY(forwarder > 0);
    }

    const QByteArray display = forwarded >= 0 ? "localhost:" + QByteArray::number(forwarded) + ".0"
                                              : server.display().toLatin1();
    // Root's own file, as sshd writes it for a forwarded display (this
    // host's Local entry of that number), else for every display.
    const std::string authority = (forwarded >= 0 ? orvtest::UsersDisplay::localAuthorityEntry(forwarded, server.cookie())
                                                  : rootsFile)
                                      .toStdString();
    QElapsedTimer judging;
    judging.start();
    const orv::DisplayJudgement judgement = orv::judgeDisplay(display.constData(), &authority, rootsName().toStdString());
    const qint64 took = judging.elapsed();
    QCOMPARE(int(judgement.owner), owner);
    QCOMPARE(judgement.rootsListener, rootsListener);
    // Qt is handed the forwarding's address alone; a local display as it is.
    QCOMPARE(QByteArray::fromStdString(judgement.display),
             forwarded >= 0 ? "127.0.0.1:" + QByteArray::number(forwarded) + ".0" : display);
    bool usersBus = false;
    for (const std::string& named : judgement.accessibilityBuses)
        usersBus = usersBus || QString::fromStdString(named).contains(QLatin1String("unixexec:"));
    QCOMPARE(usersBus, namesUsersBus);
    // Far below the judge's bound (a server that never answers): the
    // server's answers and the probe's child, under the sanitizers.
    QVERIFY2(took < orv::kDisplayJudgeMs / 2, qPrintable(QString::number(took)));

    if (forwarded >= 0) {
        // Nothing from the judge; then a client as root with root's file,
        // as Qt connects: root's cookie, the one connection.
        QByteArray heard;
        const auto readRecord = [&] {
            char chunk[4096];
            struct pollfd wait = {record[0], POLLIN, 0};
            while (::poll(&wait, 1, 0) == 1) {
                const ssize_t got = ::read(record[0], chunk, sizeof chunk);
                if (got <= 0)
                    break;
                heard.append(chunk, int(got));
            }
        };
        readRecord();
        QVERIFY2(heard.isEmpty(), heard.constData());
        const QString file = dir.path() + QStringLiteral("/roots/forwarded-xauthority");
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(QByteArray::fromStdString(authority));
        written.close();
        // As given, and as Qt is handed it (xcb finds sshd's entry, of the
        // Local family, for a loopback address too).
        for (const QByteArray& named : {display, QByteArray::fromStdString(judgement.display)}) {
            heard.clear();
            QProcessEnvironment client;
            client.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(named));
            client.insert(QStringLiteral("XAUTHORITY"), file);
            const orvtest::ProcessResult queried = orvtest::runProgram(
                orvtest::programPath(QStringLiteral("orv-usersx")), {QStringLiteral("query")}, client, 30000);
            QVERIFY2(queried.problem().isEmpty(), qPrintable(queried.problem() + QString::fromLocal8Bit(queried.err)));
            QVERIFY(QTest::qWaitFor(
                [&] {
                    readRecord();
                    return heard.endsWith('\n');
                },
                orvtest::scaledMs(10000)));
            QCOMPARE(heard, "MIT-MAGIC-COOKIE-1 " + server.cookie().toHex() + '\n');
        }
    }
}

void tst_RootPlaces::qtArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("asUser");
    // What Qt is given.
    QTest::addColumn<QStringList>("qt");

    const QString p = QStringLiteral("orvane-gui");
    QTest::newRow("a platform that draws locally, kept")
        << QStringList{p, "-platform", "xcb", "-platform", "offscreen:enable_fonts", "--platform", "wayland"} << false
        << false << QStringList{p, "-platform", "xcb", "-platform", "offscreen:enable_fonts", "--platform", "wayland"};
    QTest::newRow("a platform that serves the window, taken out")
        << QStringList{p,
                       "-platform",
                       "vnc",
                       "-style",
                       "fusion",
                       "--platform",
                       "webgl:port=8080",
                       "-platform",
                       "xcb;vnc",
                       "-platform",
                       "linuxfb:fb=/dev/fb0"}
        << false << false << QStringList{p, "-style", "fusion"};
    QTest::newRow("code from a folder, another display: taken out")
        << QStringList{p,
                       "-platformpluginpath",
                       "/home/user/plugins",
                       "--platformpluginpath",
                       "/x",
                       "-display",
                       "otherhost:0",
                       "--display",
                       ":1",
                       "-platformtheme",
                       "gtk3",
                       "--ExpressScan"}
        << false << false << QStringList{p, "-platformtheme", "gtk3", "--ExpressScan"};
    QTest::newRow("an option without its value: Qt ignores it")
        << QStringList{p, "-platform"} << false << false << QStringList{p, "-platform"};
    QTest::newRow("after \"--\": the program's paths, not given to Qt")
        << QStringList{p, "-platform", "vnc", "--", "-platform", "vnc"} << false << false << QStringList{p};
    QTest::newRow("the whole line given to Qt: the same taken out")
        << QStringList{p, "-platform", "vnc", "rootauth", "-text", "x"} << true << false
        << QStringList{p, "rootauth", "-text", "x"};
    QTest::newRow("not root: nothing taken out")
        << QStringList{p, "-platform", "vnc", "-platformpluginpath", "/x", "-display", ":1"} << false << true
        << QStringList{p, "-platform", "vnc", "-platformpluginpath", "/x", "-display", ":1"};
}

// As root, Qt's command line cannot choose a platform that serves the
// window to others, a folder to load code from, or a display the settling
// did not judge.
void tst_RootPlaces::qtArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, whole);
    QFETCH(bool, asUser);
    QFETCH(QStringList, qt);

    // In a child: the settling's line is the process's own.
    const QByteArray result = inChild([&](QDataStream& out) {
        std::vector<QByteArray> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& argument : bytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        QStringList given;
        orvtest::makeAs(asUser ? kNobody : 0, [&] {
            orv::QtArguments qtArguments(int(bytes.size()), argv.data(),
                                         whole ? orv::QtArguments::Part::Whole
                                               : orv::QtArguments::Part::BeforeDoubleDash);
            for (int i = 0; i < qtArguments.argc(); ++i)
                given << QString::fromLocal8Bit(qtArguments.argv()[i]);
            return qtArguments.argv()[qtArguments.argc()] == nullptr;
        });
        out << given;
    });
    QDataStream in(result);
    QStringList given;
    in >> given;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(given, qt);
}

// The programs say what they took out of Qt's command line, in the
// settling's line, and start with the settled platform.
void tst_RootPlaces::qtArgumentsSaid()
{
    orvtest::TempDir dir;
    const QString plugins = dir.mkdir(QStringLiteral("plugins"));
    QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("*.debug=false"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const orvtest::ProcessResult result = orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-auth")),
                                                              {QStringLiteral("-platform"), QStringLiteral("vnc"),
                                                               QStringLiteral("-platformpluginpath"), plugins,
                                                               QStringLiteral("--version")},
                                                              env);
    const QByteArray output = result.out + result.err;
    QVERIFY2(result.problem().isEmpty(),
             qPrintable(result.problem() + QLatin1Char('\n') + QString::fromLocal8Bit(output)));
    QVERIFY2(result.out.startsWith("orvane-auth "), output.constData());
    QCOMPARE(output.count(kLineStart), 1);
    QVERIFY2(output.contains(" -platform \"vnc\" dropped, -platformpluginpath \"" + QFile::encodeName(plugins)
                             + "\" dropped"),
             output.constData());
}

// Each program's application object is given Qt's arguments through
// QtArguments, which takes out what root may not use: one made from argv
// itself would let the command line choose the platform.
void tst_RootPlaces::programsGiveQtSettledArguments()
{
    const QString source = QStringLiteral(ORV_SOURCE_DIR);
    const QRegularExpression made(QStringLiteral(R"re(\b(\w*Application)\s+\w+\s*\(([^;]*)\);)re"));
    const QRegularExpression settled(QStringLiteral(R"re(\A\s*(\w+)\.argc\(\)\s*,\s*\1\.argv\(\)\s*\z)re"));
    QStringList wrong;
    int programs = 0;
    for (const char* folder : {"agent", "auth", "mainwindow"}) {
        const QString path = source + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/main.cpp");
        const QString text = QString::fromUtf8(orvtest::readAll(path));
        QVERIFY2(text.contains(QLatin1String("int main(")), qPrintable(path));
        ++programs;
        int objects = 0;
        for (auto match = made.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch one = match.next();
            ++objects;
            const QRegularExpressionMatch arguments = settled.match(one.captured(2));
            if (!arguments.hasMatch()
                || !text.contains(
                    QRegularExpression(QStringLiteral("orv::QtArguments\\s+%1\\b").arg(arguments.captured(1)))))
                wrong << QLatin1String(folder) + QStringLiteral(": ") + one.captured(0);
        }
        if (objects != 1)
            wrong << QLatin1String(folder) + QStringLiteral(": %1 application objects").arg(objects);
    }
    QCOMPARE(programs, 3);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}
