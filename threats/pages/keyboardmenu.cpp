/*
 * Filters the view's events ahead of the view itself, turns a keyboard request for a menu into a
 * signal with a position, and lets everything else, such as a menu asked by mouse, go on to the
 * view.
 */
#include "threats/pages/keyboardmenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

KeyboardMenu::KeyboardMenu(QAbstractItemView* view)
    : QObject(view)
    , m_view(view)
{
    view->installEventFilter(this);
}

QAction* KeyboardMenu::execOnFirstEntry(QMenu* menu, QPoint globalPos)
{
    // Once the menu shows: an entry made active before would be dropped.
    QTimer::singleShot(0, menu, [menu] {
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                return;
            }
        }
    });
    return menu->exec(globalPos);
}

bool KeyboardMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return false;
    bool asked = false;
    if (event->type() == QEvent::ContextMenu)
        asked = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        asked = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    }
    if (!asked)
        return false;
    // Without a current row the rectangle is empty, and the menu is asked for at the viewport's
    // top left corner. Returning true afterwards keeps the view from handling the same key or
    // event again.
    const QRect cell = m_view->visualRect(m_view->currentIndex());
    emit menuRequested(cell.isValid() ? cell.center() : QPoint(0, 0));
    return true;
}
