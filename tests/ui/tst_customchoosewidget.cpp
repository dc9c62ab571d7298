// The chosen-objects list: what it adds from a drop, when its minus button
// is enabled, and that every change goes through its model.
#include "tests/ui/choosertestutil.h"
#include "ui/customchoosemodel.h"
#include "ui/customchoosewidget.h"
#include "ui/toolbutton.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// Rows whose text begins with "locked" may not be removed.
class ChosenPaths : public QStandardItemModel, public CustomChooseModel
{
public:
    // The class is both the item model and the interface the widget works with, so it returns
    // itself.
    QAbstractItemModel* model() override { return this; }
    bool canRemoveItems(const QModelIndexList& rows) override
    {
        // An empty selection is not removable, which is what keeps the minus button disabled when
        // nothing is selected. Otherwise one locked row is enough to refuse the whole set.
        if (rows.isEmpty())
            return false;
        for (const QModelIndex& row : rows)
            if (row.data().toString().startsWith(QLatin1String("locked")))
                return false;
        return true;
    }
    void addItems(const FileList& list) override
    {
        // Each call is stored as one entry, so the tests can tell a single call with two files
        // from two calls with one.
        added << list;
        for (const File& f : list)
            appendRow(new QStandardItem(QString::fromLocal8Bit(f.path.c_str())));
    }
    void removeItems(const QModelIndexList& list) override
    {
        QList<int> rows;
        for (const QModelIndex& i : list)
            rows << i.row();
        // Rows are removed from the bottom up, because each removal shifts the rows below it. For
        // rows 0 and 1, removing 0 first would turn the old row 2 into row 1 and delete the wrong
        // one. The rows must be distinct, or a neighbour would be removed as well.
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
            removeRow(row);
        ++removals;
    }

    QList<FileList> added;
    int removals = 0;
};

QStringList texts(const QStandardItemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.item(row)->text();
    return out;
}

struct Fixture
{
    Fixture()
    {
        // Rows 0 and 1 may be removed and row 2 may not; the minus button test relies on this
        // order.
        for (const char* text : {"/one", "/two", "locked /three"})
            model.appendRow(new QStandardItem(QString::fromLatin1(text)));
        widget = new CustomChooseWidget(&model, &themed.window);
    }

    void select(const QList<int>& rows)
    {
        QItemSelectionModel* s = widget->view()->selectionModel();
        // Each call starts from an empty selection, so an empty list simply deselects everything.
        s->clearSelection();
        for (int row : rows)
            s->select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Sends a drag-enter and returns whether it was accepted.
    bool dragEnter(const QList<QUrl>& urls, const QString& text = QString())
    {
        mime.setUrls(urls);
        // A null text leaves the mime data without any text, which differs from carrying an empty
        // one.
        if (!text.isNull())
            mime.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Clearing the flag first means that a true result can only come from the delivery of the
        // event.
        enter.setAccepted(false);
        QApplication::sendEvent(widget, &enter);
        return enter.isAccepted();
    }

    void drop(const QList<QUrl>& urls)
    {
        mime.setUrls(urls);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    choosertest::ThemedWindow themed;
    ChosenPaths model;
    CustomChooseWidget* widget = nullptr;
    QMimeData mime;
};

} // namespace

class tst_CustomChooseWidget : public QObject
{
    Q_OBJECT

private slots:
    void dragEnter_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("text") << QList<QUrl>{} << "some text" << false;
        QTest::newRow("web link") << QList<QUrl>{QUrl("https://example.org/x")} << QString() << false;
        QTest::newRow("local file") << QList<QUrl>{QUrl::fromLocalFile("/etc/hosts")} << QString() << true;
        // One local file among the links is enough for the drag to be accepted; the drop then
        // picks out the usable ones.
        QTest::newRow("mixed") << QList<QUrl>{QUrl("https://example.org/x"), QUrl::fromLocalFile("/tmp")}
                               << QString() << true;
    }

    void dragEnter()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        Fixture f;
        QCOMPARE(f.dragEnter(urls, text), accepted);
        // The drop page appears exactly when the drag is accepted, so a refused drag leaves the
        // table in view.
        QCOMPARE(f.widget->isDropPageShown(), accepted);
    }

    void dragLeaveBringsTableBack()
    {
        Fixture f;
        QVERIFY(f.dragEnter({QUrl::fromLocalFile("/etc/hosts")}));
        QDragLeaveEvent leave;
        QApplication::sendEvent(f.widget, &leave);
        QVERIFY(!f.widget->isDropPageShown());
        // Entering and leaving without a drop must add nothing to the model.
        QVERIFY(f.model.added.isEmpty());
    }

    void drop_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("added");
        // Web and FTP links are skipped, and the local files keep the order in which they were
        // dropped.
        QTest::newRow("local files only")
            << QList<QUrl>{QUrl::fromLocalFile("/etc/hosts"), QUrl("https://example.org/a"),
                           QUrl::fromLocalFile("/tmp/with space"), QUrl("ftp://host/b")}
            << QStringList{"/etc/hosts", "/tmp/with space"};
        // Percent codes are decoded exactly once: %20 becomes a blank and %25 a percent sign, and
        // the "%c" this produces is not decoded again.
        QTest::newRow("encoded name") << QList<QUrl>{QUrl(QStringLiteral("file:///tmp/a%20b%25c"))}
                                      << QStringList{"/tmp/a b%c"};
        QTest::newRow("nothing local") << QList<QUrl>{QUrl("https://example.org/a")} << QStringList{};
    }

    void drop()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, added);
        Fixture f;
        // The drop page is opened first, as in a real drag. With nothing local the enter is
        // refused, but the drop is sent all the same, so the drop handler has to filter for
        // itself.
        f.dragEnter(urls);
        f.drop(urls);
        QVERIFY(!f.widget->isDropPageShown());
        if (added.isEmpty()) {
            // With nothing local the model must not be called at all, not even with an empty list.
            QVERIFY(f.model.added.isEmpty());
            return;
        }
        // All files of one drop arrive in a single addItems() call.
        QCOMPARE(f.model.added.size(), 1);
        QStringList got;
        for (const File& file : f.model.added.first())
            got << QString::fromLocal8Bit(file.path.c_str());
        QCOMPARE(got, added);
    }

    void minusButton()
    {
        Fixture f;
        ToolButton* minus = f.widget->minusButton();
        QVERIFY(!minus->isEnabled());
        f.select({0, 1});
        QVERIFY(minus->isEnabled());
        // Row 1 alone could be removed, but row 2 is locked, and that blocks the pair.
        f.select({1, 2});
        QVERIFY(!minus->isEnabled());
        f.select({});
        QVERIFY(!minus->isEnabled());

        // A change of the model's data is weighed against the selection.
        f.select({0});
        QVERIFY(minus->isEnabled());
        // The selection does not change here, only the text of a selected row, so the button has
        // to react to the model's data as well.
        f.model.item(0)->setText(QStringLiteral("locked /one"));
        QVERIFY(!minus->isEnabled());
        f.model.item(0)->setText(QStringLiteral("/one"));
        QVERIFY(minus->isEnabled());

        minus->click();
        QCOMPARE(f.model.removals, 1);
        QCOMPARE(texts(f.model), QStringList({"/two", "locked /three"}));
        // The removed row was the only one selected, so nothing is left to remove and the button
        // goes back to disabled.
        QVERIFY(!minus->isEnabled());
    }

    void plusOnlyAnnounces()
    {
        Fixture f;
        QSignalSpy spy(f.widget, &CustomChooseWidget::addButtonClicked);
        f.widget->plusButton()->click();
        f.widget->plusButton()->click();
        QCOMPARE(spy.count(), 2);
        // The button only emits its signal: two clicks leave the three initial rows as they were,
        // and adding is up to whoever listens.
        QCOMPARE(f.model.rowCount(), 3);
        QVERIFY(f.model.added.isEmpty());
    }

    void addItemsGoesToModel()
    {
        Fixture f;
        const FileList files{File(std::string("/x"), false, true), File(std::string("/y/"), true, true)};
        f.widget->addItems(files);
        QCOMPARE(f.model.added.size(), 1);
        QCOMPARE(f.model.added.first().size(), 2);
        // The path reaches the model unchanged, with its trailing slash.
        QCOMPARE(f.model.added.first().at(1).path, std::string("/y/"));
    }

    void themed()
    {
        Fixture f;
        QVERIFY(!f.widget->plusButton()->icon().isNull());
        QVERIFY(!f.widget->minusButton()->icon().isNull());
        QVERIFY(f.widget->view()->styleSheet().startsWith(QLatin1String("QTableView::item:selected{")));
        QVERIFY(f.widget->view()->verticalHeader()->isHidden());

        // Without a palette record: no icons, no style sheet.
        ChosenPaths model;
        // Built without a parent, so there is no themed window from which it could get a record.
        CustomChooseWidget bare(&model);
        QVERIFY(bare.plusButton()->icon().isNull());
        QVERIFY(bare.view()->styleSheet().isEmpty());
    }
};

QTEST_MAIN(tst_CustomChooseWidget)
#include "tst_customchoosewidget.moc"
