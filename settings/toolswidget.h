#pragma once

#include "settings/toolstab.h"

#include <QDialog>

class AuthProcessKeeper;
class ModelInventory;
class PrivilegesWidget;
class QVBoxLayout;
class ToolsTabController;
class ToolsTabWidget;

// The settings window: one page per installed component in a tab widget,
// with the administrator lock and a help button below. The tabs follow the
// installed components for the window's whole life, and a tab coming or
// going never changes the page the user sees. The window takes the size of
// its current page; the user cannot resize it.
//
// Created once by the main window; closing it only hides it.
class ToolsWidget : public QDialog
{
    Q_OBJECT
public:
    ToolsWidget(ModelInventory* inventory, QWidget* parent);

    // The tab bar takes the keyboard focus (before the window is shown and
    // on every tab change).
    void focusTabBar();

    // The translated title of a kind's tab; empty for other values.
    static QString tabTitle(ToolsTab::Tab type);
    // The help topic of a kind's page, which is also the page's object name.
    static QString helpTopic(ToolsTab::Tab type);
    // The page of a kind, named after its help topic.
    static QWidget* createPage(ToolsTab::Tab type, ModelInventory* inventory, QWidget* parent);

    ToolsTabWidget* tabWidget() const { return m_tabWidget; }
    ToolsTabController* tabController() const { return m_tabController; }
    PrivilegesWidget* privilegesWidget() const { return m_privilegesWidget; }
    QWidget* helpButton() const { return m_helpButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onCurrentChanged();
    // Adds the page of a kind at its place; nothing when the kind is there
    // already or is no kind of tab.
    void addTabByType(ToolsTab::Tab type);
    // Removes the page of a kind and ends it; nothing when it is not there.
    void removeTabByType(ToolsTab::Tab type);
    // The lock row for the current tab.
    void onRightsChanged();
    void toMain();
    // Whether the settings may be edited (the configuration cache's
    // enableChangeConfig); the window is enabled accordingly, at once or, while
    // the authentication tool runs, when the run ends.
    void setChangeConfigEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void openHelp();
    void applyEnabledState();

    ModelInventory* m_inventory = nullptr;
    ToolsTabController* m_tabController = nullptr;
    ToolsTabWidget* m_tabWidget = nullptr;
    PrivilegesWidget* m_privilegesWidget = nullptr;
    QWidget* m_helpButton = nullptr;
    QVBoxLayout* m_layout = nullptr;
    AuthProcessKeeper* m_authProcessKeeper = nullptr;
    bool m_changeConfigEnabled = true;
};
