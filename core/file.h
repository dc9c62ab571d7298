#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <string>

class QDataStream;
class QMimeData;

// One file-system object. The strings are in the local 8-bit encoding, as the
// daemons and the file system see them; `dir` is absolute and has no trailing
// "/" (empty for objects directly under "/" and for "/" itself).
class File
{
public:
    File() = default;
    // Asks the file system about `path` (directory, flags).
    explicit File(const QString& path);
    // The same for a path given as the file system's bytes, kept as they are.
    static File atPath(const QByteArray& path);
    // No file-system access: splits `path` at its last "/".
    File(const std::string& path, bool isDir, bool isReadable);
    File(const std::string& dir, const std::string& name, bool isDir, bool isReadable);

    // A directory path; an empty string gives the root.
    static File fromDirPath(const std::string& path);

    // The root directory "/" (or a File that names nothing).
    bool isRoot() const { return dir.empty() && name.empty(); }

    std::string dir;
    std::string name;
    std::string path;
    bool isDir = false;
    bool isReadable = false;
};

// Same object: same path.
bool operator==(const File& a, const File& b);
bool operator!=(const File& a, const File& b);
// Display order: directories first, then by name bytes. Files of one kind and
// name in different directories are equivalent under it.
bool operator<(const File& a, const File& b);
uint qHash(const File& file, uint seed = 0);

// Stored format: path as a byte array, then the directory flag. A read File
// counts as readable.
QDataStream& operator<<(QDataStream& stream, const File& file);
QDataStream& operator>>(QDataStream& stream, File& file);

using FileList = QList<File>;

// Stored format: a signed 32-bit count, then the Files. Damaged data (a count
// larger than what follows) gives an empty list without allocating the count.
QDataStream& operator<<(QDataStream& stream, const FileList& list);
QDataStream& operator>>(QDataStream& stream, FileList& list);

// `path` made absolute against the working directory, in bytes, without
// resolving links or "..". Empty for a relative path when the working
// directory has no name (removed, or too long for getcwd(3)).
QByteArray absolutePathBytes(const QByteArray& path);
// `path` without "." parts, doubled slashes and a trailing slash, which name
// nothing else; every other byte kept. ".." stays: the kernel goes up from
// where the part before it really leads, which a link there makes another
// folder than the one its name suggests.
QByteArray withoutDotParts(const QByteArray& path);

// The folder that `shown`, an absolute path as a file dialog shows it, names,
// in the file system's bytes. The dialog shows each name decoded, and
// decoding loses bytes: "to\xe9" and "to\xef\xbf\xbd" both show as
// "to\uFFFD", and a leading byte-order mark vanishes. So each part is matched
// against the entries of the folders the parts before it name, decoded the
// same way; a path that leads on below only one look-alike names that one, a
// choice that ends on more than one folder names none (Ambiguous). A folder
// that cannot be listed (searchable, not readable) was typed into the dialog,
// not picked: a part below it stands for its own encoding when that exists.
// Lists folders: not for the GUI thread.
struct ShownFolder
{
    enum Outcome { Named, Ambiguous, Missing };
    Outcome outcome = Missing;
    QByteArray path;
};
ShownFolder folderOfShownPath(const QString& shown);

FileList fileListFromPaths(const QStringList& paths);
// Local-file URLs only, in order: a "file:" URL with an absolute path on no
// host or "localhost"; other URLs (another host's file, an empty or relative
// path) are skipped. A path keeps the bytes its URL encodes, whether or not
// they are UTF-8.
FileList fileListFromUrls(const QList<QUrl>& urls);
bool hasLocalFiles(const QList<QUrl>& urls);
// The same for what a drop carries: its "text/uri-list" read as bytes, so
// that a name a drag source sent raw, not percent-encoded, keeps them too.
FileList fileListFromMimeData(const QMimeData* mime);
bool hasLocalFiles(const QMimeData* mime);

Q_DECLARE_METATYPE(File)
Q_DECLARE_METATYPE(FileList)
