#pragma once

#include <QObject>
#include <QString>

// The kinds of tabs of the settings window, in the order they are shown.
class ToolsTab
{
    Q_GADGET
public:
    // Of a fixed type: a kind from outside may be none of these.
    enum Tab : int {
        MAIN = 0,
        SCANNER = 1,
        GUARD = 2,
        GATE = 3,
        EXCLUSIONS = 4,
        SCHEDULER = 5,
        NETWORK = 6,
        MODE = 7,
        CLOUD = 8,
    };
    Q_ENUM(Tab)

    static constexpr int kCount = 9;

    // The tab's icon file ("i30_base.png", ...); empty for other values.
    static QString iconFile(Tab tab);
    // The help topic of the tab's page ("ov_8_gui_settings_general", ...),
    // which is also the page's object name; empty for other values.
    static QString helpTopic(Tab tab);
};
