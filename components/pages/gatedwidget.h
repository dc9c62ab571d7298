#pragma once

#include "components/pages/monitorpage.h"

class GateDModel;

// The web monitor's page: its state, scan rate, checked and blocked counts,
// and the button that starts or stops it. Redrawn from the web monitor model
// on its state changes and answers and on every change of the administrator
// token; safe to destroy and make again at any time.
class GateDWidget : public MonitorPage
{
    Q_OBJECT

public:
    GateDWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    // Redraws badge, buttons, notice and lock from the model's state.
    void updateState();
    // Redraws the three figures from the model.
    void updateCounters();

protected:
    void requestSwitch(bool on) override;

private:
    GateDModel* m_model;
    QString m_customText;
};
