#pragma once

#include "proxy.pb.h"

#include <QDialog>

class ModelInventory;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The modal dialog "Proxy server settings": whether the updater uses a proxy,
// and its host, port, user name and password. It reads the update proxy from
// the configuration cache when it opens and sends a whole new record on OK;
// Cancel sends nothing. The fields are the dialog's only state.
class ProxyDialog : public QDialog
{
    Q_OBJECT

public:
    ProxyDialog(ModelInventory* inventory, QWidget* parent = nullptr);

    // The record that the fields describe, as OK sends it.
    ov::Proxy proxyFromForm() const;

    QCheckBox* useProxyCheck() const { return m_useProxyCheck; }
    QLineEdit* hostEdit() const { return m_hostEdit; }
    QLineEdit* portEdit() const { return m_portEdit; }
    QLineEdit* loginEdit() const { return m_loginEdit; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    QWidget* fieldsBox() const { return m_fieldsBox; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public slots:
    // Fills the fields from the update proxy in force.
    void fillForm();
    // The check box was clicked: unchecked empties the fields.
    void onUseProxyToggled();
    // OK is offered for no proxy, or for an acceptable host and port.
    void checkOkButton();
    // Sends the record and closes the dialog.
    void onOkButtonClicked();

private:
    ModelInventory* m_inventory;
    QCheckBox* m_useProxyCheck = nullptr;
    QLineEdit* m_hostEdit = nullptr;
    QLineEdit* m_portEdit = nullptr;
    QLineEdit* m_loginEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QWidget* m_fieldsBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
