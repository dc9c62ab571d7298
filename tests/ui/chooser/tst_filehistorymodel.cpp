// The object chooser's browsing history: back and forward steps with their
// refusals, the chain of the current directory, and the recent places kept
// in the settings store.
#include "core/file.h"
#include "core/settings.h"
#include "ui/chooser/filehistorymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

File dir(const char* path)
{
    return File::fromDirPath(path);
}

// Joins the paths with commas so that a whole stack or chain can be compared as one string. An
// empty list gives an empty string, which is how the tables write an empty stack. Keep commas out
// of test paths, because chain() splits its expected string at them.
QString paths(const FileList& files)
{
    QStringList out;
    for (const File& f : files)
        out << QString::fromStdString(f.path);
    return out.join(QLatin1Char(','));
}

// The history as the chooser drives it, with the directory model replaced by
// a script: every step is one word, or a word and a path.
struct Browser
{
    // The members below are already constructed when this body runs, so a signal sent from the
    // model's own constructor would not be recorded. The lambdas capture this, so a Browser has to
    // stay where it was built.
    Browser()
    {
        // The lambda runs inside the model's emit, so after a back or next step the requested
        // directory is already stored when the following ok, fail or drop step reads it.
        QObject::connect(&model, &FileHistoryModel::openDirRequest, [this](const File& f) {
            requested = f;
            requests << QString::fromStdString(f.path);
        });
        QObject::connect(&model, &FileHistoryModel::backStackStateChanged, [this](bool e) { backEmpty = e; });
        QObject::connect(&model, &FileHistoryModel::nextStackStateChanged, [this](bool e) { nextEmpty = e; });
    }

    // Plays the part of the directory model: the history is told the old directory and the new
    // one, and current moves on afterwards. Assigning first would pass the same directory twice,
    // which the history takes as no step. In the first call the old directory is a default File
    // with an empty path.
    void opened(const File& f)
    {
        model.onDirOpened(current, f);
        current = f;
    }

    // open P: an ordinary opening; back / next: the buttons; ok: the
    // directory asked for opens; fail: it is refused; drop: its request is
    // lost with the connection; refuse P: P is refused.
    void run(const QString& script)
    {
        // Blank pieces around the semicolons need no care: simplified() strips the spaces, so
        // "open /x; open /y" gives the words open and /x, then open and /y.
        for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList words = step.simplified().split(QLatin1Char(' '));
            const QString& verb = words.at(0);
            // value(1) gives an empty string for verbs without a path, where at(1) would assert.
            // The byte array is a named variable because constData() points into it.
            const QByteArray arg = words.value(1).toLocal8Bit();
            // ok, fail and drop act on the directory the model asked for last, so a script needs a
            // back or next step that sent a request before them. The QFAIL for an unknown verb
            // leaves run() only; the test function goes on, but is already marked as failed.
            if (verb == QLatin1String("open"))
                opened(dir(arg.constData()));
            else if (verb == QLatin1String("back"))
                model.onBackClicked();
            else if (verb == QLatin1String("next"))
                model.onNextClicked();
            else if (verb == QLatin1String("ok"))
                opened(requested);
            else if (verb == QLatin1String("fail"))
                model.onDirOpenError(requested);
            else if (verb == QLatin1String("drop"))
                model.onDirRequestDropped(requested);
            else if (verb == QLatin1String("refuse"))
                model.onDirOpenError(dir(arg.constData()));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    // The order of these members matters: the model receives a pointer to settings and the tester
    // a pointer to the model, and destruction runs in reverse, so each outlives its user.
    Settings settings;
    FileHistoryModel model{&settings};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    File current;
    File requested;
    QStringList requests;
    int backEmpty = -1; // -1: not reported yet
    int nextEmpty = -1;
};

} // namespace

// Qt Test calls the private slots. One whose name ends in _data fills the table for the slot
// without that ending, which then runs once per row.
class tst_FileHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. Separate Settings objects see the same
    // stored value, so places left by one test would otherwise appear as extra rows in the next.
    void init()
    {
        // Each test starts from an empty store.
        Settings().setValue(QVariant(), Settings::FileDialogHistory, Settings::General);
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("back");     // newest first
        QTest::addColumn<QString>("forward");  // newest first
        QTest::addColumn<QString>("requests"); // openDirRequest, in order
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("backEmpty");
        QTest::addColumn<bool>("nextEmpty");

        // Nothing was current before the first listing: no Back step to it.
        QTest::newRow("first opening") << "open /home/u" << "" << "" << "" << "/home/u" << true << true;
        QTest::newRow("ordinary opening") << "open /x; open /y" << "/x" << "" << "" << "/y" << false << true;
        // The request for /x goes out on the click, but the stacks are compared after the ok step:
        // /x has left the back stack and /y, the directory left, is on the forward stack.
        QTest::newRow("back") << "open /x; open /y; back; ok" << "" << "/y" << "/x" << "/x" << true << false;
        QTest::newRow("back then forward") << "open /x; open /y; back; ok; next; ok" << "/x" << "" << "/x,/y" << "/y"
                                           << false << true;
        // After the ok step /a is current and /b lies forward. Opening /c is a new branch, so /a
        // goes on the back stack and /b is forgotten.
        QTest::newRow("opening after back clears forward")
            << "open /a; open /b; back; ok; open /c" << "/a" << "" << "/a" << "/c" << false << true;
        // The first back leaves /b current with /a behind and /c ahead. The second asks for /a,
        // and its refusal clears the back stack while /c and the current directory stay.
        QTest::newRow("refused back empties back stack only")
            << "open /a; open /b; open /c; back; ok; back; fail" << "" << "/c" << "/b,/a" << "/b" << true << false;
        // Two steps back leave /a current with /b and /c ahead. The refusal of /b clears both of
        // them, not just the refused entry, and the back stack was already empty.
        QTest::newRow("refused forward empties forward stack only")
            << "open /a; open /b; open /c; back; ok; back; ok; next; fail" << "" << "" << "/b,/a,/b" << "/a" << true
            << true;
        // The pending back step waits for /a, so a refusal of /z must not clear the stack: /a is
        // still there afterwards.
        QTest::newRow("refusal of another directory") << "open /a; open /b; back; refuse /z" << "/a" << "" << "/a"
                                                      << "/b" << false << true;
        // Listing the same directory again (Show hidden) is no step.
        QTest::newRow("same directory again") << "open /a; open /b; open /b" << "/a" << "" << "" << "/b" << false
                                              << true;
        // A Back step whose request the lost connection dropped is forgotten:
        // opening its directory later is an ordinary step.
        QTest::newRow("dropped back request") << "open /a; open /b; back; drop; open /a" << "/b,/a" << "" << "/a"
                                              << "/a" << false << true;
        QTest::newRow("back with empty stack asks nothing") << "open /a; back" << "" << "" << "" << "/a" << true
                                                            << true;
    }

    void navigation()
    {
        QFETCH(QString, script);
        QFETCH(QString, back);
        QFETCH(QString, forward);
        QFETCH(QString, requests);
        QFETCH(QString, current);
        QFETCH(bool, backEmpty);
        QFETCH(bool, nextEmpty);

        Browser b;
        b.run(script);
        QCOMPARE(paths(b.model.backStack()), back);
        QCOMPARE(paths(b.model.forwardStack()), forward);
        QCOMPARE(b.requests.join(QLatin1Char(',')), requests);
        QCOMPARE(QString::fromStdString(b.current.path), current);
        // The recorded state is an int, so a signal that never came leaves -1 and fails here,
        // whichever bool the row expects.
        QCOMPARE(b.backEmpty, int(backEmpty));
        QCOMPARE(b.nextEmpty, int(nextEmpty));
    }

    void backStackKeepsFiftyNewest()
    {
        Browser b;
        // Opens /d0 to /d51. The 51 steps after the first push /d0 to /d50, one more than the
        // limit, so the oldest, /d0, falls out. /d51 is current and therefore not on the stack.
        for (int i = 0; i <= 51; ++i)
            b.opened(dir(QByteArray("/d" + QByteArray::number(i)).constData()));
        // 51 openings after the first: the 50 directories current most recently.
        const FileList back = b.model.backStack();
        QCOMPARE(back.size(), 50);
        QCOMPARE(QString::fromStdString(back.first().path), QStringLiteral("/d50"));
        QCOMPARE(QString::fromStdString(back.last().path), QStringLiteral("/d1"));
    }

    // All the signals write to one list, so the test checks their order and not merely their
    // number. The rows change between editing(true) and editing(false), and the stack states are
    // reported after that.
    void editingBracketsRebuild()
    {
        Browser b;
        QStringList order;
        QObject::connect(&b.model, &FileHistoryModel::editing, [&](bool on) { order << (on ? "editing" : "edited"); });
        QObject::connect(&b.model, &QAbstractItemModel::rowsInserted, [&] { order << "rows"; });
        QObject::connect(&b.model, &FileHistoryModel::backStackStateChanged, [&] { order << "back"; });
        QObject::connect(&b.model, &FileHistoryModel::nextStackStateChanged, [&] { order << "next"; });
        b.opened(dir("/usr"));
        QCOMPARE(order, QStringList({"editing", "rows", "edited", "back", "next"}));
    }

    // The rows announced for the chain are the rows added, whatever the path:
    // recent places come from a file the user can edit.
    void chain_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("chain");

        QTest::newRow("root") << QByteArray("/") << "/";
        QTest::newRow("three deep") << QByteArray("/usr/share/doc") << "/usr/share/doc,/usr/share,/usr,/";
        // The chain is made by cutting the text, not by resolving the path: /tmp/ loses its last
        // slash and becomes an entry of its own, /tmp, before the root.
        QTest::newRow("trailing slash") << QByteArray("/tmp/") << "/tmp/,/tmp,/";
        QTest::newRow("double slash") << QByteArray("//") << "//,/";
        QTest::newRow("inner double slash") << QByteArray("/a//b") << "/a//b,/a/,/a,/";
        // A path with no slash left to cut still ends at the root, so the walk upwards terminates
        // for relative paths too.
        QTest::newRow("relative") << QByteArray("docs/a") << "docs/a,docs,/";
        QTest::newRow("dot dot") << QByteArray("/a/../b") << "/a/../b,/a/..,/a,/";
    }

    void chain()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, chain);

        Browser b;
        // Puts a chain of five rows in place first, so the opening under test has to replace rows.
        // For "/" the chain shrinks from five rows to one.
        b.opened(dir("/some/deep/previous/place"));
        // Created after the first opening, so that it counts the insertions of the second one
        // alone.
        QSignalSpy inserted(&b.model, &QAbstractItemModel::rowsInserted);
        b.opened(File(path.toStdString(), true, true));

        QCOMPARE(paths(b.model.chain()), chain);
        QCOMPARE(inserted.count(), 1);
        // The announced range must run from 0 to the last chain row. A row count guessed from the
        // number of slashes could differ from the rows really added for paths such as "//".
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), b.model.chain().size() - 1);
        QCOMPARE(b.model.rowCount(), b.model.chain().size());
        for (int row = 0; row < b.model.rowCount(); ++row) {
            const QModelIndex index = b.model.index(row);
            QCOMPARE(index.data().toString(), chain.split(QLatin1Char(',')).at(row));
            QCOMPARE(index.data(Qt::UserRole).value<File>().path, b.model.chain().at(row).path);
            QVERIFY(index.flags() & Qt::ItemIsEnabled);
        }
    }

    void recentPlacesRows()
    {
        // Stored before the Browser exists, because its model already shows the places right after
        // construction.
        Settings().setValue(QVariant::fromValue(FileList{dir("/r1"), dir("/r2"), dir("/r3")}),
                            Settings::FileDialogHistory, Settings::General);
        Browser b;
        // Before the first listing: header and recent places only.
        QCOMPARE(b.model.rowCount(), 4);
        b.opened(dir("/usr/bin"));
        // The chain of /usr/bin has three rows, 0 to 2; the header is row 3 and the three recent
        // places are rows 4 to 6.
        QCOMPARE(b.model.rowCount(), 3 + 1 + 3);

        const QModelIndex header = b.model.index(3);
        QCOMPARE(header.data().toString(), QStringLiteral("Recent Places"));
        QCOMPARE(header.flags(), Qt::NoItemFlags);
        // The header carries no File and no flags, so a view can neither select it nor open a
        // directory from it.
        QVERIFY(!header.data(Qt::UserRole).isValid());
        QVERIFY(!header.data(Qt::DecorationRole).isValid());

        QCOMPARE(b.model.index(4).data().toString(), QStringLiteral("/r1"));
        QCOMPARE(b.model.index(6).data(Qt::UserRole).value<File>().path, std::string("/r3"));
        QVERIFY(b.model.index(6).flags() & Qt::ItemIsEnabled);
        QVERIFY(!b.model.index(4).data(Qt::ToolTipRole).isValid());
    }

    void noRecentPlacesNoHeader()
    {
        Browser b;
        b.opened(dir("/usr"));
        QCOMPARE(b.model.rowCount(), 2);
        QVERIFY(!b.model.index(2).isValid());
    }

    // A string stored under the key cannot be converted to a file list. The model then has to
    // behave as if no places were stored: no rows, and no header either.
    void unreadableStoredValue()
    {
        Settings().setValue(QStringLiteral("not a list"), Settings::FileDialogHistory, Settings::General);
        Settings settings;
        FileHistoryModel model(&settings);
        QVERIFY(model.recentPlaces().isEmpty());
        QCOMPARE(model.rowCount(), 0);
    }

    void addRecentPlaces_data()
    {
        QTest::addColumn<QStringList>("dialogs"); // one accepted list per dialog; "f:" marks a file
        QTest::addColumn<QString>("stored");

        QTest::newRow("six dialogs keep five") << QStringList{"/d1", "/d2", "/d3", "/d4", "/d5", "/d6"}
                                               << "/d6,/d5,/d4,/d3,/d2";
        // The sixth dialog has already pushed out /d1. Accepting /d4 again moves the existing
        // entry instead of adding a second one, so the list stays at five.
        QTest::newRow("again moves to front") << QStringList{"/d1", "/d2", "/d3", "/d4", "/d5", "/d6", "/d4"}
                                              << "/d4,/d6,/d5,/d3,/d2";
        QTest::newRow("files only change nothing") << QStringList{"/d1", "/d2", "f:/etc/hosts f:/a.txt"}
                                                   << "/d2,/d1";
        // The accepted directories go to the front one after another, so the last one in the
        // dialog's list ends up first.
        QTest::newRow("two in one dialog") << QStringList{"/A /B"} << "/B,/A";
        QTest::newRow("files among directories") << QStringList{"/A f:/x /B"} << "/B,/A";
    }

    void addRecentPlaces()
    {
        QFETCH(QStringList, dialogs);
        QFETCH(QString, stored);

        // Settings and model are built anew for each dialog, so the places can pass from one
        // dialog to the next through the store alone.
        for (const QString& accepted : dialogs) {
            Settings settings;
            FileHistoryModel model(&settings);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            FileList files;
            for (const QString& word : accepted.split(QLatin1Char(' '))) {
                const bool isFile = word.startsWith(QLatin1String("f:"));
                files << File(word.mid(isFile ? 2 : 0).toStdString(), !isFile, true);
            }
            QSignalSpy editing(&model, &FileHistoryModel::editing);
            model.addRecentPlaces(files);
            // Two signals, editing(true) and editing(false), are expected even for a dialog that
            // accepted nothing but files.
            QCOMPARE(editing.count(), 2);
        }
        // What a new dialog (or the other program) reads back.
        Settings settings;
        QCOMPARE(paths(settings.value(Settings::FileDialogHistory, Settings::General).value<FileList>()), stored);
        FileHistoryModel fresh(&settings);
        QCOMPARE(paths(fresh.recentPlaces()), stored);
    }

    void addRecentPlacesWritesUnchangedList()
    {
        Settings settings;
        FileHistoryModel model(&settings);
        model.addRecentPlaces({});
        // Stored even though nothing changed: an empty list, no longer absent.
        const QVariant value = Settings().value(Settings::FileDialogHistory, Settings::General);
        // init() stored an invalid QVariant, so a valid value here shows that the list was
        // written. A check for emptiness alone would pass in both cases.
        QVERIFY(value.isValid());
        QVERIFY(value.value<FileList>().isEmpty());
    }
};

// The test class is declared in a .cpp file, so the moc output for Q_OBJECT has to be included
// after it.
QTEST_MAIN(tst_FileHistoryModel)
#include "tst_filehistorymodel.moc"
