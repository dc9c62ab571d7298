#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvtest {

TempDir::TempDir() = default;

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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace orvtest
