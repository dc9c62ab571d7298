#pragma once

#include <QTabBar>

// The tab bar of the settings window, painted from the palette record: a
// light strip with a dark bottom line, and per tab a 30 x 30 icon above the
// centred title, the current tab highlighted. Without a record it paints
// nothing. Every tab is as wide as its title, and the bar as wide as all of
// them, so that no tab scrolls out of sight.
class ToolsTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit ToolsTabBar(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
};
