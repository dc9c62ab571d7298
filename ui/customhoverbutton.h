#pragma once

#include <QPixmap>
#include <QToolButton>

// A 36 x 36 auto-raise image button: the second image while pressed or
// toggled on, the first otherwise, and the raised frame under the mouse.
class CustomHoverButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CustomHoverButton(QWidget* parent = nullptr);

    void setIcons(const QString& normalImage, const QString& pressedImage);
    void updateIcons();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_normalImage;
    QString m_pressedImage;
    QPixmap m_normalPixmap;
    QPixmap m_pressedPixmap;
};
