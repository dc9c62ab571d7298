/*
 * Holds what the services of one process share and answers from it whether a request may go ahead,
 * where another service listens and how long this thread has waited for a core. Services enter
 * through addService(), and peerSocketPath() asks them before it turns to the configured paths.
 * The first markListening() takes the reading that waitedForCoreMs() later subtracts; until then
 * that method returns -1.
 */
#include "standin/standincontext.h"

#include "standin/standinservice.h"

#include "error.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QDateTime>
#include <QFile>

namespace orv {

StandinContext::StandinContext(QObject* parent)
    : QObject(parent)
{
}

int StandinContext::checkPrivilege(const google::protobuf::Message& request) const
{
    if (m_autonomous)
        return ov::EC_OK;
    const auto* field = request.GetDescriptor()->FindFieldByName("token");
    const auto* reflection = request.GetReflection();
    if (!field || !reflection->HasField(request, field))
        return ov::EC_NOT_AUTHORIZED;
    // Backs the returned reference when the field is not stored as a std::string, so it must live
    // as long as `token`.
    std::string scratch;
    const std::string& token = reflection->GetStringReference(request, field, &scratch);
    if (!m_tokens.isValid(QByteArray::fromStdString(token)))
        return ov::EC_INVALID_TOKEN;
    return ov::EC_OK;
}

bool StandinContext::credentialsMatch(const QString& user, const QString& password) const
{
    for (const Credential& credential : m_credentials) {
        if (credential.user == user && credential.password == password)
            return true;
    }
    return false;
}

void StandinContext::addService(StandinService* service)
{
    // Kept as a QPointer: a destroyed service is found as null without being taken out.
    m_services.insert(service->name(), service);
}

StandinService* StandinContext::service(const QString& name) const
{
    return m_services.value(name);
}

QString StandinContext::peerSocketPath(const QString& name) const
{
    if (StandinService* running = service(name)) {
        if (!running->socketPath().isEmpty())
            return running->socketPath();
    }
    return m_peerSockets.value(name);
}

namespace {

constexpr char kOwnSchedstat[] = "/proc/thread-self/schedstat";

} // namespace

void StandinContext::markListening()
{
    if (m_listeningSince != 0)
        return;
    m_listeningSince = QDateTime::currentMSecsSinceEpoch();
    // The orv:: is needed, as the member of this name hides the free function.
    m_waitedAtListening = orv::waitedForCoreMs(QLatin1String(kOwnSchedstat));
}

qint64 StandinContext::waitedForCoreMs() const
{
    const qint64 now = orv::waitedForCoreMs(QLatin1String(kOwnSchedstat));
    if (now < 0 || m_listeningSince == 0 || m_waitedAtListening < 0)
        return -1;
    return now - m_waitedAtListening;
}

qint64 waitedForCoreMs(const QString& path)
{
    // "time on a core (ns) time waiting for one (ns) time slices"
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readLine(128).trimmed().split(' ');
    bool ok = false;
    // The second field, cut to whole milliseconds: "900 3500000 7" gives 3.
    const qint64 waitedNs = fields.size() >= 2 ? fields.at(1).toLongLong(&ok) : 0;
    return ok ? waitedNs / 1000000 : -1;
}

} // namespace orv
