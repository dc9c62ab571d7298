#pragma once

#include "standin/faultplan.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QLocalServer;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace orv {

class ControlRegistry;
class Scenario;
template <typename Owner>
struct ControlCommand;
template <typename Target>
struct ScenarioKey;
class StandinConnection;
class StandinContext;

// One request as a stand-in service received it.
struct ReceivedRequest
{
    int connection = 0;
    int tag = 0;          // number of the envelope's tag
    QString tagName;      // its name
    bool hasToken = false; // the envelope carried a `token` field
    QByteArray token;     // its bytes (never logged)
    QByteArray body;      // the frame body as received
    qint64 receivedAt = 0; // when, in milliseconds since the epoch
    // For those who time a client's reconnection on a loaded machine, at
    // that moment: the client process and how long its main thread had
    // waited for a core in its life (-1: not known), how long this
    // process's thread had since its first service listened, and the
    // longest it was held up by one piece of work (StandinContext).
    qint64 peerPid = 0;
    qint64 peerWaitedMs = -1;
    qint64 waitedMs = -1;
    qint64 heldUpMs = 0;

    template <typename Envelope>
    Envelope message() const
    {
        Envelope envelope;
        envelope.ParsePartialFromArray(body.constData(), body.size());
        return envelope;
    }
};

// Prepares `path` for a listening socket: a stale socket (nobody listening)
// or an empty regular file (the placeholder an autonomous client leaves) is
// removed; anything else there, or a live socket, is an error.
bool prepareSocketPath(const QString& path, QString* error);

// Gives the socket at `path`, which this process has just made, to `group`
// with mode 0660, its owner kept: the group's members may connect, nobody
// else. What is at the path is opened without following a link and must
// be a socket of this process's user, in a folder that no other user may
// put something else into (root's or this user's, writable by group or
// others only with the sticky bit); anything else is refused, with why.
bool shareWithGroup(const QString& path, gid_t group, QString* error);

// The same for a folder or a regular file of this process's user at `path`
// (a link is refused): given to `group` with `mode`. The services' data
// folder and databases, which the group's programs open themselves.
bool shareDataWithGroup(const QString& path, gid_t group, mode_t mode, QString* error);

// Base of the stand-in services. It listens on an owner-only local socket,
// keeps one StandinConnection per client, records every request with whether
// it carried a token, and applies the scripted faults of its FaultPlan to
// everything sent through the connections.
//
// Adding a service (the extension points):
//  1. Give it a folder standin/<name>/ whose target builds on
//     orvane_standin_framework, and its name in standin/servicenames.h (the
//     name of its scenario section, its control commands ("<name>.<command>")
//     and its --<name>-socket option). Derive from StandinService; the
//     constructor takes (StandinContext*, QObject* parent) and passes the
//     name.
//  2. Implement incomingPrototype()/outgoingPrototype() (the protocol's two
//     envelopes) and handleFrame(): parse with acceptRequest(), answer through
//     the StandinConnection, and consult faults().takeError(<answer tag>,
//     connection id) where an answer can carry a scripted error.
//  3. Override applyScenario() and registerCommands() for the service's own
//     scenario keys and control commands, each a table of ScenarioKey or
//     ControlCommand entries that name member functions, and scenarioHelp()
//     from the keys' table; call the base versions first.
//  4. Add one line to standinServiceCatalog() (standin/host/servicecatalog.cpp)
//     and link the target into standin/host/.
class StandinService : public QObject
{
    Q_OBJECT
public:
    StandinService(const QString& name, StandinContext* context, QObject* parent = nullptr);
    ~StandinService() override;

    QString name() const { return m_name; }
    StandinContext* context() const { return m_context; }

    // Listens on `path` (owner-only). The path stays known after
    // stopListening(), which is the "refuse to listen" fault: clients that
    // are connected stay, new ones are refused.
    bool listen(const QString& path, QString* error = nullptr);
    void stopListening();
    bool isListening() const;
    // The next `count` clients are accepted and closed at once, nothing of
    // theirs read: a service that restarts as they connect.
    void dropNextConnections(int count) { m_connectionsToDrop = qMax(0, count); }
    QString socketPath() const { return m_path; }
    // When the socket last started to listen, in ms since the epoch; 0
    // before.
    qint64 listeningSince() const { return m_listeningSince; }

    // Open connections, oldest first.
    QList<StandinConnection*> connections() const;
    StandinConnection* connection(int id) const { return m_connections.value(id); }
    // The newest open connection, or null.
    StandinConnection* lastConnection() const;
    void closeConnections(bool abort = false);

    QList<ReceivedRequest> requests() const { return m_requests; }
    QList<ReceivedRequest> requests(const QString& tagName) const;
    int requestCount(const QString& tagName) const;
    void clearRequests() { m_requests.clear(); }

    FaultPlan& faults() { return m_faults; }

    // The service's section of the scenario. Every section takes the keys of
    // the base (kScenarioKeys in standinservice.cpp): "faults", applied
    // here, and "listen" and "enabled", which the host reads.
    virtual bool applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error);
    // The keys of the base, for a derived check of unknown keys.
    static QStringList baseScenarioKeys();
    // "key: help" for each key of the base.
    static QStringList scenarioHelp();

    // The commands every service has: fault, faults, clearFaults, requests,
    // clearRequests, connections, close, send, sendRaw, sendHalfFrame,
    // sendTag, listen, stopListening, dropConnections (each as
    // "<name>.<command>").
    virtual void registerCommands(ControlRegistry& registry);

    // The protocol's envelopes: what clients send and what the service sends.
    virtual const google::protobuf::Message& incomingPrototype() const = 0;
    virtual const google::protobuf::Message& outgoingPrototype() const = 0;

signals:
    void clientConnected(int id);
    void clientDisconnected(int id);
    void requestReceived(const orv::ReceivedRequest& request);

protected:
    // One frame from a client, in arrival order.
    virtual void handleFrame(StandinConnection* connection, const QByteArray& body) = 0;
    virtual void connectionOpened(StandinConnection* connection) { Q_UNUSED(connection) }
    virtual void connectionClosed(int id) { Q_UNUSED(id) }

    // Parses `body` into `request` (an incoming envelope), logs it through
    // the redacting printer and records it. A frame that does not parse is
    // logged and closes the connection, as a real service would; false then.
    bool acceptRequest(StandinConnection* connection, const QByteArray& body, google::protobuf::Message& request);
    // The connection a control command names in "connection", else the
    // newest one; null, with `error` set, when there is none.
    StandinConnection* commandTarget(const QJsonObject& args, QString& error) const;

private:
    void onNewConnection();
    QString label(int id) const;

    // Scenario keys and control commands, one table each (standinservice.cpp).
    static const ScenarioKey<StandinService> kScenarioKeys[];
    static const ControlCommand<StandinService> kCommands[];
    bool applyFaults(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool commandFault(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandFaults(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandClearFaults(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandRequests(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandClearRequests(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandConnections(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandClose(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSend(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSendRaw(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSendHalfFrame(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSendTag(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandStopListening(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandListen(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandDropConnections(const QJsonObject& args, QJsonObject& reply, QString& error);

    const QString m_name;
    StandinContext* const m_context;
    QLocalServer* const m_server;
    QString m_path;
    qint64 m_listeningSince = 0;
    QMap<int, StandinConnection*> m_connections;
    int m_nextId = 1;
    int m_connectionsToDrop = 0;
    QList<ReceivedRequest> m_requests;
    FaultPlan m_faults;
};

} // namespace orv

Q_DECLARE_METATYPE(orv::ReceivedRequest)
