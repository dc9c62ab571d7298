#pragma once

#include <QWidget>

// A word-wrapped text followed by a greyed percentage ("45%"), exactly as
// high as the wrapped text needs at the widget's width.
class UpdatingWidget : public QWidget
{
    Q_OBJECT

public:
    UpdatingWidget(const QString& text, qint64 percent, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setPercent(qint64 percent);
    void setPercentVisible(bool visible);

    QString text() const { return m_text; }
    QString percentText() const { return m_percentText; }
    bool isPercentVisible() const { return m_percentVisible; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int percentBoxWidth() const;
    void unpinHeight();

    QString m_text;
    QString m_percentText;
    bool m_percentVisible = false;
};
