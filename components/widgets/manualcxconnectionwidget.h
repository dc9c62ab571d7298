#pragma once

#include "cxconnection.pb.h"

#include <QString>
#include <QWidget>

class ClickableExpandLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Settings;

// The form in which the user names a central protection server (address,
// port, the server's certificate file) and, folded away, the workstation's
// ID, password and the "newbie" choice. It remembers the address, port,
// certificate path and ID in the settings store (section CX), never the
// password, and fills the connection record that a connect request carries.
// In automatic mode the server is found by the agent: address and port are
// hidden and fixed to "udp/" and "2193".
class ManualCXConnectionWidget : public QWidget
{
    Q_OBJECT

public:
    // Certificate files larger than this are refused, not read.
    static constexpr qint64 kMaxCertificateSize = 1024 * 1024;

    ManualCXConnectionWidget(Settings* settings, QWidget* parent = nullptr);

    // Switches automatic detection of the server on or off; off brings back
    // the stored address and port.
    void setAutoMode(bool on);
    bool isAutoMode() const { return m_autoMode; }
    // Whether a connection can be attempted: always in automatic mode, else
    // once an address is given.
    bool isConnectable() const;
    // Stores address and port (not in automatic mode), the certificate path
    // and the ID; removes a password that an older version stored.
    void save();
    // Fills `connection` from the inputs. False when the certificate file
    // cannot be read (the input is then emptied) or is too large; `error`
    // then says which.
    bool fillConnection(ov::CXConnection* connection, QString* error = nullptr);

    QLineEdit* addressEdit() const { return m_addressEdit; }
    QLineEdit* portEdit() const { return m_portEdit; }
    QLineEdit* certificateEdit() const { return m_certificateEdit; }
    QPushButton* browseButton() const { return m_browseButton; }
    ClickableExpandLabel* expander() const { return m_expander; }
    QWidget* authenticationBox() const { return m_authenticationBox; }
    QLineEdit* idEdit() const { return m_idEdit; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    QCheckBox* newbieBox() const { return m_newbieBox; }

    // The clear text of a password stored by an older version (base64 of
    // the UTF-8 bytes, each combined with one fixed byte); empty for none.
    static QString decodeStoredPassword(const QString& stored);

signals:
    // The address text changed; `connectivity` is isConnectable().
    void connectivityChanged(bool connectivity);

private:
    void onNewbieClicked();
    void onBrowse();
    void showStoredServer();

    Settings* m_settings;
    bool m_autoMode = false;
    QLabel* m_addressLabel = nullptr;
    QLabel* m_portLabel = nullptr;
    QLabel* m_colonLabel = nullptr;
    QLineEdit* m_addressEdit = nullptr;
    QLineEdit* m_portEdit = nullptr;
    QLineEdit* m_certificateEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    ClickableExpandLabel* m_expander = nullptr;
    QWidget* m_authenticationBox = nullptr;
    QLineEdit* m_idEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_newbieBox = nullptr;
};
