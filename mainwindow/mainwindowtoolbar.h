#pragma once

#include "mainwindow/mainwindowtool.h"

#include <QList>
#include <QWidget>

class MainWindowToolButton;
class QVBoxLayout;

// The vertical bar of tool buttons, sorted by tool value: page tools at the
// top, a spacer (the SEPARATOR tool) taking the free height, settings and
// help at the bottom. It runs its own keyboard navigation: Tab and Backtab
// move the focus through the buttons and out of the bar, the arrows switch
// pages within the upper or the lower group.
class MainWindowToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindowToolBar(QWidget* parent = nullptr);

    // The caller makes sure the tool is not on the bar yet.
    MainWindowToolButton* addTool(MainWindowTool::Tool tool);
    // Takes the tool's button off the bar; the caller deletes it.
    MainWindowToolButton* removeTool(MainWindowTool::Tool tool);
    bool hasTool(MainWindowTool::Tool tool) const { return m_ids.contains(tool); }
    MainWindowToolButton* button(MainWindowTool::Tool tool) const;

    void setCurrentTool(MainWindowTool::Tool tool);
    MainWindowTool::Tool currentTool() const { return m_currentTool; }
    MainWindowTool::Tool focusTool() const { return m_focusTool; }
    // Tools in bar order, SEPARATOR included.
    QList<MainWindowTool::Tool> tools() const { return m_ids; }

    void focusButton(int index);
    void activateButton(int index);
    void updatePalette();

    void focusNext();
    void focusPrevious();
    void moveDown();
    void moveUp();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void addSpacer();
    void leave(bool forward);
    MainWindowToolButton* buttonAt(int index) const;

    QList<MainWindowTool::Tool> m_ids;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_spacer = nullptr;
    MainWindowTool::Tool m_currentTool = MainWindowTool::SEPARATOR;
    MainWindowTool::Tool m_focusTool = MainWindowTool::SEPARATOR;
};
