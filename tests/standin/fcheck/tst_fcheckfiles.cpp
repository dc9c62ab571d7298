// The file side of the file-check stand-in: test-threat recognition, the tree
// walk of a scan task, directory listings and the sandbox that confines every
// change to files. Test threats are written here at run time.
#include "standin/fcheck/dirlisting.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/sandbox.h"
#include "standin/fcheck/testthreats.h"
#include "standin/fcheck/treewalker.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using orv::TreeWalker;

namespace {

// Gives the file system's byte form of a path, which both the orv functions and the C calls below
// take.
QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

// Every item of a walk, as "F path" or "S path error".
QStringList walkAll(TreeWalker& walker, const QString& base)
{
    // Runs the walker to its end, so a second call on the same walker has nothing left to collect.
    QStringList out;
    TreeWalker::Item item;
    while (walker.next(&item)) {
        QString path = QFile::decodeName(item.path);
        // The temporary directory has a new name on each run; writing "~" for it lets the expected
        // lists be constants. A path outside base, such as "relative", stays as it is.
        if (path.startsWith(base))
            path = QLatin1Char('~') + path.mid(base.size());
        out.append(item.kind == TreeWalker::Item::File
                       ? QStringLiteral("F ") + path
                       : QStringLiteral("S %1 %2").arg(path).arg(int(item.error)));
    }
    return out;
}

// Reduces each entry to "name:type:can_read", so a readable plain file becomes "file:2:1". A set
// is used because the order of a listing is not part of the check. Bytes that are not UTF-8 are
// lost in fromStdString, so a raw name needs a check of its own.
QSet<QString> names(const fc::ServerMessage& answer)
{
    QSet<QString> out;
    for (const fc::DirEntry& entry : answer.direntry())
        out.insert(QStringLiteral("%1:%2:%3")
                       .arg(QString::fromStdString(entry.name()))
                       .arg(int(entry.type()))
                       .arg(entry.can_read() ? 1 : 0));
    return out;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Tests that compare a whole tree or listing build their own TempDir, so files left by
// other tests cannot show up in the result.
class tst_FcheckFiles : public QObject
{
    Q_OBJECT
private slots:
    void recognisesTestThreats_data();
    void recognisesTestThreats();
    void scanErrorsOfUnscannableFiles();
    void curingRemovesOnlyMarkerLines();
    void walkVisitsTreesInByteOrder();
    void walkReportsIncludedPathsItCannotScan();
    void listsDirectories();
    void listingErrors_data();
    void listingErrors();
    void sandboxConfinesChanges();
    void scanTaskRunsThroughItsStates();
    void scanTaskInterrupted();
    void scanTaskTakesIncludedLinksForWhatTheyName();

private:
    // Shared by recognisesTestThreats, scanErrorsOfUnscannableFiles and listingErrors, so the
    // names they write in it must not clash.
    orvtest::TempDir m_dir;
};

void tst_FcheckFiles::recognisesTestThreats_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("viruses"); // "name/type"
    QTest::addColumn<bool>("incurable");

    const QByteArray eicar = orv::eicarTestString();
    // Detections of the test string are expected with type number 1.
    const QString eicarName = orv::eicarThreatName() + QStringLiteral("/1");
    QTest::newRow("clean") << QByteArray("hello\nworld\n") << QStringList() << false;
    QTest::newRow("test string alone") << eicar << QStringList{eicarName} << true;
    QTest::newRow("test string inside") << QByteArray("abc") + eicar + "def" << QStringList{eicarName} << true;
    // The filler takes up the whole scanned head, so the test string starts at the first byte past
    // it and must go unnoticed.
    QTest::newRow("test string beyond the scanned head")
        << QByteArray(int(orv::kScannedHeadSize), 'x') + eicar << QStringList() << false;
    // The type may be given by its enum name: SE_ADWARE comes out as 4.
    QTest::newRow("marker by name") << QByteArray("x\nORVANE-TEST-THREAT Orv.Adware SE_ADWARE\ny\n")
                                    << QStringList{"Orv.Adware/4"} << false;
    // Three ways to give the type: the helper's marker for SE_DIALER yields 5, the short
    // lower-case hacktool yields 8, and the number 7 stands for itself. The last line has no line
    // end and still counts. One incurable marker is enough to make the whole file incurable.
    QTest::newRow("marker by short name and number, incurable")
        << orv::testThreatMarker("A", ov::SE_DIALER) + "ORVANE-TEST-THREAT B hacktool incurable\n"
               + "ORVANE-TEST-THREAT C 7"
        << QStringList{"A/5", "B/8", "C/7"} << true;
    // Each line breaks a different rule: no type, an unknown type name, a number that is not
    // accepted, a last word other than incurable, and spaces before the marker. None of them may
    // be reported.
    QTest::newRow("malformed markers are text")
        << QByteArray("ORVANE-TEST-THREAT OnlyName\nORVANE-TEST-THREAT N SE_NOPE\n"
                      "ORVANE-TEST-THREAT N 9\nORVANE-TEST-THREAT N 1 curable\n  ORVANE-TEST-THREAT N 1\n")
        << QStringList() << false;
    // The test string is reported first although it stands after the marker in the file, and it
    // makes the file incurable.
    QTest::newRow("both kinds") << orv::testThreatMarker("M", ov::SE_JOKE) + eicar
                                << QStringList{eicarName, "M/6"} << true;
}

void tst_FcheckFiles::recognisesTestThreats()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, viruses);
    QFETCH(bool, incurable);

    // The row's name goes into the file name, so each row scans a file of its own.
    const QString path = m_dir.write(QStringLiteral("threat-%1").arg(QTest::currentDataTag()), content);
    struct stat st;
    // The optional third argument hands back the file's stat data, whose size must agree with the
    // report and with the content written.
    const orv::TestThreatVerdict verdict = orv::scanTestThreats(enc(path), orv::AccessIdentity::ofProcess(), &st);
    QVERIFY(!verdict.failed());
    QCOMPARE(verdict.report.object(), enc(path).toStdString());
    QCOMPARE(verdict.report.size(), quint64(content.size()));
    QCOMPARE(quint64(st.st_size), quint64(content.size()));
    QStringList found;
    for (const ov::Virus& virus : verdict.report.virus())
        found.append(QStringLiteral("%1/%2").arg(QString::fromStdString(virus.name())).arg(int(virus.type())));
    // Lists are compared, not sets, so the order of the detections counts as well.
    QCOMPARE(found, viruses);
    QCOMPARE(verdict.infected, !viruses.isEmpty());
    QCOMPARE(verdict.incurable, incurable);
    // All required fields must be filled, or the report could not be serialised in the normal way.
    QVERIFY(verdict.report.IsInitialized());
}

void tst_FcheckFiles::scanErrorsOfUnscannableFiles()
{
    const orv::AccessIdentity me = orv::AccessIdentity::ofProcess();
    const QString locked = m_dir.write(QStringLiteral("locked"), orv::eicarTestString());
    // Mode 0 forbids reading but not stat, so the verdict below carries SE_NO_ACCESS and still the
    // true size. The content is the test string, which must not be reported when it could not be
    // read.
    QVERIFY(::chmod(enc(locked).constData(), 0) == 0);
    orv::TestThreatVerdict verdict = orv::scanTestThreats(enc(locked), me);
    QCOMPARE(verdict.report.error(), ov::SE_NO_ACCESS);
    QVERIFY(!verdict.infected);
    QCOMPARE(verdict.report.size(), quint64(orv::eicarTestString().size()));

    QCOMPARE(orv::scanTestThreats(enc(m_dir.filePath("missing")), me).report.error(), ov::SE_FILE_NOT_FOUND);
    QCOMPARE(orv::scanTestThreats("relative/path", me).report.error(), ov::SE_PATH_NOT_ABSOLUTE);
    const QByteArray fifo = enc(m_dir.filePath("fifo"));
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    // Opening a FIFO for reading normally blocks until a writer comes, so a scan has to turn it
    // down by its type rather than try to read it.
    QCOMPARE(orv::scanTestThreats(fifo, me).report.error(), ov::SE_FILE_NOT_REGULAR);
    const QByteArray link = enc(m_dir.filePath("link"));
    QVERIFY(::symlink(enc(locked).constData(), link.constData()) == 0);
    // The link points to the locked file. Following it would give SE_NO_ACCESS, so this error
    // shows that the link itself was judged.
    QCOMPARE(orv::scanTestThreats(link, me).report.error(), ov::SE_FILE_NOT_REGULAR);
}

void tst_FcheckFiles::curingRemovesOnlyMarkerLines()
{
    // The line with "-NOT" starts like a marker but has no space after the keyword, so it has to
    // survive. The last line has no line end and must not gain one.
    const QByteArray content = "keep 1\n" + orv::testThreatMarker("X", ov::SE_RISKWARE)
                               + "ORVANE-TEST-THREAT-NOT a marker\nkeep 2";
    QCOMPARE(orv::withoutTestThreatMarkers(content), QByteArray("keep 1\nORVANE-TEST-THREAT-NOT a marker\nkeep 2"));
    QVERIFY(!orv::hasTestThreatMarker(orv::withoutTestThreatMarkers(content)));
}

void tst_FcheckFiles::walkVisitsTreesInByteOrder()
{
    orvtest::TempDir tree;
    tree.write(QStringLiteral("b/inner/deep.txt"), "x");
    tree.write(QStringLiteral("b/a.txt"), "x");
    tree.write(QStringLiteral("B.txt"), "x");
    tree.write(QStringLiteral("skip/me.txt"), "x");
    tree.write(QStringLiteral("c/excluded.txt"), "x");
    tree.write(QStringLiteral("c/kept.txt"), "x");
    // A directory without files yields no item at all.
    tree.mkdir(QStringLiteral("empty"));
    // Inside a tree the FIFO and, unless links are followed, the two links are passed over without
    // an "S" item.
    QVERIFY(::mkfifo(enc(tree.filePath("fifo")).constData(), 0600) == 0);
    QVERIFY(::symlink("b", enc(tree.filePath("linkdir")).constData()) == 0);
    QVERIFY(::symlink("B.txt", enc(tree.filePath("linkfile")).constData()) == 0);
    // Lies inside the tree: walked once, not again as an included path.
    const QList<QByteArray> included{enc(tree.path() + "/"), enc(tree.filePath("b"))};
    // Excluding a directory drops everything below it, while excluding a single file leaves its
    // neighbour c/kept.txt in the walk.
    const QList<QByteArray> excluded{enc(tree.filePath("skip")), enc(tree.filePath("c/excluded.txt"))};
    TreeWalker plain(included, excluded, false, orv::AccessIdentity::ofProcess());
    // Upper-case letters sort before lower-case ones as bytes, so B.txt comes ahead of the
    // directory b. The first included path ends in a slash, yet the items have a single one after
    // the base.
    QCOMPARE(walkAll(plain, tree.path()),
             (QStringList{"F ~/B.txt", "F ~/b/a.txt", "F ~/b/inner/deep.txt", "F ~/c/kept.txt"}));
    QVERIFY(plain.atEnd());

    // Followed links: the linked file is scanned under its link's name, the
    // linked directory was walked already.
    TreeWalker following({enc(tree.path())}, excluded, true, orv::AccessIdentity::ofProcess());
    // B.txt is thus reported twice, under its own name and as linkfile, whereas linkdir adds
    // nothing.
    QCOMPARE(walkAll(following, tree.path()),
             (QStringList{"F ~/B.txt", "F ~/b/a.txt", "F ~/b/inner/deep.txt", "F ~/c/kept.txt", "F ~/linkfile"}));
}

void tst_FcheckFiles::walkReportsIncludedPathsItCannotScan()
{
    orvtest::TempDir tree;
    tree.write(QStringLiteral("open/f.txt"), "x");
    tree.write(QStringLiteral("shut/hidden.txt"), "x");
    // Takes away the right to list the directory, so hidden.txt must not turn up in the walk.
    QVERIFY(::chmod(enc(tree.filePath("shut")).constData(), 0) == 0);
    QVERIFY(::mkfifo(enc(tree.filePath("fifo")).constData(), 0600) == 0);
    TreeWalker walker({enc(tree.path()), "relative", enc(tree.filePath("missing")), enc(tree.filePath("fifo"))}, {},
                      false, orv::AccessIdentity::ofProcess());
    // Results follow the order of the included paths. The FIFO is met twice: inside the tree it is
    // passed over silently, but named as an included path it gives an error. The directory shut is
    // reported even though it was met inside a tree.
    QCOMPARE(walkAll(walker, tree.path()),
             (QStringList{"F ~/open/f.txt", QStringLiteral("S ~/shut %1").arg(int(ov::SE_NO_ACCESS)),
                          QStringLiteral("S relative %1").arg(int(ov::SE_PATH_NOT_ABSOLUTE)),
                          QStringLiteral("S ~/missing %1").arg(int(ov::SE_FILE_NOT_FOUND)),
                          QStringLiteral("S ~/fifo %1").arg(int(ov::SE_FILE_NOT_REGULAR))}));
    // Gives the rights back, since hidden.txt cannot be deleted while its directory is closed.
    QVERIFY(::chmod(enc(tree.filePath("shut")).constData(), 0700) == 0);
    QVERIFY(orv::isPseudoFileSystem(0x9fa0));
    QVERIFY(!orv::isPseudoFileSystem(0xef53));
}

void tst_FcheckFiles::listsDirectories()
{
    orvtest::TempDir dir;
    dir.write(QStringLiteral("file"), "x");
    dir.write(QStringLiteral("sub/inner"), "x");
    dir.write(QStringLiteral("locked"), "x");
    QVERIFY(::chmod(enc(dir.filePath("locked")).constData(), 0) == 0);
    // A relative link target is resolved from the directory that holds the link, so "sub" means
    // the sub directory made above.
    QVERIFY(::symlink("sub", enc(dir.filePath("to-dir")).constData()) == 0);
    QVERIFY(::symlink("file", enc(dir.filePath("to-file")).constData()) == 0);
    QVERIFY(::symlink("nowhere", enc(dir.filePath("dangling")).constData()) == 0);
    // The lone byte e9 is not valid UTF-8 and would not survive a trip through QString, so the
    // file is created with open on the raw bytes.
    const QByteArray latin1Name("caf\xe9");
    const int fd = ::open((enc(dir.path()) + '/' + latin1Name).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);

    fc::ServerMessage answer;
    QCOMPARE(orv::listDirectory(enc(dir.path()), orv::AccessIdentity::ofProcess(), &answer), ov::EC_OK);
    // By the entries expected here, type 1 is a directory, 2 a file, 3 a link to a directory and 4
    // another link, the dangling one included. The last figure is 0 where reading fails: for the
    // locked file and for the link without a target. The Latin-1 name goes through the same lossy
    // decoding on both sides.
    QCOMPARE(names(answer), (QSet<QString>{"file:2:1", "sub:1:1", "locked:2:0", "to-dir:3:1", "to-file:4:1",
                                           "dangling:4:0", QString::fromStdString(latin1Name.toStdString()) + ":2:1"}));
    bool rawName = false;
    // The set above cannot tell the raw byte from its replacement character, so the bytes
    // themselves are compared here.
    for (const fc::DirEntry& entry : answer.direntry())
        rawName = rawName || entry.name() == latin1Name.toStdString();
    QVERIFY2(rawName, "names travel as the file system's bytes");
    answer.set_tag(fc::ServerMessage::LIST_DIR_RESPONSE);
    QVERIFY(answer.IsInitialized());
}

void tst_FcheckFiles::listingErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << QStringLiteral("missing") << int(ov::EC_NO_SUCH_ENTRY);
    QTest::newRow("a file") << QStringLiteral("plain") << int(ov::EC_NOT_A_DIRECTORY);
    // A path that goes on below a plain file has to be told apart from one that is merely missing.
    QTest::newRow("below a file") << QStringLiteral("plain/x") << int(ov::EC_NOT_A_DIRECTORY);
    QTest::newRow("unreadable") << QStringLiteral("shut") << int(ov::EC_PERMISSION_DENIED);
    // The empty path is a signal to listingErrors, which puts "relative/dir" in its place; the
    // other rows are joined to the temporary directory.
    QTest::newRow("relative") << QString() << int(ov::EC_NOT_ABSOLUTE_PATH);
}

void tst_FcheckFiles::listingErrors()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    // This runs once for each row on the shared m_dir, so from the second row on the file and the
    // directory exist already.
    m_dir.write(QStringLiteral("plain"), "x");
    m_dir.mkdir(QStringLiteral("shut"));
    QVERIFY(::chmod(enc(m_dir.filePath("shut")).constData(), 0) == 0);
    fc::ServerMessage answer;
    const QByteArray bytes = path.isEmpty() ? QByteArray("relative/dir") : enc(m_dir.filePath(path));
    QCOMPARE(int(orv::listDirectory(bytes, orv::AccessIdentity::ofProcess(), &answer)), error);
    // A failed listing must not leave entries behind in the answer.
    QCOMPARE(answer.direntry_size(), 0);
    QVERIFY(::chmod(enc(m_dir.filePath("shut")).constData(), 0700) == 0);
}

void tst_FcheckFiles::sandboxConfinesChanges()
{
    orvtest::TempDir root;
    orvtest::TempDir elsewhere;
    orvtest::TempDir store;
    const QByteArray inside = enc(root.write(QStringLiteral("sub/infected"), orv::testThreatMarker("T", ov::SE_ADWARE)));
    const QByteArray outside = enc(elsewhere.write(QStringLiteral("infected"), orv::eicarTestString()));
    // Two ways out of the root: sneaky is a link to a file elsewhere, escape a link to a whole
    // directory elsewhere.
    QVERIFY(::symlink(outside.constData(), enc(root.filePath("sneaky")).constData()) == 0);
    QVERIFY(::symlink(enc(elsewhere.path()).constData(), enc(root.filePath("escape")).constData()) == 0);

    QString why;
    // A Sandbox made without a root refuses to remove even an ordinary file.
    QCOMPARE(orv::Sandbox().removeFile(inside, &why), ov::EC_PERMISSION_DENIED);
    QVERIFY(why.contains(QStringLiteral("no sandbox")));
    const orv::Sandbox sandbox(root.path());
    QCOMPARE(sandbox.removeFile(outside, &why), ov::EC_PERMISSION_DENIED);
    QVERIFY(why.contains(QStringLiteral("outside the sandbox")));
    // As text this path lies below the root, but its directory is a link that leads out. Comparing
    // prefixes would let it through; where the directory really lies has to decide.
    QCOMPARE(sandbox.removeFile(enc(root.filePath("escape/infected")), &why), ov::EC_PERMISSION_DENIED);
    // The directory is inside this time, so the refusal comes from the last component: a link is
    // not a regular file, and it is neither followed nor removed.
    QCOMPARE(sandbox.removeFile(enc(root.filePath("sneaky")), &why), ov::EC_NOT_A_REGULAR_FILE);
    // From sub the first ".." leads back to the root and the second one above it, so x would lie
    // outside.
    QCOMPARE(sandbox.removeFile(enc(root.filePath("sub/../../x")), &why), ov::EC_PERMISSION_DENIED);
    // After all the refusals the file elsewhere must still be there.
    QVERIFY(QFile::exists(QFile::decodeName(outside)));

    // Cure keeps the file and its mode without the marker.
    QVERIFY(::chmod(inside.constData(), 0640) == 0);
    QCOMPARE(sandbox.cureFile(inside, &why), ov::EC_OK);
    // The file held one marker line and nothing else, so curing leaves it empty rather than
    // removing it.
    QCOMPARE(orvtest::readAll(QFile::decodeName(inside)), QByteArray());
    struct stat st;
    QVERIFY(::stat(inside.constData(), &st) == 0);
    // st_mode also holds the file type; the mask leaves the permission bits that were set before
    // the cure.
    QCOMPARE(st.st_mode & 0777, mode_t(0640));

    // Out into the store and back; an existing target is refused.
    const QByteArray stored = enc(store.filePath("entry"));
    // The store lies outside the root, so for moveOut it is the source that has to be inside.
    QCOMPARE(sandbox.moveOut(inside, stored, &why), ov::EC_OK);
    QVERIFY(!QFile::exists(QFile::decodeName(inside)));
    const QByteArray taken = enc(root.write(QStringLiteral("taken"), "mine"));
    // A refused moveIn must leave the stored file in place, because the successful move back to
    // its old path further down still needs it.
    QCOMPARE(sandbox.moveIn(stored, taken, 0640, &why), ov::EC_FILE_EXISTS);
    QCOMPARE(orvtest::readAll(QFile::decodeName(taken)), QByteArray("mine"));
    // For moveIn the target has to be inside the sandbox, even though nothing exists at that path.
    QCOMPARE(sandbox.moveIn(stored, enc(elsewhere.filePath("back")), 0640, &why), ov::EC_PERMISSION_DENIED);
    QCOMPARE(sandbox.moveIn(stored, inside, 0640, &why), ov::EC_OK);
    QVERIFY(QFile::exists(QFile::decodeName(inside)));
    QVERIFY(!QFile::exists(QFile::decodeName(stored)));
    QCOMPARE(sandbox.removeFile(inside, &why), ov::EC_OK);
    QVERIFY(!QFile::exists(QFile::decodeName(inside)));
}

void tst_FcheckFiles::scanTaskRunsThroughItsStates()
{
    orvtest::TempDir tree;
    tree.write(QStringLiteral("a/clean.txt"), "nothing here");
    tree.write(QStringLiteral("a/b/eicar.com"), orv::eicarTestString());
    tree.write(QStringLiteral("z/marked.txt"), orv::testThreatMarker("Orv.Joke", ov::SE_JOKE));
    tree.write(QStringLiteral("z/locked.txt"), "secret");
    QVERIFY(::chmod(enc(tree.filePath("z/locked.txt")).constData(), 0) == 0);

    fc::ScanRequest request;
    request.set_origin(ov::APP_LINUX_GUI);
    request.set_origin_pid(1);
    request.add_included_path(enc(tree.path()).toStdString());
    // This path is never created, so the task has an object that fails from the start.
    request.add_included_path(enc(tree.filePath("gone")).toStdString());
    fc::ScanDetails details;
    orv::FcheckScanTask task(5, request, details, orv::AccessIdentity::ofProcess());
    QList<fc::ScanState> states;
    QStringList objects;
    // The state is read inside the handler, so the list is right as long as the signal is
    // delivered at once, as it is by default between objects of one thread.
    connect(&task, &orv::FcheckScanTask::stateChanged, this, [&](orv::FcheckScanTask* t) {
        states.append(t->state());
    });
    connect(&task, &orv::FcheckScanTask::objectScanned, this,
            [&](orv::FcheckScanTask*, const orv::TestThreatVerdict& verdict) {
                // Failure is tested first, so an object that could not be read shows as "E" with
                // its error number and not as clean.
                QString what = verdict.failed() ? QStringLiteral("E%1").arg(int(verdict.report.error()))
                                                : verdict.infected ? QStringLiteral("I") : QStringLiteral("C");
                objects.append(QFile::decodeName(QByteArray::fromStdString(verdict.report.object()))
                                   .mid(tree.path().size())
                               + QLatin1Char(' ') + what);
            });
    // Creating the task starts nothing. The handlers are connected before start, or the change to
    // RUNNING could be missed.
    QCOMPARE(task.state(), fc::SCAN_STATE_PENDING);
    task.start();
    // QTRY_VERIFY runs the event loop while it polls, and gives up after its default timeout.
    QTRY_VERIFY(task.isFinished());
    QCOMPARE(states, (QList<fc::ScanState>{fc::SCAN_STATE_RUNNING, fc::SCAN_STATE_FINISHING,
                                           fc::SCAN_STATE_FINISHED}));
    // The directory b comes before clean.txt and locked.txt before marked.txt, in byte order. The
    // missing included path comes last because it was added last.
    QCOMPARE(objects, (QStringList{"/a/b/eicar.com I", "/a/clean.txt C", "/z/locked.txt E6", "/z/marked.txt I",
                                   "/gone E2"}));
    const fc::ScanProgress progress = task.progress();
    QVERIFY(progress.traverse_done());
    // Four files and the missing path make five: objects that end in an error count as to be
    // scanned and as scanned.
    QCOMPARE(progress.files_to_scan(), quint64(5));
    QCOMPARE(progress.files_scanned(), quint64(5));
    QCOMPARE(task.result().final_status(), ov::EC_OK);
    QVERIFY(task.result().stop_time() > 0);
    // Finished is final.
    task.interrupt();
    QCOMPARE(task.result().final_status(), ov::EC_OK);
}

void tst_FcheckFiles::scanTaskInterrupted()
{
    orvtest::TempDir tree;
    // Two digits with a leading zero give f00 to f19.
    for (int i = 0; i < 20; ++i)
        tree.write(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    fc::ScanRequest request;
    request.set_origin(ov::APP_LINUX_GUI);
    request.set_origin_pid(1);
    request.add_included_path(enc(tree.path()).toStdString());
    orv::FcheckScanTask task(6, request, fc::ScanDetails(), orv::AccessIdentity::ofProcess());
    // The interrupt has to arrive before all 20 files are scanned, or the last check fails. The
    // pace serves that and is set before start.
    task.setPace(20);
    QSignalSpy scanned(&task, &orv::FcheckScanTask::objectScanned);
    task.start();
    QTRY_VERIFY(scanned.count() >= 2);
    // Until traverse_done is set the total may still grow; once it is set, it must be the full 20.
    QVERIFY(!task.progress().traverse_done() || task.progress().files_to_scan() == 20);
    task.interrupt();
    // The call moves the task to FINISHING before it returns, while FINISHED may come later, hence
    // the wait on the next line.
    QCOMPARE(task.state(), fc::SCAN_STATE_FINISHING);
    QTRY_VERIFY(task.isFinished());
    QCOMPARE(task.result().final_status(), ov::EC_INTERRUPTED_BY_USER);
    QVERIFY(task.progress().files_scanned() < 20);
}

// An included path that is a link is scanned as what it names, under the
// path as it was given: the walk and the check agree on it. A link that names
// nothing gives its error; links inside a tree are passed over as ever.
void tst_FcheckFiles::scanTaskTakesIncludedLinksForWhatTheyName()
{
    orvtest::TempDir tree;
    const QByteArray threat = orv::testThreatMarker("Orv.Adware", ov::SE_ADWARE);
    tree.write(QStringLiteral("real/threat"), threat);
    tree.write(QStringLiteral("real/dir/eicar.com"), orv::eicarTestString());
    tree.write(QStringLiteral("real/locked"), orv::eicarTestString());
    QVERIFY(::chmod(enc(tree.filePath("real/locked")).constData(), 0) == 0);
    tree.mkdir(QStringLiteral("LA"));
    // The target is stored as written and resolved from the link's own directory, so
    // "../real/threat" in LA leads to real/threat in the tree.
    const auto link = [&](const char* target, const char* name) {
        return ::symlink(target, enc(tree.filePath(QString::fromLatin1(name))).constData()) == 0;
    };
    QVERIFY(link("../real/threat", "LA/to-threat"));
    // A link to a link: the whole chain has to be followed, down to the real file.
    QVERIFY(link("to-threat", "LA/to-link"));
    QVERIFY(link("../real/dir", "LA/to-dir"));
    QVERIFY(link("../real/locked", "LA/to-locked"));
    QVERIFY(link("nowhere", "LA/dangling"));
    // The link names itself, so resolving it can never end; it must give an error and not hang the
    // scan.
    QVERIFY(link("loop", "LA/loop"));
    tree.mkdir(QStringLiteral("inside"));
    // The same target as LA/to-threat, but met during a walk and not named in the request.
    QVERIFY(link("../real/threat", "inside/to-threat"));

    fc::ScanRequest request;
    request.set_origin(ov::APP_LINUX_GUI);
    request.set_origin_pid(1);
    // Results are expected in this order. One path ends in a slash, which must not appear in the
    // reported object.
    for (const char* name :
         {"LA/to-threat", "LA/to-link", "LA/to-dir", "LA/to-locked/", "LA/dangling", "LA/loop", "inside"})
        request.add_included_path(enc(tree.filePath(QString::fromLatin1(name))).toStdString());
    orv::FcheckScanTask task(7, request, fc::ScanDetails(), orv::AccessIdentity::ofProcess());
    QStringList objects;
    connect(&task, &orv::FcheckScanTask::objectScanned, this,
            [&](orv::FcheckScanTask*, const orv::TestThreatVerdict& verdict) {
                // The size is recorded too, because a link's own size is the length of its target
                // text; a check made on the link and not on what it names would show here.
                QString what = verdict.failed() ? QStringLiteral("E%1").arg(int(verdict.report.error()))
                                                : QStringLiteral("I%1").arg(verdict.report.virus_size());
                objects.append(
                    QFile::decodeName(QByteArray::fromStdString(verdict.report.object())).mid(tree.path().size())
                    + QStringLiteral(" %1 ").arg(verdict.report.size()) + what);
            });
    task.start();
    QTRY_VERIFY(task.isFinished());
    const int eicarSize = orv::eicarTestString().size();
    // Seven included paths give six objects, as inside holds nothing but a link. The locked target
    // still reports its size, while the dangling link and the loop have none to report and give 0.
    QCOMPARE(objects, (QStringList{QStringLiteral("/LA/to-threat %1 I1").arg(threat.size()),
                                   QStringLiteral("/LA/to-link %1 I1").arg(threat.size()),
                                   QStringLiteral("/LA/to-dir/eicar.com %1 I1").arg(eicarSize),
                                   QStringLiteral("/LA/to-locked %1 E%2").arg(eicarSize).arg(int(ov::SE_NO_ACCESS)),
                                   QStringLiteral("/LA/dangling 0 E%1").arg(int(ov::SE_FILE_NOT_FOUND)),
                                   QStringLiteral("/LA/loop 0 E%1").arg(int(ov::SE_FILE_NOT_REGULAR))}));
    // The count agrees with the six objects above, the three that ended in errors included.
    QCOMPARE(task.progress().files_scanned(), quint64(6));
}

QTEST_GUILESS_MAIN(tst_FcheckFiles)
#include "tst_fcheckfiles.moc"
