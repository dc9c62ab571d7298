// Every file the programs make, write or remove goes one way: the raw calls
// that do so (mkpath, mkdir, streams and files opened for writing, removal,
// renaming, links, open(2) with a writing flag, ...) stand in the product's
// source only where filewrites.txt allows them. The real tree must pass;
// synthetic trees show that each kind of call is caught, and what is not
// such a call is not.
#include "tests/support/tempdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Scans source files for calls that create, write or remove files, and compares each hit with a
// list of allowed places. The folders to scan come from layers.txt and the exceptions from
// filewrites.txt. Each file is read, stripped of comments and literal contents, then searched with
// one pattern per kind of call; a hit that no entry covers becomes a violation, and so does an
// entry that covers no hit. The synthetic tests send small trees through the same check, so they
// too depend on the folders named in layers.txt.
const QString kLayersFile = QStringLiteral(ORV_SOURCE_DIR "/tests/layering/layers.txt");
const QString kAllowedFile = QStringLiteral(ORV_SOURCE_DIR "/tests/layering/filewrites.txt");

QString readText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The kinds of raw call, each with what finds it in a text without comments.
struct Kind
{
    // The name is also the word that filewrites.txt uses in its second column and that the
    // messages print, so changing it means changing the entries too.
    const char* name;
    QRegularExpression pattern;
};

const QVector<Kind>& kinds()
{
    // Built on first use and kept, so the patterns are not rebuilt for every file scanned.
    static const QVector<Kind> all = [] {
        const auto re = [](const char* text) {
            return QRegularExpression(QString::fromLatin1(text), QRegularExpression::MultilineOption);
        };
        // Several patterns decide by the arguments. For "remove", file.remove() matches through
        // its empty parentheses while m_map.remove(key) does not. For "posix-open", the lookahead
        // reads up to the next semicolon: O_RDONLY | O_CREAT matches by its writing flag, a bare
        // variable such as flags matches because no reading flag is named, and O_RDONLY |
        // O_CLOEXEC does not match. For "image-save", painter.save() and save(&buffer) are passed
        // over, since neither names a file.
        return QVector<Kind>{
            {"mkpath", re(R"(\bmkpath\s*\()")},
            {"mkdir", re(R"(\bmkdir(?:at)?\s*\()")},
            {"stream", re(R"(\b(?:std::)?o?fstream\b)")},
            {"fopen", re(R"(\bf(?:re|d)?open\s*\()")},
            {"QSaveFile", re(R"(\bQSaveFile\b)")},
            {"QLockFile", re(R"(\bQLockFile\b)")},
            {"QTemporaryFile", re(R"(\bQTemporary(?:File|Dir)\b)")},
            {"removeRecursively", re(R"(\bremoveRecursively\s*\()")},
            // QFile's and QDir's removal, and the C library's remove(3)
            // (a container's remove(key) is a member call with a key).
            {"remove", re(R"(\bQ(?:File|Dir)::remove\s*\(|\.\s*remove\s*\(\s*\)|(?<![\w.>:])(?:std)?::remove\s*\()")},
            {"rmdir", re(R"(\b(?:rmdir|rmpath)\s*\()")},
            {"rename", re(R"(\brename(?:at2?)?\s*\()")},
            {"unlink", re(R"(\bunlink(?:at)?\s*\()")},
            {"link", re(R"(\b(?:symlink(?:at)?|linkat)\s*\(|\bQFile::link\b)")},
            {"copy", re(R"(\bQFile::copy\b)")},
            {"truncate", re(R"(::f?truncate\s*\()")},
            {"open-for-writing", re(R"(\bopen\s*\([^;)]*?\b(?:WriteOnly|ReadWrite|Append|Truncate)\b)")},
            // open(2) and openat(2) unless they say they only read (flags
            // taken from elsewhere count as writing); creat(2).
            {"posix-open",
             re(R"((?<![\w>])::(?:open|openat)\s*\((?=[^;]*\bO_(?:CREAT|WRONLY|RDWR|TRUNC|APPEND)\b|(?![^;]*\bO_(?:RDONLY|PATH)\b))|\bcreat\s*\()")},
            {"image-save", re(R"(\.\s*save\s*\(\s*[^)&\s])")},
            {"removeServer", re(R"(\bremoveServer\s*\()")},
        };
    }();
    return all;
}

// `text` with its comments and the insides of its string and character
// literals blanked (line breaks kept, so that a line number stays the
// source's): a name in a text or a comment is no call.
QString withoutComments(const QString& text)
{
    // Characters are blanked one for one and none is removed, so an offset in the result is the
    // same offset in the source.
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            if (state == Line || state == Block) {
                // Writing at i + 1 stays in range here, because a comment starts only when next
                // was a real character.
                out[i] = QLatin1Char(' ');
                out[i + 1] = QLatin1Char(' ');
                ++i;
            }
            break;
        case Line:
            // The line break itself stays, as the line numbers are counted from it.
            if (c == QLatin1Char('\n'))
                state = Code;
            else
                out[i] = QLatin1Char(' ');
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
                state = Code;
            } else if (c != QLatin1Char('\n')) {
                out[i] = QLatin1Char(' ');
            }
            break;
        case String:
        case Char:
            // An escaped character is blanked together with its backslash, so the middle quote in
            // "a\"b" does not end the string. The size check keeps a backslash at the very end of
            // the text from writing past it.
            if (c == QLatin1Char('\\')) {
                out[i] = QLatin1Char(' ');
                if (next != QLatin1Char('\n') && i + 1 < out.size())
                    out[++i] = QLatin1Char(' ');
            } else if (c == (state == String ? QLatin1Char('"') : QLatin1Char('\'')) || c == QLatin1Char('\n')) {
                // The closing quote stays in the text. A line break also ends a literal, so an
                // unpaired quote blanks no more than the rest of its line.
                state = Code;
            } else {
                out[i] = QLatin1Char(' ');
            }
            break;
        }
    }
    return out;
}

// One entry of filewrites.txt: where a kind of raw call may stand.
struct Allowed
{
    QString place; // a file, or a folder ending in "/"
    QString kind;  // or "*"
    // Counted from 1 in the list file, so that an entry which covers nothing can be pointed at.
    int line = 0;
    bool covers(const QString& path, const QString& what) const
    {
        // The final slash decides how the place is compared: "core/" covers core/x.cpp and
        // whatever lies deeper, while "core" would equal only a file of that exact path.
        return (kind == QLatin1String("*") || kind == what)
               && (place.endsWith(QLatin1Char('/')) ? path.startsWith(place) : path == place);
    }
};

QVector<Allowed> parseAllowed(const QString& text)
{
    QVector<Allowed> allowed;
    int number = 0;
    for (QString row : text.split(QLatin1Char('\n'))) {
        // Counted before anything is skipped, so blank and comment rows keep the numbers true to
        // the file.
        ++number;
        const int hash = row.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            row.truncate(hash);
        // simplified() turns tabs and runs of blanks into single spaces, so columns may be aligned
        // freely.
        const QStringList fields = row.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 2)
            allowed.append({fields.at(0), fields.at(1), number});
    }
    return allowed;
}

// The product's source folders: the top folders of layers.txt.
QStringList topFolders()
{
    QStringList tops;
    // If layers.txt cannot be read, no folder is scanned, and every allowed entry then shows up as
    // allowing nothing.
    for (QString row : readText(kLayersFile).split(QLatin1Char('\n'))) {
        const int hash = row.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            row.truncate(hash);
        for (const QString& folder : row.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // "ui/chooser" gives "ui"; the whole folder is walked later, so its subfolders need no
            // entry here.
            const QString top = folder.section(QLatin1Char('/'), 0, 0);
            if (!tops.contains(top))
                tops << top;
        }
    }
    return tops;
}

// Every raw call in the tree at `root` that the allowed list does not
// cover, and every entry of the list that covers nothing; one line each.
QStringList checkTree(const QString& root, const QVector<Allowed>& allowed)
{
    // Matched at the end of the path, so templates such as version.h.in are scanned as well as
    // plain sources.
    static const QRegularExpression source(QStringLiteral(R"(\.(h|c|cpp|cc|h\.in|cpp\.in)$)"));
    QStringList violations;
    // Runs parallel to the allowed list, index by index.
    QVector<bool> used(allowed.size(), false);
    for (const QString& top : topFolders()) {
        // A top folder that is absent under this root yields no files, which lets a synthetic tree
        // hold core alone.
        QDirIterator files(root + QLatin1Char('/') + top, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // The path relative to the root is the form the list's places are written in.
            const QString relative = QDir(root).relativeFilePath(files.next());
            if (!source.match(relative).hasMatch())
                continue;
            const QString text = withoutComments(readText(files.filePath()));
            for (const Kind& kind : kinds()) {
                auto it = kind.pattern.globalMatch(text);
                while (it.hasNext()) {
                    const QRegularExpressionMatch match = it.next();
                    const QString name = QString::fromLatin1(kind.name);
                    bool covered = false;
                    for (int i = 0; i < allowed.size(); ++i) {
                        if (allowed.at(i).covers(relative, name)) {
                            // The search goes on after the first entry that fits, so a folder
                            // entry and a file entry covering the same call both count as used.
                            used[i] = true;
                            covered = true;
                        }
                    }
                    if (covered)
                        continue;
                    const int line = text.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
                    // The matched source text is filled in last, in one call with the name, so a
                    // %1 inside it is not taken for a placeholder. simplified() keeps a call that
                    // spans lines on one line of the report.
                    violations << QStringLiteral("%1:%2: %3 (%4) outside the programs' own files' way")
                                      .arg(relative)
                                      .arg(line)
                                      .arg(name, match.captured(0).simplified());
                }
            }
        }
    }
    // This runs after the whole tree is scanned, since only then is it known that an entry was not
    // needed. It makes a call's removal take its entry along.
    for (int i = 0; i < allowed.size(); ++i) {
        if (!used.at(i))
            violations << QStringLiteral("filewrites.txt:%1: %2 %3 allows nothing")
                              .arg(allowed.at(i).line)
                              .arg(allowed.at(i).place, allowed.at(i).kind);
    }
    // Directory iteration has no fixed order; sorting lets the tests compare whole lists.
    violations.sort();
    return violations;
}

using Tree = QHash<QString, QByteArray>;

} // namespace

// One test runs the check on the real tree, the others on a single made-up file at a time.
class tst_FileWrites : public QObject
{
    Q_OBJECT

private slots:
    void sourceTreeWritesOnlyThroughTheWay()
    {
        const QVector<Allowed> allowed = parseAllowed(readText(kAllowedFile));
        // Fails early when the list is missing or empty, ahead of the flood of violations that
        // would follow.
        QVERIFY(!allowed.isEmpty());
        const QStringList violations = checkTree(QStringLiteral(ORV_SOURCE_DIR), allowed);
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // Each kind of call is caught in a product folder; what only looks like
    // one (a container's remove, a stream into memory, a comment, a string)
    // is not; an allowed place is let through, and an entry that allows
    // nothing is said.
    void syntheticTree_data()
    {
        // Names and types here have to agree with the QFETCH lines in syntheticTree.
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QStringList>("violations");
        const auto one = [](const char* kind, const char* text) {
            return QStringList{QStringLiteral("core/x.cpp:2: %1 (%2) outside the programs' own files' way")
                                   .arg(QLatin1String(kind), QLatin1String(text))};
        };
        QTest::newRow("mkpath") << QByteArray("\nQDir().mkpath(dir);") << QString() << one("mkpath", "mkpath(");
        QTest::newRow("mkdir") << QByteArray("\n::mkdir(p, 0700);") << QString() << one("mkdir", "mkdir(");
        // Variants share a kind: the report says mkdir, while the matched text in parentheses
        // shows mkdirat.
        QTest::newRow("mkdirat") << QByteArray("\n::mkdirat(fd, p, 0700);") << QString() << one("mkdir", "mkdirat(");
        QTest::newRow("ofstream") << QByteArray("\nstd::ofstream out(p);") << QString()
                                  << one("stream", "std::ofstream");
        QTest::newRow("fopen") << QByteArray("\nFILE* f = fopen(p, \"w\");") << QString() << one("fopen", "fopen(");
        QTest::newRow("QSaveFile") << QByteArray("\nQSaveFile f(p);") << QString() << one("QSaveFile", "QSaveFile");
        QTest::newRow("QTemporaryFile") << QByteArray("\nQTemporaryFile f(p);") << QString()
                                        << one("QTemporaryFile", "QTemporaryFile");
        QTest::newRow("removeRecursively") << QByteArray("\nQDir(p).removeRecursively();") << QString()
                                           << one("removeRecursively", "removeRecursively(");
        QTest::newRow("QFile::remove") << QByteArray("\nQFile::remove(p);") << QString()
                                       << one("remove", "QFile::remove(");
        QTest::newRow("a file's remove()") << QByteArray("\nfile.remove();") << QString() << one("remove", ".remove()");
        QTest::newRow("remove(3)") << QByteArray("\n::remove(p);") << QString() << one("remove", "::remove(");
        QTest::newRow("rmdir") << QByteArray("\n::rmdir(p);") << QString() << one("rmdir", "rmdir(");
        QTest::newRow("rename") << QByteArray("\nQFile::rename(a, b);") << QString() << one("rename", "rename(");
        QTest::newRow("renameat") << QByteArray("\n::renameat(a, b, c, d);") << QString()
                                  << one("rename", "renameat(");
        QTest::newRow("unlinkat") << QByteArray("\n::unlinkat(fd, n, 0);") << QString() << one("unlink", "unlinkat(");
        QTest::newRow("symlink") << QByteArray("\n::symlink(a, b);") << QString() << one("link", "symlink(");
        QTest::newRow("QFile::copy") << QByteArray("\nQFile::copy(a, b);") << QString() << one("copy", "QFile::copy");
        // The expected text stops at WriteOnly because the pattern ends at the first writing mode
        // it finds.
        QTest::newRow("QFile opened for writing")
            << QByteArray("\nif (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))") << QString()
            << one("open-for-writing", "open(QIODevice::WriteOnly");
        QTest::newRow("open(2) making a file")
            << QByteArray("\nconst int fd = ::open(p, O_WRONLY | O_CREAT, 0600);") << QString()
            << one("posix-open", "::open(");
        QTest::newRow("open(2) with flags from elsewhere")
            << QByteArray("\nconst int fd = ::openat(folder, name, flags, 0600);") << QString()
            << one("posix-open", "::openat(");
        // The pattern takes in the first character of the argument to rule out an empty or address
        // argument, hence the p in the expected text.
        QTest::newRow("an image saved to a file")
            << QByteArray("\nimage.save(path, \"PNG\");") << QString() << one("image-save", ".save(p");
        QTest::newRow("a socket file removed") << QByteArray("\nQLocalServer::removeServer(p);") << QString()
                                               << one("removeServer", "removeServer(");
        // Near misses: names in comments and strings, a removal by key, a stream over a byte
        // array, files opened only to read, and save() or removeLast() on other objects.
        QTest::newRow("not writes")
            << QByteArray("// QDir().mkpath(p) in a comment\n/* ::unlink(p) */ m_map.remove(key);\n"
                          "QDataStream out(&bytes, QIODevice::WriteOnly);\nQFile in(p); in.open(QIODevice::ReadOnly);\n"
                          "const char* t = \"http://mkdir(\";\npainter.save();\nlist.removeLast();\n"
                          "const int fd = ::open(p, O_RDONLY | O_CLOEXEC);\n")
            << QString() << QStringList{};
        QTest::newRow("allowed for the file")
            << QByteArray("\nQDir().mkpath(dir);") << QStringLiteral("core/x.cpp mkpath why") << QStringList{};
        // One mistake gives two lines: the call remains uncovered, and the entry for another kind
        // allows nothing.
        QTest::newRow("allowed for another kind only")
            << QByteArray("\nQDir().mkpath(dir);") << QStringLiteral("core/x.cpp rename why")
            << QStringList{QStringLiteral("core/x.cpp:2: mkpath (mkpath() outside the programs' own files' way"),
                           QStringLiteral("filewrites.txt:1: core/x.cpp rename allows nothing")};
        QTest::newRow("allowed for a folder") << QByteArray("\n::unlink(p);") << QStringLiteral("core/ * why")
                                              << QStringList{};
    }

    void syntheticTree()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, allowed);
        QFETCH(QStringList, violations);
        orvtest::TempDir dir;
        // The file goes into core because only folders named in layers.txt are scanned.
        dir.write(QStringLiteral("core/x.cpp"), code);
        // An empty allowed column parses to no entries, so no unused-entry line joins the expected
        // ones.
        QCOMPARE(checkTree(dir.path(), parseAllowed(allowed)), violations);
    }
};

QTEST_GUILESS_MAIN(tst_FileWrites)
#include "tst_filewrites.moc"
