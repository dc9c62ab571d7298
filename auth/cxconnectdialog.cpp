/*
 * Collects the details of a central-protection server, typed in or read from a file, and asks for
 * the connection. Connect builds m_connection and hands it to the connection manager, then returns
 * with the progress display still running. The daemon's answer arrives through
 * AuthCXModel::connected and either accepts the dialog or goes to onPrepareError(), where local
 * failures end too. The three modes share two pages, because manual and automatic mode use the
 * same widget. The inventory's init() must have run before Connect is used, as the connection
 * manager is null until then.
 */
#include "auth/cxconnectdialog.h"

#include "auth/authconnectionmanager.h"
#include "auth/authcxmodel.h"
#include "auth/authinventory.h"
#include "auth/connectionfile.h"
#include "components/widgets/manualcxconnectionwidget.h"
#include "core/errortranslator.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/dotanimatedwidgetcontainer.h"
#include "ui/fontmanager.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

CXConnectDialog::CXConnectDialog(AuthInventory* inventory, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                          | Qt::WindowStaysOnTopHint)
    , m_inventory(inventory)
{
    setWindowTitle(tr("Enable central protection"));
    setModal(true);
    // Before any child exists, so that every child gets font and palette.
    ThemeModel* theme = inventory->themeModel();
    theme->fontManager()->registerWidget(this);
    theme->colorManager()->registerWidget(this, 0);

    auto* content = new QWidget(this);
    m_modeCombo = new QComboBox(content);
    m_modeCombo->setObjectName(QStringLiteral("modeCombo"));
    // The order of the entries has to agree with the mode constants that onModeChanged() compares
    // the index with.
    m_modeCombo->addItems({tr("Set manually"), tr("Detect automatically"), tr("Load from file")});

    m_pages = new QStackedWidget(content);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_manualWidget = new ManualCXConnectionWidget(inventory->settings(), m_pages);
    m_manualWidget->setObjectName(QStringLiteral("manualWidget"));
    m_manualWidget->addressEdit()->setObjectName(QStringLiteral("addressEdit"));
    m_manualWidget->portEdit()->setObjectName(QStringLiteral("portEdit"));
    m_manualWidget->certificateEdit()->setObjectName(QStringLiteral("certificateEdit"));
    m_manualWidget->idEdit()->setObjectName(QStringLiteral("stationIdEdit"));
    m_manualWidget->passwordEdit()->setObjectName(QStringLiteral("stationPasswordEdit"));
    m_filePage = new QWidget(m_pages);
    m_filePathEdit = new QLineEdit(m_filePage);
    m_filePathEdit->setObjectName(QStringLiteral("filePathEdit"));
    m_browseButton = new QPushButton(tr("Browse\u2026"), m_filePage);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    auto* fileGrid = new QGridLayout(m_filePage);
    fileGrid->setContentsMargins(0, 0, 0, 0);
    auto* fileLabel = new QLabel(tr("Configuration file path"), m_filePage);
    fileLabel->setTextFormat(Qt::PlainText);
    fileGrid->addWidget(fileLabel, 0, 0);
    fileGrid->addWidget(m_filePathEdit, 1, 0);
    fileGrid->addWidget(m_browseButton, 1, 1);
    // The empty third row takes the spare height, which keeps the label and the path field at the
    // top of the page.
    fileGrid->setRowStretch(2, 1);
    m_pages->addWidget(m_manualWidget);
    m_pages->addWidget(m_filePage);

    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSizeConstraint(QLayout::SetFixedSize);
    contentColumn->addSpacing(12);
    contentColumn->addWidget(m_modeCombo);
    contentColumn->addSpacing(20);
    contentColumn->addWidget(m_pages);

    m_progress = new DotAnimatedWidgetContainer(content, this);
    m_progress->setObjectName(QStringLiteral("progress"));

    m_errorLabel = new CustomLabel(1, this);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_errorLabel->setText(tr("Cannot connect to the central protection server."));
    m_errorLabel->hide();

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_connectButton =
        buttons->addButton(TextManager::customButtonText(TextManager::Connect), QDialogButtonBox::ActionRole);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_connectButton->setDefault(true);
    // The manual page is the first one shown, so its state decides at the start; later
    // onModeChanged() and the signals below keep the button up to date.
    m_connectButton->setEnabled(m_manualWidget->isConnectable());
    m_cancelButton =
        buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* column = new QVBoxLayout(this);
    // The window follows its size hint and so makes room when the error line appears.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_progress);
    column->addItem(new QSpacerItem(1, 1, QSizePolicy::Maximum, QSizePolicy::Expanding));
    column->addWidget(m_errorLabel);
    column->addSpacing(14);
    column->addWidget(buttons);

    connect(m_connectButton, &QPushButton::clicked, this, &CXConnectDialog::onConnectButtonClicked);
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CXConnectDialog::onModeChanged);
    // A path set by onBrowse() comes through here as well, so choosing a file enables Connect
    // without further code. Whether the file exists is checked only at the click.
    connect(m_filePathEdit, &QLineEdit::textChanged, this,
            [this](const QString& path) { m_connectButton->setEnabled(!path.isEmpty()); });
    connect(m_browseButton, &QPushButton::clicked, this, &CXConnectDialog::onBrowse);
    connect(m_manualWidget, &ManualCXConnectionWidget::connectivityChanged, m_connectButton, &QWidget::setEnabled);
    connect(inventory->cxModel(), &AuthCXModel::connected, this, &CXConnectDialog::onConnected);
    connect(m_cancelButton, &QPushButton::clicked, this, &CXConnectDialog::onCancelButtonClicked);
}

// Replaces the whole content of m_connection. The result lasts until the next click on Connect,
// which builds the message again.
bool CXConnectDialog::parseConnectionFile(const QByteArray& data)
{
    return orv::parseConnectionFile(data, &m_connection);
}

// Drops the last error, which belonged to the former input, and sets Connect by the rule of the
// page now shown: a path that is not empty, or a widget that reports itself connectable.
void CXConnectDialog::onModeChanged(int index)
{
    m_errorLabel->hide();
    if (index == FromFile) {
        m_pages->setCurrentWidget(m_filePage);
        m_connectButton->setEnabled(!m_filePathEdit->text().isEmpty());
        return;
    }
    // The mode is set before isConnectable() is asked, so that the answer is for the new mode.
    m_manualWidget->setAutoMode(index == Automatic);
    m_pages->setCurrentWidget(m_manualWidget);
    m_connectButton->setEnabled(m_manualWidget->isConnectable());
}

// Starts an attempt. Each failure found here has to leave through onPrepareError(), which stops
// the progress display and enables the buttons; a plain return would leave the dialog waiting for
// an answer that never comes, as no request was sent.
void CXConnectDialog::onConnectButtonClicked()
{
    m_progress->setText(tr("Connecting"));
    m_progress->start();
    // Keeps a second request from starting while one is pending.
    m_connectButton->setEnabled(false);
    m_errorLabel->hide();
    // Built from scratch for every attempt.
    m_connection.Clear();
    if (m_pages->currentWidget() == m_manualWidget) {
        // Runs before the certificate is checked, so also for an attempt that then fails on it.
        m_manualWidget->save();
        if (!m_manualWidget->fillConnection(&m_connection)) {
            onPrepareError(tr("Invalid certificate"));
            return;
        }
    } else {
        // The reader supplies the text for the user, which differs for a file that is too large
        // and one that is invalid.
        QString error;
        if (!orv::readConnectionFile(m_filePathEdit->text(), &m_connection, &error)) {
            onPrepareError(error);
            return;
        }
    }
    // The connection manager sends the station's secrets and the token to a
    // daemon that runs as root only.
    if (!m_inventory->connectionManager()->connectToCx(m_connection))
        onPrepareError(tr("Cannot connect to the central protection server."));
}

// Handles the answer to the connect request, also when it comes after Cancel: EC_OK closes the
// dialog as accepted even then, while an error makes it usable again.
void CXConnectDialog::onConnected(ov::ErrorCode err)
{
    if (err == ov::EC_OK) {
        accept();
        return;
    }
    onPrepareError(m_inventory->errorTranslator()->errorTextOrName(err));
}

// The common end of a failed attempt, whether it failed here or at the daemon. The dialog stays
// open with its input for another try.
void CXConnectDialog::onPrepareError(const QString& msg)
{
    m_progress->stop();
    m_connectButton->setEnabled(true);
    // Cancel is disabled if the user had asked to give up the attempt; without this line it would
    // stay so.
    m_cancelButton->setEnabled(true);
    m_errorLabel->setText(msg);
    m_errorLabel->show();
}

// The button has two meanings. With no attempt running it closes the dialog; during one it asks to
// give up and keeps the dialog open until onConnected() gets the answer.
void CXConnectDialog::onCancelButtonClicked()
{
    if (!m_progress->isRunning()) {
        reject();
        return;
    }
    // The answer to the pending request ends the wait, as after Connect.
    m_cancelButton->setEnabled(false);
    m_progress->setText(tr("Disconnecting"));
    m_inventory->cxModel()->disconnectFromCx();
}

void CXConnectDialog::onBrowse()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Choose configuration file"), QString(),
                                                      tr("Configuration files (*.cfg);;All files (*)"));
    // The path is empty when the file dialog was cancelled; the one entered before then stays.
    if (!path.isEmpty())
        m_filePathEdit->setText(path);
}
