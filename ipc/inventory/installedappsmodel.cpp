/*
 * Turns each full report of installed components into a set of those present and signals only the
 * differences from the previous report. A report passes through the tracked table one component at
 * a time: look it up in the list, update the set, then emit. The getters read the same set, so a
 * receiver that queries them during a report sees later table entries still in their old state.
 */
#include "ipc/inventory/installedappsmodel.h"

#include <algorithm>

namespace {

// The order in which a report is applied, and so the order of the signals.
constexpr ov::Application kTracked[] = {
    ov::APP_GATED, ov::APP_LINUX_FIREWALL, ov::APP_UPDATE, ov::APP_LINUX_CORVEL, ov::APP_HTTPD,
    ov::APP_FILE_CHECK, ov::APP_CXAGENT, ov::APP_CLOUDD, ov::APP_MAILD, ov::APP_ANTISPAM,
};

} // namespace

InstalledAppsModel::InstalledAppsModel(QObject* parent)
    : QObject(parent)
{
}

void InstalledAppsModel::setInstalledApps(const InstalledAppList& apps)
{
    // An empty list therefore marks every tracked component as removed.
    for (const ov::Application app : kTracked) {
        const bool listed = std::any_of(apps.begin(), apps.end(),
                                        [app](const ov::InstalledApp& entry) { return entry.app() == app; });
        setInstalled(app, listed);
    }
}

void InstalledAppsModel::setInstalled(ov::Application app, bool installed)
{
    // The set starts empty, so a component missing from the first report emits nothing.
    if (installed == has(app))
        return;
    if (installed)
        m_installed.insert(app);
    else
        m_installed.remove(app);
    // Must follow the update of the set, because the gated signal is computed from it.
    emitInstalledChanged(app, installed);
}

void InstalledAppsModel::emitInstalledChanged(ov::Application app, bool installed)
{
    switch (app) {
    case ov::APP_GATED:
    case ov::APP_LINUX_FIREWALL:
        // When one report adds both parts, this fires twice: false after APP_GATED, then true
        // after APP_LINUX_FIREWALL.
        emit gatedInstalledChanged(isGatedInstalled());
        break;
    case ov::APP_LINUX_CORVEL:
        emit corvelInstalledChanged(installed);
        break;
    case ov::APP_UPDATE:
        emit updateInstalledChanged(installed);
        break;
    case ov::APP_FILE_CHECK:
        emit fcheckInstalledChanged(installed);
        break;
    case ov::APP_CXAGENT:
        emit cxagentInstalledChanged(installed);
        break;
    case ov::APP_HTTPD:
        emit httpdInstalledChanged(installed);
        break;
    case ov::APP_CLOUDD:
        emit cloudInstalledChanged(installed);
        break;
    case ov::APP_MAILD:
        emit maildInstalledChanged(installed);
        break;
    case ov::APP_ANTISPAM:
        emit antispamInstalledChanged(installed);
        break;
    // A component added to the table without a case here would change the set silently.
    default:
        break;
    }
}

bool InstalledAppsModel::isCorvelInstalled() const { return has(ov::APP_LINUX_CORVEL); }
bool InstalledAppsModel::isGatedInstalled() const { return has(ov::APP_GATED) && has(ov::APP_LINUX_FIREWALL); }
bool InstalledAppsModel::isUpdateInstalled() const { return has(ov::APP_UPDATE); }
bool InstalledAppsModel::isFcheckInstalled() const { return has(ov::APP_FILE_CHECK); }
bool InstalledAppsModel::isCxagentInstalled() const { return has(ov::APP_CXAGENT); }
bool InstalledAppsModel::isHttpdInstalled() const { return has(ov::APP_HTTPD); }
bool InstalledAppsModel::isCloudInstalled() const { return has(ov::APP_CLOUDD); }
bool InstalledAppsModel::isMaildInstalled() const { return has(ov::APP_MAILD); }
bool InstalledAppsModel::isAntispamInstalled() const { return has(ov::APP_ANTISPAM); }
