#pragma once

#include <QHeaderView>

// A horizontal header whose sections are painted flat in the palette
// record's window colour, with a one-pixel line between them.
class HeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit HeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
