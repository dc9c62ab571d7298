/*
 * Builds a dialog with one address field and two lists, and moves the typed address into the list
 * the user picks. Both button slots call moveAddress() and differ only in which list is the source
 * and which the target. The list widgets hold the addresses themselves: onListsChanged() fills
 * them, and blackList() and whiteList() read them back. The buttons follow the field's text
 * through textChanged, so clearing a filled field disables them too.
 */
#include "settings/gateexclusionsdialog.h"

#include "components/widgets/pathslistwidget.h"
#include "settings/settingspage.h"
#include "ui/customlabel.h"
#include "ui/textmanager.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GateExclusionsDialog::GateExclusionsDialog(const QString& questionTitle, QWidget* parent)
    : QDialog(parent)
    , m_questionTitle(questionTitle)
{
    setWindowTitle(tr("Black and white lists of websites"));
    auto* about = new CustomLabel(0, this);
    about->setText(tr("You can use white and black lists to allow or block access to specified websites. Files will "
                      "be scanned for viruses and malicious programs regardless of whether or not they are registered "
                      "in the white list."));
    about->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_address = new QLineEdit(this);
    m_allow = new QPushButton(tr("Allow"), this);
    m_block = new QPushButton(tr("Block"), this);
    m_whiteList = new PathsListWidget(tr("White list"), false, this);
    m_blackList = new PathsListWidget(tr("Black list"), true, this);

    auto* box = new QVBoxLayout(this);
    // The dialog stays at the layout's size hint, so the user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->addWidget(about);
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_address, 2);
    entry->addWidget(m_allow);
    entry->addWidget(m_block);
    box->addLayout(entry);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_whiteList);
    lists->addWidget(m_blackList);
    box->addLayout(lists);
    box->addWidget(SettingsPage::createOkCancel(this, &m_ok));

    connect(m_address, &QLineEdit::textChanged, this, &GateExclusionsDialog::onLineEditValueChanged);
    connect(m_allow, &QPushButton::clicked, this, &GateExclusionsDialog::onAllowButtonClicked);
    connect(m_block, &QPushButton::clicked, this, &GateExclusionsDialog::onBlockButtonClicked);
    // The field starts empty and has emitted no textChanged yet, so this first call is what
    // disables the buttons.
    onLineEditValueChanged();
}

QStringList GateExclusionsDialog::blackList() const
{
    return m_blackList->list();
}

QStringList GateExclusionsDialog::whiteList() const
{
    return m_whiteList->list();
}

void GateExclusionsDialog::onListsChanged(const QStringList& blackList, const QStringList& whiteList)
{
    m_address->clear();
    m_blackList->onListChanged(blackList);
    m_whiteList->onListChanged(whiteList);
}

void GateExclusionsDialog::onAllowButtonClicked()
{
    moveAddress(m_blackList, m_whiteList,
                tr("Address is in the black list. Are you sure you want to move it to the white list?"));
}

void GateExclusionsDialog::onBlockButtonClicked()
{
    moveAddress(m_whiteList, m_blackList,
                tr("Address is in the white list. Are you sure you want to move it to the black list?"));
}

void GateExclusionsDialog::moveAddress(PathsListWidget* from, PathsListWidget* to, const QString& question)
{
    // Taken exactly as typed: the daemon judges the form.
    const QString address = m_address->text();
    if (address.isEmpty())
        return;
    // Only an exact match counts: with Site.org in `from`, typing site.org asks nothing and leaves
    // that entry where it is.
    if (from->list().contains(address, Qt::CaseSensitive)) {
        if (!TextManager::informationQuestion(this, m_questionTitle, question)) {
            // Answering no also drops the typed text; both lists stay as they were.
            m_address->clear();
            return;
        }
        // Taken out of `from` before it enters `to`, so that the confirmed address does not stay
        // in both lists.
        from->removePath(address);
    }
    to->addPath(address);
    m_address->clear();
}

void GateExclusionsDialog::onLineEditValueChanged()
{
    const bool typed = !m_address->text().isEmpty();
    m_allow->setEnabled(typed);
    m_block->setEnabled(typed);
}
