#pragma once

#include <QLabel>

class QPropertyAnimation;

// A busy indicator: the text steps through "", ".", ".." and "..." every
// 500 ms, drawn ten pixels larger than the label's font on its baseline.
class DotAnimatedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DotAnimatedLabel(QWidget* parent = nullptr);

    void start();
    void stop();

    QPropertyAnimation* animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPropertyAnimation* m_animation = nullptr;
};

// The interpolator of string-valued property animations that the dots use.
QVariant interpolateDots(const QString& start, const QString& end, qreal progress);
