#pragma once

// The repeated fields of the central-protection agent protocol under the
// names that its link and the server-messages classes use in their signals.
// A header of its own so that the plain models can use the names without the
// link.
#include "cxagent_client_ipc.pb.h"

#include <google/protobuf/repeated_field.h>

#include <string>

using RepeatedNotification = google::protobuf::RepeatedPtrField<cx::Notification>;
using RepeatedUuid = google::protobuf::RepeatedPtrField<std::string>;
using RepeatedString = google::protobuf::RepeatedPtrField<std::string>;
using RepeatedSorting = google::protobuf::RepeatedPtrField<cx::NotificationSorting>;
