#pragma once

#include "components/centralprotectionstate.h"

#include "application.pb.h"
#include "cxagent_appinfo.pb.h"
#include "cxconnection.pb.h"
#include "error.pb.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The program's picture of the central-protection agent: one state
// (no server, accepted, connecting, waiting for approval, ended with an
// error), the server, the station's identifiers, whether the newest log
// entry records a connection, the agent's connection log and its exit code.
// It carries the user's connect and disconnect requests to the
// configuration daemon (as signals the inventory connects to the link) and
// relays the answers. centralProtectionOn() is the program's one answer to
// whether central protection is on. Plain QObject on the GUI thread.
class CXModel : public QObject
{
    Q_OBJECT

public:
    explicit CXModel(QObject* parent = nullptr);

    // Where the agent stands with its server.
    CentralProtectionState state() const { return m_state; }
    // True while the agent works with a server: accepted, connecting or
    // waiting for approval.
    bool centralProtectionOn() const;
    // The newest log entry records a successful connection.
    bool isOnline() const { return m_online; }
    // The agent's exit code when it ended, else EC_OK.
    ov::ErrorCode lastError() const { return m_lastError; }
    // A copy of the agent's connection log, oldest first.
    const google::protobuf::RepeatedPtrField<ov::CXLog>& log() const { return m_log; }
    // The server the agent works with, or the endpoint of the newest log entry.
    QString server() const { return m_server; }
    // The station's identifier on the server; null when not reported.
    QString stationId() const { return m_stationId; }
    // The station's certificate ids: the server's when it reports any, else
    // the user's.
    QStringList certificateIds() const { return m_certificateIds; }

    // The agent's status report (an AppInfo of APP_CXAGENT).
    void appInfoReceived(const ov::AppInfo& info);
    // Asks the configuration daemon to connect to a server (as
    // connectToCXRequest) and clears the last error.
    void connectToCx(const ov::CXConnection& connection);
    // Asks the configuration daemon to leave central protection.
    void disconnectFromCx();
    // For a lost daemon: state NoServer, no error, empty log, announced;
    // server, station and online are kept.
    void reset();

signals:
    // Once after every agent report with news (also one that carries both
    // the agent's report and its exit code), every answer, connectionError
    // and reset (also when nothing changed).
    void cxStateChanged();
    // Right after a cxStateChanged() that turned centralProtectionOn() over.
    void centralProtectionChanged(bool on);
    // The user asked to connect with this record.
    void connectToCXRequest(const ov::CXConnection& connection);
    // The user asked to disconnect.
    void disconnectFromCXRequest();
    // The agent ended with an error, or connectionError was called.
    void error(ov::ErrorCode error);
    // The answer to a connect request (EC_OK on success).
    void connected(ov::ErrorCode err);
    // The configuration daemon confirmed the disconnection.
    void disconnected();
    // The configuration daemon refused to disconnect.
    void disconnectRefused(ov::ErrorCode error);

public slots:
    // Relays the answer to a connect request.
    void onConnected(ov::ErrorCode err);
    // Relays the confirmed disconnection.
    void onDisconnected();
    // Relays a refused disconnection; the state stays as the agent reports.
    void onDisconnectRefused(ov::ErrorCode err);
    // Reports a connection error that did not come from the agent.
    void connectionError(ov::ErrorCode err);

private:
    // Takes the agent's own report in; the caller announces.
    void takeAgentInfo(const ov::CXAgentAppInfo& agent);
    // Emits cxStateChanged, and centralProtectionChanged when that turned.
    void announce();

    CentralProtectionState m_state = CentralProtectionState::None;
    bool m_announcedOn = false;
    bool m_online = false;
    ov::ErrorCode m_lastError = ov::EC_OK;
    google::protobuf::RepeatedPtrField<ov::CXLog> m_log;
    QString m_server;
    QString m_stationId;
    QStringList m_certificateIds;
};
