/*
 * Brings up the catalog's services in one process from options and a scenario, and answers control
 * commands about them. start() works in a fixed order: context settings, scenario, data directory,
 * then service by service, and the control socket last. The services share one context, which is
 * filled before the first of them is created. A step that fails ends start() with false, and the
 * services created so far stay in m_services until the destructor deletes them.
 */
#include "standin/host/standinhost.h"

#include "standin/configd/configdstandin.h"
#include "standin/controlserver.h"
#include "standin/host/servicecatalog.h"
#include "standin/servicenames.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"
#include "standin/standinservice.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>

namespace orv {

const ControlCommand<StandinHost> StandinHost::kCommands[] = {
    {"services", "the running services and their sockets", &StandinHost::commandServices},
    {"quit", "ends the stand-in", &StandinHost::commandQuit},
};

StandinHost::StandinHost(QObject* parent)
    : QObject(parent)
    , m_context(new StandinContext(this))
{
}

StandinHost::~StandinHost()
{
    // Services before the context they point to.
    qDeleteAll(m_services);
    // Services are created without a parent, so this destructor has to delete them. The context is
    // a child of this object and goes later, in the QObject destructor.
    m_services.clear();
}

bool StandinHost::start(const StandinOptions& options, QString* error)
{
    m_context->setAutonomous(options.autonomous);
    m_context->setSocketGroup(options.socketGroup);
    // Without a scenario file m_scenario stays empty; each section then reads as an empty object
    // and the defaults below apply.
    if (!options.scenarioFile.isEmpty() && !m_scenario.loadFile(options.scenarioFile, error))
        return false;

    QString dataDir = options.dataDir;
    if (dataDir.isEmpty()) {
        // Held as a member because the directory is removed with the QTemporaryDir object; the
        // services are deleted before that, in the destructor's body.
        m_privateDataDir = std::make_unique<QTemporaryDir>();
        if (!m_privateDataDir->isValid()) {
            *error = QStringLiteral("no private data directory: %1").arg(m_privateDataDir->errorString());
            return false;
        }
        dataDir = m_privateDataDir->path();
        // The group's programs open the databases the services name.
        if (options.socketGroup >= 0 && !shareDataWithGroup(dataDir, gid_t(options.socketGroup), 0750, error))
            return false;
    } else if (!QDir().mkpath(dataDir)) {
        *error = QStringLiteral("%1: cannot create the data directory").arg(dataDir);
        return false;
    }
    m_context->setDataDir(dataDir);
    if (!options.user.isEmpty())
        m_context->addCredential(options.user, options.password);

    // A section no service reads is a misspelt name.
    for (const QString& section : m_scenario.root().keys()) {
        const auto& catalog = standinServiceCatalog();
        // For example, a section "fchek" matches no catalog entry and stops the start before any
        // service has been created.
        if (std::none_of(catalog.begin(), catalog.end(),
                         [&section](const StandinServiceEntry& e) { return section == QLatin1String(e.name); })) {
            *error = QStringLiteral("scenario section \"%1\": no such service").arg(section);
            return false;
        }
    }

    for (const StandinServiceEntry& entry : standinServiceCatalog()) {
        const QString name = QString::fromLatin1(entry.name);
        const QJsonObject section = m_scenario.section(name);
        const QString socket = options.sockets.value(name);
        // A missing or non-boolean "enabled" counts as true, so only a literal false switches off
        // a service that has a socket.
        if (socket.isEmpty() || !section.value(QStringLiteral("enabled")).toBool(true))
            continue;
        StandinService* service = entry.create(m_context, nullptr);
        // Stored before the scenario is applied, so that a failure below still leaves the service
        // to the destructor.
        m_services.insert(name, service);
        if (!service->applyScenario(section, m_scenario, error)) {
            *error = QStringLiteral("scenario section \"%1\": %2").arg(name, *error);
            return false;
        }
        // Known before listening, so the configuration daemon can hand the
        // path out even when the scenario keeps this service from listening.
        m_context->setPeerSocketPath(name, socket);
        // Listening comes after the scenario has been applied, so the first client meets a
        // configured service. With "listen": false the service still exists and its control
        // commands are still registered.
        if (section.value(QStringLiteral("listen")).toBool(true) && !service->listen(socket, error))
            return false;
        service->registerCommands(m_control);
    }

    // The central-protection agent serves only under central protection: the
    // daemon hands its socket out no more, and its clients are let go.
    auto* configd = qobject_cast<ConfigdStandin*>(m_services.value(QLatin1String(kConfigdServiceName)));
    // Null when the service was skipped above; the signal is connected only when both services
    // run.
    StandinService* cxagent = m_services.value(QLatin1String(kCxagentServiceName));
    if (configd && cxagent) {
        // The agent is the connection's context object, so the connection ends when the agent is
        // deleted and the captured pointer is not used afterwards.
        connect(configd, &ConfigdStandin::centralProtectionChanged, cxagent, [cxagent](bool on) {
            if (!on)
                cxagent->closeConnections();
        });
    }

    m_control.add(QString(), this, kCommands);
    if (!options.controlSocket.isEmpty()) {
        // Created last, so that a control client finds the commands of the host and of every
        // started service already registered.
        m_controlServer = new ControlServer(&m_control, this);
        if (!m_controlServer->listen(options.controlSocket, error))
            return false;
    }
    return true;
}

// Replies with one object under "services" that maps name to socket path. Services skipped in
// start() are not in it.
bool StandinHost::commandServices(const QJsonObject&, QJsonObject& reply, QString&)
{
    QJsonObject services;
    for (auto it = m_services.begin(); it != m_services.end(); ++it)
        services.insert(it.key(), it.value()->socketPath());
    reply.insert(QStringLiteral("services"), services);
    return true;
}

bool StandinHost::commandQuit(const QJsonObject&, QJsonObject&, QString&)
{
    // After the answer has been written.
    QMetaObject::invokeMethod(this, &StandinHost::quitRequested, Qt::QueuedConnection);
    return true;
}

} // namespace orv
