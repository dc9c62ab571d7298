#pragma once

// Small notification records for the central-protection agent stand-in's tests.
#include "standin/cxagent/cxnotificationstore.h"

#include <initializer_list>
#include <string>

namespace orvtest {

// A complete notification; the server itself when `station` is empty.
inline cx::Notification cxNotification(const std::string& uuid, const std::string& server,
                                       const std::string& station, cx::NotificationType type, uint64_t timestamp,
                                       bool read = false)
{
    cx::Notification n;
    n.set_uuid(uuid);
    n.set_server(server);
    n.set_subject("subject " + uuid);
    n.set_body("body");
    n.set_type(type);
    n.set_timestamp(timestamp);
    n.set_station_id(station.empty() ? "" : "id-" + station);
    n.set_station_name(station);
    n.set_station_ip(station.empty() ? "" : "10.0.0.1");
    n.set_is_read(read);
    return n;
}

inline orv::CxUuidList cxUuids(std::initializer_list<const char*> uuids)
{
    orv::CxUuidList out;
    for (const char* u : uuids)
        *out.Add() = u;
    return out;
}

} // namespace orvtest
