/*
 * Maps each kind of settings tab to the components behind it and turns the model's install reports
 * into requests to add or remove tabs. The constructor fills the table, takes the starting tabs
 * from it and then connects one report per component, each ending in onInstalledChanged. The
 * installed state is not kept here: isTabAvailable asks the model afresh through isInstalled, so
 * the model must already give the new answer when it reports a change.
 */
#include "settings/toolstabcontroller.h"

#include "ipc/inventory/installedappsmodel.h"

ToolsTabController::ToolsTabController(InstalledAppsModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    // MAIN gets no entry, and its empty list is what makes it available at all times.
    m_tabComponents[ToolsTab::SCANNER] = {ov::APP_FILE_CHECK};
    m_tabComponents[ToolsTab::GUARD] = {ov::APP_LINUX_CORVEL};
    m_tabComponents[ToolsTab::GATE] = {ov::APP_GATED};
    m_tabComponents[ToolsTab::EXCLUSIONS] = {ov::APP_FILE_CHECK, ov::APP_GATED, ov::APP_LINUX_CORVEL};
    m_tabComponents[ToolsTab::SCHEDULER] = {ov::APP_FILE_CHECK};
    m_tabComponents[ToolsTab::NETWORK] = {ov::APP_GATED};
    m_tabComponents[ToolsTab::MODE] = {ov::APP_CXAGENT};
    m_tabComponents[ToolsTab::CLOUD] = {ov::APP_CLOUDD};

    // Must run after the table is filled: a tab whose list is still empty would count as
    // available.
    for (int tab = 0; tab < ToolsTab::kCount; ++tab) {
        if (isTabAvailable(ToolsTab::Tab(tab)))
            m_initialTabs.append(ToolsTab::Tab(tab));
    }

    connect(model, &InstalledAppsModel::fcheckInstalledChanged, this,
            [this](bool installed) { onInstalledChanged(ov::APP_FILE_CHECK, installed); });
    connect(model, &InstalledAppsModel::corvelInstalledChanged, this,
            [this](bool installed) { onInstalledChanged(ov::APP_LINUX_CORVEL, installed); });
    connect(model, &InstalledAppsModel::gatedInstalledChanged, this,
            [this](bool installed) { onInstalledChanged(ov::APP_GATED, installed); });
    connect(model, &InstalledAppsModel::cxagentInstalledChanged, this,
            [this](bool installed) { onInstalledChanged(ov::APP_CXAGENT, installed); });
    connect(model, &InstalledAppsModel::cloudInstalledChanged, this,
            [this](bool installed) { onInstalledChanged(ov::APP_CLOUDD, installed); });
}

QVector<ov::Application> ToolsTabController::tabComponents(ToolsTab::Tab tab) const
{
    return tab >= 0 && tab < ToolsTab::kCount ? m_tabComponents[tab] : QVector<ov::Application>();
}

bool ToolsTabController::isInstalled(ov::Application component) const
{
    switch (component) {
    case ov::APP_FILE_CHECK:
        return m_model->isFcheckInstalled();
    case ov::APP_CXAGENT:
        return m_model->isCxagentInstalled();
    case ov::APP_GATED:
        // Only together with the Linux firewall.
        return m_model->isGatedInstalled();
    case ov::APP_CLOUDD:
        return m_model->isCloudInstalled();
    case ov::APP_LINUX_CORVEL:
        return m_model->isCorvelInstalled();
    // A component without a case counts as missing, so a tab that rests on it alone would not
    // show.
    default:
        return false;
    }
}

bool ToolsTabController::isTabAvailable(ToolsTab::Tab tab) const
{
    if (tab < 0 || tab >= ToolsTab::kCount)
        return false;
    const QVector<ov::Application>& components = m_tabComponents[tab];
    if (components.isEmpty())
        return true;
    for (const ov::Application component : components) {
        if (isInstalled(component))
            return true;
    }
    return false;
}

void ToolsTabController::onInstalledChanged(ov::Application component, bool installed)
{
    // One component can touch several tabs. If APP_GATED goes while APP_FILE_CHECK stays, GATE and
    // NETWORK are removed, but EXCLUSIONS is kept because isTabAvailable still finds
    // APP_FILE_CHECK.
    for (int tab = 0; tab < ToolsTab::kCount; ++tab) {
        if (!m_tabComponents[tab].contains(component))
            continue;
        // An add for a tab already shown is ignored by the window; a tab goes
        // only when none of its components is left.
        if (installed)
            emit tabShouldBeAdded(ToolsTab::Tab(tab));
        else if (!isTabAvailable(ToolsTab::Tab(tab)))
            emit tabShouldBeRemoved(ToolsTab::Tab(tab));
    }
}
