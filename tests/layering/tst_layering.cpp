// The direction of the source tree: every #include "folder/..." and every
// library a folder's CMakeLists.txt links points down the order of
// layers.txt. The real tree must pass; synthetic trees show that each rule
// catches what it is there for.
#include "tests/support/tempdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

// Checks that includes and library links between folders point only to lower lines of layers.txt.
// Layers turns that file into a number per folder and answers who may use whom. checkTree first
// walks the listed folders, checking includes as it goes and collecting which folder defines which
// target, and only then checks the links, which need the full set of targets. The real tree and
// the small synthetic trees go through the same check with the project's own order, so a change to
// layers.txt can change what the synthetic rows should report.
const QString kLayersFile = QStringLiteral(ORV_SOURCE_DIR "/tests/layering/layers.txt");

// The order of layers.txt: each folder with the number of its line.
class Layers
{
public:
    // Fills an empty object. Only rows with names are numbered, from 0, and folders on one row
    // share its number: a comment, a blank row, "a b" and "c" give a and b 0 and c 1. On false the
    // object may be partly filled and is not for use.
    bool parse(const QByteArray& text, QString* error = nullptr)
    {
        int line = 0;
        for (QByteArray row : text.split('\n')) {
            const int hash = row.indexOf('#');
            if (hash >= 0)
                row.truncate(hash);
            if (row.trimmed().isEmpty())
                continue;
            const QList<QByteArray> names = row.simplified().split(' ');
            for (const QByteArray& name : names) {
                const QString folder = QString::fromUtf8(name);
                // A folder listed twice would have two places in the order, so the text is refused
                // whether the repeat is on the same row or another.
                if (m_layer.contains(folder)) {
                    if (error)
                        *error = QStringLiteral("%1 is listed twice").arg(folder);
                    return false;
                }
                m_layer.insert(folder, line);
            }
            ++line;
        }
        // The number of the last row with names. Text without any gives -1 here, and the next
        // check turns it down.
        m_top = line - 1;
        if (m_layer.isEmpty()) {
            if (error)
                *error = QStringLiteral("no layers");
            return false;
        }
        return true;
    }

    // The listed folder that holds `path` (relative to the root): the
    // longest listed prefix; empty when there is none.
    QString folderOf(const QString& path) const
    {
        // The path itself is tried first, then one component is cut off at a time: "ui/extra" is
        // not listed, so it falls back to "ui", while "ui/chooser" is found as it stands.
        QString dir = path;
        while (!dir.isEmpty()) {
            if (m_layer.contains(dir))
                return dir;
            const int slash = dir.lastIndexOf(QLatin1Char('/'));
            dir = slash < 0 ? QString() : dir.left(slash);
        }
        return {};
    }

    // An unlisted folder gives -1, which is below every real layer, so mayUse would let a listed
    // folder use it; checkTree and checkIncludes sort out empty folder names before asking. Since
    // mayUse compares strictly, two folders on the same row may not use each other.
    int layer(const QString& folder) const { return m_layer.value(folder, -1); }
    bool isTop(const QString& folder) const { return layer(folder) == m_top; }
    // Whether `user` may use `used`: the same folder or a lower line.
    bool mayUse(const QString& user, const QString& used) const { return user == used || layer(used) < layer(user); }
    // The first path components of the listed folders.
    QStringList topFolders() const
    {
        QStringList tops;
        for (auto it = m_layer.cbegin(); it != m_layer.cend(); ++it) {
            const QString top = it.key().section(QLatin1Char('/'), 0, 0);
            if (!tops.contains(top))
                tops << top;
        }
        // QHash has no fixed order, so the names are sorted to give the same walk each time.
        tops.sort();
        return tops;
    }

private:
    QHash<QString, int> m_layer;
    // Lets isTop recognise the last row, whose folders checkTree allows to have unlisted
    // subfolders with targets.
    int m_top = 0;
};

bool isSource(const QString& name)
{
    // Headers, C and C++ sources and their .in templates; CMake files are handled separately.
    static const QRegularExpression pattern(QStringLiteral(R"(\.(h|c|cpp|cc|h\.in|cpp\.in)$)"));
    return pattern.match(name).hasMatch();
}

QString readText(const QString& path)
{
    QFile file(path);
    // An unreadable layers.txt therefore reaches Layers::parse as empty text and fails there with
    // "no layers".
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The folder whose header an include names: a path's listed folder, and
// the schemas for a generated header, which is included by bare name.
QString includedFolder(const Layers& layers, const QString& include)
{
    // The section drops the file name: "ui/chooser/dialog.h" is looked up as "ui/chooser". A path
    // under no listed folder gives an empty result, which the caller skips.
    if (include.contains(QLatin1Char('/')))
        return layers.folderOf(include.section(QLatin1Char('/'), 0, -2));
    // These headers carry no folder in the include, so the suffix alone assigns them.
    if (include.endsWith(QLatin1String(".pb.h")))
        return QStringLiteral("orvane-proto");
    // Other bare names, such as "value.moc", belong to no listed folder.
    return {};
}

void checkIncludes(const Layers& layers, const QString& root, const QString& relative, const QString& folder,
                   QStringList* violations)
{
    // Only the quoted form is matched, so <QObject> is never checked. The multiline option lets ^
    // match at each line's start, and the # must come first there apart from blanks.
    static const QRegularExpression include(QStringLiteral(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    const QString text = readText(root + QLatin1Char('/') + relative);
    auto it = include.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString used = includedFolder(layers, match.captured(1));
        if (used.isEmpty() || layers.mayUse(folder, used))
            continue;
        const int line = text.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
        *violations << QStringLiteral("%1:%2: includes \"%3\", but %4 is not below %5")
                           .arg(relative)
                           .arg(line)
                           .arg(match.captured(1), used, folder);
    }
}

// Cuts from each # to the end of its line, so that a library merely mentioned in a comment is not
// read as a link.
QString withoutComments(const QString& cmake)
{
    static const QRegularExpression comment(QStringLiteral("#[^\n]*"));
    return QString(cmake).remove(comment);
}

// Every rule broken in the tree at `root`, one line each; empty when the
// tree keeps the order.
QStringList checkTree(const QString& root, const Layers& layers)
{
    QStringList violations;
    QHash<QString, QString> targetFolder; // library or program -> folder
    QHash<QString, QString> cmakeOf;      // folder -> its CMakeLists.txt without comments

    for (const QString& top : layers.topFolders()) {
        const QString topPath = root + QLatin1Char('/') + top;
        // Synthetic trees contain only a few of the listed folders.
        if (!QFileInfo(topPath).isDir())
            continue;
        QDirIterator files(topPath, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = QDir(root).relativeFilePath(files.next());
            // The nearest listed folder, which can be a parent of the one the file is in:
            // ui/extra/a.cpp counts as ui.
            const QString folder = layers.folderOf(relative.section(QLatin1Char('/'), 0, -2));
            if (folder.isEmpty())
                continue; // a file of a top folder that is only listed through its subfolders
            if (files.fileName() == QLatin1String("CMakeLists.txt")) {
                const QString dir = relative.section(QLatin1Char('/'), 0, -2);
                // A CMakeLists.txt below a listed folder without a line of its own, as in
                // ui/extra. That is a violation except under the top row, where subfolders such as
                // tests/ui may have their own.
                if (dir != folder) {
                    if (!layers.isTop(folder))
                        violations << QStringLiteral("%1: a target of its own, but %2 has no line in layers.txt")
                                          .arg(relative, dir);
                    // Either way the file is left out of both maps, so its targets and links play
                    // no part in the link check.
                    continue;
                }
                const QString cmake = withoutComments(readText(files.filePath()));
                cmakeOf.insert(folder, cmake);
                // Captures the first argument of the call: "orv_add_library(orvane_core SOURCES
                // a.cpp" records orvane_core as defined in that file's folder.
                static const QRegularExpression defines(
                    QStringLiteral(R"(\b(?:orv_add_library|add_library|add_executable)\s*\(\s*([\w.+-]+))"));
                auto it = defines.globalMatch(cmake);
                while (it.hasNext())
                    targetFolder.insert(it.next().captured(1), folder);
            } else if (isSource(relative)) {
                checkIncludes(layers, root, relative, folder, &violations);
            }
        }
    }

    // Top-level folders with a target that the order does not know.
    const QStringList listed = layers.topFolders();
    // The walk above sees only listed folders, so a new top-level one would go unnoticed without
    // this look at the root.
    const QStringList dirs = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& dir : dirs) {
        if (!listed.contains(dir)
            && QFileInfo::exists(root + QLatin1Char('/') + dir + QStringLiteral("/CMakeLists.txt")))
            violations
                << QStringLiteral("%1/CMakeLists.txt: a target of its own, but %1 has no line in layers.txt").arg(dir);
    }

    // Any word starting with orvane_ counts as a use, including the folder's own target, which
    // mayUse accepts because both folders are the same.
    static const QRegularExpression library(QStringLiteral(R"(\b(orvane_\w+)\b)"));
    for (auto folder = cmakeOf.cbegin(); folder != cmakeOf.cend(); ++folder) {
        auto it = library.globalMatch(folder.value());
        // Reset for each folder, so a library named several times in one CMakeLists.txt is
        // reported once.
        QStringList reported;
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            // Empty for a name that no scanned CMakeLists.txt defines; such a name has no folder
            // to compare and is skipped.
            const QString used = targetFolder.value(name);
            if (used.isEmpty() || layers.mayUse(folder.key(), used) || reported.contains(name))
                continue;
            reported << name;
            violations
                << QStringLiteral("%1/CMakeLists.txt: links %2, but %3 is not below %1").arg(folder.key(), name, used);
        }
    }
    // The hashes and the directory walk have no fixed order, while the tests compare complete
    // lists.
    violations.sort();
    return violations;
}

// Parses the real layers.txt anew at each call and ends the test program if that fails, since no
// check means anything without an order.
Layers projectLayers()
{
    Layers layers;
    QString error;
    if (!layers.parse(readText(kLayersFile).toUtf8(), &error))
        qFatal("%s: %s", qPrintable(kLayersFile), qPrintable(error));
    return layers;
}

// A synthetic tree: file paths and their contents.
using Tree = QHash<QString, QByteArray>;

// The hash gives the files in no particular order, which is fine because the check starts after
// all are written.
void writeTree(const orvtest::TempDir& dir, const Tree& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        dir.write(it.key(), it.value());
}

} // namespace

// Tests the order file, then the real tree, then synthetic trees that break one rule at a time.
class tst_Layering : public QObject
{
    Q_OBJECT

private slots:
    void layersFile()
    {
        Layers layers;
        QString error;
        // Parsed here directly, not through projectLayers, so that a bad file shows as a failed
        // test with its message and not as an abort.
        QVERIFY2(layers.parse(readText(kLayersFile).toUtf8(), &error), qPrintable(error));
        // The first line and the last, as the programs rely on them.
        QCOMPARE(layers.layer(QStringLiteral("orvane-proto")), 0);
        QVERIFY(layers.isTop(QStringLiteral("tests")));
        // The widget set needs nothing but Qt and core; the chooser lists
        // directories through the links.
        QVERIFY(layers.mayUse(QStringLiteral("ui/chooser"), QStringLiteral("ipc")));
        // The chooser's permission must not extend to its parent folder, which has a row of its
        // own.
        QVERIFY(!layers.mayUse(QStringLiteral("ui"), QStringLiteral("ipc")));
        QVERIFY(layers.mayUse(QStringLiteral("ui"), QStringLiteral("core")));
    }

    void sourceTreeKeepsTheOrder()
    {
        const QStringList violations = checkTree(QStringLiteral(ORV_SOURCE_DIR), projectLayers());
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The check is no check unless it fails: one include pointing up, from
    // core to the widget set, in an otherwise sound tree.
    void upwardIncludeFails()
    {
        orvtest::TempDir dir;
        writeTree(dir, {{QStringLiteral("ui/label.h"), "#pragma once\n#include \"core/file.h\"\n"},
                        {QStringLiteral("core/file.h"), "#pragma once\n"},
                        {QStringLiteral("core/file.cpp"), "#include \"core/file.h\"\n\n#include \"ui/label.h\"\n"}});
        QCOMPARE(checkTree(dir.path(), projectLayers()),
                 QStringList{QStringLiteral("core/file.cpp:3: includes \"ui/label.h\", but ui is not below core")});
    }

    void syntheticTree_data()
    {
        // QTest needs a metatype for the column; Qt supplies it for a QHash of known types without
        // a declaration.
        QTest::addColumn<Tree>("tree");
        QTest::addColumn<QStringList>("violations");

        QTest::newRow("down the stack")
            << Tree{{"ui/chooser/dialog.cpp", "#include \"ui/label.h\"\n#include \"ipc/link.h\""},
                    {"mainwindow/page.cpp", "#include \"ipc/inventory/inventory.h\""},
                    {"core/value.h", "#include \"error.pb.h\"\n#include <QObject>\n#include \"value.moc\""}}
            << QStringList{};
        // Tests are on the top row, so both the includes and the CMakeLists.txt in an unlisted
        // subfolder pass.
        QTest::newRow("tests use everything")
            << Tree{{"tests/ui/tst_x.cpp", "#include \"mainwindow/mainwindow.h\"\n#include \"standin/a.h\""},
                    {"tests/ui/CMakeLists.txt", "orv_add_test(tst_x LIBS orvane_mainwindow)"}}
            << QStringList{};
        // A subfolder gets no exemption for being inside ui: the two have separate layers, and the
        // include points up.
        QTest::newRow("a nested folder is above its parent")
            << Tree{{"ui/button.cpp", "#include \"ui/chooser/dialog.h\""}}
            << QStringList{"ui/button.cpp:1: includes \"ui/chooser/dialog.h\", but ui/chooser is not below ui"};
        QTest::newRow("one line, no use")
            << Tree{{"ipc/link.cpp", "#include \"desktop/sound.h\""}}
            << QStringList{"ipc/link.cpp:1: includes \"desktop/sound.h\", but desktop is not below ipc"};
        // error.pb.h resolves to orvane-proto itself and passes, which leaves only the second
        // include.
        QTest::newRow("schemas by bare name")
            << Tree{{"orvane-proto/redact.cpp", "#include \"error.pb.h\"\n#include \"core/file.h\""}}
            << QStringList{"orvane-proto/redact.cpp:2: includes \"core/file.h\", but core is not below orvane-proto"};
        // orvane_ui also stands in the comment, which is stripped. orvane_proto has no target in
        // this tree and is skipped, and the link from ui down to core is allowed.
        QTest::newRow("upward link")
            << Tree{{"core/CMakeLists.txt", "# links nothing of orvane_ui\norv_add_library(orvane_core SOURCES a.cpp\n"
                                            "    PUBLIC_LIBS orvane_proto orvane_ui)"},
                    {"ui/CMakeLists.txt", "orv_add_library(orvane_ui SOURCES b.cpp PUBLIC_LIBS orvane_core)"}}
            << QStringList{"core/CMakeLists.txt: links orvane_ui, but ui is not below core"};
        // The two lines come from different passes: ui/extra from the walk through ui, widgets
        // from the look at the root. Sorting puts ui first.
        QTest::newRow("a folder without a line")
            << Tree{{"widgets/CMakeLists.txt", "orv_add_library(orvane_widgets SOURCES w.cpp)"},
                    {"ui/extra/CMakeLists.txt", "orv_add_library(orvane_extra SOURCES e.cpp)"}}
            << QStringList{"ui/extra/CMakeLists.txt: a target of its own, but ui/extra has no line in layers.txt",
                           "widgets/CMakeLists.txt: a target of its own, but widgets has no line in layers.txt"};
    }

    void syntheticTree()
    {
        QFETCH(Tree, tree);
        QFETCH(QStringList, violations);
        orvtest::TempDir dir;
        writeTree(dir, tree);
        // The whole list is compared, so an extra violation fails a row just as a missing one
        // does.
        QCOMPARE(checkTree(dir.path(), projectLayers()), violations);
    }
};

QTEST_GUILESS_MAIN(tst_Layering)
#include "tst_layering.moc"
