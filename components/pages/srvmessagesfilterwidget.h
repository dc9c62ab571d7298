#pragma once

#include "components/srvmessagesfilterstate.h"
#include "ipc/cxrepeated.h"

#include "cxagent_client_ipc.pb.h"

#include <QMap>
#include <QWidget>

class CheckableListModel;
class CustomComboBox;
class CustomDateTimeEdit;
class CustomLabel;
class QPushButton;

// The filter panel of the server-messages page: servers, stations and
// categories to tick, and a period with its two dates; Apply, Reset and
// Cancel. It keeps the choice being edited apart from the one applied, and
// tells the page with filterChanged (true after Apply and Reset, false after
// Cancel). Server and station entries are asked for (getServersList,
// getStationsList) each time their drop-down opens.
//
// The period's dates are reckoned by the clock given (the system's by
// default) at the moment the period is chosen.
class SrvMessagesFilterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SrvMessagesFilterWidget(QWidget* parent = nullptr, FilterState::Clock clock = FilterState::Clock());

    // The choice being edited, as the agent's filter.
    cx::NotificationFilter filter() const { return m_current.toNotificationFilter(); }
    bool isDefault() const { return m_current.isDefault(); }
    const FilterState& currentState() const { return m_current; }
    const FilterState& appliedState() const { return m_applied; }
    QString title() const;

    CustomComboBox* serversBox() const { return m_serversBox; }
    CustomComboBox* stationsBox() const { return m_stationsBox; }
    CustomComboBox* categoriesBox() const { return m_categoriesBox; }
    CustomComboBox* periodBox() const { return m_periodBox; }
    CustomDateTimeEdit* fromEdit() const { return m_fromEdit; }
    CustomDateTimeEdit* toEdit() const { return m_toEdit; }
    CheckableListModel* serversModel() const { return m_serversModel; }
    CheckableListModel* stationsModel() const { return m_stationsModel; }
    CheckableListModel* categoriesModel() const { return m_categoriesModel; }
    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* resetButton() const { return m_resetButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void filterChanged(bool changed);
    void getServersList();
    void getStationsList();

public slots:
    void onServersList(const RepeatedString& servers);
    void onStationsList(const RepeatedString& stations);

protected:
    bool event(QEvent* event) override;

private:
    CustomComboBox* addListBox(CheckableListModel* model);
    void onPeriodActivated(int index);
    void updateView();
    void updatePalette();

    CheckableListModel* m_serversModel = nullptr;
    CheckableListModel* m_stationsModel = nullptr;
    CheckableListModel* m_categoriesModel = nullptr;
    CustomComboBox* m_serversBox = nullptr;
    CustomComboBox* m_stationsBox = nullptr;
    CustomComboBox* m_categoriesBox = nullptr;
    CustomLabel* m_title = nullptr;
    CustomComboBox* m_periodBox = nullptr;
    CustomDateTimeEdit* m_fromEdit = nullptr;
    CustomDateTimeEdit* m_toEdit = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    FilterState m_current;
    FilterState m_applied;
    QMap<int, QString> m_periodNames;
};
