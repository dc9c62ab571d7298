/*
 * Shows a lock button with a caption and keeps both in step with the connection manager's
 * privileges. A click only sends a request, either to give the privileges up or to start
 * authentication. The new state comes back through rootConnectionChanged into changeState, which
 * sets icon, caption and accessible name together.
 */
#include "pagekit/privilegeswidget.h"

#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ui/customhoverbutton.h"
#include "ui/textmanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>

PrivilegesWidget::PrivilegesWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_lockedText(tr("Click the lock to get administrative privileges"))
    , m_unlockedText(tr("Click the lock to cancel administrative privileges"))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);

    m_lockButton = new CustomHoverButton(this);
    m_lockButton->setObjectName(QStringLiteral("lockButton"));
    m_lockButton->setFocusPolicy(Qt::StrongFocus);
    m_label = new QLabel(m_lockedText, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setProperty("FontScale", -1);
    // The empty widget takes up the spare width, so button and caption stay together at the start
    // of the row.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_lockButton);
    layout->addWidget(m_label);
    layout->addWidget(spacer);

    ConnectionManager* connections = inventory->connectionManager();
    connect(m_lockButton, &CustomHoverButton::clicked, this, &PrivilegesWidget::onLockClicked);
    connect(connections, &ConnectionManager::rootConnectionChanged, this, &PrivilegesWidget::changeState);
    // The signal reports only later changes, so the present state is read once here. Button and
    // label must already exist, because changeState uses both.
    changeState(connections->hasPrivileges());
    updateVisibility();
}

void PrivilegesWidget::changeState(bool isUnlocked)
{
    const QString image = isUnlocked ? QStringLiteral("lock_open.png") : QStringLiteral("lock_close.png");
    m_lockButton->setIcons(image, image);
    m_label->setText(isUnlocked ? m_unlockedText : m_lockedText);
    // The lock is a picture: a screen reader names it by its caption.
    m_lockButton->setAccessibleName(m_label->text());
    update();
}

void PrivilegesWidget::onLockClicked()
{
    ConnectionManager* connections = m_inventory->connectionManager();
    // The state is asked for at the click, not taken from the picture, which may lag behind a
    // request still under way.
    if (connections->hasPrivileges()) {
        if (connections->canLowerPrivileges()) {
            // The lock closes when the daemon has confirmed.
            connections->lowerPrivileges();
            return;
        }
        TextManager::warning(parentWidget(), tr("Error"),
                             tr("There are active scan tasks that require administrative privileges. Stop the "
                                "tasks or wait for them to be completed."));
        return;
    }
    // The lock opens when the tool has delivered a token.
    connections->authProcessKeeper()->startRootAuthentication(tr("Enter administrator login and password"));
}

void PrivilegesWidget::setInactive(bool isDisabled)
{
    m_lockButton->setEnabled(!isDisabled);
    // Reads the token's state again, so picture and caption are current whether the button is
    // being disabled or enabled.
    changeState(m_inventory->connectionManager()->hasPrivileges());
}

void PrivilegesWidget::updateVisibility()
{
    // Nothing in this class calls this after construction, so the owner must call it again when
    // the answer may have changed.
    setVisible(m_inventory->connectionManager()->canElevatePrivileges());
}
