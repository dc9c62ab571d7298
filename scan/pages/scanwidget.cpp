/*
 * Turns clicks and dropped files into scan tasks and hands them out through scanRequest(). A stack
 * holds the main view and the custom view; the current one decides what a drag does, as a drop on
 * the main view starts a scan while the custom view passes it to the chooser. The objects model
 * carries the custom choice: it is filled from the settings at construction, edited through the
 * chooser, read when Scan is clicked, and written back by the destructor. Changes in the file
 * check connection lead to updateState(), which enables or disables the main view's controls.
 */
#include "scan/pages/scanwidget.h"

#include "core/file.h"
#include "core/logging.h"
#include "core/scantask.h"
#include "core/settings.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "pagekit/privilegeswidget.h"
#include "scan/scanobjectsmodel.h"
#include "ui/button.h"
#include "ui/chooser/customchoosedelegate.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/dropindicator.h"
#include "ui/dropwidget.h"
#include "ui/linewidget.h"
#include "ui/scanbutton.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The compact drop zone of the scanner page.
constexpr int kScannerDropZone = 1;

} // namespace

ScanWidget::ScanWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    m_objectsModel = new ScanObjectsModel(this);
    Settings* settings = inventory->settings();
    // Filled before createCustomView() is called, because the Scan button takes its first enabled
    // state from the check marks.
    m_objectsModel->setItems(settings->value(Settings::ScannerOptions, Settings::Scan).value<ScanOptions>(),
                             settings->value(Settings::ScannerObjects, Settings::Scan).value<ScanObjects>());

    setAcceptDrops(true);
    setAutoFillBackground(true);

    m_stack = new QStackedWidget(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    auto* mainView = new QWidget(m_stack);
    mainView->setContentsMargins(0, 0, 0, 0);
    // The order of adding gives the index: this page becomes 0, MainView, and the custom view
    // added below becomes 1, CustomView. The enum and these calls have to agree.
    m_stack->addWidget(mainView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 13, 24, 10);
    layout->addWidget(m_stack);

    // The drop area shares the layout with the stack and starts hidden; during a drag over the
    // main view it takes the stack's place.
    m_dropArea = new QWidget(this);
    auto* dropLayout = new QHBoxLayout(m_dropArea);
    dropLayout->setContentsMargins(0, 5, 0, 8);
    dropLayout->addWidget(new DropWidget(tr("Drop files here"), m_dropArea));
    layout->addWidget(m_dropArea);
    m_dropArea->hide();

    auto* mainLayout = new QVBoxLayout(mainView);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    m_expressButton = new ScanButton(QStringLiteral("i28_scanner.png"), tr("Express scan"),
                                     tr("Scan of critical system objects"), mainView);
    m_expressButton->setAutoDefault(true);
    m_fullButton = new ScanButton(QStringLiteral("i28_full.png"), tr("Full scan"),
                                  tr("Scan of all accessible files and directories"), mainView);
    m_fullButton->setAutoDefault(true);
    m_dropIndicator = new DropIndicator(kScannerDropZone, mainView);

    mainLayout->addWidget(m_expressButton);
    mainLayout->addWidget(new LineWidget(QPalette::Midlight, mainView));
    mainLayout->addWidget(m_fullButton);
    mainLayout->addWidget(new LineWidget(QPalette::Midlight, mainView));
    mainLayout->addSpacing(15);
    mainLayout->addWidget(m_dropIndicator);
    mainLayout->addSpacing(15);
    mainLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Maximum, QSizePolicy::Expanding));
    m_privilegesWidget = new PrivilegesWidget(inventory, mainView);
    mainLayout->addWidget(m_privilegesWidget);

    m_stack->addWidget(createCustomView());

    connect(m_dropIndicator, &DropIndicator::clicked, this, &ScanWidget::goToCustomView);
    connect(m_fullButton, &QAbstractButton::clicked, this, &ScanWidget::onFullButtonClicked);
    connect(m_expressButton, &QAbstractButton::clicked, this, &ScanWidget::onExpressButtonClicked);
    ConnectionManager* connections = inventory->connectionManager();
    connect(connections, &ConnectionManager::fileCheckConnected, this, &ScanWidget::updateState);
    connect(connections, &ConnectionManager::fileCheckDisconnected, this, &ScanWidget::updateState);

    // The signals tell of later changes only, so the present state is read once here, when all the
    // controls it touches exist.
    updateState();
}

// Needs m_stack, the view's parent, and a filled m_objectsModel. It sets m_chooser and
// m_scanButton, which the drag handlers and changeScanButtonState() use later.
QWidget* ScanWidget::createCustomView()
{
    auto* view = new QWidget(m_stack);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addSpacing(9);
    auto* title = new QLabel(tr("Custom scan"), view);
    title->setProperty("FontScale", 4);
    title->setProperty("FontType", 0);
    layout->addWidget(title);
    layout->addSpacing(4);
    auto* hint = new QLabel(tr("Select or drag and drop here objects for scan."), view);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addSpacing(7);

    m_chooser = new CustomChooseWidget(m_objectsModel, view);
    m_chooser->view()->horizontalHeader()->hide();
    m_chooser->view()->setItemDelegateForColumn(0, new CustomChooseDelegate(m_chooser));
    layout->addWidget(m_chooser);

    m_scanButton = new Button(tr("Scan"), view);
    m_scanButton->setEnabled(m_objectsModel->hasCheckedItems());
    m_scanButton->setAutoDefault(true);
    m_chooser->buttonsLayout()->addWidget(m_scanButton);
    connect(m_scanButton, &QAbstractButton::clicked, this, &ScanWidget::onScanButtonClicked);
    connect(m_objectsModel, &ScanObjectsModel::hasCheckedItemsChanged, this, &ScanWidget::changeScanButtonState);
    connect(m_chooser, &CustomChooseWidget::addButtonClicked, this, &ScanWidget::onAddButtonClicked);

    // This second privileges widget is not kept in a member; updateState() deals with the one on
    // the main view.
    layout->addWidget(new PrivilegesWidget(m_inventory, view));
    return view;
}

// The objects model is a child of this page and is deleted after this body, so it can still be
// read. The inventory and its settings have to outlive the page.
ScanWidget::~ScanWidget()
{
    Settings* settings = m_inventory->settings();
    settings->setValues({
        {Settings::ScannerOptions, Settings::Scan, QVariant::fromValue(m_objectsModel->scanOptions())},
        {Settings::ScannerObjects, Settings::Scan, QVariant::fromValue(m_objectsModel->scanObjects())},
    });
}

ScanWidget::View ScanWidget::currentView() const
{
    // Any index other than CustomView counts as the main view.
    return m_stack->currentIndex() == CustomView ? CustomView : MainView;
}

bool ScanWidget::isDropAreaShown() const
{
    // Asks for the area's own hidden flag. isVisible() would also be false whenever the page
    // itself is not on screen.
    return !m_dropArea->isHidden();
}

void ScanWidget::goToMainView()
{
    m_stack->setCurrentIndex(MainView);
}

void ScanWidget::goToCustomView()
{
    // Passing through the main view makes the next line a real change of page even when the custom
    // view is current already; a QStackedWidget does nothing when given the index it has.
    m_stack->setCurrentIndex(MainView);
    m_stack->setCurrentIndex(CustomView);
}

void ScanWidget::onCloseScan()
{
    m_stack->setCurrentIndex(MainView);
    setAcceptDrops(true);
}

void ScanWidget::onExpressButtonClicked()
{
    emit scanRequest(ScanTask::expressScanTask());
}

void ScanWidget::onFullButtonClicked()
{
    emit scanRequest(ScanTask::fullScanTask());
}

void ScanWidget::onScanButtonClicked()
{
    // Options and objects are read at the moment of the click, so the task gets the choice as it
    // stands then.
    emit scanRequest(ScanTask::customScanTask(m_objectsModel->scanOptions(), m_objectsModel->scanObjects()));
}

void ScanWidget::onAddButtonClicked()
{
    ObjectChooseDialog dialog(m_inventory->objectChooserContext(), this);
    dialog.setWindowTitle(tr("Select objects"));
    // A cancelled dialog leaves the list as it was.
    if (dialog.exec() == QDialog::Accepted)
        m_chooser->addItems(dialog.files());
}

void ScanWidget::changeScanButtonState()
{
    m_scanButton->setEnabled(m_objectsModel->hasCheckedItems());
}

// Serves both the connected and the disconnected signal: it asks the inventory again and does not
// rely on which one came. Scans are available when the file check is installed and its connection
// error is 0; with it installed and any other error, both scan buttons and the drop indicator are
// disabled. The custom view's Scan button is not touched here, as it follows the check marks.
void ScanWidget::updateState()
{
    const bool available = m_inventory->installedAppsModel()->isFcheckInstalled()
                           && m_inventory->connectionManager()->fileCheckError() == 0;
    m_expressButton->setEnabled(available);
    m_fullButton->setEnabled(available);
    m_dropIndicator->setEnabled(available);
    m_dropIndicator->setScannerAvailable(available);
    m_privilegesWidget->setInactive(false);
}

// Ends the drag display; called when the drag leaves the page and when it ends in a drop.
void ScanWidget::showStack()
{
    m_dropArea->hide();
    m_stack->show();
}

// On the custom view the chooser takes the drag: dropped files join its list.
// Handed straight to its handler: through the application a drop it does
// not accept would travel back up to this page.
void ScanWidget::forwardToChooser(QEvent* event)
{
    // QWidget::event() is protected, while QObject::event() is public, hence the cast. The call is
    // virtual, so the chooser's own handling still runs.
    static_cast<QObject*>(m_chooser)->event(event);
}

void ScanWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (currentView() == CustomView) {
        forwardToChooser(event);
        return;
    }
    // A drag without local files is refused before anything changes on the page, so the stack
    // stays in view.
    if (!hasLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    qCDebug(lcGui) << "Scanner: Drag enter event";
    // The stack gives way to the drop area until dragLeaveEvent() or dropEvent() calls
    // showStack().
    m_stack->hide();
    m_dropArea->show();
    event->acceptProposedAction();
}

void ScanWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (currentView() == CustomView) {
        forwardToChooser(event);
        return;
    }
    qCDebug(lcGui) << "Scanner: Drag leave event";
    showStack();
    event->accept();
}

void ScanWidget::dropEvent(QDropEvent* event)
{
    if (currentView() == CustomView) {
        forwardToChooser(event);
        return;
    }
    qCDebug(lcGui) << "Scanner: Drop event";
    // A drop is not followed by a leave event, so the stack has to be brought back here, before
    // the early return below.
    showStack();
    event->acceptProposedAction();
    // The list can come out empty, and then no scan is requested though the drop was accepted.
    // Otherwise all the dropped files go into a single task.
    const FileList files = fileListFromMimeData(event->mimeData());
    if (files.isEmpty() || currentView() != MainView)
        return;
    qCDebug(lcGui) << "Scanner: Drop event accepted";
    emit scanRequest(ScanTask::pathsScanTask(files));
}
