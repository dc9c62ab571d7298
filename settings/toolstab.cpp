/*
 * Finds a tab's icon and help topic in two tables indexed by the tab's number, so the order of the
 * entries must match the enum in the header.
 */
#include "settings/toolstab.h"

QString ToolsTab::iconFile(Tab tab)
{
    static const char* const files[kCount] = {
        "i30_base.png",      "i30_scanner.png", "i30_guard.png",   "i30_gate.png",  "i30_exclusion.png",
        "i30_planner.png",   "i30_network.png", "i30_mode.png",    "i30_cloud.png",
    };
    // SCHEDULER is 5 and gives "i30_planner.png"; a value of 9 or -1 fails the check and never
    // indexes the table.
    return tab >= 0 && tab < kCount ? QString::fromLatin1(files[tab]) : QString();
}

QString ToolsTab::helpTopic(Tab tab)
{
    static const char* const topics[kCount] = {
        "ov_8_gui_settings_general",     "ov_8_gui_settings_scanner",   "ov_8_gui_settings_corvel",
        "ov_8_gui_settings_corvel_gate", "ov_8_gui_settings_exclusion", "ov_8_gui_settings_scheduler",
        "ov_8_gui_settings_network",     "ov_8_gui_settings_cxmode",    "ov_8_gui_settings_cloud",
    };
    return tab >= 0 && tab < kCount ? QString::fromLatin1(topics[tab]) : QString();
}
