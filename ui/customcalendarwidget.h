#pragma once

#include <QCalendarWidget>

class QPushButton;

// The popup calendar of the date editor, with a reset button below the
// month view.
class CustomCalendarWidget : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit CustomCalendarWidget(QWidget* parent = nullptr);

    void setResetButtonText(const QString& text);
    void setResetButtonEnabled(bool enabled);
    QPushButton* resetButton() const { return m_resetButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dateResetted();
    void dateSetted();

private:
    QWidget* m_resetPanel = nullptr;
    QPushButton* m_resetButton = nullptr;
};
