#pragma once

#include "components/pages/monitorpage.h"

class CorvelModel;

// The file monitor's page: its state, scan rate and threat counters, and the
// button that starts or stops it.
class CorvelGuardWidget : public MonitorPage
{
    Q_OBJECT

public:
    CorvelGuardWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    void updateCounters() override;

protected:
    int errorCode() const override;

private:
    CorvelModel* m_model;
};
