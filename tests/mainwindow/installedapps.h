#pragma once

#include "ipc/inventory/installedappsmodel.h"

#include <QList>

namespace orvtest {

// Tells the model that exactly these components are installed.
inline void setInstalled(InstalledAppsModel* model, const QList<ov::Application>& apps)
{
    InstalledAppsModel::InstalledAppList list;
    for (const ov::Application app : apps) {
        ov::InstalledApp* entry = list.Add();
        entry->set_app(app);
        entry->set_exe_path("/opt/orvanix/bin/component");
        entry->set_install_time(1);
        entry->set_ini_section("section");
    }
    model->setInstalledApps(list);
}

} // namespace orvtest
