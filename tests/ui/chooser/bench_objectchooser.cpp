// How long a directory of 100000 entries takes to reach the object chooser
// through the file-check daemon over its socket: from the request to the
// first rows on screen, and to all rows. Prints its figures; fails only on
// a wrong listing or a time far beyond any machine's (a hang).
#include "core/settings.h"
#include "tests/ui/chooser/choosertestutil.h"
#include "tests/ui/chooser/filecheckdaemon.h"
#include "ui/chooser/filesystemmodel.h"
#include "ui/chooser/objectchoosedialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using choosertest::FileCheckDaemon;
using choosertest::ThemedWindow;

namespace {

constexpr int kFiles = 99000;
constexpr int kDirs = 1000;
constexpr int kEntries = kFiles + kDirs;
// Far above the goal (300 ms for all rows) even for a sanitizer build on a
// small machine: only a hang fails.
constexpr qint64 kHangMs = 60000;

QString bigDir()
{
    return QDir::homePath() + QStringLiteral("/big");
}

bool makeBigDir()
{
    const QByteArray base = QFile::encodeName(bigDir());
    if (::mkdir(base.constData(), 0700) != 0)
        return false;
    // Mostly more names of a few files: a link is one system call and no
    // new inode (file systems allow some ten thousand links per file).
    QByteArray original;
    for (int i = 0; i < kFiles; ++i) {
        const QByteArray name = base + "/file-" + QByteArray::number(i).rightJustified(6, '0') + ".dat";
        if (i % 10000 == 0) {
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            ::close(fd);
            original = name;
        } else if (::link(original.constData(), name.constData()) != 0) {
            return false;
        }
    }
    for (int i = 0; i < kDirs; ++i) {
        const QByteArray name = base + "/dir-" + QByteArray::number(i).rightJustified(4, '0');
        if (::mkdir(name.constData(), 0700) != 0)
            return false;
    }
    return true;
}

// When the big listing's answer arrived, in `timer`'s time. Connected before
// any model, so it runs first.
const qint64* answerClock(FileCheckDaemon& d, const QElapsedTimer& timer)
{
    auto* answered = new qint64(-1);
    QObject::connect(&d.link, &QObject::destroyed, [answered] { delete answered; });
    QObject::connect(&d.link, &FcIPCLink::dirEntryListReceived, &d.link,
                     [answered, &timer](uint, const RepeatedDirEntry& entries) {
                         if (entries.size() == kEntries)
                             *answered = timer.elapsed();
                     }, Qt::DirectConnection);
    return answered;
}

void fetchAll(FileSystemModel* model)
{
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
}

} // namespace

class tst_BenchObjectChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the programs run: no debug lines (a debug dump of a 100000-entry
        // answer on each side would be most of what is measured).
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(makeBigDir());
        qInfo("bench_objectchooser: made %d entries in %lld ms", kEntries, timer.elapsed());
    }

    // The dialog on screen: the first rows shown, then every row handed to
    // the views (as if the user scrolled to the end at once).
    void dialog()
    {
        FileCheckDaemon d;
        QElapsedTimer timer;
        const qint64* answered = answerClock(d, timer);
        Settings settings;
        ThemedWindow themed;
        ObjectChooseDialog chooser({&d.link, &d.privileges, &settings}, &themed.window);
        FileSystemModel* model = chooser.directoryModel();
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QVERIFY(QTest::qWaitFor([&] { return !model->currentDir().path.empty(); }, 5000));

        const std::string big = QFile::encodeName(bigDir()).toStdString();
        // An event loop, not QTest::qWaitFor: its pause after each pass would
        // be counted for every piece of the answer the socket hands on.
        QEventLoop loop;
        QObject::connect(model, &FileSystemModel::directoryOpened, &loop, &QEventLoop::quit);
        QTimer::singleShot(kHangMs, &loop, &QEventLoop::quit);
        timer.start();
        model->setDir(File::fromDirPath(big));
        loop.exec();
        QCOMPARE(model->currentDir().path, big);
        QVERIFY(model->rowCount() > 0);
        QCoreApplication::processEvents();
        const qint64 first = timer.elapsed();
        fetchAll(model);
        const qint64 all = timer.elapsed();

        QCOMPARE(model->rowCount(), kEntries);
        QCOMPARE(model->index(0).data().toString(), QStringLiteral("dir-0000"));
        QCOMPARE(model->index(kEntries - 1).data().toString(), QStringLiteral("file-098999.dat"));
        QVERIFY(all < kHangMs);
        qInfo("bench_objectchooser: %d entries: request to first rows shown %lld ms, to all rows %lld ms"
              " (goal: 300 ms); the daemon's answer arrived after %lld ms, so the chooser's own part is"
              " %lld ms to the first rows and %lld ms to all rows",
              kEntries, first, all, *answered, first - *answered, all - *answered);
    }
};

QTEST_MAIN(tst_BenchObjectChooser)
#include "bench_objectchooser.moc"
