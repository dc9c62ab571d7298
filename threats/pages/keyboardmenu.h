#pragma once

#include <QObject>
#include <QPoint>

class QAbstractItemView;
class QAction;
class QMenu;

// Opens a list's row menu from the keyboard, as desktop programs do: the
// Menu key or Shift+F10 in the list asks for the menu at the current row.
// A child of the view.
class KeyboardMenu : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardMenu(QAbstractItemView* view);

    // Opens `menu` modally at `globalPos` on its first enabled entry, which a
    // screen reader names at once and the arrow keys go on from.
    static QAction* execOnFirstEntry(QMenu* menu, QPoint globalPos);

signals:
    // At the middle of the current row's cell, in the viewport's coordinates.
    void menuRequested(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
};
