#include "tests/support/headerink.h"
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"

#include "core/colorcontrast.h"
#include "ui/headerview.h"
#include "ui/treeview.h"

#include <QTest>

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionHeader>

#include <optional>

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
        QCOMPARE(view->styleSheet(),
                 QStringLiteral("QTreeView::item:selected{background-color: #dddacd; color: #676767;};"));
        const auto hoverStyle = [&] {
            return QStringLiteral("QHeaderView::section:hover{background-color: %1; color: %2;};")
                .arg(themed.record()->palette().color(QPalette::Dark).name(),
                     themed.record()->palette().color(QPalette::Light).name());
        };
        // The view's own header, which the style draws, has the hover style
        // in a style sheet and follows the look.
        QHeaderView* plain = view->header();
        QCOMPARE(plain->styleSheet(), hoverStyle());
        const QString normal = plain->styleSheet();
        themed.setHighContrast(true);
        QCOMPARE(plain->styleSheet(), hoverStyle());
        QVERIFY(plain->styleSheet() != normal);
        // Ours paints its sections, hover included, itself (headerHover): no
        // style sheet of its own. One made without a look paints with the
        // look of the view it is given to.
        auto* later = new HeaderView;
        view->setHeader(later);
        view->setModel(treeModel(view));
        view->resize(300, 200);
        QCOMPARE(later->styleSheet(), QString());
        const QImage image = orvtest::paintedImage(later);
        QCOMPARE(orvtest::rgbAt(image, 1, 1), themed.record()->palette().color(QPalette::Window));
    }

    // A section that sorts on a click shows the mouse over it in the
    // record's Dark fill with its Light text; one that does not, nothing.
    void headerHover_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("darkDesktop");
        QTest::addColumn<bool>("clickable");
        QTest::newRow("Custom") << 1 << false << true;
        QTest::newRow("Normal") << 0 << false << true;
        QTest::newRow("Contrast under a light-on-dark desktop") << 1 << true << true;
        QTest::newRow("not clickable") << 1 << false << false;
    }
    void headerHover()
    {
        QFETCH(int, kind);
        QFETCH(bool, darkDesktop);
        QFETCH(bool, clickable);
        std::optional<orvtest::HighContrastDesktop> desktop;
        if (darkDesktop)
            desktop.emplace();
        ThemedWindow themed(kind);
        auto* view = new TreeView(&themed.window);
        auto* header = new HeaderView(view);
        view->setHeader(header);
        view->setModel(treeModel(view));
        header->setSectionsClickable(clickable);
        header->resizeSection(0, 160);
        view->resize(400, 200);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        const QImage before = orvtest::grabImage(header);

        // The mouse over the first section (sent: where the pointer of the
        // platform is does not depend on this test alone).
        QMouseEvent move(QEvent::MouseMove, QPointF(80, header->height() / 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QCOMPARE(header->hoveredSection(), 0);
        const QImage over = orvtest::grabImage(header);
        const QPalette& look = themed.record()->palette();
        if (!clickable) {
            ORV_COMPARE_IMAGES(over, before);
            return;
        }
        // As 8-bit values: a palette's Dark is often computed, finer than that.
        const QColor fill = look.color(QPalette::Dark).rgb();
        QCOMPARE(orvtest::rgbAt(over, 1, 1), fill);
        QCOMPARE(orvtest::rgbAt(over, 170, 1), QColor(look.color(QPalette::Window).rgb())); // the other section
        const QRect title(QPoint(HeaderView::kTextInset, 0), QPoint(149, header->height() - 2));
        ORV_VERIFY_OP(orvtest::inkIn(over, title, fill), >=, 2.5);

        // The mouse gone, the section is as before.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(header->viewport(), &leave);
        QCOMPARE(header->hoveredSection(), -1);
        ORV_COMPARE_IMAGES(orvtest::grabImage(header), before);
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

    // The titles and the sort arrow are drawn in the colours of the record
    // that fills the sections, in every look: also under a desktop of light
    // text on dark, whose palette is the application's (and so, under the
    // views' style sheets, the header widget's) from before the first show.
    void headerTitlesLegible_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("darkDesktop");
        QTest::addColumn<QString>("look");
        QTest::addColumn<double>("least"); // contrast of the ink to the fill
        QTest::newRow("Custom") << 1 << false << "Custom" << 2.5;
        QTest::newRow("Normal") << 0 << false << "Normal" << 3.0;
        QTest::newRow("Contrast under a light-on-dark desktop") << 1 << true << "Contrast" << 15.0;
        QTest::newRow("Contrast of a Normal window") << 0 << true << "Contrast" << 15.0;
    }
    void headerTitlesLegible()
    {
        QFETCH(int, kind);
        QFETCH(bool, darkDesktop);
        QFETCH(QString, look);
        QFETCH(double, least);
        std::optional<orvtest::HighContrastDesktop> desktop;
        if (darkDesktop)
            desktop.emplace();
        ThemedWindow themed(kind);
        QCOMPARE(themed.record()->name(), look);
        auto* view = new TreeView(&themed.window);
        auto* header = new HeaderView(view);
        view->setHeader(header);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Object"), QStringLiteral("Threat")});
        view->setModel(&model);
        header->setStretchLastSection(false);
        header->resizeSection(0, 160);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(0, Qt::AscendingOrder);
        view->resize(400, 200);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));

        const QImage image = orvtest::grabImage(header);
        const QColor fill = themed.record()->palette().color(QPalette::Window).toRgb();
        QCOMPARE(orvtest::rgbAt(image, 1, 1), fill);
        QStyleOptionHeader section;
        section.initFrom(header);
        section.state |= QStyle::State_Horizontal;
        section.rect = QRect(0, 0, 160, header->height());
        const QRect arrow = header->style()->subElementRect(QStyle::SE_HeaderArrow, &section, header);
        QVERIFY(arrow.isValid());
        // The inkiest pixel of the label, which lies left of the arrow, and of the arrow.
        const auto ink = [&](const QRect& area) { return orvtest::inkIn(image, area, fill); };
        const int bottom = header->height() - 2;
        ORV_VERIFY_OP(ink(QRect(QPoint(HeaderView::kTextInset, 0), QPoint(arrow.left() - 1, bottom))), >=, least);
        // The style draws the arrow fainter than a label, half transparent.
        ORV_VERIFY_OP(ink(QRect(QPoint(arrow.left(), 0), QPoint(158, bottom))), >=, least / 2);
        ORV_VERIFY_OP(ink(QRect(QPoint(168, 0), QPoint(318, bottom))), >=, least);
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
