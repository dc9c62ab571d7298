#include "ui/chooser/filesystemmodel.h"

#include "core/logging.h"
#include "ipc/privilegesmodel.h"
#include "ui/chooser/filedisplay.h"

#include <QFileIconProvider>
#include <QLocalSocket>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// An entry name the daemon may send but that is no name within the listed
// directory: it would make a path outside it, or one that is not its own.
bool isUsableName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

// Removes empty and "." components of an absolute path ("/usr//lib/." gives
// "/usr/lib"); ".." stays, the daemon resolves it. A relative or empty path
// is left as it is.
std::string cleanedAbsolutePath(const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return path;
    std::string out;
    out.reserve(path.size());
    std::size_t pos = 0;
    while (pos < path.size()) {
        const std::size_t next = std::min(path.find('/', pos), path.size());
        const std::size_t length = next - pos;
        if (length > 0 && !(length == 1 && path[pos] == '.')) {
            out += '/';
            out.append(path, pos, length);
        }
        pos = next + 1;
    }
    return out.empty() ? std::string("/") : out;
}

} // namespace

FileSystemModel::FileSystemModel(FcIPCLink* link, const PrivilegesModel* privileges, QObject* parent)
    : QAbstractListModel(parent)
    , m_link(link)
    , m_privileges(privileges)
{
    const QFileIconProvider icons;
    m_folderIcon = icons.icon(QFileIconProvider::Folder);
    m_fileIcon = icons.icon(QFileIconProvider::File);
    // The entries are a reference into the received message: direct only.
    connect(m_link, &FcIPCLink::dirEntryListReceived, this, &FileSystemModel::onDirDataReceived, Qt::DirectConnection);
    connect(m_link, &FcIPCLink::dirEntryListError, this, &FileSystemModel::onOpenDirError, Qt::DirectConnection);
    // Whichever comes first, this or the link failing its open requests,
    // takes the pending ones; the other finds nothing left.
    connect(m_link->socket(), &QLocalSocket::disconnected, this, &FileSystemModel::dropPendingRequests);
}

// --- requests ------------------------------------------------------------------

void FileSystemModel::setDir(const File& file)
{
    File request = file;
    const std::string cleaned = cleanedAbsolutePath(file.path);
    if (cleaned != file.path)
        request = File::fromDirPath(cleaned == "/" ? std::string() : cleaned);
    const uint serial = m_link->sendGetListRequest(request);
    m_pending.insert(serial, request);
}

void FileSystemModel::setHiddenFilesVisible(bool isVisible)
{
    m_showHidden = isVisible;
    // Before the first listing there is nothing to list again; the listing
    // on its way takes the flag into account.
    if (!m_currentDir.path.empty())
        setDir(m_currentDir);
}

void FileSystemModel::setDirByIndex(const QModelIndex& index)
{
    if (!isValidRow(index))
        return;
    const Entry& entry = m_entries[std::size_t(index.row())];
    if (entry.isDir)
        setDir(fileOf(entry));
}

void FileSystemModel::goUp()
{
    if (m_currentDir.isRoot())
        return;
    setDir(File::fromDirPath(m_currentDir.dir));
}

void FileSystemModel::dropPendingRequests()
{
    const QHash<uint, File> dropped = std::exchange(m_pending, {});
    for (const File& file : dropped)
        emit requestDropped(file);
}

// --- answers -------------------------------------------------------------------

void FileSystemModel::onDirDataReceived(uint serial, const RepeatedDirEntry& entries)
{
    // The link is shared by every chooser and by the other file-check requests.
    const auto pending = m_pending.constFind(serial);
    if (pending == m_pending.constEnd())
        return;
    File newDir = *pending;
    m_pending.erase(pending);
    // It may exist only for the daemon, so the local file system's view of
    // it (made when it was asked for) can be wrong: it has been listed.
    newDir.isDir = true;

    beginResetModel();
    const File previous = std::exchange(m_currentDir, newDir);
    m_entries.clear();
    m_loadedRows = 0;
    m_entries.reserve(std::size_t(entries.size()));
    for (const fc::DirEntry& entry : entries) {
        const std::string& name = entry.name();
        if (!isUsableName(name)) {
            qCDebug(lcGui).noquote() << "Directory entry skipped: name" << QByteArray::fromStdString(name).toPercentEncoding()
                                       << "in" << orv::displayedPath(newDir);
            continue;
        }
        if (!m_showHidden && name.front() == '.')
            continue;
        m_entries.push_back({name, entry.type() == fc::DirEntry::DE_DIR, entry.can_read()});
    }
    endResetModel();
    sort(0, Qt::AscendingOrder);

    if (previous.isRoot() || m_currentDir.isRoot())
        emit inRootPosChanged(m_currentDir.isRoot());
    emit directoryOpened(previous, m_currentDir);
}

void FileSystemModel::onOpenDirError(uint serial, ov::ErrorCode code)
{
    const auto pending = m_pending.constFind(serial);
    if (pending == m_pending.constEnd())
        return;
    const File dir = *pending;
    m_pending.erase(pending);
    // The link fails what a lost connection leaves open: no refusal by the
    // daemon, so nothing to tell the user.
    if (code == ov::EC_LINK_DISCONNECTED)
        emit requestDropped(dir);
    else
        emit directoryDidNotBeOpen(dir);
}

// --- rows ------------------------------------------------------------------------

const std::string& FileSystemModel::base() const
{
    // The root's path may be "" or "/".
    static const std::string root;
    return m_currentDir.isRoot() ? root : m_currentDir.path;
}

File FileSystemModel::fileOf(const Entry& entry) const
{
    return File(base(), entry.name, entry.isDir, entry.isReadable);
}

bool FileSystemModel::isValidRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && !index.parent().isValid() && index.row() >= 0
        && index.row() < m_loadedRows && index.column() == 0;
}

int FileSystemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_loadedRows;
}

bool FileSystemModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && std::size_t(m_loadedRows) < m_entries.size();
}

void FileSystemModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int n = std::min(int(m_entries.size()) - m_loadedRows, kFetchStep);
    beginInsertRows(QModelIndex(), m_loadedRows, m_loadedRows + n - 1);
    m_loadedRows += n;
    endInsertRows();
}

QVariant FileSystemModel::data(const QModelIndex& index, int role) const
{
    if (!isValidRow(index))
        return QVariant();
    const Entry& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return orv::displayed(entry.name);
    case Qt::DecorationRole:
        return entry.isDir ? m_folderIcon : m_fileIcon;
    case PathRole:
        return orv::displayed(base() + '/' + entry.name);
    case AccessibleRole:
        // Asked each time: a token may have been obtained or given up since.
        return !entry.isDir || entry.isReadable || (m_privileges && m_privileges->hasToken());
    case FileRole:
        return QVariant::fromValue(fileOf(entry));
    default:
        return QVariant();
    }
}

QVariant FileSystemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Name");
    return QVariant();
}

Qt::ItemFlags FileSystemModel::flags(const QModelIndex& index) const
{
    if (!isValidRow(index))
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsSelectable;
}

void FileSystemModel::sort(int /*column*/, Qt::SortOrder order)
{
    // The new order as a permutation first: each entry keeps its identity
    // through the sort, so a persistent index (a selected row) follows its
    // entry in constant time, however long the listing.
    // The order of File (directories first, then the names' bytes compared
    // as unsigned char) on compact keys: a listing of 100000 entries sorts
    // without touching the entries themselves.
    struct Key
    {
        std::string_view name;
        int row;
        bool isDir;
    };
    std::vector<Key> sorted;
    sorted.reserve(m_entries.size());
    for (std::size_t row = 0; row < m_entries.size(); ++row)
        sorted.push_back({m_entries[row].name, int(row), m_entries[row].isDir});
    const auto ascending = [](const Key& a, const Key& b) { return a.isDir != b.isDir ? a.isDir : a.name < b.name; };
    if (order == Qt::AscendingOrder)
        std::sort(sorted.begin(), sorted.end(), ascending);
    else
        std::sort(sorted.begin(), sorted.end(), [&ascending](const Key& a, const Key& b) { return ascending(b, a); });
    std::vector<int> newRowOf(sorted.size());
    for (std::size_t row = 0; row < sorted.size(); ++row)
        newRowOf[std::size_t(sorted[row].row)] = int(row);

    // An entry that a view holds may move beyond the rows handed out so far:
    // hand out rows up to it first, so every persistent index stays valid.
    int needed = m_loadedRows;
    for (const QModelIndex& index : persistentIndexList()) {
        if (isValidRow(index))
            needed = std::max(needed, newRowOf[std::size_t(index.row())] + 1);
    }
    if (needed > m_loadedRows) {
        beginInsertRows(QModelIndex(), m_loadedRows, needed - 1);
        m_loadedRows = needed;
        endInsertRows();
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Moved, not copied: the names change hands.
    std::vector<Entry> entries;
    entries.reserve(m_entries.size());
    for (const Key& key : sorted)
        entries.push_back(std::move(m_entries[std::size_t(key.row)]));
    m_entries.swap(entries);

    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(isValidRow(index) ? createIndex(newRowOf[std::size_t(index.row())], 0) : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
