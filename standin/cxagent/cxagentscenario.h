#pragma once

#include "cxagent_client_ipc.pb.h"
#include "message.pb.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class Scenario;
template <typename Target>
struct ScenarioKey;

// What the central-protection agent stand-in starts with: the section
// "cxagent" of a scenario file.
//
//   "cxagent": {
//     "show_notifications": true,
//     "generate": 10000,
//     "ties_reversed": false,
//     "notifications": [ { "uuid": "...", "server": "...", "subject": "...",
//                          "body": "...", "type": "CX_ALERT_INFECTION",
//                          "timestamp": 1700000000, "station_id": "...",
//                          "station_name": "...", "station_ip": "...",
//                          "is_read": false } ],
//     "admin_messages": [ { "acquisition_time": 1700000000, "message": "...",
//                           "logotype_text": "...", "logotype_bmp_file": "<base64>",
//                           "link_url": "https://...", "link_text": "..." } ]
//   }
//
// Notifications and messages are written in the protobuf JSON mapping of their
// schemas (enumerations by name or number, 64-bit numbers above 2^53 as
// strings, bytes in base64); each must be complete, and uuids unique.
// "generate" adds that many generated notifications after the listed ones.
// The keys are one table in cxagentscenario.cpp.
struct CxAgentScenario
{
    bool showNotifications = true;
    bool tiesReversed = false;
    std::vector<cx::Notification> notifications;
    std::vector<ov::Message> adminMessages;

    // Reads the section; false with the reason in `error` (naming the entry)
    // on an unknown key, a wrong type, an incomplete or duplicate record.
    // `otherKeys` are keys of the section that another reader handles.
    static bool fromJson(const QJsonObject& section, CxAgentScenario* scenario, QString* error,
                         const QStringList& otherKeys = {});
    // "key: help" for each key of the section.
    static QStringList keyHelp();

private:
    static const ScenarioKey<CxAgentScenario> kKeys[];
    bool readShowNotifications(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool readNotifications(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool readAdminMessages(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool readTiesReversed(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool readGenerate(const QJsonValue& value, const Scenario& scenario, QString* error);
};

} // namespace orv
