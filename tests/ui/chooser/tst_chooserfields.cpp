// The object chooser's name field and entry painting: the "//" warning, the
// selection count, the no-entry badge and the focus frame.
#include "resources/resources.h"
#include "ui/custompalette.h"
#include "ui/chooser/filedialoglineedit.h"
#include "ui/chooser/fileentrydelegate.h"
#include "ui/chooser/filesystemmodel.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

CustomPalettePointer record(int focusWidth = 1)
{
    CustomPalettePointer r(new CustomPalette);
    r->setImagePath(QStringLiteral(":/images/%1"));
    r->setFocusPen(QPen(Qt::red, focusWidth));
    return r;
}

// One row: a name, a 'width'-pixel icon and whether it may be opened.
struct Row
{
    Row(int iconSide, bool accessible)
    {
        QPixmap icon(iconSide, iconSide);
        icon.fill(Qt::blue);
        auto* item = new QStandardItem(QIcon(icon), QStringLiteral("entry"));
        item->setData(accessible, FileSystemModel::AccessibleRole);
        model.appendRow(item);
        option.rect = QRect(0, 0, 240, iconSide + 8);
        option.decorationSize = QSize(iconSide, iconSide);
        option.state = QStyle::State_Enabled;
        option.palette.setColor(QPalette::Text, Qt::black);
    }

    QImage paint(const FileEntryDelegate& delegate, QStyle::State extra = {}) const
    {
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem o = option;
        o.state |= extra;
        delegate.paint(&painter, o, model.index(0, 0));
        return image;
    }

    QStandardItemModel model;
    QStyleOptionViewItem option;
};

// The smallest rectangle holding every pixel that differs.
QRect difference(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class tst_ChooserFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        orv::initResources();
        qRegisterMetaType<QModelIndexList>();
    }

    // --- name field ---

    void doubleSlashWarning()
    {
        FileDialogLineEdit edit;
        QSignalSpy spy(&edit, &FileDialogLineEdit::forbiddenSymbolsAdded);
        QTest::keyClicks(&edit, "/tmp//x");
        QVERIFY(spy.last().at(0).toBool());
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("/tmp/x"));
        QVERIFY(!spy.last().at(0).toBool());
        // Only typing tells.
        spy.clear();
        edit.setText(QStringLiteral("//"));
        edit.onSelectionChanged({});
        QCOMPARE(spy.count(), 0);
    }

    void selectionCount()
    {
        QStandardItemModel model(5, 1);
        FileDialogLineEdit edit;
        edit.setText(QStringLiteral("typed"));
        edit.onSelectionChanged({model.index(0, 0), model.index(2, 0), model.index(4, 0)});
        QVERIFY(!edit.isEnabled());
        QCOMPARE(edit.text(), QStringLiteral("3 objects are selected"));
        edit.onSelectionChanged({});
        QVERIFY(edit.isEnabled());
        QVERIFY(edit.text().isEmpty());

        edit.onSelectionChanged({model.index(1, 0)});
        edit.onCurDirChanged();
        QVERIFY(edit.isEnabled());
        QVERIFY(edit.text().isEmpty());
    }

    void isAbsolutePath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("relative") << "docs/a.txt" << false;
        QTest::newRow("absolute") << "/etc/hosts" << true;
        QTest::newRow("tilde") << "~/x" << false;
    }

    void isAbsolutePath()
    {
        QFETCH(QString, text);
        QFETCH(bool, absolute);
        FileDialogLineEdit edit;
        edit.setText(text);
        QCOMPARE(edit.isAbsolutePath(), absolute);
    }

    // --- entry painting ---

    void badge_data()
    {
        QTest::addColumn<int>("iconSide");
        QTest::addColumn<int>("badgeSide");
        QTest::newRow("16") << 16 << 11;
        QTest::newRow("24") << 24 << 16;
        QTest::newRow("32") << 32 << 22;
    }

    // Only an entry that may not be opened gets the badge, in the lower
    // right corner of its icon, sized for the icon.
    void badge()
    {
        QFETCH(int, iconSide);
        QFETCH(int, badgeSide);
        FileEntryDelegate delegate;
        delegate.setProperty(customPaletteProperty, QVariant::fromValue(record()));
        QCOMPARE(QPixmap(QStringLiteral(":/images/") + FileEntryDelegate::badgeName(iconSide)).size(),
                 QSize(badgeSide, badgeSide));

        Row open(iconSide, true);
        Row closed(iconSide, false);
        const QRect badge = difference(open.paint(delegate), closed.paint(delegate));
        QVERIFY(!badge.isEmpty());
        QVERIFY(badge.width() <= badgeSide && badge.height() <= badgeSide);

        // Where the icon was painted: the blue pixels.
        const QImage plain = open.paint(delegate);
        QRect icon;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixelColor(x, y) == QColor(Qt::blue))
                    icon |= QRect(x, y, 1, 1);
        QCOMPARE(icon.size(), QSize(iconSide, iconSide));
        const QRect expected(icon.right() + 1 - badgeSide, icon.bottom() - badgeSide, badgeSide, badgeSide);
        QVERIFY2(expected.contains(badge), qPrintable(QStringLiteral("badge at %1,%2 %3x%4")
                                                          .arg(badge.x()).arg(badge.y()).arg(badge.width())
                                                          .arg(badge.height())));
    }

    void nothingWithoutPalette()
    {
        FileEntryDelegate delegate;
        Row row(16, false);
        QImage blank(row.option.rect.size(), QImage::Format_ARGB32);
        blank.fill(Qt::white);
        QCOMPARE(row.paint(delegate, QStyle::State_HasFocus), blank);
    }

    // The focus frame is ours, in the record's pen, one pen width inside
    // the item; the style's own focus rectangle is not drawn (every changed
    // pixel is the pen's colour).
    void focusFrame_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("normal") << 1;
        QTest::newRow("high contrast") << 2;
    }

    void focusFrame()
    {
        QFETCH(int, width);
        FileEntryDelegate delegate;
        delegate.setProperty(customPaletteProperty, QVariant::fromValue(record(width)));
        Row row(16, true);
        const QImage focused = row.paint(delegate, QStyle::State_HasFocus);
        const QImage plain = row.paint(delegate);
        const QRect frame = difference(plain, focused);
        QVERIFY(!frame.isEmpty());
        const QRect item = row.option.rect;
        // Every changed pixel is the pen's, and none lies in the outer margin.
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != plain.pixel(x, y))
                    QCOMPARE(focused.pixelColor(x, y), QColor(Qt::red));
        // The stroke is centred on the rectangle w pixels inside the item.
        const int outer = width - width / 2;
        QCOMPARE(frame.left(), item.left() + outer);
        QCOMPARE(frame.top(), item.top() + outer);
        QVERIFY(item.adjusted(outer, outer, -outer, -outer).contains(frame));
    }
};

QTEST_MAIN(tst_ChooserFields)
#include "tst_chooserfields.moc"
