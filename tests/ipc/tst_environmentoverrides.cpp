// The environment overrides: present (also empty) wins over the default,
// nothing is trimmed or cached.
#include "ipc/environmentoverrides.h"
#include "tests/support/environment.h"

#include <QTest>

#include <functional>

using Accessor = std::function<QString(const EnvironmentOverrides&)>;
// A std::function is unknown to Qt's meta types until declared, and the column of accessors needs
// it.
Q_DECLARE_METATYPE(Accessor)

class tst_EnvironmentOverrides : public QObject
{
    Q_OBJECT

private slots:
    void lookUp_data();
    void lookUp();
    void onlyPresentVariablesAreEntered();
    void readAnewAtEachUse();
};

// Ties a variable's name to the accessor that reads it and to the value expected when it is unset.
void tst_EnvironmentOverrides::lookUp_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("fallback");

    QTest::newRow("core engine") << QByteArray("ORV_CORE_ENGINE") << Accessor(envCoreEngine)
                                 << "/var/opt/orvanix/lib/orvane32.dll";
    QTest::newRow("virus base") << QByteArray("ORV_VIRUS_BASE") << Accessor(envVirusBase) << "/var/opt/orvanix/bases";
    QTest::newRow("file check") << QByteArray("ORV_FILE_CHECK_EXE") << Accessor(envFileCheckExe)
                                << "/opt/orvanix/bin/orvane-filecheck";
    // The two fork limits have no default of their own: unset gives an empty string, the same as
    // set but empty.
    QTest::newRow("max forks") << QByteArray("ORV_MAX_FORKS") << Accessor(envMaxForks) << QString();
    QTest::newRow("max forks per file") << QByteArray("ORV_MAX_FORKS_PER_FILE") << Accessor(envMaxForksPerFile)
                                        << QString();
    QTest::newRow("configd") << QByteArray("ORV_CONFIGD_EXE") << Accessor(envConfigdExe)
                             << "/opt/orvanix/bin/orvane-configd";
    QTest::newRow("public socket") << QByteArray("ORV_PUBLIC_SOCKET") << Accessor(envPublicSocket)
                                   << "/var/run/.orvanix.public";
    QTest::newRow("scan engine") << QByteArray("ORV_SCAN_ENGINE_EXE") << Accessor(envScanEngineExe)
                                 << "/opt/orvanix/bin/orvane-se";
}

// Takes the variable through unset, empty, filled and unset again, building a new map each time
// because a map does not follow later changes.
void tst_EnvironmentOverrides::lookUp()
{
    QFETCH(QByteArray, name);
    QFETCH(Accessor, accessor);
    QFETCH(QString, fallback);

    // The test may inherit the variable from the shell that started it, so the default can only be
    // seen after clearing it.
    orvtest::unsetEnv(name.constData());
    QCOMPARE(accessor(readEnvironmentOverrides()), fallback);

    // Set but empty replaces the default.
    orvtest::setEnv(name.constData(), QByteArray());
    QVERIFY(accessor(readEnvironmentOverrides()).isEmpty());

    // Verbatim: blanks, relative paths and non-ASCII stay as they are.
    const QString value = QStringLiteral(" relative/path with blanks/\u00e9t\u00e9 ");
    orvtest::setEnv(name.constData(), value.toUtf8());
    QCOMPARE(accessor(readEnvironmentOverrides()), value);

    // Shows that the default comes back, and leaves the variable unset for the next row.
    orvtest::unsetEnv(name.constData());
    QCOMPARE(accessor(readEnvironmentOverrides()), fallback);
}

void tst_EnvironmentOverrides::onlyPresentVariablesAreEntered()
{
    // All eight are cleared first; one inherited from outside would raise the count checked below.
    for (const char* name : {"ORV_CORE_ENGINE", "ORV_VIRUS_BASE", "ORV_FILE_CHECK_EXE", "ORV_MAX_FORKS",
                             "ORV_MAX_FORKS_PER_FILE", "ORV_CONFIGD_EXE", "ORV_PUBLIC_SOCKET", "ORV_SCAN_ENGINE_EXE"})
        orvtest::unsetEnv(name);
    orvtest::setEnv("ORV_MAX_FORKS", "4");
    orvtest::setEnv("ORV_PUBLIC_SOCKET", "");
    orvtest::setEnv("ORV_UNRELATED", "x");

    const EnvironmentOverrides overrides = readEnvironmentOverrides();
    // ORV_UNRELATED shares the prefix but gets no entry, so three variables set give two entries.
    QCOMPARE(overrides.size(), 2);
    QCOMPARE(overrides.value("ORV_MAX_FORKS"), QStringLiteral("4"));
    // value() also returns an empty string for a missing key, so only contains() shows that the
    // empty variable was entered.
    QVERIFY(overrides.contains("ORV_PUBLIC_SOCKET"));
    QVERIFY(overrides.value("ORV_PUBLIC_SOCKET").isEmpty());
    // The environment belongs to the whole process, so what is set here would otherwise reach
    // later tests.
    orvtest::unsetEnv("ORV_MAX_FORKS");
    orvtest::unsetEnv("ORV_PUBLIC_SOCKET");
    orvtest::unsetEnv("ORV_UNRELATED");
}

void tst_EnvironmentOverrides::readAnewAtEachUse()
{
    orvtest::setEnv("ORV_PUBLIC_SOCKET", "/first");
    const EnvironmentOverrides first = readEnvironmentOverrides();
    orvtest::setEnv("ORV_PUBLIC_SOCKET", "/second");
    // A map already built keeps what it read; a new one sees the change.
    QCOMPARE(envPublicSocket(first), QStringLiteral("/first"));
    QCOMPARE(envPublicSocket(readEnvironmentOverrides()), QStringLiteral("/second"));
    orvtest::unsetEnv("ORV_PUBLIC_SOCKET");
}

QTEST_GUILESS_MAIN(tst_EnvironmentOverrides)
#include "tst_environmentoverrides.moc"
