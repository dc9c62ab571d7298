// The installed layout: `cmake --install` of this build, staged with DESTDIR
// in a private directory, puts every program and file where the programs
// look for it (the paths are taken from the programs' own code) and nothing
// else.
#include "agent/agentsetup.h"
#include "agent/tray/notification.h"
#include "desktop/soundmanager.h"
#include "ipc/authprocesskeeper.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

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

} // namespace

class tst_Install : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programs_data();
    void programs();
    void files_data();
    void files();
    void nothingElse();

private:
    QString staged(const QString& path) const { return m_stage.path() + path; }

    orvtest::TempDir m_stage;
};

void tst_Install::initTestCase()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), m_stage.path());
    const orvtest::ProcessResult result = orvtest::runProgram(
        QStringLiteral(ORV_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(ORV_BUILD_DIR)}, env, 120000);
    QVERIFY2(result.finished && result.exitCode == 0, result.out + result.err);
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
    // The program as built, its run-time search path untouched.
    const QByteArray built = orvtest::readAll(orvtest::programPath(file.fileName()));
    QVERIFY(built.startsWith("\177ELF"));
    QVERIFY(orvtest::readAll(file.filePath()) == built);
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

void tst_Install::nothingElse()
{
    QStringList found;
    QDirIterator it(m_stage.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(m_stage.path().size());
    QStringList expected = installedPrograms();
    for (const auto& file : installedFiles())
        expected << file.first;
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
