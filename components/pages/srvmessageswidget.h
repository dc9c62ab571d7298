#pragma once

#include "ipc/cxrepeated.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class CustomLabel;
class QAction;
class QLabel;
class QMenu;
class QSpacerItem;
class QTableView;
class QTextBrowser;
class SrvMessagesFilterWidget;
class SrvMessagesModel;

// The main window's page of the central protection server's messages: a
// filter line whose "Edit" link lays the filter panel over the page, the
// table of messages with a loading and empty overlay, and below it the text
// of the selected message (opening an unread one marks it read). The
// table's context menu selects all, deletes or marks the selection, and
// clears the agent's whole store; the destructive two ask first.
//
// The model belongs to the inventory; the page only shows it and passes the
// user's requests on. The main window connects the page's server and
// station list requests to the agent link and the answers back.
class SrvMessagesWidget : public QWidget
{
    Q_OBJECT

public:
    SrvMessagesWidget(SrvMessagesModel* model, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    QTextBrowser* detail() const { return m_detail; }
    SrvMessagesFilterWidget* filterWidget() const { return m_filterWidget; }
    QWidget* filterPanel() const { return m_filterPanel; }
    CustomLabel* filterText() const { return m_filterText; }
    QWidget* tableOverlay() const { return m_tableOverlay; }
    QString tableOverlayText() const;
    bool isTableAnimationShown() const;
    QWidget* detailOverlay() const { return m_detailOverlay; }
    QString detailOverlayText() const;
    QMenu* menu() const { return m_menu; }
    QString productName() const { return m_productName; }

signals:
    void getServersList(uint64_t serial);
    void getStationsList(uint64_t serial);

public slots:
    void onServersList(uint64_t serial, const RepeatedString& servers);
    void onStationsList(uint64_t serial, const RepeatedString& stations);
    void onProductNameUpdated(const QString& name);

    void showFilterPanel();
    void selectAll();
    void deleteSelected();
    void markSelectedAsRead();
    void clearDatabase();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static uint64_t nextSerial();

    void onFilterChanged(bool changed);
    void updateTableOverlay();
    void updateDetail();
    void onContextMenu(const QPoint& position);
    // The uuids of the selected rows, in the order of the selection.
    RepeatedUuid selectedUuids() const;
    bool everyRowSelected() const;
    // A question box with the product name as title; true for OK.
    bool confirm(const QString& text, const QString& question, const QString& okText);

    SrvMessagesModel* const m_model;
    QWidget* m_content = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_filterLine = nullptr;
    CustomLabel* m_filterText = nullptr;
    QWidget* m_filterPanel = nullptr;
    SrvMessagesFilterWidget* m_filterWidget = nullptr;
    QSpacerItem* m_panelSpacer = nullptr;
    QWidget* m_tableArea = nullptr;
    QTableView* m_table = nullptr;
    QWidget* m_tableOverlay = nullptr;
    CustomLabel* m_animation = nullptr;
    QLabel* m_stateText = nullptr;
    QWidget* m_detailArea = nullptr;
    QTextBrowser* m_detail = nullptr;
    QWidget* m_detailOverlay = nullptr;
    QLabel* m_selectionText = nullptr;
    QMenu* m_menu = nullptr;
    QString m_productName;
};
