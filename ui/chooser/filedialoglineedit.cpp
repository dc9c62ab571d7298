/*
 * Switches the name field between typing and showing a count: a selection disables it, an empty
 * selection or a new directory clears and enables it again.
 */
#include "ui/chooser/filedialoglineedit.h"

FileDialogLineEdit::FileDialogLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited is not sent for setText() or clear(), so the count text raises no warning signal.
    connect(this, &QLineEdit::textEdited, this, &FileDialogLineEdit::onTextEdited);
}

bool FileDialogLineEdit::isAbsolutePath() const
{
    return text().startsWith(QLatin1Char('/'));
}

void FileDialogLineEdit::onTextEdited(const QString& txt)
{
    emit forbiddenSymbolsAdded(txt.contains(QLatin1String("//")));
}

void FileDialogLineEdit::onSelectionChanged(const QModelIndexList& indexes)
{
    if (indexes.isEmpty()) {
        setEnabled(true);
        clear();
        return;
    }
    setEnabled(false);
    setText(tr("%n objects are selected", nullptr, indexes.size()));
}

void FileDialogLineEdit::onCurDirChanged()
{
    clear();
    setEnabled(true);
}
