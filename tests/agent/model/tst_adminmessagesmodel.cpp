// The administrator messages: which message is new, the five remembered in
// the store file across runs, the pictures saved for the notices, and the
// store's byte format, read back from a damaged file without harm.
#include "agent/model/adminmessagesmodel.h"

#include "tests/support/filesizelimit.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using orvtest::TempDir;

namespace {

const QString kGolden = QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/agent/admin_messages_v15");

ov::Message message(quint64 time, const std::string& text, const std::string& picture = std::string(),
                    const std::string& title = std::string())
{
    ov::Message m;
    m.set_acquisition_time(time);
    m.set_message(text);
    if (!picture.empty())
        m.set_logotype_bmp_file(picture);
    if (!title.empty())
        m.set_logotype_text(title);
    return m;
}

google::protobuf::RepeatedPtrField<ov::Message> batch(std::initializer_list<ov::Message> messages)
{
    google::protobuf::RepeatedPtrField<ov::Message> field;
    for (const ov::Message& m : messages)
        *field.Add() = m;
    return field;
}

QStringList texts(const AdminMessagesModel& model)
{
    QStringList list;
    for (const AdminMessageEntry& entry : model.entries())
        list << entry.text;
    return list;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A model over a private data location, with its signals written down.
struct Store
{
    explicit Store(const QString& location)
        : model(std::make_unique<AdminMessagesModel>(nullptr, location))
        , shown(model.get(), &AdminMessagesModel::adminMessage)
    {
    }
    QString imageAt(int i) const { return shown.at(i).at(4).toString(); }

    std::unique_ptr<AdminMessagesModel> model;
    QSignalSpy shown;
};

} // namespace

class tst_AdminMessagesModel : public QObject
{
    Q_OBJECT

private slots:
    void newOrRepeat_data()
    {
        QTest::addColumn<QList<quint64>>("times");
        QTest::addColumn<QStringList>("textsIn");
        QTest::addColumn<QStringList>("shownTexts");

        QTest::newRow("the same message twice in one batch")
            << QList<quint64>{5, 5} << QStringList{"a", "a"} << QStringList{"a"};
        QTest::newRow("the same text at another time")
            << QList<quint64>{5, 6} << QStringList{"a", "a"} << QStringList{"a", "a"};
        QTest::newRow("another text at the same time")
            << QList<quint64>{5, 5} << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("times that differ above the low 32 bits")
            << QList<quint64>{5, (quint64(1) << 32) + 5} << QStringList{"a", "a"} << QStringList{"a"};
    }
    void newOrRepeat()
    {
        QFETCH(QList<quint64>, times);
        QFETCH(QStringList, textsIn);
        QFETCH(QStringList, shownTexts);
        TempDir dir;
        Store store(dir.path());
        google::protobuf::RepeatedPtrField<ov::Message> messages;
        for (int i = 0; i < times.size(); ++i)
            *messages.Add() = message(times.at(i), textsIn.at(i).toStdString());
        store.model->updateAdminMessages(messages);
        QStringList shown;
        for (const QList<QVariant>& args : store.shown)
            shown << args.at(1).toString();
        QCOMPARE(shown, shownTexts);
    }

    // A repeat is a repeat whatever its picture, link or title; what the
    // signal carries is the first copy's.
    void signalAndRepeatWithOtherExtras()
    {
        TempDir dir;
        Store store(dir.path());
        ov::Message first = message(42, "Reboot at noon", std::string(), "IT desk");
        first.set_link_url("https://intranet.example/reboot");
        first.set_link_text("Details");
        ov::Message again = message(42, "Reboot at noon", "PICTURE", "Other title");
        again.set_link_url("https://elsewhere.example/");
        store.model->updateAdminMessages(batch({first}));
        store.model->updateAdminMessages(batch({again}));
        QCOMPARE(store.shown.count(), 1);
        QCOMPARE(store.shown.first(),
                 (QList<QVariant>{"IT desk", "Reboot at noon", "https://intranet.example/reboot", "Details", QString()}));
        // No picture, no folder.
        QVERIFY(!QFileInfo::exists(store.model->imagesPath()));
    }

    void pictureIsSavedUnchangedAndGoesWithTheModel()
    {
        TempDir dir;
        const std::string picture("BM\x00\x01\xff picture bytes", 19);
        Store store(dir.path());
        store.model->updateAdminMessages(batch({message(1, "with picture", picture)}));
        const QString path = store.imageAt(0);
        const QFileInfo info(path);
        QVERIFY(info.isAbsolute());
        QCOMPARE(info.absolutePath(), QDir(dir.path()).filePath("admin_images"));
        QVERIFY2(QRegularExpression("^image-\\w{6}$").match(info.fileName()).hasMatch(), qPrintable(path));
        QCOMPARE(fileBytes(path), QByteArray(picture.data(), int(picture.size())));
        store.model.reset();
        QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("admin_images")));
        // The store stays.
        QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath("admin_messages")));
    }

    void sixthMessageDropsTheOldestAndItsPicture()
    {
        TempDir dir;
        Store store(dir.path());
        for (int i = 1; i <= 6; ++i)
            store.model->updateAdminMessages(batch({message(i, "m" + std::to_string(i), "pic")}));
        QCOMPARE(store.shown.count(), 6);
        QCOMPARE(texts(*store.model), (QStringList{"m6", "m5", "m4", "m3", "m2"}));
        QVERIFY(!QFileInfo::exists(store.imageAt(0)));
        for (int i = 1; i < 6; ++i)
            QVERIFY(QFileInfo::exists(store.imageAt(i)));
        // The oldest is forgotten: it counts as new again.
        store.model->updateAdminMessages(batch({message(1, "m1")}));
        QCOMPARE(store.shown.count(), 7);
    }

    // Two messages with one time share one picture slot: trimming either
    // deletes the picture recorded last for that time.
    void pictureSlotIsSharedByTime()
    {
        TempDir dir;
        Store store(dir.path());
        store.model->updateAdminMessages(batch({message(9, "first", "p1"), message(9, "second", "p2")}));
        const QString firstPicture = store.imageAt(0);
        const QString secondPicture = store.imageAt(1);
        for (int i = 1; i <= 4; ++i)
            store.model->updateAdminMessages(batch({message(100 + i, "x" + std::to_string(i))}));
        QCOMPARE(texts(*store.model).last(), QStringLiteral("second"));
        QVERIFY(QFileInfo::exists(firstPicture));
        QVERIFY(!QFileInfo::exists(secondPicture));
    }

    void rememberedAcrossRuns()
    {
        TempDir dir;
        {
            Store store(dir.path());
            store.model->updateAdminMessages(batch({message(1, "one", "pic"), message(2, "two")}));
        }
        Store store(dir.path());
        QCOMPARE(texts(*store.model), (QStringList{"two", "one"}));
        // Its picture went with the last run; it is still no news.
        store.model->updateAdminMessages(batch({message(1, "one", "pic"), message(2, "two")}));
        QCOMPARE(store.shown.count(), 0);
        // A batch of repeats leaves the file alone.
        const QByteArray before = fileBytes(store.model->storePath());
        QVERIFY(QFile::remove(store.model->storePath()));
        store.model->updateAdminMessages(batch({message(1, "one")}));
        QVERIFY(!QFileInfo::exists(store.model->storePath()));
        QVERIFY(!before.isEmpty());
    }

    // A store written with more than five entries is read whole; the next
    // new message trims it to five.
    void longerStoreIsTrimmedByTheNextMessage()
    {
        TempDir dir;
        QList<AdminMessageEntry> seven;
        for (int i = 7; i >= 1; --i)
            seven << AdminMessageEntry{i, QStringLiteral("old%1").arg(i)};
        QVERIFY(writeFile(QDir(dir.path()).filePath("admin_messages"), AdminMessageStore::bytes(seven)));
        Store store(dir.path());
        QCOMPARE(store.model->entries().size(), 7);
        store.model->updateAdminMessages(batch({message(100, "new")}));
        QCOMPARE(texts(*store.model), (QStringList{"new", "old7", "old6", "old5", "old4"}));
        QList<AdminMessageEntry> onDisk;
        QFile file(store.model->storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(AdminMessageStore::read(&file, &onDisk));
        QCOMPARE(onDisk, store.model->entries());
    }

    // A full disk cuts the store's write short (a few hundred bytes, which
    // Qt's write buffer takes whole): the file keeps the last list, nothing
    // is left beside it, the message is still shown, and the next write with
    // room again stores it.
    void fullDiskKeepsTheStoredList()
    {
        TempDir dir;
        Store store(dir.path());
        store.model->updateAdminMessages(batch({message(1, "one"), message(2, "two")}));
        const QByteArray before = fileBytes(store.model->storePath());
        QVERIFY(!before.isEmpty());
        {
            orvtest::LogCapture log;
            orvtest::FileSizeLimit full(rlim_t(before.size() + 16));
            store.model->updateAdminMessages(batch({message(3, std::string(300, 'x'))}));
            QCOMPARE(log.count(QtWarningMsg), 1);
        }
        QCOMPARE(store.shown.count(), 3);
        QCOMPARE(fileBytes(store.model->storePath()), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"admin_messages"});

        store.model->updateAdminMessages(batch({message(4, "four")}));
        Store next(dir.path());
        QCOMPARE(texts(*next.model), (QStringList{"four", QString(300, 'x'), "two", "one"}));
    }

    // The first run: the data location does not exist yet.
    void storeIsWrittenIntoAMissingLocation()
    {
        TempDir dir;
        const QString location = QDir(dir.path()).filePath("not/there/yet");
        {
            Store store(location);
            store.model->updateAdminMessages(batch({message(3, "hello")}));
        }
        Store store(location);
        QCOMPARE(texts(*store.model), QStringList{"hello"});
    }

    // The byte format, against a file written by hand: null and empty texts
    // stay apart, text is UTF-16 big-endian (a surrogate pair too).
    void goldenBytes()
    {
        const QByteArray golden = fileBytes(kGolden);
        QVERIFY(!golden.isEmpty());
        QBuffer buffer;
        buffer.setData(golden);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QList<AdminMessageEntry> entries;
        QString error;
        QVERIFY2(AdminMessageStore::read(&buffer, &entries, &error), qPrintable(error));
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(0).time, qint32(0x12345678));
        QCOMPARE(entries.at(0).text, QStringLiteral("Maintenance tonight \u00fc\u20ac"));
        QCOMPARE(entries.at(1).time, qint32(-2));
        QVERIFY(entries.at(1).text.isEmpty() && !entries.at(1).text.isNull());
        QCOMPARE(entries.at(2).time, qint32(7));
        QVERIFY(entries.at(2).text.isNull());
        QCOMPARE(entries.at(3).time, std::numeric_limits<qint32>::min());
        QCOMPARE(entries.at(3).text, QString::fromUtf8("\xf0\x9f\x98\x80"));
        QCOMPARE(AdminMessageStore::bytes(entries), golden);
    }

    void damagedStore_data()
    {
        const QByteArray golden = fileBytes(kGolden);
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("short count") << golden.left(3);
        QTest::newRow("count without entries") << golden.left(4);
        QTest::newRow("cut inside a text") << golden.left(20);
        QTest::newRow("cut before the last entry") << golden.left(golden.size() - 12);
        QTest::newRow("huge count") << QByteArray::fromHex("fffffff0") + golden.mid(4);
        QTest::newRow("count just above the cap") << QByteArray::fromHex("000003e9") + golden.mid(4);
        QTest::newRow("text longer than the file") << QByteArray::fromHex("00000001 00000001 7ffffffe 0041");
        QTest::newRow("odd text length") << QByteArray::fromHex("00000001 00000001 00000003 004100");
        QTest::newRow("garbage") << QByteArray("this is not a data stream at all");
    }
    // A damaged store is an empty list (with a warning), the agent works on,
    // and the next new message writes a sound store.
    void damagedStore()
    {
        QFETCH(QByteArray, bytes);
        TempDir dir;
        QVERIFY(writeFile(QDir(dir.path()).filePath("admin_messages"), bytes));
        Store store(dir.path());
        QVERIFY(store.model->entries().isEmpty());
        store.model->updateAdminMessages(batch({message(0x12345678, "Maintenance tonight \u00fc\u20ac")}));
        QCOMPARE(store.shown.count(), 1);
        Store again(dir.path());
        QCOMPARE(texts(*again.model), QStringList{"Maintenance tonight \u00fc\u20ac"});
    }

    // Something other than a folder at the pictures' folder: the messages
    // are shown without their pictures, and one line, not one a message,
    // says what is there, a link named a link.
    void noFolderAtThePicturesPlace_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("said");
        QTest::newRow("a link to a folder") << "link to folder" << "is a link to ";
        QTest::newRow("a link to nothing") << "dangling link" << "is a link to ";
        QTest::newRow("a file") << "file" << "is not a folder";
        QTest::newRow("a named pipe") << "fifo" << "is a named pipe (FIFO)";
    }
    void noFolderAtThePicturesPlace()
    {
        QFETCH(QString, what);
        QFETCH(QString, said);
        TempDir dir;
        const QString images = dir.filePath(QStringLiteral("admin_images"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        if (what == QLatin1String("link to folder"))
            QVERIFY(QFile::link(elsewhere, images));
        else if (what == QLatin1String("dangling link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nothing")), images));
        else if (what == QLatin1String("file"))
            QVERIFY(writeFile(images, "a file"));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(images).constData(), 0600), 0);

        orvtest::LogCapture log;
        {
            Store store(dir.path());
            store.model->updateAdminMessages(batch({message(1, "first", "BM first"), message(2, "second", "BM two")}));
            QCOMPARE(store.shown.count(), 2);
            QCOMPARE(store.imageAt(0), QString());
            QCOMPARE(store.imageAt(1), QString());
        }
        const QStringList lines = log.joined().split(QLatin1Char('\n')).filter(QStringLiteral("admin_images"));
        QVERIFY2(lines.size() == 1, qPrintable(log.joined()));
        QVERIFY2(lines.first().contains(images + QLatin1Char(' ') + said), qPrintable(lines.first()));
        // Left as it was; nothing made where a link leads.
        QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QVERIFY(QFileInfo(images).isSymLink() || QFileInfo::exists(images));
        Store again(dir.path());
        QCOMPARE(texts(*again.model), (QStringList{"second", "first"}));
    }

    // Something other than a file at the store's place: a named pipe (an
    // open would wait for a writer for good), a device behind a link (a
    // read would never end). The model is made at once with an empty list,
    // says so in one line, and does not put its store there.
    void noFileAtTheStoresPlace_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("said");
        QTest::newRow("a named pipe") << "fifo" << "is a named pipe (FIFO)";
        QTest::newRow("a link to /dev/zero") << "/dev/zero" << "is a link to /dev/zero, which is not a regular file";
    }
    void noFileAtTheStoresPlace()
    {
        QFETCH(QString, what);
        QFETCH(QString, said);
        TempDir dir;
        const QString store = dir.filePath(QStringLiteral("admin_messages"));
        if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(what, store));
        const QFileInfo before(store);
        // A writer that comes, so that a model whose open waits on the pipe
        // goes on (and fails below) rather than hold the suite for good.
        const QByteArray fifo = QFile::encodeName(store);
        std::thread writer;
        if (what == QLatin1String("fifo")) {
            writer = std::thread([fifo] {
                const int fd = ::open(fifo.constData(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            });
        }
        const auto writerGone = qScopeGuard([&] {
            if (!writer.joinable())
                return;
            // The writer's open waits for a reader: this one.
            const int fd = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writer.join();
            if (fd >= 0)
                ::close(fd);
        });

        orvtest::LogCapture log;
        {
            Store model(dir.path());
            QVERIFY(model.model->entries().isEmpty());
            model.model->updateAdminMessages(batch({message(1, "first"), message(2, "second")}));
            QCOMPARE(model.shown.count(), 2);
        }
        const QStringList lines = log.joined().split(QLatin1Char('\n')).filter(QStringLiteral("admin_messages"));
        QVERIFY2(lines.size() == 1 && lines.first().contains(store + QLatin1Char(' ') + said), qPrintable(log.joined()));
        const QFileInfo after(store);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), false);
    }

    void capIsAccepted()
    {
        QList<AdminMessageEntry> many;
        for (int i = 0; i < int(AdminMessageStore::kMaxEntries); ++i)
            many << AdminMessageEntry{i, QString()};
        QBuffer buffer;
        buffer.setData(AdminMessageStore::bytes(many));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QList<AdminMessageEntry> read;
        QVERIFY(AdminMessageStore::read(&buffer, &read));
        QCOMPARE(read.size(), int(AdminMessageStore::kMaxEntries));
    }
};

QTEST_GUILESS_MAIN(tst_AdminMessagesModel)
#include "tst_adminmessagesmodel.moc"
