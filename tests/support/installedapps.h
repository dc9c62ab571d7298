#pragma once

#include "ipc/inventory/installedappsmodel.h"

#include <QList>

namespace orvtest {

// An installed-components report listing the given applications, each with
// the same placeholder path, time and section.
inline InstalledAppsModel::InstalledAppList installedApps(const QList<int>& apps)
{
    InstalledAppsModel::InstalledAppList list;
    for (int app : apps) {
        ov::InstalledApp* entry = list.Add();
        entry->set_app(ov::Application(app));
        entry->set_exe_path("/opt/orvanix/bin/x");
        entry->set_install_time(1);
        entry->set_ini_section("X");
    }
    return list;
}

} // namespace orvtest
