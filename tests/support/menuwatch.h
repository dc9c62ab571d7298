#pragma once

// The popup menus of the list pages, seen from a test: what the next menu
// showed, and a right click in a list.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace orvtest {

// What the next popup menu showed, once it closed.
struct MenuSeen
{
    bool shown = false;
    bool done = false;
    QPoint pos;
    QMap<QString, bool> enabled;
    QString active; // the entry it opened on; empty when none
};

// Runs `open`, records the menu it opens (if any) and closes it.
inline std::shared_ptr<MenuSeen> watchMenu(const std::function<void()>& open)
{
    auto seen = std::make_shared<MenuSeen>();
    QTimer::singleShot(0, [seen] {
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 500);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            seen->done = true;
            return;
        }
        // Read after what the menu's opener queued as it opened.
        QTimer::singleShot(0, menu, [seen, menu] {
            seen->shown = true;
            seen->pos = menu->pos();
            seen->active = menu->activeAction() ? menu->activeAction()->text() : QString();
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    seen->enabled.insert(action->text(), action->isEnabled());
            }
            menu->close();
            seen->done = true;
        });
    });
    open();
    (void)QTest::qWaitFor([seen] { return seen->done; });
    return seen;
}

// A right click in the list at `pos` (viewport coordinates).
inline void rightClick(QAbstractItemView* view, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace orvtest
