#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>

namespace orvtest {

// Toggles a check box the way a screen reader does through Qt's own
// accessibility interface: the button's toggle action calls toggle(), which
// emits toggled() but never clicked(). False when the box offers no such
// action (not checkable, or no accessible interface at all).
inline bool toggleAccessibly(QAbstractButton* box)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    if (!actions || !actions->actionNames().contains(toggle))
        return false;
    actions->doAction(toggle);
    return true;
}

} // namespace orvtest
