/*
 * Keeps the SSL box in step with the configuration cache and fetches the root certificate in an
 * asynchronous round trip. Ticking the box writes to the cache, and the cache's change signal
 * draws the box again. Pressing the save button locks it and sends a request to the configuration
 * daemon; the reply arrives later as a signal of the GateD model, and its slot asks for a file,
 * writes it and unlocks the button. A daemon that disconnects in between unlocks the button too.
 */
#include "settings/toolsnetworkwidget.h"

#include "components/appconfigmodel.h"
#include "components/gatedmodel.h"
#include "core/errortranslator.h"
#include "core/productnamemanager.h"
#include "core/savefile.h"
#include "desktop/helpmanager.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolstab.h"
#include "ui/customlabel.h"
#include "ui/textmanager.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The chooser the page starts with. DontResolveSymlinks makes the dialog return a chosen link
// under its own path, so that the refusal of links in writeCertificate sees the link and not its
// target.
QString askCertificateFile(QWidget* parent)
{
    // A relative name: the dialog starts in the current directory.
    return QFileDialog::getSaveFileName(parent, ToolsNetworkWidget::tr("Save File"),
                                        QStringLiteral("Corvel Gate Trusted Root Certificate.pem"),
                                        QStringLiteral("*.pem"), nullptr, QFileDialog::DontResolveSymlinks);
}

} // namespace

ToolsNetworkWidget::ToolsNetworkWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_chooseFile(askCertificateFile)
{
    const QString topic = ToolsTab::helpTopic(ToolsTab::NETWORK);
    setObjectName(topic);
    m_sslCheckBox = new QCheckBox(tr("Check traffic transferred via secure SSL/TLS connections"), this);
    m_hint = new CustomLabel(0, this);
    m_hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hint->setLinkText(tr("For correct checking of the traffic transferred via secure SSL/TLS connections, add "
                           "Orvane certificate to the list of trusted certificates for applications that use secure "
                           "connections (such as web browser and email client). "),
                        tr("Details"), topic);
    m_saveButton = new QPushButton(tr("Save Orvane certificate…"), this);
    m_saveButton->setAutoDefault(true);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(30);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->addWidget(m_sslCheckBox, 0, 0, 1, 2);
    grid->addWidget(m_hint, 1, 0);
    grid->addWidget(m_saveButton, 1, 1);
    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->addLayout(grid);
    box->addStretch();

    AppConfigModel* cache = inventory->appConfigModel();
    ConnectionManager* connections = inventory->connectionManager();
    // The box gets its first value before toggled is connected below, so filling the page writes
    // nothing to the cache.
    SettingsPage::showChecked(m_sslCheckBox, cache->linuxFirewallUnwrapSsl());
    m_sslCheckBox->setEnabled(connections->hasPrivileges());

    connect(m_sslCheckBox, &QCheckBox::toggled, this, &ToolsNetworkWidget::onUnwrapSslClicked);
    connect(cache, &AppConfigModel::linuxFirewallConfigChanged, this,
            [this, cache] { SettingsPage::showChecked(m_sslCheckBox, cache->linuxFirewallUnwrapSsl()); });
    // A token, not autonomous mode: without one the box stays locked.
    connect(connections, &ConnectionManager::rootConnectionChanged, this,
            [this, connections] { m_sslCheckBox->setEnabled(connections->hasPrivileges()); });
    connect(m_hint, &CustomLabel::linkActivated, this,
            [this, topic] { m_inventory->helpManager()->openHelp(topic, QStringLiteral("cert_export")); });
    connect(m_saveButton, &QPushButton::clicked, this, &ToolsNetworkWidget::onSaveClicked);
    connect(inventory->gateDModel(), &GateDModel::certificateReceived, this,
            &ToolsNetworkWidget::onCertificateReceived);
    // The answer of a daemon that has gone never comes: the button is given
    // back so that the user can ask the next one.
    connect(connections, &ConnectionManager::configDDisconnected, m_saveButton,
            [this] { m_saveButton->setEnabled(true); });
}

void ToolsNetworkWidget::onUnwrapSslClicked(bool unwrapSsl)
{
    // The box is not touched here: when the cache reports linuxFirewallConfigChanged, it is set
    // again from the value held there.
    m_inventory->appConfigModel()->setLinuxFirewallUnwrapSsl(unwrapSsl);
}

void ToolsNetworkWidget::onSaveClicked()
{
    // Locked before the request leaves, so a second click cannot send another one while the first
    // is open. onCertificateReceived or a daemon disconnect unlocks it.
    m_saveButton->setEnabled(false);
    m_inventory->connectionManager()->configdLink()->sendGetCertificateRequest();
}

void ToolsNetworkWidget::onCertificateReceived(const QByteArray& cert, ov::ErrorCode code)
{
    // With any code but EC_OK the certificate bytes are not looked at and no file is asked for;
    // the user sees the translated code instead.
    if (code != ov::EC_OK) {
        showError(m_inventory->errorTranslator()->errorText(code));
    } else {
        // The button stays locked while the chooser is open. A cancelled choice ends quietly, with
        // neither a file nor a message.
        const QString path = m_chooseFile(this);
        QString error;
        if (!path.isEmpty() && !writeCertificate(path, cert, &error))
            showError(error);
    }
    // Reached on each path, be it a daemon error, a cancelled dialog, a failed write or a success,
    // so the export can be tried again.
    m_saveButton->setEnabled(true);
}

bool ToolsNetworkWidget::writeCertificate(const QString& path, const QByteArray& certificate, QString* error)
{
    // For the bytes "abc", NUL, "xyz" the index is 3 and "abc" is written. Without a NUL indexOf
    // gives -1 and the whole array is written.
    const int end = certificate.indexOf('\0');
    const QByteArray text = end < 0 ? certificate : certificate.left(end);
    return orv::saveChosenFile(path, text, error);
}

void ToolsNetworkWidget::showError(const QString& reason)
{
    // Serves both kinds of failure: the daemon's error code, already turned into text, and the
    // message that the file writer left in its error string.
    TextManager::critical(this, m_inventory->productNameManager()->productName(),
                          tr("Certificate export error: ") + reason);
}
