/*
 * Tests the reader of length-prefixed messages, and the peer by which a second start of a program
 * finds the first through a lock file and hands it a message over a Unix socket. The reader is fed
 * bytes directly. The peer runs in this process, against raw socket clients or against forked
 * children that play another copy, since a record lock conflicts only between processes. Lock and
 * socket names come from an id and the user id, so tests that must not meet use different ids. The
 * event loop has to run whenever the peer is to accept, read or answer.
 */
#include "core/peerframereader.h"
#include "core/qtlocalpeer.h"

#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/unixclient.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>

using orv::PeerFrameReader;

namespace {

// Used both as user id and as group id. setuid() and its kin take bare numbers, so no account has
// to exist for it.
constexpr uid_t kNobody = 65534;

// A bare length word without its payload, so that a test can announce a length it does not keep:
// 1000 becomes the bytes 00 00 03 e8.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A forked child that nobody serves ends by its alarm, after this (scaled,
// and worked out before the fork: the child makes system calls only).
unsigned childAlarmSeconds(int ms)
{
    // Rounded up to whole seconds, so 1500 ms gives 2. Rounding down would turn anything below a
    // second into alarm(0), which sets no alarm at all.
    return unsigned((orvtest::scaledMs(ms) + 999) / 1000);
}

QString exitedWith(int code)
{
    return QStringLiteral("exit code %1").arg(code);
}

// Waits for a forked child while the event loop runs (scaledMs(timeoutMs)):
// how it ended, "exit code N", or what cut it.
QString waitForChild(pid_t pid, int timeoutMs)
{
    int status = 0;
    // WNOHANG makes each call a poll: it gives 0 while the child runs and its pid once, when it
    // has ended and is reaped. A blocking wait would stop the event loop, and with it the peer in
    // this process that the child may be waiting for.
    if (QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, orvtest::scaledMs(timeoutMs))) {
        if (WIFEXITED(status))
            return exitedWith(WEXITSTATUS(status));
        // Without WUNTRACED a stopped child is not reported, so one that did not exit was ended by
        // a signal.
        return WTERMSIG(status) == SIGALRM ? QStringLiteral("cut by its alarm")
                                           : QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    }
    // The blocking wait is made only when the signal was sent; it then returns soon, as SIGKILL
    // cannot be ignored, and leaves no zombie behind.
    if (orvtest::sendSignal(qint64(pid), SIGKILL))
        ::waitpid(pid, &status, 0);
    return QStringLiteral("still running after %1 ms: killed").arg(orvtest::scaledMs(timeoutMs));
}

// Another copy of the program in a forked child that holds `lockPath`
// (system calls only), as a copy at its start or its end does. Ending lets
// go after `ms` (it ends); Starting listens on `socketPath` after `ms`, as
// `uid` from the listen on, and answers one whole frame with "ack" (exit 0
// when nothing arrived, 1 when a frame did); Silent listens at once and never
// answers; Held never lets go and never listens. Writes to `readyPipe` once
// it holds the lock, and listens if it listens at once.
enum class OtherCopy { Ending, Starting, Silent, Held };

// Returns the pid in the parent, or -1 when fork() failed. The child never returns: it leaves by
// _exit(), so that no destructor or exit handler of the test program runs a second time in it. Its
// codes from 10 on tell which step failed: 10 the lock, 11 bind, 12 the change of user, 13 listen,
// 14 the ready byte, 15 the answer.
pid_t forkOtherCopy(OtherCopy kind, int ms, const QByteArray& lockPath, const QByteArray& socketPath, int readyPipe,
                    uid_t uid = ::getuid())
{
    const unsigned alarmSeconds = childAlarmSeconds(30000);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::alarm(alarmSeconds);
    const int lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    // l_start and l_len stay zero from the memset, which with SEEK_SET covers the whole file,
    // however long it grows. The descriptor is never closed here: closing it would drop the lock,
    // which is meant to last until the child ends.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (lockFd < 0 || ::fcntl(lockFd, F_SETLK, &fl) != 0)
        ::_exit(10);
    ::unlink(socketPath.constData());
    // A copy that listens at once holds its ready byte back until after listen(), so that a
    // connection made on that byte finds a listener. The others report as soon as they have the
    // lock, and the delay of `ms` runs from there.
    const bool listensAtOnce = kind == OtherCopy::Silent || (kind == OtherCopy::Starting && ms == 0);
    const char ready = 'r';
    if (!listensAtOnce && ::write(readyPipe, &ready, 1) != 1)
        ::_exit(14);
    if (kind == OtherCopy::Held) {
        // Ends only by the alarm set above or by a signal from the parent, and the lock goes with
        // it.
        for (;;)
            ::pause();
    }
    ::usleep(useconds_t(ms) * 1000);
    // Nothing is unlocked by hand: the end of the process releases the lock, as it does for a real
    // copy.
    if (kind == OtherCopy::Ending)
        ::_exit(0);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // One byte less than the field is copied into a zeroed struct, so the path stays terminated.
    std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
    if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        ::_exit(11);
    // This comes after bind(), because the directory may be closed to the other user, and before
    // listen(), because Linux shows a connecting process the credentials the listener had at its
    // listen(). The group is changed first: after setuid() the right to do so is gone.
    if (uid != ::getuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0))
        ::_exit(12);
    if (::listen(server, 4) != 0)
        ::_exit(13);
    if (listensAtOnce && ::write(readyPipe, &ready, 1) != 1)
        ::_exit(14);
    const int connection = ::accept(server, nullptr, nullptr);
    if (kind == OtherCopy::Silent) {
        for (;;)
            ::pause();
    }
    char buffer[256];
    // Stays 0 when the sender closes without writing, which is how a refusal by the sender looks
    // from this side.
    ssize_t total = 0;
    for (;;) {
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0)
            break;
        total += n;
        // Four bytes are the length word. The frame of "hello" is 9 bytes, so one read normally
        // takes it whole.
        if (total >= 4)
            break; // the short test message arrives in one piece
    }
    if (total > 0 && ::write(connection, "ack", 3) != 3)
        ::_exit(15);
    ::_exit(total > 0 ? 1 : 0);
}

// forkOtherCopy at `peer`'s lock and socket, once it is ready; -1 when it
// could not be had.
pid_t otherCopyReady(OtherCopy kind, int ms, const QtLocalPeer& peer, uid_t uid = ::getuid())
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    // The paths are encoded here, before the fork, so that the child has nothing to allocate.
    const pid_t pid = forkOtherCopy(kind, ms, QFile::encodeName(peer.lockFilePath()),
                                    QFile::encodeName(peer.socketPath()), pipeFds[1], uid);
    ::close(pipeFds[1]);
    char ready = 0;
    // The parent's write end is closed by now, so a child that dies before it is ready leaves no
    // writer, and read() returns 0 instead of blocking for ever. When fork() failed, the read is
    // skipped.
    const bool isReady = pid > 0 && ::read(pipeFds[0], &ready, 1) == 1;
    ::close(pipeFds[0]);
    return isReady ? pid : -1;
}

} // namespace

// Lets these types travel through the test table as QVariant, for addColumn() and QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(OtherCopy)
Q_DECLARE_METATYPE(QtLocalPeer::Start)

class tst_QtLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void frameReader_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");

        // Four bytes of length and five of text; the loop below cuts it into nine chunks of one
        // byte, so the length word itself arrives in pieces.
        const QByteArray hello = PeerFrameReader::frame("hello");
        QTest::newRow("one piece") << QList<QByteArray>{hello} << int(PeerFrameReader::State::Complete) << "hello";
        QList<QByteArray> bytes;
        for (char c : hello)
            bytes << QByteArray(1, c);
        QTest::newRow("byte by byte") << bytes << int(PeerFrameReader::State::Complete) << "hello";
        QTest::newRow("empty text") << QList<QByteArray>{bigEndian(0)} << int(PeerFrameReader::State::Complete) << "";
        // The size is given because the literal holds a zero byte and would otherwise end there.
        // All five bytes are payload, but the text stops at the zero.
        QTest::newRow("cut at the zero byte") << QList<QByteArray>{PeerFrameReader::frame(QByteArray("ab\0cd", 5))}
                                              << int(PeerFrameReader::State::Complete) << "ab";
        // The length counts bytes, not characters: six bytes here for four letters.
        QTest::newRow("UTF-8") << QList<QByteArray>{PeerFrameReader::frame("gr\xc3\xbc\xc3\x9f")}
                               << int(PeerFrameReader::State::Complete) << QString::fromUtf8("grüß");
        QTest::newRow("bytes after the frame are left") << QList<QByteArray>{hello + "tail", "more"}
                                                        << int(PeerFrameReader::State::Complete) << "hello";
        QTest::newRow("header only") << QList<QByteArray>{bigEndian(3)} << int(PeerFrameReader::State::Reading) << "";
        QTest::newRow("half a header") << QList<QByteArray>{QByteArray(2, '\0')} << int(PeerFrameReader::State::Reading)
                                       << "";
        QTest::newRow("short payload") << QList<QByteArray>{bigEndian(10) + "abc"}
                                       << int(PeerFrameReader::State::Reading) << "";
        // The limit itself is still allowed, so the reader goes on waiting for the payload; one
        // byte more, in the next row, fails on the length word alone.
        QTest::newRow("at the limit") << QList<QByteArray>{bigEndian(PeerFrameReader::kDefaultMaxLength)}
                                      << int(PeerFrameReader::State::Reading) << "";
        QTest::newRow("over the limit") << QList<QByteArray>{bigEndian(PeerFrameReader::kDefaultMaxLength + 1), "x"}
                                        << int(PeerFrameReader::State::Failed) << "";
        // As a signed number this is -1, which would pass a plain check against an upper limit.
        QTest::newRow("negative length") << QList<QByteArray>{bigEndian(0xffffffffu)}
                                         << int(PeerFrameReader::State::Failed) << "";
    }
    void frameReader()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, state);
        QFETCH(QString, text);
        PeerFrameReader reader;
        // Every chunk is fed even after the reader has finished, so the rows with a second chunk
        // also check that Complete and Failed are final.
        for (const QByteArray& chunk : chunks)
            reader.feed(chunk);
        QCOMPARE(int(reader.state()), state);
        if (reader.isComplete())
            QCOMPARE(reader.text(), text);
        // Nothing is buffered beyond what the length announced.
        QVERIFY(quint32(reader.payload().size()) <= reader.announcedLength());
    }

    // feed() returns how many bytes it took. Of the 8 bytes in the first call 6 belong to the
    // frame, 4 of length and 2 of text. A finished reader takes nothing. With a limit of 3, the
    // announced 4 fails right after the length word, so just its 4 bytes count as used.
    void feedReportsWhatItUsed()
    {
        PeerFrameReader reader;
        QCOMPARE(reader.feed(PeerFrameReader::frame("ab") + "cd"), 6);
        QCOMPARE(reader.feed(QByteArray("more")), 0);
        PeerFrameReader small(3);
        QCOMPARE(small.feed(PeerFrameReader::frame("abcd")), 4);
        QVERIFY(small.hasFailed());
    }

    void names_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // Hexadecimal without padding, as in the socket name: user id 1000 becomes 3e8.
        const QString uid = QString::number(::getuid(), 16);
        // CRC-16/X-25 of "123456789" is 906e.
        QTest::newRow("check value") << "123456789" << "qtsingleapp--906e-" + uid;
        // Digits and punctuation are dropped from the prefix, leaving abcdefgh, which is cut to
        // six letters. The checksum is taken over the whole id, all 13 bytes. In the row before,
        // the id has no letters, so its prefix is empty and two hyphens meet.
        QTest::newRow("letters only, six at most") << "ab1-cd2_ef.gh" << "qtsingleapp-abcdef-"
                                                                          + QString::number(qChecksum("ab1-cd2_ef.gh", 13), 16)
                                                                          + "-" + uid;
    }
    void names()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QtLocalPeer peer(nullptr, id);
        QCOMPARE(peer.applicationId(), id);
        QCOMPARE(peer.socketName(), name);
        // Holds only while XDG_RUNTIME_DIR names a directory the peer accepts; runtimeDirectory()
        // covers what happens otherwise.
        QCOMPARE(peer.socketPath(), qEnvironmentVariable("XDG_RUNTIME_DIR") + "/" + name);
        QCOMPARE(peer.lockFilePath(), peer.socketPath() + "-lockfile");
    }

    void nameFromExecutable()
    {
        // Without an id: the executable's path, and its file name for the prefix.
        QtLocalPeer peer;
        const QByteArray path = QCoreApplication::applicationFilePath().toUtf8();
        QCOMPARE(peer.applicationId(), QCoreApplication::applicationFilePath());
        // The prefix is made from the file name tst_qtlocalpeer: without the underscore, its first
        // six letters are tstqtl. Renaming the test program changes the expected name.
        QCOMPARE(peer.socketName(), QStringLiteral("qtsingleapp-tstqtl-%1-%2")
                                        .arg(qChecksum(path.constData(), uint(path.size())), 0, 16)
                                        .arg(::getuid(), 0, 16));
    }

    void runtimeDirectory_data()
    {
        QTest::addColumn<QString>("runtimeMode");   // "" unset, "0700", "0755", "link"
        QTest::addColumn<QString>("fallbackSetup"); // "", "0755", "link"
        QTest::addColumn<QString>("expected");      // "runtime", "fallback", ""
        QTest::newRow("private XDG_RUNTIME_DIR") << "0700" << "" << "runtime";
        QTest::newRow("unset: private directory below TMPDIR") << "" << "" << "fallback";
        QTest::newRow("open XDG_RUNTIME_DIR is not used") << "0755" << "" << "fallback";
        QTest::newRow("XDG_RUNTIME_DIR as a link is not used") << "link" << "" << "fallback";
        // A fallback that already exists in the wrong form is not repaired: the result is empty
        // and the error names the path. Only a missing one is created.
        QTest::newRow("fallback open to others") << "" << "0755" << "";
        QTest::newRow("fallback is a link") << "" << "link" << "";
    }
    void runtimeDirectory()
    {
        QFETCH(QString, runtimeMode);
        QFETCH(QString, fallbackSetup);
        QFETCH(QString, expected);

        orvtest::TempDir dir;
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTmp = qgetenv("TMPDIR");
        const QString tmp = dir.mkdir("tmp");
        orvtest::setEnv("TMPDIR", QFile::encodeName(tmp));
        const QString runtime = dir.mkdir("runtime");
        // The user id is decimal here, unlike in the socket name, so user 1000 gets
        // orvane-runtime-1000.
        const QString fallback = tmp + QStringLiteral("/orvane-runtime-%1").arg(::getuid());
        // The target of the links gets mode 0700, so it would pass as a private directory by
        // itself, and only the link can be the reason for turning it down.
        const QString elsewhere = dir.mkdir("elsewhere");
        ::chmod(QFile::encodeName(elsewhere).constData(), 0700);

        if (runtimeMode.isEmpty()) {
            orvtest::unsetEnv("XDG_RUNTIME_DIR");
        } else if (runtimeMode == "link") {
            QVERIFY(QFile::link(elsewhere, dir.filePath("runtime-link")));
            orvtest::setEnv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath("runtime-link")));
        } else {
            ::chmod(QFile::encodeName(runtime).constData(), mode_t(runtimeMode.toInt(nullptr, 8)));
            orvtest::setEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
        if (fallbackSetup == "link") {
            QVERIFY(QFile::link(elsewhere, fallback));
        } else if (!fallbackSetup.isEmpty()) {
            // mkpath() creates the directory with a mode that depends on the umask; the chmod that
            // follows sets exactly the one the row asks for.
            QVERIFY(QDir().mkpath(fallback));
            ::chmod(QFile::encodeName(fallback).constData(), mode_t(fallbackSetup.toInt(nullptr, 8)));
        }

        orvtest::LogCapture log;
        QString error;
        const QString result = QtLocalPeer::privateRuntimeDirectory(&error);
        // Put back before the result is compared, because a failing check returns from the
        // function at once and would leave the changed variables to the tests after it.
        orvtest::setEnv("XDG_RUNTIME_DIR", savedRuntime);
        orvtest::setEnv("TMPDIR", savedTmp);

        if (expected == "runtime") {
            QCOMPARE(result, runtime);
        } else if (expected == "fallback") {
            QCOMPARE(result, fallback);
            struct stat st;
            // lstat() does not follow links, so a link to a directory would fail the next check.
            QCOMPARE(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(int(st.st_mode & 0777), 0700);
        } else {
            QVERIFY(result.isEmpty());
            QVERIFY2(error.contains(fallback), qPrintable(error));
        }
    }

    void unsafeLockFileIsAnError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link") << "link";
        QTest::newRow("directory") << "directory";
    }
    void unsafeLockFileIsAnError()
    {
        QFETCH(QString, kind);
        orvtest::TempDir dir;
        const QString target = dir.write("target", "keep");
        const QString id = "tst-unsafe-lock-" + kind;
        QString lockPath;
        {
            // Built just to learn the path. The constructor takes no lock, and the probe is gone
            // before something is put at that path.
            QtLocalPeer probe(nullptr, id);
            lockPath = probe.lockFilePath();
        }
        // A link left by an earlier run would make QFile::link() fail, as it does not replace an
        // existing name.
        QFile::remove(lockPath);
        if (kind == "link")
            QVERIFY(QFile::link(target, lockPath));
        else
            QVERIFY(QDir().mkdir(lockPath));

        orvtest::LogCapture log;
        QtLocalPeer peer(nullptr, id);
        // Not "another copy runs": this copy goes on, without the channel.
        QVERIFY(!peer.isClient());
        QVERIFY(!peer.sendMessage("x", 1000));
        QVERIFY(log.count(QtCriticalMsg) >= 1);
        QVERIFY2(log.contains("cannot open the lock file"), qPrintable(log.joined()));
        // Without the lock the peer cannot know that it is the first copy, so it does not listen
        // and no socket appears.
        QVERIFY(!QFileInfo::exists(peer.socketPath()));
        // The link was not followed: the file behind it was neither emptied nor written.
        QCOMPARE(orvtest::readAll(target), QByteArray("keep"));
        // One of these two calls does the work in each row, remove() for the link and rmdir() for
        // the directory; the other fails without effect.
        QFile::remove(lockPath);
        QDir().rmdir(lockPath);
    }

    void onlyALeftSocketIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("socket of a copy that died") << "socket";
        QTest::newRow("the user's file") << "file";
        QTest::newRow("link to the user's file") << "link";
    }
    // Holding the lock, the first copy replaces a socket left at its name;
    // anything else there is not its own, and stays.
    void onlyALeftSocketIsReplaced()
    {
        QFETCH(QString, kind);
        orvtest::TempDir dir;
        const QString target = dir.write("target", "keep");
        const QString id = "tst-left-" + kind;
        QString socketPath;
        {
            QtLocalPeer probe(nullptr, id);
            socketPath = probe.socketPath();
        }
        const QByteArray native = QFile::encodeName(socketPath);
        QFile::remove(socketPath);
        if (kind == "socket") {
            // bind() creates the socket file and close() leaves it there with nobody listening,
            // just what a copy that died leaves behind.
            const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address;
            std::memset(&address, 0, sizeof address);
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
            QCOMPARE(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(left);
        } else if (kind == "file") {
            // A plain file with the same content as the link's target, so one check of the content
            // serves both rows.
            QVERIFY(QFile::copy(target, socketPath));
        } else {
            QVERIFY(QFile::link(target, socketPath));
        }

        orvtest::LogCapture log;
        {
            QtLocalPeer peer(nullptr, id);
            QVERIFY(!peer.isClient());
            struct stat st = {};
            QCOMPARE(::lstat(native.constData(), &st), 0);
            if (kind == "socket") {
                QVERIFY(S_ISSOCK(st.st_mode));
                QLocalSocket client;
                // The old socket would refuse this connection, having no listener, so connecting
                // proves that a new one has taken its place.
                client.connectToServer(socketPath);
                QVERIFY(client.waitForConnected(orvtest::scaledMs(5000)));
            } else {
                // The link must still be a link, and the file still a file; reading the content
                // alone could not tell them apart.
                QCOMPARE(S_ISLNK(st.st_mode), kind == "link");
                QCOMPARE(orvtest::readAll(socketPath), QByteArray("keep"));
                QVERIFY2(log.contains("listen on local socket failed"), qPrintable(log.joined()));
            }
        }
        // Checked after the peer is gone, so that its destructor is covered as well.
        QCOMPARE(orvtest::readAll(target), QByteArray("keep"));
        QFile::remove(socketPath);
    }

    void receivesWholeMessages()
    {
        QtLocalPeer peer(nullptr, "tst-receive");
        QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
        // isClient() is what takes the lock, and false means that this is now the first copy. It
        // has to come before the looks at the socket and before anyone connects.
        QVERIFY(!peer.isClient());
        QVERIFY(!peer.isClient()); // stays first
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(peer.socketPath()).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        // No permission at all for group and others, whatever the umask of the test run.
        QCOMPARE(int(st.st_mode & 077), 0);
        // The first copy itself never sends.
        QVERIFY(!peer.sendMessage("to myself", 1000));

        orvtest::UnixClient a, b;
        QVERIFY(a.connectTo(peer.socketPath()));
        QVERIFY(b.connectTo(peer.socketPath()));
        // The check mark takes three bytes in UTF-8, so the text has 10 bytes and the frame 14:
        // three are sent now, inside the length word, and eleven later. The whole frame of the
        // other client arrives in between, so the peer must keep the state of each connection
        // apart.
        const QByteArray frame = PeerFrameReader::frame(QString::fromUtf8("second ✓").toUtf8());
        QVERIFY(a.send(frame.left(3)));
        // An empty text is a message too: it is delivered as an empty string and acknowledged.
        QVERIFY(b.send(PeerFrameReader::frame(QByteArray())));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QString());
        // Half a frame is no message.
        QVERIFY(orvtest::expectNothingFor(50, [&] { return received.count() != 1; }));
        QVERIFY(a.send(frame.mid(3)));
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(1).at(0).toString(), QString::fromUtf8("second ✓"));
        // readAvailable() is called anew on every try, and the value tested is that of atEnd().
        // The extra parentheses keep the macro from taking the comma as a separator. The peer
        // closes the connection after its answer, which ends the wait.
        QTRY_VERIFY((a.readAvailable(), a.atEnd()));
        QTRY_VERIFY((b.readAvailable(), b.atEnd()));
        QCOMPARE(a.received(), QByteArray("ack"));
        QCOMPARE(b.received(), QByteArray("ack"));
    }

    void hostileSendersNeitherBlockNorDeliver()
    {
        QtLocalPeer peer(nullptr, "tst-hostile");
        // Short, so that the clients that stall are dropped while the test waits. The number comes
        // back in the log text checked at the end.
        peer.setReceiveDeadline(1500);
        QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
        QVERIFY(!peer.isClient());

        // The event loop must keep turning all along.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(20);
        // restart() returns the time since the last tick and starts anew. While the loop is free
        // the gaps stay near 20 ms; time spent blocked in the peer shows up as one long gap.
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestGap = qMax(longestGap, sinceTick.restart());
        });
        sinceTick.start();
        ticker.start();

        orvtest::LogCapture log;
        // The clients are kept to the end of the test, so no connection is closed by a client
        // going out of scope; it is the peer that has to end them.
        std::vector<std::unique_ptr<orvtest::UnixClient>> clients;
        auto open = [&](const QByteArray& bytes) {
            clients.push_back(std::make_unique<orvtest::UnixClient>());
            QVERIFY(clients.back()->connectTo(peer.socketPath()));
            if (!bytes.isEmpty())
                QVERIFY(clients.back()->send(bytes));
        };
        open({});                                                    // silent
        open(QByteArray(2, '\0'));                                   // half a length word
        open(bigEndian(1000) + "only a part");                       // stops mid-frame
        open(bigEndian(PeerFrameReader::kDefaultMaxLength + 1));     // oversized
        open(bigEndian(0x80000000u));                                // negative as signed
        // The text has 12 bytes against the 20 announced, the two numbers the log must show.
        open(bigEndian(20) + "closes early");                       // closes mid-frame
        clients.back()->shutdownWrite();
        open(bigEndian(PeerFrameReader::kDefaultMaxLength) + QByteArray(64 * 1024, 'x')); // big, then stalls

        // A proper sender is served meanwhile.
        orvtest::UnixClient good;
        QVERIFY(good.connectTo(peer.socketPath()));
        QVERIFY(good.send(PeerFrameReader::frame("fine")));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("fine"));

        // The ends are awaited first and the received bytes compared afterwards, since only a
        // closed connection shows that no late "ack" can follow.
        for (auto& client : clients)
            QTRY_VERIFY_WITH_TIMEOUT((client->readAvailable(), client->atEnd()), orvtest::scaledMs(5000));
        for (auto& client : clients)
            QCOMPARE(client->received(), QByteArray());
        QVERIFY(orvtest::expectNothingFor(100, [&] { return received.count() != 1; }));
        // Blocking on any of them would stall the loop for the whole deadline.
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
        // One more than the reader's limit of 4194304 bytes. A change of that limit changes this
        // text as well.
        QVERIFY2(log.contains("announced 4194305 bytes"), qPrintable(log.joined()));
        QVERIFY(log.contains("no whole message within 1500 ms"));
        QVERIFY(log.contains("closed the connection after 12 of 20 bytes"));
    }

    void refusesAnotherUser()
    {
        if (::getuid() != 0)
            QSKIP("needs root to connect as another user");
        QtLocalPeer peer(nullptr, "tst-other-uid");
        QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
        QVERIFY(!peer.isClient());
        orvtest::LogCapture log;

        // Path, frame and alarm time are made before the fork, so the child does no more than make
        // system calls on data it already has.
        const QByteArray path = QFile::encodeName(peer.socketPath());
        const QByteArray frame = PeerFrameReader::frame("from nobody");
        const unsigned alarmSeconds = childAlarmSeconds(10000);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Effective uid nobody (what the peer sees), file-system uid root
            // (so the private directory and socket do not stop it first).
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            // The order matters. The group is changed while the process is still root, and
            // setfsuid() comes last because seteuid() sets the file-system uid too. Going back to
            // 0 there is still allowed, as the real uid has stayed root.
            if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
                ::_exit(10);
            ::setfsuid(0);
            sockaddr_un address;
            std::memset(&address, 0, sizeof address);
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(11);
            // Dropped without a word: the peer may close before the frame
            // is written (a busy machine), or after.
            const ssize_t written = ::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL);
            // MSG_NOSIGNAL turns the fatal SIGPIPE into the error EPIPE, so the child can report a
            // closed connection by its exit code instead of dying from it.
            if (written < 0 && (errno == EPIPE || errno == ECONNRESET))
                ::_exit(0);
            if (written != frame.size())
                ::_exit(12);
            ::alarm(alarmSeconds);
            char answer[3];
            // End of file means that the peer closed without an answer; a reset can come instead
            // when it closed with the frame unread. An "ack" would give 3 and exit code 13, and a
            // peer that does neither leaves the child to its alarm.
            const ssize_t n = ::read(fd, answer, sizeof answer);
            ::_exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 13);
        }
        QVERIFY(pid > 0);
        // The wait also runs the event loop in which the peer accepts the connection and turns it
        // down.
        QCOMPARE(waitForChild(pid, 15000), exitedWith(0));
        QVERIFY(orvtest::expectNothingFor(50, [&] { return received.count() != 0; }));
        QVERIFY2(log.contains(QStringLiteral("refused a connection from uid %1").arg(kNobody)), qPrintable(log.joined()));
    }

    void senderChecksTheListener_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("same user") << false;
        QTest::newRow("another user") << true;
    }
    void senderChecksTheListener()
    {
        QFETCH(bool, otherUser);
        if (otherUser && ::getuid() != 0)
            QSKIP("needs root to listen as another user");
        QtLocalPeer peer(nullptr, QStringLiteral("tst-sender-%1").arg(otherUser));
        // With a delay of 0 the child listens before this returns, so the sender meets a listener
        // on its first try.
        const pid_t pid = otherCopyReady(OtherCopy::Starting, 0, peer, otherUser ? kNobody : ::getuid());
        QVERIFY(pid > 0);

        orvtest::LogCapture log;
        QVERIFY(peer.isClient());
        // Delivered once the listener acknowledges; a refusal comes before
        // anything is sent. The bound is for a listener that never answers.
        QCOMPARE(peer.sendMessage("hello", orvtest::scaledMs(15000)), !otherUser);
        // The child's own view of the same exchange: 1 when the frame reached it, 0 when the
        // sender closed without writing a byte, which must be so for another user.
        QCOMPARE(waitForChild(pid, 15000), exitedWith(otherUser ? 0 : 1));
        QCOMPARE(log.contains("is not a process of this user"), otherUser);
    }

    void senderRetriesOnceAfterAPause()
    {
        // The lock is held, but nobody listens: two attempts, then false.
        QtLocalPeer peer(nullptr, "tst-no-listener");
        const pid_t pid = otherCopyReady(OtherCopy::Held, 0, peer);
        QVERIFY(pid > 0);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(peer.isClient());
        QVERIFY(!peer.sendMessage("nobody hears", 400));
        // Connecting to a socket that does not exist fails at once, so without the pause between
        // the two attempts hardly any time would pass.
        QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));
        // A sender that did not give up would wait as long as the lock is held.
        QVERIFY2(timer.elapsed() < orvtest::scaledMs(15000), qPrintable(QString::number(timer.elapsed())));
        QString why;
        // The child would otherwise keep the lock until its alarm. The wait after it reaps the
        // child; how it ended does not matter here.
        QVERIFY2(orvtest::sendSignal(qint64(pid), SIGKILL, &why), qPrintable(why));
        waitForChild(pid, 5000);
    }
    // A copy whose end has begun takes no more hand-offs: its socket goes at
    // once, a message not yet whole is dropped unanswered, one answered
    // stays answered; and its lock is held past the peer's life, to the
    // process's end, so that no next first copy starts before its last
    // write.
    void endingCopyStopsListeningAndKeepsTheLock()
    {
        // On the heap, so that the test can destroy the peer midway and look at what remains.
        auto peer = std::make_unique<QtLocalPeer>(nullptr, "tst-ending");
        QSignalSpy received(peer.get(), &QtLocalPeer::messageReceived);
        QVERIFY(!peer->isClient());
        const QString socketPath = peer->socketPath();
        const QByteArray lockPath = QFile::encodeName(peer->lockFilePath());
        orvtest::UnixClient half, whole;
        QVERIFY(half.connectTo(socketPath));
        QVERIFY(whole.connectTo(socketPath));
        // 10 of the 20 announced bytes. Waiting for the other client's message below lets the
        // event loop run while this one stays open and unfinished.
        QVERIFY(half.send(bigEndian(20) + "half of it"));
        QVERIFY(whole.send(PeerFrameReader::frame("whole")));
        QTRY_COMPARE(received.count(), 1);
        QTRY_VERIFY((whole.readAvailable(), whole.atEnd()));
        QCOMPARE(whole.received(), QByteArray("ack"));

        peer->endBegins();
        QVERIFY(peer->isEnding());
        // Checked with no turn of the event loop in between: endBegins() itself must remove the
        // socket.
        QVERIFY(!QFileInfo::exists(socketPath));
        QTRY_VERIFY_WITH_TIMEOUT((half.readAvailable(), half.atEnd()), orvtest::scaledMs(5000));
        QCOMPARE(half.received(), QByteArray());
        orvtest::UnixClient late;
        QVERIFY(!late.connectTo(socketPath));
        peer.reset();
        QCOMPARE(received.count(), 1);

        // Another process finds the lock held.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // This has to be asked from another process. fcntl() locks of one process never
            // conflict with each other, so this process would be given the lock even while it
            // holds it. A forked child does not inherit such locks.
            const int fd = ::open(lockPath.constData(), O_RDWR);
            struct flock fl;
            std::memset(&fl, 0, sizeof fl);
            fl.l_type = F_WRLCK;
            if (fd < 0)
                ::_exit(10);
            ::_exit(::fcntl(fd, F_SETLK, &fl) == 0 ? 0 : (errno == EAGAIN || errno == EACCES) ? 1 : 11);
        }
        QVERIFY(pid > 0);
        // 1 means that the lock was refused, so it is still held although the peer is gone; 0
        // would mean that the child got it.
        QCOMPARE(waitForChild(pid, 5000), exitedWith(1));
    }

    // A start while another copy holds the lock: a copy that no longer (or
    // not yet) listens is waited for, up to the wait's bound, and the start
    // runs as the first copy once it has ended, or hands its message to it
    // once it listens; a copy that listens and does not answer is not
    // waited for past the exchange's time-out.
    void startWaitsForACopyThatDoesNotListen_data()
    {
        QTest::addColumn<OtherCopy>("other");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QtLocalPeer::Start>("expected");
        // How the child ends by itself; empty when it never does and the test has to kill it.
        QTest::addColumn<QString>("childEnd");
        QTest::newRow("ending, gone after 1 s")
            << OtherCopy::Ending << 1000 << QtLocalPeer::Start::First << exitedWith(0);
        QTest::newRow("starting, listens after 1 s")
            << OtherCopy::Starting << 1000 << QtLocalPeer::Start::HandedOff << exitedWith(1);
        QTest::newRow("listens, never answers") << OtherCopy::Silent << 0 << QtLocalPeer::Start::NotTaken << QString();
        QTest::newRow("holds the lock for ever, nobody listens")
            << OtherCopy::Held << 0 << QtLocalPeer::Start::NotTaken << QString();
    }
    void startWaitsForACopyThatDoesNotListen()
    {
        QFETCH(OtherCopy, other);
        QFETCH(int, ms);
        QFETCH(QtLocalPeer::Start, expected);
        QFETCH(QString, childEnd);
        // Each row has its own id, from tst-start-0 to tst-start-3, so a lock still held from one
        // row cannot stand in the way of the next.
        QtLocalPeer peer(nullptr, QStringLiteral("tst-start-%1").arg(int(other)));
        // The bound of the wait, short here; the exchange's time-out.
        const int endingWaitMs = 3000;
        // Shorter than the 1000 ms after which the other copy ends or listens, while the bound of
        // the wait is longer. So First and HandedOff come about only if the start really waits,
        // not through one long exchange.
        const int timeoutMs = 600;
        peer.setEndingWait(endingWaitMs);
        const pid_t pid = otherCopyReady(other, ms, peer);
        QVERIFY(pid > 0);

        orvtest::LogCapture log;
        QElapsedTimer clock;
        clock.start();
        const QtLocalPeer::Start start = peer.startOrHandOff("hello", timeoutMs);
        const qint64 took = clock.elapsed();
        QCOMPARE(int(start), int(expected));
        // The child's delay starts with its ready byte, a little before the clock here, hence the
        // 100 ms of slack: at least 900 ms for a delay of 1000.
        if (other == OtherCopy::Ending || other == OtherCopy::Starting) {
            // Waited for: it did not give up at the first try.
            QVERIFY2(took >= ms - 100, qPrintable(QString::number(took)));
            QVERIFY(log.contains("this start waits for its end"));
        } else if (other == OtherCopy::Silent) {
            // The exchange's time-out, not the wait for an end.
            QVERIFY2(took < endingWaitMs, qPrintable(QString::number(took)));
        } else {
            QVERIFY2(took >= endingWaitMs, qPrintable(QString::number(took)));
            // The 3000 in the text is the value given to setEndingWait() above.
            QVERIFY2(log.contains("has not listened for 3000 ms; not started"), qPrintable(log.joined()));
        }
        // Holds for every row: the bound of the wait plus a scaled allowance for a slow machine.
        QVERIFY2(took < endingWaitMs + orvtest::scaledMs(5000), qPrintable(QString::number(took)));
        // The first copy now: it listens.
        if (start == QtLocalPeer::Start::First)
            QVERIFY(QFileInfo::exists(peer.socketPath()));
        // The copies that never answer or never listen stay in pause() and are killed. The others
        // must end by themselves, the ending one with 0 and the one that took the message with 1.
        if (childEnd.isEmpty()) {
            QString why;
            QVERIFY2(orvtest::sendSignal(qint64(pid), SIGKILL, &why), qPrintable(why));
            waitForChild(pid, 5000);
        } else {
            QCOMPARE(waitForChild(pid, 15000), childEnd);
        }
    }
};

// Runs with a QCoreApplication, which gives the event loop the sockets and timers need without a
// display. The moc output is included below because the class with Q_OBJECT is defined in a source
// file.
QTEST_GUILESS_MAIN(tst_QtLocalPeer)
#include "tst_qtlocalpeer.moc"
