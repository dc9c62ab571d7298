#pragma once

#include "agent/tray/noticeaccount.h"
#include "agent/tray/notification.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTimer;

// The agent's client of the desktop's notification server
// (org.freedesktop.Notifications on the session bus).
//
// Nothing here blocks the caller: every call goes out asynchronously. The
// capability query and closes wait for the server's answer as long as the
// bus's default reply time-out (a server started on demand, or busy, may
// take seconds), so a slow server is not a failed one.
//
// Each one-off notice has one account (NoticeAccount): waiting for a
// server, out to a named owner, past its time-out there, shown, handed to
// the fallback, or let go; every event that touches it moves it by that
// table alone (apply). A one-off notice's Notify goes to the unique name of
// the owner there (so the owner it went to is known) and its answer is
// heard however late. Where the caller has a balloon of its own
// (setWaitForServer off), a notice unanswered within the time-out goes to
// the fallback then, and a late show by the server is closed there.
// Elsewhere a call unanswered in time is not a failure: the notice stays
// out to its owner, and its late answer shows it, once. When the name
// changes hands while a notice is out (or past its time-out), the owner it
// went to is no longer the server, and the call counts as gone at that
// moment: the notice goes to the new owner at once (held for its
// capabilities, as any notice given then), and the one before, should it
// answer after all (a stopped server that resumes), has it closed there,
// the client gone or not; so does an owner that goes before answering
// (killed): the notice waits for the next server. A Notify of
// the fixed notice has no time limit of its own: while the server it went
// to holds the name, its answer is waited for, however late, and no second
// new notice goes to that server meanwhile (a hung server that comes back
// shows one, not one per attempt).
//
// The server's capabilities are asked at construction (once the bus has
// said who holds the name); notices given before the answer are held until
// it comes. Without a session bus there is no server, known at once: the
// client is unavailable from the start and asks nothing, and every notice
// fails (or waits, see setWaitForServer). An error reply of the server's own
// leaves the client unavailable, and every notice fails (or waits, see
// setWaitForServer), until the name gets a new owner, which is asked
// again. No server on the bus at that moment (nobody owns the name, or the
// bus could not start the server) is no server yet, not none for good:
// like a query that got no answer in time, or whose server went away
// before answering (it crashed, say: the bus would start it again at the
// next call), it fails the notices held for it (or keeps them) but gives
// up nothing: it is asked again when the service's name gets an owner,
// with the next notice (held for it), or, while a fixed notification or a
// waiting notice wants a server, on its own. A Notify whose server went
// away before answering, or that found no server, does the same: the
// capabilities are asked again. Not at once, though, unless a new owner takes the name: each such
// failure is followed by a pause, 1 s after the first and twice the one
// before after each further failure, up to a minute, during which notices
// fail (or wait) at once and the question waits for the pause's end; the
// pause is back to 1 s once the server has shown a notice and kept its name
// a second after. A server that loses its name within that second died
// showing the notice, and counts as one gone before answering. A server
// that dies at every call, or at every Notify, answered or not, thus costs
// a few starts, not one per answer or per notice.
//
// A new owner of the name ends every pause that the owners before it
// caused: it is asked its capabilities at once, whatever came before (a
// query still out to the one before is not waited for), the notices given
// meanwhile are held for its answer, and the fixed notice goes to it as
// soon as it answers, without waiting for the answer to a fixed-notice call
// the one before still holds.
//
// Notice ids belong to the server that gave them (the name's owner then):
// a call that carries one goes to that owner's unique name, never to a
// later owner. When the name changes hands the ids are forgotten, and the
// fixed notice the one before shows is closed there (a server replaced
// while it runs on keeps nothing of the agent's up); so is the notice a
// fixed-notice call let go of names, once its answer comes.
//
// A session bus that ends while the client runs is known at once, from the
// bus connection's own word, not at the next call: the client is
// unavailable from then on, as without a bus, the notices out are offered
// again (and fail, or wait), and serverLost says so; so does a server that
// leaves the name while the bus stays (a caller with nowhere else to go
// may then choose another way).
//
// Bodies follow the server's capabilities: with markup, text from outside is
// HTML-escaped, and a link becomes an anchor only when the server also
// renders hyperlinks and the address is http, https or mailto; every other
// link is written out as text.
//
// Besides one-off notices it keeps at most one fixed notification: shown,
// replaced in place by the next one, shown again at once (with a new id)
// when the user closes it, and withdrawn by closeFixed or when the client
// is destroyed. What is wanted is kept apart from what the server shows:
// the notice is sent until the server that is there has answered for the
// last state asked for. When its server goes away while it shows it, the
// notice is sent again after the pause as for a notice closed at once (a
// server the bus starts is started again so), unless a new owner comes
// first; so is a Notify of it that the server refuses. One closed within a
// second of being shown was closed by the server (a rule that skips these
// notices, say), not by the user: it is shown again after a pause, 1 s and
// twice as long each time this repeats, up to a minute, back to 1 s once a
// shown notice has stayed up longer, however it went (closed by the user,
// withdrawn, gone with its server), so such a server is not driven into a
// loop; a new owner of the name ends that pause (it was the one before's).
// Fixed-notice calls go out one at a time, and only the last state asked
// for is sent, so a quick series of changes ends in the right notice on the
// screen. A client destroyed while its fixed notice's Notify is still
// unanswered closes the notice once the answer names it; a program waits
// for those closes at its end (finishWithdrawals).
class DBusNotificationManager : public QObject
{
    Q_OBJECT
public:
    static const QString kService;
    static const QString kPath;
    static const QString kInterface;
    // The bus's default reply time-out (libdbus uses it for -1).
    static constexpr std::chrono::milliseconds kCallTimeout{25000};
    // The expire time-out sent for notices that stay until closed.
    static constexpr int kPersistentExpireMs = 86400000;
    // The pause after a failed capability query or a Notify whose server
    // went, and the one before the fixed notice closed at once is shown
    // again: the first, and the longest it grows to.
    static constexpr std::chrono::milliseconds kRetryFirst{1000};
    static constexpr std::chrono::milliseconds kRetryMax{60000};
    // A fixed notice closed within this of being shown was closed at once.
    static constexpr std::chrono::milliseconds kClosedAtOnce{1000};
    // A server that loses its name within this of answering a Notify died
    // showing the notice.
    static constexpr std::chrono::milliseconds kDiedShowing{1000};
    // How long a program at its end waits for the answers its withdrawals
    // still need.
    static constexpr std::chrono::milliseconds kExitWait{1000};
    // The notices that wait for a server (setWaitForServer): the newest
    // few, and none older than a minute; an older one says little now.
    static constexpr int kWaitingMax = 5;
    static constexpr std::chrono::milliseconds kWaitingMaxAge{60000};

    // NoAnswer: the last capability query was not answered in time.
    // Vanished: the server went away before answering it or a Notify, or
    // just after answering a Notify (or the bus connection did), or there
    // was none. Both are asked again after a pause, or at once by a new
    // owner. Unavailable: the server refused the query; the name's next
    // owner is asked. Also from the start without a session bus: nothing is
    // asked, as no server can come.
    enum class State { Querying, Available, Unavailable, NoAnswer, Vanished };
    Q_ENUM(State)

    explicit DBusNotificationManager(QObject* parent = nullptr, std::chrono::milliseconds callTimeout = kCallTimeout);
    // Withdraws the fixed notification.
    ~DBusNotificationManager() override;

    State state() const { return m_state; }
    // The pause after a failed query runs: notices fail at once.
    bool isPausing() const;
    bool markupSupported() const { return m_markupSupported; }
    bool hyperlinksSupported() const { return m_hyperlinksSupported; }

    // One notice. notificationFailed follows when it cannot be shown.
    void show(const Notification& note);
    // For a caller without a balloon of its own (nowhere else to send a
    // notice, or a fallback that would go to the same server): one that
    // finds no server to take it (nobody owns the name, the bus cannot
    // start the server, the server went before answering, did not answer
    // the capability query or refused it, a pause runs) waits for the next
    // server that answers the query, the newest kWaitingMax of them, none
    // older than kWaitingMaxAge; notificationDropped follows for those let
    // go. One whose Notify is unanswered in time stays out to its server
    // (see the class comment). A notice that a server refuses still fails.
    // Turned off (a balloon of the caller's own), the notices that wait,
    // and those past their time-out, fail at once (those held for a query
    // out wait for its answer).
    void setWaitForServer(bool wait);
    bool waitsForServer() const { return m_waitForServer; }
    // The notices given to show() that are not sent yet (held while the
    // capabilities are asked, or waiting for a server); the client lets go
    // of them (the caller sends them elsewhere).
    QList<Notification> takeHeld();
    // The caller gives the server up (serverLost) and goes elsewhere: the
    // client is unavailable, asks nothing more, and the notices out to a
    // server count as gone now (their calls' answers stale, a late show
    // closed there): with the waiting ones they are for takeHeld.
    void giveUpServer();

    // Shows the notice as the fixed notification, in place of the one on the
    // screen when there is one. A notice that could not be shown is tried
    // again with the next call.
    void updateFixed(const Notification& note);
    // Withdraws the fixed notification; it is not shown again.
    void closeFixed();
    // The server's id of the fixed notification on the screen, -1 for none.
    qint64 fixedId() const { return m_fixedId; }

    // The Notify arguments for a notice with the server's capabilities as
    // last reported.
    QVariantList notifyArguments(const Notification& note, uint replacesId) const;

    // How a call (the capability query, a Notify) failed, from its error
    // reply and how long it was out: kept from answering in time, gone (the
    // server or the bus connection) before answering, refused (an error
    // reply of the server's own), or no server there (nobody owns the name,
    // or the bus could not start the server). A bus-activated server that
    // ends at its first call leaves the bus answering NoReply at once; a
    // call the caller's own time-out ended gets NoReply after that time.
    enum class Failure { Unanswered, Vanished, Refused, NoServer };
    static Failure queryFailure(const QDBusMessage& reply, std::chrono::milliseconds out,
                                std::chrono::milliseconds callTimeout, bool ownerLost);

    // Waits, the event loop running, until the closes of fixed notices
    // whose clients are gone have been answered (a Notify unanswered when
    // its client went needs its answer first), at most `within`; true when
    // none is left. For a program's end: the bus connection goes with it.
    static bool finishWithdrawals(std::chrono::milliseconds within = kExitWait);
    // The withdrawals still on their way.
    static int pendingWithdrawals();

signals:
    // The capability query was answered (available), failed, went
    // unanswered, or is asked again (querying).
    void stateChanged(DBusNotificationManager::State state);
    // A notice given to show() was not shown: no server, an error reply or
    // no reply within the time-out.
    void notificationFailed(const Notification& note);
    // A notice that waited for a server (setWaitForServer) was let go
    // unshown: too many waited, or none came in time.
    void notificationDropped(const Notification& note);
    // The user invoked an action of the fixed notification.
    void fixedNotificationAction(const QString& action);
    // The server there went away (its owner left the name, none took it
    // at once), or the session bus ended, which takes every server with
    // it for the rest of the run.
    void serverLost();

private slots:
    // Old-style slots: QDBusConnection::connect takes nothing else.
    void onNotificationClosed(uint id, uint reason);
    void onNotificationAction(uint id, const QString& action);
    // The bus's own word that the connection is gone: no server is left,
    // and none comes (Qt does not connect again).
    void onBusDisconnected();

private:
    // A one-off notice and its account.
    struct Notice;
    using NoticePtr = std::shared_ptr<Notice>;

    void queryCapabilities();
    // Asks again now, or at the end of the pause.
    void askAgain();
    // The pause after a failure, as long as the last one's successor.
    void startPause();
    void onPauseOver();
    // What became of a Notify.
    enum class NotifyOutcome { Shown, Failed, NoServer };
    // The answer to a Notify sent when the server of `epoch` was there,
    // `sent` ago. A server gone before answering is asked again after the
    // pause.
    NotifyOutcome onNotifyAnswer(const QDBusMessage& reply, const QElapsedTimer& sent, int epoch, int ownerLosses,
                                 int timeoutMs);
    // The answer to a one-off notice's Notify number `call`.
    void onNoticeAnswer(const NoticePtr& notice, int call, const QDBusMessage& reply, const QElapsedTimer& sent,
                        int epoch, int ownerLosses);
    // The one-off notices out to an owner other than `newOwner`; those sent
    // while nobody held the name are the new owner's.
    QList<NoticePtr> noticesOutToOthers(const QString& newOwner);
    // Moves the notice by its account's table and does what the step says;
    // `reply`: the answer that brought the event.
    void apply(const NoticePtr& notice, NoticeAccount::Event event, const QDBusMessage& reply = {});
    // Applies the event to each notice in `state`, oldest first.
    void applyToAll(NoticeAccount::State state, NoticeAccount::Event event);
    QList<NoticePtr> noticesIn(NoticeAccount::State state) const;
    // A waiting notice: sent to the server there, held for one, or none.
    void offer(const NoticePtr& notice);
    // The notices held for a query that failed: they wait, or fail.
    void releaseHeld();
    // Drops the waiting notices past kWaitingMaxAge and, `overCount`, the
    // oldest past kWaitingMax.
    void dropStale(bool overCount);
    // The server went with the notices it had (before answering a Notify,
    // or just after), or there was none: asked again after the pause.
    void serverVanished(const QString& how, const QString& errorName);
    void onReshowPauseOver();
    void onCapabilities(const QDBusMessage& reply, quint64 query);
    void onServiceOwnerChanged(const QString& oldOwner, const QString& newOwner);
    // The ids of the name's owner so far mean nothing to the next one: the
    // fixed notice it shows is closed there.
    void forgetIds();
    // The fixed-notice call out to an owner that no longer holds the name
    // is not waited for: the notice its answer names is closed there.
    void letGoOfFixedCall();
    // Lets go of the fixed-notice call on its way (a withdrawal once a
    // Notify's answer names the notice).
    void detachFixedCall();
    // The fixed notice on the screen is gone, however it went.
    void fixedNoticeEnded();
    void notify(const NoticePtr& notice);
    void syncFixed();
    void fixedClosed();
    // The server did not keep the fixed notice up: it is sent again after
    // the re-show pause, which grows each time.
    void reshowAfterPause(const QString& why);
    // The answer goes to `done`; the call's watcher is a child of
    // `listener`, by default the client. `destination`: a bus name, by
    // default the service's. `timeoutMs`: by default the client's.
    void call(const QString& member, const QVariantList& arguments, std::function<void(const QDBusMessage& reply)> done,
              QObject* listener = nullptr, const QString& destination = QString(), int timeoutMs = 0);
    QString notifyBody(const Notification& note) const;

    const int m_callTimeoutMs;
    State m_state = State::Querying;
    // Counts the capability queries: an answer to one asked before the
    // last is not heard.
    quint64 m_query = 0;
    // The owner the last query went to; empty when none was known, until
    // the first that comes (the bus may have started it for the query).
    QString m_queriedOwner;
    // The service got a (new) owner while a query was out: a query that then
    // goes unanswered was sent to the one before, and is asked again (after
    // the pause).
    bool m_ownerChangedWhileQuerying = false;
    // The service lost its owner while a query was out.
    bool m_ownerLostWhileQuerying = false;
    QElapsedTimer m_querySent;
    // The pause after a failed query, and the next one's length.
    QTimer* m_pause = nullptr;
    std::chrono::milliseconds m_nextPause = kRetryFirst;
    // Something came during the pause that asks for the query.
    bool m_askAfterPause = false;
    // Counts the answered capability queries: a Notify's failure tells of
    // the server it was sent to, not of a later one.
    int m_epoch = 0;
    // Counts the times the service lost its owner.
    int m_ownerLosses = 0;
    // The service's owner (a unique name, empty for none), once known: from
    // the bus at construction, the owner changes, else the first answer.
    QString m_owner;
    bool m_ownerKnown = false;
    // Runs for kDiedShowing after a Notify's answer from m_answeredBy: the
    // pause is back to its first length when it ends with the owner still
    // there.
    QTimer* m_answerHeld = nullptr;
    QString m_answeredBy;
    bool m_signalsConnected = false;
    // The session bus ended while the client ran.
    bool m_busLost = false;
    bool m_markupSupported = false;
    bool m_hyperlinksSupported = false;
    bool m_waitForServer = false;
    // The one-off notices not settled (waiting, out, past their time-out),
    // oldest first; a settled one lives on in its call's answer only.
    QList<NoticePtr> m_notices;

    // The fixed notification as wanted; none when it is to be withdrawn.
    std::optional<Notification> m_wantedFixed;
    // Counts the states asked for (each updateFixed): the server shows the
    // wanted one when m_fixedId is set and m_shownRevision is this.
    quint64 m_wantedRevision = 0;
    quint64 m_shownRevision = 0;
    // The fixed-notice call that awaits its answer, if any (a Notify's
    // answer names the notice). A new owner of the name lets go of it.
    struct FixedCall;
    std::shared_ptr<FixedCall> m_fixedCall;
    qint64 m_fixedId = -1;
    // The unique name of the server that gave m_fixedId.
    QString m_fixedOwner;
    // Since the fixed notice on the screen was shown (replacing it in place
    // does not count).
    QElapsedTimer m_fixedShown;
    // The pause before the fixed notice closed at once is shown again, and
    // the next one's length.
    QTimer* m_reshow = nullptr;
    std::chrono::milliseconds m_nextReshow = kRetryFirst;
    // The fixed notice closed while a Notify replacing it was on its way: the
    // answer then names a notice that is gone.
    qint64 m_closedWhileBusy = -1;
    // The notices closed while a Notify of the fixed notice was on its way,
    // not known then: a server may tell of a notice's close before the
    // answer that names it. At most a few (any notice's close may be
    // among them).
    static constexpr int kClosedUnnamedMax = 16;
    QList<uint> m_closedUnnamed;
};
