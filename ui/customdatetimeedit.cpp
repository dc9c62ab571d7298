/*
 * Combines a popup calendar and a line edit into an editor that can also hold no date. Clicks in
 * the calendar are only forwarded as signals; the set flag changes when the owner answers with
 * setDateTimeValue() or resetDateTime(), which also keep the reset button and the empty text in
 * step with it. The widget is painted as a combo box with a calendar icon in place of the arrow.
 */
#include "ui/customdatetimeedit.h"

#include "resources/images.h"
#include "ui/customcalendarwidget.h"
#include "ui/customlineedit.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

CustomDateTimeEdit::CustomDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
{
    // The popup has to be switched on before a calendar widget is set.
    setCalendarPopup(true);
    m_calendar = new CustomCalendarWidget(nullptr);
    setCalendarWidget(m_calendar);
    m_lineEdit = new CustomLineEdit(nullptr);
    setLineEdit(m_lineEdit);
    connect(m_calendar, &CustomCalendarWidget::dateSetted, this, &CustomDateTimeEdit::dateSetted);
    connect(m_calendar, &CustomCalendarWidget::dateResetted, this, &CustomDateTimeEdit::dateResetted);
    // The signal declared in this class hides the one inherited from QAbstractSpinBox, so it has
    // to be forwarded explicitly.
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &CustomDateTimeEdit::editingFinished);
    updateStyle();
}

void CustomDateTimeEdit::setEmptyText(const QString& text)
{
    m_lineEdit->setEmptyText(text);
}

void CustomDateTimeEdit::setResetButtonText(const QString& text)
{
    m_calendar->setResetButtonText(text);
}

void CustomDateTimeEdit::setDateTimeValue(const QDateTime& value)
{
    m_dateSet = true;
    setDateTime(value);
    m_calendar->setResetButtonEnabled(true);
    m_lineEdit->setEmptyTextVisible(false);
    update();
}

void CustomDateTimeEdit::resetDateTime()
{
    m_dateSet = false;
    // The base class cannot hold an empty date-time, so it gets the current one; value() does not
    // report it while m_dateSet is false.
    setDateTime(QDateTime::currentDateTime());
    m_calendar->setResetButtonEnabled(false);
    m_lineEdit->setEmptyTextVisible(true);
    update();
}

QVariant CustomDateTimeEdit::value() const
{
    // A new editor counts as set until resetDateTime() is called.
    return m_dateSet ? QVariant(dateTime()) : QVariant();
}

void CustomDateTimeEdit::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    m_calendarIcon = orv::loadIcon(record->imagePath().arg(QStringLiteral("i20_calendar.png")));
}

bool CustomDateTimeEdit::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QDateTimeEdit::event(event);
}

QSize CustomDateTimeEdit::sizeHint() const
{
    return minimumSizeHint();
}

QSize CustomDateTimeEdit::minimumSizeHint() const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_SpinBox, &option, m_lineEdit->minimumSizeHint(), this)
        .expandedTo(QApplication::globalStrut());
}

void CustomDateTimeEdit::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = false;
    option.frame = true;
    // The arrow is left out of the drawing, but its rectangle can still be queried and gives the
    // icon its place.
    option.subControls = QStyle::SubControls(~0u) & ~QStyle::SC_ComboBoxArrow;
    option.activeSubControls = QStyle::SC_None;
    option.state = QStyle::State_Selected;
    const QRect a = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPixmap pixmap = m_calendarIcon.pixmap(a.size(), QIcon::Normal, QIcon::Off);
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
    const int cx = (a.left() + a.right()) / 2;
    const int cy = (a.top() + a.bottom()) / 2;
    // The pixmap is drawn at half its size around the centre of the arrow area. For an area from x
    // = 100 to 119 and a pixmap 20 wide, cx is 109, the left edge 109 - 5 + 1 = 105 and the width
    // 10.
    const QRect target(int(cx - pixmap.width() / 4.0 + 1.0), int(cy - pixmap.height() / 4.0 + 1.0),
                       int(pixmap.width() * 0.5), int(pixmap.height() * 0.5));
    p.drawPixmap(target, pixmap, pixmap.rect());
}
