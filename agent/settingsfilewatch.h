#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

#include <sys/types.h>

class QFileSystemWatcher;
class QTimer;

// Tells the agent when the settings file that the main program writes may
// hold something new, bus or no bus: the file and its folder are watched (a
// write replaces the file by a rename, which ends a watch on the file itself,
// so the watches are set again after each change), and a burst of changes is
// told once, a moment after it began. Whether the file is new to the agent is
// told by its identity (device, inode, size, times), so that a reload asked
// for over the bus and one the watch brings read the same file once. The
// folder removed (its watch goes with it), the nearest folder above it that
// is there is watched instead until the folder is made again: a file
// written anew there is told as any change, for the whole run.
//
// Only the file the store settled on is watched, and only where the store
// may read it (orv::examineSettingsPlace): a place it refuses brings no
// reloads either.
class SettingsFileWatch : public QObject
{
    Q_OBJECT
public:
    // How long a burst of changes (the write aside, the rename, the lock
    // files) is given before it is told.
    static constexpr std::chrono::milliseconds kSettle{150};

    explicit SettingsFileWatch(const QString& fileName, QObject* parent = nullptr);

    // Whether the file is other than when take() was last called (or, before
    // that, when the watch was made, the store having read it just before),
    // and marks it as taken now. Called before the file is read: a write
    // after the mark is told again.
    bool take();

signals:
    // The file or its folder changed; take() tells whether it is new.
    void changed();

private:
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Identity& other) const;
    };
    Identity identity() const;
    // Watches the folder where it is there (else the nearest one above it
    // that is), and the file now at the name.
    void arm();

    const QString m_fileName;
    const QString m_folder;
    // The folder above m_folder watched while m_folder is not there.
    QString m_above;
    QFileSystemWatcher* const m_watcher;
    QTimer* const m_settle;
    std::optional<Identity> m_taken;
};
