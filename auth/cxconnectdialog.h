#pragma once

#include "cxconnection.pb.h"
#include "error.pb.h"

#include <QDialog>
#include <QString>

class AuthInventory;
class CustomLabel;
class DotAnimatedWidgetContainer;
class ManualCXConnectionWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The authentication tool's dialog that connects the computer to a central
// protection server: the server typed in, detected automatically or read
// from a connection file. Connect sends one request with the parent's token;
// success closes the dialog (and the tool), a failure is shown and the user
// may try again. The station's password is sent, never stored.
class CXConnectDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Manual = 0, Automatic = 1, FromFile = 2 };

    CXConnectDialog(AuthInventory* inventory, QWidget* parent = nullptr);

    // Fills the connection of the next attempt from a connection file's
    // bytes; false when it names neither server nor certificate.
    bool parseConnectionFile(const QByteArray& data);
    const ov::CXConnection& connection() const { return m_connection; }

    QComboBox* modeCombo() const { return m_modeCombo; }
    ManualCXConnectionWidget* manualWidget() const { return m_manualWidget; }
    QLineEdit* filePathEdit() const { return m_filePathEdit; }
    QPushButton* browseButton() const { return m_browseButton; }
    QStackedWidget* pages() const { return m_pages; }
    DotAnimatedWidgetContainer* progress() const { return m_progress; }
    CustomLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* connectButton() const { return m_connectButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public slots:
    void onConnectButtonClicked();
    void onCancelButtonClicked();
    void onPrepareError(const QString& msg);

private:
    void onModeChanged(int index);
    void onBrowse();
    void onConnected(ov::ErrorCode err);

    AuthInventory* m_inventory;
    ov::CXConnection m_connection;
    QComboBox* m_modeCombo = nullptr;
    ManualCXConnectionWidget* m_manualWidget = nullptr;
    QWidget* m_filePage = nullptr;
    QLineEdit* m_filePathEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QStackedWidget* m_pages = nullptr;
    DotAnimatedWidgetContainer* m_progress = nullptr;
    CustomLabel* m_errorLabel = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
