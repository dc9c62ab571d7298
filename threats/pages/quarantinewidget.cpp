/*
 * Builds the page in two steps: the constructor makes the frame, the overlay and an empty view,
 * and ensureList() adds the proxy, the columns, the menus and their connections once they are
 * needed. The view shows a sorting proxy, so selected rows are mapped back to the source model to
 * find their items, while the animated labels are kept by source index and mapped the other way to
 * be placed. Menu choices become requests to the model, one per entry key; the model's signals
 * drive the overlay and the labels.
 */
#include "threats/pages/quarantinewidget.h"

#include "core/file.h"
#include "core/logging.h"
#include "core/offthread.h"
#include "core/productnamemanager.h"
#include "ipc/inventory/modelinventory.h"
#include "pagekit/privilegeswidget.h"
#include "threats/model/quarantinemodel.h"
#include "threats/pages/columnfitter.h"
#include "threats/pages/keyboardmenu.h"
#include "threats/pages/threatdelegate.h"
#include "threats/pages/threatdetailsdialog.h"
#include "threats/quarantineitem.h"
#include "ui/customlabel.h"
#include "ui/dotanimatedlabel.h"
#include "ui/headerview.h"
#include "ui/textmanager.h"
#include "ui/treeview.h"

#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <map>

namespace {

// The operation each menu entry sends.
const std::map<QuarantineWidget::QuarantineAction, ov::QEntryAction>& entryActions()
{
    // Details is left out, as it sends nothing and is handled before the lookup. Restore and
    // RestoreTo share one operation; they differ in the folder that restoreInto() passes along.
    static const std::map<QuarantineWidget::QuarantineAction, ov::QEntryAction> table = {
        {QuarantineWidget::Restore, ov::QENTRY_ACTION_RESTORE},
        {QuarantineWidget::RestoreTo, ov::QENTRY_ACTION_RESTORE},
        {QuarantineWidget::Delete, ov::QENTRY_ACTION_DELETE},
        // The daemon's rescan is its cure request.
        {QuarantineWidget::Rescan, ov::QENTRY_ACTION_CURE},
    };
    return table;
}

} // namespace

QuarantineWidget::QuarantineWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_model(inventory->quarantineModel())
{
    qRegisterMetaType<QuarantineAction>("QuarantineWidget::QuarantineAction");
    setAcceptDrops(false);
    setAutoFillBackground(true);

    // The page's frame: all that its size and its first look depend on. The
    // list's model, columns and menus follow when it is first shown.
    m_view = new TreeView(this);

    m_loadingOverlay = new QWidget(this);
    auto* overlayLayout = new QVBoxLayout(m_loadingOverlay);
    m_loadingAnimation = new CustomLabel(0, m_loadingOverlay);
    m_loadingAnimation->setMovieName(QStringLiteral("model_preloader.gif"));
    m_loadingText = new QLabel(m_loadingOverlay);
    overlayLayout->addStretch();
    overlayLayout->addWidget(m_loadingAnimation, 0, Qt::AlignHCenter);
    overlayLayout->addWidget(m_loadingText, 0, Qt::AlignHCenter);
    overlayLayout->addStretch();

    auto* stack = new QStackedLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(m_view);
    stack->addWidget(m_loadingOverlay);
    // Raises the overlay above the view. Under StackAll both stay shown, so updateState() has only
    // to show or hide the overlay.
    stack->setCurrentIndex(1);

    auto* title = new QLabel(tr("Quarantine"), this);
    title->setWordWrap(true);
    title->setProperty("FontScale", 4);
    title->setProperty("FontType", 0);

    m_privilegesWidget = new PrivilegesWidget(m_inventory, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 16, 32, 10);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addLayout(stack);
    layout->addSpacing(4);
    layout->addWidget(m_privilegesWidget);

    // Uses only the model and the overlay, nothing that ensureList() creates, so this call and the
    // two connections below work while the list is not built yet.
    updateState();

    connect(m_model, &QuarantineModel::stateChanged, this, &QuarantineWidget::updateState);
    connect(m_model, &QuarantineModel::becomeEmpty, this, &QuarantineWidget::updateState);
}

// Lets a const accessor build the list on demand, before the page was ever shown. Once the list
// exists ensureList() returns at once, so repeated calls reach the same objects.
QuarantineWidget* QuarantineWidget::withList() const
{
    auto* self = const_cast<QuarantineWidget*>(this);
    self->ensureList();
    return self;
}

void QuarantineWidget::setVisible(bool visible)
{
    // Before the children are shown: a header given to a shown view would
    // stay hidden.
    if (visible)
        ensureList();
    QWidget::setVisible(visible);
}

// m_proxy doubles as the mark that the list is built: a second call returns before anything is
// created or connected twice. The view gets its model, then its header, and only then are columns
// hidden and sized, because those settings live in the header and would be lost if it were
// replaced afterwards.
void QuarantineWidget::ensureList()
{
    if (m_proxy)
        return;
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(QuarantineModel::SortRole);
    // Changed rows stay where they are until the user sorts again.
    m_proxy->setDynamicSortFilter(false);

    auto* header = new HeaderView(this);
    header->setSortIndicatorShown(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setStretchLastSection(true);

    m_delegate = new ThreatDelegate(QuarantineModel::ActionColumn, this);

    m_view->setModel(m_proxy);
    m_view->setHeader(header);
    m_view->setItemDelegate(m_delegate);
    m_view->setColumnHidden(QuarantineModel::PathColumn, true);
    m_view->setColumnHidden(QuarantineModel::IsolationTimeColumn, true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setUniformRowHeights(true);
    m_view->setAutoFillBackground(true);
    // Set before sorting is enabled, because setSortingEnabled(true) sorts at once by the section
    // and order that the header shows.
    header->setSortIndicator(QuarantineModel::FileColumn, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_view->setAllColumnsShowFocus(true);

    // Room for the file's name and for the longest text of the Action column.
    header->resizeSection(QuarantineModel::FileColumn, 220);
    // Takes the widest of the five texts, so that the column need not grow when an entry becomes
    // busy or fails. Widths of 90, 120 and 110 would end at 120.
    int actionWidth = 0;
    for (const QString& text :
         {QuarantineItem::busyText(ov::QENTRY_ACTION_DELETE), QuarantineItem::busyText(ov::QENTRY_ACTION_RESTORE),
          QuarantineItem::busyText(ov::QENTRY_ACTION_CURE), QuarantineItem::failureText(ov::QENTRY_ACTION_DELETE),
          QuarantineItem::failureText(ov::QENTRY_ACTION_RESTORE)})
        actionWidth = qMax(actionWidth, ThreatDelegate::textWidth(text));
    header->resizeSection(QuarantineModel::ActionColumn, actionWidth);
    // A narrow window narrows the columns rather than scroll them; the
    // view may have its size already.
    (new ColumnFitter(m_view))->fit();

    // The menus come after the columns are hidden: createHeaderMenu() takes its check marks from
    // the view's hidden columns and its titles from the proxy.
    createMenu();
    createHeaderMenu();

    connect(m_delegate, &ThreatDelegate::menuRequest, this, &QuarantineWidget::onContextMenuRequested);
    connect(m_view, &QWidget::customContextMenuRequested, this, &QuarantineWidget::onContextMenuRequested);
    connect(new KeyboardMenu(m_view), &KeyboardMenu::menuRequested, this, [this](QPoint pos) { openMenu(pos, true); });
    connect(header, &QWidget::customContextMenuRequested, this, &QuarantineWidget::onHeaderContextMenuRequested);
    // New entries take their place in the shown order; changed ones stay
    // where they are until the next batch or the user sorts again.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this, header](const QModelIndex& parent) {
        // Only new top level rows sort the list again, not members added under an entry. The proxy
        // was connected to the model earlier, by setSourceModel(), so it already holds the new
        // rows here. As its dynamic sorting is off, sort() does its work again even for the column
        // and order already in use.
        if (!parent.isValid() && m_view->isSortingEnabled())
            m_proxy->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    });
    connect(m_model, &QuarantineModel::animationRequest, this, &QuarantineWidget::startAnimation);
    connect(m_model, &QuarantineModel::stopAnimation, this, &QuarantineWidget::stopAnimation);
    // Labels of rows that go are dropped before their indexes are gone.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QuarantineWidget::dropAnimations);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &QuarantineWidget::dropAllAnimations);
}

void QuarantineWidget::createMenu()
{
    m_menu = new QMenu(this);
    auto entry = [this](const QString& text, QuarantineAction value) {
        auto* action = new QAction(text, this);
        action->setData(QVariant::fromValue(value));
        return action;
    };
    m_menu->addActions({entry(tr("Restore"), Restore), entry(tr("Restore to…"), RestoreTo), entry(tr("Delete"), Delete),
                        entry(tr("Rescan"), Rescan)});
    m_menu->addSeparator();
    // Details carries a value too, unlike in the threat list's menu, so the separator is the one
    // entry without data.
    m_menu->addAction(entry(tr("Details"), Details));
    connect(m_menu, &QMenu::triggered, this, &QuarantineWidget::onActionTrigerred);
}

void QuarantineWidget::createHeaderMenu()
{
    m_columnMenu = new QMenu(this);
    for (int column = 0; column < m_proxy->columnCount(); ++column) {
        auto* action = new QAction(m_proxy->headerData(column, Qt::Horizontal).toString(), m_columnMenu);
        action->setCheckable(true);
        action->setChecked(!m_view->isColumnHidden(column));
        // triggered follows the user's choice and not setChecked(), so switchColumn() can put a
        // check mark back without being called again.
        connect(action, &QAction::triggered, this, [this, column](bool shown) { switchColumn(column, shown); });
        m_columnMenu->addAction(action);
    }
}

// Shares the view's width equally among the columns that will be shown. At a width of 600 with two
// other columns shown, showing this one gives 600 / 3 = 200 each and hiding it 600 / 2 = 300. The
// early return for the last shown column also keeps the divisor above zero. Hidden columns are
// given the width as well and have it when they are shown again.
void QuarantineWidget::switchColumn(int column, bool shown)
{
    int others = 0;
    for (int c = 0; c < m_proxy->columnCount(); ++c) {
        if (c != column && !m_view->isColumnHidden(c))
            ++others;
    }
    if (others == 0 && !shown) {
        // One column always stays.
        m_columnMenu->actions().at(column)->setChecked(true);
        return;
    }
    m_view->setColumnHidden(column, !shown);
    const int width = m_view->width() / (shown ? others + 1 : others);
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        m_view->setColumnWidth(c, width);
}

QAction* QuarantineWidget::menuAction(QuarantineAction action) const
{
    for (QAction* entry : menu()->actions()) {
        // The separator's empty QVariant would read as the enum's zero value, so validity is
        // checked before the values are compared.
        if (entry->data().isValid() && entry->data().value<QuarantineAction>() == action)
            return entry;
    }
    return nullptr;
}

// Rows, once there, are shown whatever the connection's state. Only an empty list needs the
// overlay, which then tells two cases apart: connected, it says that the quarantine is empty,
// without the animation; otherwise the animation runs above the text that asks to wait.
void QuarantineWidget::updateState()
{
    if (!m_model->isEmpty()) {
        m_loadingOverlay->hide();
        return;
    }
    const bool connected = m_model->state() == QuarantineModel::Connected;
    m_loadingAnimation->setVisible(!connected);
    m_loadingText->setText(connected ? tr("Quarantine is empty") : tr("Updating the list, please wait…"));
    m_loadingOverlay->show();
}

// The selection holds the proxy's indexes, whose row numbers follow the sorting, so each is mapped
// to the source before the model is asked. Several rows of one entry all appear here; callers that
// want one per entry compare keys.
QList<QuarantineItem*> QuarantineWidget::selectedItems() const
{
    QList<QuarantineItem*> items;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows(0);
    for (const QModelIndex& row : rows) {
        if (QuarantineItem* item = m_model->item(m_proxy->mapToSource(row)))
            items << item;
    }
    return items;
}

// Starts from all entries enabled, as the menu keeps what the previous selection left. A single
// busy item is enough to decide for the whole selection.
void QuarantineWidget::updateMenuState()
{
    const QList<QAction*> actions = m_menu->actions();
    enableActions(actions);
    for (const QuarantineItem* item : selectedItems()) {
        if (item->state() == QuarantineItem::Busy) {
            disableDataActions(actions);
            return;
        }
    }
}

void QuarantineWidget::onContextMenuRequested(QPoint pos)
{
    openMenu(pos, false);
}

void QuarantineWidget::openMenu(QPoint pos, bool fromKeyboard)
{
    if (m_view->selectionModel()->selectedRows(0).isEmpty())
        return;
    updateMenuState();
    // The view, the delegate and the keys all give the point in the viewport.
    const QPoint at = m_view->viewport()->mapToGlobal(pos);
    if (fromKeyboard)
        KeyboardMenu::execOnFirstEntry(m_menu, at);
    else
        m_menu->exec(at);
}

void QuarantineWidget::onHeaderContextMenuRequested(QPoint)
{
    // At the cursor, also when asked from the keyboard.
    m_columnMenu->exec(QCursor::pos());
}

bool QuarantineWidget::chooseRestoreDirectory(QString* directory)
{
    *directory = QFileDialog::getExistingDirectory(this, tr("Restore to"), QString(),
                                                   QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog gives an empty path, so false means that no folder was chosen and the
    // caller stops.
    return !directory->isEmpty();
}

bool QuarantineWidget::confirmDelete()
{
    // The wording goes by selected rows, not by distinct entries: an entry and one member of it
    // count as two.
    const int rows = m_view->selectionModel()->selectedRows(0).size();
    const QString text = rows == 1 ? tr("Are you sure you want to delete this file?")
                                   : tr("Are you sure you want to delete these files?");
    return TextManager::question(this, m_inventory->productNameManager()->productName(), text);
}

// Sorts out first what sends nothing: an entry without data, then Details, then a value missing
// from the table. Next come the questions, and a refusal returns before any key is collected. Only
// RestoreTo goes on to restoreInto(); the others send their operation here without a folder.
void QuarantineWidget::onActionTrigerred(QAction* action)
{
    const QVariant data = action->data();
    qCDebug(lcGui) << "Quarantine menu:" << data;
    if (!data.isValid())
        return;
    const auto value = data.value<QuarantineAction>();
    if (value == Details) {
        showDetails();
        return;
    }
    const auto op = entryActions().find(value);
    if (op == entryActions().end())
        return;
    QString chosen;
    if (value == RestoreTo && !chooseRestoreDirectory(&chosen))
        return;
    if (value == Delete && !confirmDelete())
        return;
    // Read after the questions: the list may have changed meanwhile. One
    // request per entry, whatever rows of it are selected.
    QList<QByteArray> keys;
    QSet<QByteArray> seen;
    for (const QuarantineItem* item : selectedItems()) {
        if (seen.contains(item->key()))
            continue;
        seen.insert(item->key());
        keys << item->key();
    }
    if (value == RestoreTo) {
        restoreInto(chosen, keys);
        return;
    }
    // The keys are copies, so the requests do not lean on items that the model may change or
    // remove while it handles an earlier one.
    for (const QByteArray& key : qAsConst(keys))
        m_model->requestAction(op->second, key);
}

// The folder and the keys are captured by value, since the answer arrives after this call has
// returned. The keys are those selected when the folder was chosen; a selection changed during the
// lookup has no effect.
void QuarantineWidget::restoreInto(const QString& chosen, const QList<QByteArray>& keys)
{
    // The folder's bytes are found by listing folders, which a share that
    // hangs holds: off the GUI thread, and not held by the program's end. An
    // answer for a page that is gone is dropped.
    const auto lookUp = [chosen] { return folderOfShownPath(chosen); };
    orv::OffThread::program().run(
        "restore folder's lookup", this, lookUp, [this, chosen, keys](const ShownFolder& folder) {
            // It is all or nothing: a folder that was found is sent with every key, as folder.path
            // and not as the text chosen in the dialog, while the other two outcomes only warn.
            switch (folder.outcome) {
            case ShownFolder::Named:
                // Only the folder: the daemon keeps the entry's own name.
                for (const QByteArray& key : keys)
                    m_model->requestAction(ov::QENTRY_ACTION_RESTORE, key, folder.path);
                return;
            case ShownFolder::Ambiguous:
                TextManager::warning(
                    this, tr("Restore to"),
                    tr("%1\nSeveral directories are shown under this name: their names differ only in "
                       "characters that cannot be displayed. Nothing was restored.\nRename one of them "
                       "and choose again.")
                        .arg(chosen));
                return;
            case ShownFolder::Missing:
                TextManager::warning(this, tr("Restore to"),
                                     tr("%1\nThe directory cannot be found. Nothing was restored.").arg(chosen));
                return;
            }
        });
}

void QuarantineWidget::showDetails()
{
    ThreatDetailsDialog dialog(m_inventory, this);
    QSet<QByteArray> seen;
    for (const QuarantineItem* item : selectedItems()) {
        // An entry and its members give one report.
        if (seen.contains(item->key()))
            continue;
        seen.insert(item->key());
        dialog.addQuarantineReport(item);
    }
    dialog.exec();
}

DotAnimatedLabel* QuarantineWidget::animationAt(const QModelIndex& sourceIndex) const
{
    return m_animations.value(QPersistentModelIndex(sourceIndex)).data();
}

// The label is kept under a persistent source index, which follows its row when rows are inserted
// or removed and does not depend on the proxy's sorting. It starts as a child of the page;
// setIndexWidget() then hands it to the view, which owns it from there and may delete it, hence
// the guarded pointers in the map.
void QuarantineWidget::startAnimation(const QModelIndex& sourceIndex)
{
    if (!sourceIndex.isValid())
        return;
    // A row asked again keeps one label.
    stopAnimation(sourceIndex);
    auto* label = new DotAnimatedLabel(this);
    label->start();
    label->setMargin(8);
    m_animations.insert(QPersistentModelIndex(sourceIndex), label);
    m_view->setIndexWidget(m_proxy->mapFromSource(sourceIndex), label);
}

// Takes the map's entry out first, then deals with the label. A null pointer means that the label
// is already gone. If the view still shows this label at the row, the view must drop it; if the
// row is not in the proxy or has another widget, the label is deleted here.
void QuarantineWidget::stopAnimation(const QModelIndex& sourceIndex)
{
    if (!sourceIndex.isValid())
        return;
    const auto found = m_animations.find(QPersistentModelIndex(sourceIndex));
    if (found == m_animations.end())
        return;
    const QPointer<DotAnimatedLabel> label = found.value();
    m_animations.erase(found);
    if (!label)
        return;
    label->stop();
    const QModelIndex shown = m_proxy->mapFromSource(sourceIndex);
    if (shown.isValid() && m_view->indexWidget(shown) == label)
        m_view->setIndexWidget(shown, nullptr); // deletes the label
    else
        delete label.data();
}

// Climbs from the labelled row until its parent is the one losing rows, then tests that ancestor's
// row. If top level rows 2 to 3 go, a label on a member of row 3 climbs to row 3 and is dropped,
// while one under row 5 stays. A label outside the parent's branch climbs to an invalid index and
// stays too. Entries whose own index is no longer valid are cleared on the way.
void QuarantineWidget::dropAnimations(const QModelIndex& parent, int first, int last)
{
    for (auto it = m_animations.begin(); it != m_animations.end();) {
        const QPersistentModelIndex& key = it.key();
        // The row itself or one of its members goes.
        QModelIndex top = key;
        while (top.isValid() && top.parent() != parent)
            top = top.parent();
        if (!key.isValid() || (top.isValid() && top.row() >= first && top.row() <= last)) {
            if (const QPointer<DotAnimatedLabel> label = it.value()) {
                label->stop();
                // Deletion waits for the event loop, since the view may still hold the label as
                // the row's widget during the removal.
                label->deleteLater();
            }
            it = m_animations.erase(it);
        } else {
            ++it;
        }
    }
}

// A reset makes all indexes invalid, so no row needs to be compared: each label still alive is
// stopped and deleted later, and the map is emptied as a whole.
void QuarantineWidget::dropAllAnimations()
{
    for (const QPointer<DotAnimatedLabel>& label : qAsConst(m_animations)) {
        if (label) {
            label->stop();
            label->deleteLater();
        }
    }
    m_animations.clear();
}
