#include "core/file.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Splits at the last "/"; a string without one is a bare name.
void splitPath(const std::string& path, std::string& dir, std::string& name)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir.clear();
        name = path;
        return;
    }
    dir = path.substr(0, slash);
    name = path.substr(slash + 1);
}

} // namespace

File::File(const QString& filePath)
    : path(filePath.toLocal8Bit().toStdString())
{
    const QFileInfo info(filePath);
    const QString absoluteDir = info.absolutePath();
    if (absoluteDir != QLatin1String("/"))
        dir = absoluteDir.toLocal8Bit().toStdString();
    name = info.fileName().toLocal8Bit().toStdString();
    isDir = info.isDir();
    isReadable = info.isReadable();
}

File File::atPath(const QByteArray& filePath)
{
    // Split like the QString form: the directory made absolute, the name the
    // last part.
    QByteArray absolute = absolutePathBytes(filePath);
    if (absolute.isEmpty())
        absolute = filePath;
    while (absolute.size() > 1 && absolute.endsWith('/'))
        absolute.chop(1);
    File file(absolute.toStdString(), false, false);
    file.path = filePath.toStdString();
    struct stat st {};
    file.isDir = ::stat(filePath.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    file.isReadable = ::access(filePath.constData(), R_OK) == 0;
    return file;
}

File::File(const std::string& filePath, bool dirFlag, bool readable)
    : path(filePath)
    , isDir(dirFlag)
    , isReadable(readable)
{
    splitPath(filePath, dir, name);
}

File::File(const std::string& dirPart, const std::string& namePart, bool dirFlag, bool readable)
    : dir(dirPart)
    , name(namePart)
    , path(dirPart + '/' + namePart)
    , isDir(dirFlag)
    , isReadable(readable)
{
}

File File::fromDirPath(const std::string& dirPath)
{
    if (dirPath.empty())
        return File(std::string(), std::string(), true, true);
    return File(dirPath, true, true);
}

bool operator==(const File& a, const File& b)
{
    return a.path == b.path;
}

bool operator!=(const File& a, const File& b)
{
    return !(a == b);
}

bool operator<(const File& a, const File& b)
{
    if (a.isDir != b.isDir)
        return a.isDir;
    // std::string compares bytes as unsigned char.
    return a.name < b.name;
}

uint qHash(const File& file, uint seed)
{
    return qHash(QString::fromLocal8Bit(file.path.c_str()), seed);
}

QDataStream& operator<<(QDataStream& stream, const File& file)
{
    return stream << QByteArray::fromStdString(file.path) << file.isDir;
}

QDataStream& operator>>(QDataStream& stream, File& file)
{
    QByteArray path;
    bool isDir = false;
    stream >> path >> isDir;
    file = stream.status() == QDataStream::Ok ? File(path.toStdString(), isDir, true) : File();
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const FileList& list)
{
    stream << qint32(list.size());
    for (const File& file : list)
        stream << file;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, FileList& list)
{
    list.clear();
    qint32 count = 0;
    stream >> count;
    // The count comes from the file: never trust it for an allocation.
    for (qint32 i = 0; i < count; ++i) {
        File file;
        stream >> file;
        if (stream.status() != QDataStream::Ok) {
            list.clear();
            break;
        }
        list.append(file);
    }
    return stream;
}

QByteArray absolutePathBytes(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    // A folder removed while the process was in it has no name to join to.
    if (!cwd)
        return QByteArray();
    QByteArray absolute(cwd.get());
    if (!absolute.endsWith('/'))
        absolute += '/';
    return absolute + path;
}

QByteArray withoutDotParts(const QByteArray& path)
{
    QByteArrayList parts;
    for (const QByteArray& part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts << part;
    }
    const QByteArray joined = parts.join('/');
    return path.startsWith('/') ? '/' + joined : joined;
}

namespace {

// The entries of the folder `dir` (bytes; empty for the root) whose names
// show as `shown`. False when the folder cannot be listed.
bool entriesShownAs(const QByteArray& dir, const QString& shown, QByteArrayList* found)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.isEmpty() ? "/" : dir.constData()), &::closedir);
    if (!listing)
        return false;
    while (const dirent* entry = ::readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        if (QFile::decodeName(name) == shown)
            found->append(name);
    }
    return true;
}

} // namespace

ShownFolder folderOfShownPath(const QString& shown)
{
    // Look-alikes at every level multiply: past this many, give up.
    constexpr int kMaxCandidates = 64;
    ShownFolder folder;
    if (!shown.startsWith(QLatin1Char('/')))
        return folder;
    QByteArrayList candidates{QByteArray()};
    for (const QString& part : shown.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QByteArrayList next;
        for (const QByteArray& dir : qAsConst(candidates)) {
            QByteArrayList found;
            if (!entriesShownAs(dir, part, &found)) {
                const QByteArray typed = QFile::encodeName(part);
                struct stat st;
                if (!typed.contains('\0') && QFile::decodeName(typed) == part
                    && ::lstat((dir + '/' + typed).constData(), &st) == 0)
                    found.append(typed);
            }
            for (const QByteArray& name : qAsConst(found))
                next.append(dir + '/' + name);
        }
        if (next.isEmpty())
            return folder;
        if (next.size() > kMaxCandidates) {
            folder.outcome = ShownFolder::Ambiguous;
            return folder;
        }
        candidates = next;
    }
    // Only folders, each once: a file of the same shown name is no choice,
    // and two names of one folder (a link beside it) choose the same.
    QByteArrayList folders;
    QSet<QPair<dev_t, ino_t>> seen;
    for (const QByteArray& path : qAsConst(candidates)) {
        const QByteArray named = path.isEmpty() ? QByteArray("/") : path;
        struct stat st;
        if (::stat(named.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || seen.contains({st.st_dev, st.st_ino}))
            continue;
        seen.insert({st.st_dev, st.st_ino});
        folders.append(named);
    }
    if (folders.size() == 1) {
        folder.outcome = ShownFolder::Named;
        folder.path = folders.first();
    } else if (folders.size() > 1) {
        folder.outcome = ShownFolder::Ambiguous;
    }
    return folder;
}

FileList fileListFromPaths(const QStringList& paths)
{
    FileList list;
    list.reserve(paths.size());
    for (const QString& path : paths)
        list.append(File(path));
    return list;
}

namespace {

// The path of this computer that a URL names; empty when it names none.
// Decoded to bytes, not to text: a name that is not UTF-8 stays itself.
QByteArray localPathOf(const QUrl& url)
{
    if (url.scheme() != QLatin1String("file"))
        return {};
    // Another computer's file is not this one's of the same name.
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return {};
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // An empty or relative path names no file: nothing to make it absolute
    // against. No file's path holds a NUL byte.
    return path.startsWith('/') && !path.contains('\0') ? path : QByteArray();
}

// The same for a URL as a drag source sent it. Its bytes beyond ASCII are
// percent-encoded first, as the URL should have had them: QUrl would read
// them as UTF-8 and lose a name that is not.
QByteArray localPathOf(const QByteArray& sent)
{
    QByteArray encoded;
    encoded.reserve(sent.size());
    for (const char c : sent) {
        if (uchar(c) < 0x80)
            encoded += c;
        else
            encoded += '%' + QByteArray::number(uchar(c), 16).toUpper();
    }
    return localPathOf(QUrl::fromEncoded(encoded));
}

// The local paths of a "text/uri-list": one URL a line, "#" lines comments.
QByteArrayList localPathsOfUriList(const QByteArray& list)
{
    QByteArrayList paths;
    for (QByteArray line : list.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('#'))
            continue;
        const QByteArray path = localPathOf(line);
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

QByteArrayList localPathsOfUrls(const QList<QUrl>& urls)
{
    QByteArrayList paths;
    for (const QUrl& url : urls) {
        const QByteArray path = localPathOf(url);
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

QByteArrayList localPathsOfMimeData(const QMimeData* mime)
{
    const QString uriList = QStringLiteral("text/uri-list");
    if (!mime || !mime->hasFormat(uriList))
        return {};
    return localPathsOfUriList(mime->data(uriList));
}

FileList filesAt(const QByteArrayList& paths)
{
    FileList list;
    list.reserve(paths.size());
    for (const QByteArray& path : paths)
        list.append(File::atPath(path));
    return list;
}

} // namespace

FileList fileListFromUrls(const QList<QUrl>& urls)
{
    return filesAt(localPathsOfUrls(urls));
}

bool hasLocalFiles(const QList<QUrl>& urls)
{
    return !localPathsOfUrls(urls).isEmpty();
}

FileList fileListFromMimeData(const QMimeData* mime)
{
    return filesAt(localPathsOfMimeData(mime));
}

bool hasLocalFiles(const QMimeData* mime)
{
    return !localPathsOfMimeData(mime).isEmpty();
}
