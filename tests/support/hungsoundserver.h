#pragma once
// A sound server that accepts and never answers (a stopped or hung sound
// daemon), at the socket where the sound library looks for the user's
// server (pulse/native in the runtime folder).
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace orvtest {

// Listens at a socket of its own, takes every connection and never says a
// word; the connections stay open while it lives.
class HungSoundServer
{
public:
    explicit HungSoundServer(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof(address.sun_path)) {
            m_error = QStringLiteral("the socket's path is too long: %1").arg(path);
            return;
        }
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listening < 0 || ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(m_listening, 16) != 0)
            m_error = QStringLiteral("cannot listen at %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~HungSoundServer()
    {
        for (const int fd : m_taken)
            ::close(fd);
        if (m_listening >= 0)
            ::close(m_listening);
    }
    HungSoundServer(const HungSoundServer&) = delete;
    HungSoundServer& operator=(const HungSoundServer&) = delete;

    QString error() const { return m_error; }

    // Takes what connections wait, within `ms`; true once one was taken.
    bool taken(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            pollfd listening{m_listening, POLLIN, 0};
            if (::poll(&listening, 1, 50) == 1) {
                const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                    m_taken.push_back(fd);
            }
        } while (m_taken.empty() && clock.elapsed() < ms);
        return !m_taken.empty();
    }

private:
    int m_listening = -1;
    std::vector<int> m_taken;
    QString m_error;
};

// The runtime folder `runtime` made, private, with the folder the sound
// library looks in; the server's socket path there.
inline QString soundServerPath(const QString& runtime)
{
    const QString folder = runtime + QStringLiteral("/pulse");
    for (const QString& made : {runtime, folder}) {
        ::mkdir(QFile::encodeName(made).constData(), 0700);
        QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder + QStringLiteral("/native");
}

} // namespace orvtest
