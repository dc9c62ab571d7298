/*
 * Lets the user edit the update proxy between two calls to the configuration model: fillForm
 * copies the record into the widgets, and onOkButtonClicked sends a new one built by
 * proxyFromForm. A text change or a user's toggle leads to checkOkButton, which disables OK while
 * a wanted proxy has no acceptable host and port. proxyFromForm makes no such check itself and
 * relies on that gate. Host names are shown in Unicode and stored in their ACE form.
 */
#include "components/pages/proxydialog.h"

#include "components/appconfigmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/proxyvalidator.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Country-code top-level domains whose international names are shown in
// Unicode, besides Qt's own list; one in its ACE form (".рф").
const char* const kExtraIdnDomains[] = {"ru", "xn--p1ai"};

// QUrl's whitelist belongs to the whole process, and setting it replaces the old list. So this
// starts from the current list and writes back only if a name was missing; a second dialog finds
// both names there and changes nothing.
void extendIdnWhitelist()
{
    QStringList whitelist = QUrl::idnWhitelist();
    bool changed = false;
    for (const char* domain : kExtraIdnDomains) {
        const QString name = QString::fromLatin1(domain);
        if (!whitelist.contains(name)) {
            whitelist.append(name);
            changed = true;
        }
    }
    if (changed)
        QUrl::setIdnWhitelist(whitelist);
}

// The fixed policy keeps the label at its size hint, so spare room in the grid does not stretch
// it.
QLabel* fixedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

} // namespace

ProxyDialog::ProxyDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    setWindowTitle(tr("Proxy server settings"));
    // A window of its own: the settings window's look, taken before any
    // child exists so that every child gets font and palette.
    ThemeModel* theme = inventory->themeModel();
    theme->fontManager()->registerWidget(this);
    theme->colorManager()->registerWidget(this, 0);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its content needs and keeps it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The slots connected from here on use widgets made further down, m_okButton among them, so no
    // box may be ticked and no text set before the buttons exist.
    m_useProxyCheck = new QCheckBox(tr("Use proxy server"), this);
    // Toggled, not clicked: a screen reader's toggle must enable the fields too.
    connect(m_useProxyCheck, &QCheckBox::toggled, this, &ProxyDialog::onUseProxyToggled);

    m_fieldsBox = new QWidget(this);
    QLabel* addressLabel = fixedLabel(tr("Server address"), m_fieldsBox);
    QLabel* portLabel = fixedLabel(tr("Port"), m_fieldsBox);
    QLabel* colonLabel = fixedLabel(QStringLiteral(":"), m_fieldsBox);

    // Only the dialog's own domains are added, once.
    extendIdnWhitelist();

    m_hostEdit = new QLineEdit(m_fieldsBox);
    m_hostEdit->setValidator(new ProxyValidator(this));
    m_hostEdit->setFixedWidth(200);
    m_portEdit = new QLineEdit(m_fieldsBox);
    // A validator still lets unfinished text stand, such as an empty field; hasAcceptableInput in
    // checkOkButton tells it from a port of 1 to 65535.
    m_portEdit->setValidator(new QIntValidator(1, 65535, this));
    m_portEdit->setFixedWidth(70);
    connect(m_hostEdit, &QLineEdit::textChanged, this, &ProxyDialog::checkOkButton);
    connect(m_portEdit, &QLineEdit::textChanged, this, &ProxyDialog::checkOkButton);

    m_loginEdit = new QLineEdit(m_fieldsBox);
    m_passwordEdit = new QLineEdit(m_fieldsBox);
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    auto* grid = new QGridLayout(m_fieldsBox);
    // The left margin puts the fields under the check box's label, not its indicator: an indicator
    // of 13 pixels and a spacing of 6 give 19.
    const int indent =
        style()->pixelMetric(QStyle::PM_IndicatorWidth) + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    grid->setContentsMargins(indent, 2, 2, indent);
    grid->addWidget(addressLabel, 0, 0);
    grid->addWidget(portLabel, 0, 2);
    grid->addWidget(m_hostEdit, 1, 0);
    grid->addWidget(colonLabel, 1, 1);
    grid->addWidget(m_portEdit, 1, 2);
    grid->addWidget(new QLabel(tr("Login"), m_fieldsBox), 2, 0, 1, 3);
    grid->addWidget(m_loginEdit, 3, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Password"), m_fieldsBox), 4, 0, 1, 3);
    grid->addWidget(m_passwordEdit, 5, 0, 1, 3);
    m_fieldsBox->setEnabled(m_useProxyCheck->isChecked());

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_okButton = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Ok), QDialogButtonBox::AcceptRole);
    m_cancelButton =
        buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    connect(m_okButton, &QPushButton::clicked, this, &ProxyDialog::onOkButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    layout->addWidget(m_useProxyCheck);
    layout->addWidget(m_fieldsBox);
    layout->addWidget(buttons);

    // fillForm blocks the toggle signal, so OK gets its first state here, from the still unticked
    // box: enabled. Texts that fillForm then changes run the check again through textChanged.
    checkOkButton();
    fillForm();
}

// With a proxy in use, each optional part the record lacks empties its field, so nothing from an
// earlier fill stays in it.
void ProxyDialog::fillForm()
{
    const ov::Proxy proxy = m_inventory->appConfigModel()->updateProxy();
    const bool used = proxy.type() != ov::Proxy::PROXY_TYPE_NONE;
    {
        // The form is filled here; the user's toggle clears it.
        const QSignalBlocker blocker(m_useProxyCheck);
        m_useProxyCheck->setChecked(used);
    }
    m_fieldsBox->setEnabled(used);
    if (!used)
        return;
    // The reverse of the toAce step in proxyFromForm.
    m_hostEdit->setText(QUrl::fromAce(QByteArray::fromStdString(proxy.host())));
    m_portEdit->setText(proxy.has_port() ? QString::number(proxy.port()) : QString());
    m_loginEdit->setText(proxy.has_user() ? QString::fromStdString(proxy.user()) : QString());
    m_passwordEdit->setText(proxy.has_password() ? QString::fromStdString(proxy.password()) : QString());
}

// Ticking changes no text, so only the last call here can turn OK off for empty fields. Unticking
// clears the texts, and the check then passes whatever they hold.
void ProxyDialog::onUseProxyToggled()
{
    const bool used = m_useProxyCheck->isChecked();
    m_fieldsBox->setEnabled(used);
    if (!used) {
        for (QLineEdit* edit : {m_hostEdit, m_portEdit, m_loginEdit, m_passwordEdit})
            edit->clear();
    }
    checkOkButton();
}

void ProxyDialog::checkOkButton()
{
    // The port must be one the field accepts: 0 or 70000 would be written
    // as typed otherwise.
    m_okButton->setEnabled(!m_useProxyCheck->isChecked()
                           || (!m_hostEdit->text().isEmpty() && m_hostEdit->hasAcceptableInput()
                               && m_portEdit->hasAcceptableInput()));
}

// Unticked, the record carries the type alone. A user name is set only if not empty, and a
// password only along with a user name: a password typed without a login is left out.
ov::Proxy ProxyDialog::proxyFromForm() const
{
    ov::Proxy proxy;
    if (!m_useProxyCheck->isChecked()) {
        proxy.set_type(ov::Proxy::PROXY_TYPE_NONE);
        return proxy;
    }
    proxy.set_type(ov::Proxy::PROXY_TYPE_HTTP);
    QString host = m_hostEdit->text();
    if (host.startsWith(QLatin1String("http://")))
        host.remove(QStringLiteral("http://"));
    proxy.set_host(QUrl::toAce(host).toStdString());
    proxy.set_port(m_portEdit->text().toUInt());
    const QString login = m_loginEdit->text();
    if (!login.isEmpty()) {
        proxy.set_user(login.toStdString());
        if (!m_passwordEdit->text().isEmpty())
            proxy.set_password(m_passwordEdit->text().toStdString());
    }
    return proxy;
}

void ProxyDialog::onOkButtonClicked()
{
    m_inventory->appConfigModel()->setUpdateProxy(proxyFromForm());
    accept();
}
