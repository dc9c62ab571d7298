#include "agent/settingsfilewatch.h"

#include "core/settingsplace.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

bool SettingsFileWatch::Identity::operator==(const Identity& other) const
{
    return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs
           && changedNs == other.changedNs;
}

SettingsFileWatch::SettingsFileWatch(const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_folder(QFileInfo(fileName).absolutePath())
    , m_watcher(new QFileSystemWatcher(this))
    , m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettle);
    // Not started again by later changes of the burst: a file written
    // again and again is still told.
    const auto settle = [this] {
        if (!m_settle->isActive())
            m_settle->start();
    };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
    connect(m_settle, &QTimer::timeout, this, [this] {
        arm();
        emit changed();
    });
    arm();
    // What the store read at its start.
    m_taken = identity();
}

bool SettingsFileWatch::take()
{
    const Identity now = identity();
    if (m_taken && *m_taken == now)
        return false;
    m_taken = now;
    return true;
}

SettingsFileWatch::Identity SettingsFileWatch::identity() const
{
    Identity id;
    struct stat info = {};
    const QByteArray file = QFile::encodeName(m_fileName);
    if (::stat(file.constData(), &info) != 0)
        return id;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.size = info.st_size;
    id.modifiedNs = nanoseconds(info.st_mtim);
    id.changedNs = nanoseconds(info.st_ctim);
    return id;
}

void SettingsFileWatch::arm()
{
    // Where the store would not read, a change is nothing to it.
    if (!orv::examineSettingsPlace(QFile::encodeName(m_fileName)).readable)
        return;
    // A removed folder's watch is gone with it (Qt drops the path): until
    // the folder is there again, the nearest folder above it that is there
    // is watched, and each change there sets the watches again, a level
    // further down as the folders come.
    QString watched = m_folder;
    while (!QFileInfo(watched).isDir() && watched != QFileInfo(watched).path())
        watched = QFileInfo(watched).path();
    if (m_above != watched && !m_above.isEmpty()) {
        m_watcher->removePath(m_above);
        m_above.clear();
    }
    if (!m_watcher->directories().contains(watched) && m_watcher->addPath(watched) && watched != m_folder)
        m_above = watched;
    // Set again each time: a watch follows the file it was set on, which a
    // rename over its name has replaced.
    if (m_watcher->files().contains(m_fileName))
        m_watcher->removePath(m_fileName);
    if (QFileInfo(m_fileName).isFile())
        m_watcher->addPath(m_fileName);
}
