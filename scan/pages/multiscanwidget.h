#pragma once

#include "scan/model/scanningmodel.h"

#include <QMap>
#include <QWidget>

class ModelInventory;
class QScrollArea;
class QVBoxLayout;
class ScanInfoWidget;

// The scans page: a card per scan started while the program runs, newest on
// top, in a scrolling column (Home and End scroll to its ends). A card is
// keyed by its task id; the scan model manager renames a task it had to
// abort, and the card follows. When the last card is closed the page asks
// the window to take it away.
class MultiScanWidget : public QWidget
{
    Q_OBJECT

public:
    MultiScanWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    // The card of a task; null when there is none.
    ScanInfoWidget* card(qlonglong taskId) const { return m_cards.value(taskId); }
    // The cards from top to bottom.
    QList<ScanInfoWidget*> cards() const;
    QScrollArea* scrollArea() const { return m_scrollArea; }

signals:
    void closeScanWidget();
    void goToThreats();

public slots:
    void onScanStatrted(ScanningModelPtr model);
    void onScanClosed(qlonglong taskId);
    void onScanIdChanged(qlonglong taskId, qlonglong newTaskId);

private slots:
    void scrollToBegin();
    void scrollToEnd();
    void decorate(ScanInfoWidget* widget);

private:
    // Out of the column and the map; deleted from the event loop, after the
    // handler that asked for it.
    void dropCard(ScanInfoWidget* card);

    ModelInventory* m_inventory = nullptr;
    QMap<qlonglong, ScanInfoWidget*> m_cards;
    QVBoxLayout* m_cardsLayout = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_content = nullptr;
};
