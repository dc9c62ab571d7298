#pragma once

#include "cxagent_client_ipc.pb.h"

#include <cstdint>
#include <vector>

namespace orv {

// `count` complete notifications for paging at scale, the same for the same
// `seed`: several servers, stations (the server itself among them, names
// with non-ASCII and mixed-case letters) and types, a few timestamps, about a
// third of them unread. Their contents repeat, so every sort key and even all
// of them together have ties that only the uuid settles; uuids are unique and
// not in creation order.
std::vector<cx::Notification> generateCxNotifications(int count, uint64_t seed = 1);

} // namespace orv
