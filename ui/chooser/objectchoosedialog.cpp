/*
 * Lets the user browse directories through one shared model and returns the picked objects as a
 * file list. Navigation from the buttons, the places box or a double click ends in a directory
 * request on the model; its directoryOpened signal then updates both the history and this dialog,
 * while a refusal takes a separate, queued path to a warning. The list and detail views sit on two
 * pages of a stack and share one selection model, so code that reads the selection need not know
 * which is visible. The Select button's state depends on whether directories are allowed, and
 * accept() fills the result.
 */
#include "ui/chooser/objectchoosedialog.h"

#include "core/logging.h"
#include "resources/images.h"
#include "ui/customcombobox.h"
#include "ui/custompalette.h"
#include "ui/chooser/filedialoglineedit.h"
#include "ui/chooser/filedialogviews.h"
#include "ui/chooser/filedisplay.h"
#include "ui/chooser/fileentrydelegate.h"
#include "ui/chooser/filehistorymodel.h"
#include "ui/chooser/filesystemmodel.h"
#include "ui/textmanager.h"
#include "ui/toolbutton.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

ObjectChooseDialog::ObjectChooseDialog(const ObjectChooserContext& context, QWidget* parent)
    : QDialog(parent)
{
    // A queued connection copies its arguments into an event, so File must be a registered type
    // before the refusal signal is connected below.
    qRegisterMetaType<File>("File");
    setWindowTitle(tr("Select objects"));

    m_model = new FileSystemModel(context.link, context.privileges, this);
    m_history = new FileHistoryModel(context.settings, this);
    connect(m_model, &FileSystemModel::directoryOpened, m_history, &FileHistoryModel::onDirOpened);
    connect(m_model, &FileSystemModel::directoryOpened, this, &ObjectChooseDialog::onDirChanged);
    connect(m_history, &FileHistoryModel::openDirRequest, m_model, &FileSystemModel::setDir);
    // Refusals arrive while the link is reading: the message box must not
    // hold up the link (scan progress and other answers) while it is open.
    connect(m_model, &FileSystemModel::directoryDidNotBeOpen, this, &ObjectChooseDialog::onBrowseError,
            Qt::QueuedConnection);
    // Dropped requests go to the history alone, so losing the daemon's connection raises no
    // warning for each directory still waiting.
    connect(m_model, &FileSystemModel::requestDropped, m_history, &FileHistoryModel::onDirRequestDropped);

    // Tool bar.
    m_places = new CustomComboBox(this);
    QStyle* st = style();
    m_backButton = makeToolButton(st->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
    // Disabled until the history reports otherwise. The signal's bool goes straight to
    // setDisabled, so true means the button is greyed out; Forward and Parent work the same way.
    m_backButton->setEnabled(false);
    connect(m_backButton, &QToolButton::clicked, m_history, &FileHistoryModel::onBackClicked);
    connect(m_history, &FileHistoryModel::backStackStateChanged, m_backButton, &QWidget::setDisabled);

    m_forwardButton = makeToolButton(st->standardIcon(QStyle::SP_ArrowForward), tr("Forward"));
    m_forwardButton->setEnabled(false);
    connect(m_forwardButton, &QToolButton::clicked, m_history, &FileHistoryModel::onNextClicked);
    connect(m_history, &FileHistoryModel::nextStackStateChanged, m_forwardButton, &QWidget::setDisabled);

    m_parentButton = makeToolButton(st->standardIcon(QStyle::SP_ArrowUp), tr("Parent directory"));
    connect(m_parentButton, &QToolButton::clicked, m_model, &FileSystemModel::goUp);
    connect(m_model, &FileSystemModel::inRootPosChanged, m_parentButton, &QWidget::setDisabled);

    m_places->setModel(m_history);
    m_places->setInsertPolicy(QComboBox::InsertAtCurrent);
    connect(m_places, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ObjectChooseDialog::onComboboxIndexChanged);
    // While the history changes its rows, the box must not take the resulting index changes for a
    // choice by the user; see blockComboSignals().
    connect(m_history, &FileHistoryModel::editing, this, &ObjectChooseDialog::blockComboSignals);

    m_listModeButton = makeToolButton(st->standardIcon(QStyle::SP_FileDialogListView), tr("List View"));
    m_listModeButton->setCheckable(true);
    m_listModeButton->setChecked(true);
    connect(m_listModeButton, &QToolButton::clicked, this, &ObjectChooseDialog::onListModeButtonClicked);

    m_detailModeButton = makeToolButton(st->standardIcon(QStyle::SP_FileDialogDetailedView), tr("Detail View"));
    m_detailModeButton->setCheckable(true);
    connect(m_detailModeButton, &QToolButton::clicked, this, &ObjectChooseDialog::onDetailModeButtonClicked);

    m_showHiddenButton = makeToolButton(QIcon(), tr("Show hidden"));
    m_showHiddenButton->setCheckable(true);
    // For a checkable button, clicked carries the new checked state, which here becomes the
    // visibility flag.
    connect(m_showHiddenButton, &QToolButton::clicked, m_model, &FileSystemModel::setHiddenFilesVisible);

    // Makes the tool buttons square and as tall as the places box, so the row lines up.
    const int side = m_places->sizeHint().height();
    for (ToolButton* button : {m_backButton, m_forwardButton, m_parentButton, m_listModeButton, m_detailModeButton,
                               m_showHiddenButton})
        button->setFixedSize(side, side);

    // Views: one model, one selection.
    m_listView = new FileDialogListView(this);
    setUpListView();
    m_listView->setModel(m_model);
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ObjectChooseDialog::onSelectionChanged);
    m_detailView = new FileDialogTreeView(this);
    setUpDetailView();
    m_detailView->setModel(m_model);
    // setModel() has just given the detail view a selection model of its own. The view does not
    // delete it when another is set, so it is fetched before the swap and deleted after it. Both
    // views must show the same model for the sharing to work.
    QItemSelectionModel* ownSelection = m_detailView->selectionModel();
    m_detailView->setSelectionModel(m_listView->selectionModel());
    delete ownSelection;
    m_viewStack = new QStackedWidget(this);
    // The order of adding fixes the page numbers: 0 is the list and 1 the details, as the two mode
    // button slots pass them.
    m_viewStack->addWidget(m_listView);
    m_viewStack->addWidget(m_detailView);

    m_nameEdit = new FileDialogLineEdit(this);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_selectButton = buttons->addButton(TextManager::customButtonText(TextManager::Select), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel),
                                             QDialogButtonBox::RejectRole);
    // The signal's bool is passed on as the disabled state: true blocks Select, false releases it.
    connect(m_nameEdit, &FileDialogLineEdit::forbiddenSymbolsAdded, m_selectButton, &QWidget::setDisabled);
    connect(m_selectButton, &QPushButton::clicked, this, &ObjectChooseDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, &ObjectChooseDialog::onItemDoubleClicked);
    connect(m_detailView, &QAbstractItemView::doubleClicked, this, &ObjectChooseDialog::onItemDoubleClicked);

    auto* toolBar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_backButton, m_forwardButton, m_parentButton, m_places,
                                                      m_listModeButton, m_detailModeButton, m_showHiddenButton})
        toolBar->addWidget(w);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Object name:"), this));
    bottom->addWidget(m_nameEdit, 2);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolBar);
    layout->addWidget(m_viewStack);
    layout->addLayout(bottom);

    // The first directory is requested only now, when the receivers of both success and refusal
    // are connected and the views exist.
    m_model->setDir(File(QDir::homePath()));
    // Sorting is done by the shared model, so this order applies to the list view as well.
    m_detailView->sortByColumn(0, Qt::AscendingOrder);
    updateStyle();
}

ObjectChooseDialog::~ObjectChooseDialog() = default;

ToolButton* ObjectChooseDialog::makeToolButton(const QIcon& icon, const QString& toolTip)
{
    auto* button = new ToolButton(this);
    button->setIcon(icon);
    button->setToolTip(toolTip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    return button;
}

void ObjectChooseDialog::setUpListView()
{
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setWrapping(true);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->updateStyle();
    m_listView->setDragDropMode(QAbstractItemView::InternalMove);
    // The view does not own its delegate; making the view its parent is what frees it.
    m_listView->setItemDelegate(new FileEntryDelegate(m_listView));
}

void ObjectChooseDialog::setUpDetailView()
{
    m_detailView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_detailView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_detailView->setAllColumnsShowFocus(true);
    m_detailView->setRootIsDecorated(false);
    m_detailView->setItemsExpandable(false);
    // One line per entry: lets the view skip measuring every row.
    m_detailView->setUniformRowHeights(true);
    m_detailView->header()->setStretchLastSection(true);
    m_detailView->setTextElideMode(Qt::ElideMiddle);
    m_detailView->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_detailView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_detailView->setItemDelegate(new FileEntryDelegate(m_detailView));
    // Header clicks now call the model's sort(), which reorders the rows of both views.
    m_detailView->setSortingEnabled(true);
    m_detailView->updateStyle();
    m_detailView->setDragDropMode(QAbstractItemView::InternalMove);
}

void ObjectChooseDialog::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    // Without a palette record the current colours and icon stay as they are.
    if (!record)
        return;
    setPalette(record->palette());
    m_showHiddenButton->setIcon(orv::loadIcon(record->imagePath().arg(QStringLiteral("show_hidden.png"))));
}

bool ObjectChooseDialog::event(QEvent* event)
{
    // The style is refreshed first, and the event still goes on to QDialog, which needs it for its
    // own handling.
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QDialog::event(event);
}

QModelIndexList ObjectChooseDialog::selectedRows() const
{
    // Asking the list view is enough in either mode, because the detail view uses the same
    // selection model. Column 0 gives one index for each selected row.
    return m_listView->selectionModel()->selectedRows(0);
}

// --- navigation ------------------------------------------------------------------

void ObjectChooseDialog::onDirChanged()
{
    m_nameEdit->onCurDirChanged();
    // A new listing has no rows out yet: release the first ones so that the
    // first entry can be selected.
    if (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    // In an empty directory this index is invalid and no row is selected.
    const QModelIndex first = m_model->index(0, 0);
    if (first.isValid())
        m_listView->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect
                                                                 | QItemSelectionModel::Rows);
    // An opened directory is itself a valid result here, even with nothing in it, since accept()
    // falls back to the current directory.
    if (m_directoriesAllowed)
        m_selectButton->setEnabled(true);
}

// Opens the entry only if the model reports it as accessible. On other rows a double click does
// nothing; in neither case does it accept the dialog.
void ObjectChooseDialog::onItemDoubleClicked(const QModelIndex& index)
{
    if (m_model->data(index, FileSystemModel::AccessibleRole).toBool())
        m_model->setDirByIndex(index);
}

void ObjectChooseDialog::onListModeButtonClicked()
{
    switchViewMode(m_listModeButton, m_detailModeButton, 0);
}

void ObjectChooseDialog::onDetailModeButtonClicked()
{
    switchViewMode(m_detailModeButton, m_listModeButton, 1);
}

void ObjectChooseDialog::switchViewMode(ToolButton* clicked, ToolButton* other, int page)
{
    // A click on the active mode would leave none checked.
    if (!clicked->isChecked()) {
        // A checkable button flips before clicked is emitted, so an unchecked sender means the
        // active mode was clicked. With the list showing, a click on List View arrives unchecked,
        // is checked again here, and the page stays. setChecked() does not emit clicked, so this
        // slot is not entered again.
        clicked->setChecked(true);
        return;
    }
    other->setChecked(false);
    m_viewStack->setCurrentIndex(page);
}

void ObjectChooseDialog::blockComboSignals(bool block)
{
    if (block) {
        m_places->blockSignals(true);
        return;
    }
    // The index is reset while signals are still blocked; unblocking first could make the reset
    // look like a choice and start a navigation.
    m_places->setCurrentIndex(0);
    m_places->blockSignals(false);
}

void ObjectChooseDialog::onComboboxIndexChanged(int curIndex)
{
    Q_UNUSED(curIndex)
    const QVariant data = m_places->currentData(Qt::UserRole);
    // The "Recent Places" row carries no directory.
    if (!data.canConvert<File>())
        return;
    const File dir = data.value<File>();
    // Choosing the directory already shown sends no new request.
    if (dir != m_model->currentDir())
        m_model->setDir(dir);
}

void ObjectChooseDialog::onBrowseError(const File& dir)
{
    // The history hears of the refusal before the message box opens, so it does not wait for the
    // user to close it.
    m_history->onDirOpenError(dir);
    TextManager::warning(this, tr("Open"),
                         tr("%1\nDirectory cannot be opened.\nPlease verify that the specified name is correct.")
                             .arg(orv::displayedPath(dir)));
}

// --- selection -------------------------------------------------------------------

void ObjectChooseDialog::checkEmptySelection()
{
    // With directories allowed there is always something to return, so neither the selection nor
    // the name matters. Otherwise one selected directory is enough to disable Select, and without
    // one the button follows the name field: two files and a directory disable it, two files with
    // a name in the field enable it.
    if (m_directoriesAllowed) {
        m_selectButton->setEnabled(true);
        return;
    }
    const QModelIndexList rows = selectedRows();
    for (const QModelIndex& row : rows) {
        if (row.data(FileSystemModel::FileRole).value<File>().isDir) {
            m_selectButton->setEnabled(false);
            return;
        }
    }
    m_selectButton->setEnabled(!m_nameEdit->text().isEmpty());
}

void ObjectChooseDialog::onSelectionChanged(const QItemSelection& selected)
{
    // The signal carries only the newly selected items, so the whole selection is read again.
    Q_UNUSED(selected)
    m_nameEdit->onSelectionChanged(selectedRows());
    if (!m_directoriesAllowed)
        checkEmptySelection();
}

void ObjectChooseDialog::setDirectoriesAllowed(bool allowed)
{
    m_directoriesAllowed = allowed;
    // Drops the connection of an earlier call, so that repeated calls with false do not stack up
    // several. Disconnecting an empty handle does no harm.
    disconnect(m_nameWatch);
    // In files-only mode typed text alone can enable Select, so each change of the text must be
    // checked too.
    if (!allowed)
        m_nameWatch = connect(m_nameEdit, &QLineEdit::textChanged, this, &ObjectChooseDialog::checkEmptySelection);
    checkEmptySelection();
}

// Takes the result from the first source that yields anything: the selected rows, then the typed
// name, then the current directory. A selection therefore wins over the text in the name field.
void ObjectChooseDialog::accept()
{
    // files() must hold only this attempt's result, not what an earlier exec() left behind.
    m_files.clear();
    const QModelIndexList rows = selectedRows();
    for (const QModelIndex& row : rows)
        m_files.append(row.data(FileSystemModel::FileRole).value<File>());

    if (m_files.isEmpty() && m_nameEdit->isEnabled() && !m_nameEdit->text().isEmpty()) {
        // Below the folder's own bytes, not its shown name, which may have
        // lost some. ".." is left for the kernel: after a link it goes up
        // from where the link leads, not from the link's own folder.
        const QByteArray typed = QFile::encodeName(m_nameEdit->text());
        // An absolute name stands by itself; a relative one is joined to the listed directory. In
        // /home/user, docs/a.txt becomes /home/user/docs/a.txt, while /etc/hosts stays as typed.
        const QByteArray path = m_nameEdit->isAbsolutePath()
            ? typed
            : QByteArray::fromStdString(m_model->currentDir().path) + '/' + typed;
        m_files.append(File::atPath(withoutDotParts(path)));
    }

    if (m_files.isEmpty()) {
        // Nothing has been listed yet: there is no directory to return.
        if (m_model->currentDir().path.empty())
            return;
        m_files.append(m_model->currentDir());
    }

    // Recent places are recorded only here, so a cancelled dialog adds none.
    m_history->addRecentPlaces(m_files);
    QDialog::accept();
}
