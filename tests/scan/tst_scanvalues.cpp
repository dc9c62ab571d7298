// Scan tasks and the result items of scans: builders, system paths, link
// resolution, the most severe virus and the tree of skipped objects.
#include "core/scantask.h"
#include "scan/globalitem.h"
#include "scan/skippeditem.h"

#include "tests/support/environment.h"
#include "tests/support/scanreportbuilder.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using orvtest::Report;

namespace {

// Lists are compared whole, so the order counts here. Entries from PATH are expected after these,
// and those already listed here are not repeated.
const QStringList kFixedSystemPaths = {
    "/bin",           "/sbin",    "/usr/bin",  "/usr/sbin",  "/usr/local/bin", "/usr/local/sbin",
    "/lib",           "/usr/lib", "/usr/local/lib", "/opt",  "/boot",          "/lib32",
    "/lib64",         "/usr/lib32", "/usr/lib64", "/usr/local/lib32", "/usr/local/lib64",
};

// Decodes the stored bytes for comparison with QString lists. Names that are not valid UTF-8 would
// not survive this, so the tests on such names compare the bytes directly.
QStringList pathsOf(const FileList& files)
{
    QStringList out;
    for (const File& file : files)
        out << QFile::decodeName(QByteArray::fromStdString(file.path));
    return out;
}

// The home folder is asked for at run time, so the expected list fits whichever user runs the
// test.
QStringList userPaths()
{
    return {QDir::homePath(), "/var/mail", "/tmp", "/var/tmp"};
}

// A skipped tree as text: path, ":error" when it has one, then the children
// in braces.
QString dump(const SkippedItem& item)
{
    QString out = item.path();
    if (item.hasError())
        out += QLatin1Char(':') + QString::number(item.errorCode());
    // Braces appear only around actual children, so "/f{/f/a}" is a tree without errors and "/f:6"
    // a single object with error 6. Each child prints its own stored path, not one put together
    // here, which lets the tree tests see how paths were built.
    if (!item.children().empty()) {
        QStringList children;
        for (const auto& child : item.children())
            children << dump(*child);
        out += QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return out;
}

// Restores PATH when a test has changed it.
class PathGuard
{
public:
    // Whether PATH was set is kept apart from its value, because an empty value alone would not
    // tell an empty variable from an absent one.
    PathGuard()
        : m_saved(qgetenv("PATH"))
        , m_wasSet(qEnvironmentVariableIsSet("PATH"))
    {
    }
    // Being a destructor, it also runs when a failed QCOMPARE or QVERIFY returns early from the
    // test function.
    ~PathGuard()
    {
        if (m_wasSet)
            orvtest::setEnv("PATH", m_saved);
        else
            orvtest::unsetEnv("PATH");
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

using Builder = std::function<QSharedPointer<ScanTask>()>;

} // namespace

// Lets a factory function travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(ov::ScanReport)

class tst_ScanValues : public QObject
{
    Q_OBJECT

private slots:
    void typeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("express") << "ExpressScan" << int(ScanTask::ExpressScan);
        QTest::newRow("full") << "FullScan" << int(ScanTask::FullScan);
        QTest::newRow("custom") << "CustomScan" << int(ScanTask::CustomScan);
        QTest::newRow("scheduled") << "ScheduledScan" << int(ScanTask::ScheduledScan);
        // Matching is case sensitive: a known name in lower case is unknown.
        QTest::newRow("other case") << "expressscan" << int(ScanTask::UnknownScan);
        QTest::newRow("unknown by name") << "UnknownScan" << int(ScanTask::UnknownScan);
        QTest::newRow("empty") << "" << int(ScanTask::UnknownScan);
    }
    void typeNames()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(int(ScanTask::scanTypeFromString(name)), type);
        // The way back is checked for known types only. Several names, the empty one among them,
        // lead to UnknownScan, so the original text cannot be regained from it.
        if (type != ScanTask::UnknownScan)
            QCOMPARE(ScanTask::scanTypeToString(ScanTask::ScanType(type)), name);
        // A number outside the named types still gives a text instead of an empty string.
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::ScanType(7)), QStringLiteral("UnknownScan"));
    }

    void systemObjects_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("path");
        // The entries PATH is expected to add behind the fixed list, in order.
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("unset") << false << QByteArray() << QStringList();
        QTest::newRow("empty") << true << QByteArray() << QStringList();
        // "/usr/bin" is already in the fixed list, the empty part and the relative "bin" are
        // dropped, and "/opt/tools" is taken once.
        QTest::newRow("duplicates, empty and relative parts")
            << true << QByteArray("/usr/bin::bin:/opt/tools:/opt/tools") << QStringList{"/opt/tools"};
        // Entries are compared as text, so "/usr/bin/" does not count as the "/usr/bin" of the
        // fixed list and is added, while the second part is a repeat.
        QTest::newRow("trailing slash is another entry")
            << true << QByteArray("/usr/bin/:/usr/bin") << QStringList{"/usr/bin/"};
        // "./x" is relative and the second "/z" a repeat, which leaves "/z" and "/a" in the order
        // of PATH, not sorted.
        QTest::newRow("order kept") << true << QByteArray("/z:./x:/a:/z") << QStringList{"/z", "/a"};
    }
    void systemObjects()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, extra);
        PathGuard guard;
        // An unset and an empty PATH are separate cases, and both must give the fixed list alone.
        if (set)
            orvtest::setEnv("PATH", path);
        else
            orvtest::unsetEnv("PATH");
        QCOMPARE(ScanTask::systemObjects(), kFixedSystemPaths + extra);
    }

    void builders_data()
    {
        // The column holds the function, not a finished task: builders() calls it only after PATH
        // has been removed.
        QTest::addColumn<Builder>("build");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("objects");
        QTest::addColumn<bool>("bootAndProcesses");
        const QStringList express = kFixedSystemPaths + userPaths();
        // Neither path is created by this test. Paths handed in must appear in the task as given,
        // "/no/such" included.
        const FileList dropped = fileListFromPaths({"/srv/a", "/no/such"});
        QTest::newRow("express") << Builder(&ScanTask::expressScanTask) << int(ScanTask::ExpressScan) << express
                                 << true;
        QTest::newRow("full") << Builder(&ScanTask::fullScanTask) << int(ScanTask::FullScan) << QStringList{"/"}
                              << true;
        QTest::newRow("scheduled express") << Builder(&ScanTask::scheduledExpressScanTask)
                                           << int(ScanTask::ScheduledScan) << express << true;
        QTest::newRow("scheduled full") << Builder(&ScanTask::scheduledFullScanTask) << int(ScanTask::ScheduledScan)
                                        << QStringList{"/"} << true;
        // The list is captured by value, because the function runs after this data function has
        // returned.
        QTest::newRow("paths") << Builder([dropped] { return ScanTask::pathsScanTask(dropped); })
                               << int(ScanTask::CustomScan) << QStringList{"/srv/a", "/no/such"} << false;
        QTest::newRow("no paths") << Builder([] { return ScanTask::pathsScanTask({}); }) << int(ScanTask::CustomScan)
                                  << QStringList() << false;
    }
    void builders()
    {
        QFETCH(Builder, build);
        QFETCH(int, type);
        QFETCH(QStringList, objects);
        QFETCH(bool, bootAndProcesses);
        PathGuard guard;
        // Without PATH the system objects are just the fixed list, so the expected lists do not
        // depend on the machine.
        orvtest::unsetEnv("PATH");
        const QSharedPointer<ScanTask> task = build();
        QVERIFY(task);
        QCOMPARE(int(task->type), type);
        QCOMPARE(pathsOf(task->objects), objects);
        // One column serves both flags: the express and full builders, scheduled or not, switch
        // both on, and a task made from paths switches both off.
        QCOMPARE(task->scanBoot, bootAndProcesses);
        QCOMPARE(task->scanProcesses, bootAndProcesses);
    }

    void customScanTask_data()
    {
        QTest::addColumn<ScanOptions>("options");
        QTest::addColumn<QStringList>("chosen"); // "-" in front: not selected
        QTest::addColumn<QStringList>("objects");
        QTest::addColumn<bool>("boot");
        QTest::addColumn<bool>("processes");
        // Sets up real/ with a file in it, toReal pointing to real, and toLink pointing to toReal,
        // so that one step of link resolution can be told from a full one.
        const QString dir = m_dir.mkdir("real");
        const QString file = m_dir.write("real/file", "x");
        const QString link = m_dir.filePath("toReal");
        const QString chain = m_dir.filePath("toLink");
        QFile::link(dir, link);
        QFile::link(link, chain);

        // The file is marked as not selected and all options are off, so the task exists but is
        // empty.
        QTest::newRow("nothing selected")
            << ScanOptions{{ScanBoot, false}, {ScanSystemFiles, false}, {ScanUserFiles, false},
                           {ScanRunningProcesses, false}}
            << QStringList{"-" + file} << QStringList() << false << false;
        // The objects follow the order in which the options are given, here user folders before
        // system paths.
        QTest::newRow("user before system")
            << ScanOptions{{ScanUserFiles, true}, {ScanSystemFiles, true}} << QStringList()
            << userPaths() + kFixedSystemPaths << false << false;
        // These two options add no paths; they show only in the flags of the task.
        QTest::newRow("boot and processes only")
            << ScanOptions{{ScanRunningProcesses, true}, {ScanBoot, true}} << QStringList() << QStringList() << true
            << true;
        // After the user folders: the file stays, toReal becomes real, the unselected folder is
        // left out, toLink becomes toReal because only one step is taken, and the missing path is
        // kept as it is.
        QTest::newRow("options first, then objects with links resolved once")
            << ScanOptions{{ScanUserFiles, true}} << QStringList{file, link, "-" + dir, chain, "/no/such"}
            << userPaths() + QStringList{file, dir, link, "/no/such"} << false << false;
    }
    void customScanTask()
    {
        QFETCH(ScanOptions, options);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, objects);
        QFETCH(bool, boot);
        QFETCH(bool, processes);
        PathGuard guard;
        orvtest::unsetEnv("PATH");
        ScanObjects choice;
        for (const QString& entry : chosen) {
            // The leading "-" belongs to this test's notation. It is cut off before the File is
            // made and turns into the selected flag.
            const bool selected = !entry.startsWith('-');
            choice.append({File(selected ? entry : entry.mid(1)), selected});
        }
        // Both builders must produce the same objects and flags from the same choice. Their one
        // difference, the type, is checked after the loop.
        for (const auto& build : {&ScanTask::customScanTask, &ScanTask::scheduledCustomScanTask}) {
            const QSharedPointer<ScanTask> task = build(options, choice);
            QCOMPARE(pathsOf(task->objects), objects);
            QCOMPARE(task->scanBoot, boot);
            QCOMPARE(task->scanProcesses, processes);
        }
        QCOMPARE(ScanTask::customScanTask(options, choice)->type, ScanTask::CustomScan);
        QCOMPARE(ScanTask::scheduledCustomScanTask(options, choice)->type, ScanTask::ScheduledScan);
    }

    void resolvedLinkTakesTheTargetsProperties()
    {
        const QString dir = m_dir.mkdir("target-dir");
        const QString link = m_dir.filePath("dir-link");
        QVERIFY(QFile::link(dir, link));
        const FileList given = fileListFromPaths({link});
        const FileList resolved = ScanTask::resolveSymLinks(given);
        QCOMPARE(resolved.size(), 1);
        QCOMPARE(pathsOf(resolved), QStringList{dir});
        // Folder flag and name must describe the target. Replacing the path alone would leave
        // "dir-link" as the name.
        QVERIFY(resolved.first().isDir);
        QCOMPARE(QString::fromStdString(resolved.first().name), QStringLiteral("target-dir"));
        // A drop keeps the link's own path.
        QCOMPARE(pathsOf(ScanTask::pathsScanTask(given)->objects), QStringList{link});
    }

    // A link, or its target, named in bytes that are not UTF-8 resolves to
    // the target's own bytes, made absolute and cleaned as a plain one is.
    void resolvedLinkKeepsTheBytes_data()
    {
        // Byte arrays, since a QString could not carry these names unchanged.
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("target"); // as the link holds it; /DIR the folder
        QTest::addColumn<QByteArray>("resolved"); // below the folder
        QTest::newRow("link's name") << QByteArray("link\xff") << QByteArray("plain") << QByteArray("plain");
        QTest::newRow("target's name, relative")
            << QByteArray("to-odd") << QByteArray("odd\xfe") << QByteArray("odd\xfe");
        // With /DIR replaced by the folder, the target is FOLDER/./odd\xfe/. The "." part and the
        // trailing slash go, and the odd byte stays.
        QTest::newRow("target's name, absolute, cleaned")
            << QByteArray("to-abs") << QByteArray("/DIR/./odd\xfe/") << QByteArray("odd\xfe");
    }
    void resolvedLinkKeepsTheBytes()
    {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, resolved);
        orvtest::TempDir dir;
        // Expected paths are built from this root as plain text, so any link in the way to the
        // temporary folder is resolved first.
        const QByteArray root = QFile::encodeName(QDir(dir.path()).canonicalPath());
        const QByteArray linkPath = root + '/' + link;
        // QTemporaryDir cannot remove what QString cannot name.
        const auto cleanUp = qScopeGuard([&] {
            ::unlink(linkPath.constData());
            // Both folders are made for each data row, so both are removed here whichever one the
            // link led to.
            for (const char* name : {"plain", "odd\xfe"})
                ::rmdir((root + '/' + name).constData());
        });
        // Made with the system call, which takes the bytes as they are, and before the link, so
        // that its target exists and can be recognised as a folder.
        for (const char* name : {"plain", "odd\xfe"})
            QCOMPARE(::mkdir((root + '/' + name).constData(), 0700), 0);
        // replace() changes the fetched copy in place. Relative targets do not contain /DIR and go
        // in untouched.
        QCOMPARE(::symlink(target.replace("/DIR", root).constData(), linkPath.constData()), 0);

        const FileList files = ScanTask::resolveSymLinks({File(linkPath.toStdString(), false, true)});
        QCOMPARE(files.size(), 1);
        // Path, folder and name are compared as bytes, so a replaced or dropped odd byte would
        // show.
        QCOMPARE(QByteArray::fromStdString(files.first().path), root + '/' + resolved);
        QCOMPARE(QByteArray::fromStdString(files.first().dir), root);
        QCOMPARE(QByteArray::fromStdString(files.first().name), resolved);
        QVERIFY(files.first().isDir);
    }

    // What the link points to as the kernel follows it: ".." goes up from
    // where a linked folder really leads, not from the name it was reached
    // by, so it is left for the kernel and never tidied away on paper. Beside
    // the link's folder lies a clean file of the same name.
    void resolvedLinkIsWhatTheKernelReads_data()
    {
        QTest::addColumn<QByteArray>("link");     // below the root, reached through the linked folder "ln"
        QTest::addColumn<QByteArray>("target");   // as the link holds it; /DIR the root
        QTest::addColumn<QByteArray>("resolved"); // below the root
        // The link lies in ln, so its target becomes ln/../f. Since ln leads to realdir/deep, the
        // kernel takes ".." to realdir and reads realdir/f. Shortening the text to f would name
        // the clean file.
        QTest::newRow("relative, up from a linked folder")
            << QByteArray("ln/l") << QByteArray("../f") << QByteArray("ln/../f");
        QTest::newRow("absolute, up from a linked folder")
            << QByteArray("ln/l") << QByteArray("/DIR/ln/../f") << QByteArray("ln/../f");
        // Dropping ".", doubled slashes and the final slash cannot change where a path leads, so
        // ".//..//./f/" may become "../f"; the ".." has to stay.
        QTest::newRow("relative, dots and doubled slashes tidied")
            << QByteArray("ln/l") << QByteArray(".//..//./f/") << QByteArray("ln/../f");
    }
    void resolvedLinkIsWhatTheKernelReads()
    {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, resolved);
        orvtest::TempDir dir;
        const QByteArray root = QFile::encodeName(QDir(dir.path()).canonicalPath());
        // realdir/deep is reached as ln; the threat is realdir/f, the clean
        // look-alike f beside ln.
        QVERIFY(QDir().mkpath(QFile::decodeName(root + "/realdir/deep")));
        // Two files with the same name and different contents: a path that was shortened too far
        // would still exist, but would be the wrong one.
        QVERIFY(dir.writeBytes(root + "/realdir/f", "threat"));
        QVERIFY(dir.writeBytes(root + "/f", "clean"));
        QCOMPARE(::symlink("realdir/deep", (root + "/ln").constData()), 0);
        // Created through the real folder, but handed over as ln/l below, so that the path given
        // contains the linked folder.
        QCOMPARE(::symlink(target.replace("/DIR", root).constData(), (root + "/realdir/deep/l").constData()), 0);

        const FileList files = ScanTask::resolveSymLinks({File((root + '/' + link).toStdString(), false, true)});
        QCOMPARE(files.size(), 1);
        const QByteArray path = QByteArray::fromStdString(files.first().path);
        QCOMPARE(path, root + '/' + resolved);
        QCOMPARE(QByteArray::fromStdString(files.first().name), QByteArray("f"));
        QVERIFY(!files.first().isDir);
        struct stat got {}, threat {};
        QCOMPARE(::stat(path.constData(), &got), 0);
        QCOMPARE(::stat((root + "/realdir/f").constData(), &threat), 0);
        // Comparing text alone would not show which file is meant. Equal inode numbers do: both
        // files lie below the same temporary folder, and the look-alike has an inode of its own.
        QCOMPARE(got.st_ino, threat.st_ino);
    }

    void globalItem_data()
    {
        QTest::addColumn<ov::ScanReport>("report");
        // Empty for an object at the top level; otherwise it is put in front of the reported path
        // with a slash between.
        QTest::addColumn<QString>("parentPath");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("threatName");
        QTest::addColumn<int>("virusType");
        QTest::addColumn<bool>("isArchive");
        QTest::addColumn<int>("virusCount");

        // Without any virus the type still reads as a known virus, so the type alone does not say
        // that something was found; the number of viruses does.
        QTest::newRow("top level") << Report("/home/u/file").get() << "" << "/home/u/file" << "file" << ""
                                   << int(ov::SE_KNOWN_VIRUS) << false << 0;
        QTest::newRow("member under a parent path") << Report("dir/file").get() << "/home/u/a.zip"
                                                    << "/home/u/a.zip/dir/file" << "file" << "" << 1 << false << 0;
        // The parts are joined without tidying: "/p", a slash and "/x" give "/p//x".
        QTest::newRow("absolute member gives a double slash") << Report("/x").get() << "/p" << "/p//x" << "x" << ""
                                                              << 1 << false << 0;
        // The name is what follows the last slash, which is nothing here.
        QTest::newRow("trailing slash, empty name") << Report("/home/u/").get() << "" << "/home/u/" << "" << "" << 1
                                                    << false << 0;
        QTest::newRow("no slash") << Report("bare").get() << "" << "bare" << "bare" << "" << 1 << false << 0;
        // The explicit length of 6 puts the zero byte and the "c" into the report; a plain literal
        // would end before them. The item must stop at the zero byte and take its name from the
        // shortened path.
        QTest::newRow("cut at a zero byte") << Report(std::string("/a/b\0c", 6)).get() << "" << "/a/b" << "b" << ""
                                            << 1 << false << 0;
        // An archive shows a fixed text and the default type instead of those of the adware or
        // joke inside, but its list still holds both viruses.
        QTest::newRow("archive with viruses")
            << Report("/a.zip").archive().virus(ov::SE_ADWARE, "Ad").virus(ov::SE_JOKE, "Jk").get() << ""
            << "/a.zip" << "a.zip" << "Infected archive" << 1 << true << 2;
        // The unknown virus comes first in the report and still loses, so position does not decide
        // when the ranks differ.
        QTest::newRow("unknown ranks below riskware")
            << Report("/f").virus(ov::SE_UNKNOWN_VIRUS, "U").virus(ov::SE_RISKWARE, "R").get() << "" << "/f" << "f"
            << "R" << int(ov::SE_RISKWARE) << false << 2;
        // A later virus has to rank strictly higher to replace the one already chosen.
        QTest::newRow("tie keeps the first") << Report("/f").virus(ov::SE_ADWARE, "A1").virus(ov::SE_ADWARE, "A2").get()
                                             << "" << "/f" << "f" << "A1" << int(ov::SE_ADWARE) << false << 2;
        QTest::newRow("known beats a modification first")
            << Report("/f").virus(ov::SE_VIRUS_MODIFICATION, "M").virus(ov::SE_KNOWN_VIRUS, "K").get() << "" << "/f"
            << "f" << "K" << int(ov::SE_KNOWN_VIRUS) << false << 2;
        // A number the schema does not list never reaches the item: the
        // entry's type reads as unset, that is as a known virus.
        QTest::newRow("unlisted type number on the wire")
            << Report("/f").virus(ov::SE_ADWARE, "A").unlistedVirus(9, "Nine").get() << "" << "/f" << "f" << "Nine"
            << int(ov::SE_KNOWN_VIRUS) << false << 2;
    }
    void globalItem()
    {
        QFETCH(ov::ScanReport, report);
        QFETCH(QString, parentPath);
        const GlobalItem item(report, parentPath);
        // QTEST compares with the column of the given name in the current data row, so no QFETCH
        // is needed for the expected values.
        QTEST(item.path(), "path");
        QTEST(item.name(), "name");
        QTEST(item.threatName(), "threatName");
        QTEST(item.virusType(), "virusType");
        QTEST(item.isArchive(), "isArchive");
        // The cast is needed because the types on both sides must match exactly, and the column
        // holds an int.
        QTEST(int(item.viruses().size()), "virusCount");
        QVERIFY(!item.isBoot());
    }

    void globalItemDefaultsAndBoot()
    {
        const GlobalItem empty;
        QVERIFY(empty.path().isEmpty() && empty.name().isEmpty() && empty.threatName().isEmpty());
        QCOMPARE(empty.virusType(), int(ov::SE_KNOWN_VIRUS));
        QVERIFY(!empty.isArchive() && !empty.isBoot() && empty.viruses().isEmpty());

        QVERIFY(GlobalItem(Report("/dev/sda").boot(), QString()).isBoot());
        // A boot field that is present but false does not make a boot item: the value counts, not
        // its presence.
        QVERIFY(!GlobalItem(Report("/dev/sda").boot(false), QString()).isBoot());
        // Numbers on either side of the known types rank at 0, below the 10 of an unknown virus,
        // so they cannot outrank it.
        for (int outside : {0, 9, -1})
            QCOMPARE(GlobalItem::virusPriority(outside), 0);
        QCOMPARE(GlobalItem::virusPriority(ov::SE_UNKNOWN_VIRUS), 10);
        const GlobalItem item(Report("/f").virus(ov::SE_DIALER, "D").virus(ov::SE_HACKTOOL, "H"), QString());
        QCOMPARE(QString::fromStdString(item.mostSevereVirus().name()), QStringLiteral("D"));
        // Choosing the most severe virus does not reorder the list: the hacktool is still second,
        // as reported.
        QCOMPARE(QString::fromStdString(item.viruses().at(1).name()), QStringLiteral("H"));
    }

    void skippedTree_data()
    {
        QTest::addColumn<ov::ScanReport>("report");
        // The expected tree in the notation of dump(): path, error number after a colon, children
        // in braces.
        QTest::addColumn<QString>("tree");

        QTest::newRow("single object with its error") << Report("/f").error(ov::SE_NO_ACCESS).get() << "/f:6";
        QTest::newRow("no error anywhere") << Report("/f").item(Report("a")).get() << "/f{/f/a}";
        // As dir is no archive, deep is not put beneath it but follows it as a second child of
        // /top, with its full path. Its error 7 reaches /top, while dir itself stays without one.
        QTest::newRow("grandchild in a non-archive is flattened and passes its error up")
            << Report("/top").item(Report("dir").item(Report("deep").error(ov::SE_READ_ERROR))).get()
            << "/top:7{/top/dir,/top/dir/deep:7}";
        // Each archive keeps its contents as its own children, and their paths start from the
        // archive's bare name: b.zip appears as a.zip/b.zip and x as b.zip/x. The innermost error
        // 22 climbs through each level to the top.
        QTest::newRow("archives nest, named from the archive")
            << Report("/t").item(Report("a.zip").archive().item(
                   Report("b.zip").archive().item(Report("x").error(ov::SE_ARCH_CRC_ERROR))))
                   .get()
            << "/t:22{/t/a.zip:22{a.zip/b.zip:22{b.zip/x:22}}}";
        // A child's error fills in only where the parent has none, so the 9 stays.
        QTest::newRow("own error kept over the children's")
            << Report("/t").error(ov::SE_FILE_TOO_LARGE).item(Report("a").error(ov::SE_NO_ACCESS)).get()
            << "/t:9{/t/a:6}";
        // Child a has no error and is passed over, b supplies the 8, and the 7 of c comes too
        // late.
        QTest::newRow("first child with an error wins")
            << Report("/t").item(Report("a")).item(Report("b").error(ov::SE_WRITE_ERROR))
                   .item(Report("c").error(ov::SE_READ_ERROR)).get()
            << "/t:8{/t/a,/t/b:8,/t/c:7}";
        // Member m has error 7 and its content n error 6. The top takes 6, because n is dealt with
        // before m's own error, although m is listed first.
        QTest::newRow("flattened contents pass their error before their member")
            << Report("/t").item(Report("m").error(ov::SE_READ_ERROR).item(Report("n").error(ov::SE_NO_ACCESS)))
                   .get()
            << "/t:6{/t/m:7,/t/m/n:6}";
        // Being an archive shortens the paths only further down: the direct member of the top
        // object is /t.zip/in, not t.zip/in.
        QTest::newRow("archive top: direct members still get the full path")
            << Report("/t.zip").archive().item(Report("in").error(ov::SE_PASSWORD_PROTECTED)).get()
            << "/t.zip:21{/t.zip/in:21}";
    }
    void skippedTree()
    {
        QFETCH(ov::ScanReport, report);
        QTEST(dump(SkippedItem(report)), "tree");
    }

    void skippedNodeHasNoChildren()
    {
        // The constructor with a parent path makes a single node: it joins the path and takes over
        // the error, but leaves the reported item y out.
        const SkippedItem node(Report("x").error(ov::SE_NO_ACCESS).item(Report("y")), QStringLiteral("/p"));
        QCOMPARE(node.path(), QStringLiteral("/p/x"));
        QVERIFY(node.children().empty());
        QVERIFY(node.hasError());
        QVERIFY(!SkippedItem(Report("/f")).hasError());
        // Without an error the code reads as 0, and hasError() says so as well.
        QCOMPARE(SkippedItem(Report("/f")).errorCode(), 0);
    }

private:
    // Shared by the tests of this class and kept until the object is destroyed. Files made in
    // customScanTask_data() are therefore still there when its rows run, and tests that use it
    // need names of their own.
    orvtest::TempDir m_dir;
};

// The guiless variant creates only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_ScanValues)
#include "tst_scanvalues.moc"
