/*
 * Collects a list of paths, either typed with semicolons between them or picked in the object
 * chooser. Both ways replace the same path list and then call updateState(), which derives the
 * count, the OK button and the hidden error from it. Whether the paths are absolute is checked
 * only when OK is clicked, so the user can type half a path without being interrupted.
 */
#include "ui/chooser/objectchoosewildcarddialog.h"

#include "ui/customlabel.h"
#include "ui/chooser/filedisplay.h"
#include "ui/textmanager.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

ObjectChooseWildcardDialog::ObjectChooseWildcardDialog(const ObjectChooserContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setWindowTitle(tr("Select files and directories"));
    setMinimumWidth(540);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* hint = new CustomLabel(0, this);
    hint->setText(tr("Specify paths (* and ? wildcards are allowed) or click Browse to select files and directories. "
                     "Use semicolon to separate the paths."));
    hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setMinimumWidth(330);
    // textEdited fires for the user's typing but not for setText(). Browse can therefore fill the
    // field without its files being parsed again from their shown text.
    connect(m_pathEdit, &QLineEdit::textEdited, this, &ObjectChooseWildcardDialog::onFilesLineEditChanged);

    auto* browse = new QPushButton(tr("Browse…"), this);
    connect(browse, &QPushButton::clicked, this, &ObjectChooseWildcardDialog::onBrowseButtonClicked);

    auto* editRow = new QHBoxLayout;
    editRow->setSpacing(0);
    editRow->addWidget(m_pathEdit);
    editRow->addSpacing(10);
    editRow->addWidget(browse);

    m_countLabel = new CustomLabel(0, this);
    m_countLabel->setEnabled(false);

    m_errorLabel = new CustomLabel(1, this);
    m_errorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_errorLabel->hide();

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_okButton = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Ok), QDialogButtonBox::AcceptRole);
    m_okButton->setEnabled(false);
    QPushButton* cancel = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel),
                                             QDialogButtonBox::RejectRole);
    connect(m_okButton, &QPushButton::clicked, this, &ObjectChooseWildcardDialog::onOkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 16, 24, 12);
    // Ties the dialog's size limits to the layout, so they follow when the error label appears or
    // goes away.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->setSpacing(10);
    layout->addWidget(hint);
    layout->addLayout(editRow);
    layout->addWidget(m_countLabel, 0, Qt::AlignLeft);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);

    updateState();
}

ObjectChooseWildcardDialog::~ObjectChooseWildcardDialog() = default;

void ObjectChooseWildcardDialog::updateState()
{
    m_countLabel->setText(tr("Paths specified: %1").arg(m_paths.size()));
    // An error describes the list as it was when OK was clicked, so any change to the list removes
    // it.
    m_errorLabel->hide();
    m_okButton->setEnabled(!m_paths.isEmpty());
}

void ObjectChooseWildcardDialog::onFilesLineEditChanged()
{
    static const QRegularExpression separator(QStringLiteral("\\s*;\\s*"));
    const QStringList parts = m_pathEdit->text().trimmed().split(separator, Qt::SkipEmptyParts);
    m_paths = fileListFromPaths(parts);
    updateState();
}

void ObjectChooseWildcardDialog::onBrowseButtonClicked()
{
    ObjectChooseDialog chooser(m_context, this);
    chooser.setWindowTitle(tr("Select objects"));
    if (chooser.exec() != QDialog::Accepted)
        return;
    // Copied before the chooser, a local object, is destroyed. Cancelling returns earlier and
    // leaves the list and the field untouched.
    m_paths = chooser.files();
    QStringList shown;
    shown.reserve(m_paths.size());
    for (const File& file : m_paths)
        shown << orv::displayedPath(file);
    // The text is only a display of the list: a picked file named "a;b" remains one path until the
    // user edits the field, which rebuilds the list from the text.
    m_pathEdit->setText(shown.join(QLatin1String("; ")));
    updateState();
}

void ObjectChooseWildcardDialog::onOkClicked()
{
    for (int i = 0; i < m_paths.size(); ++i) {
        const QString path = orv::displayedPath(m_paths.at(i));
        // Looks only at the form of the path, not at the disk, so wildcards pass. The first
        // relative path stops the check and keeps the dialog open; paths are counted from 1, so
        // index 1 is reported as #2.
        if (QFileInfo(path).isRelative()) {
            // Both values are filled in by one arg() call, so a "%1" inside the path is shown as
            // it is and not replaced.
            m_errorLabel->setText(tr("Only absolute paths are allowed. The path #%1 is invalid: \"%2\".")
                                      .arg(QString::number(i + 1), path));
            m_errorLabel->show();
            return;
        }
    }
    // An empty list would also get through the loop; the disabled OK button is what holds it back.
    QDialog::accept();
}
