#pragma once

#include <QWidget>

class DotAnimatedLabel;
class QLabel;
class QStackedLayout;

// Lays a dimmed overlay and a progress row (a text and animated dots) over
// a content widget while work is under way; the content is disabled then.
class DotAnimatedWidgetContainer : public QWidget
{
    Q_OBJECT

public:
    DotAnimatedWidgetContainer(QWidget* content, QWidget* parent = nullptr);
    ~DotAnimatedWidgetContainer() override;

    void setText(const QString& text);
    void start();
    void stop();
    bool isRunning() const;

    DotAnimatedLabel* dots() const { return m_dots; }

private:
    QStackedLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_overlay = nullptr;
    DotAnimatedLabel* m_dots = nullptr;
    QLabel* m_textLabel = nullptr;
    QWidget* m_progressRow = nullptr;
};
