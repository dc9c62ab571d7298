#include "standin/standincontext.h"

#include "standin/standinservice.h"

#include "error.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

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

} // namespace orv
