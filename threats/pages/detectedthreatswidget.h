#pragma once

#include "action.pb.h"

#include <QList>
#include <QWidget>

class Button;
class CustomLabel;
class HeaderView;
class ModelInventory;
class PrivilegesWidget;
class QAction;
class QLabel;
class QMenu;
class QStackedLayout;
class ThreatDelegate;
class ThreatItem;
class ThreatsModel;
class TreeView;

// The threat list page: every threat the threat model holds (archive members
// as child rows) under a title that sums up the list, a Neutralize button
// for all threats not neutralised yet, and a context menu (also on the
// action cell's arrow) that applies Cure, Quarantine, Delete or Ignore to
// the selected threats or opens their report. It keeps no data: what it
// shows comes from the threat model, what it does goes to it. While the
// model has no database, an overlay says that the list is being read.
class DetectedThreatsWidget : public QWidget
{
    Q_OBJECT

public:
    DetectedThreatsWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    TreeView* view() const { return m_view; }
    Button* neutralizeButton() const { return m_neutralizeButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* adviceLabel() const { return m_adviceLabel; }
    QWidget* loadingOverlay() const { return m_loadingOverlay; }
    QMenu* menu() const { return m_menu; }
    ThreatDelegate* delegate() const { return m_delegate; }

private slots:
    void updateTitle();
    void onContextMenuRequested(QPoint pos);
    void onActionTrigerred(QAction* action);
    void onNeutralizeClicked();

private:
    void createMenu();
    // The menu of the selected rows at `pos` (in the viewport); from the
    // keyboard it opens on its first entry.
    void openMenu(QPoint pos, bool fromKeyboard);
    // Enables the entries that every selected threat allows.
    void updateMenuState(const QList<ThreatItem*>& items);
    // The items of the selected rows, in the selection's order; rows of the
    // same threat (an archive and its members) give its first row only.
    QList<ThreatItem*> selectedThreats() const;
    void onModelStateChanged();

    ModelInventory* m_inventory = nullptr;
    ThreatsModel* m_model = nullptr;
    TreeView* m_view = nullptr;
    ThreatDelegate* m_delegate = nullptr;
    Button* m_neutralizeButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_adviceLabel = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_loadingOverlay = nullptr;
    QLabel* m_loadingText = nullptr;
    CustomLabel* m_loadingAnimation = nullptr;
    PrivilegesWidget* m_privilegesWidget = nullptr;
    QStackedLayout* m_stack = nullptr;
};
