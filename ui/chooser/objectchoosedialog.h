#pragma once

#include "core/file.h"

#include <QDialog>
#include <QItemSelection>

class CustomComboBox;
class FcIPCLink;
class FileDialogLineEdit;
class FileDialogListView;
class FileDialogTreeView;
class FileHistoryModel;
class FileSystemModel;
class PrivilegesModel;
class QPushButton;
class QStackedWidget;
class Settings;
class ToolButton;

// What the object chooser needs of the program: the file-check link that
// lists directories, the holder of the administrator token (a token lets the
// daemon open directories the user may not read) and the settings store that
// keeps the recent places. None is owned.
struct ObjectChooserContext
{
    FcIPCLink* link = nullptr;
    const PrivilegesModel* privileges = nullptr;
    Settings* settings = nullptr;
};

// The programs' own file and directory chooser. Directories are listed by
// the file-check daemon, so the user browses, and picks, what the daemon
// sees. Back, forward, parent directory, the places box (ancestors and recent
// places), list and detail views sharing one selection, a name field.
// The result, after exec() returned Accepted, is files().
class ObjectChooseDialog : public QDialog
{
    Q_OBJECT
public:
    ObjectChooseDialog(const ObjectChooserContext& context, QWidget* parent = nullptr);
    ~ObjectChooseDialog() override;

    const FileList& files() const { return m_files; }
    // Files and directories (true, the default) or files only (false).
    void setDirectoriesAllowed(bool allowed);
    bool directoriesAllowed() const { return m_directoriesAllowed; }

    void updateStyle();

    FileSystemModel* directoryModel() const { return m_model; }
    FileHistoryModel* history() const { return m_history; }

public slots:
    void accept() override;
    void onItemDoubleClicked(const QModelIndex& index);
    void onDetailModeButtonClicked();
    void onListModeButtonClicked();
    void onComboboxIndexChanged(int curIndex);
    void onBrowseError(const File& dir);
    void blockComboSignals(bool block);
    void onSelectionChanged(const QItemSelection& selected);
    void onDirChanged();
    void checkEmptySelection();

protected:
    bool event(QEvent* event) override;

private:
    ToolButton* makeToolButton(const QIcon& icon, const QString& toolTip);
    void setUpListView();
    void setUpDetailView();
    QModelIndexList selectedRows() const;
    void switchViewMode(ToolButton* clicked, ToolButton* other, int page);

    FileDialogListView* m_listView = nullptr;
    FileDialogTreeView* m_detailView = nullptr;
    FileSystemModel* m_model = nullptr;
    FileHistoryModel* m_history = nullptr;
    ToolButton* m_backButton = nullptr;
    ToolButton* m_forwardButton = nullptr;
    ToolButton* m_parentButton = nullptr;
    ToolButton* m_listModeButton = nullptr;
    ToolButton* m_detailModeButton = nullptr;
    ToolButton* m_showHiddenButton = nullptr;
    CustomComboBox* m_places = nullptr;
    FileDialogLineEdit* m_nameEdit = nullptr;
    QPushButton* m_selectButton = nullptr;
    QStackedWidget* m_viewStack = nullptr;
    FileList m_files;
    bool m_directoriesAllowed = true;
    QMetaObject::Connection m_nameWatch;
};
