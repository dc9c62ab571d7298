// What the authentication tool reads from outside: its command line, the
// central-protection connection file, and the token frames on its standard
// input (the reader alone, then the connection manager on a real pipe).
#include "auth/authcommandline.h"
#include "auth/authconnectionmanager.h"
#include "auth/authinventory.h"
#include "auth/connectionfile.h"
#include "auth/tokenframereader.h"
#include "ipc/privilegesmodel.h"
#include "tests/support/expectnothing.h"
#include "tests/support/tempdir.h"

#include <QCommandLineParser>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

// QFETCH reads a column back through QVariant, so both optional types used as columns must be
// known to the meta-type system. Plain QString or QByteArray columns could not tell an absent
// value from an empty one as clearly.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// The length goes out as four bytes, most significant first: 5 becomes 00 00 00 05. The buffer can
// start uninitialised because qToBigEndian overwrites all four bytes.
QByteArray lengthWord(quint32 length)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian(length, out.data());
    return out;
}

// The length counts the token alone, not the four bytes of the word itself, so "a" becomes 00 00
// 00 01 61. Zero bytes inside the token count like others.
QByteArray tokenFrame(const QByteArray& token)
{
    return lengthWord(quint32(token.size())) + token;
}

// Builds the expected message for a row. A field that is listed is set even when its value is
// empty, and one that is not listed stays unset; the rows rely on that difference. A name outside
// the chain below sets nothing.
ov::CXConnection connectionOf(std::initializer_list<std::pair<const char*, QByteArray>> fields)
{
    ov::CXConnection out;
    for (const auto& field : fields) {
        // The conversion goes by size, so a value with a zero byte would not be shortened here.
        const std::string value = field.second.toStdString();
        const QByteArray name(field.first);
        if (name == "server")
            out.set_server(value);
        else if (name == "certificate")
            out.set_certificate(value);
        else if (name == "login")
            out.set_login(value);
        else if (name == "password")
            out.set_password(value);
        else if (name == "group_id")
            out.set_group_id(value);
        else if (name == "rate_id")
            out.set_rate_id(value);
    }
    return out;
}

// Both ends of a pipe, closed with the object.
struct Pipe
{
    // -1 marks an end that is not open, and both closing paths test for it.
    int fds[2] = {-1, -1};
    Pipe() { QVERIFY(::pipe(fds) == 0); }
    ~Pipe()
    {
        closeWriteEnd();
        if (fds[0] >= 0)
            ::close(fds[0]);
    }
    // One write must take the whole buffer. An empty array is allowed: it writes 0 bytes and
    // compares 0 with 0, which the "end of input" row relies on.
    void write(const QByteArray& bytes) { QCOMPARE(::write(fds[1], bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size())); }
    // Gives the reader its end of input, since this is the sole write descriptor the tests hold.
    // It may be called more than once.
    void closeWriteEnd()
    {
        if (fds[1] >= 0)
            ::close(fds[1]);
        // Without this the destructor would close the same number again, and by then it could
        // belong to another descriptor.
        fds[1] = -1;
    }
};

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data: the data slot fills the
// table, then the test slot runs once per row. Renaming one of a pair without the other breaks the
// link.
class tst_AuthInput : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void connectionFile_data();
    void connectionFile();
    void connectionFileOnDisk_data();
    void connectionFileOnDisk();
    void tokenFrames_data();
    void tokenFrames();
    void stdinTokenArrivesInPieces();
    void stdinEndKeepsTheToken_data();
    void stdinEndKeepsTheToken();
};

// Rows give the arguments without the program name. For a status other than Run, the type must
// still be Undefined and the text absent, so a caller never gets half a result along with an
// error, a version or a help request.
void tst_AuthInput::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<int>("type");
    QTest::addColumn<std::optional<QString>>("text");

    using S = AuthCommandLine::Status;
    // An absent text, which is not the same as an empty one: an empty prompt is an error of its
    // own further down.
    const std::optional<QString> none;
    const auto run = [](Auth::AuthType type) { return int(type); };
    QTest::newRow("root, --text=prompt") << QStringList{"RootAthentification", "--text=Enter it"} << int(S::Run) << ""
                                         << run(Auth::RootAthentification) << std::optional<QString>("Enter it");
    // By default QCommandLineParser reads a single dash as a cluster of short options, here -t -e
    // -x -t. This row needs -text to be taken as one long name.
    QTest::newRow("one dash, before the type") << QStringList{"-text=Hi", "RootAthentification"} << int(S::Run) << ""
                                               << run(Auth::RootAthentification) << std::optional<QString>("Hi");
    QTest::newRow("prompt as the next argument") << QStringList{"RootAthentification", "--text", "Hi"} << int(S::Run)
                                                 << "" << run(Auth::RootAthentification) << std::optional<QString>("Hi");
    QTest::newRow("cx") << QStringList{"CXAuthentification"} << int(S::Run) << "" << run(Auth::CXAuthentification)
                        << none;
    // The text is optional for this type, but when given it is passed on rather than dropped.
    QTest::newRow("cx keeps an unused text") << QStringList{"CXAuthentification", "--text=x"} << int(S::Run) << ""
                                             << run(Auth::CXAuthentification) << std::optional<QString>("x");
    QTest::newRow("1 is cx") << QStringList{"1"} << int(S::Run) << "" << run(Auth::CXAuthentification) << none;
    QTest::newRow("0 is root") << QStringList{"0", "--text=t"} << int(S::Run) << "" << run(Auth::RootAthentification)
                               << std::optional<QString>("t");
    // The key itself is accepted, so it gives Run with Undefined and does not fall through to root
    // as an unknown word does.
    QTest::newRow("Undefined") << QStringList{"Undefined"} << int(S::Run) << "" << run(Auth::Undefined) << none;
    QTest::newRow("2 is Undefined") << QStringList{"2"} << int(S::Run) << "" << run(Auth::Undefined) << none;
    // Numbers and words part ways here: 7 matches no type and ends as Undefined without an error,
    // while an unknown word in the next row is treated as root.
    QTest::newRow("another number does nothing") << QStringList{"7"} << int(S::Run) << "" << run(Auth::Undefined)
                                                 << none;
    QTest::newRow("another word is root") << QStringList{"Whatever", "--text=t"} << int(S::Run) << ""
                                          << run(Auth::RootAthentification) << std::optional<QString>("t");
    QTest::newRow("a qualified key is a word") << QStringList{"Auth::CXAuthentification", "--text=t"} << int(S::Run)
                                               << "" << run(Auth::RootAthentification)
                                               << std::optional<QString>("t");
    // The lower-case word is not a key, so it counts as root like any other unknown word. Root
    // needs a text and none is given, hence an error about 'text' rather than about the type.
    QTest::newRow("keys are compared with case") << QStringList{"cxauthentification"} << int(S::Error)
                                                 << "Option 'text' needed for RootNotification"
                                                 << run(Auth::Undefined) << none;
    QTest::newRow("root without text") << QStringList{"RootAthentification"} << int(S::Error)
                                       << "Option 'text' needed for RootNotification" << run(Auth::Undefined) << none;
    QTest::newRow("empty text") << QStringList{"RootAthentification", "--text="} << int(S::Error)
                                << "Info text is empty" << run(Auth::Undefined) << none;
    // An empty text is refused even for the type that can do without one, so this check does not
    // depend on the type.
    QTest::newRow("empty text with cx") << QStringList{"CXAuthentification", "--text", ""} << int(S::Error)
                                        << "Info text is empty" << run(Auth::Undefined) << none;
    // The text is supplied so that the second type is the sole thing left to refuse.
    QTest::newRow("two types") << QStringList{"CXAuthentification", "RootAthentification", "--text=t"} << int(S::Error)
                               << "Several 'authType' arguments specified." << run(Auth::Undefined) << none;
    QTest::newRow("no type") << QStringList{"--text=t"} << int(S::Error) << "Argument 'authType' missing."
                             << run(Auth::Undefined) << none;
    // The expected message is this fixed text, with no mention of the offending option.
    QTest::newRow("unknown option") << QStringList{"CXAuthentification", "--bogus"} << int(S::Error) << "Parser error"
                                    << run(Auth::Undefined) << none;
    QTest::newRow("option without value") << QStringList{"CXAuthentification", "--text"} << int(S::Error)
                                          << "Parser error" << run(Auth::Undefined) << none;
    QTest::newRow("version alone") << QStringList{"--version"} << int(S::Version) << "" << run(Auth::Undefined)
                                   << none;
    // The empty text would be an error by itself, so this row fixes the order: the version request
    // is answered before the text is checked.
    QTest::newRow("-v before an error") << QStringList{"-v", "--text="} << int(S::Version) << ""
                                        << run(Auth::Undefined) << none;
    // Help wins over a valid type, and that type is not reported: the result stays Undefined.
    QTest::newRow("help") << QStringList{"-h", "CXAuthentification"} << int(S::Help) << "" << run(Auth::Undefined)
                          << none;
}

void tst_AuthInput::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, errorText);
    QFETCH(int, type);
    QFETCH(std::optional<QString>, text);

    // A new parser for each row, so that options and values from an earlier row cannot leak into
    // this one.
    QCommandLineParser parser;
    // The parser takes the first element as the program name. Without it, the first real argument
    // would be swallowed and "RootAthentification" alone would look like a missing type.
    const AuthCommandLine result = parseAuthCommandLine(parser, QStringList{"orvane-auth"} + arguments);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.errorText, errorText);
    QCOMPARE(int(result.authType), type);
    QCOMPARE(result.text, text);
}

// A file is accepted when it sets a server or a certificate; the other keys do not count towards
// that. Refused rows still list the fields that were read, because parsing fills the connection
// before the verdict.
void tst_AuthInput::connectionFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("expected"); // the serialised connection

    const auto expect = [](const ov::CXConnection& c) { return QByteArray::fromStdString(c.SerializePartialAsString()); };
    // The line is split at its first equals sign, so the second one and the space stay in the
    // password.
    QTest::newRow("server and password only")
        << QByteArray("server=cx.example:2193\npassword=pa=ss word\n") << true
        << expect(connectionOf({{"server", "cx.example:2193"}, {"password", "pa=ss word"}}));
    // Keys in the file differ from the field names: id goes to login, gid to group_id, rateid to
    // rate_id. The certificate is Base64 in the file and stored decoded. The last line has no line
    // end and still counts.
    QTest::newRow("every key") << QByteArray("server=s\ncertificate=Q0VSVA==\nid=st-7\npassword=p\ngid=g\nrateid=r")
                               << true
                               << expect(connectionOf({{"server", "s"},
                                                       {"certificate", "CERT"},
                                                       {"login", "st-7"},
                                                       {"password", "p"},
                                                       {"group_id", "g"},
                                                       {"rate_id", "r"}}));
    QTest::newRow("a certificate alone") << QByteArray("certificate=Q0VSVA==\n") << true
                                         << expect(connectionOf({{"certificate", "CERT"}}));
    // Decoding comes first and the cut second: the text in the file holds no zero byte, it appears
    // only in the decoded data.
    QTest::newRow("certificate up to its zero byte, junk skipped")
        << QByteArray("certificate=Q0 VS AFRBSUw=\n") << true
        << expect(connectionOf({{"certificate", "CER"}}));
    // Lines are split at the line feed alone, so the carriage return remains as the last character
    // of the value.
    QTest::newRow("windows line ends stay in the values")
        << QByteArray("server=s\r\nid=i\r\n") << true << expect(connectionOf({{"server", "s\r"}, {"login", "i\r"}}));
    QTest::newRow("Server with a capital is no key") << QByteArray("Server=s\nid=i\n") << false
                                                     << expect(connectionOf({{"login", "i"}}));
    QTest::newRow("id and password only") << QByteArray("id=i\npassword=p\n") << false
                                          << expect(connectionOf({{"login", "i"}, {"password", "p"}}));
    // The first two lines have keys with a space after or before the name, which match nothing.
    // Only the third sets the server, with both its spaces kept.
    QTest::newRow("spaces belong to key and value")
        << QByteArray("server =a\n server=b\nserver= c \n") << true << expect(connectionOf({{"server", " c "}}));
    QTest::newRow("the last line wins, others skipped")
        << QByteArray("server=a\n\nno equals sign\nport=1\nserver=b") << true << expect(connectionOf({{"server", "b"}}));
    // The explicit size of 25 is needed because a plain literal would end at its first zero byte.
    // The password starts with a zero byte, so it is set but empty, which differs from not being
    // set.
    QTest::newRow("a value ends at its zero byte") << QByteArray("server=ab\0cd\npassword=\0x\n", 25) << true
                                                   << expect(connectionOf({{"server", "ab"}, {"password", ""}}));
    QTest::newRow("empty server counts") << QByteArray("server=\n") << true << expect(connectionOf({{"server", ""}}));
    // A connection with no field set serialises to no bytes, so the expected value is empty too.
    QTest::newRow("nothing") << QByteArray() << false << QByteArray();
}

void tst_AuthInput::connectionFile()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, expected);

    ov::CXConnection connection;
    // No row expects this field, so if the parser kept the old contents the serialised bytes would
    // differ in all of them.
    connection.set_newbie(true); // cleared first
    QCOMPARE(orv::parseConnectionFile(file, &connection), accepted);
    // The partial form skips the check for required fields, so a connection with just a few fields
    // can be compared. Comparing bytes also catches a field that was set without being expected.
    QCOMPARE(QByteArray::fromStdString(connection.SerializePartialAsString()), expected);
}

// The kind is a label that the test turns into a real object on disk. The error texts are compared
// in full, so a change of wording must be made here as well; success must leave the reason empty.
void tst_AuthInput::connectionFileOnDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");

    const QString invalid = QStringLiteral(
        "Invalid configuration file. Please contact administrator of your anti-virus network to get a valid file.");
    QTest::newRow("good") << "good" << true << QString();
    QTest::newRow("exactly 1 MiB") << "limit" << true << QString();
    QTest::newRow("larger than 1 MiB") << "large" << false
                                       << QStringLiteral("The configuration file is larger than 1 MiB. Please contact "
                                                         "administrator of your anti-virus network to get a valid file.");
    // No branch in the test handles this kind, so nothing is created at the path.
    QTest::newRow("missing") << "missing" << false << invalid;
    QTest::newRow("a directory") << "directory" << false << invalid;
    // An ordinary blocking open of a fifo waits for a writer, and there is none here. The type has
    // to be checked before opening, or this row would hang instead of failing.
    QTest::newRow("a fifo is not opened") << "fifo" << false << invalid;
    QTest::newRow("malformed") << "malformed" << false << invalid;
}

void tst_AuthInput::connectionFileOnDisk()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QFETCH(QString, error);

    orvtest::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("station.cfg"));
    const QByteArray server("server=cx.example\n");
    if (kind == QLatin1String("good")) {
        dir.write(QStringLiteral("station.cfg"), server);
    } else if (kind == QLatin1String("limit") || kind == QLatin1String("large")) {
        // The two rows lie on either side of the limit: a file of exactly the maximum size passes,
        // one byte more is refused.
        const int size = int(orv::kMaxConnectionFileSize) + (kind == QLatin1String("large") ? 1 : 0);
        // The server line takes 18 bytes and line feeds fill the rest. They are empty lines, which
        // the parser skips, so the size alone decides the outcome.
        dir.write(QStringLiteral("station.cfg"), server + QByteArray(size - server.size(), '\n'));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("station.cfg")));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("malformed")) {
        // The size of 16 keeps the zero bytes in the data. There is no equals sign in it, so
        // neither a server nor a certificate can be found.
        dir.write(QStringLiteral("station.cfg"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    }
    ov::CXConnection connection;
    QString reason;
    QCOMPARE(orv::readConnectionFile(path, &connection, &reason), accepted);
    QCOMPARE(reason, error);
    // After a refusal the contents of the connection are left unchecked.
    if (accepted)
        QCOMPARE(connection.server(), std::string("cx.example"));
}

// Each piece is one call to feed, so the rows decide where the stream is cut. The frame count
// tells a "no token" frame that was read from a frame that never completed, since both leave the
// token absent.
void tst_AuthInput::tokenFrames_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<int>("frames");
    QTest::addColumn<std::optional<QByteArray>>("token");
    QTest::addColumn<bool>("broken");

    const std::optional<QByteArray> none;
    // Eight bytes: the length 00 00 00 04, then four bytes of token. The zero byte and the line
    // feed inside show that neither ends a token; the length alone does.
    const QByteArray tok = tokenFrame(QByteArray("t\0k\n", 4));
    QList<QByteArray> bytes;
    for (char c : tok)
        bytes << QByteArray(1, c);
    // A reserved length with no token bytes after it, so the next frame starts right behind these
    // four bytes.
    const QByteArray noToken = lengthWord(orv::TokenFrameReader::kNoToken);
    const QByteArray largest(int(orv::TokenFrameReader::kMaxTokenSize), 'x');

    QTest::newRow("one frame") << QList<QByteArray>{tok} << 1 << std::optional<QByteArray>(QByteArray("t\0k\n", 4))
                               << false;
    QTest::newRow("split inside the length") << QList<QByteArray>{tok.left(2), tok.mid(2)} << 1
                                             << std::optional<QByteArray>(QByteArray("t\0k\n", 4)) << false;
    QTest::newRow("byte by byte") << bytes << 1 << std::optional<QByteArray>(QByteArray("t\0k\n", 4)) << false;
    // A length of 0 gives a token that is present and empty, unlike the reserved length in the
    // next row, which gives none.
    QTest::newRow("empty token") << QList<QByteArray>{lengthWord(0)} << 1 << std::optional<QByteArray>(QByteArray())
                                 << false;
    QTest::newRow("no token") << QList<QByteArray>{noToken} << 1 << none << false;
    // Both frames arrive in a single feed, so the reader has to go on after the first one: it
    // counts 2 and keeps "b".
    QTest::newRow("a later frame replaces") << QList<QByteArray>{tokenFrame("a") + tokenFrame("b")} << 2
                                            << std::optional<QByteArray>("b") << false;
    QTest::newRow("no token replaces a token") << QList<QByteArray>{tokenFrame("a"), noToken} << 2 << none << false;
    QTest::newRow("a token after no token") << QList<QByteArray>{noToken + tokenFrame("b")} << 2
                                            << std::optional<QByteArray>("b") << false;
    QTest::newRow("the largest token") << QList<QByteArray>{tokenFrame(largest)} << 1
                                       << std::optional<QByteArray>(largest) << false;
    // The length word alone is enough to refuse the frame; no token byte has to arrive first.
    QTest::newRow("one byte too many") << QList<QByteArray>{lengthWord(orv::TokenFrameReader::kMaxTokenSize + 1)} << 0
                                       << none << true;
    // A complete frame for "b" follows the refused length and must be ignored, because the start
    // of the next frame is no longer known. The count stays 1 and "a" is kept.
    QTest::newRow("nothing read after a refused length")
        << QList<QByteArray>{tokenFrame("a"), lengthWord(0x7fffffff) + tokenFrame("b")} << 1
        << std::optional<QByteArray>("a") << true;
    // Two of five announced bytes are here. That is a frame still waiting, so it is neither
    // counted nor marked as broken.
    QTest::newRow("incomplete") << QList<QByteArray>{lengthWord(5) + "ab"} << 0 << none << false;
}

void tst_AuthInput::tokenFrames()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, frames);
    QFETCH(std::optional<QByteArray>, token);
    QFETCH(bool, broken);

    orv::TokenFrameReader reader;
    for (const QByteArray& piece : pieces)
        reader.feed(piece);
    QCOMPARE(reader.frameCount(), frames);
    QCOMPARE(reader.token(), token);
    QCOMPARE(reader.isBroken(), broken);
}

// Runs the reader inside the connection manager on a real descriptor. The QTRY macros keep the
// event loop turning while they wait, which lets the manager notice the data.
void tst_AuthInput::stdinTokenArrivesInPieces()
{
    AuthInventory inventory;
    inventory.init();
    AuthConnectionManager* manager = inventory.connectionManager();
    PrivilegesModel* privileges = manager->privilegesModel();
    Pipe pipe;
    manager->startStdinReader(pipe.fds[0]);

    const QByteArray token("tok\0en", 6);
    const QByteArray frame = tokenFrame(token);
    // The frame has 10 bytes, 4 of length and 6 of token. Three bytes stop inside the length word,
    // so the manager must remember them until the other seven arrive.
    pipe.write(frame.left(3));
    QVERIFY(orvtest::expectNothingFor(100, [&] { return privileges->hasToken(); }));
    pipe.write(frame.mid(3));
    QTRY_COMPARE(QByteArray::fromStdString(privileges->token()), token);

    // The next frame replaces it; "no token" empties it.
    pipe.write(tokenFrame("second"));
    QTRY_COMPARE(QByteArray::fromStdString(privileges->token()), QByteArray("second"));
    // This takes the token away without ending the input, which is why the reader must still be
    // active afterwards.
    pipe.write(lengthWord(orv::TokenFrameReader::kNoToken));
    QTRY_VERIFY(!privileges->hasToken());
    QVERIFY(manager->isStdinReaderActive());
}

// Three ways for the input to finish after one good frame. The tail is what is written between
// that frame and the closing of the pipe.
void tst_AuthInput::stdinEndKeepsTheToken_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("end of input") << QByteArray();
    // Nine bytes are announced and four follow, so the end arrives with a frame half read; that
    // remainder must not replace the token.
    QTest::newRow("end inside a frame") << lengthWord(9) + "half";
    QTest::newRow("a refused length") << lengthWord(orv::TokenFrameReader::kMaxTokenSize + 1) + "more";
}

void tst_AuthInput::stdinEndKeepsTheToken()
{
    QFETCH(QByteArray, tail);

    AuthInventory inventory;
    inventory.init();
    AuthConnectionManager* manager = inventory.connectionManager();
    Pipe pipe;
    manager->startStdinReader(pipe.fds[0]);
    pipe.write(tokenFrame("kept"));
    // Waits for the good frame to be taken in before the tail is sent, so a later loss of the
    // token can be blamed on the tail or the end.
    QTRY_VERIFY(manager->privilegesModel()->hasToken());
    pipe.write(tail);
    // A pipe reports its end once no write descriptor is open. This happens in all three rows, the
    // refused length included.
    pipe.closeWriteEnd();
    // The reader stops (a notifier left on at the end would spin) and the
    // token stays.
    QTRY_VERIFY(!manager->isStdinReaderActive());
    // Checked after the reader has stopped, so the steps it takes when stopping are covered as
    // well.
    QCOMPARE(QByteArray::fromStdString(manager->privilegesModel()->token()), QByteArray("kept"));
}

// Creates the application object that the event loop in the pipe tests needs. The moc output is
// included below because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(tst_AuthInput)
#include "tst_authinput.moc"
