/*
 * Builds a stack of two pages, the table with its button row and the drop page, and keeps the
 * minus button in step with the selection. Adding and removing are handed to the model, and the
 * table follows that model's own change signals. A drag with local files brings the drop page
 * forward; leaving or dropping brings the table back. Palette change events lead to updateStyle(),
 * which the constructor also calls once for the first look.
 */
#include "ui/chooser/customchoosewidget.h"

#include "resources/images.h"
#include "ui/chooser/customchoosemodel.h"
#include "ui/custompalette.h"
#include "ui/dropwidget.h"
#include "ui/toolbutton.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

CustomChooseWidget::CustomChooseWidget(CustomChooseModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // Qt sends drag events only to widgets that accept drops, so the three drag handlers depend on
    // this.
    setAcceptDrops(true);

    m_table = new QTableView(this);
    // setModel() gives the view a new selection model, so it has to come before the
    // selectionChanged connection at the end of the constructor.
    m_table->setModel(m_model->model());
    // Tab moves on to the next widget instead of from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(false);
    m_table->setAutoFillBackground(true);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // selectedRows() reports only rows that are selected across all columns; selecting by row
    // makes each click count for it.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QHeaderView* horizontal = m_table->horizontalHeader();
    horizontal->setSectionResizeMode(QHeaderView::Stretch);
    horizontal->setTextElideMode(Qt::ElideRight);
    horizontal->setSelectionMode(QAbstractItemView::NoSelection);
    horizontal->setHighlightSections(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->hide();

    m_dropPage = new DropWidget(tr("Drop files here"), this);

    m_plusButton = new ToolButton(this);
    m_plusButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_plusButton->setFixedWidth(26);
    m_minusButton = new ToolButton(this);
    m_minusButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_minusButton->setFixedWidth(26);
    // Nothing is selected yet and no signal reports that state, so the button starts disabled by
    // hand.
    m_minusButton->setEnabled(false);

    m_extraButtons = new QHBoxLayout;
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_plusButton);
    buttonRow->addWidget(m_minusButton);
    buttonRow->addStretch();
    buttonRow->addLayout(m_extraButtons);

    auto* tablePage = new QWidget(this);
    tablePage->setContentsMargins(0, 0, 0, 0);
    auto* pageLayout = new QVBoxLayout(tablePage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_table);
    pageLayout->addLayout(buttonRow);

    m_stack = new QStackedWidget(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The order matters: the drag handlers return to the table by index 0, so the table page must
    // be added first.
    m_stack->addWidget(tablePage);
    m_stack->addWidget(m_dropPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    updateStyle();

    connect(m_plusButton, &QToolButton::clicked, this, &CustomChooseWidget::addButtonClicked);
    connect(m_minusButton, &QToolButton::clicked, this, &CustomChooseWidget::onRemoveButtonClicked);
    // Whether the selected rows may be removed can change with their data while the selection
    // stays the same.
    connect(m_model->model(), &QAbstractItemModel::dataChanged, this, &CustomChooseWidget::onSelectedChanged);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CustomChooseWidget::onSelectedChanged);
}

void CustomChooseWidget::addItems(const FileList& files)
{
    m_model->addItems(files);
}

bool CustomChooseWidget::isDropPageShown() const
{
    return m_stack->currentWidget() == m_dropPage;
}

// Passes one index per selected row, taken from column 0: two rows selected in a three-column
// table give two indexes, not six.
void CustomChooseWidget::onRemoveButtonClicked()
{
    m_model->removeItems(m_table->selectionModel()->selectedRows(0));
}

// Serves two signals with different arguments, so it takes none and reads the selection afresh.
// With nothing selected the model answers false and the button goes grey.
void CustomChooseWidget::onSelectedChanged()
{
    m_minusButton->setEnabled(m_model->canRemoveItems(m_table->selectionModel()->selectedRows(0)));
}

// Without a palette record the present look and icons stay as they are. The record's image path
// holds a placeholder that arg() fills with the file name.
void CustomChooseWidget::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    const auto icon = [&record](const char* normal, const char* disabled) {
        QIcon result;
        result.addPixmap(orv::loadPixmap(record->imagePath().arg(QLatin1String(normal))), QIcon::Normal, QIcon::Off);
        result.addPixmap(orv::loadPixmap(record->imagePath().arg(QLatin1String(disabled))), QIcon::Disabled, QIcon::Off);
        return result;
    };
    m_plusButton->setIcon(icon("i10_plus.png", "i10_plus_disabled.png"));
    m_minusButton->setIcon(icon("i10_minus.png", "i10_minus_disabled.png"));
    // name() writes the colour as "#rrggbb", so an alpha value in the palette does not reach the
    // style sheet.
    m_table->setStyleSheet(QStringLiteral("QTableView::item:selected{background-color: %1;};")
                               .arg(record->palette().color(QPalette::Current, QPalette::Highlight).name()));
}

bool CustomChooseWidget::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    // The base class still has to see the event: it is what dispatches to the drag handlers and to
    // Qt's own handling.
    return QWidget::event(event);
}

void CustomChooseWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!hasLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    // Only an accepted drag is followed by a leave or drop event, and those are what bring the
    // table back.
    m_stack->setCurrentWidget(m_dropPage);
    event->acceptProposedAction();
}

void CustomChooseWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_stack->setCurrentIndex(0);
    event->accept();
}

void CustomChooseWidget::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the table is restored here as well.
    m_stack->setCurrentIndex(0);
    event->acceptProposedAction();
    const FileList files = fileListFromMimeData(event->mimeData());
    if (!files.isEmpty())
        m_model->addItems(files);
}
