/*
 * Keeps a test's files in a temporary directory: QString names go through Qt, raw byte names
 * through POSIX calls and a list the destructor unlinks.
 */
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace orvtest {

TempDir::TempDir() = default;

TempDir::~TempDir()
{
    // Members are destroyed after this body, so the unlinking comes before m_dir removes the
    // directory.
    for (const QByteArray& path : qAsConst(m_byteNamed))
        ::unlink(path.constData());
}

bool TempDir::writeBytes(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Listed before the write, so that a partly written file is unlinked too.
    m_byteNamed << path;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    // close() stands first to run even after a short write.
    return ::close(fd) == 0 && written;
}

QString TempDir::write(const QString& name, const QByteArray& content) const
{
    const QString full = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return full;
}

QString TempDir::mkdir(const QString& name) const
{
    const QString full = m_dir.filePath(name);
    QDir().mkpath(full);
    return full;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unopenable file reads like an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace orvtest
