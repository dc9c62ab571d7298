/*
 * Keeps the Back and Forward stacks and the rows built from the current directory's chain and the
 * recent places. A click on Back or Forward moves nothing yet: it sets a pending flag and asks for
 * the newest entry of that stack. The stacks change when onDirOpened() names that same directory.
 * A failed step empties its stack, while a dropped request only clears the flag.
 */
#include "ui/chooser/filehistorymodel.h"

#include "core/logging.h"
#include "core/settings.h"
#include "ui/chooser/filedisplay.h"

#include <QFileIconProvider>

FileHistoryModel::FileHistoryModel(Settings* settings, QObject* parent)
    : QAbstractListModel(parent)
    , m_settings(settings)
    , m_back(kStackCapacity)
    , m_forward(kStackCapacity)
    , m_folderIcon(QFileIconProvider().icon(QFileIconProvider::Folder))
{
    m_recentPlaces.reserve(kRecentPlacesLimit);
    const QVariant stored = m_settings->value(Settings::FileDialogHistory, Settings::General);
    // A missing or foreign value does not convert, and the list then stays empty.
    if (stored.canConvert<FileList>())
        m_recentPlaces = stored.value<FileList>();
}

// --- rows --------------------------------------------------------------------

int FileHistoryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (m_recentPlaces.isEmpty())
        return m_chain.size();
    // The 1 is the header row: a chain of 3 and 2 recent places make 6 rows, with the header at
    // row 3.
    return m_chain.size() + 1 + m_recentPlaces.size();
}

// Returns null for the header row and for rows out of range. The pointer leads into one of the two
// lists and holds only until that list changes.
const File* FileHistoryModel::fileAt(int row) const
{
    if (row < 0)
        return nullptr;
    if (row < m_chain.size())
        return &m_chain.at(row);
    // With a chain of 3, row 4 gives 0, the first recent place, and the header row 3 gives -1.
    const int recent = row - headerRow() - 1;
    if (recent >= 0 && recent < m_recentPlaces.size())
        return &m_recentPlaces.at(recent);
    return nullptr;
}

QVariant FileHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    if (!m_recentPlaces.isEmpty() && row == headerRow())
        return role == Qt::DisplayRole ? QVariant(tr("Recent Places")) : QVariant();
    const File* file = fileAt(row);
    if (!file)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return orv::displayedPath(*file);
    case Qt::DecorationRole:
        return m_folderIcon;
    case Qt::UserRole:
        // The File itself goes out, since the displayed path is decoded text and need not turn
        // back into the same bytes.
        return QVariant::fromValue(*file);
    default:
        return QVariant();
    }
}

Qt::ItemFlags FileHistoryModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    // The header row cannot be chosen.
    if (!m_recentPlaces.isEmpty() && index.row() == headerRow())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEnabled;
}

// --- navigation ----------------------------------------------------------------

FileList FileHistoryModel::newestFirst(const Stack& stack)
{
    FileList list;
    list.reserve(stack.count());
    // Indexes of a QContiguousCache do not restart at 0 once it is full: after 53 appends to 50
    // slots they run from 3 to 52. An empty cache has its last index below its first, so the loop
    // does not run.
    for (int i = stack.lastIndex(); i >= stack.firstIndex(); --i)
        list.append(stack.at(i));
    return list;
}

bool FileHistoryModel::isTarget(bool pending, const Stack& stack, const File& dir)
{
    // The flag alone is not enough: another directory may be opened while a step waits, and its
    // answer must not move the stacks.
    return pending && !stack.isEmpty() && stack.last() == dir;
}

void FileHistoryModel::onDirOpened(const File& lastDir, const File& newDir)
{
    emit editing(true);

    if (isTarget(m_backPending, m_back, newDir)) {
        // Going back from B to A puts B on the Forward stack and takes A off the Back stack; the
        // forward step below mirrors this.
        m_forward.append(lastDir);
        m_back.removeLast();
        m_backPending = false;
    } else if (isTarget(m_forwardPending, m_forward, newDir)) {
        m_back.append(lastDir);
        m_forward.removeLast();
        m_forwardPending = false;
    } else if (lastDir != newDir) {
        // Before the first listing nothing was current: nothing to go back to.
        if (!lastDir.path.empty())
            m_back.append(lastDir);
        // A new destination makes the former forward steps meaningless.
        m_forward.clear();
    }
    // Listing the current directory again (Show hidden) is no step of its own.

    rebuildChain(newDir);

    emit editing(false);
    emit backStackStateChanged(m_back.isEmpty());
    emit nextStackStateChanged(m_forward.isEmpty());
}

void FileHistoryModel::rebuildChain(const File& newDir)
{
    // An empty chain would announce the removal of rows 0 to -1, which is no valid range.
    if (!m_chain.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, m_chain.size() - 1);
        m_chain.clear();
        endRemoveRows();
    }

    // Built before it is announced: a path with a trailing "/", "//", ".." or
    // no leading "/" (recent places come from an editable file) has a chain
    // whose length its '/' count does not tell. Every parent's path is a
    // proper prefix of its child's, so the walk ends; the bound is a backstop.
    FileList chain{newDir};
    constexpr int kMaxDepth = 4096;
    // For "/usr/lib" the chain becomes "/usr/lib", "/usr" and the root, so row 0 is the current
    // directory.
    while (!chain.last().isRoot() && chain.size() < kMaxDepth)
        chain.append(File::fromDirPath(chain.last().dir));

    // The chain holds at least the new directory, so this range is never empty.
    beginInsertRows(QModelIndex(), 0, chain.size() - 1);
    m_chain = chain;
    endInsertRows();
    emit dataChanged(index(0), index(m_chain.size() - 1));
}

void FileHistoryModel::onDirOpenError(const File& dir)
{
    if (isTarget(m_backPending, m_back, dir)) {
        m_backPending = false;
        // The older entries go too, not just the directory that failed, and the button state is
        // reported as empty.
        m_back.clear();
        emit backStackStateChanged(true);
    }
    if (isTarget(m_forwardPending, m_forward, dir)) {
        m_forwardPending = false;
        m_forward.clear();
        emit nextStackStateChanged(true);
    }
    // Sent for any failed directory, whether or not a Back or Forward step was waiting for it.
    emit editing(false);
}

void FileHistoryModel::onDirRequestDropped(const File& dir)
{
    if (isTarget(m_backPending, m_back, dir))
        m_backPending = false;
    if (isTarget(m_forwardPending, m_forward, dir))
        m_forwardPending = false;
}

void FileHistoryModel::onBackClicked()
{
    if (m_back.isEmpty())
        return;
    // Set before the signal, because a directly connected receiver could answer while it is being
    // emitted. The entry stays on the stack until the directory has opened.
    m_backPending = true;
    emit openDirRequest(m_back.last());
}

void FileHistoryModel::onNextClicked()
{
    if (m_forward.isEmpty())
        return;
    m_forwardPending = true;
    emit openDirRequest(m_forward.last());
}

// --- recent places -------------------------------------------------------------

void FileHistoryModel::addRecentPlaces(const FileList& files)
{
    emit editing(true);
    // A reset covers everything that may change at once: the header row can appear and the recent
    // rows shift.
    beginResetModel();
    for (const File& file : files) {
        if (!file.isDir)
            continue;
        // With A B C D E stored, adding C gives C A B D E, while adding F drops E and gives F A B
        // C D. A known place is moved, so it costs no other its slot.
        if (m_recentPlaces.contains(file))
            m_recentPlaces.removeAll(file);
        else if (m_recentPlaces.size() >= kRecentPlacesLimit)
            m_recentPlaces.removeLast();
        m_recentPlaces.prepend(file);
    }
    endResetModel();
    emit editing(false);
    storeRecentPlaces();
}

void FileHistoryModel::storeRecentPlaces()
{
    m_settings->setValue(QVariant::fromValue(m_recentPlaces), Settings::FileDialogHistory, Settings::General);
}
