/*
 * Gives the list and the tree view of the chooser their common key, focus and palette handling
 * through one template, whose bodies stand here. A palette change event calls the virtual
 * updateStyle(), where each view applies its own style sheets. Both size hints take their height
 * from rowsHeight().
 */
#include "ui/chooser/filedialogviews.h"

#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

// --- both views --------------------------------------------------------------------

template <typename View>
bool FileDialogView<View>::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return View::event(event);
}

template <typename View>
void FileDialogView<View>::keyPressEvent(QKeyEvent* event)
{
    if (this->hasFocus() && isActivationKey(event->key())) {
        // The current index is passed on as it is, invalid when there is no current entry, so
        // receivers must check it.
        emit this->doubleClicked(this->currentIndex());
        return;
    }
    View::keyPressEvent(event);
}

template <typename View>
void FileDialogView<View>::focusInEvent(QFocusEvent* event)
{
    View::focusInEvent(event);
    QItemSelectionModel* selection = this->selectionModel();
    // An existing selection is kept when the focus returns.
    if (!selection || selection->hasSelection())
        return;
    // An empty model gives an invalid index here. A mouse click is left out because the click
    // itself picks the entry.
    const QModelIndex first = this->moveCursor(QAbstractItemView::MoveHome, Qt::NoModifier);
    if (first.isValid() && event->reason() != Qt::MouseFocusReason)
        selection->setCurrentIndex(first, m_focusFlags);
}

template <typename View>
int FileDialogView<View>::rowsHeight() const
{
    // sizeHintForRow() is -1 when there is no row 0, so the floor of 10 keeps an empty view 300
    // pixels high; rows of 18 pixels give 540.
    return 30 * std::max(this->sizeHintForRow(0), 10);
}

// The template bodies are visible only in this source file, so each base view in use needs its
// instantiation here, after the definitions.
template class FileDialogView<QListView>;
template class FileDialogView<QTreeView>;

// --- list view ------------------------------------------------------------------

FileDialogListView::FileDialogListView(QWidget* parent)
    : FileDialogView(QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows, parent)
{
}

QSize FileDialogListView::sizeHint() const
{
    return QSize(2 * QAbstractScrollArea::sizeHint().width(), rowsHeight());
}

void FileDialogListView::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    setStyleSheet(orv::selectedItemStyleSheet(QStringLiteral("QListView"), record->palette()));
}

// --- detail view -----------------------------------------------------------------

FileDialogTreeView::FileDialogTreeView(QWidget* parent)
    : FileDialogView(QItemSelectionModel::Select | QItemSelectionModel::Rows, parent)
{
}

QSize FileDialogTreeView::sizeHint() const
{
    return QSize(4 * header()->sizeHint().width(), rowsHeight());
}

void FileDialogTreeView::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    setStyleSheet(orv::selectedItemStyleSheet(QStringLiteral("QTreeView"), record->palette()));
    header()->setStyleSheet(orv::headerHoverStyleSheet(record->palette()));
}
