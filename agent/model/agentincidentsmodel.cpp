/*
 * Registers the two payload types by name, as queued connections need, then walks each batch in
 * order and emits one signal for each incident it keeps.
 */
#include "agent/model/agentincidentsmodel.h"

AgentIncidentsModel::AgentIncidentsModel(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ov::HttpBlock>("ov::HttpBlock");
    qRegisterMetaType<ov::MailIncident>("ov::MailIncident");
}

void AgentIncidentsModel::onNetIncidentsReceived(const RepeatedNetIncident& incidents)
{
    for (const ov::NetIncident& incident : incidents) {
        switch (incident.incident_case()) {
        case ov::NetIncident::kHttpBlock:
            // A block before any byte passed is a refused request the
            // browser shows itself.
            if (incident.http_block().has_bytes_passed_over() && incident.http_block().bytes_passed_over() != 0)
                emit netIncident(incident.http_block());
            break;
        case ov::NetIncident::kMailIncident:
            emit mailIncident(incident.mail_incident());
            break;
        // Other kinds, and an incident with no kind set, are dropped without a signal.
        default:
            break;
        }
    }
}
