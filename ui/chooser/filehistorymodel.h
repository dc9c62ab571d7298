#pragma once

#include "core/file.h"

#include <QAbstractListModel>
#include <QContiguousCache>
#include <QIcon>

class Settings;

// The navigation history of the object chooser and the list model of its
// places box: rows are the current directory and its ancestors up to "/",
// then, when there are any, a "Recent Places" header row and the directories
// chosen in earlier dialogs (kept in the settings store, newest first).
// It opens nothing itself: it asks with openDirRequest() and learns the
// outcome through onDirOpened() and onDirOpenError().
class FileHistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kStackCapacity = 50;
    static constexpr int kRecentPlacesLimit = 5;

    explicit FileHistoryModel(Settings* settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Records the directories among `files` as recent places (the last one
    // given ends up first) and stores the list.
    void addRecentPlaces(const FileList& files);

    const FileList& recentPlaces() const { return m_recentPlaces; }
    const FileList& chain() const { return m_chain; }
    // Newest entry first.
    FileList backStack() const { return newestFirst(m_back); }
    FileList forwardStack() const { return newestFirst(m_forward); }

public slots:
    void onDirOpened(const File& lastDir, const File& newDir);
    void onDirOpenError(const File& dir);
    // The request for `dir` was dropped unanswered (the daemon's connection
    // went away): a Back or Forward step waiting for it is forgotten, the
    // stacks stay as they are.
    void onDirRequestDropped(const File& dir);
    void onBackClicked();
    void onNextClicked();

signals:
    void openDirRequest(const File& dir);
    void backStackStateChanged(bool isEmpty);
    void nextStackStateChanged(bool isEmpty);
    // True while the rows are being rebuilt.
    void editing(bool isEditing);

private:
    using Stack = QContiguousCache<File>;

    static FileList newestFirst(const Stack& stack);
    static bool isTarget(bool pending, const Stack& stack, const File& dir);
    void rebuildChain(const File& newDir);
    void storeRecentPlaces();
    const File* fileAt(int row) const;
    int headerRow() const { return m_chain.size(); }

    Settings* const m_settings;
    FileList m_recentPlaces;
    FileList m_chain;
    Stack m_back;
    Stack m_forward;
    bool m_backPending = false;
    bool m_forwardPending = false;
    QIcon m_folderIcon;
};
