#pragma once

#include "settings/toolstab.h"

#include <QStringList>
#include <QTabWidget>
#include <QVector>

class ToolsTabBar;

// The tabs of the settings window, known by their kind rather than their
// position: they stay in the order of the kinds whatever the order in which
// they come, each shows the icon of its kind from the current palette's
// images, and a change of the current tab is reported as the new kind.
class ToolsTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit ToolsTabWidget(QWidget* parent = nullptr);

    // Inserts the tab of a kind not yet present at its place.
    void addPage(ToolsTab::Tab kind, QWidget* page, const QString& title);
    // The page of a kind; null when the kind has no tab.
    QWidget* page(ToolsTab::Tab kind) const;
    // Takes the tab of a kind off (the page is not deleted); nothing when
    // the kind is not present.
    void removePage(ToolsTab::Tab kind);
    // Nothing when the kind is not present.
    void setCurrentTab(ToolsTab::Tab kind);
    bool hasTab(ToolsTab::Tab kind) const { return m_kinds.contains(kind); }
    // MAIN when there are no tabs.
    ToolsTab::Tab currentTab() const;
    QVector<ToolsTab::Tab> tabKinds() const { return m_kinds; }
    ToolsTabBar* toolsTabBar() const { return m_tabBar; }

    // Takes the palette and the icons from the palette record again.
    void updateIcons();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tabChanged(ToolsTab::Tab type);

protected:
    bool event(QEvent* event) override;

private:
    ToolsTabBar* m_tabBar = nullptr;
    // One entry per tab, at the tab's index; the kinds ascending.
    QVector<ToolsTab::Tab> m_kinds;
    QStringList m_icons;
};
