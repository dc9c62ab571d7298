#pragma once

#include "tests/support/subprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryFile>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace orvtest {

// The display number an X server writes to its -displayfd once it accepts
// clients, read from `fd` until `clock` reaches `limitMs`; empty when none
// came (a line with its newline otherwise).
inline QByteArray readDisplayNumber(int fd, const QElapsedTimer& clock, qint64 limitMs)
{
    QByteArray number;
    pollfd wait{fd, POLLIN, 0};
    while (!number.endsWith('\n') && ::poll(&wait, 1, int(qMax<qint64>(0, limitMs - clock.elapsed()))) > 0) {
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            break;
        number += c;
    }
    return number.endsWith('\n') ? number : QByteArray();
}

// An X server of the test's own (Xvfb), for a program that is to lose its
// display while it runs: kill() takes the server away as a session's end
// does. The server picks a free display itself (-displayfd), so tests run in
// parallel.
class PrivateXServer
{
public:
    // Who the server lets in: every local client, or only those that send
    // the cookie of its authority file (programEnvironment names it), as a
    // display manager's server and xvfb-run's do. A program run as root
    // takes only the latter for root's own display, and a session bus only
    // on root's own display.
    enum class Access { Anyone, Cookie };

    explicit PrivateXServer(Access access = Access::Anyone)
        : m_access(access)
    {
    }
    ~PrivateXServer()
    {
        kill();
        closePipe();
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // False, with why in `error`, when the server did not come up within
    // scaledMs(timeoutMs).
    bool start(QString* error, int timeoutMs = 30000)
    {
        timeoutMs = scaledMs(timeoutMs);
        if (::pipe(m_pipe) != 0) {
            *error = QStringLiteral("pipe: %1").arg(qt_error_string(errno));
            return false;
        }
        QStringList arguments{QStringLiteral("-displayfd"),  QStringLiteral("3"),       QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"),         QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1280x1024x24")};
        if (m_access == Access::Cookie) {
            if (!writeAuthority(error))
                return false;
            arguments << QStringLiteral("-auth") << m_authority.fileName();
        }
        m_server.writeEnd = m_pipe[1];
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("Xvfb"), arguments);
        ::close(m_pipe[1]);
        m_pipe[1] = -1;
        QElapsedTimer clock;
        clock.start();
        if (!m_server.waitForStarted(timeoutMs)) {
            *error = QStringLiteral("Xvfb: %1").arg(m_server.errorString());
            return false;
        }
        const QByteArray number = readDisplayNumber(m_pipe[0], clock, timeoutMs);
        closePipe();
        if (!number.endsWith('\n')) {
            *error =
                clock.elapsed() >= timeoutMs
                    ? QStringLiteral("Xvfb gave no display number within the limit of its start, %1 ms").arg(timeoutMs)
                    : QStringLiteral("Xvfb gave no display number");
            return false;
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return true;
    }

    QString display() const { return m_display; }

    // `env` for a program on this server with Qt's X11 plugin.
    QProcessEnvironment programEnvironment(QProcessEnvironment env) const
    {
        env.insert(QStringLiteral("DISPLAY"), m_display);
        if (m_access == Access::Cookie)
            env.insert(QStringLiteral("XAUTHORITY"), m_authority.fileName());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // As run-xvfb.sh: no GLX, and libxkbcommon-x11's unterminated
        // string, which ASan's strict checks would take for an overflow.
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        if (!asan.isEmpty())
            env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
        return env;
    }

    // Ends the server at once, its clients' connections with it.
    void kill()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished(scaledMs(30000));
    }

private:
    // Xvfb with the pipe's write end as its descriptor 3.
    class Process : public QProcess
    {
    public:
        int writeEnd = -1;

    protected:
        // Between fork and exec: async-signal-safe calls only.
        void setupChildProcess() override
        {
            if (writeEnd >= 0 && writeEnd != 3)
                ::dup2(writeEnd, 3);
        }
    };

    void closePipe()
    {
        for (int& fd : m_pipe) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }

    // A cookie for every display (a wild entry), 0600 in the test's
    // temporary folder.
    bool writeAuthority(QString* error)
    {
        QByteArray cookie(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie.data()), 4);
        QByteArray entry("\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10", 28);
        entry += cookie;
        m_authority.setFileTemplate(QDir::tempPath() + QStringLiteral("/xauthority-XXXXXX"));
        if (!m_authority.open() || m_authority.write(entry) != entry.size() || !m_authority.flush()) {
            *error = QStringLiteral("the X server's authority file: %1").arg(m_authority.errorString());
            return false;
        }
        return true;
    }

    Access m_access = Access::Anyone;
    QTemporaryFile m_authority;
    Process m_server;
    int m_pipe[2] = {-1, -1};
    QString m_display;
};

} // namespace orvtest
