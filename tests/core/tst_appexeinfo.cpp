/*
 * Checks the MD5 digest of files, the record that describes a program's binary and its JSON form,
 * first by calling the functions directly and then by running orvane-gui as a child process. The
 * direct tests use small files in a temporary folder whose digest and size are known. The child
 * runs look at exit code and output: which options are answered without a display, what the help
 * shows, and that the dump matches the binary on disk. Each test builds its own files and
 * environment, so none needs another to have run first.
 */
#include "core/appexeinfo.h"
#include "core/framework/cf_crypto.h"
#include "core/framework/cf_proto_error.h"

#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The digest is raw bytes and may hold zeros; fromStdString takes the length from the string, so
// none cuts it short.
QByteArray hex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex();
}

// Goes through operator<<, so the comparisons see the printed text itself, spacing included.
QString json(const ov::AppExeInfo& info)
{
    std::ostringstream out;
    out << info;
    return QString::fromStdString(out.str());
}

} // namespace

class tst_AppExeInfo : public QObject
{
    Q_OBJECT

private slots:
    void digests()
    {
        orvtest::TempDir dir;
        const std::string abc = dir.write("abc", "abc").toStdString();
        // An empty file is valid input: its digest is that of zero bytes, not an error.
        const std::string empty = dir.write("empty", "").toStdString();
        QCOMPARE(hex(cf_md5_file(abc)), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(hex(cf_md5_file(empty)), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
        // Over several read chunks, with a last block cut short.
        QByteArray big;
        // 20011 bytes are 312 MD5 blocks of 64 and 43 bytes more. The i / 251 term shifts the
        // pattern, so it does not simply repeat every 256 bytes and chunks hashed out of order
        // would change the digest.
        for (int i = 0; i < 20011; ++i)
            big.append(char(i * 7 + i / 251));
        const std::string bigFile = dir.write("big", big).toStdString();
        QCOMPARE(hex(cf_md5_file(bigFile)), QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex());

        // A failure names the operation, the reason and the quoted path.
        const std::string missing = dir.filePath("say \"hi\" & bye").toStdString();
        try {
            cf_md5_file(missing);
            // QFAIL returns from the test, so a call that does not throw cannot pass unnoticed.
            QFAIL("no exception");
        } catch (const cf_proto_exception_t& e) {
            QCOMPARE(e.code(), ov::EC_NO_SUCH_ENTRY);
            // Inside the quotes & is the escape character: each " of the name becomes &" and the &
            // itself becomes &&.
            const QString expected = QStringLiteral("MD5: open: No such file or directory: \"%1/say &\"hi&\" && bye\"").arg(dir.path());
            QCOMPARE(QString::fromLocal8Bit(e.what()), expected);
        }
    }

    void fillRecord()
    {
        orvtest::TempDir dir;
        const QString file = dir.write("prog", "abc");
        const QString link = dir.filePath("link");
        QVERIFY(QFile::link(file, link));

        // Given the link, the record must describe its target: size 3 is that of "abc", while the
        // link's own size would be the length of the path it holds.
        const ov::AppExeInfo info = fillAppExeInfo("1.2.3", link.toStdString());
        QCOMPARE(info.version(), std::string("1.2.3"));
        QCOMPARE(info.exe_size(), quint64(3));
        QCOMPARE(hex(info.exe_md5()), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
        struct stat st;
        QCOMPARE(::stat(file.toLocal8Bit().constData(), &st), 0);
        // The install time is the inode's change time (ctime), which a chmod or rename may move
        // too, not a creation time.
        QCOMPARE(info.install_time(), quint64(st.st_ctim.tv_sec));
        QCOMPARE(info.modification_time(), quint64(st.st_mtim.tv_sec));
        QVERIFY(!info.exe_owner().empty());

        const QJsonObject object = QJsonDocument::fromJson(json(info).toUtf8()).object();
        // QJsonObject returns its keys sorted, so this checks which fields are there, not the
        // order they are printed in.
        QCOMPARE(object.keys(), QStringList({"exeMd5", "exeOwner", "exeSize", "installTime", "modificationTime", "version"}));
        // The size is a JSON string, not a number; toString() would give an empty string for a
        // number.
        QCOMPARE(object.value("exeSize").toString(), QStringLiteral("3"));
        // Base64 of the same 16 bytes that are compared as hex above.
        QCOMPARE(object.value("exeMd5").toString(), QStringLiteral("kAFQmDzST7DWlj99KOF/cg=="));
        QVERIFY(!json(info).contains(QLatin1Char(' ')));
        // Fields that were never set are left out, so a default record prints as an empty object.
        QCOMPARE(json(ov::AppExeInfo()), QStringLiteral("{}"));

        try {
            fillAppExeInfo("1", dir.path().toStdString());
            QFAIL("no exception");
        } catch (const std::exception& e) {
            QCOMPARE(cf_proto_error_code(e), ov::EC_NOT_A_REGULAR_FILE);
        }
        try {
            fillAppExeInfo("1", dir.filePath("missing").toStdString());
            QFAIL("no exception");
        } catch (const std::exception& e) {
            QCOMPARE(cf_proto_error_code(e), ov::EC_NO_SUCH_ENTRY);
        }
        QVERIFY_EXCEPTION_THROWN(makeAppExeInfo("1", 0, nullptr), std::runtime_error);
    }

    void firstPass_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expectedStart");
        // Long options match in any case and by an unambiguous beginning: --VERS is --version,
        // --he is --help, --dump is --dump-app-info. The dump row stops after the version, as the
        // fields that follow depend on the binary.
        QTest::newRow("--version") << QStringList{"--version"} << "orvane-gui 11.1.17.2602261603\n";
        QTest::newRow("-v") << QStringList{"-v"} << "orvane-gui 11.1.17.2602261603\n";
        QTest::newRow("--VERS") << QStringList{"--VERS"} << "orvane-gui 11.1.17.2602261603\n";
        QTest::newRow("--HELP") << QStringList{"--HELP"} << "Run Orvane GUI for Linux\n";
        QTest::newRow("--Help") << QStringList{"--Help"} << "Run Orvane GUI for Linux\n";
        QTest::newRow("--he") << QStringList{"--he"} << "Run Orvane GUI for Linux\n";
        QTest::newRow("help wins over version") << QStringList{"--version", "-h"} << "Run Orvane GUI for Linux\n";
        QTest::newRow("--dump") << QStringList{"--dump"} << "{\"version\":\"11.1.17.2602261603\"";
        QTest::newRow("unknown options are ignored") << QStringList{"--whatever", "-v"} << "orvane-gui 11.1.17.2602261603\n";
    }
    void firstPass()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expectedStart);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without DISPLAY an exit code of 0 shows that the option was answered before any
        // connection to the X server was needed.
        env.remove(QStringLiteral("DISPLAY"));
        const auto result = orvtest::runProgram(orvtest::programPath("orvane-gui"), args, env);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.startsWith(expectedStart.toUtf8()), result.out.constData());
    }

    void helpText()
    {
        const auto result = orvtest::runProgram(orvtest::programPath("orvane-gui"), {"--help"});
        QCOMPARE(result.exitCode, 0);
        const QString out = QString::fromUtf8(result.out);
        QVERIFY(out.startsWith("Run Orvane GUI for Linux\nUsing: orvane-gui [path[ path ...] | options]\n"
                               "path - path for scan\nAvailable options:\n"));
        for (const char* line : {"-v [ --version ]", "-h [ --help ]", "-a [ --Autonomous ]", "--ExpressScan",
                                 "--FullScan", "--CustomScan", "print version and exit", "custom scan at start"})
            QVERIFY2(out.contains(QLatin1String(line)), line);
        // The dump option works but is kept out of the help.
        QVERIFY(!out.contains("dump"));
    }

    void noDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no arguments") << QStringList{};
        // A switch given a value prints no help; the program goes on as if without arguments and
        // fails at the display.
        QTest::newRow("value given to a switch") << QStringList{"--help=1"};
    }
    void noDisplay()
    {
        QFETCH(QStringList, args);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        const auto result = orvtest::runProgram(orvtest::programPath("orvane-gui"), args, env);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QByteArray("Cannot connect to X server\n"));
    }

    void dumpDescribesTheBinary()
    {
        orvtest::TempDir dir;
        const QString binary = orvtest::programPath("orvane-gui");
        // Started through a link, the program must still report the digest and size of the real
        // binary.
        const QString link = dir.filePath("via-link");
        QVERIFY(QFile::link(binary, link));
        const auto result = orvtest::runProgram(link, {"--dump-app-info"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.endsWith('\n'));
        const QJsonObject object = QJsonDocument::fromJson(result.out).object();
        QFile file(binary);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray md5 = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
        QCOMPARE(object.value("exeMd5").toString().toLatin1(), md5.toBase64());
        QCOMPARE(object.value("exeSize").toString(), QString::number(QFileInfo(binary).size()));
        QCOMPARE(object.value("version").toString(), QStringLiteral("11.1.17.2602261603"));

        // A bare name with no such file in the working directory gives "{}".
        const auto bare = orvtest::runProgram(QStringLiteral("/bin/bash"),
                                              {"-c", QStringLiteral("exec -a orvane-gui '%1' --dump-app-info").arg(binary)},
                                              QProcessEnvironment::systemEnvironment(), 30000, {}, dir.path());
        // The shell's exec replaces bash, so this is the program's own exit code. The working
        // directory holds only via-link, so the bare name orvane-gui finds nothing there, and that
        // counts as an empty record rather than a failure.
        QCOMPARE(bare.exitCode, 0);
        QCOMPARE(bare.out, QByteArray("{}\n"));
    }
};

// The guiless main creates no GUI application, so the test itself runs without a display.
QTEST_GUILESS_MAIN(tst_AppExeInfo)
#include "tst_appexeinfo.moc"
