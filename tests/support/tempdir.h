#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTemporaryDir>

namespace orvtest {

// A temporary directory (under the test's private TMPDIR) with file helpers.
class TempDir
{
public:
    TempDir();
    ~TempDir();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes `content` to `name` (parents created); returns the full path.
    QString write(const QString& name, const QByteArray& content) const;
    // Creates the directory `name` with parents; returns the full path.
    QString mkdir(const QString& name) const;

    // Writes a new file at `path`, below the directory, whose name may be
    // bytes that QString does not keep (QTemporaryDir could not remove it:
    // the directory removes it itself). False when it exists or cannot be
    // written.
    bool writeBytes(const QByteArray& path, const QByteArray& content);

private:
    QTemporaryDir m_dir;
    QByteArrayList m_byteNamed;
};

QByteArray readAll(const QString& path);

} // namespace orvtest
