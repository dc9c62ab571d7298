#pragma once

#include "tests/support/tempdir.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvtest {

// A session bus of the test's own: a dbus-daemon listening in the private
// TMPDIR, ended with the object. Point the process's session bus at it with
// useAsSessionBus() before anything touches QDBusConnection::sessionBus().
//
// Its configuration is its own: the only services it can start are those
// the suite asks for, from a folder of its own. The standard session
// configuration would start any service installed on the machine (a
// notification daemon answering in place of the suite's stand-in, say).
class PrivateDBus
{
public:
    // Services a suite may ask the bus to start.
    enum Service {
        // org.a11y.Bus: the accessibility bus, through which the acceptance
        // run reads the windows as a screen reader does (at-spi2-core).
        AccessibilityBus = 0x1,
    };
    Q_DECLARE_FLAGS(Services, Service)

    // With `socketPath`, it listens there alone (root's own
    // /run/user/0/bus as a sandbox shows it, say), not in TMPDIR.
    explicit PrivateDBus(Services services = {}, const QString& socketPath = {});
    ~PrivateDBus();
    PrivateDBus(const PrivateDBus&) = delete;
    PrivateDBus& operator=(const PrivateDBus&) = delete;

    bool isValid() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // Sets DBUS_SESSION_BUS_ADDRESS; false when the daemon did not start.
    bool useAsSessionBus() const;

    // Stops the daemon (SIGSTOP), as a bus that no longer answers: its
    // clients' calls wait for their time-outs. Resumed by resume() and
    // before the daemon ends. False when it was not stopped.
    bool hang();
    bool resume();
    // Ends the daemon now, as a session's end does: its clients lose their
    // connections.
    void end();

    // The process ids of the bus's clients, as the bus knows them (by
    // dbus-send, bounded); empty when it did not answer.
    QList<qint64> clientPids() const;

    // The names the bus can start, as its service folder offers them.
    QStringList activatableNames() const { return m_activatable; }
    // The bus's service folder: a suite may put a service file of its own
    // there (and have the bus reload its configuration).
    QString serviceDir() const { return m_dir.filePath(QStringLiteral("services")); }

private:
    // Ends with the test process, even one that crashes: an orphaned daemon
    // would hold the test's output open and make ctest wait for its time-out.
    class DaemonProcess : public QProcess
    {
    protected:
        void setupChildProcess() override;
    };

    TempDir m_dir;
    DaemonProcess m_daemon;
    QString m_address;
    QStringList m_activatable;
    bool m_hung = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PrivateDBus::Services)

} // namespace orvtest

// The main of a test of an X application on a private session bus: the bus
// comes before the QApplication, since the xcb platform may connect to the
// session bus while the application starts. TestClass takes the bus's
// address (empty when the daemon did not start). The _WITH form names the
// services the bus may start (PrivateDBus::Services).
#define ORV_TEST_MAIN_ON_PRIVATE_BUS_WITH(TestClass, services)                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        orvtest::PrivateDBus bus{services};                                                                            \
        bus.useAsSessionBus();                                                                                         \
        QApplication app(argc, argv);                                                                                  \
        TestClass test(bus.address());                                                                                 \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
#define ORV_TEST_MAIN_ON_PRIVATE_BUS(TestClass)                                                                        \
    ORV_TEST_MAIN_ON_PRIVATE_BUS_WITH(TestClass, orvtest::PrivateDBus::Services())
