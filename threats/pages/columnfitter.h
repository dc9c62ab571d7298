#pragma once

#include <QHash>
#include <QObject>

class QTreeView;
class QWidget;

// Keeps the shown columns of a list within its width. When the columns
// before the last want more room than the viewport leaves beside the last
// column's label (a narrow window, a long translation), they give up width
// in proportion to what they want, so that no horizontal scroll bar shows
// and the last column's header stays whole; the header stretches the last
// column over the rest. Only once the others are down to the header's
// minimum section size does the last column give up width too. Given room
// again, each column gets back the width it was given (by the page or by
// the user dragging its edge). A child of the view.
class ColumnFitter : public QObject
{
    Q_OBJECT

public:
    explicit ColumnFitter(QTreeView* view);

    // Fits the shown columns into the viewport as it is now.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* m_view;
    QWidget* m_viewport;
    // What each column was given before it was narrowed to fit.
    QHash<int, int> m_wanted;
    bool m_fitting = false;
};
