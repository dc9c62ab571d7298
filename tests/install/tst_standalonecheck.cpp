// scripts/check-standalone, the check that every source compiles on its own
// as the README's release flavour compiles it, against a small project built
// the way the test flavour builds ours: this tree's own helpers
// (cmake/OrvaneHelpers.cmake) with the shared precompiled headers and unity
// batches on, this build's compiler. A source that uses a name only the
// precompiled header or an earlier file of its batch brings builds there,
// and the check names it; with every include in place the check passes.
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QTest>

namespace {

const QByteArray kProject = R"(cmake_minimum_required(VERSION 3.16)
project(standalonefixture LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
set(ORV_PCH ON)
set(ORV_UNITY ON)
set(ORV_UNITY_BATCH_SIZE 8)
set(ORV_SHARED_LIBS OFF)
find_package(Qt5 REQUIRED COMPONENTS Core Gui Widgets Network Test)
find_package(Protobuf REQUIRED)
include(${ORV_SOURCE_DIR}/cmake/OrvaneHelpers.cmake)
orv_add_precompiled_headers()
orv_add_library(fixture SOURCES first.cpp second.cpp PUBLIC_LIBS Qt5::Widgets)
add_executable(fixturesuite suite.cpp)
target_link_libraries(fixturesuite PRIVATE fixture Qt5::Test Qt5::Widgets Qt5::Network)
orv_speed_up_target(fixturesuite)
)";

// The first file of the library's batch brings <valarray>, which neither
// Qt nor protobuf includes.
const QByteArray kFirst = "#include <valarray>\n\nint firstSum(const std::valarray<int>& values) { return values.sum(); }\n";
const QByteArray kSecond = "#include <valarray>\n\nint secondSize(const std::valarray<int>& values) { return int(values.size()); }\n";
const QByteArray kSuite = "#include <QScopeGuard>\n\nint main()\n{\n    int ended = 0;\n"
                          "    {\n        auto end = qScopeGuard([&] { ++ended; });\n    }\n    return ended == 1 ? 0 : 1;\n}\n";

QByteArray without(const QByteArray& text, const QByteArray& line)
{
    QByteArray out = text;
    out.replace(line + '\n', QByteArray());
    return out;
}

} // namespace

class tst_StandaloneCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void check_data();
    void check();

private:
    // Judged by its progress: a busy machine makes it slow, not failed.
    orvtest::ProcessResult run(const QString& program, const QStringList& arguments, const QString& name) const;

    orvtest::TempDir m_dir;
    QString m_source;
    QString m_build;
};

orvtest::ProcessResult tst_StandaloneCheck::run(const QString& program, const QStringList& arguments,
                                                const QString& name) const
{
    orvtest::ProcessResult result =
        orvtest::runWorkingProgram(program, arguments, QProcessEnvironment::systemEnvironment(), 480000);
    result.program = name;
    return result;
}

// Configured once with every include in place; each row writes its sources
// and builds again.
void tst_StandaloneCheck::initTestCase()
{
    m_source = m_dir.mkdir(QStringLiteral("source"));
    m_build = m_dir.filePath(QStringLiteral("build"));
    m_dir.write(QStringLiteral("source/CMakeLists.txt"), kProject);
    m_dir.write(QStringLiteral("source/first.cpp"), kFirst);
    m_dir.write(QStringLiteral("source/second.cpp"), kSecond);
    m_dir.write(QStringLiteral("source/suite.cpp"), kSuite);
    const orvtest::ProcessResult configured = run(
        QStringLiteral(ORV_CMAKE_COMMAND),
        {QStringLiteral("-S"), m_source, QStringLiteral("-B"), m_build, QStringLiteral("-GNinja"),
         QStringLiteral("-DCMAKE_BUILD_TYPE=Debug"), QStringLiteral("-DCMAKE_CXX_COMPILER=" ORV_CXX_COMPILER),
         QStringLiteral("-DCMAKE_C_COMPILER=" ORV_C_COMPILER), QStringLiteral("-DORV_SOURCE_DIR=" ORV_SOURCE_DIR)},
        QStringLiteral("cmake (configure)"));
    QVERIFY2(configured.problem().isEmpty(),
             (configured.problem().toLocal8Bit() + '\n' + configured.out + configured.err).constData());
}

void tst_StandaloneCheck::check_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("suite");
    QTest::addColumn<QString>("failing"); // the one source the check names; empty: it passes

    QTest::newRow("each file includes what it uses") << kSecond << kSuite << QString();
    QTest::newRow("a name from the precompiled header")
        << kSecond << without(kSuite, "#include <QScopeGuard>") << QStringLiteral("suite.cpp");
    QTest::newRow("a name from an earlier file of the batch")
        << without(kSecond, "#include <valarray>") << kSuite << QStringLiteral("second.cpp");
}

void tst_StandaloneCheck::check()
{
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, suite);
    QFETCH(QString, failing);
    m_dir.write(QStringLiteral("source/second.cpp"), second);
    m_dir.write(QStringLiteral("source/suite.cpp"), suite);

    // The build takes it: the precompiled header or the batch hides it.
    const orvtest::ProcessResult built =
        run(QStringLiteral(ORV_CMAKE_COMMAND), {QStringLiteral("--build"), m_build}, QStringLiteral("cmake --build"));
    QVERIFY2(built.problem().isEmpty(), (built.problem().toLocal8Bit() + '\n' + built.out + built.err).constData());
    const QByteArray commands = orvtest::readAll(m_build + QStringLiteral("/compile_commands.json"));
    QVERIFY2(commands.contains("cmake_pch") && commands.contains("unity_0_cxx.cxx"), commands.constData());

    const orvtest::ProcessResult checked =
        run(QStringLiteral(ORV_SOURCE_DIR "/scripts/check-standalone"), {m_build}, QStringLiteral("check-standalone"));
    const QString said = QString::fromLocal8Bit(checked.out + checked.err);
    QVERIFY2(checked.finished, qPrintable(checked.problem() + '\n' + said));
    // Every source of the project on its own: the batch's two, the suite
    // and the two targets' moc files; not the precompiled headers' stubs.
    QVERIFY2(said.contains(QLatin1String("check-standalone: 5 sources compiled on their own")), qPrintable(said));
    if (failing.isEmpty()) {
        QVERIFY2(checked.exitCode == 0, qPrintable(said));
        QVERIFY2(said.contains(QLatin1String(", 0 failed")), qPrintable(said));
        return;
    }
    QCOMPARE(checked.exitCode, 1);
    const QString named = m_source + '/' + failing + QStringLiteral(" does not compile on its own");
    QVERIFY2(said.contains(named), qPrintable(said));
    QVERIFY2(said.contains(QLatin1String(", 1 failed")), qPrintable(said));
}

QTEST_GUILESS_MAIN(tst_StandaloneCheck)
#include "tst_standalonecheck.moc"
