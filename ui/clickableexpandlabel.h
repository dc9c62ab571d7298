#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// An arrow and a text that fold a section open and closed on a click or on
// Space, Return or Enter; the owner shows and hides the section on
// expanded() and redused().
class ClickableExpandLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ClickableExpandLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    void toggle();
    bool isExpanded() const { return m_expanded; }

    void updateStyle();

signals:
    void expanded();
    void redused();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showArrow();

    QLabel* m_arrowLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    bool m_expanded = false;
    QPixmap m_collapsedArrow;
    QPixmap m_expandedArrow;
};
