/*
 * Asks for a login and a password and trades them for a token. OK disables the dialog and emits
 * authRequest to the connection manager. Three signals can end the wait: tokenReceived accepts the
 * dialog, authError shows the error line and enables the dialog again, and rootIsNotSocketOwner
 * warns and empties the fields. When the GUI configuration arrives, the login may be filled in
 * from the account that runs the tool. The inventory's init() must have run before the
 * constructor, which uses the connection manager and its link.
 */
#include "auth/authwaydialog.h"

#include "auth/authconfigdipclink.h"
#include "auth/authconnectionmanager.h"
#include "auth/authinventory.h"
#include "components/appconfigmodel.h"
#include "core/useraccount.h"
#include "resources/images.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/fontmanager.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

// Colour of the dialog's background in the palette record's table.
constexpr int kWindowColorKey = 35;

// Plain text format shows markup characters in a translation as they are.
QLabel* authFieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AuthWayDialog::AuthWayDialog(AuthInventory* inventory, const QString& prompt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                          | Qt::WindowStaysOnTopHint)
    , m_inventory(inventory)
    , m_groupLookup(&orv::lookupGroupMembers)
{
    setWindowTitle(tr("Authentication"));
    setModal(true);
    // Before any child exists, so that every child gets font and palette.
    ThemeModel* theme = inventory->themeModel();
    theme->fontManager()->registerWidget(this);
    theme->colorManager()->registerWidget(this, ColorManager::kCustomKind);

    m_errorLabel = new CustomLabel(1, this);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_errorLabel->setText(tr("Invalid user credentials or the user does not have required privileges."));
    m_errorLabel->hide();

    // This text is only a start value; the caller's prompt replaces it below, even when that is
    // empty.
    m_promptLabel = new QLabel(tr("Enter administrator login and password"), this);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    // The caller's text, shown as it is.
    m_promptLabel->setTextFormat(Qt::PlainText);
    m_promptLabel->setText(prompt);
    m_promptLabel->setWordWrap(true);
    m_promptLabel->setMinimumWidth(330);
    m_promptLabel->setProperty("FontScale", 2);
    m_promptLabel->setProperty("FontType", 0);

    m_loginEdit = new QLineEdit(this);
    m_loginEdit->setObjectName(QStringLiteral("loginEdit"));
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    m_helpLabel = new CustomLabel(1, this);
    m_helpLabel->setObjectName(QStringLiteral("helpLabel"));
    m_helpLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_helpLabel->setText(
        tr("You can enter the login and password of either any member of an administrators group or the superuser "
           "(root)."));
    m_helpLabel->hide();

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_cancelButton =
        buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_okButton = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Ok), QDialogButtonBox::AcceptRole);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // Both fields start empty; updateOkButton() enables the button once both hold text.
    m_okButton->setEnabled(false);
    m_helpButton = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Help), QDialogButtonBox::HelpRole);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(3);
    column->addWidget(m_errorLabel);
    column->addSpacing(8);
    column->addWidget(m_promptLabel);
    column->addSpacing(26);
    column->addWidget(authFieldLabel(tr("Login"), this));
    column->addSpacing(10);
    column->addWidget(m_loginEdit);
    column->addSpacing(12);
    column->addWidget(authFieldLabel(tr("Password"), this));
    column->addSpacing(10);
    column->addWidget(m_passwordEdit);
    column->addSpacing(12);
    column->addWidget(m_helpLabel);
    column->addSpacing(12);

    auto* image = new CustomLabel(0, this);
    image->setImageName(QStringLiteral("lock_privacy.png"));
    auto* imageRow = new QHBoxLayout;
    imageRow->setContentsMargins(0, 0, 0, 0);
    imageRow->setSpacing(0);
    imageRow->addWidget(image, 0, Qt::AlignTop);
    imageRow->addSpacing(22);
    imageRow->addLayout(column);

    auto* outer = new QVBoxLayout(this);
    // Ties the window to its size hint, so it grows and shrinks as the error and help lines are
    // shown or hidden.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(22, 16, 24, 12);
    outer->setSpacing(0);
    outer->addLayout(imageRow);
    outer->addSpacing(12);
    outer->addWidget(buttons);

    AuthConnectionManager* connections = inventory->connectionManager();
    connect(m_loginEdit, &QLineEdit::textChanged, this, &AuthWayDialog::updateOkButton);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &AuthWayDialog::updateOkButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The button leads to the request and not to accept(): the dialog has to stay open until the
    // token is granted.
    connect(m_okButton, &QPushButton::clicked, this, &AuthWayDialog::onAuthRequest);
    connect(m_helpButton, &QPushButton::clicked, this, &AuthWayDialog::getHelp);
    connect(inventory->appConfigModel(), &AppConfigModel::gotLinuxGUIConfig, this, &AuthWayDialog::prefillLogin);
    connect(connections, &AuthConnectionManager::tokenReceived, this, &QDialog::accept);
    connect(connections->link(), &AuthConfigdIPCLink::authError, this, &AuthWayDialog::onError);
    connect(this, &AuthWayDialog::authRequest, connections, &AuthConnectionManager::elevatePrivileges);
    connect(connections, &AuthConnectionManager::rootIsNotSocketOwner, this, &AuthWayDialog::warnRootIsNotOwner);

    updateStyle();
}

// Runs at every change of either field. Nothing is trimmed, so a single space counts as text.
void AuthWayDialog::updateOkButton()
{
    m_okButton->setEnabled(!m_loginEdit->text().isEmpty() && !m_passwordEdit->text().isEmpty());
}

void AuthWayDialog::onAuthRequest()
{
    // Blocks a second request while one is pending. This has to come before the emit: if a refusal
    // is signalled during the emit, its handler enables the dialog, and disabling it afterwards
    // would leave it locked.
    setEnabled(false);
    emit authRequest(m_loginEdit->text(), m_passwordEdit->text());
}

// Both fields keep their text for the next try. Enabling the dialog does not override a child's
// own disabled state, so OK still follows the fields.
void AuthWayDialog::onError()
{
    m_errorLabel->show();
    setEnabled(true);
}

void AuthWayDialog::warnRootIsNotOwner()
{
    // QObject::tr looks these two texts up in the QObject translation context, not in the one of
    // this class.
    TextManager::warning(this, QObject::tr("Error"), QObject::tr("Elevation of privileges is impossible"));
    onRootIsNotOwner();
}

// Starts over after a refusal made before anything was sent. Unlike onError(), it empties the
// fields; that disables OK through textChanged, so both have to be filled again.
void AuthWayDialog::onRootIsNotOwner()
{
    m_errorLabel->hide();
    m_passwordEdit->clear();
    m_loginEdit->clear();
    setEnabled(true);
}

// Offers the name of the account that runs the tool, but only if the administrator group named by
// the configuration lists it. An unknown account, an empty group name, a failed lookup or a
// missing membership leaves the field as it is.
void AuthWayDialog::prefillLogin()
{
    const std::optional<orv::UserAccount> account = orv::lookupUserAccount(::getuid());
    if (!account || account->name.isEmpty())
        return;
    const QByteArray group = QByteArray::fromStdString(m_inventory->appConfigModel()->linuxGUIAdminGroup());
    if (group.isEmpty())
        return;
    const std::optional<QList<QByteArray>> members = m_groupLookup(group);
    if (!members || !members->contains(account->name))
        return;
    // Account and group names are compared as raw bytes above; the name is decoded only for
    // display.
    const QString name = QFile::decodeName(account->name);
    // If the configuration arrives again with the name already in place, the focus must not jump
    // while the user is typing.
    if (m_loginEdit->text() == name)
        return;
    m_loginEdit->setText(name);
    m_passwordEdit->setFocus();
}

// Toggles the help line. The arrow's name has to change before updateStyle(), which loads the icon
// from it.
void AuthWayDialog::getHelp()
{
    if (m_helpLabel->isVisible()) {
        m_helpLabel->hide();
        m_arrowImage = QStringLiteral("arrow_down.png");
    } else {
        m_helpLabel->show();
        m_arrowImage = QStringLiteral("arrow_up.png");
    }
    updateStyle();
}

void AuthWayDialog::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    // The record arrives while the constructor registers the dialog, before
    // the widgets exist; the constructor calls again at its end.
    if (!record || !m_helpButton)
        return;
    QPalette palette = record->palette();
    // Sets the background for all colour groups, the disabled one included, so it stays the same
    // while a request is pending.
    palette.setBrush(QPalette::All, QPalette::Window, record->colors().value(kWindowColorKey));
    setPalette(palette);
    // The image path is a pattern: arg() puts the file name, such as "arrow_up.png", in its place
    // marker.
    m_helpButton->setIcon(orv::loadIcon(record->imagePath().arg(m_arrowImage)));
}

// A palette change is handled here and still passed on, as QDialog needs to see every event.
bool AuthWayDialog::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QDialog::event(event);
}
