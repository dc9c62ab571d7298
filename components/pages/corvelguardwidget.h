#pragma once

#include "components/pages/monitorpage.h"

class CorvelModel;

// The file monitor's page: its state, scan rate and threat counters, and the
// button that starts or stops it. Redrawn from the file monitor model on its
// state changes and answers and on every change of the administrator token;
// safe to destroy and make again at any time.
class CorvelGuardWidget : public MonitorPage
{
    Q_OBJECT

public:
    CorvelGuardWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    // Redraws badge, button, notice and lock from the model's state.
    void updateState();
    // Redraws the three figures from the model.
    void updateCounters();

protected:
    void requestSwitch(bool on) override;

private:
    CorvelModel* m_model;
};
