#include "agent/tray/dbusnotificationmanager.h"

#include "core/boundedwait.h"
#include "core/logging.h"
#include "core/sessionbus/sessionbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

const QString DBusNotificationManager::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DBusNotificationManager::kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString DBusNotificationManager::kInterface = QStringLiteral("org.freedesktop.Notifications");

namespace {

// libdbus's "no time-out" (DBUS_TIMEOUT_INFINITE): the call waits for its
// answer, or for the bus to say the server went.
constexpr int kNoTimeLimit = std::numeric_limits<int>::max();

// `destination`: a bus name, by default the service's.
QDBusMessage methodCall(const QString& member, const QVariantList& arguments, const QString& destination = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        destination.isEmpty() ? DBusNotificationManager::kService : destination, DBusNotificationManager::kPath,
        DBusNotificationManager::kInterface, member);
    message.setArguments(arguments);
    return message;
}

// The withdrawals of fixed notices whose clients are gone: a close waiting
// for its answer, or a Notify waiting for the answer that names its notice
// (then the close). They live with the application, not with a client.
struct NoticeWithdrawals
{
    int pending = 0;
    // The wait of finishWithdrawals, while it runs.
    QEventLoop* wait = nullptr;
};

NoticeWithdrawals& noticeWithdrawals()
{
    static NoticeWithdrawals state;
    return state;
}

void noticeWithdrawalBegun()
{
    ++noticeWithdrawals().pending;
}

void noticeWithdrawalEnded()
{
    NoticeWithdrawals& all = noticeWithdrawals();
    if (--all.pending == 0 && all.wait)
        all.wait->quit();
}

// The id goes to the server that gave it, `owner`, or nowhere.
void closeNoticeDetached(const QString& owner, uint id)
{
    noticeWithdrawalBegun();
    const QDBusPendingCall pending = orv::sessionBusCall(methodCall(QStringLiteral("CloseNotification"), {id}, owner),
                                                         -1);
    auto* watcher = new QDBusPendingCallWatcher(pending, QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher](QDBusPendingCallWatcher*) {
        watcher->deleteLater();
        noticeWithdrawalEnded();
    });
}

// A Notify's answer that names a notice: it is closed on the server that
// answered.
void closeNoticeNamedBy(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        closeNoticeDetached(reply.service(), reply.arguments().value(0).toUInt());
}

} // namespace

DBusNotificationManager::DBusNotificationManager(QObject* parent, std::chrono::milliseconds callTimeout)
    : QObject(parent)
    , m_callTimeoutMs(int(callTimeout.count()))
    , m_pause(new QTimer(this))
    , m_answerHeld(new QTimer(this))
    , m_reshow(new QTimer(this))
{
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &DBusNotificationManager::onPauseOver);
    m_answerHeld->setSingleShot(true);
    m_answerHeld->setInterval(kDiedShowing);
    // The server showed a notice and lived on: its next failure is a first
    // one.
    connect(m_answerHeld, &QTimer::timeout, this, [this] { m_nextPause = kRetryFirst; });
    m_reshow->setSingleShot(true);
    connect(m_reshow, &QTimer::timeout, this, &DBusNotificationManager::onReshowPauseOver);
    if (!orv::hasSessionBus()) {
        // No bus, no server, and none to come: nothing is asked, and the
        // notices fail (or wait) at once.
        qCDebug(lcGui) << "Notification server: no session bus, so none";
        m_state = State::Unavailable;
        m_ownerKnown = true;
        return;
    }
    // Qt hears the bus end but tells nobody: the connection's own signal
    // does, before any call would.
    orv::sessionBus().connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                              QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                              SLOT(onBusDisconnected()));
    // A server that did not answer in time may come later: the name's new
    // owner is asked again. A new owner has ids of its own.
    auto* owner = new QDBusServiceWatcher(kService, orv::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) {
                onServiceOwnerChanged(oldOwner, newOwner);
            });
    // The first query, once the owner it goes to is known: a new one that
    // comes while it is out is told from it, and asked at once.
    QDBusMessage askOwner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    askOwner.setArguments({kService});
    auto* watcher = new QDBusPendingCallWatcher(orv::sessionBusCall(askOwner, m_callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // An owner change heard meanwhile is as new as the answer.
        if (!m_ownerKnown && reply.type() == QDBusMessage::ReplyMessage) {
            m_owner = reply.arguments().value(0).toString();
            m_ownerKnown = true;
        } else if (!m_ownerKnown && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            m_ownerKnown = true;
        }
        if (m_query == 0)
            queryCapabilities();
    });
}

// A fixed-notice call on its way. A Notify's answer is heard by the
// application, not the client: a client gone meanwhile has its notice
// closed once the answer names it, and so has one that let go of the call
// when the name changed hands (the notice is the old owner's); the
// program's end waits for either (a withdrawal).
struct DBusNotificationManager::FixedCall
{
    bool notify = false;
    // The state asked for that it sends.
    quint64 revision = 0;
    // The owner it went to; none when the name had none (the call may
    // then have the bus start the next).
    QString owner;
    // The client is gone, or let go of it.
    bool detached = false;
    // The notice the client closed as it let go (a replacement's answer
    // names it).
    qint64 closedId = -1;
};

struct DBusNotificationManager::Notice
{
    Notification note;
    QElapsedTimer given;
    NoticeAccount::State state = NoticeAccount::State::Waiting;
    // Counts its Notify calls: the answer to one before the last is stale.
    int call = 0;
    // The owner its last Notify went to (its unique name); none when the
    // name had none (the call may then have had the bus start the first
    // that comes).
    QString owner;
};

DBusNotificationManager::~DBusNotificationManager()
{
    // Nobody is left to hear the answers: the closes go on without the
    // client.
    detachFixedCall();
    if (m_fixedId >= 0)
        closeNoticeDetached(m_fixedOwner, uint(m_fixedId));
}

void DBusNotificationManager::detachFixedCall()
{
    if (!m_fixedCall)
        return;
    m_fixedCall->detached = true;
    if (m_fixedCall->notify) {
        m_fixedCall->closedId = m_fixedId;
        noticeWithdrawalBegun();
    }
    m_fixedCall.reset();
}

void DBusNotificationManager::letGoOfFixedCall()
{
    if (!m_fixedCall)
        return;
    // One sent while nobody held the name may have had the bus start the
    // first owner that comes: its answer is that one's, and the owner after
    // it is not to wait for it.
    if (m_fixedCall->owner.isEmpty())
        m_fixedCall->owner = m_owner;
    else if (m_fixedCall->owner != m_owner)
        detachFixedCall();
}

bool DBusNotificationManager::finishWithdrawals(std::chrono::milliseconds within)
{
    NoticeWithdrawals& all = noticeWithdrawals();
    if (all.pending == 0)
        return true;
    // At the program's end, within what is left of the end's budget.
    const qint64 waitMs = orv::EndBudget::boundMs(within.count());
    const orv::BoundedWait bounded(waitMs);
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(waitMs), &loop, &QEventLoop::quit);
    all.wait = &loop;
    loop.exec();
    all.wait = nullptr;
    if (all.pending > 0)
        qCWarning(lcGui) << "Notification server: no answer in time; a fixed notice may stay on the screen";
    return all.pending == 0;
}

int DBusNotificationManager::pendingWithdrawals()
{
    return noticeWithdrawals().pending;
}

DBusNotificationManager::Failure DBusNotificationManager::queryFailure(const QDBusMessage& reply,
                                                                       std::chrono::milliseconds out,
                                                                       std::chrono::milliseconds callTimeout,
                                                                       bool ownerLost)
{
    // Told by the bus: nobody owns the name, or it could not start the
    // server (one that crashes at start, say).
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || name.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn.")))
        return Failure::NoServer;
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
        // The caller's time-out may end the call a little early (a coarse
        // timer); the bus tells of a recipient gone at once.
        return ownerLost || out < callTimeout * 9 / 10 ? Failure::Vanished : Failure::Unanswered;
    case QDBusError::Disconnected:
        return Failure::Vanished;
    // The bus gave up waiting (for a service it was starting, say).
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return Failure::Unanswered;
    default:
        return Failure::Refused;
    }
}

bool DBusNotificationManager::isPausing() const
{
    return m_pause->isActive();
}

void DBusNotificationManager::queryCapabilities()
{
    m_ownerChangedWhileQuerying = false;
    m_ownerLostWhileQuerying = false;
    m_askAfterPause = false;
    // Asked before the pause's end: a new owner came.
    m_pause->stop();
    m_queriedOwner = m_ownerKnown ? m_owner : QString();
    const bool again = m_state != State::Querying;
    m_state = State::Querying;
    if (again)
        emit stateChanged(m_state);
    m_querySent.start();
    const quint64 query = ++m_query;
    call(QStringLiteral("GetCapabilities"), {},
         [this, query](const QDBusMessage& reply) { onCapabilities(reply, query); });
}

void DBusNotificationManager::askAgain()
{
    if (isPausing())
        m_askAfterPause = true;
    else
        queryCapabilities();
}

void DBusNotificationManager::startPause()
{
    // A failure came: the last answer did not hold.
    m_answerHeld->stop();
    m_pause->start(m_nextPause);
    m_nextPause = std::min(m_nextPause * 2, kRetryMax);
}

// Asked again when something asked for it meanwhile, or while a fixed
// notice or a notice given meanwhile waits to be shown.
void DBusNotificationManager::onPauseOver()
{
    if ((m_state == State::NoAnswer || m_state == State::Vanished)
        && (m_askAfterPause || m_wantedFixed || !noticesIn(NoticeAccount::State::Waiting).isEmpty()))
        queryCapabilities();
}

void DBusNotificationManager::onServiceOwnerChanged(const QString& oldOwner, const QString& newOwner)
{
    const bool owned = !newOwner.isEmpty();
    m_owner = newOwner;
    m_ownerKnown = true;
    if (!owned)
        ++m_ownerLosses;
    qCDebug(lcGui).noquote() << (owned ? QStringLiteral("Notification server: %1 took the name").arg(newOwner)
                                       : QStringLiteral("Notification server: %1 left the name").arg(oldOwner));
    // Gone with the fixed notice on the screen: nothing else would call it
    // back (or have the bus start it again) if no new owner comes before
    // the re-show pause ends.
    const bool wentWithFixed = !owned && m_wantedFixed && m_fixedId >= 0 && m_fixedOwner == oldOwner;
    // The one-off notices out to the one before go to this one.
    QList<NoticePtr> again;
    if (owned) {
        // A call still out to the one before answers for that one; the
        // pause before a re-show was its too.
        letGoOfFixedCall();
        again = noticesOutToOthers(newOwner);
        m_reshow->stop();
    }
    forgetIds();
    // Gone just after answering a Notify: it died showing the notice.
    const bool diedShowing = !owned && m_answerHeld->isActive() && oldOwner == m_answeredBy;
    m_answerHeld->stop();
    switch (m_state) {
    case State::Querying:
        if (!owned)
            m_ownerLostWhileQuerying = true;
        else if (!m_queriedOwner.isEmpty())
            // The query went to the one before: the one here is asked now.
            queryCapabilities();
        else {
            // Asked while nobody held the name: the bus may have started
            // this one for it, and it answers it; one that comes after it
            // is asked at once.
            m_queriedOwner = newOwner;
            m_ownerChangedWhileQuerying = true;
        }
        break;
    case State::Available:
        if (diedShowing)
            serverVanished(QStringLiteral("gone just after showing a notice"), QString());
        else if (wentWithFixed)
            reshowAfterPause(QStringLiteral("gone with its server"));
        else if (owned)
            queryCapabilities();
        break;
    case State::NoAnswer:
    case State::Vanished:
    case State::Unavailable:
        // The pause, or the refusal, was the one before's.
        if (owned)
            queryCapabilities();
        break;
    }
    if (!owned && !oldOwner.isEmpty())
        emit serverLost();
    if (again.isEmpty())
        return;
    // Held for the new owner's answer (a name that gets an owner is asked
    // it), in the order given.
    qCDebug(lcGui).noquote() << QStringLiteral("Notification server: %1 notice(s) out to the one before go to %2")
                                    .arg(again.size())
                                    .arg(newOwner);
    for (const NoticePtr& notice : qAsConst(again))
        apply(notice, NoticeAccount::Event::OwnerChanged);
}

QList<DBusNotificationManager::NoticePtr> DBusNotificationManager::noticesOutToOthers(const QString& newOwner)
{
    QList<NoticePtr> others;
    for (const NoticePtr& notice : qAsConst(m_notices)) {
        if (notice->state != NoticeAccount::State::Out && notice->state != NoticeAccount::State::Overdue)
            continue;
        // One sent while nobody held the name may have had the bus start
        // the first owner that comes: it is that one's.
        if (notice->owner.isEmpty())
            notice->owner = newOwner;
        // The owner it went to is not the server now (a stopped server
        // replaced, say, that may resume and show it).
        if (notice->owner != newOwner)
            others << notice;
    }
    return others;
}

QList<DBusNotificationManager::NoticePtr> DBusNotificationManager::noticesIn(NoticeAccount::State state) const
{
    QList<NoticePtr> found;
    for (const NoticePtr& notice : qAsConst(m_notices)) {
        if (notice->state == state)
            found << notice;
    }
    return found;
}

void DBusNotificationManager::applyToAll(NoticeAccount::State state, NoticeAccount::Event event)
{
    for (const NoticePtr& notice : noticesIn(state)) {
        // An earlier one's step may have moved it (Hold lets the oldest go).
        if (notice->state == state)
            apply(notice, event);
    }
}

void DBusNotificationManager::apply(const NoticePtr& notice, NoticeAccount::Event event, const QDBusMessage& reply)
{
    using NoticeAccount::Action;
    const NoticeAccount::State before = notice->state;
    const NoticeAccount::Step next = NoticeAccount::step(before, event, !m_waitForServer);
    notice->state = next.next;
    // Back to waiting from a call out: that call is let go, its answer
    // stale (a late show there is closed).
    if (next.next == NoticeAccount::State::Waiting && before != NoticeAccount::State::Waiting)
        ++notice->call;
    if (next.next != before || next.action != Action::None)
        qCDebug(lcGui).noquote() << QStringLiteral("Notification server: %1 for a notice, %2 -> %3 (%4): %5")
                                        .arg(QLatin1String(NoticeAccount::name(event)),
                                             QLatin1String(NoticeAccount::name(before)),
                                             QLatin1String(NoticeAccount::name(next.next)),
                                             QLatin1String(NoticeAccount::name(next.action)), notice->note.title());
    if (NoticeAccount::isSettled(next.next))
        m_notices.removeOne(notice);
    switch (next.action) {
    case Action::None:
    case Action::Hand:
        break;
    case Action::Send:
        notify(notice);
        break;
    case Action::Offer:
        offer(notice);
        break;
    case Action::Hold:
        dropStale(true);
        break;
    case Action::Balloon:
        emit notificationFailed(notice->note);
        break;
    case Action::Drop:
        emit notificationDropped(notice->note);
        break;
    case Action::CloseThere:
        closeNoticeNamedBy(reply);
        break;
    }
}

void DBusNotificationManager::forgetIds()
{
    if (m_fixedId >= 0) {
        fixedNoticeEnded();
        // Its server may run on without the name (replaced), or may not
        // have gone after all: nothing of the agent's stays up there. One
        // that went answers with an error at once.
        closeNoticeDetached(m_fixedOwner, uint(m_fixedId));
        m_fixedId = -1;
        m_fixedOwner.clear();
    }
    m_closedWhileBusy = -1;
    m_closedUnnamed.clear();
}

void DBusNotificationManager::fixedNoticeEnded()
{
    if (m_fixedShown.isValid() && m_fixedShown.elapsed() >= kClosedAtOnce.count())
        m_nextReshow = kRetryFirst;
}

void DBusNotificationManager::onCapabilities(const QDBusMessage& reply, quint64 query)
{
    // Asked again since (a new owner came): the answer is the one before's.
    if (query != m_query)
        return;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        const Failure failure = queryFailure(reply, std::chrono::milliseconds(m_querySent.elapsed()),
                                             std::chrono::milliseconds(m_callTimeoutMs), m_ownerLostWhileQuerying);
        // An owner came while the query was out and holds the name: the
        // query found none before it came, went unanswered by the one
        // before, or was refused by it. It is asked now, the notices held
        // for it. (One that went before answering may have been the one
        // that came, its leaving not heard yet: that waits for the pause.)
        if (m_ownerChangedWhileQuerying && !m_owner.isEmpty()
            && (failure == Failure::NoServer || failure == Failure::Unanswered
                || (failure == Failure::Refused && reply.service() != m_owner))) {
            queryCapabilities();
            return;
        }
        if (!orv::hasSessionBus()) {
            // The bus is gone, and no server comes with none; its own word
            // may come after this answer.
            onBusDisconnected();
            return;
        }
        if (failure == Failure::Refused) {
            m_state = State::Unavailable;
            qCDebug(lcGui).noquote() << QStringLiteral("Notification server: the capability query refused (%1), "
                                                       "asked again when another server takes the name")
                                            .arg(reply.errorName());
        } else {
            m_state = failure == Failure::Unanswered ? State::NoAnswer : State::Vanished;
            const char* how = failure == Failure::Vanished   ? "gone before answering"
                              : failure == Failure::NoServer ? "none there"
                                                             : "no answer in time";
            qCDebug(lcGui).noquote()
                << "Notification server:" << how
                << QStringLiteral("(%1), asked again after %2 ms").arg(reply.errorName()).arg(m_nextPause.count());
            startPause();
            // A new owner came while the query was out: one that did not
            // answer in time, or that holds the name now though one went.
            m_askAfterPause = m_ownerChangedWhileQuerying && (failure == Failure::Unanswered || !m_owner.isEmpty());
        }
        emit stateChanged(m_state);
        // The notices held waited as long as a notice of their own would
        // have; they may wait for the next server.
        releaseHeld();
        return;
    }
    if (!m_ownerKnown) {
        m_owner = reply.service();
        m_ownerKnown = true;
    } else if (m_ownerChangedWhileQuerying && !m_owner.isEmpty() && reply.service() != m_owner) {
        // The one before answered: the owner that came is asked its own.
        queryCapabilities();
        return;
    }
    const QStringList capabilities = reply.arguments().value(0).toStringList();
    m_markupSupported = capabilities.contains(QLatin1String("body-markup"));
    m_hyperlinksSupported = m_markupSupported && capabilities.contains(QLatin1String("body-hyperlinks"));
    m_state = State::Available;
    ++m_epoch;
    // The pause keeps its length until the server shows a notice: one that
    // answers this and dies at every Notify would else be asked every second.
    if (!std::exchange(m_signalsConnected, true)) {
        QDBusConnection bus = orv::sessionBus();
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onNotificationAction(uint, QString)));
    }
    emit stateChanged(m_state);
    // Those that waited for a server are sent unless they are too old now.
    dropStale(false);
    applyToAll(NoticeAccount::State::Waiting, NoticeAccount::Event::ServerReady);
    syncFixed();
}

void DBusNotificationManager::show(const Notification& note)
{
    auto notice = std::make_shared<Notice>();
    notice->note = note;
    notice->given.start();
    m_notices.append(notice);
    offer(notice);
}

void DBusNotificationManager::offer(const NoticePtr& notice)
{
    switch (m_state) {
    case State::Querying:
        // Held for the answer.
        break;
    case State::Available:
        apply(notice, NoticeAccount::Event::ServerReady);
        break;
    case State::Unavailable:
        apply(notice, NoticeAccount::Event::NoServer);
        break;
    case State::NoAnswer:
    case State::Vanished:
        // The server failed its last query just now: the notice is not kept
        // from its fallback for the pause.
        if (isPausing()) {
            m_askAfterPause = true;
            apply(notice, NoticeAccount::Event::NoServer);
            break;
        }
        queryCapabilities();
        break;
    }
}

void DBusNotificationManager::releaseHeld()
{
    applyToAll(NoticeAccount::State::Waiting, NoticeAccount::Event::NoServer);
}

void DBusNotificationManager::setWaitForServer(bool wait)
{
    if (std::exchange(m_waitForServer, wait) == wait || wait)
        return;
    // A balloon of the caller's own now: one past its time-out is that
    // balloon, as it would have been then.
    applyToAll(NoticeAccount::State::Overdue, NoticeAccount::Event::BalloonPossible);
    // Those held for a query out wait for its answer (and fail with it).
    if (m_state == State::Querying)
        return;
    // Those that wait have a fallback now.
    applyToAll(NoticeAccount::State::Waiting, NoticeAccount::Event::BalloonPossible);
}

void DBusNotificationManager::dropStale(bool overCount)
{
    if (!m_waitForServer)
        return;
    for (const NoticePtr& notice : noticesIn(NoticeAccount::State::Waiting)) {
        if (notice->given.hasExpired(kWaitingMaxAge.count())) {
            qCDebug(lcGui) << "Notification server: none came in time for a notice:" << notice->note.title();
            apply(notice, NoticeAccount::Event::Aged);
        }
    }
    if (!overCount)
        return;
    for (QList<NoticePtr> waiting = noticesIn(NoticeAccount::State::Waiting); waiting.size() > kWaitingMax;) {
        const NoticePtr oldest = waiting.takeFirst();
        qCDebug(lcGui) << "Notification server: too many notices wait for one:" << oldest->note.title();
        apply(oldest, NoticeAccount::Event::OverCount);
    }
}

QList<Notification> DBusNotificationManager::takeHeld()
{
    QList<Notification> notes;
    for (const NoticePtr& notice : noticesIn(NoticeAccount::State::Waiting)) {
        apply(notice, NoticeAccount::Event::TakenAway);
        notes << notice->note;
    }
    return notes;
}

void DBusNotificationManager::notify(const NoticePtr& notice)
{
    const int call = ++notice->call;
    notice->owner = m_owner;
    QElapsedTimer sent;
    sent.start();
    // The time-out is the client's own: the bus's would drop an answer
    // that comes later, and that answer still counts (a late show, or one
    // to close).
    QTimer::singleShot(m_callTimeoutMs, Qt::PreciseTimer, this, [this, notice, call] {
        if (notice->call != call)
            return;
        if (notice->state == NoticeAccount::State::Out)
            qCDebug(lcGui) << "Notification server: no answer in time for a notice:" << notice->note.title();
        apply(notice, NoticeAccount::Event::TimeOut);
    });
    // Heard by the application: an answer that names a notice to close is
    // closed there, the client gone or not. To the owner's unique name: to
    // the one the client knows, not to one that took the name since (the
    // bus may start one when there is none).
    const QPointer<DBusNotificationManager> client(this);
    this->call(
        QStringLiteral("Notify"), notifyArguments(notice->note, 0),
        [client, notice, call, sent, epoch = m_epoch, losses = m_ownerLosses](const QDBusMessage& reply) {
            if (client) {
                client->onNoticeAnswer(notice, call, reply, sent, epoch, losses);
                return;
            }
            // Nobody hears the account now but for a show to close.
            if (reply.type() != QDBusMessage::ReplyMessage)
                return;
            const auto event = call != notice->call ? NoticeAccount::Event::StaleAnswer : NoticeAccount::Event::Answer;
            if (NoticeAccount::step(notice->state, event, false).action == NoticeAccount::Action::CloseThere)
                closeNoticeNamedBy(reply);
        },
        QCoreApplication::instance(), m_owner, kNoTimeLimit);
}

void DBusNotificationManager::onNoticeAnswer(const NoticePtr& notice, int call, const QDBusMessage& reply,
                                             const QElapsedTimer& sent, int epoch, int ownerLosses)
{
    const bool shown = reply.type() == QDBusMessage::ReplyMessage;
    if (call != notice->call) {
        // The notice went to the owner after this one; only a show counts.
        if (shown) {
            qCDebug(lcGui) << "Notification server: the one before showed a notice after all, closed there:"
                           << notice->note.title();
            apply(notice, NoticeAccount::Event::StaleAnswer, reply);
        }
        return;
    }
    // What the answer says of the server counts while the notice waited
    // for it (not once it is a balloon: that server's news is old).
    const bool waited = notice->state == NoticeAccount::State::Out || notice->state == NoticeAccount::State::Overdue;
    if (shown) {
        if (waited)
            onNotifyAnswer(reply, sent, epoch, ownerLosses, kNoTimeLimit);
        else
            qCDebug(lcGui) << "Notification server: a notice shown late, closed there:" << notice->note.title();
        apply(notice, NoticeAccount::Event::Answer, reply);
        return;
    }
    if (!waited)
        return;
    switch (onNotifyAnswer(reply, sent, epoch, ownerLosses, kNoTimeLimit)) {
    case NotifyOutcome::Shown:
        break;
    case NotifyOutcome::Failed:
        apply(notice, NoticeAccount::Event::Refused, reply);
        break;
    case NotifyOutcome::NoServer:
        // Offered again: it waits for the pause its failure started, or
        // goes to the server that came since.
        apply(notice, NoticeAccount::Event::Gone, reply);
        break;
    }
}

DBusNotificationManager::NotifyOutcome DBusNotificationManager::onNotifyAnswer(const QDBusMessage& reply,
                                                                               const QElapsedTimer& sent, int epoch,
                                                                               int ownerLosses, int timeoutMs)
{
    if (reply.type() == QDBusMessage::ReplyMessage) {
        // The server shows notices: once it has lived on a moment, its next
        // failure is a first one.
        if (epoch == m_epoch && m_state == State::Available) {
            m_answeredBy = reply.service();
            m_answerHeld->start();
        }
        return NotifyOutcome::Shown;
    }
    const Failure failure = queryFailure(reply, std::chrono::milliseconds(sent.elapsed()),
                                         std::chrono::milliseconds(timeoutMs), ownerLosses != m_ownerLosses);
    if (failure != Failure::Vanished && failure != Failure::NoServer)
        return NotifyOutcome::Failed;
    // Only the first failure tells: the calls sent with it to the same
    // server fail with it.
    if (m_state == State::Available && epoch == m_epoch)
        serverVanished(failure == Failure::NoServer ? QStringLiteral("none there for a notice")
                                                    : QStringLiteral("gone before showing a notice"),
                       reply.errorName());
    return NotifyOutcome::NoServer;
}

void DBusNotificationManager::serverVanished(const QString& how, const QString& errorName)
{
    m_state = State::Vanished;
    qCDebug(lcGui).noquote() << QStringLiteral("Notification server: %1%2, asked again after %3 ms")
                                    .arg(how, errorName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(errorName))
                                    .arg(m_nextPause.count());
    startPause();
    // Its notices went with it; the fixed one is shown again by the next.
    forgetIds();
    emit stateChanged(m_state);
}

void DBusNotificationManager::updateFixed(const Notification& note)
{
    m_wantedFixed = note;
    ++m_wantedRevision;
    if (m_state == State::NoAnswer || m_state == State::Vanished)
        askAgain();
    syncFixed();
}

void DBusNotificationManager::closeFixed()
{
    m_wantedFixed.reset();
    syncFixed();
}

// Brings the server's fixed notice to the wanted one, one call at a time.
void DBusNotificationManager::syncFixed()
{
    if (m_state != State::Available || m_fixedCall)
        return;
    if (m_wantedFixed && (m_fixedId < 0 || m_shownRevision != m_wantedRevision)) {
        // Closed by the server at once, or not shown by it: back at the
        // pause's end.
        if (m_reshow->isActive())
            return;
        const uint replacesId = m_fixedId >= 0 ? uint(m_fixedId) : 0;
        // A replacement goes to the server whose notice it replaces.
        const QString destination = m_fixedId >= 0 ? m_fixedOwner : QString();
        auto flight = std::make_shared<FixedCall>();
        flight->notify = true;
        flight->revision = m_wantedRevision;
        flight->owner = m_fixedId >= 0 ? m_fixedOwner : m_owner;
        m_fixedCall = flight;
        QElapsedTimer sent;
        sent.start();
        const auto answered = [this, flight, sent, epoch = m_epoch, losses = m_ownerLosses](const QDBusMessage& reply) {
            if (flight->detached) {
                // One replacing the notice closed as the client let go names
                // that one, unless the server made a new notice of it. The
                // client may be gone: nothing here touches it.
                if (reply.type() == QDBusMessage::ReplyMessage) {
                    const uint id = reply.arguments().value(0).toUInt();
                    if (qint64(id) != flight->closedId)
                        closeNoticeDetached(reply.service(), id);
                }
                noticeWithdrawalEnded();
                return;
            }
            m_fixedCall.reset();
            // A failed replacement leaves the old notice (and its id) in
            // place, unless the server went with it; either way the state
            // wanted is sent again.
            const NotifyOutcome outcome = onNotifyAnswer(reply, sent, epoch, losses, kNoTimeLimit);
            if (outcome == NotifyOutcome::Shown) {
                const qint64 id = reply.arguments().value(0).toUInt();
                if (reply.service() != m_owner) {
                    // From a server that has lost the name since: its id
                    // means nothing to the owner now, and its notice is
                    // not to stay up there; the notice goes to the owner.
                    closeNoticeDetached(reply.service(), uint(id));
                } else if (id != m_closedWhileBusy) {
                    if (id != m_fixedId)
                        m_fixedShown.start();
                    m_fixedId = id;
                    m_fixedOwner = reply.service();
                    m_shownRevision = flight->revision;
                }
            } else if (outcome == NotifyOutcome::Failed && m_state == State::Available && epoch == m_epoch
                       && m_wantedFixed) {
                // The server there refused it: no answer of its drives a
                // loop.
                reshowAfterPause(QStringLiteral("not shown (%1)").arg(reply.errorName()));
            }
            m_closedWhileBusy = -1;
            // The server told of its close before answering.
            const QList<uint> closedUnnamed = std::exchange(m_closedUnnamed, {});
            if (m_fixedId >= 0 && closedUnnamed.contains(uint(m_fixedId))) {
                fixedClosed();
                return;
            }
            syncFixed();
        };
        // Waited for as long as its server holds the name: a second new
        // notice meanwhile would be a second notice on the screen once it
        // answers.
        call(QStringLiteral("Notify"), notifyArguments(*m_wantedFixed, replacesId), answered,
             QCoreApplication::instance(), destination, kNoTimeLimit);
    } else if (!m_wantedFixed && m_fixedId >= 0) {
        // Forgotten before the server's NotificationClosed arrives, so the
        // notice is not shown again.
        fixedNoticeEnded();
        const uint id = uint(std::exchange(m_fixedId, -1));
        auto flight = std::make_shared<FixedCall>();
        flight->owner = m_fixedOwner;
        m_fixedCall = flight;
        call(
            QStringLiteral("CloseNotification"), {id},
            [this, flight](const QDBusMessage&) {
                if (flight->detached)
                    return;
                m_fixedCall.reset();
                syncFixed();
            },
            nullptr, std::exchange(m_fixedOwner, QString()));
    }
}

void DBusNotificationManager::onBusDisconnected()
{
    if (std::exchange(m_busLost, true))
        return;
    qCDebug(lcGui) << "Notification server: the session bus is gone, so is the server";
    m_owner.clear();
    m_ownerKnown = true;
    forgetIds();
    // The notices out went with the bus: offered again, to no server, they
    // fail or wait; so do those held for a query.
    giveUpServer();
    emit stateChanged(m_state);
    emit serverLost();
}

void DBusNotificationManager::giveUpServer()
{
    m_pause->stop();
    m_reshow->stop();
    m_answerHeld->stop();
    m_askAfterPause = false;
    // An answer to a query still out says nothing now.
    ++m_query;
    m_state = State::Unavailable;
    // Offered again, to no server: they fail, or wait.
    applyToAll(NoticeAccount::State::Out, NoticeAccount::Event::Gone);
    applyToAll(NoticeAccount::State::Overdue, NoticeAccount::Event::Gone);
    releaseHeld();
}

void DBusNotificationManager::onNotificationClosed(uint id, uint /*reason*/)
{
    if (m_fixedId < 0 || id != uint(m_fixedId)) {
        // It may be the one a Notify of the fixed notice on its way names.
        if (m_fixedCall && m_fixedCall->notify && m_closedUnnamed.size() < kClosedUnnamedMax)
            m_closedUnnamed.append(id);
        return;
    }
    fixedClosed();
}

// The server closed the fixed notice (the user did, or a rule of its own).
void DBusNotificationManager::fixedClosed()
{
    m_fixedOwner.clear();
    if (m_fixedCall)
        m_closedWhileBusy = m_fixedId;
    m_fixedId = -1;
    if (!m_wantedFixed)
        return;
    // Still wanted: back as a new notice, at once when the user closed it.
    if (m_fixedShown.isValid() && m_fixedShown.elapsed() < kClosedAtOnce.count()) {
        reshowAfterPause(QStringLiteral("closed as soon as shown"));
        return;
    }
    m_nextReshow = kRetryFirst;
    syncFixed();
}

void DBusNotificationManager::reshowAfterPause(const QString& why)
{
    qCDebug(lcGui).noquote() << QStringLiteral("Notification server: the fixed notice %1, shown again after %2 ms")
                                    .arg(why)
                                    .arg(m_nextReshow.count());
    m_reshow->start(m_nextReshow);
    m_nextReshow = std::min(m_nextReshow * 2, kRetryMax);
}

void DBusNotificationManager::onReshowPauseOver()
{
    syncFixed();
}

void DBusNotificationManager::onNotificationAction(uint id, const QString& action)
{
    if (m_fixedId >= 0 && id == uint(m_fixedId))
        emit fixedNotificationAction(action);
}

QVariantList DBusNotificationManager::notifyArguments(const Notification& note, uint replacesId) const
{
    const int timeout = note.timeout();
    QVariantMap hints;
    // The protocol's urgency is a byte; 2 is critical.
    if (timeout == 0)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    return {QString(),
            replacesId,
            note.icon(),
            note.title(),
            notifyBody(note),
            note.actions(),
            hints,
            timeout != 0 ? timeout : kPersistentExpireMs};
}

QString DBusNotificationManager::notifyBody(const Notification& note) const
{
    QString body;
    if (m_hyperlinksSupported && !note.markupBody().isEmpty())
        body = note.markupBody();
    else if (m_markupSupported)
        body = note.body().toHtmlEscaped();
    else
        body = note.body();

    const QString url = note.linkUrl();
    if (url.isEmpty())
        return body;
    const QString text = note.linkText();
    body += QLatin1String("\n\n");
    if (m_hyperlinksSupported && Notification::isOpenableLink(url)) {
        body += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(url.toHtmlEscaped(), text.isEmpty() ? url.toHtmlEscaped() : text.toHtmlEscaped());
        return body;
    }
    const QString written = text.isEmpty() ? url : QStringLiteral("%1 (%2)").arg(text, url);
    body += m_markupSupported ? written.toHtmlEscaped() : written;
    return body;
}

void DBusNotificationManager::call(const QString& member, const QVariantList& arguments,
                                   std::function<void(const QDBusMessage& reply)> done, QObject* listener,
                                   const QString& destination, int timeoutMs)
{
    const QDBusPendingCall pending = orv::sessionBusCall(methodCall(member, arguments, destination),
                                                         timeoutMs > 0 ? timeoutMs : m_callTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(pending, listener ? listener : this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
            [watcher, done = std::move(done)](QDBusPendingCallWatcher*) {
                watcher->deleteLater();
                done(watcher->reply());
            });
}
