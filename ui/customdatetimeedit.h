#pragma once

#include <QDateTimeEdit>
#include <QIcon>

class CustomCalendarWidget;
class CustomLineEdit;

// A date-time editor with a calendar popup that can be left not set: it then
// shows its empty text and reports no value. The owner decides: it connects
// dateSetted() and dateResetted() and calls setDateTimeValue() or
// resetDateTime().
class CustomDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit CustomDateTimeEdit(QWidget* parent = nullptr);

    void setEmptyText(const QString& text);
    void setResetButtonText(const QString& text);
    void setDateTimeValue(const QDateTime& value);
    void resetDateTime();
    // The date-time while one is set, an invalid QVariant otherwise.
    QVariant value() const;
    bool isDateSet() const { return m_dateSet; }

    CustomCalendarWidget* calendar() const { return m_calendar; }
    CustomLineEdit* customLineEdit() const { return m_lineEdit; }

    void updateStyle();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dateSetted();
    void dateResetted();
    void editingFinished();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CustomCalendarWidget* m_calendar = nullptr;
    CustomLineEdit* m_lineEdit = nullptr;
    QIcon m_calendarIcon;
    bool m_dateSet = true;
};
