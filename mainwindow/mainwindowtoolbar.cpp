/*
 * Keeps a sorted column of tool buttons and steers the keyboard focus through it. m_ids and the
 * layout run in step: index i means the same entry in both, the spacer included. Key presses reach
 * event() from the bar or from a focused button that passes them up, and end in focusButton(),
 * activateButton() or leave(). m_focusTool is where the keys start from; it may differ from
 * m_currentTool, as after a Tab step.
 */
#include "mainwindow/mainwindowtoolbar.h"

#include "mainwindow/mainwindowtoolbutton.h"
#include "ui/custompalette.h"

#include <QAction>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kBarWidth = 41;
constexpr int kSpacerWidth = 40;

} // namespace

MainWindowToolBar::MainWindowToolBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(kBarWidth);
    setFocusPolicy(Qt::TabFocus);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    // Must come before updatePalette(), which writes to m_spacer, and before a tool is added,
    // since the key handling counts on finding SEPARATOR in m_ids.
    addSpacer();
    updatePalette();
}

void MainWindowToolBar::addSpacer()
{
    m_spacer = new QWidget(this);
    m_spacer->setFixedWidth(kSpacerWidth);
    m_spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_layout->addWidget(m_spacer);
    m_ids.append(MainWindowTool::SEPARATOR);
}

MainWindowToolButton* MainWindowToolBar::addTool(MainWindowTool::Tool tool)
{
    // The number of smaller ids is the insert position, as m_ids is sorted: with ids 1, 4 and 9 a
    // tool of value 5 lands at 2.
    int position = 0;
    for (const MainWindowTool::Tool id : qAsConst(m_ids)) {
        if (id < tool)
            ++position;
    }
    m_ids.insert(position, tool);
    auto* button = new MainWindowToolButton(this);
    m_layout->insertWidget(position, button);
    // Captures the tool and not its index, which shifts when buttons above it come or go.
    const auto focusThis = [this, tool] { focusButton(m_ids.indexOf(tool)); };
    connect(button, &QToolButton::triggered, this, focusThis);
    connect(button, &QAbstractButton::clicked, this, focusThis);
    return button;
}

MainWindowToolButton* MainWindowToolBar::removeTool(MainWindowTool::Tool tool)
{
    const int index = m_ids.indexOf(tool);
    if (index < 0 || tool == MainWindowTool::SEPARATOR)
        return nullptr;
    MainWindowToolButton* removed = buttonAt(index);
    m_ids.removeAt(index);
    m_layout->removeWidget(removed);
    return removed;
}

MainWindowToolButton* MainWindowToolBar::buttonAt(int index) const
{
    // Accepts the -1 of a failed indexOf(), so callers can pass its result on unchecked; the
    // spacer's index gives null through the cast.
    if (index < 0 || index >= m_layout->count())
        return nullptr;
    return qobject_cast<MainWindowToolButton*>(m_layout->itemAt(index)->widget());
}

MainWindowToolButton* MainWindowToolBar::button(MainWindowTool::Tool tool) const
{
    return buttonAt(m_ids.indexOf(tool));
}

void MainWindowToolBar::setCurrentTool(MainWindowTool::Tool tool)
{
    if (m_currentTool != MainWindowTool::SEPARATOR) {
        if (MainWindowToolButton* old = button(m_currentTool))
            old->setChecked(false);
    }
    MainWindowToolButton* current = button(tool);
    if (current)
        current->setChecked(true);
    m_currentTool = tool;
    m_focusTool = tool;
    // The bar takes the focus first and keeps it if the tool has no button; focusInEvent() doesn't
    // redirect this reason.
    setFocus(Qt::OtherFocusReason);
    if (current)
        current->setFocus(Qt::OtherFocusReason);
}

void MainWindowToolBar::focusButton(int index)
{
    MainWindowToolButton* target = buttonAt(index);
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    m_focusTool = m_ids.at(index);
}

void MainWindowToolBar::activateButton(int index)
{
    MainWindowToolButton* target = buttonAt(index);
    if (!target)
        return;
    // click() moves the focus too, through the clicked connection made in addTool(); a button that
    // isn't checkable is focused but not clicked.
    if (target->isCheckable())
        target->click();
    else
        focusButton(index);
}

void MainWindowToolBar::updatePalette()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    QPalette bar = record->palette();
    bar.setBrush(QPalette::Window, record->colors().value(18));
    setPalette(bar);
    setAutoFillBackground(true);

    QPalette spacer = record->palette();
    spacer.setBrush(QPalette::Window, record->colors().value(19));
    m_spacer->setPalette(spacer);
    m_spacer->setAutoFillBackground(true);
}

void MainWindowToolBar::leave(bool forward)
{
    // Starts the search at the bar instead of at a button; OtherFocusReason keeps focusInEvent()
    // from sending the focus back to one.
    setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(forward);
}

// F: the focus tool, C: the current tool, S: the spacer, n: the bar's size.
void MainWindowToolBar::focusNext()
{
    const int f = m_ids.indexOf(m_focusTool);
    const int c = m_ids.indexOf(m_currentTool);
    const int s = m_ids.indexOf(MainWindowTool::SEPARATOR);
    const int n = m_ids.size();
    // Reaching the current tool ends the walk. With upper buttons 0 to 2, the spacer at 3, lower
    // buttons 4 and 5 and the current tool at 1, Tab enters at 4, goes to 5, then to 1, then out.
    if (f == c)
        leave(true);
    else if (f < s)
        f + 1 < s ? focusButton(f + 1) : leave(true);
    else if (f + 1 < n)
        focusButton(f + 1);
    else if (c < s && c >= 0)
        focusButton(c);
    else if (s > 0)
        focusButton(0);
    else
        leave(true);
}

void MainWindowToolBar::focusPrevious()
{
    const int f = m_ids.indexOf(m_focusTool);
    const int c = m_ids.indexOf(m_currentTool);
    const int s = m_ids.indexOf(MainWindowTool::SEPARATOR);
    const int n = m_ids.size();
    // On the same bar as in focusNext(), Backtab enters at 1, goes to 0, wraps to 5, then 4, and
    // leaves there because 3 is the spacer.
    if (f < s) {
        if (f > 0)
            focusButton(f - 1);
        else if (c > s)
            focusButton(c);
        else if (n - 1 > s)
            focusButton(n - 1);
        else
            leave(false);
    } else if (f - 1 > s) {
        focusButton(f - 1);
    } else {
        leave(false);
    }
}

void MainWindowToolBar::moveDown()
{
    const int f = m_ids.indexOf(m_focusTool);
    const int s = m_ids.indexOf(MainWindowTool::SEPARATOR);
    // Neither group runs into the other: with the spacer at 3 and six entries, the move stops at 2
    // and at 5.
    if (f + 1 != s && f + 1 != m_ids.size())
        activateButton(f + 1);
}

void MainWindowToolBar::moveUp()
{
    const int f = m_ids.indexOf(m_focusTool);
    const int s = m_ids.indexOf(MainWindowTool::SEPARATOR);
    if (f > 0 && f != s + 1)
        activateButton(f - 1);
}

bool MainWindowToolBar::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        if (isCustomPaletteChangeEvent(event))
            updatePalette();
        return QWidget::event(event);
    }
    // Tab has to be caught here: QWidget::event() would use it to change the focus before
    // keyPressEvent() saw it.
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backtab:
        focusPrevious();
        break;
    case Qt::Key_Tab:
        if (key->modifiers() & Qt::ShiftModifier)
            focusPrevious();
        else
            focusNext();
        break;
    case Qt::Key_Down:
        moveDown();
        break;
    case Qt::Key_Up:
        moveUp();
        break;
    default:
        return QWidget::event(event);
    }
    event->accept();
    return true;
}

void MainWindowToolBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const int c = m_ids.indexOf(m_currentTool);
    const int s = m_ids.indexOf(MainWindowTool::SEPARATOR);
    const int n = m_ids.size();
    int target = -1;
    switch (event->reason()) {
    case Qt::OtherFocusReason:
        return;
    case Qt::TabFocusReason:
        if (c > s)
            target = c;
        else if (s + 1 < n)
            target = s + 1;
        else if (c >= 0 && c < s)
            target = c;
        else if (s > 0)
            target = 0;
        break;
    case Qt::BacktabFocusReason:
        if (c >= 0 && c < s)
            target = c;
        else if (s > 0)
            target = s - 1;
        else if (c > s)
            target = c;
        break;
    // Other reasons, such as the window becoming active, return to the tool that last had the
    // focus if it is still on the bar.
    default: {
        const int f = m_ids.indexOf(m_focusTool);
        if (f >= 0 && f != s)
            target = f;
        break;
    }
    }
    if (target >= 0)
        focusButton(target);
}
