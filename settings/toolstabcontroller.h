#pragma once

#include "settings/toolstab.h"

#include "application.pb.h"

#include <QList>
#include <QObject>
#include <QVector>

class InstalledAppsModel;

// Decides which settings tabs exist: each kind of tab is meaningful while
// one of its components is installed (the Main tab always). It hands the
// settings window the tabs to start with, then tells it which to add and
// remove as components come and go.
class ToolsTabController : public QObject
{
    Q_OBJECT
public:
    ToolsTabController(InstalledAppsModel* model, QObject* parent);

    // The tabs available at construction, ascending.
    QList<ToolsTab::Tab> tabs() const { return m_initialTabs; }
    bool isInstalled(ov::Application component) const;
    bool isTabAvailable(ToolsTab::Tab tab) const;
    // The components that make a tab meaningful; empty: always there.
    QVector<ov::Application> tabComponents(ToolsTab::Tab tab) const;

    void onInstalledChanged(ov::Application component, bool installed);

signals:
    void tabShouldBeAdded(ToolsTab::Tab type);
    void tabShouldBeRemoved(ToolsTab::Tab type);

private:
    InstalledAppsModel* m_model = nullptr;
    QVector<ov::Application> m_tabComponents[ToolsTab::kCount];
    QList<ToolsTab::Tab> m_initialTabs;
};
