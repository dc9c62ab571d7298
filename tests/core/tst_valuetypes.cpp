/*
 * Checks the value types that the settings store: how a File splits its path, compares and hashes,
 * and which bytes the files, lists and option maps become when saved. The stream operators are
 * registered first, since saving and loading go through Qt's type registry. Helpers turn values
 * into bytes and back, and files into short texts that the tables can compare. Damaged bytes,
 * lists built from paths and URLs, and the names of scan types are covered too.
 */
#include "core/file.h"
#include "core/scanoptions.h"
#include "core/scantask.h"

#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes of a value as the settings file stores it: through the stream
// operators registered under the type's name.
QByteArray saved(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Fails when the type has no registered operators. The text returned then matches no expected
    // hex, so the comparison shows the reason.
    if (!QMetaType::save(stream, value.userType(), value.constData()))
        return QByteArray("no stream operators");
    return bytes;
}

QVariant loaded(int type, const QByteArray& bytes)
{
    // Makes a default value of the type for the load to fill in place.
    QVariant value(type, nullptr);
    QDataStream stream(bytes);
    // The load's result tells just whether operators exist; bytes cut short show in the stream's
    // status. Either failure gives an invalid QVariant.
    if (!QMetaType::load(stream, type, value.data()) || stream.status() != QDataStream::Ok)
        return QVariant();
    return value;
}

// Gives dir|name|path|flags, with "-" for a flag not set: a readable directory /proc becomes
// "|proc|/proc|dr". The text is decoded as UTF-8, so names in other encodings have to be compared
// as bytes.
QString describe(const File& f)
{
    return QStringLiteral("%1|%2|%3|%4%5")
        .arg(QString::fromStdString(f.dir), QString::fromStdString(f.name), QString::fromStdString(f.path))
        .arg(f.isDir ? "d" : "-", f.isReadable ? "r" : "-");
}

QStringList paths(const FileList& list)
{
    QStringList out;
    for (const File& f : list)
        out << QString::fromStdString(f.path);
    return out;
}

} // namespace

class tst_ValueTypes : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the tests and their tables; without it saved() and loaded() would find no
    // operators.
    void initTestCase() { orv::registerStoredValueTypes(); }

    void fileFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // dir|name|path|flags

        const QString txt = m_dir.write("u/a.txt", "x");
        const QString sub = m_dir.mkdir("u/sub");
        const QString base = QFileInfo(txt).absolutePath();
        QTest::newRow("readable file") << txt << QStringLiteral("%1|a.txt|%2|-r").arg(base, txt);
        QTest::newRow("directory") << sub << QStringLiteral("%1|sub|%2|dr").arg(base, sub);
        // The split works on the text alone; just the two flags depend on what is on the disk.
        QTest::newRow("missing path still split") << "/no/such/thing" << "/no/such|thing|/no/such/thing|--";
        // The dir is empty here, not "/", so that dir, "/" and name joined give the path again.
        QTest::newRow("directly under the root") << "/proc" << "|proc|/proc|dr";
        // The root has neither dir nor name; its path alone identifies it.
        QTest::newRow("root") << "/" << "||/|dr";

        const QString locked = m_dir.write("u/locked", "x");
        ::chmod(QFile::encodeName(locked).constData(), 0);
        // Root may read a file whatever its mode, so the row would fail for that user.
        if (::geteuid() != 0)
            QTest::newRow("unreadable file") << locked << QStringLiteral("%1|locked|%2|--").arg(base, locked);
    }
    void fileFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(describe(File(path)), expected);
        // The byte form agrees.
        QCOMPARE(describe(File::atPath(QFile::encodeName(path))), expected);
    }

    // A relative path is kept as given while its dir is made absolute against the current
    // directory, so dir and name joined do not give the path here.
    void relativePathKeepsItsText()
    {
        const File f(QStringLiteral("rel/name"));
        QCOMPARE(QString::fromStdString(f.path), QStringLiteral("rel/name"));
        QCOMPARE(QString::fromStdString(f.dir), QDir::current().absoluteFilePath(QStringLiteral("rel")));
        QCOMPARE(QString::fromStdString(f.name), QStringLiteral("name"));
        QCOMPARE(describe(File::atPath("rel/name")), describe(f));
    }

    void fileFromBytes_data()
    {
        QTest::addColumn<File>("file");
        QTest::addColumn<QString>("expected");
        // The flags are taken from the caller, not looked up: a path that need not exist can be
        // readable, and /proc in the next row is not.
        QTest::newRow("path and flags") << File(std::string("/home/u/a.txt"), false, true) << "/home/u|a.txt|/home/u/a.txt|-r";
        QTest::newRow("under the root") << File(std::string("/proc"), true, false) << "|proc|/proc|d-";
        QTest::newRow("root") << File(std::string("/"), true, true) << "||/|dr";
        // A bare name has an empty dir, just like an entry of the root; the path tells the two
        // apart.
        QTest::newRow("bare name") << File(std::string("abc"), false, false) << "|abc|abc|--";
        QTest::newRow("dir and name") << File(std::string("/usr"), std::string("lib"), true, true) << "/usr|lib|/usr/lib|dr";
        QTest::newRow("dir path") << File::fromDirPath("/usr/lib") << "/usr|lib|/usr/lib|dr";
        // An empty path becomes "/", unlike the default File, whose path stays empty.
        QTest::newRow("empty dir path is the root") << File::fromDirPath("") << "||/|dr";
        QTest::newRow("default") << File() << "|||--";
    }
    void fileFromBytes()
    {
        QFETCH(File, file);
        QFETCH(QString, expected);
        QCOMPARE(describe(file), expected);
    }

    void equalityOrderAndHash()
    {
        const File ax(std::string("/a/x"), false, true);
        const File bx(std::string("/b/x"), false, false);
        QVERIFY(ax != bx);
        // Same name, different directories: neither sorts before the other, though they are not
        // equal. A container sorted by this order would take them for one key.
        QVERIFY(!(ax < bx) && !(bx < ax));
        QVERIFY(ax == File(std::string("/a/x"), true, false)); // only the path counts

        // Directories first, each kind in unsigned byte order, prefix first.
        FileList list{File(std::string("/d/a"), false, true), File(std::string("/d/B"), false, true),
                      File(std::string("/d/zz"), true, true), File(std::string("/d/\xc3\xa9"), false, true),
                      File(std::string("/d/ab"), false, true), File(std::string("/d/Sub"), true, true)};
        // Both directories come first. Then B (0x42) precedes a (0x61), "a" precedes the longer
        // "ab", and the accented letter, starting with byte 0xc3, comes last; compared as signed
        // bytes it would come first.
        std::sort(list.begin(), list.end());
        QCOMPARE(paths(list), QStringList({"/d/Sub", "/d/zz", "/d/B", "/d/a", "/d/ab", "/d/\u00e9"}));

        // The hash equals that of the path as a QString with seed 0, and the flags stay out of it,
        // as equal files must have equal hashes.
        QCOMPARE(qHash(ax), qHash(QStringLiteral("/a/x"), 0));
        QCOMPARE(qHash(ax), qHash(File(std::string("/a/x"), true, false)));
        // The length 9 keeps the NUL and the tail in the string; the hash covers just the part
        // before the NUL.
        const File zero(std::string("/a/x\0tail", 9), false, true);
        QCOMPARE(qHash(zero), qHash(QStringLiteral("/a/x"), 0));
        // The third file equals the first but for its readable flag, so two remain.
        QCOMPARE(QSet<File>({ax, bx, File(std::string("/a/x"), false, false)}).size(), 2);
    }

    // These bytes are the stored format: when a row has to change, values already saved no longer
    // read the same.
    void goldenBytes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("hex");
        const File proc(std::string("/proc"), true, true);
        const File spaced(std::string("/tmp/a b"), false, false);
        const File usr(std::string("/usr"), true, true);
        // A length of 4 bytes, the path's 5 bytes, then one byte for isDir. The readable flag is
        // not stored.
        QTest::newRow("File") << QVariant::fromValue(proc) << QByteArray("00000005" "2f70726f63" "01");
        QTest::newRow("FileList") << QVariant::fromValue(FileList{proc, spaced})
                                  << QByteArray("00000002" "00000005" "2f70726f63" "01"
                                                "00000008" "2f746d702f612062" "00");
        QTest::newRow("empty FileList") << QVariant::fromValue(FileList()) << QByteArray("00000000");
        // An option is stored by its name, not its number, so the enum can be reordered but not
        // renamed. Lengths count bytes of UTF-16: 8 letters of ScanBoot make 16, hex 10.
        QTest::newRow("ScanOptions") << QVariant::fromValue(ScanOptions{{ScanBoot, true}, {ScanUserFiles, false}})
                                     << QByteArray("00000002"
                                                   "00000010" "005300630061006e0042006f006f0074" "01"
                                                   "0000001a" "00530063" "0061006e" "00550073" "00650072" "00460069" "006c0065" "0073" "00");
        // Two flag bytes follow a path: the file's own isDir, then the value paired with it.
        QTest::newRow("ScanObjects") << QVariant::fromValue(ScanObjects{{usr, true}, {spaced, false}})
                                     << QByteArray("00000002" "00000004" "2f757372" "01" "01"
                                                   "00000008" "2f746d702f612062" "00" "00");
        // The entries are written from the last key to the first, so User comes before MBR.
        QTest::newRow("PersistentMap") << QVariant::fromValue(PersistentMap{{"MBR", true}, {"User", false}})
                                       << QByteArray("00000002" "00000008" "0055007300650072" "00"
                                                     "00000006" "004d00420052" "01");
    }
    void goldenBytes()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, hex);
        const QByteArray bytes = saved(value);
        QCOMPARE(bytes.toHex(), hex);
        // Read back and written again: the same bytes.
        const QVariant back = loaded(value.userType(), bytes);
        QVERIFY(back.isValid());
        // Compares bytes rather than values, since two files are equal by path alone and a lost
        // isDir would go unnoticed.
        QCOMPARE(saved(back).toHex(), hex);
    }

    void registeredNames()
    {
        const QList<QPair<const char*, int>> types{
            {"File", qMetaTypeId<File>()},           {"FileList", qMetaTypeId<FileList>()},
            {"ScanOptions", qMetaTypeId<ScanOptions>()}, {"ScanObjects", qMetaTypeId<ScanObjects>()},
            {"PersistentMap", qMetaTypeId<PersistentMap>()}, {"CustomMap", qMetaTypeId<CustomMap>()}};
        for (const auto& type : types) {
            // Both directions matter: the name is written from the type's id when saving and
            // looked up to find the type when loading.
            QCOMPARE(QMetaType::type(type.first), type.second);
            // The file records a value by this name.
            QCOMPARE(QByteArray(QMetaType::typeName(type.second)), QByteArray(type.first));
        }
    }

    // As the readable flag is not stored, a file read back counts as readable, even one saved as
    // unreadable.
    void readFileIsReadable()
    {
        const File unreadable(std::string("/home/u/a.txt"), false, false);
        const File back = loaded(qMetaTypeId<File>(), saved(QVariant::fromValue(unreadable))).value<File>();
        QCOMPARE(describe(back), QStringLiteral("/home/u|a.txt|/home/u/a.txt|-r"));
    }

    void unknownOptionNameReadsAsBoot()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // Written by hand as the count, then name and value in turn, because a ScanOptions
            // value cannot hold an unknown name.
            out << quint32(3) << QStringLiteral("ScanRunningProcesses") << false << QStringLiteral("Bogus") << true
                << QStringLiteral("scanuserfiles") << true;
        }
        const ScanOptions options = loaded(qMetaTypeId<ScanOptions>(), bytes).value<ScanOptions>();
        // Names match by exact case, so "scanuserfiles" is as unknown as "Bogus". Both become
        // ScanBoot and keep their values, and the list keeps the duplicate.
        QCOMPARE(options, (ScanOptions{{ScanRunningProcesses, false}, {ScanBoot, true}, {ScanBoot, true}}));
    }

    void damagedStreams_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray tenBytes(10, '\x01');
        // One complete file: length 2, the path "/a", and isDir not set.
        const QByteArray oneFile = QByteArray::fromHex("00000002" "2f61" "00");
        QTest::newRow("FileList huge count") << qMetaTypeId<FileList>() << QByteArray::fromHex("7fffffff") + tenBytes;
        // Read as a signed number, fffffffb is -5.
        QTest::newRow("FileList negative count") << qMetaTypeId<FileList>() << QByteArray::fromHex("fffffffb") + oneFile;
        // Announces two files but holds one, so the end of the data comes at the second.
        QTest::newRow("FileList cut short") << qMetaTypeId<FileList>() << QByteArray::fromHex("00000002") + oneFile;
        QTest::newRow("ScanOptions huge count") << qMetaTypeId<ScanOptions>() << QByteArray::fromHex("ffffffff") + tenBytes;
        QTest::newRow("ScanObjects huge count") << qMetaTypeId<ScanObjects>() << QByteArray::fromHex("ffffffff") + tenBytes;
        // The added byte completes the first pair; the second one is missing.
        QTest::newRow("ScanObjects cut short") << qMetaTypeId<ScanObjects>() << QByteArray::fromHex("00000002") + oneFile + "\x01";
        QTest::newRow("CustomMap huge count") << qMetaTypeId<CustomMap>() << QByteArray::fromHex("ffffffff") + tenBytes;
    }
    void damagedStreams()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QElapsedTimer timer;
        timer.start();
        // Loaded directly, since loaded() would discard the value on a bad stream status and its
        // content is what counts here.
        QVariant value(type, nullptr);
        QDataStream stream(bytes);
        // True even for damaged bytes: it says that the operators were found, not that the data
        // was good.
        QVERIFY(QMetaType::load(stream, type, value.data()));
        // A reader that believed the count would go on for minutes, or not
        // get the memory.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        // Nothing half-read survives; an empty list reads as empty stored data.
        QCOMPARE(saved(value).toHex(), QByteArray("00000000"));
    }

    void listBuilders()
    {
        const QString a = m_dir.write("lists/a b", "x");
        // Order and number of the paths are kept, also for one that does not exist.
        QCOMPARE(paths(fileListFromPaths({a, "/proc", "/no/such"})), QStringList({a, "/proc", "/no/such"}));
        QVERIFY(fileListFromPaths({}).isEmpty());

        const QList<QUrl> urls{QUrl("https://example.org/x"), QUrl::fromLocalFile(a), QUrl("ftp://h/y")};
        const FileList fromUrls = fileListFromUrls(urls);
        // Web and ftp addresses are dropped without a gap, so the list can be shorter than the one
        // passed in.
        QCOMPARE(paths(fromUrls), QStringList({a}));
        QVERIFY(fromUrls.first().isReadable);
        QVERIFY(hasLocalFiles(urls));
        QVERIFY(!hasLocalFiles({QUrl("https://example.org/x")}));
        QVERIFY(!hasLocalFiles({}));

        // A name that is not UTF-8 keeps its bytes, whatever else it holds;
        // a NUL byte names no file.
        const QByteArray name("bad\xff\xfe #%?\n.bin");
        // Built from bytes throughout, as a QString could not carry \xff and \xfe unchanged.
        const QByteArray odd = QFile::encodeName(QFileInfo(a).absolutePath()) + '/' + name;
        QVERIFY(m_dir.writeBytes(odd, "x"));
        // Everything but the slashes is percent-encoded; a bare # or ? would end the path and
        // start another part of the URL.
        const FileList fromBytes = fileListFromUrls({QUrl::fromEncoded("file://" + odd.toPercentEncoding("/")),
                                                     QUrl::fromEncoded("file:///tmp/a%00b")});
        // The second URL decodes to a path with a NUL byte and gives no entry.
        QCOMPARE(fromBytes.size(), 1);
        QCOMPARE(QByteArray::fromStdString(fromBytes.first().path), odd);
        QCOMPARE(QByteArray::fromStdString(fromBytes.first().name), name);
        QVERIFY(fromBytes.first().isReadable);
        QVERIFY(!fromBytes.first().isDir);
    }

    void scanTypeTexts()
    {
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::ExpressScan), QStringLiteral("ExpressScan"));
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::FullScan), QStringLiteral("FullScan"));
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::CustomScan), QStringLiteral("CustomScan"));
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::ScheduledScan), QStringLiteral("ScheduledScan"));
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::UnknownScan), QStringLiteral("UnknownScan"));
        // A number outside the named types gets the same text as UnknownScan.
        QCOMPARE(ScanTask::scanTypeToString(ScanTask::ScanType(6)), QStringLiteral("UnknownScan"));
    }

private:
    // Shared by the tests of the class, which keep to subdirectories of their own, "u" and
    // "lists".
    orvtest::TempDir m_dir;
};

QTEST_GUILESS_MAIN(tst_ValueTypes)
#include "tst_valuetypes.moc"
