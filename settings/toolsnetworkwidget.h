#pragma once

#include "error.pb.h"

#include <QWidget>

#include <functional>

class ModelInventory;
class QCheckBox;
class QPushButton;
class CustomLabel;

// The "Network" settings page: whether the firewall checks the traffic of
// encrypted connections, and the export of the web monitor's root
// certificate, which the configuration daemon hands out on request, to a file
// the user adds to the trusted certificates of browsers and mail programs.
class ToolsNetworkWidget : public QWidget
{
    Q_OBJECT

public:
    // Asks for the file to write; an empty answer means cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;

    ToolsNetworkWidget(ModelInventory* inventory, QWidget* parent);

    // Replaces the save dialog (tests answer it themselves).
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // Writes the certificate's text (its bytes up to the first NUL) to
    // `path` whole or not at all: a file already there stays as it was when
    // the write fails. A symbolic link at `path` is refused.
    static bool writeCertificate(const QString& path, const QByteArray& certificate, QString* error = nullptr);

    QCheckBox* sslCheckBox() const { return m_sslCheckBox; }
    CustomLabel* certificateHint() const { return m_hint; }
    QPushButton* saveButton() const { return m_saveButton; }

private slots:
    void onUnwrapSslClicked(bool unwrapSsl);
    void onCertificateReceived(const QByteArray& cert, ov::ErrorCode code);

private:
    void onSaveClicked();
    void showError(const QString& reason);

    ModelInventory* m_inventory = nullptr;
    QCheckBox* m_sslCheckBox = nullptr;
    CustomLabel* m_hint = nullptr;
    QPushButton* m_saveButton = nullptr;
    FileChooser m_chooseFile;
};
