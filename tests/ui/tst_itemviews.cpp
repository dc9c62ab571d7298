#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"

#include "ui/headerview.h"
#include "ui/treeview.h"

#include <QTest>

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QStyle>

using orvtest::ThemedWindow;

namespace {

const QColor arrowColor("#8f8c86");

// A model with a parent of two children and a leaf.
QStandardItemModel* treeModel(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("Object"), QStringLiteral("Threat")});
    auto* folder = new QStandardItem(QStringLiteral("folder"));
    folder->appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("x"))});
    folder->appendRow({new QStandardItem(QStringLiteral("b")), new QStandardItem(QStringLiteral("y"))});
    model->appendRow({folder, new QStandardItem(QString())});
    model->appendRow({new QStandardItem(QStringLiteral("leaf")), new QStandardItem(QStringLiteral("z"))});
    return model;
}

// The rightmost column of `area` with a pixel that differs from `other`'s
// (or, without `other`, from `background`); -1 for none.
int rightmostDifference(const QImage& image, const QRect& area, const QImage& other, const QColor& background)
{
    for (int x = area.right(); x >= area.left(); --x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb reference = other.isNull() ? background.rgb() : other.pixel(x, y);
            if ((image.pixel(x, y) & 0xffffff) != (reference & 0xffffff))
                return x;
        }
    }
    return -1;
}

int leftmostDifference(const QImage& image, const QRect& area, const QImage& other)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if ((image.pixel(x, y) & 0xffffff) != (other.pixel(x, y) & 0xffffff))
                return x;
        }
    }
    return -1;
}

} // namespace

class tst_ItemViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { orvtest::useReferenceFont(); }

    // The tree draws its own small arrows: right for a collapsed parent,
    // down for an expanded one, nothing for a leaf; 11 pixels left of the
    // end of the branch area, centred in the row.
    void branchArrows()
    {
        ThemedWindow themed;
        auto* view = new TreeView(&themed.window);
        QStandardItemModel* model = treeModel(view);
        QAbstractItemModelTester tester(model);
        view->setModel(model);
        QCOMPARE(view->indentation(), 16);
        QVERIFY(!view->tabKeyNavigation());
        view->resize(300, 200);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));

        const QRect parentRow = view->visualRect(model->index(0, 0));
        const QRect leafRow = view->visualRect(model->index(1, 0));
        const int top = parentRow.top() + parentRow.height() / 2 - 3;
        const QPoint origin = view->viewport()->mapTo(view, QPoint(0, 0));
        QImage image = orvtest::grabImage(view);
        // Right arrow: its column 1 runs the whole height; down arrow: its row 1.
        ORV_VERIFY_OP(orvtest::countColor(image, arrowColor, QRect(origin.x() + 5, origin.y() + top, 1, 6), 8), ==, 6);
        QCOMPARE(orvtest::countColor(image, arrowColor,
                                     QRect(origin.x(), origin.y() + leafRow.top(), 16, leafRow.height()), 8),
                 0);

        view->expand(model->index(0, 0));
        image = orvtest::grabImage(view);
        QCOMPARE(orvtest::countColor(image, arrowColor, QRect(origin.x() + 4, origin.y() + top + 1, 6, 1), 8), 6);
    }

    void selectionStyle()
    {
        ThemedWindow themed;
        auto* view = new TreeView(&themed.window);
        auto* header = new HeaderView(view);
        view->setHeader(header);
        QCOMPARE(view->styleSheet(),
                 QStringLiteral("QTreeView::item:selected{background-color: #dddacd; color: #676767;};"));
        const auto hoverStyle = [&] {
            return QStringLiteral("QHeaderView::section:hover{background-color: %1; color: %2;};")
                .arg(themed.record()->palette().color(QPalette::Dark).name(),
                     themed.record()->palette().color(QPalette::Light).name());
        };
        // A header set after the view was made has its style at once, and
        // follows the look.
        QCOMPARE(header->styleSheet(), hoverStyle());
        const QString normal = header->styleSheet();
        themed.setHighContrast(true);
        QCOMPARE(header->styleSheet(), hoverStyle());
        QVERIFY(header->styleSheet() != normal);
        // One made without a look takes it with the view it is given to.
        auto* later = new HeaderView;
        QCOMPARE(later->styleSheet(), QString());
        view->setHeader(later);
        QCOMPARE(later->styleSheet(), hoverStyle());
    }

    void unthemedViewsPaintNothing()
    {
        QWidget window;
        auto* view = new TreeView(&window);
        view->setModel(treeModel(view));
        view->resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint origin = view->viewport()->mapTo(view, QPoint(0, 0));
        QCOMPARE(orvtest::countColor(orvtest::grabImage(view), arrowColor, QRect(origin, QSize(16, 100)), 8), 0);

        HeaderView header;
        header.setModel(view->model());
        header.resize(300, 32);
        const QImage image = orvtest::paintedImage(&header);
        QCOMPARE(orvtest::countColor(image, QColor("#fbfbf7"), image.rect(), 2), 0);
    }

    void headerHeight_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("height");
        QTest::newRow("14 px") << 14 << 32;
        QTest::newRow("16 px") << 16 << 36;
    }

    void headerHeight()
    {
        QFETCH(int, pixels);
        QFETCH(int, height);
        HeaderView header;
        QFont font = header.font();
        font.setPixelSize(pixels);
        header.setFont(font);
        QCOMPARE(header.orientation(), Qt::Horizontal);
        QCOMPARE(header.defaultSectionSize(), 120);
        QCOMPARE(header.sizeHint().height(), height);
    }

    // Sections are flat in the window colour with a one-pixel line between
    // them; the label is indented by 8 pixels and greyed.
    void headerSections()
    {
        ThemedWindow themed;
        auto* view = new TreeView(&themed.window);
        auto* header = new HeaderView(view);
        view->setHeader(header);
        view->setModel(treeModel(view));
        header->resizeSection(0, 120);
        view->resize(400, 200);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        const QImage image = orvtest::paintedImage(header);
        const QColor window("#fbfbf7");
        QCOMPARE(orvtest::rgbAt(image, 1, 1), window);
        QCOMPARE(orvtest::rgbAt(image, 118, header->height() - 2), window);
        ORV_VERIFY_OP(orvtest::rgbAt(image, 119, 1), !=, window);
        ORV_VERIFY_OP(orvtest::rgbAt(image, 60, header->height() - 1), !=, window);
        const int text = orvtest::leftmostOpaque(
            image.copy(0, 0, 118, header->height()).convertToFormat(QImage::Format_ARGB32), 0);
        QCOMPARE(text, 0); // the fill itself
        ORV_VERIFY_OP(orvtest::countColor(image, QColor("#9f9c9a"), QRect(8, 0, 100, header->height()), 40), >, 5);
        QCOMPARE(orvtest::countColor(image, QColor("#9f9c9a"), QRect(0, 0, 8, header->height()), 40), 0);
    }

    // A section as wide as its size hint shows its whole label and, while
    // the header shows sort indicators, room for the arrow clear of it.
    void headerSectionHint_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("short") << "File";
        QTest::newRow("long") << "Isolationszeitpunkt";
        QTest::newRow("japanese") << "隔離日時";
    }
    void headerSectionHint()
    {
        QFETCH(QString, label);
        ThemedWindow themed;
        auto* view = new TreeView(&themed.window);
        auto* header = new HeaderView(view);
        view->setHeader(header);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({label, QStringLiteral("x")});
        view->setModel(&model);
        header->setStretchLastSection(false);
        view->resize(700, 200);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        const QColor window("#fbfbf7");
        const auto ink = [&](int width) { return QRect(0, 0, width - 1, header->height() - 1); };

        // Where the label ends in a roomy section.
        header->resizeSection(0, 600);
        const int labelEnd = rightmostDifference(orvtest::paintedImage(header), ink(600), QImage(), window);
        ORV_VERIFY_OP(labelEnd, >, HeaderView::kTextInset);

        const int plain = header->sectionSizeHint(0);
        header->setSortIndicatorShown(true);
        const int hint = header->sectionSizeHint(0);
        QVERIFY(hint > plain);
        header->resizeSection(0, hint);
        // The arrow on the other section, then on this one.
        header->setSortIndicator(1, Qt::AscendingOrder);
        const QImage without = orvtest::paintedImage(header);
        QCOMPARE(rightmostDifference(without, ink(hint), QImage(), window), labelEnd);
        header->setSortIndicator(0, Qt::AscendingOrder);
        const QImage with = orvtest::paintedImage(header);
        const int arrowStart = leftmostDifference(with, ink(hint), without);
        QVERIFY2(arrowStart > labelEnd,
                 qPrintable(QStringLiteral("label to %1, arrow from %2").arg(labelEnd).arg(arrowStart)));
        ORV_VERIFY_OP(rightmostDifference(with, ink(hint), without, window), <, hint - 1);
    }
};

QTEST_MAIN(tst_ItemViews)
#include "tst_itemviews.moc"
