#include "core/settings.h"

#include "core/boundedwait.h"
#include "core/logging.h"
#include "core/savefile.h"
#include "core/scanoptions.h"
#include "core/scantask.h"
#include "core/settingsplace.h"
#include "core/unixsignalhandler.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRect>
#include <QSet>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <mutex>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace {

// Every program opens the main program's file, whatever its own name.
const char kStoreApplicationName[] = "orvane-gui";

// Values of our own types can be read from the file only once the types are
// known, so they are registered before the store is opened.
QString organisationWithTypesRegistered()
{
    orv::registerStoredValueTypes();
    return QCoreApplication::organizationName();
}

// The file that the store of `organisation` reads: where Qt puts it, the
// application's file of the organisation's folder in the user's
// configuration directory.
QString storeFileName(const QString& organisation)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + (organisation.isEmpty() ? QStringLiteral("Unknown Organization") : organisation) + QLatin1Char('/')
           + QLatin1String(kStoreApplicationName) + QStringLiteral(".conf");
}

// The major number of "11.1.17.x": the text before the first ".", 0 when it is
// empty or no number.
int majorVersion(const QString& version)
{
    bool ok = false;
    const int major = version.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    return ok ? major : 0;
}

// Version 10 kept the choices as a string-keyed variant map.
PersistentMap persistentMapFromVersion10(const QVariant& stored)
{
    PersistentMap map;
    const QVariantMap old = stored.toMap();
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        map.insert(it.key(), it.value().toBool());
    return map;
}

// One entry per old path (the keys of the old map are full paths), so that
// same-named objects of different folders are kept apart.
CustomMap customMapFromVersion10(const QVariant& stored)
{
    CustomMap map;
    const QVariantMap old = stored.toMap();
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        map.insert(File(it.key()), it.value().toBool());
    return map;
}

// Room a write of the settings needs beyond the file's present size: far
// more than any change makes it grow.
constexpr qint64 kSettingsWriteReserve = 64 * 1024;

// Whether the file system and the process's file-size limit leave room to
// write the settings file again, grown: 0 when they do or it cannot be told,
// else what stands in the way (EFBIG: the limit, ENOSPC: the disk).
int roomToWrite(const QByteArray& file)
{
    struct stat info = {};
    const qint64 needed = (::stat(file.constData(), &info) == 0 ? qint64(info.st_size) : 0) + kSettingsWriteReserve;
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(needed) > limit.rlim_cur)
        return EFBIG;
    struct statvfs disk = {};
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    if (::statvfs(dir.constData(), &disk) == 0 && qint64(disk.f_bavail) * qint64(disk.f_frsize) < needed)
        return ENOSPC;
    return 0;
}

// The file's inode and modification time.
std::pair<ino_t, qint64> fileIdentity(const QByteArray& file)
{
    struct stat info = {};
    if (::stat(file.constData(), &info) != 0)
        return {0, 0};
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Every line the store writes ends with a line break: a file that does not
// was cut short. Opened so that a pipe or a device put there meanwhile
// neither holds the open up nor is read.
bool endsItsLastLine(const QByteArray& file)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat info = {};
    char last = 0;
    const bool ends = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0
                      || (::pread(fd, &last, 1, info.st_size - 1) == 1 && last == '\n');
    ::close(fd);
    return ends;
}

QByteArray folderOf(const QByteArray& file)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
}

// What stops making and removing files in `folder` (EACCES, EPERM for an
// immutable one, EROFS, ...); 0 when nothing does.
int folderObstacle(const QByteArray& folder)
{
    struct stat info = {};
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

// What stops the store from putting a new file in place of the settings
// file: the folder and the right to make a file in it and to replace the
// file. 0 when nothing does.
int accessObstacle(const QByteArray& file)
{
    if (const int folder = folderObstacle(folderOf(file)))
        return folder;
    struct stat info = {};
    if (::stat(file.constData(), &info) == 0 && ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

// Why a write of the settings did not reach the file, as far as can be told
// after the fact (the store says only that it failed): what accessObstacle
// finds, and the file's last line (one cut short is a full disk that Qt
// took for a success). 0 when nothing stands in the way now.
int writeObstacle(const QByteArray& file)
{
    if (const int access = accessObstacle(file))
        return access;
    return QFileInfo::exists(QFile::decodeName(file)) && !endsItsLastLine(file) ? ENOSPC : 0;
}

// The types that the file gives back as text.
bool isTextInTheFile(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

// A stored value in a form that compares values of every stored type
// (QVariant's own comparison does not, for ours), the same whether it was
// read back from the file or is about to be written: the file gives
// numbers, truth values and texts, and lists of them, back as text.
QByteArray comparable(const QVariant& value)
{
    QByteArray encoded;
    QDataStream out(&encoded, QIODevice::WriteOnly);
    const int type = value.userType();
    const QVariantList items = type == QMetaType::QVariantList ? value.toList() : QVariantList();
    const bool textList = std::all_of(items.cbegin(), items.cend(),
                                      [](const QVariant& item) { return isTextInTheFile(item.userType()); });
    if (!value.isValid()) {
        // An empty list comes back so.
        out << quint8('T') << QStringList();
    } else if (isTextInTheFile(type)) {
        out << quint8('T') << QStringList{value.toString()};
    } else if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && textList)) {
        out << quint8('T') << value.toStringList();
    } else {
        out << quint8('V') << value;
    }
    return encoded;
}

// How long a store waits for another's construction: far longer than one
// takes, even on a disk that stalls at its flush.
constexpr int kStartLockWaitMs = 10000;
// How long a write waits for another store's write or construction.
constexpr int kWriteLockWaitMs = 2000;
// Once the end has begun, a write's wait takes at most what is left of the
// end's budget, which the end's own wait for what is still held back
// shares.
static_assert(kWriteLockWaitMs < orv::EndBudget::kWaitsMs / 2, "a write's wait would take most of the end");

// Takes Qt's own lock of the file (its name and ".lock"), which Qt waits
// for without a bound and whose read would never end were it no file,
// waiting for another program as for the store's lock, or at the end
// (`atTheEnd`) in the end's one wait. False, and why (for the user) when
// it is no file or another program holds it; `why` stays empty when it
// could not be made (no folder, no right to it), which the write finds
// out.
bool takeQtLock(QLockFile& lock, const QString& name, QString* why, bool atTheEnd)
{
    const orv::SettingsPlace place = orv::examineLockPlace(name);
    if (!place.writable) {
        *why = place.cause();
        return false;
    }
    qint64 pid = 0;
    qint64 waitedMs = 0;
    const orv::LockWait outcome = atTheEnd ? orv::waitForLockAtTheEnd(lock, name, &pid, &waitedMs)
                                           : orv::waitForLock(lock, name, kWriteLockWaitMs);
    if (atTheEnd && waitedMs > 0) {
        if (outcome == orv::LockWait::Held)
            qCWarning(lcGui).noquote() << QStringLiteral("The settings' lock %1 is still held by process %2 after %3 "
                                                         "ms of the end's wait")
                                              .arg(name)
                                              .arg(pid)
                                              .arg(waitedMs);
        else
            qCDebug(lcGui).noquote()
                << QStringLiteral("The end waited %1 ms for the settings' lock %2").arg(waitedMs).arg(name);
    }
    switch (outcome) {
    case orv::LockWait::Taken:
        return true;
    case orv::LockWait::Failed:
        return false;
    case orv::LockWait::Held:
    case orv::LockWait::HeldBefore:
        break;
    }
    *why = QCoreApplication::translate("Settings", "another program holds its lock %1").arg(name);
    return false;
}

// A lock that is no file is passed by every write: said as a warning once,
// and again only when what is there changes.
void sayLockNotUsed(const QString& text)
{
    static QBasicMutex mutex;
    static QString said;
    QMutexLocker locker(&mutex);
    if (text == said) {
        qCDebug(lcGui).noquote() << text;
        return;
    }
    said = text;
    qCWarning(lcGui).noquote() << text;
}

// Takes the store's lock, waiting at most `waitMs` for a store that holds
// it. A lock that is no file (a pipe would hold its read up for good, a
// link to a device would be read for ever) is not used. A lock left by a
// process that has ended, which QLockFile removes at once where it can,
// cannot be removed from a folder the user may not write: nobody holds it,
// so it is passed at once (said as a warning at the start, where it is met
// first, else as a debug line: the held-back writes of such a folder are
// tried again and again). A holder that a wait ran out on is not waited
// for again, but at the end (`atTheEnd`), which waits for any holder in
// its one wait instead of `waitMs`. False when the store goes on without
// it (`without`: what it goes on to do, for the log).
bool takeStoreLock(QLockFile& lock, const QString& name, int waitMs, const char* without, bool atStart,
                   bool atTheEnd = false)
{
    const orv::SettingsPlace place = orv::examineLockPlace(name);
    if (!place.writable) {
        sayLockNotUsed(QStringLiteral("The settings' lock is not used: %1; %2 without it")
                           .arg(place.cause(true), QLatin1String(without)));
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application) && pid > 0
        && (host.isEmpty() || host == QSysInfo::machineHostName()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
        if (const int cause = folderObstacle(folderOf(QFile::encodeName(name)))) {
            const QString text = QStringLiteral("The settings' lock %1 was left by process %2, which has ended, and "
                                                "cannot be removed: %3; %4 without it")
                                     .arg(name)
                                     .arg(pid)
                                     .arg(qt_error_string(cause), QLatin1String(without));
            if (atStart)
                qCWarning(lcGui).noquote() << text;
            else
                qCDebug(lcGui).noquote() << text;
            return false;
        }
    }
    // Timed here, for the log: how long the store was held up by the holder.
    QElapsedTimer waited;
    waited.start();
    const orv::LockWait outcome =
        atTheEnd ? orv::waitForLockAtTheEnd(lock, name, &pid) : orv::waitForLock(lock, name, waitMs, &pid);
    switch (outcome) {
    case orv::LockWait::Taken:
        return true;
    case orv::LockWait::Failed:
        // Not even made (a read-only folder): no other store can hold it.
        return false;
    case orv::LockWait::HeldBefore:
        qCDebug(lcGui).noquote() << QStringLiteral("The settings' lock %1 is held by process %2 still, which a wait "
                                                   "has run out on before; %3 without it")
                                        .arg(name)
                                        .arg(pid)
                                        .arg(QLatin1String(without));
        return false;
    case orv::LockWait::Held:
        qCWarning(lcGui).noquote() << QStringLiteral("The settings' lock %1 is still held by process %2 after %3 ms; %4 "
                                                     "without it")
                                          .arg(name)
                                          .arg(pid)
                                          .arg(waited.elapsed())
                                          .arg(QLatin1String(without));
        return false;
    }
    return false;
}

std::function<void()>& startHook()
{
    static std::function<void()> hook;
    return hook;
}

// The stores alive in the process, for the write at exit(). Allocated once
// and never freed: exit() may run after the statics are gone.
QBasicMutex g_storesMutex;
QList<Settings*>& liveStores()
{
    static auto* stores = new QList<Settings*>;
    return *stores;
}
std::once_flag g_exitWriteRegistered;

} // namespace

Settings::Settings(QObject* parent)
    : QObject(parent)
    , m_keyEnum(staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Key")))
    , m_sectionEnum(staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Section")))
    , m_organisation(organisationWithTypesRegistered())
    , m_fileName(storeFileName(m_organisation))
    , m_retry(new QTimer(this))
{
    if (lcGui().isDebugEnabled())
        qCDebug(lcGui) << "Settings store file:" << m_fileName;

    m_retry->setInterval(kRetryInterval);
    connect(m_retry, &QTimer::timeout, this, [this] { write(); });

    if (orv::examineSettingsPlace(QFile::encodeName(m_fileName)).writable)
        makeFilePrivate();

    const int storedMajor = decideFirstRun();
    const int currentMajor = majorVersion(QCoreApplication::applicationVersion());
    if (storedMajor <= 10 && currentMajor > 10)
        migrateFromOldVersion();
    migrateScanLists();

    QMutexLocker locker(&g_storesMutex);
    liveStores().append(this);
}

int Settings::decideFirstRun()
{
    // The tray agent and the main program of a new user start at the same
    // moment: a store that read the file while another had written only part
    // of its decision would decide again, or wrongly. So the read, the
    // decision and the write are one step, under the store's lock, which
    // every store's construction and write takes. Not the file's own lock:
    // QSettings takes that for each of its writes, and would wait for this
    // process for good.
    QLockFile lock(lockName());
    // Bounded: a store that holds it and hangs must not hang this one, which
    // then decides on what it reads. A store that may not write the file
    // (an administrator's, with a user's folder) has nothing to write
    // under it.
    if (orv::examineSettingsPlace(QFile::encodeName(m_fileName)).writable)
        takeStoreLock(lock, lockName(), kStartLockWaitMs, "deciding", true);
    m_lockHeld = true;
    // The file as it is now, not as it was when the store was opened.
    reread();

    int storedMajor = 0;
    const QMap<QString, QVariant> decision = firstRunDecision(&storedMajor);
    for (auto it = decision.cbegin(); it != decision.cend(); ++it) {
        m_pending.insert(it.key(), Held(*it, true));
    }
    if (startHook())
        startHook()();
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        qCDebug(lcDefault).noquote().nospace() << "Set local settings : " << it.key();
    if (!m_pending.isEmpty())
        write();
    m_lockHeld = false;
    return storedMajor;
}

QMap<QString, QVariant> Settings::firstRunDecision(int* storedMajor) const
{
    const QString versionPath = keyPath(Private, Version);
    const QString markPath = keyPath(General, FirstRun);
    const QString storedVersion = storedValue(versionPath).toString();
    const QString currentVersion = QCoreApplication::applicationVersion();
    const int major = majorVersion(storedVersion);
    if (storedMajor)
        *storedMajor = major;
    const bool marked = storedContains(markPath);
    const bool mark = storedValue(markPath).toBool();
    // A first run stays one until the main program has started the monitors
    // (its connector clears the mark): the agent, which usually starts
    // first, must not use it up.
    const bool firstRun = major != majorVersion(currentVersion) || (marked && mark);
    // Written only when they change: the file was just read, and every start
    // would write it for nothing.
    QMap<QString, QVariant> changes;
    if (!storedContains(versionPath) || storedVersion != currentVersion)
        changes.insert(versionPath, currentVersion);
    if (!marked || mark != firstRun)
        changes.insert(markPath, firstRun);
    return changes;
}

QString Settings::lockName() const
{
    return m_fileName + QStringLiteral(".start.lock");
}

void Settings::setStartHook(std::function<void()> hook)
{
    startHook() = std::move(hook);
}

void Settings::setRetryInterval(std::chrono::milliseconds interval)
{
    m_retry->setInterval(interval);
}

Settings::~Settings()
{
    {
        QMutexLocker locker(&g_storesMutex);
        liveStores().removeOne(this);
    }
    // Every ordinary way out of the programs (their windows, SIGTERM and
    // SIGHUP at logout, SIGINT) ends with the store's destruction, and
    // exit() with writeHeldBackAtExit().
    writeAtTheEnd();
}

void Settings::writeHeldBackAtExit()
{
    QMutexLocker locker(&g_storesMutex);
    for (Settings* store : qAsConst(liveStores())) {
        // A store of another thread may be in use there.
        if (store->thread() == QThread::currentThread())
            store->writeAtTheEnd();
    }
}

void Settings::writeAtTheEnd()
{
    if (m_pending.isEmpty())
        return;
    // The locks are waited for once more, in the end's one wait, whoever
    // holds them: a holder that a write ran out on while the program ran
    // may let go a moment later.
    m_ending = true;
    const QSignalBlocker quiet(this);
    if (write())
        return;
    // Nobody is left to tell but the log: each change that is lost, by its
    // keys (one action's together), and why, unless the log said so when
    // the writes began to fail.
    QMap<quint64, QStringList> changes;
    QStringList single;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it->change)
            changes[it->change] << it.key();
        else
            single << it.key();
    }
    QList<QStringList> lost = changes.values();
    for (const QString& key : qAsConst(single))
        lost << QStringList{key};
    const QString why = m_writeCause == m_saidCause ? QString() : QStringLiteral(": ") + m_writeCause;
    for (const QStringList& keys : qAsConst(lost))
        qCWarning(lcGui).noquote() << QStringLiteral("The settings' change of %1 is lost: it could not be written "
                                                     "to %2 at the end%3")
                                          .arg(keys.join(QStringLiteral(", ")), m_fileName, why);
}

QVariant Settings::value(Key key, Section section) const
{
    const QString path = keyPath(section, key);
    const auto pending = m_pending.constFind(path);
    if (pending != m_pending.cend())
        return pending->value.value_or(defaultValue(key, section));
    return storedValue(path, defaultValue(key, section));
}

QVariant Settings::storedValue(const QString& path, const QVariant& fallback) const
{
    return m_store ? m_store->value(path, fallback) : fallback;
}

bool Settings::storedContains(const QString& path) const
{
    return m_store && m_store->contains(path);
}

QByteArray Settings::comparableStored(const QString& path) const
{
    return storedContains(path) ? comparable(storedValue(path)) : QByteArray();
}

QByteArray Settings::comparableInForce(const QString& path) const
{
    if (storedContains(path))
        return comparableStored(path);
    const int slash = path.indexOf(QLatin1Char('/'));
    bool sectionKnown = false;
    bool keyKnown = false;
    const int section = m_sectionEnum.keyToValue(path.left(slash).toLatin1().constData(), &sectionKnown);
    const int key = m_keyEnum.keyToValue(path.mid(slash + 1).toLatin1().constData(), &keyKnown);
    if (slash < 0 || !sectionKnown || !keyKnown)
        return QByteArray();
    const QVariant fallback = defaultValue(Key(key), Section(section));
    return fallback.isValid() ? comparable(fallback) : QByteArray();
}

QByteArray Settings::comparableSeen(const QString& path) const
{
    const auto pending = m_pending.constFind(path);
    if (pending == m_pending.cend())
        return comparableStored(path);
    return pending->value ? comparable(*pending->value) : QByteArray();
}

void Settings::setValue(const QVariant& value, Key key, Section section)
{
    const QString path = keyPath(section, key);
    qCDebug(lcDefault).noquote().nospace() << "Set local settings : " << path;
    hold(path, value);
    write();
}

void Settings::setValues(const QList<Change>& changes)
{
    const quint64 change = ++m_lastChange;
    for (const Change& one : changes) {
        const QString path = keyPath(one.section, one.key);
        qCDebug(lcDefault).noquote().nospace() << "Set local settings : " << path;
        hold(path, one.value);
        m_pending[path].change = change;
    }
    write();
}

bool Settings::contains(Key key, Section section) const
{
    return isStored(keyPath(section, key));
}

bool Settings::isStored(const QString& path) const
{
    const auto pending = m_pending.constFind(path);
    return pending != m_pending.cend() ? pending->value.has_value() : storedContains(path);
}

void Settings::remove(Key key, Section section)
{
    const QString path = keyPath(section, key);
    qCDebug(lcDefault).noquote().nospace() << "Remove local settings : " << path;
    hold(path, std::nullopt);
    write();
}

QString Settings::keyPath(Section section, Key key) const
{
    return QStringLiteral("%1/%2").arg(QString::fromLatin1(m_sectionEnum.valueToKey(section)),
                                       QString::fromLatin1(m_keyEnum.valueToKey(key)));
}

void Settings::sync()
{
    write();
}

void Settings::hold(const QString& path, std::optional<QVariant> value)
{
    // Made now, over what the file holds at the next write, which takes the
    // base: a change made again is newer than what it changes. And over
    // what the program saw: its own decision that is held back too (the
    // first run it acted on) is no newer value when the other program
    // writes the same.
    Held held(std::move(value));
    held.seen = comparableSeen(path);
    m_pending.insert(path, held);
}

void Settings::settleHeldBack()
{
    const bool deciding = std::any_of(m_pending.cbegin(), m_pending.cend(), [](const Held& h) { return h.decided; });
    if (deciding) {
        // A start's decision made over a file that another program has
        // since written (its own start, the monitors started) is made again:
        // a cleared mark of this version is never set again by it.
        const QMap<QString, QVariant> decision = firstRunDecision();
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->decided && !decision.contains(it.key())) {
                qCDebug(lcGui).noquote() << "Settings: the held-back" << it.key()
                                         << "is no longer called for by the file";
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = decision.cbegin(); it != decision.cend(); ++it) {
            const auto held = m_pending.find(it.key());
            // A change made since (the connector's cleared mark) stands.
            if (held != m_pending.end() && !held->decided)
                continue;
            m_pending.insert(it.key(), Held(*it, true));
        }
    }
    QSet<quint64> givenWay;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->decided) {
            ++it;
            continue;
        }
        const QByteArray now = comparableStored(it.key());
        if (!it->based) {
            it->base = now;
            it->based = true;
        } else if (now != it->base && now != it->seen) {
            // Another program wrote the key after this change was made.
            qCDebug(lcGui).noquote() << "Settings: the held-back change of" << it.key()
                                     << "gives way to the newer value in the file";
            if (it->change)
                givenWay.insert(it->change);
            it = m_pending.erase(it);
            continue;
        }
        ++it;
    }
    // One action's change goes whole: half of it would leave the keys at
    // odds with each other.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->change && givenWay.contains(it->change)) {
            qCDebug(lcGui).noquote() << "Settings: the held-back change of" << it.key()
                                     << "gives way with the rest of its change";
            it = m_pending.erase(it);
            continue;
        }
        ++it;
    }
}

void Settings::dropUnchanged()
{
    // Qt's store shows what it failed to write as if it were the file's;
    // without a store the file could not be read.
    if (!m_store || m_storeHoldsChanges)
        return;
    // A change of a key that the start's first-run decision, still held
    // back, calls for stays: it stands for the decision, which would else
    // be made again over it (the connector's cleared mark over a stale one
    // in the file).
    const bool deciding = std::any_of(m_pending.cbegin(), m_pending.cend(), [](const Held& h) { return h.decided; });
    const QMap<QString, QVariant> decision = deciding ? firstRunDecision() : QMap<QString, QVariant>();
    // One action's change goes only whole: a key of it that the file holds
    // stays with the others, which would else be written without it.
    QSet<quint64> changing;
    // A value the file holds is no change, nor is a key's default that the
    // file does not hold (a choice changed and changed back): a read gives
    // it either way.
    const auto unchanged = [this, &decision](QMap<QString, Held>::const_iterator it) {
        if (it->decided || decision.contains(it.key()))
            return false;
        if (!it->value)
            return comparableStored(it.key()).isEmpty();
        return comparable(*it->value) == comparableInForce(it.key());
    };
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it->change && !unchanged(it))
            changing.insert(it->change);
    }
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (unchanged(it) && !(it->change && changing.contains(it->change))) {
            qCDebug(lcGui).noquote() << "Settings: the file holds" << it.key() << "as changed; nothing to write";
            it = m_pending.erase(it);
            continue;
        }
        ++it;
    }
}

void Settings::reread()
{
    const orv::SettingsPlace place = orv::examineSettingsPlace(QFile::encodeName(m_fileName));
    if (!place.readable)
        return;
    // Changes that Qt's store kept from a write that failed go out with its
    // next read: only where they may be written.
    if (m_storeHoldsChanges && (!place.writable || !qtLockObstacle().isEmpty()))
        return;
    if (!m_store) {
        // The file examined, and no other: the store of an organisation and
        // application would read the organisation's file in the same folder
        // and the system's files too, unexamined.
        m_store = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
        return;
    }
    const QByteArray file = QFile::encodeName(m_fileName);
    const auto before = fileIdentity(file);
    m_store->sync();
    // Written at last, they are gone from it.
    if (m_storeHoldsChanges && fileIdentity(file) != before)
        m_storeHoldsChanges = false;
}

QString Settings::qtLockObstacle() const
{
    const QString name = m_fileName + QStringLiteral(".lock");
    QLockFile probe(name);
    QString why;
    if (takeQtLock(probe, name, &why, m_ending))
        probe.unlock();
    return why;
}

bool Settings::write()
{
    // Qt takes a write that the disk cut short for a success and puts the
    // cut file in place of the good one, and keeps what it failed to write
    // for its next write. So the changes reach the store (which writes them
    // at once) only when what is at the file's name, the disk, the
    // file-size limit and the rights to the folder and the file let them
    // through; until then they wait here. A file whose last line is cut is
    // reported all the same.
    const QByteArray file = QFile::encodeName(m_fileName);
    const orv::SettingsPlace place = orv::examineSettingsPlace(file);
    // What the file holds already is no change, and waits for no lock: the
    // file as it is now (a read, which takes no lock while Qt's store
    // keeps nothing of its own to write).
    if (!m_pending.isEmpty() && !m_storeHoldsChanges) {
        reread();
        dropUnchanged();
    }
    // One store's read, settling and write at a time: another program's
    // write in between would be overwritten.
    std::optional<QLockFile> lock;
    if (!m_lockHeld && !m_pending.isEmpty() && place.writable) {
        lock.emplace(lockName());
        takeStoreLock(*lock, lockName(), kWriteLockWaitMs, "writing", false, m_ending);
    }
    // Other programs' changes, taken in; what is held back gives way to
    // the newer of them.
    reread();
    settleHeldBack();
    dropUnchanged();
    const auto read = fileIdentity(file);
    bool written = m_pending.isEmpty();
    QString cause;
    if (!written) {
        // The file is made private first, else Qt would make it readable by
        // others.
        if (!place.writable)
            cause = place.cause();
        else if (const int room = roomToWrite(file))
            cause = qt_error_string(room);
        else
            cause = qtLockObstacle();
        if (cause.isEmpty() && makeFilePrivate(&cause)) {
            if (const int access = accessObstacle(file)) {
                cause = qt_error_string(access);
            } else {
                // Written over what was settled, not over a file that
                // another program wrote since (one that passed the lock
                // while this one was stopped under it).
                if (fileIdentity(file) != read) {
                    reread();
                    settleHeldBack();
                    dropUnchanged();
                }
                written = m_pending.isEmpty();
                if (!written && m_store) {
                    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
                        if (it->value)
                            m_store->setValue(it.key(), *it->value);
                        else
                            m_store->remove(it.key());
                    }
                    // Told by the new file the write left (written aside,
                    // then renamed), not by QSettings' status, which keeps
                    // its first error for good (a fresh store's first write
                    // reports one though it wrote).
                    const auto before = fileIdentity(file);
                    m_store->sync();
                    const bool replaced = fileIdentity(file) != before;
                    m_storeHoldsChanges = !replaced;
                    written = replaced && endsItsLastLine(file);
                }
            }
        }
        if (!written && cause.isEmpty())
            cause = causeText(writeObstacle(file));
    }
    if (written) {
        m_pending.clear();
        m_writeFailing = false;
        if (!m_ending)
            m_retry->stop();
        return true;
    }
    // Whatever the cause, the changes stay here for the next write, which
    // is "as soon as the file can be written again", also while nothing
    // else changes, and before the end if that is an exit(). The file on
    // disk keeps its last good content.
    if (!m_ending) {
        if (!m_retry->isActive())
            m_retry->start();
        std::call_once(g_exitWriteRegistered, [] { orv::atExit<&Settings::writeHeldBackAtExit>(); });
    }
    // Said once per run of failures.
    m_writeCause = cause;
    if (!m_writeFailing) {
        m_writeFailing = true;
        m_saidCause = cause;
        qCWarning(lcGui).noquote().nospace() << "Cannot write the settings to " << m_fileName << ": " << m_writeCause;
        emit writeFailed(writeFailure());
    }
    return false;
}

QString Settings::writeFailure() const
{
    QString cause = m_writeCause;
    if (!m_writeFailing) {
        // Nothing held back, but the next change could not be written.
        const QByteArray file = QFile::encodeName(m_fileName);
        const orv::SettingsPlace place = orv::examineSettingsPlace(file);
        const int obstacle = place.writable ? accessObstacle(file) : 0;
        // A folder not made yet is made by the write.
        if (place.writable && (obstacle == 0 || obstacle == ENOENT))
            return QString();
        cause = place.writable ? qt_error_string(obstacle) : place.cause();
    }
    return tr("Cannot write the settings to the file %1: %2. The changes are kept and written as soon as the file "
              "can be written again.")
        .arg(m_fileName, cause);
}

QString Settings::causeText(int obstacle)
{
    return obstacle != 0 ? qt_error_string(obstacle) : tr("the cause could not be told");
}

void Settings::reset()
{
    // The agent's record of the central-protection server it has already
    // announced is no user choice: without it the agent would announce the
    // same accepted server again.
    const QString lastServer = keyPath(Agent, LastAcceptedCxServer);
    const QVariant kept = value(LastAcceptedCxServer, Agent);
    const bool keep = isStored(lastServer);
    for (const Section section : {General, Scan, Proxy, Autonomous, Agent})
        clearSection(section);
    if (keep)
        hold(lastServer, kept);
    // The connection stays, but not a password that an older version kept
    // with it.
    const QString password = keyPath(CX, Password);
    if (isStored(password))
        hold(password, std::nullopt);
    // Written before anyone hears of it: the agent re-reads the file next.
    write();
    emit configWasReset();
}

void Settings::clearSection(Section section)
{
    const QString prefix = QString::fromLatin1(m_sectionEnum.valueToKey(section)) + QLatin1Char('/');
    QStringList keys = m_pending.keys();
    if (m_store)
        keys += m_store->allKeys();
    for (const QString& key : qAsConst(keys)) {
        if (key.startsWith(prefix))
            hold(key, std::nullopt);
    }
}

QVariant Settings::defaultValue(Key key, Section section) const
{
    switch (section) {
    case General:
        return defaultGeneral(key);
    case Scan:
        return defaultScan(key);
    case CX:
        return defaultCx(key);
    case Proxy:
        return QVariant();
    case Private:
        return QString();
    case Autonomous:
        return QByteArray();
    case Agent:
        return defaultAgent(key);
    }
    return QVariant();
}

QVariant Settings::defaultGeneral(Key key)
{
    switch (key) {
    case WindowGeometry:
        return QRect();
    case WindowScreenNumber:
        return -1;
    case WindowFullScreen:
    case WindowMaximized:
        return false;
    case WindowMinimumHeight:
    case FirstRun:
    case ShowNotifications:
    case PlaySound:
        return true;
    default:
        return QVariant();
    }
}

QVariant Settings::defaultScan(Key key)
{
    switch (key) {
    case ScannerOptions:
    case ScheduleScanOptions:
        return QVariant::fromValue(ScanOptions());
    case ScannerObjects:
    case ScheduleScanObjects:
        return QVariant::fromValue(ScanObjects());
    case ExcludedPaths:
        // Built for each read: the File asks the file system about "/proc".
        return QVariant::fromValue(FileList{File(QStringLiteral("/proc"))});
    case AutoApplying:
        return true;
    case HasSchedule:
        return false;
    case ScheduleTime:
        return QTime(2, 0);
    case ScheduleDays:
        return QVariantList{7};
    case ScheduleLastDateTime:
        return QDateTime();
    case ScheduleScanType:
        return ScanTask::scanTypeToString(ScanTask::ExpressScan);
    case ScheduleWeek:
        return QStringLiteral("1");
    default:
        return QVariant();
    }
}

QVariant Settings::defaultCx(Key key)
{
    switch (key) {
    case ProxyUsed:
        return false;
    case Host:
    case Name:
    case Password:
    case PublicKeyPath:
        return QString();
    case Port:
        return 2193;
    default:
        return QVariant();
    }
}

QVariant Settings::defaultAgent(Key key)
{
    switch (key) {
    case UseNotificationStatus:
        return false;
    case LastAcceptedCxServer:
        return QString();
    default:
        return QVariant();
    }
}

bool Settings::makeFilePrivate(QString* error)
{
    // The file holds user data (and, in older stores, the encoded
    // central-protection password). Qt makes a new file as the umask lets it
    // and gives a file that replaces one the mode of the old, so the file is
    // made here, empty and private, before the store first writes it. Under
    // the store's own lock: another program's store may be writing it at the
    // same moment, and its content must not give way to an empty file.
    const QString fileName = m_fileName;
    const QByteArray nativeName = QFile::encodeName(fileName);
    struct stat st;
    if (::stat(nativeName.constData(), &st) == 0) {
        // A file left readable by an older version.
        if (S_ISREG(st.st_mode) && (st.st_mode & 07777) != 0600 && ::chmod(nativeName.constData(), 0600) != 0)
            qCWarning(lcGui) << "Cannot restrict the mode of" << fileName;
        return true;
    }
    // The folders where they are missing, on a way that the place allows
    // (an administrator's, where another user made one first, is not);
    // else, neither the folder nor the lock says why it failed: the caller
    // finds out.
    orv::SettingsPlace refused;
    if (!orv::makeSettingsWay(nativeName, &refused)) {
        if (error && !refused.writable)
            *error = refused.cause();
        return false;
    }
    // Bounded: a store that holds the lock and hangs must not hang this one.
    const QString lockName = fileName + QStringLiteral(".lock");
    QLockFile lock(lockName);
    QString why;
    if (!takeQtLock(lock, lockName, &why, m_ending)) {
        if (error)
            *error = why;
        return false;
    }
    if (::stat(nativeName.constData(), &st) == 0)
        return true;
    return orv::saveFileWhole(nativeName, QByteArray(), error, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void Settings::migrateFromOldVersion()
{
    // Only keys that a version-10 program actually left are converted: a new
    // store keeps its defaults ("/proc" among the exclusions).
    const auto present = [this](Key key, Section section) {
        return isStored(keyPath(section, key));
    };
    const auto convertPersistent = [&](Key key) {
        if (present(key, Scan))
            setValue(QVariant::fromValue(persistentMapFromVersion10(value(key, Scan))), key, Scan);
    };
    const auto convertCustom = [&](Key key) {
        if (present(key, Scan))
            setValue(QVariant::fromValue(customMapFromVersion10(value(key, Scan))), key, Scan);
    };

    convertPersistent(SchedulePersistentPaths);
    convertCustom(ScheduleCustomPaths);
    convertPersistent(PersistentPaths);
    convertCustom(CustomPaths);

    if (present(ExcludedPaths, Scan)) {
        QStringList paths = value(ExcludedPaths, Scan).toStringList();
        // An empty entry names no object.
        paths.removeAll(QString());
        setValue(QVariant::fromValue(fileListFromPaths(paths)), ExcludedPaths, Scan);
    }
    if (present(FileDialogHistory, General))
        setValue(QVariant::fromValue(FileList()), FileDialogHistory, General);
}

void Settings::migrateScanLists()
{
    bool removed = migratePersistentMap(SchedulePersistentPaths, ScheduleScanOptions);
    removed |= migrateCustomMap(ScheduleCustomPaths, ScheduleScanObjects);
    removed |= migratePersistentMap(PersistentPaths, ScannerOptions);
    removed |= migrateCustomMap(CustomPaths, ScannerObjects);
    if (removed)
        write();
}

bool Settings::migratePersistentMap(Key oldKey, Key newKey)
{
    const PersistentMap map = value(oldKey, Scan).value<PersistentMap>();
    if (map.isEmpty())
        return false;
    if (value(newKey, Scan).value<ScanOptions>().isEmpty()) {
        const ScanOptions options{
            {ScanBoot, map.value(QStringLiteral("MBR"))},
            {ScanSystemFiles, map.value(QStringLiteral("System"))},
            {ScanUserFiles, map.value(QStringLiteral("User"))},
            {ScanRunningProcesses, map.value(QStringLiteral("RunningProcesses"))},
        };
        setValue(QVariant::fromValue(options), newKey, Scan);
    }
    hold(keyPath(Scan, oldKey), std::nullopt);
    return true;
}

bool Settings::migrateCustomMap(Key oldKey, Key newKey)
{
    const CustomMap map = value(oldKey, Scan).value<CustomMap>();
    if (map.isEmpty())
        return false;
    if (value(newKey, Scan).value<ScanObjects>().isEmpty()) {
        ScanObjects objects;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            objects.append({it.key(), it.value()});
        // Display order; equivalent Files (same name) by path.
        std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
            if (a.first < b.first || b.first < a.first)
                return a.first < b.first;
            return a.first.path < b.first.path;
        });
        setValue(QVariant::fromValue(objects), newKey, Scan);
    }
    hold(keyPath(Scan, oldKey), std::nullopt);
    return true;
}
