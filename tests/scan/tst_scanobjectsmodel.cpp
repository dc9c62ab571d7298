// The checkable list of scan options and objects, always under the item
// model tester: the four fixed option rows, the checked count and its
// crossings of zero, adding without duplicates, removing, and setItems
// falling back to the standard options.
#include "scan/scanobjectsmodel.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QSignalSpy>
#include <QTest>

#include <memory>


namespace {

// Differs from fileAt only in the second argument, the directory flag; icons() relies on it to
// tell a folder row from a file row.
File dirAt(const char* path)
{
    return File(std::string(path), true, true);
}

File fileAt(const char* path)
{
    return File(std::string(path), false, true);
}

// Reads through the public model interface in row order, so the four option texts come first and
// tests that care about objects skip them with mid(4).
QStringList shownTexts(const QAbstractItemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data().toString();
    return out;
}

// A row that gave no check state would convert to 0, which is Qt::Unchecked, and so read as false;
// a half mark reads as false as well.
QList<bool> marks(const QAbstractItemModel& model)
{
    QList<bool> out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << (model.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return out;
}

// Gives a braced list a concrete type, since a bare brace list cannot be streamed into a test data
// row.
ScanOptions options(std::initializer_list<QPair<ScanOption, bool>> entries)
{
    return ScanOptions(entries);
}

// The order is the row order: fresh() compares the whole list, and removingObjects() uses it as
// the prefix in front of the objects.
const QStringList kOptionTexts = {
    QStringLiteral("Boot records of all disks"),
    QStringLiteral("System binaries and libraries"),
    QStringLiteral("Directories with user files"),
    QStringLiteral("Running processes"),
};

} // namespace

// Each test function starts with a new model from init(), so rows 0 to 3 are the options and the
// first object added lands in row 4. Many of the row numbers below depend on that.
class tst_ScanObjectsModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fresh();
    void flagsAndHeader();
    void checkingCrossesZeroOnce();
    void setDataOnlyChecksRows();
    void addingNeverDuplicates();
    void removingObjects();
    void removingTheLastCheckedObject();
    void setItems_data();
    void setItems();
    void icons();

private:
    // Declared before the tester, so that it is destroyed after it.
    std::unique_ptr<ScanObjectsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_ScanObjectsModel::init()
{
    // The old tester has to go before the next line destroys the model it is attached to.
    m_tester.reset();
    m_model = std::make_unique<ScanObjectsModel>();
    // In Fatal mode a broken model rule, such as a wrong insert or remove signal, ends the run at
    // once, so the tests need no checks of their own for it.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
}

void tst_ScanObjectsModel::fresh()
{
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(shownTexts(*m_model), kOptionTexts);
    QCOMPARE(marks(*m_model), QList<bool>({false, false, false, false}));
    QVERIFY(!m_model->hasCheckedItems());
    QCOMPARE(m_model->checkedCount(), 0);
    // Holds for a model with nothing checked: the test is about which options there are and in
    // what order, not about their marks.
    QVERIFY(ScanObjectsModel::hasStandardOptions(m_model->scanOptions()));
    QVERIFY(m_model->scanObjects().isEmpty());
    QCOMPARE(m_model->model(), static_cast<QAbstractItemModel*>(m_model.get()));
    // Row 4 is one past the last option, so index() gives an invalid index and data() an invalid
    // QVariant.
    QVERIFY(!m_model->index(4, 0).data().isValid());
}

void tst_ScanObjectsModel::flagsAndHeader()
{
    // One object is enough to compare both kinds of row: 0 is an option, 4 the object.
    m_model->addItems({dirAt("/srv/data")});
    const Qt::ItemFlags option = m_model->flags(m_model->index(0, 0));
    const Qt::ItemFlags object = m_model->flags(m_model->index(4, 0));
    QVERIFY(!(option & Qt::ItemIsSelectable));
    QVERIFY(option & Qt::ItemIsUserCheckable);
    QVERIFY(option & Qt::ItemIsEnabled);
    QVERIFY(object & Qt::ItemIsSelectable);
    QVERIFY(object & Qt::ItemIsUserCheckable);
    // The two masked values differ in the lowest bit alone, in line with the checks above: an
    // object can be selected, an option cannot.
    QCOMPARE(int(object & 0x59), 0x59);
    QCOMPARE(int(option & 0x59), 0x58);
    // Drops land anywhere in the list, also on its empty area.
    QVERIFY(m_model->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Choose objects for scan in the list or drop here files chosen for scan. "));
    QVERIFY(m_model->canRemoveItems({m_model->index(4, 0)}));
    // An empty selection leaves nothing to remove, so the answer must be no.
    QVERIFY(!m_model->canRemoveItems({}));
}

void tst_ScanObjectsModel::checkingCrossesZeroOnce()
{
    // Counts crossings of zero, not changes. The checked count goes 0, 1, 2, 1, 0 below, and the
    // signal comes at the first step and the last.
    QSignalSpy crossed(m_model.get(), &ScanObjectsModel::hasCheckedItemsChanged);
    QVERIFY(m_model->setData(m_model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(crossed.count(), 1);
    QVERIFY(m_model->setData(m_model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(crossed.count(), 1);
    QCOMPARE(m_model->checkedCount(), 2);
    QVERIFY(m_model->setData(m_model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(crossed.count(), 1);
    QVERIFY(m_model->setData(m_model->index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(crossed.count(), 2);
    QVERIFY(!m_model->hasCheckedItems());
}

void tst_ScanObjectsModel::setDataOnlyChecksRows()
{
    const QModelIndex first = m_model->index(0, 0);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(m_model->setData(first, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 1);
    // Asking for what already holds, or for a half mark, changes nothing.
    QVERIFY(m_model->setData(first, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(m_model->setData(first, Qt::PartiallyChecked, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_model->checkedCount(), 1);
    // A refusal differs from a request that changes nothing: another role or an invalid index
    // returns false, while the repeated and half marks above returned true.
    QVERIFY(!m_model->setData(first, QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!m_model->setData(first, Qt::Unchecked, Qt::EditRole));
    QVERIFY(!m_model->setData(QModelIndex(), Qt::Unchecked, Qt::CheckStateRole));
    // Neither the half mark nor the refused calls have disturbed the mark set at the start.
    QCOMPARE(m_model->scanOptions().at(0), qMakePair(ScanBoot, true));
}

void tst_ScanObjectsModel::addingNeverDuplicates()
{
    QSignalSpy crossed(m_model.get(), &ScanObjectsModel::hasCheckedItemsChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // The same new path twice gives one row, the first File of it.
    m_model->addItems({dirAt("/home/anna"), fileAt("/tmp/a.bin"), dirAt("/home/anna")});
    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row. Three files with one
    // repeat arrive as a single batch in rows 4 and 5.
    QCOMPARE(inserted.at(0).at(1).toInt(), 4);
    QCOMPARE(inserted.at(0).at(2).toInt(), 5);
    QCOMPARE(shownTexts(*m_model).mid(4), QStringList({"anna", "a.bin"}));
    // New objects come in checked. The count jumps from 0 to 2 in one call, which is still one
    // crossing.
    QCOMPARE(m_model->checkedCount(), 2);
    QCOMPARE(crossed.count(), 1);

    // Listed paths, checked or not, are re-checked where they stand.
    QVERIFY(m_model->setData(m_model->index(4, 0), Qt::Unchecked, Qt::CheckStateRole));
    // The order is reversed on purpose: the rows must stay where they are, and the unchecked one
    // must get its mark back, taking the count from 1 to 2.
    m_model->addItems({fileAt("/tmp/a.bin"), dirAt("/home/anna")});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(shownTexts(*m_model).mid(4), QStringList({"anna", "a.bin"}));
    QCOMPARE(marks(*m_model).mid(4), QList<bool>({true, true}));
    QCOMPARE(m_model->checkedCount(), 2);

    // Old and new together: only the new one is appended.
    m_model->addItems({dirAt("/home/anna"), dirAt("/")});
    QCOMPARE(inserted.count(), 2);
    // The root folder has no last path component, so its row shows the slash itself.
    QCOMPARE(shownTexts(*m_model).mid(4), QStringList({"anna", "a.bin", "/"}));
    QCOMPARE(m_model->scanObjects().size(), 3);
    QCOMPARE(m_model->scanObjects().last(), qMakePair(dirAt("/"), true));
}

void tst_ScanObjectsModel::removingObjects()
{
    m_model->addItems({dirAt("/a"), dirAt("/b"), dirAt("/c"), dirAt("/d")});
    QVERIFY(m_model->setData(m_model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    // Four objects added checked in rows 4 to 7, plus option row 1, make five.
    QCOMPARE(m_model->checkedCount(), 5);
    // Unsorted, repeated, with option rows and a row past the end: the
    // objects of rows 5 and 7 go, nothing else.
    m_model->removeItems({m_model->index(5, 0), m_model->index(1, 0), m_model->index(7, 0), m_model->index(5, 0),
                          m_model->index(0, 0), QModelIndex()});
    QCOMPARE(shownTexts(*m_model), kOptionTexts + QStringList({"a", "c"}));
    // Five less the objects b and d leaves a, c and the option. Row 5, listed twice, must be
    // subtracted once.
    QCOMPARE(m_model->checkedCount(), 3);
    QCOMPARE(m_model->scanOptions().at(1), qMakePair(ScanSystemFiles, true));
}

void tst_ScanObjectsModel::removingTheLastCheckedObject()
{
    m_model->addItems({dirAt("/a")});
    // Created after the object was added, so the crossing from 0 to 1 is not counted.
    QSignalSpy crossed(m_model.get(), &ScanObjectsModel::hasCheckedItemsChanged);
    m_model->removeItems({m_model->index(4, 0)});
    QCOMPARE(crossed.count(), 1);
    QVERIFY(!m_model->hasCheckedItems());
    QCOMPARE(m_model->rowCount(), 4);
}

void tst_ScanObjectsModel::setItems_data()
{
    QTest::addColumn<ScanOptions>("given");
    QTest::addColumn<QList<bool>>("optionMarks");
    // What the fallback to the standard options shows: the marks handed in are dropped together
    // with the unsuitable list, even where they were all true.
    const QList<bool> none = {false, false, false, false};
    QTest::newRow("standard, marks kept")
        << options({{ScanBoot, true}, {ScanSystemFiles, false}, {ScanUserFiles, true}, {ScanRunningProcesses, false}})
        << QList<bool>({true, false, true, false});
    QTest::newRow("other order")
        << options({{ScanSystemFiles, true}, {ScanBoot, true}, {ScanUserFiles, true}, {ScanRunningProcesses, true}})
        << none;
    QTest::newRow("fewer") << options({{ScanBoot, true}, {ScanSystemFiles, true}, {ScanUserFiles, true}}) << none;
    QTest::newRow("more") << options({{ScanBoot, true},
                                      {ScanSystemFiles, true},
                                      {ScanUserFiles, true},
                                      {ScanRunningProcesses, true},
                                      {ScanBoot, true}})
                          << none;
    QTest::newRow("empty") << ScanOptions() << none;
}

void tst_ScanObjectsModel::setItems()
{
    QFETCH(ScanOptions, given);
    QFETCH(QList<bool>, optionMarks);
    m_model->addItems({dirAt("/old")});
    // At this point "/old" is checked and the count is 1, which is the state that the crossings
    // below are measured from.
    QSignalSpy crossed(m_model.get(), &ScanObjectsModel::hasCheckedItemsChanged);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // Taken as they come, a repeated path too.
    const ScanObjects objects = {{dirAt("/x"), false}, {fileAt("/y"), true}, {dirAt("/x"), true}};
    m_model->setItems(given, objects);
    QCOMPARE(reset.count(), 1);
    QVERIFY(ScanObjectsModel::hasStandardOptions(m_model->scanOptions()));
    QCOMPARE(marks(*m_model), optionMarks + QList<bool>({false, true, true}));
    QCOMPARE(m_model->scanObjects(), objects);
    // Two of the three objects are checked. With the first data row that makes 2 + 2 = 4, with the
    // fallback rows 0 + 2 = 2.
    QCOMPARE(m_model->checkedCount(), int(optionMarks.count(true)) + 2);
    // The count goes from 1 to at least 2, so the reset must not announce a passing zero.
    QCOMPARE(crossed.count(), 0);

    // Empty options fall back to four unchecked rows, and without objects the count drops to zero,
    // which is the one crossing.
    m_model->setItems(ScanOptions(), {});
    QCOMPARE(crossed.count(), 1);
    QCOMPARE(m_model->rowCount(), 4);
}

void tst_ScanObjectsModel::icons()
{
    m_model->addItems({dirAt("/srv"), fileAt("/srv/a.txt")});
    const auto icon = [this](int row) { return m_model->index(row, 0).data(Qt::DecorationRole).value<QIcon>(); };
    QVERIFY(!icon(0).isNull());
    // QIcon has no equality operator, so cache keys are compared: equal keys mean the same icon. A
    // folder shares the icon of option row 0, a file has another.
    QCOMPARE(icon(4).cacheKey(), icon(0).cacheKey());
    QVERIFY(icon(5).cacheKey() != icon(4).cacheKey());
}

// Not the guiless variant, because icons() works with QIcon.
QTEST_MAIN(tst_ScanObjectsModel)
#include "tst_scanobjectsmodel.moc"
