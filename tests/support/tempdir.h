#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orvtest {

// A temporary directory (under the test's private TMPDIR) with file helpers.
class TempDir
{
public:
    TempDir();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes `content` to `name` (parents created); returns the full path.
    QString write(const QString& name, const QByteArray& content) const;
    // Creates the directory `name` with parents; returns the full path.
    QString mkdir(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QString& path);

} // namespace orvtest
