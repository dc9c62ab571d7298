/*
 * Pairs the pages in the stack with buttons on the bar. m_pageIds mirrors the stack index by
 * index, while the bar has indexes of its own that also count the spacer and the buttons without a
 * page; so tools, not indexes, pass between the two. Pages come and go through addTool() and
 * removeTool(), which update ids, stack and bar together.
 */
#include "mainwindow/mainwindowwidget.h"

#include "mainwindow/mainwindowtoolbar.h"
#include "mainwindow/mainwindowtoolbutton.h"

#include <QHBoxLayout>
#include <QStackedWidget>

MainWindowWidget::MainWindowWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new MainWindowToolBar(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_stack);
}

int MainWindowWidget::pagePosition(MainWindowTool::Tool tool) const
{
    int position = 0;
    for (const MainWindowTool::Tool id : m_pageIds) {
        if (id < tool)
            ++position;
    }
    return position;
}

MainWindowToolButton* MainWindowWidget::addTool(MainWindowTool::Tool tool, QWidget* page)
{
    const int position = pagePosition(tool);
    m_pageIds.insert(position, tool);
    m_stack->insertWidget(position, page);
    MainWindowToolButton* added = m_toolBar->addTool(tool);
    added->setCheckable(true);
    return added;
}

MainWindowToolButton* MainWindowWidget::addTool(MainWindowTool::Tool tool)
{
    return m_toolBar->addTool(tool);
}

void MainWindowWidget::removeTool(MainWindowTool::Tool tool)
{
    // The bar's hasTool() is true for SEPARATOR as well, hence the second test.
    if (!m_toolBar->hasTool(tool) || tool == MainWindowTool::SEPARATOR)
        return;
    const int index = m_pageIds.indexOf(tool);
    if (index >= 0) {
        // Switches before the page is taken out; otherwise the stack would pick another page by
        // itself and the bar would not follow.
        if (index == m_stack->currentIndex())
            setCurrentTool(MainWindowTool::DESK);
        QWidget* removed = m_stack->widget(index);
        m_stack->removeWidget(removed);
        m_pageIds.removeAt(index);
        removed->deleteLater();
    }
    if (MainWindowToolButton* removed = m_toolBar->removeTool(tool)) {
        // Until the event loop deletes it, the button is still a child of the bar and would stay
        // visible there, outside the layout.
        removed->hide();
        removed->deleteLater();
    }
}

bool MainWindowWidget::hasTool(MainWindowTool::Tool tool) const
{
    return m_toolBar->hasTool(tool);
}

MainWindowTool::Tool MainWindowWidget::currentTool() const
{
    if (m_stack->count() == 0)
        return MainWindowTool::DESK;
    return m_pageIds.value(m_stack->currentIndex(), MainWindowTool::DESK);
}

void MainWindowWidget::setCurrentTool(MainWindowTool::Tool tool)
{
    if (!m_toolBar->hasTool(tool))
        return;
    const int index = m_pageIds.indexOf(tool);
    if (index >= 0)
        m_stack->setCurrentIndex(index);
    // Reached for a tool without a page too: the bar marks it, while the stack, and with it
    // currentTool(), stays on the last page.
    m_toolBar->setCurrentTool(tool);
}

QWidget* MainWindowWidget::page(MainWindowTool::Tool tool) const
{
    const int index = m_pageIds.indexOf(tool);
    return index >= 0 ? m_stack->widget(index) : nullptr;
}

void MainWindowWidget::setToolEnabled(MainWindowTool::Tool tool, bool enabled)
{
    if (!m_toolBar->hasTool(tool))
        return;
    if (QWidget* toolPage = page(tool))
        toolPage->setEnabled(enabled);
    if (MainWindowToolButton* toolButton = m_toolBar->button(tool))
        toolButton->setEnabled(enabled);
}

MainWindowToolButton* MainWindowWidget::button(MainWindowTool::Tool tool) const
{
    return m_toolBar->button(tool);
}
