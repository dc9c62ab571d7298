#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QSettings>
#include <QByteArray>
#include <QMap>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTimer;

// The per-user store of what the front end keeps between runs. All three
// programs share one INI file (orvane/orvane-gui.conf in the configuration
// directory, mode 0600). Values are addressed by section and key; the default a
// read returns depends on both.
class Settings : public QObject
{
    Q_OBJECT

public:
    // The group names in the file.
    enum Section {
        General = 0,
        Scan = 1,
        CX = 2,
        Proxy = 3,
        Private = 4,
        Autonomous = 5,
        Agent = 6,
    };
    Q_ENUM(Section)

    // The key names in the file.
    enum Key {
        ProxyUsed = 0,
        Host = 1,
        Port = 2,
        Name = 3,
        Password = 4,
        PublicKeyPath = 5,
        PersistentPaths = 6,
        CustomPaths = 7,
        ScannerOptions = 8,
        ScannerObjects = 9,
        ExcludedPaths = 10,
        AutoApplying = 11,
        SchedulePersistentPaths = 12,
        ScheduleCustomPaths = 13,
        ScheduleScanOptions = 14,
        ScheduleScanObjects = 15,
        HasSchedule = 16,
        ScheduleTime = 17,
        ScheduleDays = 18,
        ScheduleLastDateTime = 19,
        ScheduleScanType = 20,
        ScheduleWeek = 21,
        WindowGeometry = 22,
        WindowScreenNumber = 23,
        WindowFullScreen = 24,
        WindowMaximized = 25,
        WindowMinimumHeight = 26,
        FileDialogHistory = 27,
        FirstRun = 28,
        Version = 29,
        GuiConfig = 30,
        ShowNotifications = 31,
        PlaySound = 32,
        UseNotificationStatus = 33,
        LastAcceptedCxServer = 34,
    };
    Q_ENUM(Key)

    // How often changes that could not be written are tried again.
    static constexpr std::chrono::milliseconds kRetryInterval{30000};

    // Opens the store, checks the stored version and converts older forms.
    // The version check is one read and one write of the file under a lock
    // that every store's construction and write takes, so that two programs
    // starting at the same moment decide a first run once.
    explicit Settings(QObject* parent = nullptr);
    // Writes what was held back, waiting a bounded time for another
    // program that holds the file's locks.
    ~Settings() override;

    // For tests: a shorter period of the retries.
    void setRetryInterval(std::chrono::milliseconds interval);
    // For tests: called by the constructor between its read of the file and
    // its write, with the construction lock held. Empty: none.
    static void setStartHook(std::function<void()> hook);

    // The stored value, else the default of the key in that section.
    QVariant value(Key key, Section section) const;
    // Stores and writes the file at once. A change that cannot be written
    // is held back and tried again; it gives way when another program
    // writes the key meanwhile: the newer value stands.
    void setValue(const QVariant& value, Key key, Section section);
    // One change of several keys (one user action's), stored and written
    // in one write: the file gets all of them or none. Held back, it gives
    // way as a whole when another program writes any of its keys
    // meanwhile.
    struct Change
    {
        Key key;
        Section section;
        QVariant value;
    };
    void setValues(const QList<Change>& changes);
    // Whether a value is stored (not only a default).
    bool contains(Key key, Section section) const;
    // Forgets the stored value and writes the file at once.
    void remove(Key key, Section section);
    // "<section name>/<key name>", e.g. "Scan/ExcludedPaths".
    QString keyPath(Section section, Key key) const;

    // Writes pending changes and takes in other programs' changes.
    void sync();
    // Whether the last write reached the file.
    bool isWritten() const { return !m_writeFailing; }
    // Why not, for the user (the cause as the system names it); empty while
    // nothing is held back and the file can be written.
    QString writeFailure() const;
    // Forgets the user's choices (not the central-protection connection, the
    // stored version nor the agent's last accepted central-protection
    // server) and a central-protection password that an older version
    // stored, writes the file and emits configWasReset().
    void reset();

    // The file's name, whatever is there.
    QString fileName() const { return m_fileName; }

signals:
    void configWasReset();
    // A write failed (disk full, file too large, no permission): a text for
    // the user. Once until a write succeeds again.
    void writeFailed(const QString& message);

private:
    void clearSection(Section section);
    QVariant defaultValue(Key key, Section section) const;
    static QVariant defaultGeneral(Key key);
    static QVariant defaultScan(Key key);
    static QVariant defaultCx(Key key);
    static QVariant defaultAgent(Key key);
    // Makes the file, mode 0600, when it is not there; false (and, when it
    // is known, why in `error`) when it could not. Narrows a looser mode of
    // an existing file. Only where the file may be written.
    bool makeFilePrivate(QString* error = nullptr);
    static QString causeText(int obstacle);
    // Writes the file; false (and writeFailed) when it could not. While
    // changes are held back a retry is due.
    bool write();
    // Takes in the file as it is now, when what is there may be read (the
    // store is opened at the first such read).
    void reread();
    // What keeps Qt's own write of the file from going ahead without a wait
    // that could last: its lock (the file's name and ".lock"), which Qt
    // waits for without a bound, is no file, or another program holds it
    // past a bounded wait. Empty when nothing does.
    QString qtLockObstacle() const;
    // Keeps a change for the next write.
    void hold(const QString& path, std::optional<QVariant> value);
    // Brings the held-back changes up to the file as it is now (just read):
    // a change the file has changed under since it was held back gives way,
    // and the first-run decision is made again.
    void settleHeldBack();
    // Drops the held-back changes whose value the file holds (as just
    // read): they are no change, are not written, wait for no lock and are
    // never lost. A first-run decision is made again instead (see
    // settleHeldBack).
    void dropUnchanged();
    // The version and first-run mark that the file as the store last read it
    // calls for, where they differ from it; `storedMajor` the stored major
    // number.
    QMap<QString, QVariant> firstRunDecision(int* storedMajor = nullptr) const;
    // The version check and the first-run mark, decided from the file as it
    // is under the store's lock, in one write; the stored major number.
    int decideFirstRun();
    // The lock that every store's construction and write takes.
    QString lockName() const;
    // The last write of a process that ends by exit() while the store lives
    // (Qt's X11 plugin ends the program so when the display connection
    // breaks): what is held back, without a retry.
    static void writeHeldBackAtExit();
    // The last write of what is held back, which every end of a program
    // passes through (the store's destruction, exit()): with the end's one
    // bounded wait for the locks (orv::waitForLockAtTheEnd); what still
    // cannot be written is lost, and the log names it, change by change.
    void writeAtTheEnd();
    // Whether the key path holds a value, written or waiting.
    bool isStored(const QString& path) const;
    // The value in the file as the store last read it (none while it could
    // not be read), and in a form that compares values of every stored type
    // whether they were read back or are about to be written; empty when
    // none is stored.
    QVariant storedValue(const QString& path, const QVariant& fallback = QVariant()) const;
    bool storedContains(const QString& path) const;
    QByteArray comparableStored(const QString& path) const;
    // What the program sees at the key path: its own held-back value, else
    // the file's; comparable as comparableStored().
    QByteArray comparableSeen(const QString& path) const;
    // What a read of the key path gives while nothing is held back: the
    // file's value, else the key's default (none for a path of no key);
    // comparable as comparableStored().
    QByteArray comparableInForce(const QString& path) const;
    void migrateFromOldVersion();
    void migrateScanLists();
    bool migratePersistentMap(Key oldKey, Key newKey);
    bool migrateCustomMap(Key oldKey, Key newKey);

    QMetaEnum m_keyEnum;
    QMetaEnum m_sectionEnum;
    QString m_organisation;
    QString m_fileName;
    // Opened at the first read of the file: Qt reads it at once, and would
    // wait for good on a named pipe there.
    std::unique_ptr<QSettings> m_store;
    // Whether Qt's store kept changes that its last write did not reach the
    // file with: its next read writes them, so it reads only where the file
    // may be written.
    bool m_storeHoldsChanges = false;
    // A change not yet in the file.
    struct Held
    {
        explicit Held(std::optional<QVariant> changed = std::nullopt, bool fromDecision = false)
            : value(std::move(changed))
            , decided(fromDecision)
        {
        }
        std::optional<QVariant> value; // none: removed
        // The file's value it was made over (as comparableStored() gives
        // it), taken by the first write after the change; until then not
        // based.
        QByteArray base;
        bool based = false;
        // What the program saw and acted on when it made the change, its
        // own held-back value included: the file holding that since is no
        // newer value.
        QByteArray seen;
        // Part of the start's first-run decision, which is made again from
        // the file at each write rather than written as it was.
        bool decided = false;
        // The setValues() call it is part of (0: none), whose changes give
        // way together.
        quint64 change = 0;
    };
    // Changes not yet in the file, kept while it cannot be written.
    QMap<QString, Held> m_pending;
    // The last setValues() call's number.
    quint64 m_lastChange = 0;
    // Whether this store holds the store's lock now (during its start).
    bool m_lockHeld = false;
    bool m_writeFailing = false;
    // Tries the held-back changes again while the program runs.
    QTimer* m_retry;
    // Set for the write at exit: no timer is touched any more.
    bool m_ending = false;
    // What failed the last write, for the user.
    QString m_writeCause;
    // The cause the log gave when the writes began to fail.
    QString m_saidCause;
};
