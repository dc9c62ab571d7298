/*
 * Shows an editable list of strings whose one store is a string-list model: the public calls and
 * the Delete button change its rows, the view follows, and list() reads the rows back. Selection
 * changes drive the button's enabled state, and palette change events drive the colours. Only
 * addPath() filters duplicates; the shared append() takes what it is given.
 */
#include "components/widgets/pathslistwidget.h"

#include "ui/custompalette.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// Entries of the palette's colour table: text and background of the plain
// framed list, then of its variant.
constexpr int kListText = 28;
constexpr int kListBackground = 29;
constexpr int kVariantText = 30;
constexpr int kVariantBackground = 31;

} // namespace

PathsListWidget::PathsListWidget(const QString& title, bool variant, QWidget* parent)
    : QFrame(parent)
    , m_variant(variant)
{
    setAutoFillBackground(true);
    setMaximumHeight(170);

    m_model = new QStringListModel(this);
    auto* titleLabel = new QLabel(title, this);
    // With the default automatic format, a title that looks like HTML would be rendered as markup.
    titleLabel->setTextFormat(Qt::PlainText);
    m_view = new QListView(this);
    m_view->setModel(m_model);
    // Without editing in place, a user cannot turn a row into a duplicate that addPath() would
    // have refused.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_deleteButton = new QPushButton(tr("Delete"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel, 0, Qt::AlignLeft);
    layout->addWidget(m_view);
    layout->addWidget(m_deleteButton, 0, Qt::AlignRight);

    setFrameShape(QFrame::StyledPanel);
    // Nothing is selected yet and no signal has come, so the first state is set by hand.
    m_deleteButton->setEnabled(false);
    setTabOrder(m_view, m_deleteButton);
    applyColors();

    connect(m_deleteButton, &QPushButton::clicked, this, &PathsListWidget::onDelButtonClicked);
    // setModel() creates the selection model, so this connection has to come after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PathsListWidget::onSelectionChanged);
}

QStringList PathsListWidget::list() const
{
    return m_model->stringList();
}

void PathsListWidget::addPath(const QString& path)
{
    if (!m_model->stringList().contains(path, Qt::CaseSensitive))
        append(path);
}

void PathsListWidget::removePath(const QString& path)
{
    const int row = m_model->stringList().indexOf(path);
    if (row >= 0)
        m_model->removeRows(row, 1);
}

void PathsListWidget::onListChanged(const QStringList& list)
{
    m_model->removeRows(0, m_model->rowCount());
    for (const QString& path : list)
        append(path);
}

void PathsListWidget::onDelButtonClicked()
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    // With several rows selected, one click still removes a single row.
    if (!selected.isEmpty())
        m_model->removeRows(selected.first().row(), 1);
    // Sets the button from whatever selection the removal left.
    onSelectionChanged();
}

void PathsListWidget::onSelectionChanged()
{
    m_deleteButton->setEnabled(m_view->selectionModel()->hasSelection());
}

bool PathsListWidget::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        applyColors();
    return QFrame::event(event);
}

void PathsListWidget::append(const QString& path)
{
    // The count before the insertion is the new row's index: with 3 rows, the string goes to row
    // 3.
    const int row = m_model->rowCount();
    m_model->insertRows(row, 1);
    m_model->setData(m_model->index(row), path, Qt::EditRole);
}

void PathsListWidget::applyColors()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    // Works on a copy of the record's palette, so the roles not set below keep the record's
    // colours.
    QPalette palette = record->palette();
    const QMap<int, QColor>& colors = record->colors();
    palette.setBrush(QPalette::All, QPalette::WindowText, colors.value(m_variant ? kVariantText : kListText));
    palette.setBrush(QPalette::All, QPalette::Window, colors.value(m_variant ? kVariantBackground : kListBackground));
    setPalette(palette);
    setAutoFillBackground(true);
}
