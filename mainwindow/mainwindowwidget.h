#pragma once

#include "mainwindow/mainwindowtool.h"

#include <QList>
#include <QWidget>

class MainWindowToolBar;
class MainWindowToolButton;
class QStackedWidget;

// The main window's central widget: the tool bar on the left and the stack of
// pages beside it, kept consistent: every page has a button, pages sit in
// the stack in tool order, and one page tool is current.
class MainWindowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindowWidget(QWidget* parent = nullptr);

    // A page tool: the page joins the stack, the button is checkable.
    MainWindowToolButton* addTool(MainWindowTool::Tool tool, QWidget* page);
    // A button without a page (settings, help).
    MainWindowToolButton* addTool(MainWindowTool::Tool tool);
    // Page and button are deleted later, so a page may ask for its own
    // removal from one of its signals. Removing the current page shows DESK.
    void removeTool(MainWindowTool::Tool tool);
    bool hasTool(MainWindowTool::Tool tool) const;

    MainWindowTool::Tool currentTool() const;
    void setCurrentTool(MainWindowTool::Tool tool);
    QWidget* page(MainWindowTool::Tool tool) const;
    void setToolEnabled(MainWindowTool::Tool tool, bool enabled);

    MainWindowToolBar* toolBar() const { return m_toolBar; }
    MainWindowToolButton* button(MainWindowTool::Tool tool) const;

private:
    int pagePosition(MainWindowTool::Tool tool) const;

    QList<MainWindowTool::Tool> m_pageIds;
    QStackedWidget* m_stack = nullptr;
    MainWindowToolBar* m_toolBar = nullptr;
};
