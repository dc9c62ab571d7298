#pragma once

#include <QSharedPointer>
#include <QWidget>

class Button;
class CustomChooseWidget;
class DropIndicator;
class ModelInventory;
class PrivilegesWidget;
class QStackedWidget;
class ScanButton;
class ScanObjectsModel;
class ScanTask;

// The scanner's start page: Express and Full scan and a drop zone on the
// main view; the custom view with the standard options and the user's files
// and directories, and its Scan button. Files dropped on the main view are
// scanned at once; on the custom view they join the list. Every scan leaves
// the page as a task in scanRequest(). The custom choice, check marks
// included, is kept in the settings store from one run to the next.
class ScanWidget : public QWidget
{
    Q_OBJECT
public:
    ScanWidget(ModelInventory* inventory, QWidget* parent = nullptr);
    // Stores the custom choice.
    ~ScanWidget() override;

    enum View { MainView = 0, CustomView = 1 };
    View currentView() const;
    bool isDropAreaShown() const;

    ScanButton* expressButton() const { return m_expressButton; }
    ScanButton* fullButton() const { return m_fullButton; }
    Button* scanButton() const { return m_scanButton; }
    DropIndicator* dropIndicator() const { return m_dropIndicator; }
    CustomChooseWidget* chooser() const { return m_chooser; }
    ScanObjectsModel* objectsModel() const { return m_objectsModel; }

signals:
    void scanRequest(QSharedPointer<ScanTask> task);

public slots:
    void goToMainView();
    void goToCustomView();
    void onCloseScan();
    void onExpressButtonClicked();
    void onFullButtonClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void onAddButtonClicked();
    void changeScanButtonState();
    void updateState();

private:
    QWidget* createCustomView();
    void onScanButtonClicked();
    void showStack();
    void forwardToChooser(QEvent* event);

    ModelInventory* const m_inventory;
    ScanButton* m_expressButton = nullptr;
    ScanButton* m_fullButton = nullptr;
    Button* m_scanButton = nullptr;
    DropIndicator* m_dropIndicator = nullptr;
    QWidget* m_dropArea = nullptr;
    PrivilegesWidget* m_privilegesWidget = nullptr;
    QStackedWidget* m_stack = nullptr;
    CustomChooseWidget* m_chooser = nullptr;
    ScanObjectsModel* m_objectsModel = nullptr;
};
