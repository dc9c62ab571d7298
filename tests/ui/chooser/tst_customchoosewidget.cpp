// The chosen-objects list: what it adds from a drop, when its minus button
// is enabled, that every change goes through its model, and how the
// delegate of its first column lays out and paints a row.
#include "tests/support/imagecompare.h"
#include "tests/ui/chooser/choosertestutil.h"
#include "ui/chooser/customchoosedelegate.h"
#include "ui/chooser/customchoosemodel.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/toolbutton.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace {

// Rows whose text begins with "locked" may not be removed.
class ChosenPaths : public QStandardItemModel, public CustomChooseModel
{
public:
    // This one object is both the item model the view shows and the interface the widget asks, so
    // a test can change rows through QStandardItemModel and read the recorded calls in the same
    // place.
    QAbstractItemModel* model() override { return this; }
    // One locked row vetoes the whole selection: "/two" with "locked /three" gives false, although
    // "/two" alone may go. No rows at all also gives false, so an empty selection never counts as
    // removable.
    bool canRemoveItems(const QModelIndexList& rows) override
    {
        if (rows.isEmpty())
            return false;
        for (const QModelIndex& row : rows)
            if (row.data().toString().startsWith(QLatin1String("locked")))
                return false;
        return true;
    }
    void addItems(const FileList& list) override
    {
        // Appends the list as a single element, so added.size() counts calls and not files.
        added << list;
        for (const File& f : list)
            appendRow(new QStandardItem(QString::fromLocal8Bit(f.path.c_str())));
    }
    void removeItems(const QModelIndexList& list) override
    {
        QList<int> rows;
        for (const QModelIndex& i : list)
            rows << i.row();
        // Highest row first, because removing a row moves those below it up. For rows 0 and 1 of
        // three, removing 0 first would turn old row 1 into row 0, and removeRow(1) would then
        // take the third row.
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
            removeRow(row);
        // Counts calls, not rows, so a test can tell that one click led to one request.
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

// Paints one cell of column 0 through the delegate.
QImage paintCell(CustomChooseDelegate* delegate, const QModelIndex& index, QStyle::State state = QStyle::State_Enabled)
{
    QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so every opaque pixel found later was painted by the delegate.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = state;
    delegate->paint(&painter, option, index);
    painter.end();
    // Returns straight alpha. The premultiplied format used for painting stores a channel of 200
    // at alpha 128 as about 100, which would not match the colour that was asked for.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A widget over a model of three rows: rows 0 and 1 may be removed, row 2 is locked. The tests
// refer to the rows by these numbers.
struct Fixture
{
    Fixture()
    {
        for (const char* text : {"/one", "/two", "locked /three"})
            model.appendRow(new QStandardItem(QString::fromLatin1(text)));
        // Created under the themed window, where it finds its palette record; the window, as its
        // parent, also deletes it.
        widget = new CustomChooseWidget(&model, &themed.window);
    }

    // Replaces the selection instead of adding to it: without the clearing, selecting {0, 1} and
    // then {1, 2} would leave all three rows selected. An empty list only clears.
    void select(const QList<int>& rows)
    {
        QItemSelectionModel* s = widget->view()->selectionModel();
        s->clearSelection();
        for (int row : rows)
            s->select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Sends a drag-enter and returns whether it was accepted.
    bool dragEnter(const QList<QUrl>& urls, const QString& text = QString())
    {
        mime.setUrls(urls);
        // A null string leaves the text unset, while an empty one that is not null would still be
        // set.
        if (!text.isNull())
            mime.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Starts out refused, so that an accepted result can only come from the handling of the
        // event. sendEvent() delivers at once, and the answer can be read right after it.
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
    // A member, because drag and drop events keep only a pointer to their data, which must outlive
    // them.
    QMimeData mime;
};

} // namespace

// Each test of the widget builds its own Fixture, so the recorded calls start empty. The delegate
// tests need no view: they paint single cells into an image.
class tst_CustomChooseWidget : public QObject
{
    Q_OBJECT

private slots:
    // Has to come before any text is painted, since the layout checks compare pixel positions that
    // depend on the font.
    void initTestCase() { orvtest::useReferenceFont(); }

    void dragEnter_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("text") << QList<QUrl>{} << "some text" << false;
        QTest::newRow("web link") << QList<QUrl>{QUrl("https://example.org/x")} << QString() << false;
        QTest::newRow("local file") << QList<QUrl>{QUrl::fromLocalFile("/etc/hosts")} << QString() << true;
        // One local file among the links is enough for the drag to be accepted; the drop sorts out
        // the rest.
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
        // The drop page follows the answer: a refused drag must leave the table in view.
        QCOMPARE(f.widget->isDropPageShown(), accepted);
    }

    void dragLeaveBringsTableBack()
    {
        Fixture f;
        QVERIFY(f.dragEnter({QUrl::fromLocalFile("/etc/hosts")}));
        QDragLeaveEvent leave;
        QApplication::sendEvent(f.widget, &leave);
        QVERIFY(!f.widget->isDropPageShown());
        QVERIFY(f.model.added.isEmpty());
    }

    void drop_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("local files only")
            << QList<QUrl>{QUrl::fromLocalFile("/etc/hosts"), QUrl("https://example.org/a"),
                           QUrl::fromLocalFile("/tmp/with space"), QUrl("ftp://host/b")}
            << QStringList{"/etc/hosts", "/tmp/with space"};
        // Percent codes are decoded exactly once: %20 becomes a space and %25 a plain percent
        // sign, giving "/tmp/a b%c".
        QTest::newRow("encoded name") << QList<QUrl>{QUrl(QStringLiteral("file:///tmp/a%20b%25c"))}
                                      << QStringList{"/tmp/a b%c"};
        QTest::newRow("nothing local") << QList<QUrl>{QUrl("https://example.org/a")} << QStringList{};
    }

    void drop()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, added);
        Fixture f;
        f.dragEnter(urls);
        f.drop(urls);
        QVERIFY(!f.widget->isDropPageShown());
        // With nothing local in the drop the model must not be called at all, not even with an
        // empty list.
        if (added.isEmpty()) {
            QVERIFY(f.model.added.isEmpty());
            return;
        }
        // All files of one drop arrive in a single call, in the order of the URLs.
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
        // Row 1 may be removed but row 2 is locked, so the button is disabled for both.
        f.select({1, 2});
        QVERIFY(!minus->isEnabled());
        f.select({});
        QVERIFY(!minus->isEnabled());

        // A change of the model's data is weighed against the selection.
        f.select({0});
        QVERIFY(minus->isEnabled());
        // Changes the text while the selection stays the same, so the button has to follow the
        // model's data changes as well as selection changes.
        f.model.item(0)->setText(QStringLiteral("locked /one"));
        QVERIFY(!minus->isEnabled());
        f.model.item(0)->setText(QStringLiteral("/one"));
        QVERIFY(minus->isEnabled());

        minus->click();
        QCOMPARE(f.model.removals, 1);
        QCOMPARE(texts(f.model), QStringList({"/two", "locked /three"}));
        // The only selected row is gone, which leaves nothing to remove.
        QVERIFY(!minus->isEnabled());
    }

    // The button only emits its signal, once a click; choosing and adding objects is left to
    // whoever listens, so the model stays at three rows.
    void plusOnlyAnnounces()
    {
        Fixture f;
        QSignalSpy spy(f.widget, &CustomChooseWidget::addButtonClicked);
        f.widget->plusButton()->click();
        f.widget->plusButton()->click();
        QCOMPARE(spy.count(), 2);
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
        // isHidden() tells of an explicit hide, whereas isVisible() would also be false for any
        // child of a window that is not on screen.
        QVERIFY(f.widget->view()->verticalHeader()->isHidden());

        // Without a palette record: no icons, no style sheet.
        ChosenPaths model;
        CustomChooseWidget bare(&model);
        QVERIFY(bare.plusButton()->icon().isNull());
        QVERIFY(bare.view()->styleSheet().isEmpty());
    }

    void delegateLayout_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("icon");
        QTest::newRow("plain") << false << false;
        QTest::newRow("icon") << false << true;
        QTest::newRow("check box and icon") << true << true;
        QTest::newRow("check box") << true << false;
    }

    // Check box from x 8, icon 8 pixels after it, text 30 pixels after the
    // icon's start; rows 26 pixels taller than usual.
    void delegateLayout()
    {
        QFETCH(bool, checkable);
        QFETCH(bool, icon);
        choosertest::ThemedWindow themed;
        auto* delegate = new CustomChooseDelegate(&themed.window);
        QStandardItemModel model;
        auto* item = new QStandardItem(QStringLiteral("Wide text"));
        if (checkable) {
            item->setCheckable(true);
            item->setCheckState(Qt::Checked);
        }
        if (icon)
            item->setIcon(QIcon(QStringLiteral(":/images/i20_card_check.png")));
        // A colour of its own lets the text be told from the check box and the icon.
        item->setForeground(QColor("#676767"));
        model.appendRow(item);
        const QModelIndex index = model.index(0, 0);

        const int indicator = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
        // With a 16 pixel indicator, for example, the check box covers x 8 to 23, the icon starts
        // at 32 and the text at 54. Without a check box the icon starts at 16 and the text at 38;
        // with neither, the text starts at 8.
        const int afterCheck = checkable ? indicator + 8 : 8;
        const int textStart = icon ? afterCheck + 30 : afterCheck;
        const QImage image = paintCell(delegate, index);
        if (checkable) {
            ORV_VERIFY_OP(orvtest::leftmostOpaque(image), >=, 8);
            ORV_VERIFY_OP(orvtest::leftmostOpaque(image), <, 8 + indicator);
        }
        if (icon) {
            // Probes 8 pixels into the icon, at half the height of the 40 pixel cell.
            ORV_VERIFY_OP(qAlpha(image.pixel(afterCheck + 8 + 8, 20)), >, 0);
            const int iconStart = orvtest::leftmostOpaque(image, afterCheck);
            // The picture has a margin.
            ORV_VERIFY_OP(iconStart, >=, afterCheck + 8);
            ORV_VERIFY_OP(iconStart, <=, afterCheck + 9);
        }
        // Cut at the expected start of the text, so positions in this copy count from there; a
        // glyph may begin up to 3 pixels in.
        const QImage textOnly = image.copy(textStart, 0, 300 - textStart, 40);
        ORV_VERIFY_OP(orvtest::countColor(textOnly, QColor("#676767"), textOnly.rect(), 40), >, 5);
        ORV_VERIFY_OP(orvtest::leftmostOpaque(textOnly), <=, 3);
        // The copy starts at x 8 here, so the two agree only if nothing was painted in the first 8
        // columns.
        if (!checkable && !icon)
            QCOMPARE(orvtest::leftmostOpaque(image), 8 + orvtest::leftmostOpaque(textOnly));

        QStyleOptionViewItem option;
        option.initFrom(&themed.window);
        QStyledItemDelegate plain;
        // Both delegates get the same option, which leaves the 26 pixels of height as the only
        // difference; the width must be equal.
        QCOMPARE(delegate->sizeHint(option, index), plain.sizeHint(option, index) + QSize(0, 26));
    }

    void delegateSelectionAndTheme()
    {
        choosertest::ThemedWindow themed;
        auto* delegate = new CustomChooseDelegate(&themed.window);
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("item")));
        const QImage selected = paintCell(delegate, model.index(0, 0), QStyle::State_Selected);
        // The top right corner lies far from the short text, so it shows the selection's
        // background and that the fill reaches the cell's edge.
        QCOMPARE(orvtest::rgbAt(selected, 299, 0), QColor("#dddacd"));

        // With no parent there is no palette record, and then nothing is painted, neither text nor
        // selection.
        CustomChooseDelegate unthemed;
        QVERIFY(orvtest::isBlank(paintCell(&unthemed, model.index(0, 0), QStyle::State_Selected)));
    }
};

QTEST_MAIN(tst_CustomChooseWidget)
#include "tst_customchoosewidget.moc"
