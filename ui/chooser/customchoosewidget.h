#pragma once

#include "core/file.h"

#include <QWidget>

class CustomChooseModel;
class DropWidget;
class QHBoxLayout;
class QStackedWidget;
class QTableView;
class ToolButton;

// A table of chosen files and directories with plus and minus buttons. It
// owns no data: rows come from a CustomChooseModel and every change goes
// through it. The plus button only announces the wish to add; local files
// dragged from the desktop are added through the model, and while they hover
// a drop page replaces the table.
class CustomChooseWidget : public QWidget
{
    Q_OBJECT
public:
    // `model` is not owned and must outlive the widget.
    explicit CustomChooseWidget(CustomChooseModel* model, QWidget* parent = nullptr);

    QTableView* view() const { return m_table; }
    // Owners add buttons of their own here, at the right end of the button row.
    QHBoxLayout* buttonsLayout() const { return m_extraButtons; }
    void addItems(const FileList& files);
    void updateStyle();

    // For tests and owners that style them.
    ToolButton* plusButton() const { return m_plusButton; }
    ToolButton* minusButton() const { return m_minusButton; }
    bool isDropPageShown() const;

signals:
    void addButtonClicked();

private slots:
    void onRemoveButtonClicked();
    void onSelectedChanged();

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CustomChooseModel* const m_model;
    QTableView* m_table = nullptr;
    QStackedWidget* m_stack = nullptr;
    QHBoxLayout* m_extraButtons = nullptr;
    DropWidget* m_dropPage = nullptr;
    ToolButton* m_plusButton = nullptr;
    ToolButton* m_minusButton = nullptr;
};
