#pragma once

#include "httpd_config.pb.h"

#include <QObject>

// A holder of the web server component's configuration and a relay of the
// user's changes to it. The inventory creates it; nothing feeds it yet.
class LinkCheckerModel : public QObject
{
    Q_OBJECT

public:
    explicit LinkCheckerModel(QObject* parent = nullptr);

    // A copy of the held configuration; empty until useConfig().
    ov::HTTPDConfig config() const { return m_config; }

signals:
    // The held configuration was replaced (also by an identical one).
    void configChanged(const ov::HTTPDConfig& config);
    // The user asks for `config` to be applied; the held one is unchanged.
    void configChangedByUser(const ov::HTTPDConfig& config);

public slots:
    // Takes `config` as the one in force and announces it.
    void useConfig(const ov::HTTPDConfig& config);
    // Relays a change the user made, without taking it.
    void changeConfig(const ov::HTTPDConfig& config);

private:
    ov::HTTPDConfig m_config;
};
