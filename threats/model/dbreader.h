#pragma once

#include "threats/model/dbbackoff.h"
#include "threats/model/sqlerrormetatype.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <optional>

class QLoggingCategory;
class QThread;
class QTimer;

namespace orv {

// Qt Sql registers the clean-up of its driver registry at the registry's
// first use, behind a flag without a lock. Readers whose threads make that
// first use at the same moment can each register it, and at exit the
// clean-up then registers itself again on every round: the process spins in
// the application object's destructor and never ends. So every program that
// reads a database on a worker thread calls this once on its main thread,
// before any reader can connect; the registry is then in use, and cleaned up
// once. What else of Qt Sql a reader uses is made here too, so that its
// destruction at exit comes after the readers' threads have stopped (see
// startReaderThread). The end of the application's event loop stops every
// reader from now on (stopReaderThreads).
void prepareDatabaseReaders();

// Starts `thread`, the thread a database reader was moved to; on the main
// thread, after prepareDatabaseReaders. From this moment to its end the
// thread is stopped first when the process ends by exit() (the X11 plugin's
// when the display goes, among others): such an end runs none of our
// destructors, and a reader still at work would use Qt Sql's statics while
// they are destroyed. Every other end of the program stops it the same way
// before anything waits for it (see stopReaderThreads).
void startReaderThread(QThread* thread);

// How every end stops a reader's thread: the reader is asked to stop, and
// waited for. Its statement at work is interrupted (a long step, the list's
// first among them, comes back within a moment) and it leaves its loop (a
// long list stops at its next row). Only a reader still in one call seconds
// after the stop (one that waits in the kernel on a file that does not
// answer: a hung disk, a FIFO) is not waited for: it is left there, with a
// line on standard error, and never comes back from that call; its thread
// and reader are then never destroyed.
//
// Every reader's thread, at the program's end by its event loop: SIGTERM,
// SIGINT, SIGHUP, the window's close, the agent's end all end that loop, and
// prepareDatabaseReaders has the application's aboutToQuit call this, before
// the objects that own the readers go.
void stopReaderThreads();
// One reader's thread, from its owner's destructor (on the owner's thread,
// which also owns `thread`): false when the reader was left on its file; the
// QThread object then no longer has a parent, and must not be deleted.
bool stopReaderThread(QThread* thread);

} // namespace orv

// What the threat and quarantine database readers share: the read-only
// SQLite connection under a name of the reader's own (the given name and a
// number no other reader of the process has), the state with its
// three signals, and two single-shot timers, one serving the queued reads and
// one retrying the full read of a locked database. The derived reader holds
// its queries and what is queued, and wires the timers to its own slots.
// Lives on the reader's thread; nothing here is touched from another one.
class DbReader : public QObject
{
    Q_OBJECT

public:
    enum State {
        Connected = 0,
        Disconnected = 1,
        Error = 2,
    };

    // Closes the database on the reader's own thread, without signals. A
    // derived reader's queries are gone by then (members go before bases).
    ~DbReader() override;

    State state() const { return m_state; }

signals:
    void dbConnected();
    void dbDisconnected();
    void dbError(const QSqlError& error);

protected:
    struct Setup
    {
        // Name in Qt's connection registry, with a number of the reader's own.
        QString connectionName;
        // SQLite's own wait for a lock, per statement.
        int busyTimeoutMs = 200;
        // The pauses before a locked database is read again.
        DbBackoff busy;
        // Where and under which word ("threats") the reader logs.
        const QLoggingCategory& (*category)() = nullptr;
        QString what;
    };

    DbReader(const Setup& setup, QObject* parent);

    // Opens `path` read-only under the connection name, its statements
    // interrupted once the reader is asked to stop. False when there is
    // no SQLite driver or the file does not open: the error state is entered
    // and the connection released. On success the state is the caller's to
    // set, once its own members are ready.
    bool openDb(const QString& path);
    // Stops both timers, closes the database and removes the connection from
    // the registry. Queries on it must be gone first.
    void releaseConnection();
    // A change of state, with its one signal.
    void setState(State state);
    // The error state: both timers stopped, `error` logged and reported;
    // nothing once the reader is asked to stop.
    void fail(const QSqlError& error);
    // Says, on the debug level, that a full read has its first row: the
    // read is past its first step (tests end programs in the rows).
    void firstRowRead();
    // Starts `timer` after the back-off for a locked database; false when
    // the attempts are used up.
    bool retryBusy(QTimer* timer, int* attempts);
    // The query of a full read, forward only (the driver keeps no copy of
    // rows already read); none unless connected. A retry of a locked file
    // still waiting is dropped: this is the read.
    std::optional<QSqlQuery> startFullRead();
    // Runs `call`, a call into SQLite that can wait on the file (its lock, a
    // slow disk): open, prepare, exec, a step to the next row, a transaction's
    // begin or end, close. Every such call goes through here: while in one,
    // the reader may be left by an end (the program's, or its model's), and
    // it then never returns from it.
    template<typename Call>
    static auto waitOnFile(Call&& call)
    {
        const FileWait wait;
        return call();
    }
    // True once the reader is asked to stop (the program's end, or its
    // model's): a long read stops at its next row; a call into SQLite at
    // work is interrupted.
    static bool ending();
    // Finishes the query of a full read; `ok` false when preparing or
    // running it failed. A failed read is tried again after the back-off
    // while the file is locked (the list timer runs it), else the error
    // state is entered. True when the read succeeded.
    bool finishFullRead(QSqlQuery* query, bool ok);

    QTimer* const m_timer;     // serves the queued reads
    QTimer* const m_listTimer; // retries the full read of a locked database
    QSqlDatabase m_db;
    QSqlError m_lastError;

private:
    // Marks the thread as waiting on its file while it lives.
    class FileWait
    {
    public:
        FileWait();
        ~FileWait();
        FileWait(const FileWait&) = delete;
        FileWait& operator=(const FileWait&) = delete;
    };

    static Setup ownName(Setup setup);

    const Setup m_setup;
    State m_state = Disconnected;
    int m_listAttempts = 0;
};
