// The installed layout: `cmake --install --strip` of this build, staged with
// DESTDIR in a private directory as a packager does, puts every program and
// file where the programs look for it (the paths are taken from the
// programs' own code) and nothing else, and the staged programs stand alone:
// they load nothing from the source or build tree, and they start and talk
// to the services. The build tree's own programs and libraries load nothing
// from the folder they are started in either.
#include "agent/agentsetup.h"
#include "agent/tray/notification.h"
#include "desktop/soundmanager.h"
#include "ipc/authprocesskeeper.h"
#include "standin/configd/configdstandin.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "tests/support/accesslist.h"
#include "tests/support/configdalone.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/writingwatcher.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <future>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The programs, where the others start them.
QStringList installedPrograms()
{
    return {
        // The main program restarts itself there, and the agent starts it.
        AgentSetup::installedGuiProgram(),
        // The agent restarts itself there.
        AgentSetup::installedAgentProgram(),
        // The main program and the agent start the tool there.
        AuthProcessKeeper::kProgram,
        QStringLiteral("/opt/orvanix/bin/qtprobe"),
    };
}

// The files that the programs read at fixed paths, with their sources.
QList<QPair<QString, QString>> installedFiles()
{
    QList<QPair<QString, QString>> out;
    const QString sounds = SoundManager::Setup().soundDir;
    for (const char* sound : {"alert.wav", "cured.wav", "deleted.wav"})
        out.append({sounds + '/' + sound, QStringLiteral("resources/sounds/") + sound});
    out.append({Notification::defaultIcon(), QStringLiteral("resources/images/i48_orvane_gray.png")});
    return out;
}

// Whether `path` lies in the source or the build tree.
bool inTheTrees(QString path)
{
    path = QDir::cleanPath(path);
    for (const QString& tree : {QStringLiteral(ORV_SOURCE_DIR), QStringLiteral(ORV_BUILD_DIR)})
        if (path == tree || path.startsWith(tree + '/'))
            return true;
    return false;
}

// The environment a user starts an installed program in: nothing that
// points the loader elsewhere.
QProcessEnvironment plainEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.remove(QStringLiteral("LD_PRELOAD"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    return env;
}

// What readelf tells of each file with `options`, by file (a file it could
// not read is missing). One readelf for them all: starting a process costs
// more here than reading the files.
QMap<QString, QString> readElf(const QStringList& options, const QStringList& files)
{
    const orvtest::ProcessResult elf = orvtest::runProgram(QStringLiteral("readelf"), options + files);
    const QString text = QString::fromLocal8Bit(elf.out);
    QMap<QString, QString> out;
    if (files.size() == 1) {
        if (!text.isEmpty())
            out.insert(files.first(), text);
        return out;
    }
    QString current;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(QLatin1String("File: "))) {
            current = line.mid(6);
            out.insert(current, QString());
        } else if (!current.isEmpty()) {
            out[current] += line + '\n';
        }
    }
    return out;
}

// The entries of a run-time search path (RUNPATH or RPATH) in a file's
// dynamic section as readelf -d shows it, empty ones kept; `*found` tells
// whether it has one.
QStringList runPathEntries(const QString& dynamicSection, bool* found)
{
    *found = false;
    QStringList entries;
    static const QRegularExpression line(QStringLiteral(R"(\((?:RUNPATH|RPATH)\)\s+Library r\w*path: \[(.*)\])"));
    auto it = line.globalMatch(dynamicSection);
    while (it.hasNext()) {
        *found = true;
        entries << it.next().captured(1).split(':');
    }
    return entries;
}

QStringList runPath(const QString& file, bool* found)
{
    return runPathEntries(readElf({QStringLiteral("-d"), QStringLiteral("-W")}, {file}).value(file), found);
}

// Whether the entry names a folder the loader finds whatever the current
// folder is: an absolute one, or one relative to the file itself. An empty
// entry or any other relative one is read against the current folder.
bool fixedRunPathEntry(const QString& entry)
{
    return entry.startsWith('/') || entry == QLatin1String("$ORIGIN") || entry.startsWith(QLatin1String("$ORIGIN/"))
           || entry == QLatin1String("${ORIGIN}") || entry.startsWith(QLatin1String("${ORIGIN}/"));
}

// Whether `path` is a program or a shared library (an ELF file that the
// loader loads, not an object file).
bool loadableElf(const QString& path)
{
    QFile file(path);
    Elf64_Ehdr header{};
    if (!file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header)
        return false;
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && (header.e_type == ET_EXEC || header.e_type == ET_DYN);
}

// What the loader loads for `program` (name => path; "not found" for one it
// cannot find), as it tells without running the program.
QMap<QString, QString> loadedObjects(const QString& program, QString* error)
{
    QProcessEnvironment env = plainEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    const orvtest::ProcessResult trace = orvtest::runProgram(program, {}, env);
    QMap<QString, QString> out;
    if (!trace.finished || trace.exitCode != 0) {
        *error = QStringLiteral("the loader's trace of %1 failed: %2").arg(program, QString::fromLocal8Bit(trace.err));
        return out;
    }
    static const QRegularExpression line(QStringLiteral(R"(^\s*(\S+) => (.*?)(?: \(0x[0-9a-f]+\))?$)"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromLocal8Bit(trace.out));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out.insert(match.captured(1), match.captured(2));
    }
    if (out.isEmpty())
        *error = QStringLiteral("no libraries in the loader's trace of %1: %2")
                     .arg(program, QString::fromLocal8Bit(trace.out));
    return out;
}

// The packages the README names for the installed programs to run: the
// `apt-get install` line (continued with "\") after "the installed programs
// need these run-time packages". Empty, with `*error`, when there is none.
QStringList readmeRunTimePackages(QString* error)
{
    const QStringList lines =
        QString::fromUtf8(orvtest::readAll(QStringLiteral(ORV_SOURCE_DIR "/README.md"))).split('\n');
    int at = 0;
    while (at < lines.size() && !lines.at(at).contains(QLatin1String("installed programs need these run-time packages")))
        ++at;
    while (at < lines.size() && !lines.at(at).trimmed().startsWith(QLatin1String("apt-get install")))
        ++at;
    QString command;
    for (; at < lines.size(); ++at) {
        QString line = lines.at(at).trimmed();
        const bool continued = line.endsWith('\\');
        if (continued)
            line.chop(1);
        command += line + ' ';
        if (!continued)
            break;
    }
    QStringList packages = command.split(' ', Qt::SkipEmptyParts).mid(2);
    if (packages.isEmpty())
        *error = QStringLiteral("README.md names no run-time packages after \"the installed programs need these "
                                "run-time packages\"");
    return packages;
}

// The packages that installing `packages` brings to a machine that has
// nothing installed, `packages` among them, as apt resolves it from its
// package lists. Empty, with `*error`, when apt cannot tell.
QSet<QString> packageClosure(const QStringList& packages, QString* error)
{
    const orvtest::ProcessResult apt = orvtest::runProgram(
        QStringLiteral("apt-get"),
        QStringList{QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("Dir::State::status=/dev/null"),
                    QStringLiteral("install"), QStringLiteral("--no-install-recommends")}
            + packages,
        QProcessEnvironment::systemEnvironment(), 120000);
    QSet<QString> out;
    static const QRegularExpression installed(QStringLiteral(R"(^Inst ([^\s:]+))"),
                                              QRegularExpression::MultilineOption);
    auto it = installed.globalMatch(QString::fromLocal8Bit(apt.out));
    while (it.hasNext())
        out.insert(it.next().captured(1));
    if (!apt.finished || apt.exitCode != 0 || out.isEmpty()) {
        *error = QStringLiteral("apt-get -s install of %1 failed (no package lists? scripts/install-deps fetches "
                                "them): %2%3")
                     .arg(packages.join(' '), QString::fromLocal8Bit(apt.out), QString::fromLocal8Bit(apt.err));
        out.clear();
    }
    return out;
}

// `path` as the package system may know it: as the loader named it, with
// its links followed, and each of those through a merged /usr's links (a
// package installs /lib/x/libc.so.6, the loader finds /usr/lib/x/libc.so.6).
QStringList packagedForms(const QString& path)
{
    QStringList forms{QDir::cleanPath(path)};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && !forms.contains(canonical))
        forms << canonical;
    for (const QString& form : QStringList(forms)) {
        for (const char* top : {"bin", "sbin", "lib", "lib32", "lib64", "libx32"}) {
            const QString merged = QStringLiteral("/") + QLatin1String(top);
            const QFileInfo link(merged);
            if (!link.isSymLink() || link.symLinkTarget() != QStringLiteral("/usr") + merged)
                continue;
            QString other;
            if (form.startsWith(merged + '/'))
                other = QStringLiteral("/usr") + form;
            else if (form.startsWith(QStringLiteral("/usr") + merged + '/'))
                other = form.mid(4);
            if (!other.isEmpty() && !forms.contains(other))
                forms << other;
        }
    }
    return forms;
}

// The packages that installed each of `paths` (dpkg -S), by path; a path
// no package installed is not in it.
QMap<QString, QStringList> owningPackages(const QStringList& paths)
{
    QStringList asked;
    for (const QString& path : paths)
        for (const QString& form : packagedForms(path))
            if (!asked.contains(form))
                asked << form;
    // Exit code 1 when a form is nobody's: the others are answered.
    const orvtest::ProcessResult dpkg =
        orvtest::runProgram(QStringLiteral("dpkg"), QStringList{QStringLiteral("-S")} + asked);
    QMap<QString, QStringList> byForm;
    for (const QString& line : QString::fromLocal8Bit(dpkg.out).split('\n')) {
        const int split = line.lastIndexOf(QLatin1String(": /"));
        if (split <= 0 || line.startsWith(QLatin1String("diversion ")))
            continue;
        QStringList owners;
        for (QString owner : line.left(split).split(QLatin1String(", "))) {
            owner = owner.trimmed();
            owners << owner.left(owner.indexOf(':') < 0 ? owner.size() : owner.indexOf(':'));
        }
        byForm.insert(line.mid(split + 2), owners);
    }
    QMap<QString, QStringList> out;
    for (const QString& path : paths)
        for (const QString& form : packagedForms(path))
            if (byForm.contains(form)) {
                out.insert(path, byForm.value(form));
                break;
            }
    return out;
}

// A sanitizer's run-time library, which the test flavour's programs may
// load (GCC links it as a library; clang into the program).
bool sanitizerRuntime(const QString& name)
{
    for (const char* runtime : {"libasan.", "libubsan.", "liblsan.", "libtsan.", "libclang_rt."})
        if (name.startsWith(QLatin1String(runtime)))
            return true;
    return false;
}

// The process at the other end of a stand-in's connection.
qint64 peerPid(const orv::StandinConnection* connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(connection->socket()->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return -1;
    return peer.pid;
}

// Starts the staged main program or agent as a session starts it, against
// the configuration stand-in: empty when it talked to the stand-in, loaded
// nothing of the trees and ended on SIGTERM; otherwise what went wrong.
QString startsAndTalks(const QString& program)
{
    orvtest::ConfigdAlone standin;
    if (!standin.listen())
        return standin.error;
    orvtest::PrivateDBus bus;
    if (!bus.isValid())
        return QStringLiteral("no private bus");
    QProcessEnvironment env = plainEnvironment();
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    QProcess process;
    QByteArray err;
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [&] { err += process.readAllStandardError(); });
    process.setProcessEnvironment(env);
    process.start(program, QStringList());
    if (!process.waitForStarted(orvtest::programStartMs()))
        return process.errorString();
    const auto talked = [&] {
        for (const orv::ReceivedRequest& request : standin.configd.requests())
            if (const orv::StandinConnection* connection = standin.configd.connection(request.connection))
                if (peerPid(connection) == process.processId())
                    return true;
        return false;
    };
    QString error;
    if (!QTest::qWaitFor(talked, orvtest::programStartMs())) {
        error = QStringLiteral("it did not talk to the configuration stand-in: ") + QString::fromLocal8Bit(err);
        orvtest::endProcess(process);
        return error;
    }
    // What it has mapped, libraries and plug-ins loaded since: nothing of
    // the trees.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        error = QStringLiteral("cannot read its maps");
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (error.isEmpty() && slash >= 0 && inTheTrees(QFile::decodeName(line.mid(slash))))
            error = QStringLiteral("it loaded %1").arg(QString::fromLocal8Bit(line));
    }
    QString ended;
    if (!orvtest::endWithSignal(process, &ended))
        error += ended + '\n' + QString::fromLocal8Bit(err);
    return error;
}

} // namespace

class tst_Install : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programs_data();
    void programs();
    void loadsNothingOfTheTrees_data() { programs_data(); }
    void loadsNothingOfTheTrees();
    void runPaths_data();
    void runPaths();
    void files_data();
    void files();
    void nothingElse();
    void modes_data();
    void modes();
    void nothingWritableByOthers_data() { modes_data(); }
    void nothingWritableByOthers();
    void stageTakenAsItIs_data();
    void stageTakenAsItIs();
    void linkedFolderInTheStage_data();
    void linkedFolderInTheStage();
    void programFoldersInStages_data();
    void programFoldersInStages();
    void failedInstallRerun();
    void stageUnderADefaultList();
    void readmeStaging();
    void stripped();
    void buildTreeRunPaths();
    void stagedProgramsConnect_data();
    void stagedProgramsConnect();
    void stagedToolTellsItsVersion();
    void runTimePackages_data();
    void runTimePackages();

private:
    QString staged(const QString& path) const { return m_stage.path() + path; }
    // Our libraries that the staged programs load, staged paths.
    QStringList stagedLibraries() const;

    // Staged under umask 000, where the rest of the suite looks.
    orvtest::TempDir m_stage;
    // Staged under umask 077 into a stage that a packager had begun: its
    // root and its /opt were there before.
    orvtest::TempDir m_strictStage;
    // The folders that were there before each install, with their modes.
    QMap<QString, int> m_folderModesBefore;
    // Build folders of their own, one for each set of program folders
    // that configuring takes on a merged /usr only, holding this build's
    // files (programFoldersInStages).
    std::map<int, std::unique_ptr<orvtest::TempDir>> m_setBuilds;
};

namespace {

// `cmake --install --strip` of this build into `stage` under `umask`,
// started in `workingFolder` when one is given, with HOME `home` when one
// is given, and no file larger than `fileBlocks` blocks of 512 bytes when
// that is not 0. Empty when it succeeded; otherwise how it failed, the
// limit that ran out first, with "(failed)", then what it printed.
QByteArray stageInstall(const QString& stage, const char* umask, const QString& workingFolder = QString(),
                        const QString& home = QString(), int fileBlocks = 0,
                        const QString& build = QStringLiteral(ORV_BUILD_DIR))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage);
    if (!home.isEmpty())
        env.insert(QStringLiteral("HOME"), home);
    const QString limit = fileBlocks ? QStringLiteral("ulimit -f %1 && ").arg(fileBlocks) : QString();
    // Judged by its progress: a busy machine makes a working install take
    // minutes, one that waits on nothing is stopped soon.
    orvtest::ProcessResult result = orvtest::runWorkingProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral(R"(umask %1 && %2exec "$0" "$@")").arg(QLatin1String(umask), limit),
         QStringLiteral(ORV_CMAKE_COMMAND), QStringLiteral("--install"), build, QStringLiteral("--strip")},
        env, 480000, workingFolder);
    result.program = QStringLiteral("cmake --install");
    const QString problem = result.problem();
    return problem.isEmpty() ? QByteArray() : problem.toLocal8Bit() + " (failed)\n" + result.out + result.err;
}

int modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QString octal(int mode)
{
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

// What under `top` (itself included) has another mode than an install
// into `stage` gives: 0755 for folders (those in `before` keep the mode
// they had), 0755 for the programs, 0644 for every other file. `*folders`
// counts the folders seen.
QStringList wrongModes(const QString& top, const QString& stage, const QMap<QString, int>& before, int* folders)
{
    QStringList programs;
    for (const QString& program : installedPrograms())
        programs << stage + program;
    QStringList wrong;
    *folders = 0;
    QStringList all{top};
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    for (const QString& path : all) {
        const QFileInfo info(path);
        int expected = 0644;
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            expected = before.value(path, 0755);
            ++*folders;
        } else if (programs.contains(path)) {
            expected = 0755;
        }
        const int mode = modeOf(path);
        if (mode != expected)
            wrong << QStringLiteral("%1 %2, not %3").arg(octal(mode), path, octal(expected));
    }
    return wrong;
}

} // namespace

// Staged as a packager stages, stripped, by installers whose umask lets
// everyone write what it makes, or nobody but the installer read it: what
// is installed must not depend on it. The two installs run side by side
// (each part of the suite stages for itself: tests/install/CMakeLists.txt).
void tst_Install::initTestCase()
{
    QVERIFY(!inTheTrees(m_stage.path()));
    const QString opt = m_strictStage.mkdir(QStringLiteral("opt"));
    QVERIFY(::chmod(QFile::encodeName(opt).constData(), 0711) == 0);
    for (const QString& folder : {m_stage.path(), m_strictStage.path(), opt})
        m_folderModesBefore.insert(folder, modeOf(folder));
    std::future<QByteArray> strict = std::async(std::launch::async,
                                                [stage = m_strictStage.path()] { return stageInstall(stage, "077"); });
    const QByteArray failed = stageInstall(m_stage.path(), "000");
    const QByteArray strictFailed = strict.get();
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(strictFailed.isEmpty(), strictFailed.constData());
}

void tst_Install::programs_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : installedPrograms())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void tst_Install::programs()
{
    QFETCH(QString, path);
    const QFileInfo file(staged(path));
    QVERIFY2(file.isFile() && file.isExecutable(), qPrintable(file.filePath()));
    QVERIFY(orvtest::readAll(file.filePath()).startsWith("\177ELF"));
}

// The loader finds everything the staged program needs, our libraries in
// their folder beside the programs, and nothing in the source or build tree.
void tst_Install::loadsNothingOfTheTrees()
{
    QFETCH(QString, path);
    QString error;
    const QMap<QString, QString> loaded = loadedObjects(staged(path), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
        const QString what = it.key() + QStringLiteral(" => ") + it.value();
        QVERIFY2(it.value() != QLatin1String("not found"), qPrintable(what));
        QVERIFY2(!inTheTrees(it.value()), qPrintable(what));
        if (it.key().startsWith(QLatin1String("liborvane")))
            QCOMPARE(QDir::cleanPath(it.value()), staged(QStringLiteral(ORV_INSTALLED_LIB_DIR) + '/' + it.key()));
    }
}

QStringList tst_Install::stagedLibraries() const
{
    QStringList out;
    const QString folder = staged(QStringLiteral(ORV_INSTALLED_LIB_DIR) + '/');
    for (const QString& program : installedPrograms()) {
        QString error;
        for (QString library : loadedObjects(staged(program), &error)) {
            library = QDir::cleanPath(library);
            if (library.startsWith(folder) && !out.contains(library))
                out << library;
        }
    }
    out.sort();
    return out;
}

// No run-path entry into the trees, nor an empty one (the working
// directory): ours find each other relative to where they are; qtprobe
// keeps the suite's library folder.
void tst_Install::runPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("program");
    for (const QString& path : installedPrograms())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << staged(path) << true;
    const QStringList libraries = stagedLibraries();
    QVERIFY(!libraries.isEmpty());
    for (const QString& library : libraries)
        QTest::newRow(qPrintable(QFileInfo(library).fileName())) << library << false;
}

void tst_Install::runPaths()
{
    QFETCH(QString, file);
    QFETCH(bool, program);
    bool found = false;
    const QStringList entries = runPath(file, &found);
    if (file.endsWith(QLatin1String("/qtprobe"))) {
        QCOMPARE(entries, QStringList{QStringLiteral(QTPROBE_RUNPATH)});
        return;
    }
    // Every program loads our schema library at least.
    QVERIFY(found || !program);
    for (const QString& entry : entries)
        QVERIFY2(entry.startsWith(QLatin1String("$ORIGIN")), qPrintable(entries.join(':')));
}

void tst_Install::files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source");
    for (const auto& [path, source] : installedFiles())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path << source;
}

void tst_Install::files()
{
    QFETCH(QString, path);
    QFETCH(QString, source);
    const QByteArray installed = orvtest::readAll(staged(path));
    QVERIFY2(!installed.isEmpty(), qPrintable(staged(path)));
    QCOMPARE(installed, orvtest::readAll(QStringLiteral(ORV_SOURCE_DIR "/") + source));
    if (path.endsWith(QLatin1String(".wav"))) {
        QByteArray samples;
        pa_sample_spec spec;
        QVERIFY(SoundManager::parseWave(installed, &samples, &spec));
    }
}

// The programs, their files and the libraries they load: no more.
void tst_Install::nothingElse()
{
    QStringList found;
    QDirIterator it(m_stage.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    QStringList expected = stagedLibraries();
    for (const QString& program : installedPrograms())
        expected << staged(program);
    for (const auto& file : installedFiles())
        expected << staged(file.first);
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

void tst_Install::modes_data()
{
    QTest::addColumn<QString>("stage");
    QTest::newRow("umask 000") << m_stage.path();
    QTest::newRow("umask 077") << m_strictStage.path();
}

// Every folder that the install made is 0755 (the installer's umask does
// not shut users out of the programs), every program 0755, every other file
// 0644 (the libraries as Debian has them); a folder that was there before
// keeps its mode.
void tst_Install::modes()
{
    QFETCH(QString, stage);
    int folders = 0;
    const QStringList wrong = wrongModes(stage, stage, m_folderModesBefore, &folders);
    QVERIFY(folders > 5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// On a root install a file or folder that others may write would let any
// local user swap the programs or their libraries.
void tst_Install::nothingWritableByOthers()
{
    QFETCH(QString, stage);
    QStringList writable;
    int seen = 0;
    QDirIterator it(stage, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        QVERIFY2(::lstat(QFile::encodeName(path).constData(), &st) == 0, qPrintable(path));
        ++seen;
        if (st.st_mode & (S_IWGRP | S_IWOTH))
            writable << QStringLiteral("%1 %2").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')).arg(path);
    }
    QVERIFY(seen > 0);
    QVERIFY2(writable.isEmpty(), qPrintable(writable.join('\n')));
}

// The stage is one path as given, whatever it holds: a ";" in it does not
// make two folders of it (one of them the working folder's), and nothing
// outside the stage changes. The folders above the stage that the install
// makes end 0755 like the others (under umask 077 they would keep users
// from the programs). A stage that CMake reads otherwise than the file
// system does is refused before anything is made: a relative one (its
// folders would be the working folder's), one with a "." or ".." part
// (CMake makes the folders it passes, and ".." after a missing one names
// the folders above it, which are not the install's to change), a
// backslash (a "/" to CMake) or a leading "~" (a home folder to CMake).
void tst_Install::stageTakenAsItIs_data()
{
    QTest::addColumn<QString>("stage"); // below the test's folder, unless it is not absolute
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("top"); // the highest folder the install makes there; empty: refused
    QTest::addColumn<QString>("said");
    QTest::newRow("a ';' in the stage") << QStringLiteral("victim;x") << true << QStringLiteral("victim;x")
                                        << QString();
    QTest::newRow("the stage's parents") << QStringLiteral("new/parent/stage") << true << QStringLiteral("new")
                                         << QString();
    QTest::newRow("a relative stage") << QStringLiteral("stage") << false << QString()
                                      << QStringLiteral("The stage DESTDIR=stage is not an absolute path");
    const QString parts = QStringLiteral(R"(has a "." or ".." part)");
    QTest::newRow("'..' after a missing folder")
        << QStringLiteral("victim/pub/new/../../stage") << true << QString() << parts;
    QTest::newRow("a '.' part") << QStringLiteral("victim/pub/./stage") << true << QString() << parts;
    QTest::newRow("a backslash") << QStringLiteral(R"(victim\stage)") << true << QString()
                                 << QStringLiteral("holds a backslash");
    // HOME is the folder "victim".
    QTest::newRow("a leading '~'") << QStringLiteral("~/stage") << false << QString()
                                   << QStringLiteral(R"(The stage DESTDIR=~/stage begins with "~")");
}

namespace {

// Every path under `top` (itself included) with its mode.
QMap<QString, int> modesUnder(const QString& top)
{
    QMap<QString, int> out{{top, modeOf(top)}};
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path, modeOf(path));
    }
    return out;
}

} // namespace

void tst_Install::stageTakenAsItIs()
{
    QFETCH(QString, stage);
    QFETCH(bool, absolute);
    QFETCH(QString, top);
    QFETCH(QString, said);
    orvtest::TempDir dir;
    // Folders the user keeps as they are: one private, with a shared one in
    // it (the stage's name begins with them), and one in the folder the
    // install is started in, which the part after a ";" names.
    const QString victim = dir.mkdir(QStringLiteral("victim"));
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0700) == 0);
    const QString pub = dir.mkdir(QStringLiteral("victim/pub"));
    QVERIFY(::chmod(QFile::encodeName(pub).constData(), 01777) == 0);
    const QString working = dir.mkdir(QStringLiteral("work"));
    const QString x = dir.mkdir(QStringLiteral("work/x"));
    QVERIFY(::chmod(QFile::encodeName(x).constData(), 01777) == 0);
    const QMap<QString, int> before = modesUnder(dir.path());

    const QString destination = absolute ? dir.filePath(stage) : stage;
    const QByteArray output = stageInstall(destination, "077", working, victim);
    const QString printed = QString::fromLocal8Bit(output);
    // What was there keeps its mode; what is new is the install's own.
    const QMap<QString, int> after = modesUnder(dir.path());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const int mode = after.value(it.key(), -1);
        QVERIFY2(
            mode == it.value(),
            qPrintable(QStringLiteral("%1 %2, not %3\n%4").arg(octal(mode), it.key(), octal(it.value()), printed)));
    }
    const QString made = top.isEmpty() ? QString() : dir.filePath(top);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QVERIFY2(before.contains(it.key())
                     || (!made.isEmpty() && (it.key() == made || it.key().startsWith(made + '/'))),
                 qPrintable(QStringLiteral("made: %1\n%2").arg(it.key(), printed)));
    if (top.isEmpty()) {
        QVERIFY2(output.contains("(failed)"), output.constData());
        QVERIFY2(printed.simplified().contains(said), qPrintable(printed));
        QVERIFY2(printed.simplified().contains(QLatin1String("Nothing was installed.")), qPrintable(printed));
        return;
    }
    QVERIFY2(output.isEmpty(), output.constData());
    for (const QString& program : installedPrograms())
        QVERIFY2(QFileInfo(destination + program).isExecutable(), qPrintable(destination + program));
    int folders = 0;
    const QStringList wrong = wrongModes(made, destination, before, &folders);
    QVERIFY(folders > 5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// A folder that the install fills, found a link in the stage when it
// runs (made after the configuration): a programs' or our libraries'
// folder that is a link, or any of its folders reached through a link that
// leads out of the stage, would put the files where the link leads (outside
// the stage, or beside libraries the programs' run path does not reach),
// and a package of the stage would hold the link. Refused, each named,
// before anything is made or copied. A link within the stage above the
// folders is taken: the files go where it leads, and the programs find
// their libraries from there.
void tst_Install::linkedFolderInTheStage_data()
{
    QTest::addColumn<QString>("link"); // in the stage
    QTest::addColumn<QString>("to");   // below the test's folder, made
    QTest::addColumn<QString>("said"); // %1 the stage, %2 the test's folder; empty: installed
    const QString programs = QFileInfo(AgentSetup::installedGuiProgram()).path();
    const QString libraries = QStringLiteral(ORV_INSTALLED_LIB_DIR);
    QTest::newRow("the main program's folder, out of the stage")
        << programs << QStringLiteral("elsewhere/bin")
        << QStringLiteral("%1") + programs
               + QStringLiteral(", a folder of programs, leads out of the stage: through "
                                "links, %1")
               + programs + QStringLiteral(" is %2/elsewhere/bin");
    QTest::newRow("qtprobe's folder, within the stage")
        << QStringLiteral("/opt/orvanix/bin") << QStringLiteral("stage/elsewhere/bin")
        << QStringLiteral("%1/opt/orvanix/bin, a folder of programs, is a link, to %2/stage/elsewhere/bin: the "
                          "programs would be put there, and the stage would hold the link");
    QTest::newRow("the libraries' folder, within the stage")
        << libraries << QStringLiteral("stage/libraries")
        << QStringLiteral("%1") + libraries
               + QStringLiteral(", a folder of libraries, is a link, to %2/stage/libraries");
    QTest::newRow("the libraries' folder, to nothing")
        << libraries << QString()
        << QStringLiteral("%1") + libraries + QStringLiteral(", a folder of libraries, is a link to no folder");
    QTest::newRow("a folder above the data files', out of the stage")
        << QStringLiteral("/opt/orvanix/share") << QStringLiteral("share")
        << QStringLiteral("%1/opt/orvanix/share/orvane-gui, a folder of files, leads out of the stage: through "
                          "links, %1/opt/orvanix/share is %2/share");
    QTest::newRow("a folder above qtprobe's and the data files', within the stage")
        << QStringLiteral("/opt") << QStringLiteral("stage/big/opt") << QString();
}

void tst_Install::linkedFolderInTheStage()
{
    QFETCH(QString, link);
    QFETCH(QString, to);
    QFETCH(QString, said);
    orvtest::TempDir dir;
    const QString stage = dir.mkdir(QStringLiteral("stage"));
    const QString target = to.isEmpty() ? dir.filePath(QStringLiteral("nothing")) : dir.mkdir(to);
    QVERIFY(QDir().mkpath(QFileInfo(stage + link).path()));
    QVERIFY(QFile::link(target, stage + link));
    const QMap<QString, int> before = modesUnder(dir.path());

    const QByteArray output = stageInstall(stage, "022");
    const QString printed = QString::fromLocal8Bit(output).simplified();
    if (said.isEmpty()) {
        QVERIFY2(output.isEmpty(), output.constData());
        for (const QString& program : installedPrograms())
            QVERIFY2(QFileInfo(stage + program).isExecutable(), qPrintable(stage + program));
        QVERIFY(QFileInfo(target + QStringLiteral("/orvanix/bin/qtprobe")).isExecutable());
        QString error;
        const QMap<QString, QString> loaded = loadedObjects(stage + AgentSetup::installedGuiProgram(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!loaded.values().contains(QStringLiteral("not found")),
                 qPrintable(QStringList(loaded.values()).join('\n')));
        return;
    }
    QVERIFY2(output.contains("(failed)"), output.constData());
    said.replace(QLatin1String("%1"), stage).replace(QLatin1String("%2"), dir.path());
    QVERIFY2(printed.contains(said), qPrintable(QStringLiteral("not said: %1\n%2").arg(said, printed)));
    QVERIFY2(printed.contains(QLatin1String("Nothing was installed.")), qPrintable(printed));
    // Nothing made or copied, in the stage or where the link leads.
    const QMap<QString, int> after = modesUnder(dir.path());
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
}

// Programs in folders that are one only through a merged /usr's links, as
// configuring takes them on a machine laid out so (Debian 12's): the main
// program in /bin with the others in /usr/bin, or in /usr/bin with the
// others in /bin and /sbin. Staged into an empty stage (a packager's, where
// they go as written), one laid out as a split /usr (real bin, sbin, lib
// beside usr/...) and one laid out as a merged /usr (bin, sbin and lib
// links to usr/..., the system's own links, which stay): every program
// starts from the stage, by the path it was configured at, and finds every
// library, the libraries beside the main program's folder as written. A
// package of the stage works on either system. A stage that would leave a
// program without its libraries (bin merged, lib split) is refused, as is
// what is no system link (/bin to the machine's /usr/bin, out of the
// stage, to usr/local/bin, or to a usr/bin that is a link itself), each
// named, with nothing made or copied. (The build folder of each set is
// configured for it, and given this build's libraries and the programs
// linked with room for the run path its install writes in.)
void tst_Install::programFoldersInStages_data()
{
    QTest::addColumn<int>("set");              // index into programFolderSets()
    QTest::addColumn<QStringList>("folders");  // made in the stage
    QTest::addColumn<QStringList>("links");    // "link>text" in the stage
    QTest::addColumn<QStringList>("said");     // %1 the stage; empty: installed
    QTest::addColumn<QStringList>("programs"); // where they land, in the stage
    QTest::addColumn<QString>("libraries");
    const QStringList usr{QStringLiteral("usr/bin"), QStringLiteral("usr/sbin"), QStringLiteral("usr/lib")};
    const QStringList split = usr + QStringList{QStringLiteral("bin"), QStringLiteral("sbin"), QStringLiteral("lib")};
    const QStringList merged{QStringLiteral("bin>usr/bin"), QStringLiteral("sbin>usr/sbin"),
                             QStringLiteral("lib>usr/lib")};
    const QStringList halfMerged{QStringLiteral("bin>usr/bin"), QStringLiteral("sbin>usr/sbin")};
    const QString usrLibraries = QStringLiteral("usr/lib/orvane-gui");
    // The main program in /bin, the agent in /usr/bin, the tool in /bin.
    const QStringList asWritten{QStringLiteral("bin/orvane-gui"), QStringLiteral("usr/bin/orvane-gui-agent"),
                                QStringLiteral("bin/orvane-auth")};
    const QStringList inUsrBin{QStringLiteral("usr/bin/orvane-gui"), QStringLiteral("usr/bin/orvane-gui-agent"),
                               QStringLiteral("usr/bin/orvane-auth")};
    QTest::newRow("in /bin: an empty stage")
        << 0 << QStringList() << QStringList() << QStringList() << asWritten << QStringLiteral("lib/orvane-gui");
    QTest::newRow("in /bin: a split stage")
        << 0 << split << QStringList() << QStringList() << asWritten << QStringLiteral("lib/orvane-gui");
    QTest::newRow("in /bin: a merged stage") << 0 << usr << merged << QStringList() << inUsrBin << usrLibraries;
    QTest::newRow("in /bin: a stage merged but for lib")
        << 0 << (usr + QStringList{QStringLiteral("lib")}) << halfMerged
        << QStringList{QStringLiteral("%1/bin, a folder of programs, is %1/usr/bin through links, from which the "
                                      "programs' run path $ORIGIN/../lib/orvane-gui is %1/usr/lib/orvane-gui, not "
                                      "our libraries' folder %1/lib/orvane-gui: the programs would not start")}
        << QStringList() << QString();
    QTest::newRow("in /bin: /bin to the machine's /usr/bin")
        << 0 << usr << QStringList{QStringLiteral("bin>/usr/bin"), QStringLiteral("lib>usr/lib")}
        << QStringList{QStringLiteral(
               "%1/bin, a folder of programs, leads out of the stage: through links, %1/bin is /usr/bin")}
        << QStringList() << QString();
    QTest::newRow("in /bin: /bin to usr/local/bin")
        << 0 << (usr + QStringList{QStringLiteral("usr/local/bin")})
        << QStringList{QStringLiteral("bin>usr/local/bin"), QStringLiteral("lib>usr/lib")}
        << QStringList{QStringLiteral("%1/bin, a folder of programs, is a link, to %1/usr/local/bin: the programs "
                                      "would be put there, and the stage would hold the link")}
        << QStringList() << QString();
    QTest::newRow("in /bin: /usr/bin a link itself")
        << 0 << QStringList{QStringLiteral("opt/bin"), QStringLiteral("usr/lib")}
        << QStringList{QStringLiteral("usr/bin>../opt/bin"), QStringLiteral("bin>usr/bin"),
                       QStringLiteral("lib>usr/lib")}
        << QStringList{QStringLiteral("%1/bin, a folder of programs, is a link, to %1/opt/bin"),
                       QStringLiteral("%1/usr/bin, a folder of programs, is a link, to %1/opt/bin")}
        << QStringList() << QString();
    // The main program in /usr/bin, the agent in /bin, the tool in /sbin.
    const QStringList fromUsrBin{QStringLiteral("usr/bin/orvane-gui"), QStringLiteral("bin/orvane-gui-agent"),
                                 QStringLiteral("sbin/orvane-auth")};
    const QStringList intoUsr{QStringLiteral("usr/bin/orvane-gui"), QStringLiteral("usr/bin/orvane-gui-agent"),
                              QStringLiteral("usr/sbin/orvane-auth")};
    QTest::newRow("in /usr/bin: an empty stage")
        << 1 << QStringList() << QStringList() << QStringList() << fromUsrBin << usrLibraries;
    QTest::newRow("in /usr/bin: a split stage")
        << 1 << split << QStringList() << QStringList() << fromUsrBin << usrLibraries;
    QTest::newRow("in /usr/bin: a merged stage") << 1 << usr << merged << QStringList() << intoUsr << usrLibraries;
    // The libraries' folder is usr/lib's either way.
    QTest::newRow("in /usr/bin: a stage merged but for lib")
        << 1 << (usr + QStringList{QStringLiteral("lib")}) << halfMerged << QStringList() << intoUsr << usrLibraries;
}

namespace {

// The sets of program paths that configuring takes on a merged /usr only.
QList<QStringList> programFolderSets()
{
    return {{QStringLiteral("/bin/orvane-gui"), QStringLiteral("/usr/bin/orvane-gui-agent"),
             QStringLiteral("/bin/orvane-auth")},
            {QStringLiteral("/usr/bin/orvane-gui"), QStringLiteral("/bin/orvane-gui-agent"),
             QStringLiteral("/sbin/orvane-auth")}};
}

} // namespace

void tst_Install::programFoldersInStages()
{
    QFETCH(int, set);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, links);
    QFETCH(QStringList, said);
    QFETCH(QStringList, programs);
    QFETCH(QString, libraries);
    for (const char* name : {"bin", "sbin", "lib"}) {
        const QString top = QStringLiteral("/") + QLatin1String(name);
        if (QFile::symLinkTarget(top) != QStringLiteral("/usr/") + QLatin1String(name))
            QSKIP(qPrintable(top + QStringLiteral(" is not a link to /usr") + top
                             + QStringLiteral(" here: programs in /bin and /usr/bin are refused")));
    }
    const QStringList configured = programFolderSets().at(set);
    std::unique_ptr<orvtest::TempDir>& build = m_setBuilds[set];
    if (!build) {
        auto made = std::make_unique<orvtest::TempDir>();
        const orvtest::ProcessResult result = orvtest::runWorkingProgram(
            QStringLiteral(ORV_CMAKE_COMMAND),
            {QStringLiteral("-S"), QStringLiteral(ORV_SOURCE_DIR), QStringLiteral("-B"), made->path(),
             QStringLiteral("-GNinja"), QStringLiteral("-DORV_BUILD_TESTS=OFF"),
             QStringLiteral("-DORV_SHARED_LIBS=" ORV_SHARED_LIBS),
             QStringLiteral("-DORV_INSTALLED_GUI_PATH=") + configured.at(0),
             QStringLiteral("-DORV_INSTALLED_AGENT_PATH=") + configured.at(1),
             QStringLiteral("-DORV_INSTALLED_AUTH_PATH=") + configured.at(2)});
        QVERIFY2(result.problem().isEmpty(),
                 (result.problem().toLocal8Bit() + '\n' + result.out + result.err).constData());
        // The files its install names, as this build made them, the
        // programs with room in their run path.
        QList<QPair<QString, QString>> files{
            {QStringLiteral(ORV_BUILD_DIR "/cmake/orv-makefolder"), QStringLiteral("cmake/orv-makefolder")},
            {QStringLiteral(ORV_BUILD_DIR "/bin/qtprobe"), QStringLiteral("bin/qtprobe")}};
        for (const char* program : {"orvane-gui", "orvane-gui-agent", "orvane-auth"})
            files.append({QStringLiteral(ORV_ROOMY_DIR "/") + QLatin1String(program),
                          QStringLiteral("bin/") + QLatin1String(program)});
        const QString built = QStringLiteral(ORV_BUILD_DIR "/lib/orvane-gui");
        for (const QString& name : QDir(built).entryList(QDir::Files))
            files.append({built + '/' + name, QStringLiteral("lib/orvane-gui/") + name});
        for (const auto& [from, file] : files) {
            const QString to = made->filePath(file);
            QVERIFY(QDir().mkpath(QFileInfo(to).path()));
            QFile::remove(to);
            QVERIFY2(QFile::copy(from, to), qPrintable(from));
        }
        build = std::move(made);
    }

    orvtest::TempDir dir;
    const QString stage = dir.mkdir(QStringLiteral("stage"));
    for (const QString& folder : folders)
        dir.mkdir(QStringLiteral("stage/") + folder);
    for (const QString& link : links) {
        const QString at = stage + '/' + link.section('>', 0, 0);
        QVERIFY(QDir().mkpath(QFileInfo(at).path()));
        QVERIFY(::symlink(QFile::encodeName(link.section('>', 1)).constData(), QFile::encodeName(at).constData()) == 0);
    }
    const QMap<QString, int> before = modesUnder(dir.path());
    const QByteArray output = stageInstall(stage, "022", QString(), QString(), 0, build->path());
    const QString printed = QString::fromLocal8Bit(output).simplified();
    if (!said.isEmpty()) {
        QVERIFY2(output.contains("(failed)"), output.constData());
        for (QString text : said) {
            text.replace(QLatin1String("%1"), stage);
            QVERIFY2(printed.contains(text), qPrintable(QStringLiteral("not said: %1\n%2").arg(text, printed)));
        }
        QVERIFY2(printed.contains(QLatin1String("Nothing was installed.")), qPrintable(printed));
        QVERIFY(modesUnder(dir.path()) == before);
        return;
    }
    QVERIFY2(output.isEmpty(), output.constData());
    // Each program where the stage's folders take it, nowhere else; the
    // links as they were.
    QStringList landed;
    QDirIterator it(stage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().startsWith(QLatin1String("orvane-")))
            landed << path.mid(stage.size() + 1);
    }
    landed.sort();
    programs.sort();
    QCOMPARE(landed, programs);
    for (const QString& link : links)
        QCOMPARE(QFile::encodeName(QFileInfo(stage + '/' + link.section('>', 0, 0)).symLinkTarget()),
                 QFile::encodeName(QDir(stage).filePath(link.section('>', 1))));
    QVERIFY2(!QDir(stage + '/' + libraries).entryList(QDir::Files).isEmpty(), qPrintable(libraries));
    QVERIFY(QFileInfo(stage + QStringLiteral("/opt/orvanix/bin/qtprobe")).isExecutable());
    // Started by the paths they were configured at: each finds every
    // library, ours in the stage, through a run path of $ORIGIN entries.
    const QString ourLibraries = QFileInfo(stage + '/' + libraries).canonicalFilePath() + '/';
    for (const QString& program : configured) {
        bool found = false;
        const QStringList entries = runPath(stage + program, &found);
        QVERIFY2(found, qPrintable(program));
        for (const QString& entry : entries)
            QVERIFY2(entry.startsWith(QLatin1String("$ORIGIN/")), qPrintable(program + ": " + entries.join(':')));
        QString error;
        const QMap<QString, QString> loaded = loadedObjects(stage + program, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (auto at = loaded.cbegin(); at != loaded.cend(); ++at) {
            const QString what = program + ": " + at.key() + QStringLiteral(" => ") + at.value();
            QVERIFY2(at.value() != QLatin1String("not found"), qPrintable(what));
            if (at.key().startsWith(QLatin1String("liborvane")))
                QVERIFY2(QFileInfo(at.value()).canonicalFilePath().startsWith(ourLibraries), qPrintable(what));
        }
    }
    const orvtest::ProcessResult tool = orvtest::runProgram(stage + configured.at(2), {QStringLiteral("--version")},
                                                            plainEnvironment());
    QVERIFY2(tool.finished && tool.exitCode == 0, tool.err.constData());
    QVERIFY2(tool.out.startsWith("orvane-auth "), tool.out.constData());
    for (int i : {0, 1}) {
        const QString error = startsAndTalks(stage + configured.at(i));
        QVERIFY2(error.isEmpty(), qPrintable(configured.at(i) + QStringLiteral(": ") + error));
    }
}

// An install that fails halfway (the file-size limit, as a full disk
// would) under umask 077, then one that succeeds: every folder the first
// made is 0755 (its rerun takes them for folders that were there).
void tst_Install::failedInstallRerun()
{
    orvtest::TempDir dir;
    const QString stage = dir.filePath(QStringLiteral("new/stage"));
    const QMap<QString, int> before{{dir.path(), modeOf(dir.path())}};
    QByteArray output = stageInstall(stage, "077", QString(), QString(), 1);
    QVERIFY2(output.contains("(failed)"), output.constData());
    // It failed on a file, not before its first folder.
    QVERIFY2(QFileInfo(stage).isDir(), output.constData());
    output = stageInstall(stage, "077");
    QVERIFY2(output.isEmpty(), output.constData());
    int folders = 0;
    const QStringList wrong = wrongModes(dir.filePath(QStringLiteral("new")), stage, before, &folders);
    QVERIFY(folders > 5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// A stage in a folder whose default access list grants everyone, and a
// named user, everything (`setfacl -d`): the umask does not apply there,
// and a folder made without a mode of its own would be 0777. Every folder
// the install makes is 0755 all the same and passes no default list on:
// that user, and anyone else, who tries to write every file that appears
// in the stage as soon as it appears is refused each time, at every moment
// of the install, and nothing they could keep writes an installed file
// after it. Every file has the install's mode, and a named entry that
// reaches the stage's own folder is masked to r-x.
void tst_Install::stageUnderADefaultList()
{
    orvtest::TempDir dir;
    const QString shared = dir.mkdir(QStringLiteral("shared"));
    if (!orvtest::setList(shared, orvtest::kDefaultList,
                          QStringLiteral("user::rwx,user:65534:rwx,group::rwx,mask::rwx,other::rwx"))) {
        if (errno == ENOTSUP)
            QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no access lists").arg(dir.path())));
        QFAIL(qPrintable(qt_error_string(errno)));
    }
    const QString stage = shared + QStringLiteral("/stage");
    // The named user, and one of the others (where the suite may switch
    // to them).
    const QList<QPair<QString, uid_t>> users{{QStringLiteral("the named user"), 65534},
                                             {QStringLiteral("one of the others"), 65533}};
    std::vector<std::unique_ptr<orvtest::WritingWatcher>> watchers;
    for (const auto& user : users) {
        if (::geteuid() != 0)
            break;
        watchers.push_back(
            std::make_unique<orvtest::WritingWatcher>(shared, user.second, orvtest::WritingWatcher::AndSubfolders));
        QVERIFY(watchers.back()->waitReady());
    }
    const QByteArray output = stageInstall(stage, "022");
    for (const auto& watcher : watchers)
        QVERIFY(watcher->stop());
    QVERIFY2(output.isEmpty(), output.constData());
    for (size_t i = 0; i < watchers.size(); ++i) {
        const QString met = QStringLiteral("%1 opened %2 of the install's files for writing, was refused %3")
                                .arg(users[int(i)].first)
                                .arg(watchers[i]->opened)
                                .arg(watchers[i]->refused);
        QVERIFY2(watchers[i]->opened == 0, qPrintable(met));
        QVERIFY2(watchers[i]->refused > 0, qPrintable(met));
    }
    for (const QString& program : installedPrograms())
        QVERIFY2(orvtest::readAll(stage + program).startsWith("\177ELF"), qPrintable(stage + program));
    int folders = 0;
    const QStringList wrong = wrongModes(stage, stage, {}, &folders);
    QVERIFY(folders > 5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));

    // What each file and folder got: no default list, no named entry with
    // write through its mask.
    QStringList wider;
    QStringList passing;
    QStringList all{stage};
    QDirIterator it(stage, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    for (const QString& path : all) {
        if (QFileInfo(path).isSymLink())
            continue;
        if (!orvtest::accessList(path, orvtest::kDefaultList).isEmpty())
            passing << path;
        const QStringList entries = orvtest::accessList(path).split(',', Qt::SkipEmptyParts);
        QString mask = QStringLiteral("rwx");
        for (const QString& entry : entries)
            if (entry.startsWith(QLatin1String("mask::")))
                mask = entry.mid(6);
        for (const QString& entry : entries) {
            const QStringList parts = entry.split(':');
            if (parts.size() == 3 && !parts[1].isEmpty() && parts[2][1] == 'w' && mask[1] == 'w')
                wider << QStringLiteral("%1: %2, mask %3").arg(path, entry, mask);
        }
    }
    // The list reached the stage (as it does on a file system that keeps
    // lists), and went no further.
    QCOMPARE(orvtest::accessList(stage), QStringLiteral("user::rwx,user:65534:rwx,group::rwx,mask::r-x,other::r-x"));
    QVERIFY2(passing.isEmpty(), qPrintable(QStringLiteral("with a default list: ") + passing.join('\n')));
    QVERIFY2(wider.isEmpty(), qPrintable(wider.join('\n')));
}

// The README's staging line run as it stands (with `build` this build and
// a temporary folder of the test's own), then packed as a packager packs
// the stage and unpacked by root into a folder of 0755: the folder stays
// 0755 (GNU tar gives it the mode the archive's "." has), and what is
// unpacked has the install's modes.
void tst_Install::readmeStaging()
{
    if (::geteuid() != 0)
        QSKIP("tar applies the mode of the archive's folder to the one it unpacks into as root only");
    QString line;
    for (const QByteArray& text : orvtest::readAll(QStringLiteral(ORV_SOURCE_DIR "/README.md")).split('\n'))
        if (text.contains("DESTDIR=") && text.contains("cmake --install build"))
            line = QString::fromUtf8(text).trimmed();
    static const QRegularExpression destination(QStringLiteral(R"(DESTDIR=("[^"]*"))"));
    const QString stage = destination.match(line).captured(1);
    QVERIFY2(!stage.isEmpty(), qPrintable(line));

    orvtest::TempDir dir;
    const QString temporary = dir.mkdir(QStringLiteral("tmp"));
    const QString working = dir.mkdir(QStringLiteral("work"));
    QVERIFY(QFile::link(QStringLiteral(ORV_BUILD_DIR), working + QStringLiteral("/build")));
    const QString into = dir.mkdir(QStringLiteral("into"));
    QVERIFY(::chmod(QFile::encodeName(into).constData(), 0755) == 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    env.insert(QStringLiteral("TMPDIR"), temporary);
    env.insert(QStringLiteral("PATH"),
               QFileInfo(QStringLiteral(ORV_CMAKE_COMMAND)).path() + ':' + env.value(QStringLiteral("PATH")));
    const QString script = QStringLiteral(
                               "set -e\numask 077\n%1\ntar -C %2 -cf package.tar .\ntar -C '%3' -xf package.tar\n")
                               .arg(line, stage, into);
    orvtest::ProcessResult result = orvtest::runWorkingProgram(QStringLiteral("/bin/sh"),
                                                               {QStringLiteral("-c"), script}, env, 480000, working);
    result.program = QStringLiteral("the README's staging line");
    QVERIFY2(result.problem().isEmpty(),
             (result.problem().toLocal8Bit() + '\n' + script.toLocal8Bit() + result.out + result.err).constData());
    int folders = 0;
    const QStringList wrong = wrongModes(into, into, {}, &folders);
    QVERIFY(folders > 5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// `--strip` strips every program and library it stages.
void tst_Install::stripped()
{
    QStringList files = stagedLibraries();
    QVERIFY(!files.isEmpty());
    for (const QString& program : installedPrograms())
        files << staged(program);
    const QMap<QString, QString> sections = readElf({QStringLiteral("-S"), QStringLiteral("-W")}, files);
    QStringList unstripped;
    for (const QString& file : files) {
        QVERIFY2(sections.value(file).contains(QLatin1String(" .dynsym ")), qPrintable(file));
        if (sections.value(file).contains(QLatin1String(" .symtab "))
            || sections.value(file).contains(QLatin1String(" .debug_")))
            unstripped << file;
    }
    QVERIFY2(unstripped.isEmpty(), qPrintable(unstripped.join('\n')));
}

// The build tree's programs (which the demo runs as root), its libraries
// and its suites: no empty run-path entry, nor a relative one that is not
// relative to the file itself. The loader reads those against the current
// folder, where anyone may have planted a library the program loads.
void tst_Install::buildTreeRunPaths()
{
    QStringList files;
    QDirIterator it(QStringLiteral(ORV_BUILD_DIR), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink() && (info.isExecutable() || info.fileName().contains(QLatin1String(".so")))
            && loadableElf(path))
            files << path;
    }
    // The programs, the suites and the libraries at least.
    QVERIFY2(files.size() > 10, qPrintable(files.join('\n')));
    const QMap<QString, QString> dynamic = readElf({QStringLiteral("-d"), QStringLiteral("-W")}, files);
    QStringList loose;
    for (const QString& file : files) {
        QVERIFY2(dynamic.contains(file), qPrintable(file));
        bool found = false;
        const QStringList entries = runPathEntries(dynamic.value(file), &found);
        if (!std::all_of(entries.cbegin(), entries.cend(), fixedRunPathEntry))
            loose << QStringLiteral("%1: [%2]").arg(file, entries.join(':'));
    }
    QVERIFY2(loose.isEmpty(), qPrintable(loose.join('\n')));
}

// A program's own schemas register when it starts, not for --version: the
// staged main program and agent are started as a session starts them and
// talk to the configuration service.
void tst_Install::stagedProgramsConnect_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("orvane-gui") << AgentSetup::installedGuiProgram();
    QTest::newRow("orvane-gui-agent") << AgentSetup::installedAgentProgram();
}

void tst_Install::stagedProgramsConnect()
{
    QFETCH(QString, path);
    const QString error = startsAndTalks(staged(path));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_Install::stagedToolTellsItsVersion()
{
    const orvtest::ProcessResult result = orvtest::runProgram(staged(AuthProcessKeeper::kProgram),
                                                              {QStringLiteral("--version")}, plainEnvironment());
    QVERIFY2(result.finished && result.exitCode == 0, result.err.constData());
    QVERIFY2(result.out.startsWith("orvane-auth "), result.out.constData());
}

// Every library the staged programs load (the loader's trace, as a user's
// start finds them) belongs to a package that the README's run-time list
// brings to a fresh machine: a package of the list or one it depends on.
// Ours are the stage's; a sanitizer's run-time is the test flavour's own.
// The second row is the check's own control: with a package of the list
// left out, its library is outside.
void tst_Install::runTimePackages_data()
{
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("outside");
    QTest::newRow("the README's list") << QString() << QString();
    QTest::newRow("the list without libprotobuf32") << QStringLiteral("libprotobuf32")
                                                    << QStringLiteral("libprotobuf.so.32");
}

void tst_Install::runTimePackages()
{
    QFETCH(QString, leftOut);
    QFETCH(QString, outside);
    QString error;
    QStringList list = readmeRunTimePackages(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (!leftOut.isEmpty())
        QVERIFY2(list.removeAll(leftOut) == 1, qPrintable(leftOut + QStringLiteral(" is not in ") + list.join(' ')));
    const QSet<QString> closure = packageClosure(list, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString ours = staged(QStringLiteral(ORV_INSTALLED_LIB_DIR) + '/');
    QMap<QString, QString> libraries; // path => the programs that load it
    for (const QString& program : installedPrograms()) {
        const QMap<QString, QString> loaded = loadedObjects(staged(program), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
            const QString what = it.key() + QStringLiteral(" => ") + it.value();
            QVERIFY2(it.value() != QLatin1String("not found"), qPrintable(what));
            const QString path = QDir::cleanPath(it.value());
            if (path.startsWith(ours) || (ORV_SANITIZE && sanitizerRuntime(it.key())))
                continue;
            QVERIFY2(!it.key().startsWith(QLatin1String("liborvane")), qPrintable(what));
            libraries[path] += (libraries[path].isEmpty() ? QString() : QStringLiteral(", "))
                               + QFileInfo(program).fileName();
        }
    }
    QVERIFY2(libraries.size() > 10, qPrintable(QStringList(libraries.keys()).join('\n')));
    const QMap<QString, QStringList> owners = owningPackages(libraries.keys());
    QStringList missing;
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it) {
        const QStringList packages = owners.value(it.key());
        if (std::none_of(packages.cbegin(), packages.cend(), [&](const QString& p) { return closure.contains(p); }))
            missing << QStringLiteral("%1 (%2; loaded by %3)")
                           .arg(it.key(), packages.isEmpty() ? QStringLiteral("no package") : packages.join(", "),
                                it.value());
    }
    if (outside.isEmpty()) {
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("outside the closure of the README's run-time list "
                                                              "(%1 packages):\n")
                                                   .arg(closure.size())
                                               + missing.join('\n')));
    } else {
        QVERIFY2(missing.size() == 1 && QFileInfo(missing.first().section(' ', 0, 0)).fileName() == outside,
                 qPrintable(missing.join('\n')));
    }
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
