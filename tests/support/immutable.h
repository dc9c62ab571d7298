#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orvtest {

// While alive, the file or folder at `path` is immutable: not even root
// may write it, or make or remove a file in it, as on a read-only file
// system. isSet() is false where the flag cannot be set (no right to, or a
// file system without it).
class Immutable
{
public:
    explicit Immutable(const QString& path) : m_path(QFile::encodeName(path)) { m_set = flag(true); }
    ~Immutable() { lift(); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool isSet() const { return m_set; }
    void lift()
    {
        if (m_set && !flag(false))
            qWarning("cannot make %s mutable again", m_path.constData());
        m_set = false;
    }

private:
    bool flag(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_set = false;
};

} // namespace orvtest
