#pragma once

#include "incident.pb.h"

#include <google/protobuf/repeated_field.h>

#include <QMetaType>
#include <QObject>

// The incidents of one notification of the configuration daemon.
using RepeatedNetIncident = google::protobuf::RepeatedPtrField<ov::NetIncident>;

// Picks out of the incidents that the configuration daemon forwards from the
// web and mail monitors the ones the user is told about: web transfers
// blocked after some bytes passed, and mail incidents. Connection blocks are
// not reported. Stateless; lives on the GUI thread.
class AgentIncidentsModel : public QObject
{
    Q_OBJECT

public:
    explicit AgentIncidentsModel(QObject* parent = nullptr);

public slots:
    // A batch, in the daemon's order.
    void onNetIncidentsReceived(const RepeatedNetIncident& incidents);

signals:
    void netIncident(const ov::HttpBlock& block);
    void mailIncident(const ov::MailIncident& incident);
};

Q_DECLARE_METATYPE(ov::HttpBlock)
Q_DECLARE_METATYPE(ov::MailIncident)
