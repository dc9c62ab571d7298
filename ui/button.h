#pragma once

#include <QPushButton>

// A push button that is never narrower than the text plus 28 pixels of room.
class Button : public QPushButton
{
    Q_OBJECT

public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
};
