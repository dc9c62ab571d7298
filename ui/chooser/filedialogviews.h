#pragma once

#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>

// The two views of the object chooser, over one model and one selection.
// Space, Return and Enter open the current entry (as a double click does)
// instead of pressing the dialog's default button; gaining the keyboard
// focus other than by a click, with nothing selected, selects the first entry.
template <typename View>
class FileDialogView : public View
{
public:
    virtual void updateStyle() = 0;

protected:
    FileDialogView(QItemSelectionModel::SelectionFlags focusFlags, QWidget* parent)
        : View(parent)
        , m_focusFlags(focusFlags)
    {
    }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    // About thirty rows high.
    int rowsHeight() const;

private:
    const QItemSelectionModel::SelectionFlags m_focusFlags;
};

class FileDialogListView : public FileDialogView<QListView>
{
public:
    explicit FileDialogListView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void updateStyle() override;
};

class FileDialogTreeView : public FileDialogView<QTreeView>
{
public:
    explicit FileDialogTreeView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void updateStyle() override;
};
