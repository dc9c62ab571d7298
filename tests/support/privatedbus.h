#pragma once

#include <QProcess>
#include <QString>

namespace orvtest {

// A session bus of the test's own: a dbus-daemon listening in the private
// TMPDIR, ended with the object. Point the process's session bus at it with
// useAsSessionBus() before anything touches QDBusConnection::sessionBus().
class PrivateDBus
{
public:
    PrivateDBus();
    ~PrivateDBus();
    PrivateDBus(const PrivateDBus&) = delete;
    PrivateDBus& operator=(const PrivateDBus&) = delete;

    bool isValid() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // Sets DBUS_SESSION_BUS_ADDRESS; false when the daemon did not start.
    bool useAsSessionBus() const;

private:
    // Ends with the test process, even one that crashes: an orphaned daemon
    // would hold the test's output open and make ctest wait for its time-out.
    class DaemonProcess : public QProcess
    {
    protected:
        void setupChildProcess() override;
    };

    DaemonProcess m_daemon;
    QString m_address;
};

} // namespace orvtest

// The main of a test of an X application on a private session bus: the bus
// comes before the QApplication, since the xcb platform may connect to the
// session bus while the application starts. TestClass takes the bus's
// address (empty when the daemon did not start).
#define ORV_TEST_MAIN_ON_PRIVATE_BUS(TestClass)                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        orvtest::PrivateDBus bus;                                                                                      \
        bus.useAsSessionBus();                                                                                         \
        QApplication app(argc, argv);                                                                                  \
        TestClass test(bus.address());                                                                                 \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
