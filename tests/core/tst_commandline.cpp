/*
 * Checks, without starting the program, how its arguments become a scan request, which of them a
 * restart passes on, and how a request travels as text. The parsing tests build a temporary
 * folder, put its real path in place of "/DIR" in arguments and expected text, enter it, call the
 * parser and compare the message or the two output streams. Paths stay raw bytes on the way,
 * because names need not be valid UTF-8. The working folder and the locale codec belong to the
 * whole process, so the codec is set before the first test and each parsing test returns to the
 * saved folder.
 */
#include "core/commandline.h"
#include "core/startmessage.h"

#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"

#include "linux_gui_ipc.pb.h"

#include <QDir>
#include <QTextCodec>
#include <QTest>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// Lets a tag be stored in a QVariant, which addColumn and QFETCH need for a column of this type.
Q_DECLARE_METATYPE(GuiApplicationMessage::MessageTag)
Q_DECLARE_METATYPE(GuiApplicationMessage::ScanType)

namespace {

// Copies each path byte for byte, so that comparisons also tell names apart that would decode to
// the same text.
QByteArrayList paths(const GuiApplicationMessage& message)
{
    QByteArrayList result;
    for (const std::string& path : message.path())
        result << QByteArray::fromStdString(path);
    return result;
}

// Runs restartArguments on a real argv built from `args`, after Qt took the
// arguments at the positions `takenByQt` out of the part before "--" (as it
// does, leaving the others in their order).
QStringList restartOf(const QStringList& args, const QList<int>& takenByQt)
{
    // Owns the bytes that argv and leftByQt point into, so it must be complete before pointers are
    // taken and stay unchanged until the call returns.
    std::vector<QByteArray> storage;
    for (const QString& arg : args)
        storage.push_back(arg.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& bytes : storage)
        argv.push_back(bytes.data());
    // A real argv ends with a null pointer that argc does not count; with no arguments at all argc
    // is 0 and argv holds just this null.
    argv.push_back(nullptr);
    const int argc = int(storage.size());
    std::vector<char*> leftByQt;
    // Hands on the same pointers as argv, not copies of the text, since Qt removes its options by
    // moving the pointers together. With Taken{1, 2} for "g -style fusion -- x", "g" stays and
    // "-style" and "fusion" are skipped.
    for (int i = 0; i < orv::argumentsBeforeDoubleDash(argc, argv.data()); ++i) {
        if (!takenByQt.contains(i))
            leftByQt.push_back(argv[std::size_t(i)]);
    }
    leftByQt.push_back(nullptr);
    QStringList result;
    // The count leaves out the closing null, hence the minus one.
    for (const std::string& arg : orv::restartArguments(argc, argv.data(), int(leftByQt.size()) - 1, leftByQt.data()))
        result << QString::fromStdString(arg);
    return result;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data", so the two
// names must change together, as must the column names and the QFETCH lines.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. QFile::encodeName and decodeName also go through this codec in
    // Qt 5, so the folder paths built below depend on it as well.
    void initTestCase()
    {
        // The parser's error text names the application.
        QCoreApplication::setApplicationName(QStringLiteral("orvane-gui"));
        // A user whose locale is UTF-8, whatever the test runs under.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    }

    // "/DIR" marks the temporary folder, whose name is known only once secondPass has made it.
    void secondPass_data()
    {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<GuiApplicationMessage::MessageTag>("tag");
        // An int rather than the enum, so that 0 can mean a message without a type; this works
        // only while no scan type used here has the value 0.
        QTest::addColumn<int>("type"); // 0: not set
        QTest::addColumn<QByteArrayList>("expectedPaths");
        QTest::addColumn<bool>("autonomous");

        using M = GuiApplicationMessage;
        using L = QByteArrayList;
        QTest::newRow("nothing") << L{} << M::APP_NOTIFICATION << 0 << L{} << false;
        QTest::newRow("express") << L{"--ExpressScan"} << M::START_SCAN_REQUEST << int(M::EXPRESS) << L{} << false;
        // The stronger option comes last here and first in other orders of typing: the winner is
        // fixed as express, then full, then custom, wherever they stand.
        QTest::newRow("full wins over custom") << L{"--CustomScan", "--FullScan"} << M::START_SCAN_REQUEST
                                               << int(M::FULL) << L{} << false;
        QTest::newRow("express wins over full") << L{"--FullScan", "--ExpressScan"} << M::START_SCAN_REQUEST
                                                << int(M::EXPRESS) << L{} << false;
        // The path does not exist and would be an error if it were looked at, so success shows
        // that it is neither checked nor sent.
        QTest::newRow("scan option ignores paths") << L{"--FullScan", "/no/such/path"} << M::START_SCAN_REQUEST
                                                   << int(M::FULL) << L{} << false;
        // "-a" and "--Autonomous" set the same flag; the next row uses the long form.
        QTest::newRow("custom") << L{"--CustomScan", "-a"} << M::START_SCAN_REQUEST << int(M::CUSTOM) << L{} << true;
        QTest::newRow("paths, relative made absolute") << L{"file", "/DIR/sub", "--Autonomous"}
                                                       << M::START_SCAN_REQUEST << int(M::USER)
                                                       << L{"/DIR/file", "/DIR/sub"} << true;
        // Only the folder is put in front. Cleaning the path would give "/DIR/file" for both
        // arguments, which is not what was typed.
        QTest::newRow("no '..' or link resolution") << L{"sub/../file", "link"} << M::START_SCAN_REQUEST
                                                    << int(M::USER) << L{"/DIR/sub/../file", "/DIR/link"} << false;
        // Before "--" this word would be read as a group of short options.
        QTest::newRow("dash path after --") << L{"-a", "--", "-dash"} << M::START_SCAN_REQUEST << int(M::USER)
                                            << L{"/DIR/-dash"} << true;
        // The "-a" behind it still counts, so a lone dash does not end the options as "--" does.
        QTest::newRow("a lone dash is a path") << L{"-", "-a"} << M::START_SCAN_REQUEST << int(M::USER) << L{"/DIR/-"}
                                               << true;
        // Names as the file system has them, whatever the locale makes of them.
        QTest::newRow("bytes that are not UTF-8")
            << L{"bad\xff\xfename", "/DIR/bad\xff\xfename"} << M::START_SCAN_REQUEST << int(M::USER)
            << L{"/DIR/bad\xff\xfename", "/DIR/bad\xff\xfename"} << false;
        // The second name is "tab", a tab character and "here". Each path is its own entry in the
        // message, so a line feed cannot split one in two.
        QTest::newRow("line feed and tab") << L{"new\nline", "/DIR/tab\there"} << M::START_SCAN_REQUEST
                                           << int(M::USER) << L{"/DIR/new\nline", "/DIR/tab\there"} << false;
        QTest::newRow("UTF-8") << L{"/DIR/d\xc3\xa9j\xc3\xa0"} << M::START_SCAN_REQUEST << int(M::USER)
                               << L{"/DIR/d\xc3\xa9j\xc3\xa0"} << false;
    }
    void secondPass()
    {
        QFETCH(QByteArrayList, args);
        QFETCH(GuiApplicationMessage::MessageTag, tag);
        QFETCH(int, type);
        QFETCH(QByteArrayList, expectedPaths);
        QFETCH(bool, autonomous);

        orvtest::TempDir dir;
        // The parser joins relative paths to the folder as the kernel names it, with links
        // resolved. If the temporary folder lay behind a link, its plain path would not match.
        const QByteArray canonical = QFile::encodeName(QDir(dir.path()).canonicalPath());
        // The files must exist, since a missing path ends the parse with an error. When adding
        // names, mind that a \x escape swallows every hex digit after it: "\xfename" works because
        // "n" is not one.
        for (const QByteArray name : {"file", "-dash", "-", "bad\xff\xfename", "new\nline", "tab\there", "d\xc3\xa9j\xc3\xa0"})
            QVERIFY(dir.writeBytes(canonical + '/' + name, "x"));
        dir.mkdir("sub");
        // If the parser resolved links, "/DIR/link" would come out as "/DIR/file" and the row
        // would fail.
        QVERIFY(QFile::link(dir.filePath("file"), dir.filePath("link")));
        for (QByteArray& arg : args)
            arg.replace("/DIR", canonical);
        for (QByteArray& path : expectedPaths)
            path.replace("/DIR", canonical);

        const QString saved = QDir::currentPath();
        QDir::setCurrent(QFile::decodeName(canonical));
        GuiApplicationMessage message;
        // The message starts with an old path and the flag with the opposite of the expected
        // value, so a parser that leaves either untouched fails.
        message.add_path("stale");
        bool isAutonomous = !autonomous;
        std::ostringstream out, err;
        const auto code = orv::parseCommandLine(QByteArrayList{"orvane-gui"} + args, message, isAutonomous, out, err);
        // Goes back before the first check, because a failing check returns at once and would
        // leave later tests in a folder that is being removed.
        QDir::setCurrent(saved);

        // An empty result means that the program carries on; a value is the exit code it should
        // end with.
        QVERIFY2(!code, err.str().c_str());
        QCOMPARE(out.str(), std::string());
        QCOMPARE(message.tag(), tag);
        QCOMPARE(message.has_type(), type != 0);
        if (type)
            QCOMPARE(int(message.type()), type);
        QCOMPARE(paths(message), expectedPaths);
        QCOMPARE(message.has_msg(), tag == GuiApplicationMessage::APP_NOTIFICATION);
        if (message.has_msg())
            QCOMPARE(message.msg(), std::string("Orvane for Linux is already running"));
        QCOMPARE(isAutonomous, autonomous);
    }

    // Option errors go to the error stream and path errors to the output stream; each row expects
    // the other stream empty. The first missing path ends the parse: of "missing" and
    // "also-missing" only the former is named.
    void secondPassErrors_data()
    {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        using L = QByteArrayList;
        QTest::newRow("lower-case scan option") << L{"--fullscan"} << QByteArray()
                                                << QByteArray("orvane-gui: Unknown option 'fullscan'.\n");
        QTest::newRow("value given to a flag") << L{"--FullScan=1"} << QByteArray()
                                               << QByteArray("orvane-gui: Unexpected value after '--FullScan'.\n");
        // This pass does not know the option, so it is reported as unknown, by its name without
        // the value.
        QTest::newRow("first-pass option") << L{"--help=1"} << QByteArray()
                                           << QByteArray("orvane-gui: Unknown option 'help'.\n");
        QTest::newRow("unknown option, not UTF-8") << L{"--x\xff"} << QByteArray()
                                                   << QByteArray("orvane-gui: Unknown option 'x\xff'.\n");
        // Named as typed: a character the locale knows stays whole, a byte it
        // does not stays that byte.
        QTest::newRow("unknown short option, a character of the locale")
            << L{"-a\xc3\xa9"} << QByteArray() << QByteArray("orvane-gui: Unknown option '\xc3\xa9'.\n");
        // Five bytes but two characters, of two and three bytes: each is listed whole, and the
        // wording turns plural.
        QTest::newRow("unknown short options, characters of the locale")
            << L{"-\xc3\xa9\xe2\x82\xac"} << QByteArray()
            << QByteArray("orvane-gui: Unknown options: \xc3\xa9, \xe2\x82\xac.\n");
        QTest::newRow("unknown short option, not UTF-8")
            << L{"-a\xff"} << QByteArray() << QByteArray("orvane-gui: Unknown option '\xff'.\n");
        // Such a character takes two UTF-16 units in a QString, yet its four bytes must come out
        // together.
        QTest::newRow("unknown long option beyond the basic plane")
            << L{"--x\xf0\x9f\x92\x80"} << QByteArray()
            << QByteArray("orvane-gui: Unknown option 'x\xf0\x9f\x92\x80'.\n");
        QTest::newRow("unknown long option beyond the basic plane, not UTF-8")
            << L{"--x\xf0\x9f\x92\x80\xff"} << QByteArray()
            << QByteArray("orvane-gui: Unknown option 'x\xf0\x9f\x92\x80\xff'.\n");
        // The last byte would open a three-byte sequence that never continues, so it is printed as
        // it came, while the complete character before it stays whole.
        QTest::newRow("unknown long option, UTF-8 and not")
            << L{"--d\xc3\xa9j\xe0"} << QByteArray() << QByteArray("orvane-gui: Unknown option 'd\xc3\xa9j\xe0'.\n");
        // The path made absolute as it was checked: the working folder's
        // bytes, then the argument's, neither decoded.
        QTest::newRow("missing path") << L{"/DIR/file", "missing", "/DIR/also-missing"}
                                      << QByteArray("Scan error: path /DIR/missing does not exist\n") << QByteArray();
        QTest::newRow("missing relative path, not UTF-8")
            << L{"file", "sub/../bad\xfe\xff"}
            << QByteArray("Scan error: path /DIR/sub/../bad\xfe\xff does not exist\n") << QByteArray();
        QTest::newRow("missing name, not UTF-8") << L{"/DIR/file", "/DIR/bad\xfe\xff"}
                                                 << QByteArray("Scan error: path /DIR/bad\xfe\xff does not exist\n")
                                                 << QByteArray();
        // Joined to the working folder, an empty argument would name the folder itself, which
        // exists; it is refused instead and shown in quotes.
        QTest::newRow("empty") << L{"/DIR/file", ""} << QByteArray("Scan error: path '' does not exist\n")
                               << QByteArray();
    }
    void secondPassErrors()
    {
        QFETCH(QByteArrayList, args);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        orvtest::TempDir dir;
        dir.write("file", "x");
        const QByteArray canonical = QFile::encodeName(QDir(dir.path()).canonicalPath());
        // A name that decodes to the same text as the missing one.
        QVERIFY(dir.writeBytes(canonical + "/bad\xff\xfe", "x"));
        for (QByteArray& arg : args)
            arg.replace("/DIR", canonical);
        // The error stream needs no such replacement, as no option error names a path.
        out.replace("/DIR", canonical);

        const QString saved = QDir::currentPath();
        QDir::setCurrent(QFile::decodeName(canonical));
        GuiApplicationMessage message;
        bool autonomous = false;
        std::ostringstream outStream, errStream;
        // The program is given with its folder here, yet the expected errors begin with the bare
        // name.
        const auto code = orv::parseCommandLine(QByteArrayList{"/usr/bin/orvane-gui"} + args, message, autonomous,
                                                outStream, errStream);
        QDir::setCurrent(saved);
        QCOMPARE(code, std::optional<int>(1));
        QCOMPARE(QByteArray::fromStdString(outStream.str()), out);
        QCOMPARE(QByteArray::fromStdString(errStream.str()), err);
    }

    // A relative path is made absolute against the working folder as the
    // kernel names it, in its bytes: directly under "/" without a doubled
    // slash, and not at all when the folder has no name any more (removed
    // while the user was in it), rather than against "/"; the error line then
    // names the path as typed.
    void relativePathsAtTheEdgesOfTheWorkingFolder()
    {
        const QString saved = QDir::currentPath();
        const auto run = [](const QByteArrayList& args, GuiApplicationMessage& message, std::string& out) {
            bool autonomous = false;
            std::ostringstream outStream, errStream;
            const auto code = orv::parseCommandLine(QByteArrayList{"orvane-gui"} + args, message, autonomous,
                                                    outStream, errStream);
            out = outStream.str();
            return code;
        };

        GuiApplicationMessage message;
        std::string out;
        // Joining with a slash unconditionally would give "//proc" here instead of "/proc".
        QVERIFY(QDir::setCurrent(QStringLiteral("/")));
        auto code = run({"proc", "."}, message, out);
        QDir::setCurrent(saved);
        QVERIFY2(!code, out.c_str());
        QCOMPARE(paths(message), (QByteArrayList{"/proc", "/."}));

        orvtest::TempDir dir;
        // A working folder whose name is not UTF-8: its bytes head the line.
        const QByteArray odd = QFile::encodeName(QDir(dir.path()).canonicalPath()) + "/w\xe9\xff";
        // Plain system calls, because these bytes would not survive the way through a QString that
        // Qt's folder functions need.
        QCOMPARE(::mkdir(odd.constData(), 0700), 0);
        QCOMPARE(::chdir(odd.constData()), 0);
        code = run({"x\xfe"}, message, out);
        QDir::setCurrent(saved);
        QCOMPARE(::rmdir(odd.constData()), 0);
        QCOMPARE(code, std::optional<int>(1));
        QCOMPARE(QByteArray::fromStdString(out), "Scan error: path " + odd + "/x\xfe does not exist\n");

        const QString gone = dir.mkdir(QStringLiteral("gone"));
        // "." exists under any folder, so a fallback to "/" would accept it; the second name shows
        // that its odd byte is printed unchanged.
        for (const QByteArray& typed : {QByteArray("."), QByteArray("missing\xff")}) {
            QVERIFY(QDir::setCurrent(gone));
            // Linux lets an empty folder be removed while a process is in it; from then on the
            // kernel can give no path for it.
            QVERIFY(QDir().rmdir(gone));
            // Drops the paths of earlier runs, so that the count checked below speaks of this run
            // alone.
            message.Clear();
            code = run({typed}, message, out);
            QDir::setCurrent(saved);
            // The next round enters the folder again, and needs it to exist.
            QVERIFY(QDir().mkdir(gone));
            QCOMPARE(code, std::optional<int>(1));
            QCOMPARE(QByteArray::fromStdString(out), "Scan error: path " + typed + " does not exist\n");
            QCOMPARE(message.path_size(), 0);
        }
    }

    void restartArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        // Positions count from the program name at 0.
        QTest::addColumn<QList<int>>("takenByQt"); // positions
        QTest::addColumn<QStringList>("expected");
        using L = QStringList;
        using Taken = QList<int>;
        QTest::newRow("program name only") << L{"orvane-gui"} << Taken{} << L{"orvane-gui"};
        QTest::newRow("dash options kept, scan options and paths dropped")
            << L{"/opt/x/orvane-gui", "-a",           "--ExpressScan", "/home/u/file",
                 "--FullScan",        "--Autonomous", "--CustomScan",  "relative"}
            << Taken{} << L{"/opt/x/orvane-gui", "-a", "--Autonomous"};
        // A different case or an added value makes it another word, which is kept like any word
        // with a leading dash.
        QTest::newRow("scan options compared exactly")
            << L{"g", "--fullscan", "--FullScan=1"} << Taken{} << L{"g", "--fullscan", "--FullScan=1"};
        QTest::newRow("Qt's option with its value")
            << L{"g", "-style", "fusion", "--", "x"} << Taken{1, 2} << L{"g", "-style", "fusion"};
        // "--ExpressScan" at position 5 is the window title that Qt took, so it stays, while
        // "--FullScan" at 6 is the program's own and goes, as does "file" at 1.
        QTest::newRow("Qt's values that look like a path and like a scan option")
            << L{"g", "file", "-name", "n", "-qwindowtitle", "--ExpressScan", "--FullScan", "-reverse"}
            << Taken{2, 3, 4, 5, 7} << L{"g", "-name", "n", "-qwindowtitle", "--ExpressScan", "-reverse"};
        QTest::newRow("an option word Qt left") << L{"g", "-style"} << Taken{} << L{"g", "-style"};
        // After "--" every word is a path, also one that looks like Qt's
        // option or the program's: a restart passes none of it on, and a
        // path gone by then cannot end the new image.
        QTest::newRow("nothing after -- is Qt's or kept")
            << L{"g", "-name", "n", "--", "-style", "fusion", "-file", "-a", "--", "--FullScan"} << Taken{1, 2}
            << L{"g", "-name", "n"};
        QTest::newRow("dash path after -- dropped") << L{"g", "-a", "--", "-file"} << Taken{} << L{"g", "-a"};
        QTest::newRow("a lone dash is a path") << L{"g", "-", "--Autonomous", "-"} << Taken{}
                                               << L{"g", "--Autonomous"};
        QTest::newRow("-- alone") << L{"g", "--"} << Taken{} << L{"g"};
        QTest::newRow("no arguments") << L{} << Taken{} << L{};
    }
    void restartArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QList<int>, takenByQt);
        QFETCH(QStringList, expected);
        QCOMPARE(restartOf(args, takenByQt), expected);
    }

    // The path must not exist: the call is made in the test's own process and has to come back
    // with an exit code.
    void failedRestartIsAnError()
    {
        orvtest::LogCapture log;
        QCOMPARE(orv::restartProcess("/nonexistent/orvane-gui", {"orvane-gui", "-a"}), 1);
        QVERIFY2(log.contains("Cannot restart /nonexistent/orvane-gui: No such file or directory"),
                 qPrintable(log.joined()));
        QCOMPARE(log.count(QtWarningMsg), 1);
    }

    void startMessageSurvivesEveryByte()
    {
        // Longer than 127 bytes (a two-byte length prefix) and not ASCII.
        const std::string longPath = "/home/user/" + std::string(120, 'a') + "/Überprüfung/данные/測試/"
                                     + std::string(60, 'z') + "/\xf0\x9f\x94\x8d.txt";
        // Guards the test's own premise. The path has 235 bytes, and protobuf keeps seven bits of
        // a length in each byte, so the prefix is 0xEB 0x01, whose first byte is not ASCII.
        QVERIFY(longPath.size() > 200);
        GuiApplicationMessage message;
        message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
        message.set_type(GuiApplicationMessage::USER);
        message.add_path(longPath);
        message.add_path("/tmp/short");

        const QString text = orv::encodeStartMessage(message);
        GuiApplicationMessage decoded;
        QVERIFY(orv::decodeStartMessage(text, decoded));
        // Comparing the serialised forms covers all fields at once, including the second path.
        QCOMPARE(decoded.SerializeAsString(), message.SerializeAsString());
        QCOMPARE(decoded.path(0), longPath);
    }

    void unreadableStartMessage_data()
    {
        QTest::addColumn<QString>("text");
        GuiApplicationMessage noTag;
        // Without its tag the message is incomplete, hence SerializePartialAsString below, which
        // does not insist on required fields.
        noTag.add_path("/x");
        QTest::newRow("empty") << QString();
        // Qt's base64 decoder by default skips characters outside the alphabet, such as "@" and
        // the space, so a lenient decode would yield bytes here.
        QTest::newRow("not base64") << QStringLiteral("@@not base64@@");
        QTest::newRow("not Latin-1") << QStringLiteral("Ж");
        QTest::newRow("raw text of the old form") << QStringLiteral("\x08\x02\x18\x04");
        QTest::newRow("bytes without the tag")
            << QString::fromLatin1(QByteArray::fromStdString(noTag.SerializePartialAsString()).toBase64());
        // The last field announces five bytes, but only the three of "/tm" follow.
        QTest::newRow("truncated") << QString::fromLatin1(QByteArray("\x08\x02\x22\x05/tm").toBase64());
    }
    void unreadableStartMessage()
    {
        QFETCH(QString, text);
        GuiApplicationMessage message;
        // Set beforehand, so that the last check proves that a failed decode leaves no earlier
        // request behind that could be taken for a new one.
        message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
        QVERIFY(!orv::decodeStartMessage(text, message));
        QVERIFY(!message.has_tag());
    }
};

// Makes a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
