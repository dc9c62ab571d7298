#pragma once

#include "core/file.h"
#include "ipc/fcipclink.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

#include <string>
#include <vector>

class PrivilegesModel;

// The entries of one directory as the file-check daemon lists them: the
// object chooser browses what the daemon sees, never the local file system.
// Every listing is a LIST_DIR request on the file-check link, paired with its
// answer by serial, so several choosers share the link without seeing each
// other's answers. Rows reach the views in steps of kFetchStep.
class FileSystemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        PathRole = Qt::UserRole + 1,
        AccessibleRole = Qt::UserRole + 2,
        FileRole = Qt::UserRole + 3,
    };
    static constexpr int kFetchStep = 100;

    // `privileges` tells whether an administrator token is held (a token lets
    // the daemon open directories the user may not read). Neither is owned.
    FileSystemModel(FcIPCLink* link, const PrivilegesModel* privileges, QObject* parent = nullptr);

    // The directory whose listing is shown; the empty File before the first.
    const File& currentDir() const { return m_currentDir; }
    int entryCount() const { return int(m_entries.size()); }
    int pendingCount() const { return m_pending.size(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

public slots:
    void setDir(const File& file);
    void onDirDataReceived(uint serial, const RepeatedDirEntry& entries);
    void onOpenDirError(uint serial, ov::ErrorCode code);
    void setHiddenFilesVisible(bool isVisible);
    void setDirByIndex(const QModelIndex& index);
    void goUp();
    // Forgets every request still waiting: nothing will answer them once the
    // daemon's connection is gone. Each is reported with requestDropped().
    void dropPendingRequests();

signals:
    void directoryDidNotBeOpen(const File& path);
    void directoryOpened(const File& lastPath, const File& newPath);
    void inRootPosChanged(bool inRoot);
    // A request that will not be answered (the connection went away).
    void requestDropped(const File& path);

private:
    // One entry of the listing. Its directory is the listing's (m_currentDir);
    // the File with its path is made only when asked for, so a listing of 100000
    // entries costs little more than their names.
    struct Entry
    {
        std::string name;
        bool isDir = false;
        bool isReadable = false;
    };

    bool isValidRow(const QModelIndex& index) const;
    // The entries' directory as a path prefix: "" for the root.
    const std::string& base() const;
    File fileOf(const Entry& entry) const;

    FcIPCLink* const m_link;
    const PrivilegesModel* const m_privileges;
    std::vector<Entry> m_entries;
    File m_currentDir;
    int m_loadedRows = 0;
    bool m_showHidden = false;
    QHash<uint, File> m_pending;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};
