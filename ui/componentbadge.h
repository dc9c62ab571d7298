#pragma once

#include <QIcon>
#include <QWidget>

// The 28 x 28 component picture at the head of the monitor pages; the alert
// picture replaces it while the alert flag is on.
class ComponentBadge : public QWidget
{
    Q_OBJECT

public:
    ComponentBadge(const QString& image, const QString& alertImage, QWidget* parent = nullptr);

    void setAlert(bool alert);
    bool isAlert() const { return m_alert; }

    void updateStyle();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_image;
    QIcon m_icon;
    QString m_alertImage;
    QIcon m_alertIcon;
    QSize m_iconSize{28, 28};
    bool m_alert = false;
};
