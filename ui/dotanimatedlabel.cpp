/*
 * Animates the label's text property through a string interpolator and paints the result in a
 * larger font. Starting and stopping also show and hide the label, so an idle indicator is not
 * visible.
 */
#include "ui/dotanimatedlabel.h"

#include "ui/widgethelpers.h"

#include <QPainter>
#include <QPropertyAnimation>

// Cuts the progress into four equal steps. In a loop of 2000 ms, 600 ms is progress 0.3 and gives
// one dot.
QVariant interpolateDots(const QString& start, const QString& end, qreal progress)
{
    if (progress < 0.25)
        return start;
    if (progress < 0.5)
        return QStringLiteral(".");
    if (progress < 0.75)
        return QStringLiteral("..");
    return end;
}

DotAnimatedLabel::DotAnimatedLabel(QWidget* parent)
    : QLabel(parent, Qt::WindowFlags())
{
    // Qt has no interpolation of its own for strings. The registration is global and applies to
    // every QString animation in the process.
    qRegisterAnimationInterpolator<QString>(interpolateDots);
    setContentsMargins(0, 0, 0, 0);
    m_animation = new QPropertyAnimation(this, "text", this);
    m_animation->setDuration(2000);
    m_animation->setLoopCount(-1);
    m_animation->setStartValue(QString());
    m_animation->setEndValue(QStringLiteral("..."));
    m_animation->setEasingCurve(QEasingCurve::Linear);
}

void DotAnimatedLabel::start()
{
    setProperty("FontFamily", 0);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    setVisible(true);
}

void DotAnimatedLabel::stop()
{
    if (m_animation->state() != QAbstractAnimation::Stopped)
        m_animation->stop();
    setVisible(false);
}

void DotAnimatedLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const QFont big = orv::resizedFont(font(), 10, font());
    const QFontMetrics bigMetrics(big);
    // Moves the larger font up so that both baselines meet: ascents of 12 and 20 give -8, and -8 +
    // 20 is 12 again.
    const int shift = fontMetrics().ascent() - bigMetrics.ascent();
    QRect r;
    r.setLeft(margin());
    r.setTop(margin() + shift);
    r.setRight(margin() + width() - 1);
    r.setHeight(bigMetrics.height());
    QPainter p(this);
    p.setFont(big);
    p.drawText(r, Qt::AlignLeft, text());
}
