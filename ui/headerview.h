#pragma once

#include <QHeaderView>

// A horizontal header whose sections are painted flat in the palette
// record's window colour, with a one-pixel line between them. A section's
// size hint is the room its label takes as painted, with the sort
// indicator's place beside it while the header shows one. Every colour it
// paints with comes from its record, never from its own palette: under the
// item views' style sheets that is the application's, which the record may
// well not follow (a high-contrast desktop, say). A section that reacts to
// clicks shows the mouse over it in the record's Dark and Light colours.
class HeaderView : public QHeaderView
{
    Q_OBJECT

public:
    // How far the label is drawn from the section's left edge.
    static constexpr int kTextInset = 8;

    explicit HeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The section under the mouse; -1 for none.
    int hoveredSection() const { return m_hovered; }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int sectionHeight() const;
    void setHovered(int logicalIndex);

    int m_hovered = -1;
};
