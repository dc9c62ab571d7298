#pragma once

#include <QWidget>

class Button;
class CustomLabel;
class ElidedLabel;
class ModelInventory;
class QLabel;
class UpdaterModel;
class UpdatingWidget;

// The updates page: whether the virus databases are up to date, an update
// runs (stage, percentage, files, sizes, current file), the last attempt
// failed or the databases are outdated, when the last and the next update
// are, and whether the administrator of the anti-virus network manages the
// updates. Its one button starts, retries or interrupts an update through
// startUpdate() and stopUpdate(), which the main window connects to the
// configuration-daemon link. Keeps no state of its own; safe to destroy and
// make again at any time.
class UpdaterWidget : public QWidget
{
    Q_OBJECT

public:
    UpdaterWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    // A byte count as the page shows it ("1.00 KB"; B, KB, MB, GB).
    static QString sizeText(quint32 bytes);

    CustomLabel* iconLabel() const { return m_iconLabel; }
    UpdatingWidget* titleWidget() const { return m_titleWidget; }
    QLabel* descriptionLabel() const { return m_descriptionLabel; }
    QLabel* lastUpdateCaption() const { return m_lastUpdateCaption; }
    QLabel* lastUpdateValue() const { return m_lastUpdateValue; }
    QLabel* nextUpdateCaption() const { return m_nextUpdateCaption; }
    QLabel* nextUpdateValue() const { return m_nextUpdateValue; }
    QWidget* infoBox() const { return m_infoBox; }
    QWidget* progressBox() const { return m_progressBox; }
    QLabel* stageLabel() const { return m_stageLabel; }
    QLabel* filesLabel() const { return m_filesLabel; }
    QLabel* currentFileCaption() const { return m_currentFileCaption; }
    ElidedLabel* currentFileLabel() const { return m_currentFileLabel; }
    CustomLabel* noticeLabel() const { return m_noticeLabel; }
    Button* actionButton() const { return m_actionButton; }

signals:
    // The user asked to start (or retry) an update.
    void startUpdate();
    // The user asked to interrupt the running update.
    void stopUpdate();

public slots:
    // Redraws the page from the model.
    void onUpdateState();
    // Shows the next update time (also while the row is hidden).
    void onUpdateNextTime();

private:
    void onActiveButtonClicked();
    void fillLastUpdate();
    void fillStage();
    void setPicture(const QString& name, bool animated);

    ModelInventory* m_inventory;
    UpdaterModel* m_model;
    CustomLabel* m_iconLabel = nullptr;
    UpdatingWidget* m_titleWidget = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_lastUpdateCaption = nullptr;
    QLabel* m_lastUpdateValue = nullptr;
    QLabel* m_nextUpdateCaption = nullptr;
    QLabel* m_nextUpdateValue = nullptr;
    QWidget* m_infoBox = nullptr;
    QLabel* m_stageLabel = nullptr;
    QLabel* m_filesLabel = nullptr;
    QLabel* m_currentFileCaption = nullptr;
    ElidedLabel* m_currentFileLabel = nullptr;
    QWidget* m_progressBox = nullptr;
    CustomLabel* m_noticeLabel = nullptr;
    Button* m_actionButton = nullptr;
};
