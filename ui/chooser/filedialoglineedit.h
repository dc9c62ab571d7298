#pragma once

#include <QLineEdit>
#include <QModelIndexList>

// The object chooser's name field: warns when the typed text holds "//", and
// shows how many entries are selected, read-only, while a selection exists.
class FileDialogLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit FileDialogLineEdit(QWidget* parent = nullptr);

    // The text begins with "/": a path of its own, not a name in the
    // current directory.
    bool isAbsolutePath() const;

public slots:
    void onTextEdited(const QString& txt);
    void onSelectionChanged(const QModelIndexList& indexes);
    void onCurDirChanged();

signals:
    // Only for what the user typed.
    void forbiddenSymbolsAdded(bool isAdded);
};
