#pragma once

#include <QHeaderView>

// A horizontal header whose sections are painted flat in the palette
// record's window colour, with a one-pixel line between them. A section's
// size hint is the room its label takes as painted, with the sort
// indicator's place beside it while the header shows one. It carries the
// hover style of its record from the moment it has one, whichever view it is
// given to and whenever.
class HeaderView : public QHeaderView
{
    Q_OBJECT

public:
    // How far the label is drawn from the section's left edge.
    static constexpr int kTextInset = 8;

    explicit HeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int sectionHeight() const;
    void updateStyle();
};
