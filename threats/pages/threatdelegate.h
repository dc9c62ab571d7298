#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QAction;

// Draws the rows of the threat and quarantine lists from the palette record
// it carries: 32-pixel rows, the row's icon in column 0, the text in the
// colour the model names, and a drop-down arrow on the action cells
// (Qt::UserRole true) of the action column. A mouse release on such a cell
// asks for the row's action menu. Without a palette record it paints nothing.
class ThreatDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 32;

    ThreatDelegate(int actionColumn, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The width a column needs for `text` in the application's font, with
    // room for the arrow.
    static int textWidth(const QString& text);

    int actionColumn() const { return m_actionColumn; }

signals:
    // At the click, in the coordinates of the view's viewport.
    void menuRequest(QPoint pos);

private:
    int m_actionColumn;
};

// Menu helpers of the list pages: enable every action; disable every action
// that carries data (the item actions), leaving the others (Details,
// separators) as they are.
void enableActions(const QList<QAction*>& actions);
void disableDataActions(const QList<QAction*>& actions);
