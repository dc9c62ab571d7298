/*
 * Shows the server messages as a table above the text of the selected one, with a filter panel
 * that can lie over both. Filter changes go from the panel through onFilterChanged to the model;
 * the model's signals come back and redraw the overlay, while selection changes redraw the message
 * text. Deleting and marking go to the model as requests, and deletions ask first through confirm.
 * If every loaded row is selected, these actions cover all messages that match the filter. confirm
 * runs a nested event loop, so the code after it must allow for changed rows or a destroyed page.
 */
#include "components/pages/srvmessageswidget.h"

#include "components/pages/srvmessagesfilterwidget.h"
#include "components/srvmessagesmodel.h"
#include "ui/customlabel.h"
#include "ui/textmanager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedLayout>
#include <QTableView>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// Outlives the page, so a page made anew goes on from the last serial instead of starting over. It
// has no lock, so nextSerial must stay on one thread.
uint64_t g_lastPageSerial = 0;

// StackAll keeps the stacked widgets visible together, the current one on top. An overlay is then
// shown or hidden by itself, without switching the layout's current widget.
QStackedLayout* overlayStack(QWidget* area)
{
    auto* stack = new QStackedLayout(area);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    return stack;
}

} // namespace

// Each part is built before the first update that uses it: updateTableOverlay needs the overlay's
// labels, and updateDetail needs the table's selection model. The last call,
// onFilterChanged(true), gives the model its first filter, writes the filter line and hides the
// panel.
SrvMessagesWidget::SrvMessagesWidget(SrvMessagesModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    m_content = new QWidget(this);

    m_title = new QLabel(tr("Server Messages"), m_content);
    m_title->setWordWrap(true);
    m_title->setProperty("FontScale", 4);
    m_title->setProperty("FontType", 0);

    m_filterLine = new QWidget(m_content);
    auto* filterLayout = new QHBoxLayout(m_filterLine);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->setSpacing(0);
    auto* filterIcon = new CustomLabel(0, m_filterLine);
    filterIcon->setFixedSize(22, 22);
    filterIcon->setImageName(QStringLiteral("i22_filter.png"));
    m_filterText = new CustomLabel(0, m_filterLine);
    m_filterText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    filterLayout->addWidget(filterIcon);
    filterLayout->addWidget(m_filterText);

    m_filterPanel = new QWidget(this);
    m_filterWidget = new SrvMessagesFilterWidget(m_filterPanel);
    auto* panelLayout = new QVBoxLayout(m_filterPanel);
    panelLayout->setContentsMargins(10, 4, 20, 10);
    // The panel lies over the filter line, below the title, whatever the
    // title's font makes of its height (see eventFilter).
    m_panelSpacer = new QSpacerItem(0, m_title->sizeHint().height(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    panelLayout->addSpacerItem(m_panelSpacer);
    panelLayout->addWidget(m_filterWidget);
    panelLayout->addStretch();

    m_tableArea = new QWidget;
    m_tableArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QStackedLayout* tableStack = overlayStack(m_tableArea);
    m_table = new QTableView(m_tableArea);
    // setModel gives the table a new selection model. The connection to selectionChanged further
    // down therefore has to come after it, and another setModel would need a new connection.
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setAlternatingRowColors(false);
    QHeaderView* header = m_table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setTextElideMode(Qt::ElideRight);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    // The columns always share the width equally.
    header->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->hide();
    // Newest first; enabling the sorting hands the order to the model.
    header->setSortIndicator(SrvMessagesModel::DateColumn, Qt::DescendingOrder);
    m_table->setSortingEnabled(true);

    m_tableOverlay = new QWidget(m_tableArea);
    auto* tableOverlayLayout = new QVBoxLayout(m_tableOverlay);
    m_animation = new CustomLabel(0, m_tableOverlay);
    m_animation->setMovieName(QStringLiteral("model_preloader.gif"));
    m_stateText = new QLabel(m_tableOverlay);
    tableOverlayLayout->addStretch();
    tableOverlayLayout->addWidget(m_animation, 0, Qt::AlignHCenter);
    tableOverlayLayout->addWidget(m_stateText, 0, Qt::AlignHCenter);
    tableOverlayLayout->addStretch();
    tableStack->addWidget(m_table);
    tableStack->addWidget(m_tableOverlay);
    tableStack->setCurrentWidget(m_tableOverlay);
    updateTableOverlay();

    // Made without a parent, like m_tableArea; the splitter takes ownership of both when they are
    // added.
    m_detailArea = new QWidget;
    QStackedLayout* detailStack = overlayStack(m_detailArea);
    m_detail = new QTextBrowser(m_detailArea);
    m_detail->document()->setDocumentMargin(10);
    m_detail->setAutoFillBackground(true);
    // Links open outside the program instead of being loaded into this browser.
    m_detail->setOpenExternalLinks(true);
    m_detail->setReadOnly(true);
    m_detail->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    m_detailOverlay = new QWidget(m_detailArea);
    auto* detailOverlayLayout = new QVBoxLayout(m_detailOverlay);
    m_selectionText = new QLabel(m_detailOverlay);
    detailOverlayLayout->addStretch();
    detailOverlayLayout->addWidget(m_selectionText, 0, Qt::AlignHCenter);
    detailOverlayLayout->addStretch();
    detailStack->addWidget(m_detail);
    detailStack->addWidget(m_detailOverlay);
    detailStack->setCurrentWidget(m_detailOverlay);
    updateDetail();

    m_menu = new QMenu(this);
    connect(m_menu->addAction(tr("Select all")), &QAction::triggered, this, &SrvMessagesWidget::selectAll);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Delete selected")), &QAction::triggered, this, &SrvMessagesWidget::deleteSelected);
    connect(m_menu->addAction(tr("Mark selected as read")), &QAction::triggered, this,
            &SrvMessagesWidget::markSelectedAsRead);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Clear message database")), &QAction::triggered, this,
            &SrvMessagesWidget::clearDatabase);

    auto* splitter = new QSplitter(Qt::Vertical, m_content);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_tableArea);
    splitter->addWidget(m_detailArea);
    // The list first: the text of one message needs less room.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);

    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(22, 16, 32, 10);
    contentLayout->setSpacing(12);
    contentLayout->addWidget(m_title);
    contentLayout->addWidget(m_filterLine);
    contentLayout->addWidget(splitter);

    // Content and panel share the whole page area, the panel on top. While it is hidden, the
    // content below can be used.
    auto* stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(m_content);
    stack->addWidget(m_filterPanel);
    stack->setCurrentWidget(m_filterPanel);

    connect(m_filterText, &QLabel::linkActivated, this, &SrvMessagesWidget::showFilterPanel);
    connect(m_filterWidget, &SrvMessagesFilterWidget::filterChanged, this, &SrvMessagesWidget::onFilterChanged);
    // The filter widget asks without a serial; the page adds one before it passes the request on.
    connect(m_filterWidget, &SrvMessagesFilterWidget::getServersList, this,
            [this] { emit getServersList(nextSerial()); });
    connect(m_filterWidget, &SrvMessagesFilterWidget::getStationsList, this,
            [this] { emit getStationsList(nextSerial()); });
    connect(m_model, &SrvMessagesModel::stateChanged, this, &SrvMessagesWidget::updateTableOverlay);
    // Rows also come and go between state changes (pages, live notices).
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SrvMessagesWidget::updateTableOverlay);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SrvMessagesWidget::updateTableOverlay);
    // This must run before the insertion, while rowCount still gives the old number. With 50 of 50
    // rows selected the selection is cleared; with 49 of 50 it stays. On an empty table the sizes
    // are 0 and 0, and there is nothing to clear.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        // A selection of everything must not grow to rows nobody chose.
        if (m_table->selectionModel()->selectedRows().size() == m_model->rowCount())
            m_table->clearSelection();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SrvMessagesWidget::updateDetail);
    connect(m_table, &QWidget::customContextMenuRequested, this, &SrvMessagesWidget::onContextMenu);

    m_filterLine->installEventFilter(this);
    // The widget starts with its default filter, so this call hands the model the default filter.
    onFilterChanged(true);
}

// Keeps the panel's top edge level with the filter line, which moves when the title wraps or its
// font changes. The panel's own top margin is subtracted: a line that starts at 58 with a margin
// of 4 needs a spacer of 54. The event is only watched and goes on to the line.
bool SrvMessagesWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filterLine && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const int height = qMax(0, m_filterLine->geometry().top() - m_filterPanel->layout()->contentsMargins().top());
        // Acts only on a real change. changeSize alone does not move anything: the layout must be
        // invalidated to take up the new size.
        if (m_panelSpacer->sizeHint().height() != height) {
            m_panelSpacer->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
            m_filterPanel->layout()->invalidate();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// One counter serves both kinds of request, so a server request and a station request draw from
// the same sequence.
uint64_t SrvMessagesWidget::nextSerial()
{
    g_lastPageSerial = SrvMessagesModel::serialAfter(g_lastPageSerial);
    return g_lastPageSerial;
}

QString SrvMessagesWidget::tableOverlayText() const
{
    return m_stateText->text();
}

// isHidden tells whether the label itself was hidden, so the answer does not depend on the page
// being on screen. It can be true while rows are shown, because then only the overlay around the
// label is hidden.
bool SrvMessagesWidget::isTableAnimationShown() const
{
    return !m_animation->isHidden();
}

QString SrvMessagesWidget::detailOverlayText() const
{
    return m_selectionText->text();
}

// The serial is not compared, so whichever answer arrives last fills the list.
void SrvMessagesWidget::onServersList(uint64_t serial, const RepeatedString& servers)
{
    Q_UNUSED(serial)
    m_filterWidget->onServersList(servers);
}

void SrvMessagesWidget::onStationsList(uint64_t serial, const RepeatedString& stations)
{
    Q_UNUSED(serial)
    m_filterWidget->onStationsList(stations);
}

// Used as the title of confirmation boxes opened from now on; a box already open keeps its title.
void SrvMessagesWidget::onProductNameUpdated(const QString& name)
{
    m_productName = name;
}

// The panel was only hidden, not destroyed, so it comes back with the state it had when it closed.
void SrvMessagesWidget::showFilterPanel()
{
    m_filterPanel->show();
}

// After Apply or Reset the model gets the new filter and the line its new text. After Cancel the
// model's filter stands, so only the panel is hidden and no new list is asked for.
void SrvMessagesWidget::onFilterChanged(bool changed)
{
    if (changed) {
        m_model->setFilter(m_filterWidget->filter());
        const QString prefix = m_filterWidget->isDefault() ? tr("Filter: Default (All today's messages)")
                                                           : tr("Filter: Custom (Specified by user)");
        m_filterText->setLinkText(prefix + QLatin1Char(' '), tr("Edit"), QStringLiteral("#"));
    }
    m_filterPanel->hide();
}

// Rows win over the loading state: as soon as one row exists the overlay goes, even if loading
// continues. The text is set only for an empty table, since nobody sees it otherwise.
void SrvMessagesWidget::updateTableOverlay()
{
    const bool empty = m_model->rowCount() == 0;
    if (empty) {
        m_stateText->setText(m_model->isLoaded() ? tr("There are no server messages")
                                                 : tr("Updating the list, please wait…"));
    }
    m_animation->setVisible(!m_model->isLoaded());
    m_tableOverlay->setVisible(empty);
}

// Runs on each selection change. Exactly one selected row shows its message and, if unread, marks
// it as read; none or several show a line of text over the emptied browser, such as the count for
// three rows.
void SrvMessagesWidget::updateDetail()
{
    m_detail->clear();
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.size() == 1) {
        m_detailOverlay->hide();
        // A copy, so the uuid passed to markAsRead stays valid if the model alters its row during
        // the call.
        const auto n = rows.first().data(Qt::UserRole).value<cx::Notification>();
        // Server texts: the subject escaped, the body as plain text.
        m_detail->setHtml(QStringLiteral("<b>%1</b> ").arg(QString::fromStdString(n.subject()).toHtmlEscaped()));
        // insertText takes its text literally, so markup in a body appears as typed characters.
        QTextCursor cursor(m_detail->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n\n") + QString::fromStdString(n.body()));
        if (!n.is_read())
            m_model->markAsRead(n.uuid());
        return;
    }
    m_selectionText->setText(rows.isEmpty() ? tr("No message is selected")
                                            : tr("%n messages are selected", "", rows.size()));
    m_detailOverlay->show();
}

// The position is in the viewport's coordinates, not those of the table with its header, so the
// viewport maps it. popup returns at once; the actions run later through their connections.
void SrvMessagesWidget::onContextMenu(const QPoint& position)
{
    if (!m_table->selectionModel()->hasSelection())
        return;
    m_menu->popup(m_table->viewport()->mapToGlobal(position));
}

// Reads the model at the time of the call. Row numbers shift as messages come and go, so callers
// keep the uuids and not the rows.
RepeatedUuid SrvMessagesWidget::selectedUuids() const
{
    RepeatedUuid uuids;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        *uuids.Add() = m_model->notification(index.row()).uuid();
    return uuids;
}

// An empty table also gives true, as 0 equals 0. Callers therefore test hasSelection first.
bool SrvMessagesWidget::everyRowSelected() const
{
    return m_table->selectionModel()->selectedRows().size() == m_model->rowCount();
}

void SrvMessagesWidget::selectAll()
{
    m_table->selectAll();
}

// With every row selected the model is asked for all matching messages, which includes those not
// loaded; otherwise only the selected uuids are sent.
void SrvMessagesWidget::markSelectedAsRead()
{
    if (!m_table->selectionModel()->hasSelection())
        return;
    if (everyRowSelected())
        m_model->markAllMatchingAsRead();
    else
        m_model->requestMarkAsRead(selectedUuids());
}

void SrvMessagesWidget::deleteSelected()
{
    if (!m_table->selectionModel()->hasSelection())
        return;
    // What the question counts is what goes, taken now: the box runs its own
    // event loop, and rows come and go under it (another client, the
    // server's retention). Every row selected means every matching message,
    // also those not loaded.
    std::vector<std::string> asked;
    // With 20 rows loaded and selected out of 300 matching messages, asked holds 300 uuids and the
    // question says 300. The strings are copied, so later changes in the model do not touch them.
    if (everyRowSelected()) {
        asked.assign(m_model->matchingUuids().begin(), m_model->matchingUuids().end());
    } else {
        const RepeatedUuid selected = selectedUuids();
        asked.assign(selected.begin(), selected.end());
    }
    const int count = int(asked.size());
    const QString question = count == 1 ? tr("Are you sure you want to delete message?")
                                        : tr("Are you sure you want to delete %n messages?", "", count);
    if (!confirm(tr("If you delete a message, it is permanently lost."), question, tr("Delete")))
        return;
    // Less those gone meanwhile; nothing that came meanwhile.
    m_model->requestRemoveRemaining(asked);
}

// Works on the whole database: neither the selection nor the filter plays a part.
void SrvMessagesWidget::clearDatabase()
{
    if (confirm(tr("If you clear the database, all stored messages are permanently lost."),
                tr("Are you sure you want to clear the message database?"), tr("Clear")))
        m_model->requestRemoveAll();
}

// Returns true only if the page still exists and the answer was not Cancel. On false the caller
// must return without touching members, since the page may be gone.
bool SrvMessagesWidget::confirm(const QString& text, const QString& question, const QString& okText)
{
    QPointer<SrvMessagesWidget> self(this);
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, m_productName, text,
                                                QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(question);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    QAbstractButton* cancel = box->button(QMessageBox::Cancel);
    ok->setText(okText);
    // Only the caption becomes No; the button's role and code stay Cancel, which the comparison at
    // the end relies on.
    cancel->setText(TextManager::buttonText(QMessageBox::No));
    ok->setIcon(QIcon());
    cancel->setIcon(QIcon());
    // Enter and Escape both lead to Cancel, so a message is lost only after a deliberate choice of
    // the other button.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    const int answer = box->exec();
    // The page (and the box with it) may have gone meanwhile, with the
    // server-messages tool.
    if (!self)
        return false;
    // Reached only with the page alive. The pointer is null if the box was destroyed in the
    // meantime, and deleting null does nothing.
    delete box;
    return answer != QMessageBox::Cancel;
}
