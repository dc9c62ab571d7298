/*
 * Builds the home page and keeps its tiles in step with the component models, the installed set
 * and the daemon links. A model's state signal leads to an update method that reads the state back
 * from the inventory, and a show method turns it into text and alert. Changes of the installed set
 * go through setTileVisible(), which announces them so that the main window can refit its height.
 * A drag swaps the content for an overlay, and dropped local files leave as one scan task. The
 * inventory is read at each update, so it must outlive the page.
 */
#include "mainwindow/deskwidget.h"

#include "components/corvelmodel.h"
#include "components/gatedmodel.h"
#include "components/updatermodel.h"
#include "core/file.h"
#include "core/logging.h"
#include "core/scantask.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "ui/controlbutton.h"
#include "ui/dropindicator.h"
#include "ui/dropwidget.h"
#include "ui/linewidget.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QLocale>
#include <QMimeData>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int kLargeDropZone = 2;

// The states both monitors share: 0 running, 1 stopped, 2 error, 3 starting,
// 4 stopping.
struct MonitorState
{
    // Source text only, marked for translation; it is translated each time it is shown.
    const char* status;
    bool alert;
};

// The state number is the index, so the order of the rows matters: state 3 picks "Starting…".
// Every row but the first raises the alert, the passing states included.
constexpr MonitorState kMonitorStates[] = {
    {QT_TRANSLATE_NOOP("DeskWidget", "Running"), false},
    {QT_TRANSLATE_NOOP("DeskWidget", "Not running"), true},
    {QT_TRANSLATE_NOOP("DeskWidget", "Error"), true},
    {QT_TRANSLATE_NOOP("DeskWidget", "Starting…"), true},
    {QT_TRANSLATE_NOOP("DeskWidget", "Stopping…"), true},
};

// Another state leaves the tile as it is.
void showMonitorState(ControlButton* tile, int state)
{
    // With five rows, -1 and 5 both return here, and the tile keeps its last text and alert.
    if (state < 0 || state >= int(std::size(kMonitorStates)))
        return;
    // The lookup context is the class name, so it must stay the "DeskWidget" given in the table.
    tile->setStatusText(DeskWidget::tr(kMonitorStates[state].status));
    tile->setAlert(kMonitorStates[state].alert);
}

} // namespace

DeskWidget::DeskWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setAcceptDrops(true);
    setAutoFillBackground(true);

    m_dropIndicator = new DropIndicator(kLargeDropZone, this);
    // Possible this early because it touches just the indicator and the inventory; the tiles do
    // not exist yet.
    updateDropIndicator();
    auto* dropHolder = new QWidget(this);
    auto* dropLayout = new QVBoxLayout(dropHolder);
    dropLayout->setContentsMargins(0, 0, 0, 0);
    dropLayout->addWidget(m_dropIndicator);

    m_tilesLayout = new QVBoxLayout;
    m_tilesLayout->setSpacing(0);
    m_tilesLayout->setContentsMargins(0, 0, 0, 0);
    m_tilesLayout->addSpacing(17);

    m_corvelTile = new ControlButton(QStringLiteral("i28_guard.png"), QStringLiteral("i28_guard_alert.png"),
                                     tr("Corvel Guard"), this);
    m_gateTile = new ControlButton(QStringLiteral("i28_gate.png"), QStringLiteral("i28_gate_alert.png"),
                                   tr("Corvel Gate"), this);
    m_scannerTile = new ControlButton(QStringLiteral("i28_scanner.png"), QStringLiteral("i28_scanner_alert.png"),
                                      tr("Scanner"), this);
    m_updateTile = new ControlButton(QStringLiteral("i28_update.png"), QStringLiteral("i28_update_alert.png"),
                                     tr("Update"), this);
    m_corvelTile->setEnabled(false);
    m_gateTile->setEnabled(false);
    m_updateTile->setEnabled(false);

    connect(m_corvelTile, &QAbstractButton::clicked, this, &DeskWidget::corvelButtonClicked);
    connect(m_gateTile, &QAbstractButton::clicked, this, &DeskWidget::gatedButtonClicked);
    connect(m_scannerTile, &QAbstractButton::clicked, this, &DeskWidget::scannerButtonClicked);
    connect(m_updateTile, &QAbstractButton::clicked, this, &DeskWidget::updaterButtonClicked);
    connect(m_dropIndicator, &DropIndicator::clicked, this, &DeskWidget::dropIndicatorClicked);

    // Each tile sits right below its separator line, which shows and hides
    // with it.
    for (ControlButton* tile : {m_corvelTile, m_gateTile, m_scannerTile, m_updateTile}) {
        // setTileVisible() finds a tile's line as the layout item right before it, so nothing may
        // be put between the two.
        m_tilesLayout->addWidget(new LineWidget(QPalette::Midlight, this));
        m_tilesLayout->addWidget(tile);
    }
    // The closing line belongs to no tile and stays visible whichever tiles are hidden.
    m_tilesLayout->addWidget(new LineWidget(QPalette::Midlight, this));
    m_tilesLayout->addSpacing(26);
    m_tilesLayout->addStretch(0);

    m_tilesColumn = new QWidget(this);
    m_tilesColumn->setContentsMargins(0, 0, 0, 0);
    m_tilesColumn->setLayout(m_tilesLayout);
    m_tilesColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    m_contentWidget = new QWidget(this);
    m_contentWidget->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout(m_contentWidget);
    // The content's minimum size follows its layout, so hiding a tile lowers the height the window
    // can shrink to.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setContentsMargins(0, 0, 2, 0);
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(0);
    grid->addWidget(dropHolder, 0, 0);
    grid->addWidget(m_tilesColumn, 0, 1);

    // Overlay and content share one layout and take turns: the drag handlers show one and hide the
    // other.
    m_dropOverlay = new DropWidget(tr("Drop files here"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_contentWidget, 0, Qt::AlignTop);
    layout->addWidget(m_dropOverlay);
    layout->setSpacing(0);
    layout->setContentsMargins(22, 18, 22, 18);
    m_dropOverlay->hide();

    // The installed set may be known already, so it is read once here; the connections below bring
    // later changes. The componentsSetChanged() signals sent meanwhile reach no one, as nobody can
    // connect to the page before its constructor ends.
    InstalledAppsModel* apps = m_inventory->installedAppsModel();
    setTileVisible(m_gateTile, apps->isGatedInstalled());
    setTileVisible(m_corvelTile, apps->isCorvelInstalled());
    setTileVisible(m_updateTile, apps->isUpdateInstalled());
    setTileVisible(m_scannerTile, apps->isFcheckInstalled());
    // Gives the guard and gate tiles their first texts, while the scanner and update tiles stay
    // disabled until a daemon link connects.
    setComponentsEnabled(false);

    connect(m_inventory->corvelModel(), &CorvelModel::stateChanged, this, &DeskWidget::updateCorvelLabel);
    connect(m_inventory->updaterModel(), &UpdaterModel::stateChanged, this, &DeskWidget::updateUpdaterLabel);
    connect(m_inventory->gateDModel(), &GateDModel::stateChanged, this, &DeskWidget::updateGatedLabel);
    ConnectionManager* connections = m_inventory->connectionManager();
    // setComponentsEnabled() does not announce anything itself, so the signal is sent here to let
    // the window refit.
    connect(connections, &ConnectionManager::configDConnected, this, [this] {
        setComponentsEnabled(true);
        emit componentsSetChanged();
    });
    connect(connections, &ConnectionManager::fileCheckConnected, this, [this] { setComponentsEnabled(true); });
    // This tile depends on the installed set and on the link's error together, so all three
    // signals lead to one method that reads both again.
    connect(apps, &InstalledAppsModel::fcheckInstalledChanged, this, &DeskWidget::updateScannerTile);
    connect(connections, &ConnectionManager::fileCheckDisconnected, this, &DeskWidget::updateScannerTile);
    connect(connections, &ConnectionManager::fileCheckConnected, this, &DeskWidget::updateScannerTile);
    connect(apps, &InstalledAppsModel::corvelInstalledChanged, this,
            [this](bool installed) { setTileVisible(m_corvelTile, installed); });
    connect(apps, &InstalledAppsModel::updateInstalledChanged, this,
            [this](bool installed) { setTileVisible(m_updateTile, installed); });
    connect(apps, &InstalledAppsModel::gatedInstalledChanged, this,
            [this](bool installed) { setTileVisible(m_gateTile, installed); });
}

// Shows or hides a tile together with its separator line. The signal goes out even when nothing
// changed; the main window gathers several in a row into one fit.
void DeskWidget::setTileVisible(QWidget* tile, bool visible)
{
    const int index = m_tilesLayout->indexOf(tile);
    // indexOf() gives -1 for a widget outside the layout, which then has no line to switch. The
    // layout starts with a spacing, a line and the guard tile, so that tile has index 2 and its
    // line index 1.
    if (index > 0) {
        // widget() is null for a spacing item, hence the check.
        if (QWidget* line = m_tilesLayout->itemAt(index - 1)->widget())
            line->setVisible(visible);
    }
    tile->setVisible(visible);
    emit componentsSetChanged();
}

// An error of the link raises the alert but leaves the tile in place, since visibility follows the
// installed set alone. The drop zone depends on the same two facts and is refreshed with it.
void DeskWidget::updateScannerTile()
{
    setTileVisible(m_scannerTile, m_inventory->installedAppsModel()->isFcheckInstalled());
    m_scannerTile->setAlert(m_inventory->connectionManager()->fileCheckError() != 0);
    updateDropIndicator();
}

// The flag governs the scanner and update tiles only. The guard and gate tiles are enabled by
// their label updates, whatever the flag says.
void DeskWidget::setComponentsEnabled(bool enabled)
{
    updateCorvelLabel();
    updateGatedLabel();
    m_scannerTile->setEnabled(enabled);
    m_updateTile->setEnabled(enabled);
    updateDropIndicator();
}

void DeskWidget::updateDropIndicator()
{
    // An error code of 0 means no error; a component that is not installed makes the drop zone
    // unavailable even then.
    const bool available = m_inventory->installedAppsModel()->isFcheckInstalled()
                           && m_inventory->connectionManager()->fileCheckError() == 0;
    m_dropIndicator->setScannerAvailable(available);
    m_dropIndicator->setEnabled(available);
}

void DeskWidget::updateCorvelLabel()
{
    showCorvelState(m_inventory->corvelModel()->state());
}

void DeskWidget::updateGatedLabel()
{
    showGatedState(m_inventory->gateDModel()->state());
}

// Reads all four values together, because the title may depend on the times as well as on the
// state.
void DeskWidget::updateUpdaterLabel()
{
    const UpdaterModel* updater = m_inventory->updaterModel();
    showUpdaterState(updater->state(), updater->progress(), updater->lastSuccessTime(), updater->basesReleaseTime());
}

// A state outside the table still enables the tile but leaves its text and alert alone.
void DeskWidget::showCorvelState(int state)
{
    m_corvelTile->setEnabled(true);
    showMonitorState(m_corvelTile, state);
}

// Adds state 5 to the shared ones and, unlike the guard tile, reacts to higher numbers: 7 clears
// the text and raises the alert, while -1 changes neither. It can show the tile but never hides
// it; that is left to the installed set.
void DeskWidget::showGatedState(int state)
{
    m_gateTile->setEnabled(true);
    if (state == 5) {
        m_gateTile->setStatusText(tr("Custom settings"));
        m_gateTile->setAlert(false);
    } else if (state > 5) {
        m_gateTile->setStatusText(QString());
        m_gateTile->setAlert(true);
    } else {
        showMonitorState(m_gateTile, state);
    }
    // A running web monitor shows its tile whatever the installed set says
    // (its separator line stays as it is).
    if (state == 0 || state == 5)
        m_gateTile->setVisible(true);
}

// The tile keeps what it was last given, so each path sets title, status text and alert; leaving
// one out would let an earlier state show through.
void DeskWidget::showUpdaterState(int state, int progress, const QDateTime& lastSuccess,
                                  const QDateTime& basesRelease)
{
    switch (state) {
    case 0:
        m_updateTile->setTitle(tr("Updating…"));
        // The model keeps the raw figure; more than everything is everything.
        m_updateTile->setStatusText(tr("%1%").arg(qMin(progress, 100)));
        m_updateTile->setAlert(false);
        return;
    case 2:
    case 6:
        m_updateTile->setTitle(tr("Update failed!"));
        m_updateTile->setStatusText(QString());
        m_updateTile->setAlert(true);
        return;
    case 3:
    case 7:
    case 8:
        m_updateTile->setTitle(tr("Update is required!"));
        m_updateTile->setStatusText(QString());
        m_updateTile->setAlert(true);
        return;
    default:
        break;
    }
    // The states not handled above are calm ones, described by time. A known last success wins
    // over the databases' release time, so with both set the tile says "Last update"; with neither
    // it says the databases are not available.
    m_updateTile->setAlert(false);
    if (!lastSuccess.isNull()) {
        m_updateTile->setTitle(tr("Last update"));
        // The date follows the system's locale, whatever language the translated title is in.
        m_updateTile->setStatusText(QLocale::system().toString(lastSuccess, QLocale::ShortFormat));
    } else if (basesRelease.isNull()) {
        m_updateTile->setTitle(tr("Virus databases"));
        m_updateTile->setStatusText(tr("not available"));
    } else {
        m_updateTile->setTitle(tr("Virus databases release time"));
        m_updateTile->setStatusText(QLocale::system().toString(basesRelease, QLocale::ShortFormat));
    }
}

// Ends a drag for both handlers: Qt sends either a leave or a drop, not both, so each has to bring
// the content back itself.
void DeskWidget::showContent()
{
    m_dropOverlay->hide();
    m_contentWidget->show();
}

void DeskWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Refused before anything is swapped, so a drag of text or of remote links leaves the page as
    // it looks.
    if (!hasLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    qCDebug(lcGui) << "Scanner: Drag enter event";
    m_dropOverlay->show();
    m_contentWidget->hide();
    // Without acceptance Qt would not deliver the drop to this page.
    event->acceptProposedAction();
}

void DeskWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    qCDebug(lcGui) << "Scanner: Drag leave event";
    showContent();
    event->accept();
}

void DeskWidget::dropEvent(QDropEvent* event)
{
    qCDebug(lcGui) << "Scanner: Drop event";
    // Done before the files are looked at, so that the early return below cannot leave the overlay
    // up.
    showContent();
    event->acceptProposedAction();
    // Read out while the event is being handled, because the mime data belongs to the drag and may
    // be gone afterwards.
    const FileList files = fileListFromMimeData(event->mimeData());
    if (files.isEmpty())
        return;
    qCDebug(lcGui) << "Scanner: Drop event accepted";
    // The main window connects this signal straight to the scan manager, so a drop starts its scan
    // without a further question from this page.
    emit dataReceived(ScanTask::pathsScanTask(files));
}
