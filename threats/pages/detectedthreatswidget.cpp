/*
 * Builds the page once, then keeps it in step with the threat model through two signals: a change
 * of state refreshes the overlay and the title, a change in the active threats the title alone. A
 * right click, the arrow of the action cell and the keyboard all end in openMenu(), which sets the
 * menu's entries for the selection and runs it. The chosen entry comes back through
 * onActionTrigerred(), which reads the selection afresh and sends the model one request per threat
 * id, or opens the report dialog. The button acts on the whole list, whatever is selected.
 */
#include "threats/pages/detectedthreatswidget.h"

#include "core/productnamemanager.h"
#include "ipc/inventory/modelinventory.h"
#include "pagekit/privilegeswidget.h"
#include "threats/model/threatsmodel.h"
#include "threats/pages/columnfitter.h"
#include "threats/pages/keyboardmenu.h"
#include "threats/pages/neutralizeactiondialog.h"
#include "threats/pages/threatdelegate.h"
#include "threats/pages/threatdetailsdialog.h"
#include "threats/threataction.h"
#include "ui/button.h"
#include "ui/customlabel.h"
#include "ui/headerview.h"
#include "ui/textmanager.h"
#include "ui/treeview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStackedLayout>
#include <QVBoxLayout>

DetectedThreatsWidget::DetectedThreatsWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_model(inventory->threatsModel())
{
    // Comes before createMenu(), which stores ov::FileAction values in the entries;
    // updateMenuState() and onActionTrigerred() later read them back out of the QVariant.
    ThreatAction::registerMetaTypes();
    createMenu();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 16, 32, 10);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);

    m_loadingOverlay = new QWidget(this);
    auto* overlayLayout = new QVBoxLayout(m_loadingOverlay);
    m_loadingAnimation = new CustomLabel(0, m_loadingOverlay);
    m_loadingAnimation->setMovieName(QStringLiteral("model_preloader.gif"));
    m_loadingText = new QLabel(tr("Updating the list, please wait…"), m_loadingOverlay);
    overlayLayout->addStretch();
    overlayLayout->addWidget(m_loadingAnimation, 0, Qt::AlignHCenter);
    overlayLayout->addWidget(m_loadingText, 0, Qt::AlignHCenter);
    overlayLayout->addStretch();

    m_titleLabel = new QLabel(tr("No threats detected"), this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setProperty("FontScale", 4);
    m_titleLabel->setProperty("FontType", 0);
    m_titleLabel->setWordWrap(true);

    m_adviceLabel = new QLabel(tr("It is recommended that all these threats be neutralized"), this);
    m_adviceLabel->hide();

    auto* titles = new QVBoxLayout;
    titles->addWidget(m_titleLabel);
    titles->addWidget(m_adviceLabel);
    header->addLayout(titles);

    m_neutralizeButton = new Button(tr("Neutralize"), this);
    m_neutralizeButton->setAutoDefault(true);
    m_neutralizeButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    header->addWidget(m_neutralizeButton, 0, Qt::AlignBottom);

    m_view = new TreeView(this);
    m_view->setAlternatingRowColors(false);
    m_view->setModel(m_model);
    m_delegate = new ThreatDelegate(ThreatsModel::ActionColumn, this);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);

    auto* headerView = new HeaderView(this);
    headerView->setStretchLastSection(true);
    m_view->setHeader(headerView);
    // A header has no sections until setHeader() gives it the view's model, so the width can be
    // set only from here on. The fitter built next takes the sizes it finds as the widths the
    // columns want.
    headerView->resizeSection(ThreatsModel::ActionColumn,
                              ThreatDelegate::textWidth(ThreatAction::fileActionText(ov::FILE_ACTION_QUARANTINE)));
    // A narrow window narrows the columns rather than scroll them.
    new ColumnFitter(m_view);

    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    // StackAll keeps both widgets shown and merely raises the current one. The overlay at index 1
    // thus lies over the list, and hiding it uncovers the rows without a change of index.
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_loadingOverlay);
    m_stack->setCurrentIndex(1);

    m_privilegesWidget = new PrivilegesWidget(m_inventory, this);

    layout->addLayout(header);
    layout->addLayout(m_stack);
    layout->addWidget(m_privilegesWidget);

    // The model may have connected before this page was built, and the signals connected below
    // would not tell of it, so the first look is read from the model directly.
    m_loadingOverlay->setVisible(m_model->state() != ThreatsModel::Connected);
    updateTitle();

    connect(m_delegate, &ThreatDelegate::menuRequest, this, &DetectedThreatsWidget::onContextMenuRequested);
    connect(m_view, &QWidget::customContextMenuRequested, this, &DetectedThreatsWidget::onContextMenuRequested);
    connect(new KeyboardMenu(m_view), &KeyboardMenu::menuRequested, this, [this](QPoint pos) { openMenu(pos, true); });
    connect(m_neutralizeButton, &QPushButton::clicked, this, &DetectedThreatsWidget::onNeutralizeClicked);
    connect(m_model, &ThreatsModel::activeThreatsChanged, this, &DetectedThreatsWidget::updateTitle);
    connect(m_model, &ThreatsModel::stateChanged, this, &DetectedThreatsWidget::onModelStateChanged);
}

// The two arrays are paired by index: a text and its action must keep the same position, as
// Quarantine does at 1. Details and the separator get no data, and this sets them apart later:
// updateMenuState() passes over them, and onActionTrigerred() takes an entry without an action as
// the wish for a report.
void DetectedThreatsWidget::createMenu()
{
    m_menu = new QMenu(this);
    const ov::FileAction actions[] = {ov::FILE_ACTION_CURE, ov::FILE_ACTION_QUARANTINE, ov::FILE_ACTION_DELETE,
                                      ov::FILE_ACTION_IGNORE};
    const QString texts[] = {tr("Cure"), tr("Quarantine"), tr("Delete"), tr("Ignore")};
    QList<QAction*> entries;
    for (int i = 0; i < 4; ++i) {
        auto* entry = new QAction(texts[i], this);
        entry->setData(QVariant::fromValue(actions[i]));
        entries << entry;
    }
    m_menu->addActions(entries);
    m_menu->addSeparator();
    m_menu->addAction(new QAction(tr("Details"), this));
    connect(m_menu, &QMenu::triggered, this, &DetectedThreatsWidget::onActionTrigerred);
}

void DetectedThreatsWidget::onModelStateChanged()
{
    m_loadingOverlay->setVisible(m_model->state() != ThreatsModel::Connected);
    updateTitle();
}

// The state is tested first, so counts are shown only from a connected model. Active threats then
// go before emptiness: with 3 active the title ends in 3 and the advice and the button appear;
// with 0 active but rows in the list it says that all are neutralized; with no rows, that none
// were detected.
void DetectedThreatsWidget::updateTitle()
{
    const int active = m_model->activeThreatsCount();
    QString title;
    bool offerNeutralize = false;
    if (m_model->state() != ThreatsModel::Connected) {
        title = tr("Threat List");
    } else if (active != 0) {
        title = tr("Threats not yet neutralized: ") + QString::number(active);
        offerNeutralize = true;
    } else if (m_model->isEmpty()) {
        title = tr("No threats detected");
    } else {
        title = tr("All detected threats are neutralized");
    }
    m_titleLabel->setText(title);
    m_adviceLabel->setVisible(offerNeutralize);
    m_neutralizeButton->setVisible(offerNeutralize);
}

// Keeps the first item met for each threat id. An archive with id 7 selected together with two of
// its members, and a file with id 9, make four rows but two items. Rows for which the model has no
// item are skipped.
QList<ThreatItem*> DetectedThreatsWidget::selectedThreats() const
{
    QList<ThreatItem*> items;
    QSet<qint64> seen;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows(0);
    for (const QModelIndex& row : rows) {
        ThreatItem* item = m_model->item(row);
        if (!item || seen.contains(item->threatId()))
            continue;
        seen.insert(item->threatId());
        items << item;
    }
    return items;
}

// The menu is reused, so every entry is enabled again before the items are looked at; from there
// the loop only disables. What stays enabled is what all items allow: if one forbids Cure and
// another Delete, Quarantine and Ignore remain.
void DetectedThreatsWidget::updateMenuState(const QList<ThreatItem*>& items)
{
    const QList<QAction*> actions = m_menu->actions();
    enableActions(actions);
    for (const ThreatItem* item : items) {
        // One neutralized or busy item settles the matter for the whole selection, whatever the
        // other items would allow.
        if (item->state() == ThreatItem::Neutralized || item->state() == ThreatItem::Busy) {
            disableDataActions(actions);
            return;
        }
        for (QAction* action : actions) {
            if (action->data().canConvert<ov::FileAction>() &&
                !item->isActionAllowed(action->data().value<ov::FileAction>()))
                action->setEnabled(false);
        }
    }
}

void DetectedThreatsWidget::onContextMenuRequested(QPoint pos)
{
    openMenu(pos, false);
}

void DetectedThreatsWidget::openMenu(QPoint pos, bool fromKeyboard)
{
    // Every member row of a threat shares its state; the allowed actions
    // differ (a member is never cured), so every selected row counts.
    QList<ThreatItem*> items;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows(0);
    for (const QModelIndex& row : rows) {
        if (ThreatItem* item = m_model->item(row))
            items << item;
    }
    // With nothing selected, or only rows that have no item, no menu opens.
    if (items.isEmpty())
        return;
    updateMenuState(items);
    items.clear(); // the menu runs an event loop: the rows may go meanwhile
    // The view, the delegate and the keys all report the point in the
    // viewport's coordinates.
    const QPoint at = m_view->viewport()->mapToGlobal(pos);
    if (fromKeyboard)
        KeyboardMenu::execOnFirstEntry(m_menu, at);
    else
        m_menu->exec(at);
}

void DetectedThreatsWidget::onActionTrigerred(QAction* action)
{
    const QVariant data = action->data();
    if (data.canConvert<ov::FileAction>()) {
        const ov::FileAction fileAction = data.value<ov::FileAction>();
        if (fileAction == ov::FILE_ACTION_DELETE) {
            const int rows = m_view->selectionModel()->selectedRows(0).size();
            const QString text = rows == 1 ? tr("Are you sure you want to delete this file?")
                                           : tr("Are you sure you want to delete these files?");
            if (!TextManager::question(this, m_inventory->productNameManager()->productName(), text))
                return;
        }
        enableActions(m_menu->actions());
        // Read after the question: the list may have changed while it was
        // open. One request per threat, whatever rows of it are selected.
        QList<qint64> ids;
        for (const ThreatItem* item : selectedThreats())
            ids << item->threatId();
        // The ids were copied first, so no item pointer is in use while the model acts on a
        // request and may change its rows.
        for (const qint64 id : qAsConst(ids))
            m_model->neutralize(id, fileAction);
        return;
    }

    // Reached by the entry that carries no action. The reports are added before exec() starts its
    // event loop, while the item pointers have just been read.
    ThreatDetailsDialog dialog(m_inventory, this);
    for (const ThreatItem* item : selectedThreats())
        dialog.addThreatReport(item);
    dialog.exec();
}

void DetectedThreatsWidget::onNeutralizeClicked()
{
    const int unset = m_model->unsetActionCount();
    // With no threat lacking an action there is nothing to ask, and the model gets the Report
    // operation, which the dialog does not offer. Otherwise the dialog's choice is sent, and a
    // cancelled dialog sends nothing.
    if (unset <= 0) {
        m_model->neutralizeAll(ov::THREAT_OP_REPORT);
        return;
    }
    NeutralizeActionDialog dialog(m_inventory, m_inventory->themeModel(), this);
    dialog.setThreatsCount(unset);
    if (dialog.exec() == QDialog::Accepted)
        m_model->neutralizeAll(dialog.selectedOp());
}
