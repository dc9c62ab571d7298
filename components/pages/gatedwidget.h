#pragma once

#include "components/pages/monitorpage.h"

class GateDModel;

// The web monitor's page: its state, scan rate, checked and blocked counts,
// and the button that starts or stops it; a web monitor that runs with a
// server's or a hand-made configuration offers neither button.
class GateDWidget : public MonitorPage
{
    Q_OBJECT

public:
    GateDWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    void updateState() override;
    void updateCounters() override;

protected:
    int errorCode() const override;

private:
    GateDModel* m_model;
    QString m_customText;
};
