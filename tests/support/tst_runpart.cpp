// A suite run as several tests side by side (orv_add_test's PARTS,
// support/run-part.sh): over its parts, every test function and every row
// runs once, a row added later too, with nothing listed; the rows of the
// functions named are dealt out one by one, whatever their tags hold, and
// the rest stay whole; a part fails when a row in it fails; a function named
// that the program does not have, or no such part, fails the run, and so
// does a tag that cannot be dealt out (empty, twice, one QtTest reads as
// something else); a row not found when its part runs fails the part. The
// parts run a copy of this program, which holds the functions dealt out.
#include "tests/support/subprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

constexpr char kFixtureVariable[] = "ORV_RUNPART_FIXTURE";
// Rows of `spread` beyond its own, as a developer may add them later.
constexpr char kExtraRowsVariable[] = "ORV_RUNPART_EXTRA_ROWS";
// The tag of a row of `spread` that fails.
constexpr char kFailingRowVariable[] = "ORV_RUNPART_FAILING_ROW";
// A row of `spread` with a tag the dealing cannot take (kOddTags).
constexpr char kOddRowVariable[] = "ORV_RUNPART_ODD_ROW";
// The tag of a row of `spread` that is listed but gone once initTestCase
// has run, as rows made from what initTestCase finds would be.
constexpr char kGoneRowVariable[] = "ORV_RUNPART_GONE_ROW";

const QString kFixtureClass = QStringLiteral("tst_RunPartFixture");

// Tags as a suite may write them: spaces, quotes, a ":" after the first one
// (QtTest cuts function:tag at the first), a ";", a "#", a space at the end.
const QStringList kTags{QStringLiteral("plain"),
                        QStringLiteral("with spaces"),
                        QStringLiteral(R"("double" and 'single' quotes, a * and a $HOME)"),
                        QStringLiteral("a: colon"),
                        QStringLiteral("a; semicolon # and a hash"),
                        QStringLiteral("a space at the end "),
                        QStringLiteral("a \\ backslash")};
const QStringList kWholeTags{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
// Tags that cannot be dealt out as function:tag, by the name of the case.
const QMap<QString, QString> kOddTags{
    {QStringLiteral("empty"), QString()},
    {QStringLiteral("twice"), QStringLiteral("plain")}, // kTags has it already
    {QStringLiteral("colon first"), QStringLiteral(":colon")},
    {QStringLiteral("two colons first"), QStringLiteral("::two")},
    {QStringLiteral("colons first, then one"), QStringLiteral("::a:b")},
    {QStringLiteral("line break"), QStringLiteral("a line\nbreak")}};
bool g_initialised = false;

QStringList spreadTags(int extraRows)
{
    QStringList tags = kTags;
    for (int i = 1; i <= extraRows; ++i)
        tags << QStringLiteral("added %1").arg(i);
    return tags;
}

} // namespace

// What the parts deal out: functions without rows, one whose rows are dealt
// out (spread), one whose rows stay together (whole).
class tst_RunPartFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_initialised = true; }
    void first() {}
    void spread_data()
    {
        QTest::addColumn<int>("unused");
        const QString gone = qEnvironmentVariable(kGoneRowVariable);
        for (const QString& tag : spreadTags(qEnvironmentVariableIntValue(kExtraRowsVariable))) {
            if (!g_initialised || tag != gone)
                QTest::newRow(qPrintable(tag)) << 0;
        }
        const QString odd = qEnvironmentVariable(kOddRowVariable);
        if (kOddTags.contains(odd))
            QTest::newRow(kOddTags.value(odd).toUtf8().constData()) << 0;
    }
    void spread()
    {
        QVERIFY(!qEnvironmentVariableIsSet(kFailingRowVariable)
                || qEnvironmentVariable(kFailingRowVariable) != QLatin1String(QTest::currentDataTag()));
    }
    void whole_data()
    {
        QTest::addColumn<int>("unused");
        for (const QString& tag : kWholeTags)
            QTest::newRow(qPrintable(tag)) << 0;
    }
    void whole() {}
    void middle() {}
    void spreadToo_data() { spread_data(); }
    void spreadToo() {}
    void last() {}
    void cleanupTestCase() {}
};

class tst_RunPart : public QObject
{
    Q_OBJECT

private slots:
    void everyRowOnce_data();
    void everyRowOnce();
    void failingRowFailsItsPart();
    void rowGoneWhenItRunsFailsItsPart();
    void oddTagsRefused_data();
    void oddTagsRefused();
    void refused_data();
    void refused();
    void optionsReachTheProgram();

private:
    // run-part.sh on the copy, inside this suite's isolation.
    static orvtest::ProcessResult runPart(const QStringList& args,
                                          const QProcessEnvironment& extra = QProcessEnvironment());
};

orvtest::ProcessResult tst_RunPart::runPart(const QStringList& args, const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFixtureVariable), QStringLiteral("1"));
    for (const QString& name : extra.keys())
        env.insert(name, extra.value(name));
    return orvtest::runProgram(QStringLiteral(ORV_SOURCE_DIR "/tests/support/run-part.sh"),
                               QStringList{QCoreApplication::applicationFilePath()} + args, env, 60000);
}

// Which functions and rows a part ran, as QtTest reports them.
static QStringList ran(const QByteArray& out)
{
    QStringList found;
    const QString prefix = QStringLiteral("PASS   : ") + kFixtureClass + QStringLiteral("::");
    for (const QByteArray& line : out.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(prefix))
            found << text.mid(prefix.size());
    }
    found.removeAll(QStringLiteral("initTestCase()"));
    found.removeAll(QStringLiteral("cleanupTestCase()"));
    return found;
}

void tst_RunPart::everyRowOnce_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<QStringList>("spread"); // the functions named, whose rows are dealt out
    QTest::addColumn<int>("extraRows");
    QTest::newRow("one part") << 1 << QStringList{QStringLiteral("spread")} << 0;
    QTest::newRow("two parts") << 2 << QStringList{QStringLiteral("spread")} << 0;
    QTest::newRow("three parts, two functions' rows")
        << 3 << QStringList{QStringLiteral("spread"), QStringLiteral("spreadToo")} << 0;
    QTest::newRow("two parts, rows added") << 2 << QStringList{QStringLiteral("spread")} << 5;
    QTest::newRow("functions only") << 2 << QStringList() << 0;
    // Six functions whole: two parts get nothing, and say so.
    QTest::newRow("more parts than functions") << 8 << QStringList() << 0;
}

void tst_RunPart::everyRowOnce()
{
    QFETCH(int, parts);
    QFETCH(QStringList, spread);
    QFETCH(int, extraRows);
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kExtraRowsVariable), QString::number(extraRows));
    QStringList expected{QStringLiteral("first()")};
    for (const QString& tag : spreadTags(extraRows))
        expected << QStringLiteral("spread(%1)").arg(tag);
    for (const QString& tag : kWholeTags)
        expected << QStringLiteral("whole(%1)").arg(tag);
    expected << QStringLiteral("middle()");
    for (const QString& tag : spreadTags(extraRows))
        expected << QStringLiteral("spreadToo(%1)").arg(tag);
    expected << QStringLiteral("last()");

    QMap<QString, int> partOf;
    QStringList all;
    for (int part = 1; part <= parts; ++part) {
        const orvtest::ProcessResult result = runPart(
            QStringList{QStringLiteral("%1/%2").arg(part).arg(parts)} + spread, extra);
        QVERIFY2(result.problem().isEmpty(), qPrintable(result.problem() + '\n' + result.out + result.err));
        const QStringList mine = ran(result.out);
        if (mine.isEmpty())
            QVERIFY2(result.err.contains("nothing dealt to this part"), result.err.constData());
        for (const QString& item : mine)
            partOf.insert(item, part);
        all << mine;
    }
    QStringList sorted = all;
    std::sort(sorted.begin(), sorted.end());
    QStringList sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(sorted, sortedExpected);
    // A function not named runs whole in one part; one named is dealt out
    // row by row, in turn.
    for (const QString& function : {QStringLiteral("spread"), QStringLiteral("spreadToo"), QStringLiteral("whole")}) {
        QSet<int> itsParts;
        for (auto it = partOf.cbegin(); it != partOf.cend(); ++it)
            if (it.key().startsWith(function + '('))
                itsParts.insert(it.value());
        const int rows = function == QLatin1String("whole") ? kWholeTags.size() : spreadTags(extraRows).size();
        QCOMPARE(itsParts.size(), spread.contains(function) ? qMin(rows, parts) : 1);
    }
}

// A row that fails fails its part, and only its part.
void tst_RunPart::failingRowFailsItsPart()
{
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kFailingRowVariable), QStringLiteral("a: colon"));
    int failed = 0;
    for (int part = 1; part <= 3; ++part) {
        const orvtest::ProcessResult result = runPart({QStringLiteral("%1/3").arg(part), QStringLiteral("spread")},
                                                      extra);
        QVERIFY(result.finished && !result.crashed);
        if (result.exitCode != 0) {
            ++failed;
            QVERIFY2(result.out.contains("FAIL!  : tst_RunPartFixture::spread(a: colon)"), result.out.constData());
        }
    }
    QCOMPARE(failed, 1);
}

// QtTest exits 0 when a row given as function:tag is not there when it runs,
// and skips the rest of what it was given: the part fails, and says so.
void tst_RunPart::rowGoneWhenItRunsFailsItsPart()
{
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kGoneRowVariable), QStringLiteral("with spaces"));
    int failed = 0;
    for (int part = 1; part <= 2; ++part) {
        const orvtest::ProcessResult result = runPart({QStringLiteral("%1/2").arg(part), QStringLiteral("spread")},
                                                      extra);
        QVERIFY(result.finished && !result.crashed);
        const QStringList mine = ran(result.out);
        if (result.exitCode != 0) {
            ++failed;
            QVERIFY2(result.err.contains("a row dealt to this part was not found when it ran")
                         && result.err.contains("with spaces"),
                     result.err.constData());
        } else {
            QVERIFY2(!mine.isEmpty(), result.out.constData());
        }
    }
    QCOMPARE(failed, 1);
}

void tst_RunPart::oddTagsRefused_data()
{
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QString>("said");
    QTest::newRow("an empty tag") << QStringLiteral("empty") << QStringLiteral("spread has a row with an empty tag");
    QTest::newRow("a tag twice") << QStringLiteral("twice") << QStringLiteral("spread has two rows tagged \"plain\"");
    for (const QString& odd : {QStringLiteral("colon first"), QStringLiteral("two colons first"),
                               QStringLiteral("colons first, then one")}) {
        QTest::newRow(qPrintable(odd)) << odd
                                       << QStringLiteral("spread: the tag \"%1\" is not one QtTest reads back")
                                              .arg(kOddTags.value(odd));
    }
    QTest::newRow("a line break") << QStringLiteral("line break") << QStringLiteral("a line break in a tag?");
}

// A listing the parts cannot deal, each row once, fails every part before
// anything runs, and says why; the same tags in a function not named run.
void tst_RunPart::oddTagsRefused()
{
    QFETCH(QString, odd);
    QFETCH(QString, said);
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(kOddRowVariable), odd);
    for (int part = 1; part <= 2; ++part) {
        const orvtest::ProcessResult result = runPart({QStringLiteral("%1/2").arg(part), QStringLiteral("spread")},
                                                      extra);
        QVERIFY(result.finished && !result.crashed);
        QVERIFY(result.exitCode != 0);
        QVERIFY2(result.err.contains(said.toUtf8()), result.err.constData());
        QVERIFY2(result.out.isEmpty(), result.out.constData());
    }
    const orvtest::ProcessResult whole = runPart({QStringLiteral("1/1")}, extra);
    QVERIFY2(whole.problem().isEmpty(), qPrintable(whole.problem() + '\n' + whole.out + whole.err));
    QVERIFY2(ran(whole.out).contains(QStringLiteral("spread(plain)")), whole.out.constData());
}

void tst_RunPart::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    QTest::newRow("a function it does not have")
        << QStringList{QStringLiteral("1/2"), QStringLiteral("spread"), QStringLiteral("gone")}
        << QStringLiteral("no test function gone");
    const QString notOne = QStringLiteral("not one of the parts: ");
    QTest::newRow("the part before the first") << QStringList{QStringLiteral("0/2")} << notOne + "0/2";
    QTest::newRow("past the last") << QStringList{QStringLiteral("3/2")} << notOne + "3/2";
    QTest::newRow("no count") << QStringList{QStringLiteral("1")} << notOne + "1 ";
    QTest::newRow("not a number") << QStringList{QStringLiteral("one/2")} << notOne + "one/2";
}

// Nothing runs, and it says why.
void tst_RunPart::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    const orvtest::ProcessResult result = runPart(args);
    QVERIFY(result.finished && !result.crashed);
    QVERIFY(result.exitCode != 0);
    QVERIFY2(result.err.contains(said.toUtf8()), result.err.constData());
    QVERIFY2(ran(result.out).isEmpty(), result.out.constData());
}

// Options after "--" come before the functions: here the log goes to a file.
void tst_RunPart::optionsReachTheProgram()
{
    const QString log = QDir::temp().filePath(QStringLiteral("runpart.txt"));
    const orvtest::ProcessResult result = runPart({QStringLiteral("1/2"), QStringLiteral("spread"),
                                                   QStringLiteral("--"), QStringLiteral("-o"),
                                                   log + QStringLiteral(",txt")});
    QVERIFY2(result.problem().isEmpty(), qPrintable(result.problem() + '\n' + result.out + result.err));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList mine = ran(file.readAll());
    // The first part: the first function, then every second row.
    QVERIFY2(mine.contains(QStringLiteral("first()")) && mine.contains(QStringLiteral("spread(with spaces)"))
                 && !mine.contains(QStringLiteral("spread(plain)")),
             qPrintable(mine.join('\n')));
    // Nothing on standard output.
    QVERIFY2(ran(result.out).isEmpty(), result.out.constData());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kFixtureVariable)) {
        tst_RunPartFixture fixture;
        return QTest::qExec(&fixture, argc, argv);
    }
    tst_RunPart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runpart.moc"
