#pragma once

#include <QPixmap>
#include <QTreeView>

// A tree view with small arrows of its own in place of the style's branch
// indicators and a selection style from the palette record.
class TreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    void updateStyle();

protected:
    bool event(QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    QPixmap m_expandedArrow;
    QPixmap m_collapsedArrow;
    QSize m_arrowSize{6, 6};
};
