#pragma once

// Another user's X session, for programs run as root on it (roottrace.h):
// what a user's display and bus serve reaches libraries that run programs,
// and root's cookie sent to a display is root's secret handed over.
//
//  - start(): an X server run as the user (Xvfb, kNobody) with the user's
//    own authority file (a cookie of the user's), on the loopback too; on it a client of the
//    user's that owns the session bus's autolaunch selection for root
//    (_DBUS_SESSION_BUS_SELECTION_root_<machine id>, whose window names
//    the bus address and a process id, as a launched bus publishes itself)
//    and sets the root window's AT_SPI_BUS; both addresses are unixexec:
//    programs of the user's that leave a mark when run. Beside it, a
//    session bus of the user's (dbus-daemon run as the user) whose service
//    files (notifications, the tray's watcher, the accessibility bus) run
//    the user's marked program.
//  - startListener(): a listener of the user's at another display number
//    (the abstract name and the path in the sandbox's /tmp/.X11-unix, as
//    xcb looks for a local display), which keeps every byte a client sends
//    and refuses the connection; and a root 0600 authority file with a
//    known cookie for every display, reached through the user's link, and
//    a FIFO of the user's at another name. Root's cookie at the listener
//    is root's secret handed to the user. The listener listens on the
//    loopback too (localhost:N), as a user's program may on a port that
//    root's ssh -X forwarding would take.
//  - RootsXServer: an X server of root's whose clients may still be
//    others: a display manager's, whose cookie the user holds (a client
//    of the user's sets its AT_SPI_BUS: startOwnerOn()); one whose access
//    list admits the user; one that asks for no cookie; ssh -X's loopback
//    TCP forwarding. (xvfb-run's from an administrator's sudo -i runs in
//    the program's namespace: RootSandbox::wrap().)
//
// The user's programs here (orv-usersx) run from a copy in the test's own
// folder (tool()): the build tree may lie behind a folder that other users
// cannot pass (a clone in a 0700 temporary folder, or in /root).
#include "tests/support/subprocess.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>
#include <sys/types.h>

namespace orvtest {

class UsersFolders;

// An X server of root's (Xvfb run by the test, as root) with an authority
// file of its own in `folder` (root's) and a cookie of its own, on a free
// display number; with `tcp` it listens on TCP as well (localhost:N); its
// login uid none of a user's (root's where the test's is a user's, as a
// server the system starts has). Ended with the object.
class RootsXServer
{
public:
    explicit RootsXServer(const QString& folder);
    ~RootsXServer();
    RootsXServer(const RootsXServer&) = delete;
    RootsXServer& operator=(const RootsXServer&) = delete;

    // False, with why, when it did not come up (bounded).
    // Without `authority`, the server asks for no cookie (its file is
    // written, not given to it): any local client is let in. Without
    // `abstractName` it listens at its path alone (-nolisten local), at a
    // display number whose abstract name the test holds bound, unlistened
    // (a client is refused there and takes the path, as xcb does), until
    // releaseAbstractName() leaves it to whoever takes it: a server that
    // does not hold that name cannot tell that another (a suite's in a
    // mount namespace of its own) has it. Without `unixSockets` (with
    // `tcp`, without `abstractName`) it listens on TCP alone (-nolisten
    // unix): ":N" reaches it by xcb's fallback to localhost, both Unix
    // names free to whoever takes them (the path's number free too, and
    // its TCP port on both loopbacks).
    bool start(bool tcp, bool authority, QString* error, bool abstractName = true, bool unixSockets = true);
    bool releaseAbstractName();
    // ":N", and N.
    QString display() const { return QLatin1Char(':') + QString::number(m_number); }
    int number() const { return m_number; }
    QByteArray cookie() const { return m_cookie; }
    // Its own authority file (root's, 0600).
    QString authority() const { return m_authority; }
    qint64 pid() const;

private:
    class Process : public QProcess
    {
    public:
        int displayFd = -1;
        // Written to its /proc/self/loginuid when not empty.
        QByteArray loginUid;

    protected:
        void setupChildProcess() override;
    };
    QString m_authority;
    QByteArray m_cookie;
    int m_number = -1;
    int m_abstractHold = -1;
    Process m_server;
};

// A program run as another user (kNobody, its group, no others), ended
// with the test process; with `displayFd` its descriptor 3.
class UsersProcess : public QProcess
{
public:
    int displayFd = -1;

protected:
    void setupChildProcess() override;
};

class UsersDisplay
{
public:
    // The user's files below `users`' folders; the listener's path below
    // `sandboxTmp` (what the programs see as /tmp).
    UsersDisplay(const UsersFolders& users, const QString& sandboxTmp);
    ~UsersDisplay();
    UsersDisplay(const UsersDisplay&) = delete;
    UsersDisplay& operator=(const UsersDisplay&) = delete;

    // The user's X server, its selection owner and the user's bus; false
    // with why when one did not come up (each bounded).
    bool start(QString* error);
    QString display() const { return m_display; }
    // The user's own authority file (the user's, 0600, its cookie).
    QString authority() const { return m_authority; }
    QString busAddress() const { return m_busAddress; }
    // The user's programs that the display and the bus name.
    QString busProgram() const;
    QString atSpiProgram() const;
    QString serviceProgram() const;

    // The user's client on a display of root's (a RootsXServer) that sets
    // AT_SPI_BUS and owns the autolaunch selection as start()'s does, with
    // the user's `authority` (empty: none, the server admits the user);
    // false with why.
    bool startOwnerOn(const QString& display, const QString& authority, QString* error);
    // Ends that client (what it set on the root window stays).
    void endOwnerOn();
    // An authority file of the user's (0600) with `cookie` for every
    // display: a display manager's gift to the user's session.
    QString writeUsersAuthority(const QString& name, const QByteArray& cookie, QString* error);
    // The user's helper (orv-usersx), copied into the test's own folder
    // where the user can reach it.
    QString tool(QString* error);

    // The listener, root's authority file, the user's link to it and the
    // user's FIFO; false with why.
    bool startListener(QString* error);
    QString listenerDisplay() const { return m_listenerDisplay; }
    // The same listener on the loopback, as ssh -X's DISPLAY names it.
    QString listenerTcpDisplay() const
    {
        return m_listenerDisplay.isEmpty() ? QString() : QStringLiteral("localhost") + m_listenerDisplay;
    }
    QString rootsAuthority() const { return m_rootsAuthority; }
    QString authorityLink() const { return m_link; }
    QString authorityFifo() const { return m_fifo; }
    QByteArray rootsCookie() const { return m_rootsCookie; }
    // Every byte that reached the listener, and whether root's cookie was
    // among them.
    QByteArray heard() const;
    bool cookieHeard() const { return !m_rootsCookie.isEmpty() && heard().contains(m_rootsCookie); }

    // The machine id as libdbus reads it (/var/lib/dbus/machine-id, then
    // /etc/machine-id), and the selection it autolaunches root's bus from.
    static QByteArray machineId();
    static QByteArray autolaunchSelection(const QByteArray& user);

    // An X authority file's content: one entry for every display of every
    // host (FamilyWild, no number) with `cookie` (MIT-MAGIC-COOKIE-1).
    static QByteArray authorityEntry(const QByteArray& cookie);
    // One entry for display `number` of this host as xcb looks for a local
    // or loopback display (FamilyLocal, the host's name), as sshd and xauth
    // write it.
    static QByteArray localAuthorityEntry(int number, const QByteArray& cookie);

private:
    bool startServer(QString* error);
    bool startOwner(const QString& display, const QString& authority, std::unique_ptr<UsersProcess>* owner,
                    QString* error);
    bool startBus(QString* error);
    bool writeUsers(const QString& path, const QByteArray& content, mode_t mode, QString* error);

    const UsersFolders& m_users;
    QString m_sandboxTmp;
    QString m_folder; // the user's: the authority, the bus's files
    QString m_authority;
    QString m_display;
    QString m_busAddress;
    QString m_listenerDisplay;
    QString m_rootsAuthority;
    QString m_link;
    QString m_fifo;
    QString m_heard;
    QByteArray m_rootsCookie;
    std::unique_ptr<UsersProcess> m_server;
    std::unique_ptr<UsersProcess> m_owner;
    std::unique_ptr<UsersProcess> m_rootsOwner;
    QString m_tool;
    std::unique_ptr<UsersProcess> m_bus;
    std::unique_ptr<UsersProcess> m_listener;
};

} // namespace orvtest
