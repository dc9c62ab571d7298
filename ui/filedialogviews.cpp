/*
 * Styles a file dialog's list and tree views from the palette record and adds keyboard handling.
 * The shared template calls updateStyle() on a custom palette change event, reports an activation
 * key as a double click and selects an entry when focus arrives. Each concrete view supplies its
 * own size hint, style and selection flags.
 */
#include "ui/filedialogviews.h"

#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace {

QString selectedItemSheet(const char* selector, const CustomPalette& record)
{
    const QPalette& p = record.palette();
    return QStringLiteral("%1::item:selected{background-color: %2; color: %3;};")
        .arg(QLatin1String(selector), p.color(QPalette::Current, QPalette::Highlight).name(),
             p.color(QPalette::Current, QPalette::HighlightedText).name());
}

} // namespace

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
    // Returning here keeps the base class from acting on the same key again.
    if (this->hasFocus() && isActivationKey(event->key())) {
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
    if (!selection || selection->hasSelection())
        return;
    // moveCursor() works out the home index without moving there; in an empty view it is invalid
    // and nothing gets selected. Mouse focus is left out because the click itself picks an item.
    const QModelIndex first = this->moveCursor(QAbstractItemView::MoveHome, Qt::NoModifier);
    if (first.isValid() && event->reason() != Qt::MouseFocusReason)
        selection->setCurrentIndex(first, m_focusFlags);
}

template <typename View>
int FileDialogView<View>::rowsHeight() const
{
    // Room for 30 rows: 22-pixel rows give 660. Without a model or a first row sizeHintForRow()
    // returns -1, and the floor of 10 makes that 300.
    return 30 * std::max(this->sizeHintForRow(0), 10);
}

// The template's members are defined in this source file, so a further base view needs its
// instantiation here, or its users fail to link.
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
    setStyleSheet(selectedItemSheet("QListView", *record));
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
    setStyleSheet(selectedItemSheet("QTreeView", *record));
    const QPalette& p = record->palette();
    // The header needs a sheet of its own, as the one above addresses the view's items.
    header()->setStyleSheet(QStringLiteral("QHeaderView::section:hover{background-color: %1; color: %2;};")
                                .arg(p.color(QPalette::Current, QPalette::Dark).name(),
                                     p.color(QPalette::Current, QPalette::Light).name()));
}
