/*
 * A form for a server's address, port, certificate file and optional login, whose input fields are
 * themselves the working copy of the data. The constructor fills them from the settings,
 * fillConnection() turns their current content into a connection message, and save() writes them
 * back without the password. Filling and saving do not depend on each other, so neither has to
 * come first. setAutoMode() swaps address and port for a fixed pair and later reloads the stored
 * ones, so an address typed but not saved is lost on the way.
 */
#include "components/widgets/manualcxconnectionwidget.h"

#include "core/settings.h"
#include "ui/clickableexpandlabel.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The byte with which older versions combined the stored password. Only
// read now: the password is never stored again.
constexpr char kStoredPasswordKey = 0x5a;

// setAutoMode() puts this pair into the hidden edits, and fillConnection() then joins it to
// "udp/:2193" like any typed server.
const char kAutoAddress[] = "udp/";
const char kAutoPort[] = "2193";

} // namespace

ManualCXConnectionWidget::ManualCXConnectionWidget(Settings* settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    m_addressLabel = new QLabel(tr("Server address"), this);
    m_portLabel = new QLabel(tr("Port"), this);
    m_portLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_colonLabel = new QLabel(QStringLiteral(":"), this);
    m_colonLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_addressEdit = new QLineEdit(this);
    m_addressEdit->setMinimumWidth(230);
    m_portEdit = new QLineEdit(this);
    m_portEdit->setFixedWidth(70);
    // The validator restrains typing only: a port that setText() brings from the settings appears
    // as stored, and the field may be left empty.
    m_portEdit->setValidator(new QIntValidator(1, 65535, m_portEdit));
    m_certificateEdit = new QLineEdit(this);
    m_certificateEdit->setMinimumWidth(230);
    m_browseButton = new QPushButton(tr("Browse…"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(m_addressLabel, 0, 0);
    grid->addWidget(m_portLabel, 0, 2);
    grid->addWidget(m_addressEdit, 1, 0);
    grid->addWidget(m_colonLabel, 1, 1);
    grid->addWidget(m_portEdit, 1, 2);
    grid->addWidget(new QLabel(tr("Server certificate file"), this), 2, 0);
    grid->addWidget(m_certificateEdit, 3, 0);
    grid->addWidget(m_browseButton, 3, 1, 1, 2);

    m_expander = new ClickableExpandLabel(this);
    m_expander->setText(tr("Authentication (optional)"));

    m_authenticationBox = new QWidget(this);
    m_idEdit = new QLineEdit(m_authenticationBox);
    m_passwordEdit = new QLineEdit(m_authenticationBox);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_newbieBox = new QCheckBox(tr("Connect workstation as \"newbie\""), m_authenticationBox);
    auto* authentication = new QVBoxLayout(m_authenticationBox);
    authentication->addWidget(new QLabel(tr("Workstation ID"), m_authenticationBox));
    authentication->addWidget(m_idEdit);
    authentication->addWidget(new QLabel(tr("Password"), m_authenticationBox));
    authentication->addWidget(m_passwordEdit);
    authentication->addWidget(m_newbieBox);
    // Hiding the box does not empty it: fillConnection() reads the ID, the password and the check
    // box also while the section is closed.
    m_authenticationBox->hide();

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // Ties the widget to its size hint, so it grows and shrinks when the authentication section or
    // the address fields are shown or hidden.
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addLayout(grid);
    form->addSpacing(authentication->contentsMargins().top());
    form->addWidget(m_expander);
    form->addWidget(m_authenticationBox);

    connect(m_expander, &ClickableExpandLabel::expanded, m_authenticationBox, &QWidget::show);
    connect(m_expander, &ClickableExpandLabel::redused, m_authenticationBox, &QWidget::hide);

    showStoredServer();
    m_certificateEdit->setText(m_settings->value(Settings::PublicKeyPath, Settings::CX).toString());
    m_idEdit->setText(m_settings->value(Settings::Name, Settings::CX).toString());
    // What an older version stored is offered once, in this form, and gone
    // from the store as soon as it has been read.
    if (m_settings->contains(Settings::Password, Settings::CX)) {
        m_passwordEdit->setText(decodeStoredPassword(m_settings->value(Settings::Password, Settings::CX).toString()));
        m_settings->remove(Settings::Password, Settings::CX);
    }

    // clicked() comes from the user's action and not from setChecked(), so a change made in code
    // would not run the handler.
    connect(m_newbieBox, &QCheckBox::clicked, this, &ManualCXConnectionWidget::onNewbieClicked);
    connect(m_browseButton, &QPushButton::clicked, this, &ManualCXConnectionWidget::onBrowse);
    // Connected after the fields are filled, so the constructor emits nothing; the starting value
    // has to be read from isConnectable().
    connect(m_addressEdit, &QLineEdit::textChanged, this, [this] { emit connectivityChanged(isConnectable()); });
}

// Undoes the Base64 coding first and the XOR second; XOR with the same byte is its own inverse.
// The byte 0x3b, for example, becomes 0x61, the letter "a". An empty input gives an empty
// password.
QString ManualCXConnectionWidget::decodeStoredPassword(const QString& stored)
{
    QByteArray bytes = QByteArray::fromBase64(stored.toLatin1());
    for (char& byte : bytes)
        byte ^= kStoredPasswordKey;
    // The end mark can be looked for only after the XOR: a stored 0x5a turns into the zero byte
    // that ends the text. Without such a byte the whole array is taken.
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

void ManualCXConnectionWidget::setAutoMode(bool on)
{
    // Set before the texts change, because the textChanged handler calls isConnectable(), which
    // reads this flag. With no stored host, leaving auto mode changes "udp/" to an empty text and
    // so reports false.
    m_autoMode = on;
    for (QWidget* widget : {static_cast<QWidget*>(m_addressLabel), static_cast<QWidget*>(m_portLabel),
                            static_cast<QWidget*>(m_colonLabel), static_cast<QWidget*>(m_addressEdit),
                            static_cast<QWidget*>(m_portEdit)})
        widget->setVisible(!on);
    // The edits are filled although they are hidden, since fillConnection() reads them in both
    // modes.
    if (on) {
        m_addressEdit->setText(QLatin1String(kAutoAddress));
        m_portEdit->setText(QLatin1String(kAutoPort));
    } else {
        showStoredServer();
    }
}

bool ManualCXConnectionWidget::isConnectable() const
{
    // The address is the one field that is required; a missing port or certificate does not hold
    // the connection back.
    return m_autoMode || !m_addressEdit->text().isEmpty();
}

void ManualCXConnectionWidget::save()
{
    // One write: a server's address with another's certificate or name
    // would connect to neither.
    QList<Settings::Change> changes;
    // Keeps the fixed pair of auto mode out of the settings, so that showStoredServer() can still
    // bring back the user's own server. Certificate and ID are saved in both modes.
    if (!m_autoMode) {
        changes.append({Settings::Host, Settings::CX, m_addressEdit->text()});
        changes.append({Settings::Port, Settings::CX, m_portEdit->text()});
    }
    changes.append({Settings::PublicKeyPath, Settings::CX, m_certificateEdit->text()});
    changes.append({Settings::Name, Settings::CX, m_idEdit->text()});
    m_settings->setValues(changes);
    // The password is never written: the store is no place for it.
}

// Returns false when the certificate file cannot be opened or is too large; the message then stays
// cleared, without a server or login. `error` may be null, `connection` may not.
bool ManualCXConnectionWidget::fillConnection(ov::CXConnection* connection, QString* error)
{
    connection->Clear();
    const QString certificatePath = m_certificateEdit->text();
    if (!certificatePath.isEmpty()) {
        QFile file(certificatePath);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = tr("Cannot read the certificate file %1.").arg(certificatePath);
            // Emptied after a failed open, so a second try goes ahead without a certificate unless
            // a new path is entered. The path of a file that is too large stays in the field.
            m_certificateEdit->clear();
            return false;
        }
        // One more byte than allowed tells a file that is too large, also
        // one that reports no size.
        QByteArray bytes = file.read(kMaxCertificateSize + 1);
        if (bytes.size() > kMaxCertificateSize) {
            if (error)
                *error = tr("The certificate file %1 is larger than 1 MiB.").arg(certificatePath);
            return false;
        }
        // Keeps only what precedes the first zero byte. The cut comes after the size check, so
        // padding counts towards the limit.
        const int end = bytes.indexOf('\0');
        if (end >= 0)
            bytes.truncate(end);
        connection->set_certificate(bytes.constData(), size_t(bytes.size()));
    }
    // An empty port leaves out the colon too, and the address goes out exactly as typed. The
    // two-argument arg() replaces both places in one pass, so a "%2" inside the address is not
    // taken for the port's place.
    const QString server = m_portEdit->text().isEmpty()
                               ? m_addressEdit->text()
                               : QStringLiteral("%1:%2").arg(m_addressEdit->text(), m_portEdit->text());
    connection->set_server(server.toStdString());
    // An empty ID or password leaves its field unset instead of setting an empty text; the newbie
    // flag is set either way.
    if (!m_idEdit->text().isEmpty())
        connection->set_login(m_idEdit->text().toStdString());
    if (!m_passwordEdit->text().isEmpty())
        connection->set_password(m_passwordEdit->text().toStdString());
    connection->set_newbie(m_newbieBox->isChecked());
    return true;
}

void ManualCXConnectionWidget::onNewbieClicked()
{
    const bool newbie = m_newbieBox->isChecked();
    // The fields are emptied as well as disabled, because fillConnection() reads their text
    // whether they are enabled or not. Unticking the box enables them again but does not bring the
    // old text back.
    if (newbie) {
        m_idEdit->clear();
        m_passwordEdit->clear();
    }
    m_idEdit->setEnabled(!newbie);
    m_passwordEdit->setEnabled(!newbie);
}

void ManualCXConnectionWidget::onBrowse()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Choose certificate"), QString(),
                                                      tr("Certificate files (*.pem);;All files (*)"));
    // A cancelled dialog returns an empty path, and the earlier entry then stays.
    if (!path.isEmpty())
        m_certificateEdit->setText(path);
}

// Overwrites both edits with what the settings hold. Once the constructor has finished, a changed
// address also emits connectivityChanged() through textChanged.
void ManualCXConnectionWidget::showStoredServer()
{
    m_addressEdit->setText(m_settings->value(Settings::Host, Settings::CX).toString());
    m_portEdit->setText(m_settings->value(Settings::Port, Settings::CX).toString());
}
