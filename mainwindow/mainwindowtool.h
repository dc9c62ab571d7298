#pragma once

#include <QObject>

// The tools of the main window's navigation. The values are the order of the
// bar: pages first, then the spacer, then the settings and help buttons.
class MainWindowTool : public QObject
{
    Q_OBJECT

public:
    enum Tool {
        DESK = 0,
        QUARANTINE = 1,
        SCANNER = 2,
        SCANNING = 3,
        CORVEL = 4,
        GATED = 5,
        THREAT = 6,
        UPDATER = 8,
        SRV_MESSAGES = 9,
        SEPARATOR = 10,
        SETTINGS = 11,
        HELP = 12,
    };
    Q_ENUM(Tool)

    // Every tool value, in declaration order.
    static QList<Tool> all();
};

// What the tool controller enables, disables, shows or hides: the page tools
// (same numbers as their tools), the settings button and the help menu's
// entries.
class MainWindowAction : public QObject
{
    Q_OBJECT

public:
    enum Action {
        DESK = 0,
        QUARANTINE = 1,
        SCANNER = 2,
        SCANNING = 3,
        CORVEL = 4,
        GATED = 5,
        THREAT = 6,
        UPDATER = 8,
        SRV_MESSAGES = 9,
        SETTINGS = 10,
        ABOUT = 11,
        HELP = 12,
        FORUM = 13,
        SUPPORT = 14,
    };
    Q_ENUM(Action)

    // Every action value, in declaration order.
    static QList<Action> all();
};

Q_DECLARE_METATYPE(MainWindowTool::Tool)
Q_DECLARE_METATYPE(MainWindowAction::Action)
