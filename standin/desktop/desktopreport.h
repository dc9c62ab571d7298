#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace orv {

// The entries of a menu layout as a host shows them: their labels, "--" for
// a separator, " (off)" after a disabled entry; hidden entries are left out.
QStringList menuEntries(const QJsonObject& layout);

// What the desktop stand-ins recorded, as readable text (the report that
// --report writes when the stand-in ends): every notice shown, in order, from
// the notification service's Notify calls, and the tray items the watcher
// read (an element of "watcher.items") with their menus.
QString desktopReport(const QJsonArray& notifyCalls, const QJsonArray& items);

} // namespace orv
