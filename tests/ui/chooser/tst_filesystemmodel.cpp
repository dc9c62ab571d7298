// The object chooser's directory model on a file-check link over a real
// socket: requests and their pairing by serial, the rows built from an answer,
// release in steps, byte-wise order, refusals and lost connections.
#include "core/file.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "tests/support/linktestutil.h"
#include "ui/chooser/filesystemmodel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using Request = fc::ClientMessage;
using Answer = fc::ServerMessage;

namespace {

using Entry = std::pair<std::string, fc::DirEntry::Type>;

fc::DirEntry::Type D = fc::DirEntry::DE_DIR;
fc::DirEntry::Type F = fc::DirEntry::DE_FILE;

// The link on one end of a socket pair; the test plays the daemon.
struct Daemon
{
    // Gives the link a connected socket whose other end the test holds. What the model sends is
    // read from the pair, and what feed() writes reaches the link as if a daemon had answered.
    Daemon()
    {
        // The peer on this socket pair is the test process itself, so the check is replaced by one
        // that accepts it. This comes before attach() so that it is in force when the connection
        // appears.
        link.setPeerCheck([](const QLocalSocket&) { return true; });
        pair.attach(socket);
    }

    // Requests written since the last call.
    QList<Request> requests() { return linktest::messagesOf<Request>(pair.readAvailable()); }
    // Empties the whole buffer, so earlier unread requests are lost and a second call returns a
    // default Request. Keep the returned message when its serial is needed more than once, or use
    // requests() when several are waiting.
    Request lastRequest()
    {
        const QList<Request> sent = requests();
        return sent.isEmpty() ? Request() : sent.last();
    }

    // Sends one listing in which all entries share the same canRead value. The serial has to come
    // from a request that was read, because the model takes an answer by its serial. A failing
    // QVERIFY leaves this helper only, not the test that called it.
    void answer(uint serial, const QList<Entry>& entries, bool canRead = true)
    {
        Answer a;
        a.set_tag(Answer::LIST_DIR_RESPONSE);
        a.set_serial(serial);
        for (const Entry& e : entries) {
            fc::DirEntry* d = a.add_direntry();
            d->set_name(e.first);
            d->set_type(e.second);
            d->set_can_read(canRead);
        }
        QVERIFY(pair.feed(socket, linktest::frameOf(a)));
    }

    // A refusal has the same tag as a listing and differs by the error being set. An answer with
    // no entries and no error is an empty directory instead.
    void refuse(uint serial, ov::ErrorCode code = ov::EC_PERMISSION_DENIED)
    {
        Answer a;
        a.set_tag(Answer::LIST_DIR_RESPONSE);
        a.set_serial(serial);
        a.mutable_error()->set_code(code);
        QVERIFY(pair.feed(socket, linktest::frameOf(a)));
    }

    // Asks for `path` through the model and answers with `entries`.
    void open(FileSystemModel& model, const char* path, const QList<Entry>& entries, bool canRead = true)
    {
        // The request must be sent before lastRequest() reads it, and that read also discards any
        // older request still in the buffer. The rows are not released yet when this returns; use
        // fetchAll() for that.
        model.setDir(File::fromDirPath(path));
        answer(lastRequest().serial(), entries, canRead);
    }

    // The link is built from the addresses of socket and privileges, so both are declared before
    // it and outlive it.
    QLocalSocket socket;
    PrivilegesModel privileges;
    FcIPCLink link{&socket, &privileges, nullptr};
    orvtest::SocketPair pair;
};

// Counting from 100000 keeps all the names equally long, so their byte order is also their numeric
// order: f100000 comes first, and with a count of 30 f100029 comes last.
QList<Entry> numbered(int count, const char* prefix = "f", fc::DirEntry::Type type = fc::DirEntry::DE_FILE)
{
    QList<Entry> out;
    for (int i = 0; i < count; ++i)
        out << Entry(prefix + std::to_string(100000 + i), type);
    return out;
}

// A listing releases no rows by itself, so tests call this before they look at rows by number. The
// loop ends when the model reports that nothing is left to release.
void fetchAll(FileSystemModel& model)
{
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
}

// Covers the released rows only; entries still held back by the model are missing from the list.
QStringList names(const FileSystemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row).data().toString();
    return out;
}

// Sorted, so that two selections compare equal when they hold the same entries, in whatever rows
// these stand.
QStringList paths(const QModelIndexList& indexes)
{
    QStringList out;
    for (const QModelIndex& index : indexes)
        out << index.data(FileSystemModel::PathRole).toString();
    out.sort();
    return out;
}

} // namespace

// Each test builds its own Daemon first and the model after it, so that the model is destroyed
// while the link it uses still exists.
class tst_FileSystemModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as QVariants, so File has to be known to the meta-type
        // system before a spy records one. initTestCase() runs once, ahead of all the tests.
        qRegisterMetaType<File>("File");
    }

    void requestCarriesPathAndSerial()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        // The next request takes the following number, 42. The counter belongs to the class and
        // not to one link, so the other tests read serials from the requests rather than assume
        // them.
        FcIPCLink::setLastSerialForTesting(41);
        model.setDir(File::fromDirPath("/usr/share"));
        const Request r = d.lastRequest();
        QCOMPARE(r.tag(), Request::LIST_DIR_REQUEST);
        QCOMPARE(r.serial(), 42u);
        QCOMPARE(r.path(), std::string("/usr/share"));
        QCOMPARE(model.pendingCount(), 1);
        // Nothing changes before the answer.
        QCOMPARE(model.currentDir().path, std::string());
        QCOMPARE(model.rowCount(), 0);
    }

    // Paths from the editable recent places may carry empty or "." steps.
    void requestedPathIsCleaned_data()
    {
        QTest::addColumn<QByteArray>("asked");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("trailing slash") << QByteArray("/tmp/") << QByteArray("/tmp");
        QTest::newRow("double slashes") << QByteArray("//usr//lib//") << QByteArray("/usr/lib");
        QTest::newRow("dot") << QByteArray("/usr/./lib/.") << QByteArray("/usr/lib");
        QTest::newRow("only slashes") << QByteArray("///") << QByteArray("/");
        // A ".." step must not be removed as text: where the directory before it is a symbolic
        // link, its parent is not the one the text suggests.
        QTest::newRow("dot dot stays") << QByteArray("/usr/../etc") << QByteArray("/usr/../etc");
        QTest::newRow("clean") << QByteArray("/usr/lib") << QByteArray("/usr/lib");
    }

    void requestedPathIsCleaned()
    {
        QFETCH(QByteArray, asked);
        QFETCH(QByteArray, sent);
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        // Built from the raw bytes and two flags instead of fromDirPath(), so the uncleaned path
        // itself is handed to setDir().
        model.setDir(File(asked.toStdString(), true, true));
        const Request r = d.lastRequest();
        QCOMPARE(QByteArray::fromStdString(r.path()), sent);
        d.answer(r.serial(), {Entry("x", F)});
        QCOMPARE(QByteArray::fromStdString(model.currentDir().path), sent);
        fetchAll(model);
        // The cleaned path is also the base for the paths of the rows. The root already ends in a
        // slash, so its child is /x and not //x.
        const QByteArray child = sent == "/" ? QByteArray("/x") : sent + "/x";
        QCOMPARE(model.index(0).data(FileSystemModel::PathRole).toByteArray(), child);
    }

    // The tester checks the model's signals and indexes while the calls below take it through the
    // changes it can make: release, sorting with a selection, a refusal, a repeated listing and an
    // empty one. Add a call here when the model gains a new way to change its rows.
    void modelTester()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QItemSelectionModel selection(&model);

        // 250 entries need three release steps, so the tester sees several insertions and not just
        // one.
        d.open(model, "/usr", numbered(180, "f") + numbered(70, "d", D));
        fetchAll(model);
        selection.select(model.index(3), QItemSelectionModel::Select);
        model.sort(0, Qt::DescendingOrder);
        model.sort(0, Qt::AscendingOrder);
        // A refused request must leave rows and selection as they are, which the tester and the
        // selection model follow here.
        model.setDir(File::fromDirPath("/nope"));
        d.refuse(d.lastRequest().serial());
        // The changed flag makes the model ask for /usr again, and the next line answers that
        // request with a much shorter list.
        model.setHiddenFilesVisible(true);
        d.answer(d.lastRequest().serial(), {Entry(".a", F), Entry("b", D)});
        d.open(model, "/", {});
        QCOMPARE(model.rowCount(), 0);
    }

    void fetchMoreSteps()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        d.open(model, "/big", numbered(250));
        // entryCount() tells what the answer held and rowCount() what has been released to views,
        // so right after a listing they are 250 and 0.
        QCOMPARE(model.entryCount(), 250);
        QCOMPARE(model.rowCount(), 0);
        QList<int> counts;
        while (model.canFetchMore(QModelIndex())) {
            model.fetchMore(QModelIndex());
            counts << model.rowCount();
        }
        // Steps of 100 rows, the last one shortened to the 50 that remain.
        QCOMPARE(counts, QList<int>({100, 200, 250}));
        QCOMPARE(inserted.count(), 3);
        // The third insertion announces rows 200 to 249, both ends included, as the Qt model
        // signals require.
        QCOMPARE(inserted.at(2).at(1).toInt(), 200);
        QCOMPARE(inserted.at(2).at(2).toInt(), 249);
        // A child index is no parent of rows.
        QVERIFY(!model.canFetchMore(model.index(0)));
        // The list is flat. If a row reported children, a view would try to load more below it.
        QCOMPARE(model.rowCount(model.index(0)), 0);
    }

    void entryFiles_data()
    {
        QTest::addColumn<QByteArray>("dir");
        QTest::addColumn<QByteArray>("childPath");
        QTest::newRow("root") << QByteArray("/") << QByteArray("/bin");
        QTest::newRow("usr") << QByteArray("/usr") << QByteArray("/usr/bin");
    }

    void entryFiles()
    {
        QFETCH(QByteArray, dir);
        QFETCH(QByteArray, childPath);
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        // The single directory entry lets the test check both spellings of a child path: "/" gives
        // /bin without a second slash, and /usr gives /usr/bin.
        d.open(model, dir.constData(), {Entry("bin", D)});
        fetchAll(model);
        const QModelIndex index = model.index(0);
        QCOMPARE(index.data().toString(), QStringLiteral("bin"));
        QCOMPARE(index.data(FileSystemModel::PathRole).toByteArray(), childPath);
        const File file = index.data(FileSystemModel::FileRole).value<File>();
        QCOMPARE(QByteArray::fromStdString(file.path), childPath);
        QCOMPARE(file.name, std::string("bin"));
        QVERIFY(file.isDir);
        QVERIFY(file.isReadable);
        QVERIFY(!index.data(Qt::ToolTipRole).isValid());
        // There is one row, so row 1 yields an invalid index, and reading data through it has to
        // give an invalid value.
        QVERIFY(!model.index(1).data().isValid());
        QCOMPARE(model.flags(index) & Qt::ItemIsSelectable, Qt::ItemIsSelectable);
        QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    }

    // Only a real directory is one here; unreadable directories are marked
    // unless an administrator token lets the daemon open them.
    void accessibility_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("canRead");
        QTest::addColumn<bool>("isDir");
        QTest::addColumn<bool>("withoutToken");
        QTest::addColumn<bool>("withToken");
        QTest::newRow("readable dir") << int(D) << true << true << true << true;
        QTest::newRow("unreadable dir") << int(D) << false << true << false << true;
        QTest::newRow("unreadable file") << int(F) << false << false << true << true;
        // A link to a directory counts as no directory, so it is neither marked as inaccessible
        // nor opened, although canRead is false.
        QTest::newRow("link to dir") << int(fc::DirEntry::DE_LINK_TO_DIR) << false << false << true << true;
        QTest::newRow("link to file") << int(fc::DirEntry::DE_LINK_TO_FILE) << true << false << true << true;
    }

    void accessibility()
    {
        QFETCH(int, type);
        QFETCH(bool, canRead);
        QFETCH(bool, isDir);
        QFETCH(bool, withoutToken);
        QFETCH(bool, withToken);
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        d.open(model, "/srv", {Entry("e", fc::DirEntry::Type(type))}, canRead);
        fetchAll(model);
        const QModelIndex index = model.index(0);
        QCOMPARE(index.data(FileSystemModel::FileRole).value<File>().isDir, isDir);
        QCOMPARE(index.data(FileSystemModel::AccessibleRole).toBool(), withoutToken);
        // The same index is read again without a new listing: accessibility follows the token of
        // the moment, so clearing the token brings the first answer back.
        d.privileges.setToken("t");
        QCOMPARE(index.data(FileSystemModel::AccessibleRole).toBool(), withToken);
        d.privileges.clear();
        QCOMPARE(index.data(FileSystemModel::AccessibleRole).toBool(), withoutToken);

        // Only a directory opens.
        d.requests();
        // The buffer was emptied just before, so the count below covers what this call sends: one
        // request for a directory, none for anything else.
        model.setDirByIndex(index);
        QCOMPARE(d.requests().size(), isDir ? 1 : 0);
    }

    void canReadAbsentMeansUnreadable()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        model.setDir(File::fromDirPath("/srv"));
        // Built by hand because the answer() helper sets can_read on all its entries. With the
        // field left out, the entry must be taken as unreadable, which also makes this directory
        // inaccessible without a token.
        Answer a;
        a.set_tag(Answer::LIST_DIR_RESPONSE);
        a.set_serial(d.lastRequest().serial());
        fc::DirEntry* e = a.add_direntry();
        e->set_name("x");
        e->set_type(D);
        QVERIFY(d.pair.feed(d.socket, linktest::frameOf(a)));
        fetchAll(model);
        QVERIFY(!model.index(0).data(FileSystemModel::FileRole).value<File>().isReadable);
        QVERIFY(!model.index(0).data(FileSystemModel::AccessibleRole).toBool());
    }

    // A name that is no name within the listed directory never becomes a row.
    void unusableNamesSkipped()
    {
        // Created before the model, so that the messages about skipped entries are captured from
        // the start.
        orvtest::LogCapture log;
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        // Without this, "..x" would be left out as a hidden entry, and the test could not show
        // that two leading dots alone do not make a name unusable.
        model.setHiddenFilesVisible(true);
        // Six of the eight names are unusable: the empty one, the two dot entries, two containing
        // a slash and one with a NUL byte. The length 4 is needed because the std::string
        // constructor would otherwise stop at the NUL.
        d.open(model, "/srv", {Entry("", F), Entry(".", D), Entry("..", D), Entry("a/b", F), Entry("../etc", D),
                               Entry(std::string("n\0ul", 4), F), Entry("ok", F), Entry("..x", F)});
        fetchAll(model);
        QCOMPARE(names(model), QStringList({"..x", "ok"}));
        // Counts one message per skipped entry, matched by category and opening words, so other
        // log output does not disturb the number.
        int skipped = 0;
        for (const orvtest::LogEntry& e : log.entries())
            skipped += e.category == QLatin1String("GUI") && e.text.startsWith(QLatin1String("Directory entry skipped"));
        QCOMPARE(skipped, 6);
    }

    void hiddenEntries()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        d.open(model, "/home/u", {Entry(".profile", F), Entry("docs", D)});
        fetchAll(model);
        QCOMPARE(names(model), QStringList({"docs"}));

        // Showing hidden files is done with a new request for the current directory, so the rows
        // change when its answer arrives and not in this call.
        model.setHiddenFilesVisible(true);
        const Request again = d.lastRequest();
        QCOMPARE(again.path(), std::string("/home/u"));
        d.answer(again.serial(), {Entry(".profile", F), Entry("docs", D)});
        fetchAll(model);
        // docs precedes .profile although a dot sorts before a letter, because directories come
        // ahead of files.
        QCOMPARE(names(model), QStringList({"docs", ".profile"}));

        // The flag set again without a change lists again all the same.
        model.setHiddenFilesVisible(true);
        QCOMPARE(d.requests().size(), 1);
    }

    void hiddenFlagBeforeFirstListing()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        model.setDir(File::fromDirPath("/home/u"));
        const uint serial = d.lastRequest().serial();
        // Nothing is current yet: no request for an empty path.
        model.setHiddenFilesVisible(true);
        QCOMPARE(d.requests().size(), 0);
        // The request went out before the flag was set, yet .profile is shown: the flag in force
        // when the answer is taken decides, not the one at the time of asking.
        d.answer(serial, {Entry(".profile", F)});
        fetchAll(model);
        QCOMPARE(names(model), QStringList({".profile"}));
    }

    // The parent is asked for like any other directory: /usr leads to "/", and /usr/share/doc to
    // /usr/share. At the root there is nothing above, so no request may be sent.
    void goUp()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        d.open(model, "/", {Entry("usr", D)});
        model.goUp();
        QCOMPARE(d.requests().size(), 0);

        d.open(model, "/usr", {});
        model.goUp();
        QCOMPARE(d.lastRequest().path(), std::string("/"));
        d.open(model, "/usr/share/doc", {});
        model.goUp();
        QCOMPARE(d.lastRequest().path(), std::string("/usr/share"));
    }

    void inRootPos_data()
    {
        // The whole sequence is opened, but the expectation concerns its last step.
        QTest::addColumn<QByteArrayList>("opened");
        QTest::addColumn<QString>("emitted"); // for the last opening: "", "true" or "false"
        QTest::newRow("root to usr") << QByteArrayList{"/", "/usr"} << "false";
        QTest::newRow("usr to root") << QByteArrayList{"/usr", "/"} << "true";
        // Opening the root reports true even when it was current already, whereas a move between
        // two directories below the root reports nothing. The first opening outside the root
        // reports false, so a listener learns its starting state.
        QTest::newRow("root again") << QByteArrayList{"/", "/"} << "true";
        QTest::newRow("usr to usr/bin") << QByteArrayList{"/usr", "/usr/bin"} << "";
        QTest::newRow("first opening of home") << QByteArrayList{"/home/u"} << "false";
    }

    void inRootPos()
    {
        QFETCH(QByteArrayList, opened);
        QFETCH(QString, emitted);
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QSignalSpy spy(&model, &FileSystemModel::inRootPosChanged);
        for (const QByteArray& path : opened) {
            // Forgets the signals of the earlier openings, so that what remains after the loop
            // belongs to the last one.
            spy.clear();
            d.open(model, path.constData(), {});
        }
        // Turns "no signal" into an empty string, so that the table can tell silence apart from a
        // reported false.
        QCOMPARE(spy.isEmpty() ? QString() : (spy.at(0).at(0).toBool() ? "true" : "false"), emitted);
        QVERIFY(spy.count() <= 1);
    }

    void directoryOpenedReportsPreviousAndNew()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QSignalSpy opened(&model, &FileSystemModel::directoryOpened);
        d.open(model, "/usr", {});
        d.open(model, "/etc", {});
        QCOMPARE(opened.count(), 2);
        // Before the first listing the current directory is a File with an empty path, and that is
        // what the signal passes as the previous one. The pair matches the arguments of
        // FileHistoryModel::onDirOpened, which gives no Back step for it.
        QCOMPARE(opened.at(0).at(0).value<File>().path, std::string());
        QCOMPARE(opened.at(0).at(1).value<File>().path, std::string("/usr"));
        QCOMPARE(opened.at(1).at(0).value<File>().path, std::string("/usr"));
        QCOMPARE(opened.at(1).at(1).value<File>().path, std::string("/etc"));
        QCOMPARE(model.pendingCount(), 0);
    }

    // Asked for by a path the local file system does not know (only the
    // daemon sees it): once listed, it is a directory.
    void listedDirectoryIsADirectory()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        const File hidden(QStringLiteral("/nonexistent-for-this-user/private"));
        // Guards the premise of the test. If the File already counted as a directory, the check
        // after the listing would prove nothing.
        QVERIFY(!hidden.isDir);
        model.setDir(hidden);
        d.answer(d.lastRequest().serial(), {});
        QVERIFY(model.currentDir().isDir);
        QCOMPARE(model.currentDir().path, hidden.path);
    }

    void refusal_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("no such entry") << int(ov::EC_NO_SUCH_ENTRY);
        QTest::newRow("permission denied") << int(ov::EC_PERMISSION_DENIED);
        QTest::newRow("not a directory") << int(ov::EC_NOT_A_DIRECTORY);
    }

    // After a refusal the user stays in the old directory, so its entries, the number of released
    // rows and the current path must all survive. The model may therefore drop the old listing
    // only once a usable answer has arrived.
    void refusal()
    {
        QFETCH(int, code);
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        d.open(model, "/usr", numbered(120));
        // Releases 100 of the 120 rows. The partly loaded state makes a silent reload visible,
        // since a fresh listing would start again at 0 rows.
        model.fetchMore(QModelIndex());
        QSignalSpy refused(&model, &FileSystemModel::directoryDidNotBeOpen);
        QSignalSpy opened(&model, &FileSystemModel::directoryOpened);
        // Created after /usr has been opened, so that the reset caused by that listing is not
        // counted.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.setDir(File::fromDirPath("/root"));
        const uint serial = d.lastRequest().serial();
        d.refuse(serial, ov::ErrorCode(code));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).value<File>().path, std::string("/root"));
        QCOMPARE(model.currentDir().path, std::string("/usr"));
        QCOMPARE(model.rowCount(), 100);
        QCOMPARE(model.entryCount(), 120);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(reset.count(), 0);

        // The same serial again, and an answer to it, are not ours any more.
        d.refuse(serial, ov::ErrorCode(code));
        // The first refusal has used up the serial. If it were still known, this late listing
        // would replace /usr with a single entry.
        d.answer(serial, {Entry("x", F)});
        QCOMPARE(refused.count(), 1);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(model.entryCount(), 120);
    }

    // Nothing answers what a lost connection leaves open: those requests are
    // dropped, quietly (no refusal to show), and a late answer is not taken.
    void lostConnectionDropsPending()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        d.open(model, "/usr", {Entry("a", F)});
        QSignalSpy refused(&model, &FileSystemModel::directoryDidNotBeOpen);
        QSignalSpy dropped(&model, &FileSystemModel::requestDropped);
        model.setDir(File::fromDirPath("/etc"));
        model.setDir(File::fromDirPath("/var"));
        // Requests do not replace one another: a second setDir() leaves the first one pending, so
        // the loss of the connection has two to drop.
        QCOMPARE(model.pendingCount(), 2);

        d.pair.close();
        // The loss is noticed through the event loop, so the test waits for the signals instead of
        // comparing at once.
        QTRY_COMPARE(dropped.count(), 2);
        // Once each, though both the socket's loss and the link report it.
        QCoreApplication::processEvents();
        QCOMPARE(dropped.count(), 2);
        QCOMPARE(model.pendingCount(), 0);
        QCOMPARE(refused.count(), 0);
        QCOMPARE(model.currentDir().path, std::string("/usr"));

        // While disconnected a request fails at once, just as quietly.
        model.setDir(File::fromDirPath("/opt"));
        // Waits as well, so the test holds whether the drop is reported inside setDir() or from
        // the event loop.
        QTRY_COMPARE(dropped.count(), 3);
        QCOMPARE(dropped.at(2).at(0).value<File>().path, std::string("/opt"));
        QCOMPARE(refused.count(), 0);
    }

    // The connection stays up here, unlike in the test before, so the late answer really does
    // reach the link. The model has to ignore it because it no longer knows the serial, and the
    // current directory stays empty.
    void dropPendingRequests()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QSignalSpy dropped(&model, &FileSystemModel::requestDropped);
        model.setDir(File::fromDirPath("/etc"));
        const uint serial = d.lastRequest().serial();
        model.dropPendingRequests();
        QCOMPARE(dropped.count(), 1);
        d.answer(serial, {Entry("x", F)});
        QCOMPARE(model.currentDir().path, std::string());
    }

    // Every chooser open at once shares the link; each takes only the answers
    // to its own requests, whatever order they come in.
    void serialIsolation()
    {
        Daemon d;
        FileSystemModel first(&d.link, &d.privileges);
        FileSystemModel second(&d.link, &d.privileges);
        QSignalSpy firstOpened(&first, &FileSystemModel::directoryOpened);
        QSignalSpy secondOpened(&second, &FileSystemModel::directoryOpened);
        QSignalSpy firstRefused(&first, &FileSystemModel::directoryDidNotBeOpen);
        QSignalSpy secondRefused(&second, &FileSystemModel::directoryDidNotBeOpen);

        first.setDir(File::fromDirPath("/a"));
        second.setDir(File::fromDirPath("/b"));
        second.setDir(File::fromDirPath("/c"));
        // Reads all the requests at once, since lastRequest() would throw the first two away. They
        // stand in the order sent: 0 is /a from the first model, 1 is /b and 2 is /c, both from
        // the second.
        const QList<Request> sent = d.requests();
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.at(0).serial() != sent.at(1).serial());

        // The second request is answered ahead of the first. Both models see the message on the
        // shared link, and the one that did not ask must not report an opening.
        d.answer(sent.at(1).serial(), {Entry("in-b", F)});
        QCOMPARE(firstOpened.count(), 0);
        QCOMPARE(secondOpened.count(), 1);
        d.refuse(sent.at(2).serial());
        QCOMPARE(firstRefused.count(), 0);
        QCOMPARE(secondRefused.count(), 1);
        d.answer(sent.at(0).serial(), {Entry("in-a", F)});
        QCOMPARE(firstOpened.count(), 1);
        QCOMPARE(secondOpened.count(), 1);
        // A serial nobody sent.
        d.answer(sent.at(2).serial() + 100, {Entry("stray", F)});
        fetchAll(first);
        fetchAll(second);
        QCOMPARE(names(first), QStringList({"in-a"}));
        QCOMPARE(names(second), QStringList({"in-b"}));
        QCOMPARE(first.currentDir().path, std::string("/a"));
        QCOMPARE(second.currentDir().path, std::string("/b"));
    }

    // The answer that arrives last decides the current directory, not the request made last. /b is
    // asked for last but answered first, so the model ends in /a.
    void answersTakenInArrivalOrder()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        model.setDir(File::fromDirPath("/a"));
        model.setDir(File::fromDirPath("/b"));
        const QList<Request> sent = d.requests();
        d.answer(sent.at(1).serial(), {});
        d.answer(sent.at(0).serial(), {});
        QCOMPARE(model.currentDir().path, std::string("/a"));
    }

    // Directories first, then names as unsigned bytes (upper case before lower
    // case, ASCII before multi-byte characters, a prefix before what it begins).
    void byteWiseOrder()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        // The two accented characters are written as UTF-8 bytes. Their first byte, 0xC3, is above
        // all ASCII letters when read as unsigned; compared as signed char it would be negative
        // and sort first.
        d.open(model, "/x", {Entry("\xc3\xa9t\xc3\xa9", F), Entry("ab", F), Entry("a", F), Entry("B", F),
                             Entry("zdir", D), Entry("Adir", D), Entry("_", F)});
        fetchAll(model);
        // By first byte the files order as B (0x42), _ (0x5F), a (0x61) and 0xC3, and ab follows
        // its own prefix a.
        const QStringList ascending{"Adir", "zdir", "B", "_", "a", "ab", QString::fromUtf8("\xc3\xa9t\xc3\xa9")};
        QCOMPARE(names(model), ascending);
        model.sort(0, Qt::DescendingOrder);
        QStringList descending = ascending;
        // Descending is the exact reverse, so the directories move to the end instead of staying
        // on top.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(names(model), descending);
    }

    // Sorting moves the entries to other rows, so the test compares paths and not row numbers. The
    // model must carry its persistent indexes along, since the selection and the current index
    // depend on them.
    void sortKeepsSelection()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QItemSelectionModel selection(&model);
        d.open(model, "/x", numbered(30, "f") + numbered(20, "d", D));
        fetchAll(model);
        // Rows 0 to 19 are directories and 20 to 49 files. The choice takes both ends of the list
        // and both sides of that boundary, where a wrongly mapped row would show.
        for (int row : {0, 7, 19, 20, 49})
            selection.select(model.index(row), QItemSelectionModel::Select);
        // NoUpdate moves the current index without touching the selection, so the two are checked
        // independently.
        selection.setCurrentIndex(model.index(20), QItemSelectionModel::NoUpdate);
        const QStringList selected = paths(selection.selectedRows());
        const QString current = selection.currentIndex().data(FileSystemModel::PathRole).toString();

        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(paths(selection.selectedRows()), selected);
        QCOMPARE(selection.currentIndex().data(FileSystemModel::PathRole).toString(), current);
        // Proves that the order really changed: the last of the 30 files is now on top. Without
        // this check, a sort that did nothing would pass as well.
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("f100029"));
        model.sort(0, Qt::AscendingOrder);
        QCOMPARE(paths(selection.selectedRows()), selected);
    }

    // A selected entry that the sort moves beyond the rows released so far:
    // the rows up to it are released, so the selection stays on it.
    void sortMovesSelectionBeyondLoadedRows()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QItemSelectionModel selection(&model);
        d.open(model, "/x", numbered(240, "f") + numbered(10, "d", D));
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), 100);
        selection.select(model.index(0), QItemSelectionModel::Select); // the first directory
        // Directory d100000 moves from the first to the last of 250 places, although 100 rows are
        // released. An index to an unreleased row would be invalid, so the sort has to release the
        // rows up to 249.
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(model.rowCount(), 250);
        QCOMPARE(paths(selection.selectedRows()), QStringList({"/x/d100000"}));
        QCOMPARE(selection.selectedRows().at(0).row(), 249);
    }

    void newListingReplacesOld()
    {
        Daemon d;
        FileSystemModel model(&d.link, &d.privileges);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        d.open(model, "/a", numbered(150));
        fetchAll(model);
        d.open(model, "/b", {Entry("only", F)});
        // One reset per listing. The new list again starts with no released rows, even though all
        // 150 rows of the old one had been shown.
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.entryCount(), 1);
    }
};

// The generated main() creates the application object, without which the socket traffic and the
// waiting QTRY checks would have no event loop.
QTEST_MAIN(tst_FileSystemModel)
#include "tst_filesystemmodel.moc"
