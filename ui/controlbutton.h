#pragma once

#include <QIcon>
#include <QPushButton>

// A tile of the home dashboard: image, title and a right-aligned status
// text, painted from the palette record; the alert image replaces the
// image while the alert flag is on.
class ControlButton : public QPushButton
{
    Q_OBJECT
    // Painted, not the button's text: readable as properties.
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString statusText READ statusText WRITE setStatusText)

public:
    ControlButton(const QString& image, const QString& alertImage, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setStatusText(const QString& text);
    void setAlert(bool alert);

    QString title() const { return m_title; }
    QString statusText() const { return m_statusText; }
    bool isAlert() const { return m_alert; }

    void updateStyle();

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont statusFont() const;

    QString m_image;
    QIcon m_icon;
    QString m_alertImage;
    QIcon m_alertIcon;
    QString m_title;
    QString m_statusText;
    QSize m_iconSize{28, 28};
    bool m_alert = false;
};
