// The probe of a session bus before Qt connects to it: a bus of the test's
// own (a private dbus-daemon) answers; the same daemon stopped for half a
// second answers late, within the bound, and counts; a socket that takes
// the connection and never answers is silent once the bound is over, and
// no later; one that answers with what no bus says is none; an address
// nothing listens at is known at once. The settling replaces a bus that
// does not answer with none for the run, with its one line, and leaves an
// answering one alone; each program passes through it first, before
// anything else (its --version included).
#include "core/busprobe.h"
#include "core/rootplaces.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The daemon stopped at the start, resumed this long after: slow, well
// within the bound.
constexpr int kSlowBusMs = 500;
// What else the probe may take beyond its bound (a loaded machine, the
// sanitizers); far below the bound itself, so that silent and answering
// stay apart.
constexpr int kSlackMs = 1500;

// Takes one connection at `name` (abstract when `abstract`) and writes
// `answer` to it at once, then holds it until the end: what no bus says.
class OddServer
{
public:
    OddServer(const QByteArray& name, bool abstract, QByteArray answer)
        : m_answer(std::move(answer))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.constData(), size_t(name.size()));
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + size_t(name.size())
                                           + (abstract ? 0 : 1));
        m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_ok = m_listening >= 0 && ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), length) == 0
               && ::listen(m_listening, 4) == 0;
        if (m_ok)
            m_thread = std::thread([this] { serve(); });
    }
    ~OddServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listening >= 0)
            ::close(m_listening);
    }
    bool ok() const { return m_ok; }

private:
    void serve()
    {
        int taken = -1;
        // Bounded by the test's life: the destructor stops it.
        while (!m_stop) {
            pollfd ready{taken < 0 ? m_listening : taken, POLLIN, 0};
            if (::poll(&ready, 1, 50) != 1)
                continue;
            if (taken < 0) {
                taken = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
                if (taken >= 0)
                    (void)!::send(taken, m_answer.constData(), size_t(m_answer.size()), MSG_NOSIGNAL);
                continue;
            }
            char sink[512];
            if (::recv(taken, sink, sizeof sink, 0) <= 0) {
                ::close(taken);
                taken = -1;
            }
        }
        if (taken >= 0)
            ::close(taken);
    }

    QByteArray m_answer;
    int m_listening = -1;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

enum class Server {
    Answering,
    StoppedHalfASecond,
    Silent,
    NotABus,
    GarbageAfterAccepting,
    RejectsAuthentication,
    Nothing,
};

// A name for an abstract socket, this process's own.
QByteArray abstractName()
{
    return "orv-busprobe-" + QByteArray::number(qint64(::getpid())) + '-'
           + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

class tst_BusProbe : public QObject
{
    Q_OBJECT
private slots:
    void probe_data();
    void probe();
    void settling_data();
    void settling();
    void eachProgramProbes_data();
    void eachProgramProbes();
};

void tst_BusProbe::probe_data()
{
    QTest::addColumn<int>("server");
    // The address form: a path, an abstract name, a list whose first
    // address nothing listens at.
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("expected");
    QTest::newRow("a bus that answers") << int(Server::Answering) << "path" << int(orv::BusProbe::Answers);
    QTest::newRow("a bus that answers, second in the list")
        << int(Server::Answering) << "list" << int(orv::BusProbe::Answers);
    QTest::newRow("a bus stopped for half a second: slow, answering")
        << int(Server::StoppedHalfASecond) << "path" << int(orv::BusProbe::Answers);
    QTest::newRow("a socket that accepts and never answers")
        << int(Server::Silent) << "path" << int(orv::BusProbe::Silent);
    QTest::newRow("an abstract socket that never answers")
        << int(Server::Silent) << "abstract" << int(orv::BusProbe::Silent);
    QTest::newRow("a server that answers what no bus says")
        << int(Server::NotABus) << "abstract" << int(orv::BusProbe::NotABus);
    QTest::newRow("a server that accepts, then sends what is no message")
        << int(Server::GarbageAfterAccepting) << "path" << int(orv::BusProbe::NotABus);
    QTest::newRow("a server that refuses the authentication: libdbus's own way")
        << int(Server::RejectsAuthentication) << "path" << int(orv::BusProbe::NotProbed);
    QTest::newRow("nothing listening") << int(Server::Nothing) << "path" << int(orv::BusProbe::Unreachable);
    QTest::newRow("another transport") << int(Server::Nothing) << "tcp" << int(orv::BusProbe::NotProbed);
}

void tst_BusProbe::probe()
{
    QFETCH(int, server);
    QFETCH(QString, form);
    QFETCH(int, expected);
    orvtest::TempDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    const QByteArray abstract = abstractName();
    const bool isAbstract = form == QLatin1String("abstract");
    QByteArray address = isAbstract ? "unix:abstract=" + abstract : "unix:path=" + path;

    std::unique_ptr<orvtest::PrivateDBus> bus;
    std::unique_ptr<orvtest::HungSoundServer> silent;
    std::unique_ptr<OddServer> odd;
    std::thread resumer;
    auto resumeAtEnd = qScopeGuard([&] {
        if (resumer.joinable())
            resumer.join();
        if (bus)
            bus->resume();
    });
    switch (Server(server)) {
    case Server::Answering:
    case Server::StoppedHalfASecond:
        bus = std::make_unique<orvtest::PrivateDBus>();
        QVERIFY2(bus->isValid(), "dbus-daemon did not start");
        address = bus->address().toLocal8Bit();
        break;
    case Server::Silent:
        if (isAbstract) {
            // Abstract: a listener that takes nothing; the connection waits
            // in its queue all the same.
            odd = std::make_unique<OddServer>(abstract, true, QByteArray());
            QVERIFY(odd->ok());
        } else {
            silent = std::make_unique<orvtest::HungSoundServer>(QFile::decodeName(path));
            QVERIFY2(silent->error().isEmpty(), qPrintable(silent->error()));
        }
        break;
    case Server::NotABus:
        odd = std::make_unique<OddServer>(isAbstract ? abstract : path, isAbstract,
                                          "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        QVERIFY(odd->ok());
        break;
    case Server::GarbageAfterAccepting:
        // Accepted at once (the probe's BEGIN and Hello are not awaited),
        // then a header that no message has (endianness 'x').
        odd = std::make_unique<OddServer>(path, false,
                                          QByteArray("OK 0123456789abcdef0123456789abcdef\r\n")
                                              + QByteArray("x\2\0\1", 4) + QByteArray(28, '\0'));
        QVERIFY(odd->ok());
        break;
    case Server::RejectsAuthentication:
        odd = std::make_unique<OddServer>(path, false, "REJECTED DBUS_COOKIE_SHA1\r\n");
        QVERIFY(odd->ok());
        break;
    case Server::Nothing:
        break;
    }
    if (form == QLatin1String("list"))
        address = "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("nobody-here"))) + ";" + address;
    if (form == QLatin1String("tcp"))
        address = "tcp:host=127.0.0.1,port=9;" + address;

    if (Server(server) == Server::StoppedHalfASecond) {
        QVERIFY(bus->hang());
        // The stand-in of a slow bus: stopped, then resumed while the probe
        // waits for its answer.
        resumer = std::thread([&bus] {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSlowBusMs));
            bus->resume();
        });
    }

    QElapsedTimer clock;
    clock.start();
    const orv::BusProbe outcome = orv::probeBus(address.toStdString());
    const qint64 took = clock.elapsed();
    qInfo("The probe took %lld ms", took);
    QCOMPARE(int(outcome), expected);
    // Silent only once the bound is over; everything else well before it
    // (the slow bus within it), and never long after it.
    if (outcome == orv::BusProbe::Silent)
        QVERIFY2(took >= orv::kBusProbeMs - 50, qPrintable(QString::number(took)));
    else if (Server(server) == Server::StoppedHalfASecond)
        QVERIFY2(took >= kSlowBusMs - 50 && took < orv::kBusProbeMs, qPrintable(QString::number(took)));
    else
        QVERIFY2(took < orv::kBusProbeMs / 2, qPrintable(QString::number(took)));
    QVERIFY2(took < orv::kBusProbeMs + kSlackMs, qPrintable(QString::number(took)));
}

void tst_BusProbe::settling_data()
{
    QTest::addColumn<bool>("answering");
    QTest::newRow("a bus that answers is kept") << true;
    QTest::newRow("a bus that never answers is none for the run") << false;
}

void tst_BusProbe::settling()
{
    QFETCH(bool, answering);
    orvtest::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("bus"));
    std::unique_ptr<orvtest::PrivateDBus> bus;
    std::unique_ptr<orvtest::HungSoundServer> silent;
    QByteArray address;
    if (answering) {
        bus = std::make_unique<orvtest::PrivateDBus>();
        QVERIFY2(bus->isValid(), "dbus-daemon did not start");
        address = bus->address().toLocal8Bit();
    } else {
        silent = std::make_unique<orvtest::HungSoundServer>(path);
        QVERIFY2(silent->error().isEmpty(), qPrintable(silent->error()));
        address = "unix:path=" + QFile::encodeName(path);
    }
    const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    auto restore = qScopeGuard([&] { qputenv("DBUS_SESSION_BUS_ADDRESS", before); });
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    const std::string line = orv::settleSessionBus(orv::kBusProbeMs);
    if (answering) {
        QCOMPARE(line, std::string());
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
    } else {
        QCOMPARE(QString::fromStdString(line),
                 QStringLiteral("Session bus \"%1\" did not answer within 2 s: no session bus for this run")
                     .arg(QString::fromLocal8Bit(address)));
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray(orv::kNoSessionBus));
        // None is never probed again: at once, nothing said.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(orv::settleSessionBus(orv::kBusProbeMs), std::string());
        QVERIFY(clock.elapsed() < orv::kBusProbeMs / 2);
    }
}

void tst_BusProbe::eachProgramProbes_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"orvane-gui", "orvane-gui-agent", "orvane-auth"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

// A program that went around the probe would end at once with nothing said;
// the probe's line comes once, after its bound.
void tst_BusProbe::eachProgramProbes()
{
    QFETCH(QString, program);
    orvtest::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("bus"));
    orvtest::HungSoundServer silent(path);
    QVERIFY2(silent.error().isEmpty(), qPrintable(silent.error()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + path);
    QElapsedTimer clock;
    clock.start();
    const orvtest::ProcessResult result = orvtest::runProgram(orvtest::programPath(program),
                                                              {QStringLiteral("--version")}, env,
                                                              orvtest::programStartMs() + orv::kBusProbeMs);
    const qint64 took = clock.elapsed();
    QVERIFY2(result.finished, result.err.right(3000).constData());
    QVERIFY2(result.err.count("did not answer within 2 s: no session bus for this run") == 1,
             result.err.right(3000).constData());
    QVERIFY2(took >= orv::kBusProbeMs - 50, qPrintable(QString::number(took)));
}

QTEST_GUILESS_MAIN(tst_BusProbe)

#include "tst_busprobe.moc"
