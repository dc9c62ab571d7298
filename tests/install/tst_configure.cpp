// The configuration of a build folder, as a user or a packager configures
// one: it removes only the libraries of ours that an older layout of the
// build left in <build>/lib, never another file nor anything behind a link,
// and nothing when it refuses; it refuses program paths from which the
// programs would not find their libraries, saying what was set, the rule and
// what to set; and it says when the install paths are not what a prefix or
// a packager would expect.
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// What a configuration of the build folder printed, as printed and with
// the lines that CMake wraps joined again.
struct Configured
{
    bool finished = false;
    bool succeeded = false;
    QString printed;
    QString output;
};

// The three programs' paths and the prefix, each set on every call: the
// folder's cache keeps what an earlier call set.
QStringList pathArguments(const QString& gui, const QString& agent, const QString& auth,
                          const QString& prefix = QStringLiteral("/usr/local"))
{
    return {QStringLiteral("-DORV_INSTALLED_GUI_PATH=") + gui, QStringLiteral("-DORV_INSTALLED_AGENT_PATH=") + agent,
            QStringLiteral("-DORV_INSTALLED_AUTH_PATH=") + auth, QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix};
}

QStringList defaultPaths()
{
    return pathArguments(QStringLiteral("/opt/orvanix/bin/orvane-gui"),
                         QStringLiteral("/opt/orvanix/bin/orvane-gui-agent"),
                         QStringLiteral("/opt/orvanix/bin/orvane-auth"));
}

} // namespace

class tst_Configure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void removesOnlyOurOldLibraries();
    void leavesALinkedLibraryFolderAlone();
    void takesTheBuildFolderAsItIs_data();
    void takesTheBuildFolderAsItIs();
    void refusesABuildFolderWithASemicolon();
    void programPaths_data();
    void programPaths();
    void refusedValueStaysInTheCache_data();
    void refusedValueStaysInTheCache();
    void programFolderLinkedElsewhere_data();
    void programFolderLinkedElsewhere();
    void installCheckAgreesWithConfigure_data();
    void installCheckAgreesWithConfigure();
    void mergedUsrOnThisMachine_data();
    void mergedUsrOnThisMachine();

private:
    Configured configure(const QStringList& arguments) const { return configure(m_build, arguments); }
    static Configured configure(const QString& build, const QStringList& arguments);
    // The install's check alone, as the install without DESTDIR runs it
    // first: the folders of this machine's root, as they are now.
    Configured installCheck() const;
    // <build>/lib as a folder of its own holding `files` (name => content),
    // whatever was there.
    void makeLibraryFolder(const QMap<QString, QByteArray>& files) const;
    QString lib() const { return m_build + QStringLiteral("/lib"); }

    orvtest::TempDir m_dir;
    QString m_build;
};

// One folder configured once, without the suites (the quickest
// configuration); each test configures it again with what it needs.
void tst_Configure::initTestCase()
{
    m_build = m_dir.filePath(QStringLiteral("build"));
    const Configured first = configure(QStringList{QStringLiteral("-GNinja"), QStringLiteral("-DORV_BUILD_TESTS=OFF")}
                                       + defaultPaths());
    QVERIFY2(first.succeeded, qPrintable(first.output));
}

Configured tst_Configure::configure(const QString& build, const QStringList& arguments)
{
    const orvtest::ProcessResult result = orvtest::runProgram(
        QStringLiteral(ORV_CMAKE_COMMAND),
        QStringList{QStringLiteral("-S"), QStringLiteral(ORV_SOURCE_DIR), QStringLiteral("-B"), build} + arguments,
        QProcessEnvironment::systemEnvironment(), 180000);
    Configured out;
    out.finished = result.finished;
    out.succeeded = result.finished && result.exitCode == 0;
    out.printed = QString::fromLocal8Bit(result.out + result.err);
    out.output = out.printed.simplified();
    return out;
}

Configured tst_Configure::installCheck() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    const orvtest::ProcessResult result = orvtest::runProgram(
        QStringLiteral(ORV_CMAKE_COMMAND),
        {QStringLiteral("-P"), m_build + QStringLiteral("/cmake/orv-install-check.cmake")}, env, 180000);
    Configured out;
    out.finished = result.finished;
    out.succeeded = result.finished && result.exitCode == 0;
    out.printed = QString::fromLocal8Bit(result.out + result.err);
    out.output = out.printed.simplified();
    return out;
}

void tst_Configure::makeLibraryFolder(const QMap<QString, QByteArray>& files) const
{
    const QFileInfo there(lib());
    if (there.isSymLink())
        QVERIFY(QFile::remove(lib()));
    else if (there.exists())
        QVERIFY(QDir(lib()).removeRecursively());
    QVERIFY(QDir().mkpath(lib()));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        m_dir.write(QStringLiteral("build/lib/") + it.key(), it.value());
}

// Our libraries of the old layout go, with one line that names them;
// another maker's libraries there, and other files, stay as they are.
void tst_Configure::removesOnlyOurOldLibraries()
{
    makeLibraryFolder({{QStringLiteral("libvendor.so.3"), "a vendor's\n"},
                       {QStringLiteral("libvendor.so"), "its link\n"},
                       {QStringLiteral("liborvane_core.so"), "ours\n"},
                       {QStringLiteral("liborvane_proto.so.32"), "ours\n"},
                       {QStringLiteral("notes.txt"), "the user's\n"}});
    const Configured result = configure(defaultPaths());
    QVERIFY2(result.succeeded, qPrintable(result.output));
    QCOMPARE(
        QDir(lib()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        (QStringList{QStringLiteral("libvendor.so"), QStringLiteral("libvendor.so.3"), QStringLiteral("notes.txt")}));
    QCOMPARE(orvtest::readAll(lib() + QStringLiteral("/libvendor.so.3")), QByteArray("a vendor's\n"));
    QCOMPARE(orvtest::readAll(lib() + QStringLiteral("/libvendor.so")), QByteArray("its link\n"));
    QVERIFY2(result.output.contains(QStringLiteral("Removed our libraries of the old layout from %1: "
                                                   "liborvane_core.so, liborvane_proto.so.32")
                                        .arg(lib())),
             qPrintable(result.output));

    // Nothing left to remove: nothing said.
    const Configured again = configure(defaultPaths());
    QVERIFY2(again.succeeded, qPrintable(again.output));
    QVERIFY2(!again.output.contains(QLatin1String("Removed")), qPrintable(again.output));
}

// A lib/ that is a link to another folder is not the build's own: what is
// in that folder, our names included, stays.
void tst_Configure::leavesALinkedLibraryFolderAlone()
{
    makeLibraryFolder({});
    QVERIFY(QDir(lib()).removeRecursively());
    const QString elsewhere = m_dir.mkdir(QStringLiteral("elsewhere"));
    m_dir.write(QStringLiteral("elsewhere/libvendor.so.3"), "a vendor's\n");
    m_dir.write(QStringLiteral("elsewhere/liborvane_core.so"), "someone's\n");
    QVERIFY(QFile::link(elsewhere, lib()));

    const Configured result = configure(defaultPaths());
    QVERIFY2(result.succeeded, qPrintable(result.output));
    QVERIFY(QFileInfo(lib()).isSymLink());
    QCOMPARE(orvtest::readAll(elsewhere + QStringLiteral("/libvendor.so.3")), QByteArray("a vendor's\n"));
    QCOMPARE(orvtest::readAll(elsewhere + QStringLiteral("/liborvane_core.so")), QByteArray("someone's\n"));
    QVERIFY2(!result.output.contains(QLatin1String("Removed")), qPrintable(result.output));
    makeLibraryFolder({});
}

// The build folder's name is a name, not a pattern: glob characters in it
// match only themselves. Our old libraries in folders whose names the
// build folder's would match as a pattern (a sibling build) stay; the
// build's own go, and the line names its own lib/.
void tst_Configure::takesTheBuildFolderAsItIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lookAlikes");
    QTest::newRow("brackets") << QStringLiteral("g[ab]") << QStringList{QStringLiteral("ga"), QStringLiteral("gb")};
    QTest::newRow("a bracketed name") << QStringLiteral("[g]") << QStringList{QStringLiteral("g")};
    QTest::newRow("a star") << QStringLiteral("g*") << QStringList{QStringLiteral("g"), QStringLiteral("gone")};
    QTest::newRow("a question mark") << QStringLiteral("g?") << QStringList{QStringLiteral("gq")};
}

void tst_Configure::takesTheBuildFolderAsItIs()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lookAlikes);
    orvtest::TempDir dir;
    for (const QString& sibling : lookAlikes) {
        dir.write(sibling + QStringLiteral("/lib/liborvane_core.so"), "a sibling's\n");
        dir.write(sibling + QStringLiteral("/lib/liborvane_proto.so.32"), "a sibling's\n");
    }
    dir.write(name + QStringLiteral("/lib/liborvane_core.so"), "ours\n");
    dir.write(name + QStringLiteral("/lib/libvendor.so"), "a vendor's\n");
    const QString build = dir.filePath(name);

    const Configured result = configure(
        build, QStringList{QStringLiteral("-GNinja"), QStringLiteral("-DORV_BUILD_TESTS=OFF")} + defaultPaths());
    QVERIFY2(result.succeeded, qPrintable(result.output));
    for (const QString& sibling : lookAlikes)
        QCOMPARE(QDir(dir.filePath(sibling + QStringLiteral("/lib"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("liborvane_core.so"), QStringLiteral("liborvane_proto.so.32")}));
    QCOMPARE(QDir(build + QStringLiteral("/lib")).entryList(QDir::Files), QStringList{QStringLiteral("libvendor.so")});
    QVERIFY2(result.output.contains(
                 QStringLiteral("Removed our libraries of the old layout from %1/lib: liborvane_core.so").arg(build)),
             qPrintable(result.output));
}

// CMake's own compiler checks would split the name at ";" and write beside
// the build folder: refused before they run, nothing made next to it.
void tst_Configure::refusesABuildFolderWithASemicolon()
{
    orvtest::TempDir dir;
    const QString name = QStringLiteral("b;c [d] *");
    const Configured result = configure(
        dir.filePath(name), QStringList{QStringLiteral("-GNinja"), QStringLiteral("-DORV_BUILD_TESTS=OFF")} + defaultPaths());
    QVERIFY(result.finished);
    QVERIFY2(!result.succeeded, qPrintable(result.output));
    QVERIFY2(result.output.contains(QStringLiteral("holds a \";\", which CMake's own checks take for a list separator")),
             qPrintable(result.output));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
}

// Each program finds our libraries through $ORIGIN/../lib/orvane-gui, and
// they are installed beside the main program's folder: a program in another
// folder is refused with what was set, the rule and the variables to set,
// before anything is removed. What is accepted is what works: the agent in
// a folder beside the main program's.
void tst_Configure::programPaths_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("notSaid");

    const QString opt = QStringLiteral("/opt/orvanix/bin/");
    const QString build = m_dir.filePath(QStringLiteral("build/bin/"));
    // The clearing command ends its line, and the message.
    const QString clearGui = QStringLiteral("with: cmake -U ORV_INSTALLED_GUI_PATH %1 ").arg(m_build);
    const QStringList prefixLines{QStringLiteral("moves nothing"), QStringLiteral("in a build tree")};
    QTest::newRow("the defaults") << defaultPaths() << true << QStringList() << prefixLines;
    QTest::newRow("the agent in a folder beside")
        << pathArguments(opt + "orvane-gui", QStringLiteral("/opt/orvanix/sbin/orvane-gui-agent"), opt + "orvane-auth")
        << true << QStringList() << prefixLines;
    QTest::newRow("all three in /usr") << pathArguments(QStringLiteral("/usr/bin/orvane-gui"),
                                                        QStringLiteral("/usr/sbin/orvane-gui-agent"),
                                                        QStringLiteral("/usr/libexec/orvane-auth"))
                                       << true << QStringList() << prefixLines;
    QTest::newRow("the main program moved alone")
        << pathArguments(QStringLiteral("/usr/bin/orvane-gui"), opt + "orvane-gui-agent", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/usr/bin/orvane-gui (set for this build)"),
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/bin/orvane-gui-agent (the default): from "
                                      "/opt/orvanix/bin, ../lib/orvane-gui is /opt/orvanix/lib/orvane-gui"),
                       QStringLiteral("Our libraries are installed in /usr/lib/orvane-gui"),
                       QStringLiteral("its run path $ORIGIN/../lib/orvane-gui"),
                       QStringLiteral("each program's folder must be a folder of /usr (such as /usr/bin)"),
                       QStringLiteral("Set ORV_INSTALLED_AGENT_PATH and ORV_INSTALLED_AUTH_PATH to paths"),
                       QStringLiteral("What was set for this build (ORV_INSTALLED_GUI_PATH) is kept in its cache, "
                                      "%1/CMakeCache.txt")
                           .arg(m_build),
                       QStringLiteral("go back to the default with: cmake -U ORV_INSTALLED_GUI_PATH %1").arg(m_build)}
        << QStringList{QStringLiteral("one folder")};
    QTest::newRow("the tool moved alone")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", QStringLiteral("/usr/local/bin/orvane-auth"))
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=/usr/local/bin/orvane-auth (set for this build): from "
                                      "/usr/local/bin, ../lib/orvane-gui is /usr/local/lib/orvane-gui"),
                       QStringLiteral("Set ORV_INSTALLED_AUTH_PATH to paths")}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/bin/orvane-gui-agent (the default):")};
    QTest::newRow("a relative path")
        << pathArguments(QStringLiteral("bin/orvane-gui"), opt + "orvane-gui-agent", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=bin/orvane-gui is not one"), clearGui} << QStringList();
    // Paths that CMake reads otherwise than the programs, which start each
    // other at them as written, are refused as the install refuses such a
    // stage: each one named with what is wrong, and the clearing command.
    const QString clearAll =
        QStringLiteral(
            "with: cmake -U ORV_INSTALLED_GUI_PATH -U ORV_INSTALLED_AGENT_PATH -U ORV_INSTALLED_AUTH_PATH %1 ")
            .arg(m_build);
    const QString parts = QStringLiteral(R"(has a "." or ".." part)");
    QTest::newRow("a '..' part")
        << pathArguments(QStringLiteral("/opt/orvanix/new/../bin/orvane-gui"), opt + "orvane-gui-agent",
                         opt + "orvane-auth")
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/new/../bin/orvane-gui ") + parts, clearGui}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=")};
    QTest::newRow("'..' above the root")
        << pathArguments(QStringLiteral("/../../../srv/x/bin/orvane-gui"),
                         QStringLiteral("/../../../srv/x/bin/orvane-gui-agent"),
                         QStringLiteral("/../../../srv/x/bin/orvane-auth"))
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/../../../srv/x/bin/orvane-gui ") + parts,
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/../../../srv/x/bin/orvane-gui-agent ") + parts,
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=/../../../srv/x/bin/orvane-auth ") + parts, clearAll}
        << QStringList();
    QTest::newRow("a '.' part")
        << pathArguments(opt + "orvane-gui", QStringLiteral("/opt/orvanix/./bin/orvane-gui-agent"), opt + "orvane-auth")
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/./bin/orvane-gui-agent ") + parts,
                       QStringLiteral("with: cmake -U ORV_INSTALLED_AGENT_PATH %1 ").arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    const QString backslashed = QStringLiteral(R"(/opt/orv\anix/bin/)");
    QTest::newRow("a backslash")
        << pathArguments(backslashed + "orvane-gui", backslashed + "orvane-gui-agent", backslashed + "orvane-auth")
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=%1orvane-gui holds a backslash, which CMake reads as "
                                      "a \"/\"")
                           .arg(backslashed),
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=%1orvane-auth holds a backslash").arg(backslashed),
                       clearAll}
        << QStringList();
    QTest::newRow("a leading '~'")
        << pathArguments(QStringLiteral("~/bin/orvane-gui"), QStringLiteral("~/bin/orvane-gui-agent"),
                         QStringLiteral("~/bin/orvane-auth"))
        << false
        << QStringList{QStringLiteral(R"(ORV_INSTALLED_GUI_PATH=~/bin/orvane-gui begins with "~", which CMake reads )"
                                      R"(as a home folder)"),
                       QStringLiteral(R"(ORV_INSTALLED_AGENT_PATH=~/bin/orvane-gui-agent begins with "~")"), clearAll}
        << QStringList();
    // What cannot name one program as written: a ";", at which CMake cuts
    // a value into a list (a walk over such a path's folders ended nowhere),
    // a "/" at the end, or no name after the last "/", and what the build
    // cannot pass into the programs' code as it is. Each refused, at once.
    const QString cut = QStringLiteral(R"(holds a ";", at which CMake cuts it into a list of paths)");
    QTest::newRow("a ';' in the main program's name")
        << pathArguments(opt + "orvane;gui", opt + "orvane-gui-agent", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/bin/orvane;gui ") + cut, clearGui}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH="), QStringLiteral("ORV_INSTALLED_AUTH_PATH=")};
    QTest::newRow("a ';' at the end of the agent's path")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent;", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/bin/orvane-gui-agent; ") + cut,
                       QStringLiteral("with: cmake -U ORV_INSTALLED_AGENT_PATH %1 ").arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    QTest::newRow("a ';' in the tool's name")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", opt + "orvane;auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orvanix/bin/orvane;auth ") + cut,
                       QStringLiteral("with: cmake -U ORV_INSTALLED_AUTH_PATH %1 ").arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    const QString cutFolder = QStringLiteral("/opt/orv;x/bin/");
    QTest::newRow("a ';' in every path's folder")
        << pathArguments(cutFolder + "orvane-gui", cutFolder + "orvane-gui-agent", cutFolder + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orv;x/bin/orvane-gui ") + cut,
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orv;x/bin/orvane-gui-agent ") + cut,
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orv;x/bin/orvane-auth ") + cut, clearAll}
        << QStringList();
    const QString folder = QStringLiteral(R"(ends with "/", which names a folder, not a program)");
    QTest::newRow("a trailing '/'")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", QStringLiteral("/opt/orvanix/bin/orvane-auth/"))
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orvanix/bin/orvane-auth/ ") + folder,
                       QStringLiteral("with: cmake -U ORV_INSTALLED_AUTH_PATH %1 ").arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    QTest::newRow("an empty last part")
        << pathArguments(opt, opt + "orvane-gui-agent", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/bin/ ") + folder, clearGui}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH="), QStringLiteral("ORV_INSTALLED_AUTH_PATH=")};
    const QString code = QStringLiteral(R"(holds a double quote or a "#", which the build cannot pass into the )"
                                        R"(programs' code)");
    QTest::newRow("a double quote, a '#' and '$<'")
        << pathArguments(opt + "orvane\"gui", opt + "orvane#gui-agent", opt + "$<1:orvane-auth>") << false
        << QStringList{QStringLiteral(R"(ORV_INSTALLED_GUI_PATH=/opt/orvanix/bin/orvane"gui )") + code,
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/bin/orvane#gui-agent ") + code,
                       QStringLiteral(R"(ORV_INSTALLED_AUTH_PATH=/opt/orvanix/bin/$<1:orvane-auth> holds "$<", )"
                                      R"(which CMake reads as a generator expression)"),
                       clearAll}
        << QStringList();
    // Each program a file of its own: a path that another program's path
    // names, or another file that the install puts down (qtprobe), or a
    // folder that the install fills (our libraries', the data files'), or
    // a folder on the way to one, is refused, at once, with no build files.
    const QString own = QStringLiteral("Each program is installed as a file of its own");
    QTest::newRow("the agent at the main program's path")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui", opt + "orvane-auth") << false
        << QStringList{own,
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/bin/orvane-gui is the path of "
                                      "ORV_INSTALLED_GUI_PATH"),
                       QStringLiteral("with: cmake -U ORV_INSTALLED_AGENT_PATH %1 ").arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/bin/orvane-gui is"),
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=")};
    QTest::newRow("all three at one path")
        << pathArguments(opt + "orvane-auth", opt + "orvane-auth", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/bin/orvane-auth is the path of "
                                      "ORV_INSTALLED_GUI_PATH"),
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orvanix/bin/orvane-auth is the path of "
                                      "ORV_INSTALLED_GUI_PATH")}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/bin/orvane-auth is")};
    QTest::newRow("the tool at qtprobe's path")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", opt + "qtprobe") << false
        << QStringList{own,
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orvanix/bin/qtprobe is qtprobe's installed path "
                                      "/opt/orvanix/bin/qtprobe"),
                       QStringLiteral("with: cmake -U ORV_INSTALLED_AUTH_PATH %1 ").arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt")};
    QTest::newRow("the main program at qtprobe's path")
        << pathArguments(opt + "qtprobe", opt + "orvane-gui-agent", opt + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/bin/qtprobe is qtprobe's installed path")}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt")};
    QTest::newRow("the agent at the libraries' folder")
        << pathArguments(opt + "orvane-gui", QStringLiteral("/opt/orvanix/lib/orvane-gui"), opt + "orvane-auth")
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/lib/orvane-gui is our libraries' "
                                      "folder /opt/orvanix/lib/orvane-gui")}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt")};
    QTest::newRow("the tool at a folder on the way to the libraries")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", QStringLiteral("/opt/orvanix/lib")) << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orvanix/lib is a folder on the way to our "
                                      "libraries' folder /opt/orvanix/lib/orvane-gui")}
        << QStringList();
    QTest::newRow("the agent at the data files' folder")
        << pathArguments(opt + "orvane-gui", QStringLiteral("/opt/orvanix/share/orvane-gui"), opt + "orvane-auth")
        << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/share/orvane-gui is the folder of the "
                                      "programs' data files /opt/orvanix/share/orvane-gui")}
        << QStringList();
    // Each program keeps the name it is built under in its folder: another
    // program at that name there, each pair, is refused at once with both
    // named. The same names in another folder, or other names, are taken.
    const QString name = QStringLiteral("Each program keeps its own name in its folder");
    const auto builtName = [&](const QString& variable, const QString& path, const QString& built,
                               const QString& holder) {
        return QStringLiteral("%1=%2 is %3's own name in the folder of %4").arg(variable, path, built, holder);
    };
    QTest::newRow("the main program at the agent's name")
        << pathArguments(opt + "orvane-gui-agent", opt + "orvane-tray", opt + "orvane-auth") << false
        << QStringList{name,
                       builtName(QStringLiteral("ORV_INSTALLED_GUI_PATH"), opt + "orvane-gui-agent",
                                 QStringLiteral("orvane-gui-agent"),
                                 QStringLiteral("ORV_INSTALLED_AGENT_PATH=") + opt + "orvane-tray"),
                       QStringLiteral("with: cmake -U ORV_INSTALLED_GUI_PATH -U ORV_INSTALLED_AGENT_PATH %1 ")
                           .arg(m_build)}
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=")};
    QTest::newRow("the main program at the tool's name")
        << pathArguments(opt + "orvane-auth", opt + "orvane-gui-agent", opt + "orvane-login") << false
        << QStringList{builtName(QStringLiteral("ORV_INSTALLED_GUI_PATH"), opt + "orvane-auth",
                                 QStringLiteral("orvane-auth"),
                                 QStringLiteral("ORV_INSTALLED_AUTH_PATH=") + opt + "orvane-login")}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=")};
    QTest::newRow("the agent at the main program's name")
        << pathArguments(opt + "orvane", opt + "orvane-gui", opt + "orvane-auth") << false
        << QStringList{builtName(QStringLiteral("ORV_INSTALLED_AGENT_PATH"), opt + "orvane-gui",
                                 QStringLiteral("orvane-gui"),
                                 QStringLiteral("ORV_INSTALLED_GUI_PATH=") + opt + "orvane")}
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=")};
    QTest::newRow("the agent at the tool's name")
        << pathArguments(opt + "orvane-gui", opt + "orvane-auth", opt + "orvane-login") << false
        << QStringList{builtName(QStringLiteral("ORV_INSTALLED_AGENT_PATH"), opt + "orvane-auth",
                                 QStringLiteral("orvane-auth"),
                                 QStringLiteral("ORV_INSTALLED_AUTH_PATH=") + opt + "orvane-login")}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    QTest::newRow("the tool at the main program's name, all in another folder")
        << pathArguments(QStringLiteral("/opt/orvanix/sbin/orvane"), QStringLiteral("/opt/orvanix/sbin/tray"),
                         QStringLiteral("/opt/orvanix/sbin/orvane-gui"))
        << false
        << QStringList{builtName(QStringLiteral("ORV_INSTALLED_AUTH_PATH"),
                                 QStringLiteral("/opt/orvanix/sbin/orvane-gui"), QStringLiteral("orvane-gui"),
                                 QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orvanix/sbin/orvane"))}
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orvanix/sbin/tray is")};
    // Swapped: each at the other's name, both said.
    QTest::newRow("the main program and the tool swapped")
        << pathArguments(opt + "orvane-auth", opt + "orvane-gui-agent", opt + "orvane-gui") << false
        << QStringList{builtName(QStringLiteral("ORV_INSTALLED_GUI_PATH"), opt + "orvane-auth",
                                 QStringLiteral("orvane-auth"),
                                 QStringLiteral("ORV_INSTALLED_AUTH_PATH=") + opt + "orvane-gui"),
                       builtName(QStringLiteral("ORV_INSTALLED_AUTH_PATH"), opt + "orvane-gui",
                                 QStringLiteral("orvane-gui"),
                                 QStringLiteral("ORV_INSTALLED_GUI_PATH=") + opt + "orvane-auth")}
        << QStringList();
    QTest::newRow("the tool at the agent's name")
        << pathArguments(opt + "orvane-gui", opt + "orvane-tray", opt + "orvane-gui-agent") << false
        << QStringList{builtName(QStringLiteral("ORV_INSTALLED_AUTH_PATH"), opt + "orvane-gui-agent",
                                 QStringLiteral("orvane-gui-agent"),
                                 QStringLiteral("ORV_INSTALLED_AGENT_PATH=") + opt + "orvane-tray")}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    QTest::newRow("renamed, each a name of its own")
        << pathArguments(opt + "orvane", opt + "orvane-tray", QStringLiteral("/opt/orvanix/sbin/orvane-login")) << true
        << QStringList() << (QStringList{name} + prefixLines);
    QTest::newRow("another program's name in another folder")
        << pathArguments(opt + "orvane-gui", QStringLiteral("/opt/orvanix/sbin/orvane-auth"),
                         QStringLiteral("/opt/orvanix/libexec/orvane-gui-agent"))
        << true << QStringList() << (QStringList{name} + prefixLines);
    // A "$": the install reads "${...}" and "$ENV{...}" as variables, the
    // programs the text as it stands. In every path, each named.
    const QString dollar = QStringLiteral(R"(holds a "$", which the install reads as a variable ("${...}", )"
                                          R"("$ENV{...}") where the programs take it as it stands)");
    const QString home = QStringLiteral("/opt/orv${HOME}/bin/");
    QTest::newRow("${HOME} in every path")
        << pathArguments(home + "orvane-gui", home + "orvane-gui-agent", home + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orv${HOME}/bin/orvane-gui ") + dollar,
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orv${HOME}/bin/orvane-gui-agent ") + dollar,
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orv${HOME}/bin/orvane-auth ") + dollar, clearAll}
        << QStringList();
    const QString user = QStringLiteral("/opt/orv$ENV{USER}/bin/");
    QTest::newRow("$ENV{USER} in every path")
        << pathArguments(user + "orvane-gui", user + "orvane-gui-agent", user + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=/opt/orv$ENV{USER}/bin/orvane-gui ") + dollar,
                       QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orv$ENV{USER}/bin/orvane-gui-agent ") + dollar,
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orv$ENV{USER}/bin/orvane-auth ") + dollar, clearAll}
        << QStringList();
    QTest::newRow("a '$' alone in the tool's name")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", opt + "orvane$auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=/opt/orvanix/bin/orvane$auth ") + dollar}
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH=")};
    // Paths with spaces are paths as any.
    const QString spaced = QStringLiteral("/opt/orv anix/bin/");
    // A "[" joins what follows it in a CMake list: the paths are compared
    // as text all the same, and taken as text where nothing clashes.
    const QString bracketed = QStringLiteral("/opt/orv[a/bin/");
    QTest::newRow("two at one path, a bracket in the folder")
        << pathArguments(bracketed + "orvane-gui", bracketed + "orvane-gui", bracketed + "orvane-auth") << false
        << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH=/opt/orv[a/bin/orvane-gui is the path of "
                                      "ORV_INSTALLED_GUI_PATH")}
        << QStringList{QStringLiteral("ORV_INSTALLED_AUTH_PATH=")};
    QTest::newRow("paths with a bracket")
        << pathArguments(bracketed + "orvane-gui", bracketed + "orvane-gui-agent", bracketed + "orvane-auth")
        << true << QStringList() << prefixLines;
    QTest::newRow("paths with spaces") << pathArguments(spaced + "orvane gui", spaced + "orvane gui-agent",
                                                        spaced + "orvane auth")
                                       << true << QStringList() << prefixLines;
    // What a packager's helper passes: taken, and said to move nothing.
    QTest::newRow("another prefix")
        << pathArguments(opt + "orvane-gui", opt + "orvane-gui-agent", opt + "orvane-auth", QStringLiteral("/usr"))
        << true
        << QStringList{QStringLiteral("CMAKE_INSTALL_PREFIX (/usr) moves nothing: the install paths are fixed, "
                                      "/opt/orvanix/bin/orvane-gui, /opt/orvanix/bin/orvane-gui-agent, "
                                      "/opt/orvanix/bin/orvane-auth (ORV_INSTALLED_*_PATH), /opt/orvanix/bin/qtprobe, "
                                      "the libraries in /opt/orvanix/lib/orvane-gui, the programs' files in "
                                      "/opt/orvanix/share/orvane-gui.")}
        << QStringList{QStringLiteral("in a build tree")};
    // A test or demo build's: said, so that nobody installs it unawares.
    QTest::newRow("the programs in the build tree")
        << pathArguments(build + "orvane-gui", build + "orvane-gui-agent", build + "orvane-auth") << true
        << QStringList{QStringLiteral("The programs' installed paths are in a build tree (%1orvane-gui, "
                                      "%1orvane-gui-agent, %1orvane-auth)")
                           .arg(build),
                       QStringLiteral(
                           "set ORV_INSTALLED_GUI_PATH, ORV_INSTALLED_AGENT_PATH and ORV_INSTALLED_AUTH_PATH")}
        << QStringList{QStringLiteral("moves nothing")};
}

void tst_Configure::programPaths()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    // An old library of ours, which a refused configuration keeps.
    makeLibraryFolder({{QStringLiteral("liborvane_core.so"), "ours\n"}});

    const Configured result = configure(arguments);
    QVERIFY2(result.finished, qPrintable(QStringLiteral("still configuring after 3 minutes:\n") + result.printed));
    QCOMPARE(result.succeeded, accepted);
    for (const QString& text : said)
        QVERIFY2(result.output.contains(text), qPrintable(QStringLiteral("not said: %1\n%2").arg(text, result.output)));
    for (const QString& text : notSaid)
        QVERIFY2(!result.output.contains(text), qPrintable(QStringLiteral("said: %1\n%2").arg(text, result.output)));
    QCOMPARE(QFile::exists(lib() + QStringLiteral("/liborvane_core.so")), !accepted);
    // A refused configuration writes no build files.
    QCOMPARE(result.output.contains(QLatin1String("Generating done")), accepted);
}

// A value that a configuration refuses stays in the cache: the next
// configuration, which does not set it, is refused again and says so and
// how to clear it. The clearing command stands on a line of its own, not
// cut by CMake's wrapping however long it is; that line, pasted into a
// shell as printed (its indentation too), is accepted, also for a build
// folder whose name the shell would cut or expand.
void tst_Configure::refusedValueStaysInTheCache_data()
{
    QTest::addColumn<QString>("name"); // a build folder of its own; empty: the suite's
    QTest::newRow("the suite's folder") << QString();
    QTest::newRow("a space, quotes and a star") << QStringLiteral("odd 'name' *");
    QTest::newRow("a long name with spaces")
        << QStringLiteral("a build folder with a long name and spaces in it, as a user may give one to a build "
                          "of the programs");
}

void tst_Configure::refusedValueStaysInTheCache()
{
    QFETCH(QString, name);
    orvtest::TempDir dir;
    const QString build = name.isEmpty() ? m_build : dir.filePath(name);
    const QStringList fresh = name.isEmpty()
                                  ? QStringList()
                                  : QStringList{QStringLiteral("-GNinja"), QStringLiteral("-DORV_BUILD_TESTS=OFF")};
    if (name.isEmpty())
        makeLibraryFolder({});
    // Another folder of the same name up to the space, which an unquoted
    // command would configure instead.
    if (!name.isEmpty())
        dir.mkdir(name.section(' ', 0, 0));
    const QStringList moved = pathArguments(QStringLiteral("/usr/bin/orvane-gui"),
                                            QStringLiteral("/opt/orvanix/bin/orvane-gui-agent"),
                                            QStringLiteral("/opt/orvanix/bin/orvane-auth"));
    const Configured refused = configure(build, fresh + moved);
    QVERIFY2(!refused.succeeded, qPrintable(refused.output));
    const QString said = QStringLiteral("What was set for this build (ORV_INSTALLED_GUI_PATH) is kept in its cache");

    const Configured again = configure(build, {});
    QVERIFY2(!again.succeeded, qPrintable(again.output));
    QVERIFY2(again.output.contains(QStringLiteral("ORV_INSTALLED_GUI_PATH=/usr/bin/orvane-gui (set for this build)")),
             qPrintable(again.output));
    QVERIFY2(again.output.contains(said), qPrintable(again.output));
    // The printed line where the command begins, whole.
    QString line;
    for (const QString& printed : again.printed.split('\n'))
        if (line.isEmpty() && printed.contains(QLatin1String("cmake -U")))
            line = printed;
    QVERIFY2(line.trimmed().startsWith(QLatin1String("cmake -U ORV_INSTALLED_GUI_PATH ")),
             qPrintable(QStringLiteral("the command is not a line of its own: \"%1\"\n%2").arg(line, again.printed)));

    // Run where nothing matches a pattern.
    const QString working = dir.mkdir(QStringLiteral("work"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               QFileInfo(QStringLiteral(ORV_CMAKE_COMMAND)).path() + ':' + env.value(QStringLiteral("PATH")));
    const orvtest::ProcessResult cleared = orvtest::runProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line},
                                                               env, 180000, {}, working);
    const QString output = QString::fromLocal8Bit(cleared.out + cleared.err).simplified();
    QVERIFY2(cleared.finished && cleared.exitCode == 0, qPrintable(line + '\n' + output));
    QVERIFY2(!output.contains(said), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Build files have been written to: %1").arg(build)), qPrintable(output));
}

// A program's folder that is a link to a folder elsewhere: the system
// finds the program in the folder the link leads to, and its run path
// $ORIGIN/../lib/orvane-gui looks beside that folder, where the install,
// which goes by the paths as written, has put no library. Refused with
// each such program, where its folder leads and where it would look, and
// the paths to set instead. A link above both the programs' and the
// libraries' folders (/opt on a larger disk), and a libraries' folder that
// is a link, lead both to the same place: taken.
void tst_Configure::programFolderLinkedElsewhere_data()
{
    QTest::addColumn<QString>("linked");       // the folder (below the test's) that is a link
    QTest::addColumn<QString>("to");           // where it leads
    QTest::addColumn<QStringList>("programs"); // the programs' folders
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("refused"); // the variables refused
    const QString bin = QStringLiteral("opt/orvanix/bin");
    QTest::newRow("the programs' folder")
        << bin << QStringLiteral("elsewhere/bin") << QStringList{bin, bin, bin} << false
        << QStringList{QStringLiteral("ORV_INSTALLED_GUI_PATH"), QStringLiteral("ORV_INSTALLED_AGENT_PATH"),
                       QStringLiteral("ORV_INSTALLED_AUTH_PATH")};
    QTest::newRow("the agent's folder alone") << QStringLiteral("opt/orvanix/sbin") << QStringLiteral("elsewhere/sbin")
                                              << QStringList{bin, QStringLiteral("opt/orvanix/sbin"), bin} << false
                                              << QStringList{QStringLiteral("ORV_INSTALLED_AGENT_PATH")};
    QTest::newRow("a folder above all, the libraries' too")
        << QStringLiteral("opt") << QStringLiteral("big/opt") << QStringList{bin, bin, bin} << true << QStringList();
    QTest::newRow("the libraries' folder")
        << QStringLiteral("opt/orvanix/lib/orvane-gui") << QStringLiteral("elsewhere/libraries")
        << QStringList{bin, bin, bin} << true << QStringList();
}

void tst_Configure::programFolderLinkedElsewhere()
{
    QFETCH(QString, linked);
    QFETCH(QString, to);
    QFETCH(QStringList, programs);
    QFETCH(bool, accepted);
    QFETCH(QStringList, refused);
    orvtest::TempDir dir;
    const QString target = dir.mkdir(to);
    const QString link = dir.filePath(linked);
    QVERIFY(QDir().mkpath(QFileInfo(link).path()));
    QVERIFY(QFile::link(target, link));
    const QStringList names{QStringLiteral("orvane-gui"), QStringLiteral("orvane-gui-agent"),
                            QStringLiteral("orvane-auth")};
    const QStringList variables{QStringLiteral("ORV_INSTALLED_GUI_PATH"), QStringLiteral("ORV_INSTALLED_AGENT_PATH"),
                                QStringLiteral("ORV_INSTALLED_AUTH_PATH")};
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << dir.filePath(programs[i] + QLatin1Char('/') + names[i]);
    makeLibraryFolder({{QStringLiteral("liborvane_core.so"), "ours\n"}});

    const Configured result = configure(pathArguments(paths[0], paths[1], paths[2]));
    QVERIFY2(result.finished, qPrintable(QStringLiteral("still configuring after 3 minutes:\n") + result.printed));
    QVERIFY2(result.succeeded == accepted, qPrintable(result.output));
    for (int i = 0; i < 3; ++i) {
        const QString folder = QFileInfo(paths[i]).path();
        const QString real = QFileInfo(folder).canonicalFilePath();
        const QString line = QStringLiteral("%1=%2: its folder %3 is %4 through links, from which ../lib/orvane-gui "
                                            "is %5/lib/orvane-gui")
                                 .arg(variables[i], paths[i], folder, dir.filePath(to),
                                      QFileInfo(dir.filePath(to)).path());
        if (refused.contains(variables[i])) {
            QVERIFY2(result.output.contains(line),
                     qPrintable(QStringLiteral("not said: %1\n%2").arg(line, result.output)));
            QVERIFY2(result.output.contains(QStringLiteral("%1=%2/%3").arg(variables[i], real, names[i])),
                     qPrintable(result.output));
        } else {
            QVERIFY2(!result.output.contains(variables[i] + QLatin1Char('=') + paths[i] + QLatin1Char(':')),
                     qPrintable(result.output));
        }
    }
    if (!accepted)
        QVERIFY2(result.output.contains(QStringLiteral("Set the programs' paths in the folders the links lead to")),
                 qPrintable(result.output));
    QCOMPARE(QFile::exists(lib() + QStringLiteral("/liborvane_core.so")), !accepted);
    QCOMPARE(result.output.contains(QLatin1String("Generating done")), accepted);
    // Back to the folder's own paths, whatever this row set.
    QVERIFY(configure(defaultPaths()).succeeded);
}

// What the install without DESTDIR would refuse, configuring refuses
// first, and what configuring takes, the install takes: both check the
// folders the install fills with the same rules, configuring as they were
// then, the install as they are when it runs. Configured with the folders
// as they should be, then links made: the install's check alone refuses or
// takes them, and configuring again does the same. A link to no folder at
// a programs' or the libraries' folder, a programs' folder linked
// elsewhere, and a programs' and the libraries' folders linked side by side
// to one place (taken by both).
void tst_Configure::installCheckAgreesWithConfigure_data()
{
    QTest::addColumn<QStringList>("links");   // "link>target", below the test's folder; no target: to nothing
    QTest::addColumn<QString>("installSaid"); // %1 the test's folder; empty: taken
    QTest::addColumn<QString>("configureSaid");
    const QString install = QStringLiteral("The install cannot put its files in these folders: ");
    const QString configure = QStringLiteral(
        "The install would refuse to put its files in these folders, as they are on this machine now: ");
    QTest::newRow("the programs' folder, to no folder")
        << QStringList{QStringLiteral("opt/bin>")}
        << install + QStringLiteral("%1/opt/bin, a folder of programs, is a link to no folder")
        << configure + QStringLiteral("%1/opt/bin, a folder of programs, is a link to no folder");
    QTest::newRow("the libraries' folder, to no folder")
        << QStringList{QStringLiteral("opt/lib/orvane-gui>")}
        << install + QStringLiteral("%1/opt/lib/orvane-gui, a folder of libraries, is a link to no folder")
        << configure + QStringLiteral("%1/opt/lib/orvane-gui, a folder of libraries, is a link to no folder");
    QTest::newRow("the programs' folder, elsewhere")
        << QStringList{QStringLiteral("opt/bin>elsewhere/bin")}
        << install
               + QStringLiteral("%1/opt/bin, a folder of programs, is %1/elsewhere/bin through links, from which the "
                                "programs' run path $ORIGIN/../lib/orvane-gui is %1/elsewhere/lib/orvane-gui, not our "
                                "libraries' folder %1/opt/lib/orvane-gui")
        << QStringLiteral("ORV_INSTALLED_GUI_PATH=%1/opt/bin/orvane-gui: its folder %1/opt/bin is %1/elsewhere/bin "
                          "through links, from which ../lib/orvane-gui is %1/elsewhere/lib/orvane-gui");
    QTest::newRow("the programs' and the libraries' folders, to one place")
        << QStringList{QStringLiteral("opt/bin>usr/bin"), QStringLiteral("opt/lib>usr/lib")} << QString() << QString();
}

void tst_Configure::installCheckAgreesWithConfigure()
{
    QFETCH(QStringList, links);
    QFETCH(QString, installSaid);
    QFETCH(QString, configureSaid);
    orvtest::TempDir dir;
    const QStringList paths{dir.filePath(QStringLiteral("opt/bin/orvane-gui")),
                            dir.filePath(QStringLiteral("opt/bin/orvane-gui-agent")),
                            dir.filePath(QStringLiteral("opt/bin/orvane-auth"))};
    makeLibraryFolder({{QStringLiteral("liborvane_core.so"), "ours\n"}});
    const Configured taken = configure(pathArguments(paths[0], paths[1], paths[2]));
    QVERIFY2(taken.succeeded, qPrintable(taken.output));
    const Configured checked = installCheck();
    QVERIFY2(checked.succeeded, qPrintable(checked.output));
    QVERIFY2(checked.output.contains(QLatin1String("Checked the folders the install fills, in /")),
             qPrintable(checked.output));

    for (const QString& link : links) {
        const QString at = dir.filePath(link.section('>', 0, 0));
        const QString to = link.section('>', 1);
        const QString target = to.isEmpty() ? dir.filePath(QStringLiteral("nothing")) : dir.mkdir(to);
        QVERIFY(QDir().mkpath(QFileInfo(at).path()));
        QVERIFY(!QFileInfo::exists(at));
        QVERIFY(QFile::link(target, at));
    }
    installSaid.replace(QLatin1String("%1"), dir.path());
    configureSaid.replace(QLatin1String("%1"), dir.path());
    const Configured check = installCheck();
    QVERIFY2(check.finished, qPrintable(check.printed));
    QVERIFY2(check.succeeded == installSaid.isEmpty(), qPrintable(check.output));
    QVERIFY2(check.output.contains(installSaid),
             qPrintable(QStringLiteral("not said: %1\n%2").arg(installSaid, check.output)));
    if (!installSaid.isEmpty())
        QVERIFY2(check.output.contains(QLatin1String("Nothing was installed.")), qPrintable(check.output));

    makeLibraryFolder({{QStringLiteral("liborvane_core.so"), "ours\n"}});
    const Configured again = configure(pathArguments(paths[0], paths[1], paths[2]));
    QVERIFY2(again.finished, qPrintable(again.printed));
    QVERIFY2(again.succeeded == configureSaid.isEmpty(), qPrintable(again.output));
    QVERIFY2(again.output.contains(configureSaid),
             qPrintable(QStringLiteral("not said: %1\n%2").arg(configureSaid, again.output)));
    // Refused at once: nothing removed, no build files.
    QCOMPARE(QFile::exists(lib() + QStringLiteral("/liborvane_core.so")), !configureSaid.isEmpty());
    QCOMPARE(again.output.contains(QLatin1String("Generating done")), configureSaid.isEmpty());
    QVERIFY(configure(defaultPaths()).succeeded);
}

// On a merged /usr (/bin a link to usr/bin, /lib to usr/lib: Debian 12's),
// /bin and /usr/bin are one folder, and so are /lib/orvane-gui and
// /usr/lib/orvane-gui: programs configured in either are taken, the
// install without DESTDIR takes them (its check alone reads this machine's
// root and writes nothing), and two programs at the one path are refused.
void tst_Configure::mergedUsrOnThisMachine_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("refused"); // empty: taken
    QTest::newRow("all three in /bin") << QStringList{QStringLiteral("/bin/orvane-gui"),
                                                      QStringLiteral("/bin/orvane-gui-agent"),
                                                      QStringLiteral("/bin/orvane-auth")}
                                       << QString();
    QTest::newRow("in /bin and /usr/bin")
        << QStringList{QStringLiteral("/bin/orvane-gui"), QStringLiteral("/usr/bin/orvane-gui-agent"),
                       QStringLiteral("/bin/orvane-auth")}
        << QString();
    QTest::newRow("in /usr/bin and /sbin")
        << QStringList{QStringLiteral("/usr/bin/orvane-gui"), QStringLiteral("/sbin/orvane-gui-agent"),
                       QStringLiteral("/usr/bin/orvane-auth")}
        << QString();
    QTest::newRow("two at the one path")
        << QStringList{QStringLiteral("/bin/orvane-gui"), QStringLiteral("/usr/bin/orvane-gui"),
                       QStringLiteral("/bin/orvane-auth")}
        << QStringLiteral("ORV_INSTALLED_AGENT_PATH=/usr/bin/orvane-gui is the path of ORV_INSTALLED_GUI_PATH");
}

void tst_Configure::mergedUsrOnThisMachine()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, refused);
    for (const char* name : {"bin", "sbin", "lib"}) {
        const QString top = QStringLiteral("/") + QLatin1String(name);
        if (QFile::symLinkTarget(top) != QStringLiteral("/usr/") + QLatin1String(name))
            QSKIP(qPrintable(top + QStringLiteral(" is not a link to /usr") + top + QStringLiteral(" here")));
    }
    const Configured result = configure(pathArguments(paths[0], paths[1], paths[2]));
    QVERIFY2(result.finished, qPrintable(result.printed));
    QVERIFY2(result.succeeded == refused.isEmpty(), qPrintable(result.output));
    QVERIFY2(result.output.contains(refused),
             qPrintable(QStringLiteral("not said: %1\n%2").arg(refused, result.output)));
    if (refused.isEmpty()) {
        const Configured check = installCheck();
        QVERIFY2(check.succeeded, qPrintable(check.output));
        QVERIFY2(check.output.contains(QLatin1String("Checked the folders the install fills, in /")),
                 qPrintable(check.output));
    }
    QVERIFY(configure(defaultPaths()).succeeded);
}

QTEST_GUILESS_MAIN(tst_Configure)
#include "tst_configure.moc"
