/*
 * Builds message boxes on the stack, runs each one modally and turns a question's answer into a
 * bool. The four box functions share one setup step for icon, title and text, and the two
 * questions share a second that adds Yes and No. Button labels are looked up by id and translated
 * at the time of the call.
 */
#include "ui/textmanager.h"

#include <QPushButton>

namespace {

// Message box texts may hold file names and daemon texts: never markup.
void prepare(QMessageBox& box, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    box.setIcon(icon);
    box.setWindowTitle(title);
    // Qt's default, AutoText, would render a text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

bool askYesNo(QMessageBox& box, bool defaultNo)
{
    // The buttons are added first because button() returns null for one the box does not have.
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(TextManager::buttonText(QMessageBox::Yes));
    box.button(QMessageBox::No)->setText(TextManager::buttonText(QMessageBox::No));
    // With defaultNo, Enter answers No; otherwise Qt picks the default button. Escape counts as
    // No, the only button with a reject or no role, so the result is then false.
    if (defaultNo)
        box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QString TextManager::buttonText(QDialogButtonBox::StandardButton button)
{
    // Both Qt enums give the same button the same value (Ok is 0x400 in each), so the cast keeps
    // its meaning.
    return buttonText(QMessageBox::StandardButton(int(button)));
}

QString TextManager::buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return tr("OK");
    case QMessageBox::Save:
        return tr("Save");
    case QMessageBox::Yes:
        return tr("Yes");
    case QMessageBox::No:
        return tr("No");
    case QMessageBox::Close:
        return tr("Close");
    case QMessageBox::Cancel:
        return tr("Cancel");
    case QMessageBox::Help:
        return tr("Help");
    // A button without a case gets a null string, so add a case before using its label.
    default:
        return QString();
    }
}

QString TextManager::customButtonText(int id)
{
    switch (id) {
    case Connect:
        return tr("Connect");
    case Select:
        return tr("Select");
    case Export:
        return tr("Export…");
    case Next:
        return tr("Next");
    case Back:
        return tr("Back");
    case Retry:
        return tr("Retry");
    case Finish:
        return tr("Finish");
    case Neutralize:
        return tr("Neutralize");
    default:
        return QString();
    }
}

void TextManager::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    prepare(box, QMessageBox::Warning, title, text);
    QPushButton* ok = box.addButton(buttonText(QMessageBox::Ok), QMessageBox::AcceptRole);
    QObject::connect(ok, &QPushButton::clicked, &box, &QMessageBox::accept);
    box.setDefaultButton(QMessageBox::NoButton);
    box.exec();
}

void TextManager::critical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    prepare(box, QMessageBox::Critical, title, text);
    box.setDefaultButton(box.addButton(buttonText(QMessageBox::Ok), QMessageBox::AcceptRole));
    box.exec();
}

bool TextManager::question(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    prepare(box, QMessageBox::Question, title, text);
    return askYesNo(box, true);
}

bool TextManager::informationQuestion(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    prepare(box, QMessageBox::Information, title, text);
    return askYesNo(box, false);
}
