#pragma once

#include <QDateTime>
#include <QSharedPointer>
#include <QWidget>

class ControlButton;
class DropIndicator;
class DropWidget;
class ModelInventory;
class QVBoxLayout;
class ScanTask;

// The home page: a large drop zone beside a column of component tiles (file
// monitor, web monitor, scanner, updates). Each tile names its component and
// its condition and switches to its alert picture when the component needs
// attention; a click asks the main window for that component's page. Local
// files dropped on the page become a scan task. Keeps no state of its own:
// it reads the inventory's models whenever they signal.
class DeskWidget : public QWidget
{
    Q_OBJECT

public:
    DeskWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    void setTileVisible(QWidget* tile, bool visible);
    void updateScannerTile();
    void setComponentsEnabled(bool enabled);

    // The tile texts by component state: the file monitor and the web
    // monitor (0 running, 1 stopped, 2 error, 3 starting, 4 stopping; the
    // web monitor's 5 is running with server or manual settings) and the
    // updater (its model's state, progress and times).
    void showCorvelState(int state);
    void showGatedState(int state);
    void showUpdaterState(int state, int progress, const QDateTime& lastSuccess, const QDateTime& basesRelease);

    ControlButton* corvelTile() const { return m_corvelTile; }
    ControlButton* scannerTile() const { return m_scannerTile; }
    ControlButton* updateTile() const { return m_updateTile; }
    ControlButton* gateTile() const { return m_gateTile; }
    DropIndicator* dropIndicator() const { return m_dropIndicator; }
    DropWidget* dropOverlay() const { return m_dropOverlay; }
    QWidget* contentWidget() const { return m_contentWidget; }

signals:
    void dataReceived(QSharedPointer<ScanTask> task);
    void gatedButtonClicked();
    void corvelButtonClicked();
    void scannerButtonClicked();
    void updaterButtonClicked();
    void dropIndicatorClicked();
    void componentsSetChanged();

public slots:
    void updateDropIndicator();
    // Each tile of a component from its model.
    void updateCorvelLabel();
    void updateGatedLabel();
    void updateUpdaterLabel();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showContent();

    ModelInventory* m_inventory = nullptr;
    ControlButton* m_corvelTile = nullptr;
    ControlButton* m_scannerTile = nullptr;
    ControlButton* m_updateTile = nullptr;
    ControlButton* m_gateTile = nullptr;
    DropIndicator* m_dropIndicator = nullptr;
    QVBoxLayout* m_tilesLayout = nullptr;
    DropWidget* m_dropOverlay = nullptr;
    QWidget* m_contentWidget = nullptr;
    QWidget* m_tilesColumn = nullptr;
};
