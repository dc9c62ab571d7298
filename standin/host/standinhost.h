#pragma once

#include "standin/controlregistry.h"
#include "standin/scenario.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace orv {

class ControlServer;
class StandinContext;
class StandinService;

// How orvane-standin was asked to run.
struct StandinOptions
{
    bool autonomous = false;
    // Socket of every service by name; the configuration daemon's is the
    // public socket. A service without a socket here is not started.
    QHash<QString, QString> sockets;
    QString dataDir;       // the services' databases; empty: a private temporary directory
    qint64 socketGroup = -1; // the group the services' sockets are opened to; -1: none
    QString scenarioFile;  // optional
    QString controlSocket; // optional
    QString user;          // an administrator account, besides the scenario's
    QString password;
};

// The services of one stand-in process: creates every service of the
// catalog, applies the scenario, listens and serves the control socket.
class StandinHost : public QObject
{
    Q_OBJECT
public:
    explicit StandinHost(QObject* parent = nullptr);
    ~StandinHost() override;

    bool start(const StandinOptions& options, QString* error);

    StandinContext* context() const { return m_context; }
    StandinService* service(const QString& name) const { return m_services.value(name); }
    ControlRegistry& control() { return m_control; }

signals:
    // The control command "quit".
    void quitRequested();

private:
    // The host's own control commands, one table (standinhost.cpp).
    static const ControlCommand<StandinHost> kCommands[];
    bool commandServices(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandQuit(const QJsonObject& args, QJsonObject& reply, QString& error);

    StandinContext* const m_context;
    QHash<QString, StandinService*> m_services;
    ControlRegistry m_control;
    ControlServer* m_controlServer = nullptr;
    Scenario m_scenario;
    std::unique_ptr<QTemporaryDir> m_privateDataDir;
};

} // namespace orv
