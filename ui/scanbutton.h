#pragma once

#include <QIcon>
#include <QPushButton>

// A scan-type button of the scanner start page: image, bold title and a
// description below it, painted from the palette record.
class ScanButton : public QPushButton
{
    Q_OBJECT

public:
    ScanButton(const QString& image, const QString& title, const QString& description, QWidget* parent = nullptr);

    void updateStyle();

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont descriptionFont() const;

    QString m_image;
    QIcon m_icon;
    QString m_title;
    QString m_description;
    QSize m_iconSize{28, 28};
};
