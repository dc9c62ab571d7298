#pragma once

#include <QDateTime>
#include <QDialog>

class DotAnimatedLabel;
class ModelInventory;
class QHBoxLayout;
class QLabel;

// The About window: product name, program version, scanning engine version
// and the state of the virus databases beside the emblem. Created once by
// the main window and only hidden when closed. While the engine version is
// unknown it asks the configuration daemon for it at every opening and
// shows animated dots until it arrives.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(ModelInventory* inventory, QWidget* parent = nullptr);

    void showAbout();

    // The last row: the last successful update, else the release time of the
    // newest databases, else "not available".
    void showBasesInfo(const QDateTime& lastSuccess, const QDateTime& basesRelease);

    QString versionText() const;
    QString engineText() const;
    bool isEngineValueVisible() const;
    DotAnimatedLabel* engineProgress() const { return m_engineProgress; }
    QString basesCaption() const;
    QString basesText() const;

    // The application version up to its second dot.
    static QString shortVersion(const QString& version);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateBasesInfo();
    void updatePalette();
    void onEngineInfoChanged();
    QHBoxLayout* createRow(QLabel* caption, QLabel* value);

    ModelInventory* m_inventory = nullptr;
    QLabel* m_versionCaption = nullptr;
    QLabel* m_versionValue = nullptr;
    QLabel* m_engineCaption = nullptr;
    QLabel* m_engineValue = nullptr;
    QLabel* m_basesCaption = nullptr;
    QLabel* m_basesValue = nullptr;
    DotAnimatedLabel* m_engineProgress = nullptr;
    // An opening left the engine version unknown; the dots run while the
    // dialog is shown.
    bool m_waitingForEngine = false;
};
