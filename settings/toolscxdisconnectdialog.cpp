/*
 * Asks for confirmation and stays open while the request to leave central protection is under way.
 * "Yes" locks both buttons, starts the animation and calls the model. After that the model's
 * signals decide: a confirmed disconnection closes the dialog, while a refusal or a lost
 * configuration daemon makes it usable again.
 */
#include "settings/toolscxdisconnectdialog.h"

#include "components/cxmodel.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "ui/customlabel.h"
#include "ui/dotanimatedwidgetcontainer.h"
#include "ui/textmanager.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ToolsCXDisconnectDialog::ToolsCXDisconnectDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    SettingsPage::themeDialog(this, inventory);
    setModal(true);
    setWindowTitle(tr("Disable central protection"));
    auto* content = new QWidget(this);
    auto* icon = new CustomLabel(0, content);
    icon->setImageName(QStringLiteral("i70-warning.png"));
    icon->setMinimumSize(70, 70);
    auto* question = new QLabel(tr("Are you sure you want to disable central protection mode?"), content);
    question->setWordWrap(true);
    question->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(question);

    m_container = new DotAnimatedWidgetContainer(content, this);
    m_container->setText(tr("Disconnecting"));
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    // The action role makes the button box emit neither accepted() nor rejected() for "Yes", so a
    // click does not close the dialog. "No" has the reject role and closes it at once.
    m_yes = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Yes), QDialogButtonBox::ActionRole);
    m_no = buttons->addButton(TextManager::buttonText(QDialogButtonBox::No), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_yes, &QPushButton::clicked, this, &ToolsCXDisconnectDialog::onDisconnectButtonClicked);

    auto* box = new QVBoxLayout(this);
    box->addWidget(m_container);
    box->addWidget(buttons);

    CXModel* cx = inventory->cxModel();
    connect(cx, &CXModel::disconnected, this, &ToolsCXDisconnectDialog::onStatusChanged);
    // No answer is coming, or a refusal came: the user decides again.
    connect(cx, &CXModel::disconnectRefused, this, &ToolsCXDisconnectDialog::leaveBusy);
    if (ConnectionManager* connections = inventory->connectionManager())
        connect(connections, &ConnectionManager::configDDisconnected, this, &ToolsCXDisconnectDialog::leaveBusy);
}

bool ToolsCXDisconnectDialog::isBusy() const
{
    // The animation is the only record of a running request; there is no separate flag to keep in
    // step.
    return m_container->isRunning();
}

void ToolsCXDisconnectDialog::onDisconnectButtonClicked()
{
    // The busy state is complete before the request goes out, so an answer that arrived during the
    // call would find it and could undo it.
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    m_container->start();
    m_inventory->cxModel()->disconnectFromCx();
}

void ToolsCXDisconnectDialog::onStatusChanged()
{
    // Closing a visible dialog rejects it, which also ends the exec() in ToolsCXWidget. This
    // happens even if the disconnection did not start with "Yes" here.
    close();
}

void ToolsCXDisconnectDialog::leaveBusy()
{
    // The daemon can be lost while the question is merely open; there is nothing to undo then.
    if (!isBusy())
        return;
    m_container->stop();
    m_yes->setEnabled(true);
    m_no->setEnabled(true);
}
