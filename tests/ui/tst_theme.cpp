/*
 * Checks how colours and fonts spread from the managers of ThemeModel through widget trees, and
 * the helpers this rests on. Registering a window with the ColorManager gives it a palette record,
 * which customPalette reads back from a dynamic property and which objects added below the window
 * receive too. When the desktop palette changes, the manager hands out records again, and widgets
 * notice through the property change event. The FontManager derives fonts from the desktop font
 * and the properties FontScale, FontType and FontFamily. The application's palette and font
 * outlive a single test, so a test that needs a certain font sets it first.
 */
#include "ui/widgethelpers.h"

#include "core/colorcontrast.h"
#include "core/qtsingleapplication.h"
#include "tests/support/logcapture.h"
#include "tests/support/themefixture.h"
#include "ui/customlabel.h"

#include <QTest>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QVBoxLayout>

using orvtest::ThemedWindow;

namespace {

// Counts the restyles a themed widget would do.
class Probe : public QWidget
{
public:
    using QWidget::QWidget;
    // Grows by one with each change event of the palette property, even if the record is the same
    // as before. Tests compare differences, not totals.
    int restyles = 0;
    CustomPalettePointer last;

protected:
    bool event(QEvent* event) override
    {
        // Qt sends this event after the dynamic property has its new value, so the record read
        // here is the new one.
        if (isCustomPaletteChangeEvent(event)) {
            ++restyles;
            last = customPalette(this);
        }
        return QWidget::event(event);
    }
};

// Sets just the two colours that the contrast cases vary. Without a colour group, setColor covers
// the active, inactive and disabled states alike.
QPalette paletteOf(const QColor& window, const QColor& text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// An object without a record gives "none" instead of a null access, so a test can also expect the
// absence of a record and a mismatch prints readable names.
QString nameOf(const QObject* object)
{
    const CustomPalettePointer record = customPalette(object);
    return record ? record->name() : QStringLiteral("none");
}

} // namespace

class tst_Theme : public QObject
{
    Q_OBJECT

private slots:
    void relativeLuminance_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("luminance");
        QTest::newRow("white") << QColor(Qt::white) << 1.0;
        QTest::newRow("black") << QColor(Qt::black) << 0.0;
        // 128/255 is 0.502, and ((0.502 + 0.055) / 1.055) ^ 2.4 gives about 0.2159. With three
        // equal channels the result stays the same, because the channel weights add up to 1.
        QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << 0.21586;
        // Red and blue are 0 and green is 1, so the result is the green weight itself.
        QTest::newRow("pure green weighs most") << QColor(0, 255, 0) << 0.7152;
        // 10/255 is about 0.0392, in the range where the curve is a plain division by 12.92; the
        // result is about 0.00304.
        QTest::newRow("below the linear knee") << QColor(10, 10, 10) << 10 / 255.0 / 12.92;
    }

    void relativeLuminance()
    {
        QFETCH(QColor, color);
        QFETCH(double, luminance);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside this class. The channels are passed in the range 0 to 1, and the tolerance
        // absorbs the rounded table values.
        QVERIFY(qAbs(::relativeLuminance(color.redF(), color.greenF(), color.blueF()) - luminance) < 1e-4);
    }

    void highContrast_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("high");
        QTest::newRow("black on white, 21:1") << QColor(Qt::white) << QColor(Qt::black) << true;
        // Swapping the two colours must not matter, as the ratio is taken from the lighter to the
        // darker one.
        QTest::newRow("white on black") << QColor(Qt::black) << QColor(Qt::white) << true;
        // The ratio is (lighter + 0.05) / (darker + 0.05). #fafafa has a luminance of about 0.956,
        // so against black it is 1.006 / 0.05 = 20.1. Together with the next row, one grey step
        // darker, this pins the limit between 19.95 and 20.1.
        QTest::newRow("#fafafa on black, 20.1:1") << QColor("#fafafa") << QColor(Qt::black) << true;
        QTest::newRow("#f9f9f9 on black, 19.95:1") << QColor("#f9f9f9") << QColor(Qt::black) << false;
        // These colours reach roughly 5.5:1, so the custom look does not itself count as high
        // contrast.
        QTest::newRow("the custom look") << QColor("#fbfbf7") << QColor("#676767") << false;
    }

    void highContrast()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(bool, high);
        // Has to exist before the call, since the decision is also checked by the message it logs.
        orvtest::LogCapture log;
        QCOMPARE(ColorManager::isHighContrast(paletteOf(window, text)), high);
        QVERIFY(log.contains(high ? "Use high contrast theme: On" : "Use high contrast theme: Off"));
    }

    void records_data()
    {
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("border");
        QTest::addColumn<QColor>("focus");
        QTest::addColumn<QColor>("key6");
        QTest::addColumn<QColor>("key36");
        QTest::newRow("custom") << false << 1 << "Custom" << 1 << QColor("#676767") << QColor("#fdd035")
                                << QColor("#fbfbf7");
        QTest::newRow("contrast") << true << 1 << "Contrast" << 2 << QColor("#000000") << QColor("#6a6765")
                                  << QColor("#f9f8f3");
        // The focus and window colours are read from the running application instead of being
        // written out, because this record follows the desktop.
        QTest::newRow("normal") << false << 0 << "Normal" << 1
                                << QGuiApplication::palette().color(QPalette::WindowText) << QColor("#fdd035")
                                << QGuiApplication::palette().color(QPalette::Window);
    }

    void records()
    {
        QFETCH(bool, contrast);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, border);
        QFETCH(QColor, focus);
        QFETCH(QColor, key6);
        QFETCH(QColor, key36);
        ThemedWindow themed(kind);
        // Called for rows with false as well, so the row decides the contrast. The record is
        // fetched afterwards, because this call can replace it.
        themed.setHighContrast(contrast);
        const CustomPalettePointer record = themed.record();
        QVERIFY(record);
        QCOMPARE(record->name(), name);
        QCOMPARE(record->borderWidth(), border);
        // The path is a pattern with its %1 still open, not the name of a file.
        QCOMPARE(record->imagePath(), QStringLiteral(":/images/%1"));
        QCOMPARE(record->focusPen().width(), border);
        QCOMPARE(record->focusPen().style(), Qt::DotLine);
        QCOMPARE(record->focusPen().color(), focus);
        QCOMPARE(record->colors().size(), 39);
        QCOMPARE(record->colors().value(24), QColor(Qt::red));
        QCOMPARE(record->colors().value(6), key6);
        QCOMPARE(record->colors().value(36), key36);
        // A key without an entry gives a default-constructed QColor, which is invalid, instead of
        // failing.
        QVERIFY(!record->colors().value(39).isValid());
        // The window shows the record's palette.
        QCOMPARE(themed.window.palette().color(QPalette::Window), record->palette().color(QPalette::Window));
    }

    void palettes()
    {
        ThemedWindow custom(1);
        const QPalette c = custom.record()->palette();
        QCOMPARE(c.color(QPalette::Active, QPalette::WindowText), QColor("#676767"));
        QCOMPARE(c.color(QPalette::Disabled, QPalette::WindowText), QColor("#9f9c9a"));
        QCOMPARE(c.color(QPalette::Disabled, QPalette::Button), QColor("#dddacd"));
        QCOMPARE(c.color(QPalette::Link), QColor("#42a5f5"));
        // Roles the look leaves alone follow the application.
        QVERIFY(!c.isBrushSet(QPalette::Active, QPalette::AlternateBase));
        QVERIFY(!c.isBrushSet(QPalette::Active, QPalette::ToolTipBase));

        ThemedWindow contrast(1);
        contrast.setHighContrast(true);
        const QPalette h = contrast.record()->palette();
        // Disabled text stays black in the contrast look, whereas the custom look above greys it.
        QCOMPARE(h.color(QPalette::Disabled, QPalette::ButtonText), QColor("#000000"));
        QCOMPARE(h.color(QPalette::Window), QColor("#f9f8f3"));
        QCOMPARE(h.color(QPalette::Highlight), QColor("#6a6765"));
        QCOMPARE(h.color(QPalette::BrightText), QColor("#fbfbf7"));
    }

    void kindsChooseRecords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("settings window") << 0 << "Normal";
        QTest::newRow("main window") << 1 << "Custom";
        // A kind without a look of its own falls back to Normal, so the window is not left without
        // a record.
        QTest::newRow("unknown kind") << 7 << "Normal";
    }

    void kindsChooseRecords()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        ThemedWindow themed(kind);
        QCOMPARE(nameOf(&themed.window), name);
        // A second registration keeps the first kind.
        themed.colors()->registerWidget(&themed.window, kind == 1 ? 0 : 1);
        // The second call passed the opposite kind, so a manager that accepted it would show the
        // other name here.
        QCOMPARE(nameOf(&themed.window), name);
    }

    // Children made after registration carry the record, at every depth and
    // whether or not they are widgets; so do children added after showing.
    void childrenCarryTheRecord()
    {
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* panel = new QWidget(&themed.window);
        auto* inner = new Probe(panel);
        auto* helper = new QObject(inner);
        layout->addWidget(panel);
        for (const QObject* object : {static_cast<QObject*>(layout), static_cast<QObject*>(panel),
                                      static_cast<QObject*>(inner), helper})
            QCOMPARE(nameOf(object), QStringLiteral("Custom"));

        themed.window.show();
        auto* late = new CustomLabel(0, panel);
        late->setText(QStringLiteral("late"));
        QCOMPARE(nameOf(late), QStringLiteral("Custom"));
        // The qualified call reads the text held by the QLabel base, independent of any text() in
        // CustomLabel.
        QCOMPARE(late->QLabel::text(), QStringLiteral("late"));
    }

    // Desktop into high contrast and back: every window and widget follows,
    // whatever its kind, and restyles each time.
    void highContrastRoundTrip()
    {
        ThemedWindow main(1);
        ThemeModel& theme = main.theme;
        // Declared after main and therefore destroyed before it, while the manager it is
        // registered with still exists.
        QWidget settings;
        theme.colorManager()->registerWidget(&settings, 0);
        auto* mainChild = new Probe(&main.window);
        auto* settingsChild = new Probe(&settings);
        // Creation and registration may already have caused restyles, so the later counts are
        // taken relative to this one.
        const int before = mainChild->restyles;

        main.setHighContrast(true);
        QCOMPARE(nameOf(&main.window), QStringLiteral("Contrast"));
        QCOMPARE(nameOf(&settings), QStringLiteral("Contrast"));
        QCOMPARE(nameOf(mainChild), QStringLiteral("Contrast"));
        QCOMPARE(nameOf(settingsChild), QStringLiteral("Contrast"));
        QCOMPARE(main.window.palette().color(QPalette::Window), QColor("#f9f8f3"));
        // Exactly one more: a switch must reach each widget once, not once for every level above
        // it.
        QCOMPARE(mainChild->restyles, before + 1);

        // A window registered, and a child made, while the desktop is in
        // high contrast start out in it.
        QWidget about;
        // The window shows Contrast for now, but its kind 1 has to be remembered, since it decides
        // the record after the switch back.
        theme.colorManager()->registerWidget(&about, 1);
        auto* aboutChild = new Probe(&about);
        auto* lateChild = new Probe(&main.window);
        QCOMPARE(nameOf(aboutChild), QStringLiteral("Contrast"));
        QCOMPARE(nameOf(lateChild), QStringLiteral("Contrast"));

        // Each window returns to the record of its own kind: about has kind 1 and becomes Custom,
        // settings has kind 0 and becomes Normal. Children follow their window.
        main.setHighContrast(false);
        QCOMPARE(nameOf(aboutChild), QStringLiteral("Custom"));
        QCOMPARE(nameOf(lateChild), QStringLiteral("Custom"));
        QCOMPARE(nameOf(mainChild), QStringLiteral("Custom"));
        QCOMPARE(nameOf(settingsChild), QStringLiteral("Normal"));
        QCOMPARE(mainChild->restyles, before + 2);

        // The same record again still makes the widgets restyle.
        main.setHighContrast(false);
        // The count went up by one for contrast on, one for off and one for the repeated off,
        // although the last call changed no colour.
        QCOMPARE(mainChild->restyles, before + 3);
        QCOMPARE(mainChild->last, main.record());
    }

    // The desktop's own palette and font changes reach the managers through
    // the application object.
    void followsTheDesktop()
    {
        // The test changes the palette and font of the whole application, so both are kept here
        // and put back after use.
        const QPalette original = QGuiApplication::palette();
        const QFont originalFont = QApplication::font();
        ThemedWindow main(1);
        QWidget settings;
        main.theme.colorManager()->registerWidget(&settings, 0);
        auto* scaled = new QLabel(&main.window);
        scaled->setProperty("FontScale", 4);
        main.theme.fontManager()->registerWidget(&main.window);

        // Black on white is 21:1, above the limit tested in highContrast, so both windows switch
        // whatever their kind.
        QApplication::setPalette(paletteOf(Qt::white, Qt::black));
        QCOMPARE(nameOf(&main.window), QStringLiteral("Contrast"));
        QCOMPARE(nameOf(&settings), QStringLiteral("Contrast"));
        QApplication::setPalette(original);
        QCOMPARE(nameOf(&main.window), QStringLiteral("Custom"));
        QCOMPARE(nameOf(&settings), QStringLiteral("Normal"));

        QFont larger(QStringLiteral("DejaVu Serif"));
        larger.setPointSizeF(16);
        QApplication::setFont(larger);
        const QFontInfo shown(larger);
        QCOMPARE(scaled->font().family(), QStringLiteral("DejaVu Serif"));
        // FontScale counts pixels, and each is worth the shown point size divided by the shown
        // pixel size. At 96 dpi 16 pt is shown as 21 px or 15.75 pt, so a pixel is 0.75 pt and the
        // label gets 15.75 + 3 = 18.75 pt.
        QCOMPARE(scaled->font().pointSizeF(), shown.pointSizeF() + 4 * shown.pointSizeF() / shown.pixelSize());
        QApplication::setFont(originalFont);
    }

    // A registered dialog inside the main window keeps its own record, as do
    // the widgets it creates later.
    void nestedWindowKeepsItsRecord()
    {
        ThemedWindow main(1);
        auto* dialog = new QWidget(&main.window, Qt::Dialog);
        // As a child of the main window the dialog already carries Custom; its own registration
        // with kind 0 has to replace that.
        main.colors()->registerWidget(dialog, 0);
        auto* inDialog = new Probe(dialog);
        auto* inMain = new Probe(&main.window);
        QCOMPARE(nameOf(dialog), QStringLiteral("Normal"));
        QCOMPARE(nameOf(inDialog), QStringLiteral("Normal"));
        QCOMPARE(nameOf(inMain), QStringLiteral("Custom"));

        main.setHighContrast(true);
        QCOMPARE(nameOf(inDialog), QStringLiteral("Contrast"));
        // The dialog is also among the children of main, so handing Custom down from there must
        // not overwrite the dialog or what is inside it.
        main.setHighContrast(false);
        QCOMPARE(nameOf(dialog), QStringLiteral("Normal"));
        QCOMPARE(nameOf(inDialog), QStringLiteral("Normal"));
        QCOMPARE(nameOf(inMain), QStringLiteral("Custom"));
    }

    // A panel built without a parent is themed when it is inserted; its own
    // children only at the next application of the palettes.
    void panelBuiltAside()
    {
        ThemedWindow themed;
        auto* panel = new QWidget;
        auto* label = new Probe(panel);
        // The window sees just the panel arrive. The label was already inside the panel and causes
        // no event of its own, so it still has no record.
        panel->setParent(&themed.window);
        QCOMPARE(nameOf(panel), QStringLiteral("Custom"));
        QCOMPARE(nameOf(label), QStringLiteral("none"));
        // High contrast is already off; the call serves to have the palettes applied again, and
        // this time the whole tree is covered.
        themed.setHighContrast(false);
        QCOMPARE(nameOf(label), QStringLiteral("Custom"));
    }

    void destroyedWindowLeavesTheRegistry()
    {
        ThemeModel theme;
        auto* window = new QWidget;
        auto* child = new Probe(window);
        theme.colorManager()->registerWidget(window, 1);
        // Turns null when the child is destroyed, which proves that the child went together with
        // its window before the manager is called again.
        QPointer<Probe> watch(child);
        delete window;
        QVERIFY(watch.isNull());
        // No registered window is left to touch (ASan would see a stale one).
        theme.colorManager()->onThemeChanged(paletteOf(Qt::white, Qt::black), false);
    }

    // The Normal record takes each new desktop palette; its colour table
    // keeps the window colour of the start.
    void normalRecordFollowsTheDesktop()
    {
        ThemedWindow themed(0);
        // Read before the change, as the reference for the last check.
        const QColor startWindow = themed.record()->colors().value(36);
        QPalette desktop = QGuiApplication::palette();
        desktop.setColor(QPalette::Window, QColor("#123456"));
        // #eeeeee on #123456 is about 11:1, well below the limit, so this desktop does not count
        // as high contrast.
        desktop.setColor(QPalette::WindowText, QColor("#eeeeee"));
        themed.colors()->onThemeChanged(desktop, true);
        QCOMPARE(themed.record()->palette().color(QPalette::Window), QColor("#123456"));
        QCOMPARE(themed.window.palette().color(QPalette::Window), QColor("#123456"));
        QCOMPARE(themed.record()->colors().value(36), startWindow);
    }

    void customPaletteHelpers()
    {
        QObject plain;
        QVERIFY(!customPalette(&plain));
        // A null object gives a null record, so callers need not test the pointer first.
        QVERIFY(!customPalette(nullptr));
        // The property exists here but holds a string, so the type of its value has to be checked
        // as well as its presence.
        plain.setProperty(customPaletteProperty, QStringLiteral("not a record"));
        QVERIFY(!customPalette(&plain));

        QDynamicPropertyChangeEvent change(customPaletteProperty);
        // Has the right event type but another property name, so a test of the type alone would
        // wrongly accept it.
        QDynamicPropertyChangeEvent other("FontScale");
        // Not a property change at all; the type has to be tested before the event may be cast to
        // read a property name.
        QEvent unrelated(QEvent::Resize);
        QVERIFY(isCustomPaletteChangeEvent(&change));
        QVERIFY(!isCustomPaletteChangeEvent(&other));
        QVERIFY(!isCustomPaletteChangeEvent(&unrelated));
    }

    // ---- fonts -------------------------------------------------------------

    void fontScaleAndType_data()
    {
        // Variants let a row leave a property out: an invalid one means that the test does not set
        // the property at all.
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<int>("pixels"); // larger than the desktop font
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::newRow("4 pixels larger") << QVariant(4) << QVariant() << 4 << int(QFont::Normal) << false;
        QTest::newRow("2 pixels smaller") << QVariant(-2) << QVariant() << -2 << int(QFont::Normal) << false;
        // Type 0 stands for bold, so it must not be treated like a missing property.
        QTest::newRow("larger and bold") << QVariant(4) << QVariant(0) << 4 << int(QFont::Bold) << false;
        QTest::newRow("italic") << QVariant() << QVariant(1) << 0 << int(QFont::Normal) << true;
        QTest::newRow("type 2 is plain") << QVariant() << QVariant(2) << 0 << int(QFont::Normal) << false;
        QTest::newRow("not a number counts as 0") << QVariant(QStringLiteral("x")) << QVariant() << 0
                                                   << int(QFont::Normal) << false;
    }

    void fontScaleAndType()
    {
        QFETCH(QVariant, scale);
        QFETCH(QVariant, type);
        QFETCH(int, pixels);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFont desktop(QStringLiteral("DejaVu Sans"));
        desktop.setPointSizeF(10);
        QApplication::setFont(desktop);
        // The sizes as the desktop font is really shown: 10 pt at 96 dpi is
        // 13 px, which is 9.75 pt.
        const QFontInfo shown(QApplication::font());
        // Points for one pixel; with the sizes named above, 9.75 / 13 = 0.75.
        const double perPixel = shown.pointSizeF() / shown.pixelSize();

        ThemeModel theme;
        QWidget window;
        auto* label = new QLabel(&window);
        if (scale.isValid())
            label->setProperty("FontScale", scale);
        if (type.isValid())
            label->setProperty("FontType", type);
        theme.fontManager()->registerWidget(&window);
        QCOMPARE(theme.fontManager()->pointsPerPixel(), perPixel);
        // With a scale the sum starts from the shown size: 9.75 + 4 * 0.75 = 12.75 pt, or 8.25 pt
        // for -2. Without one the requested 10 pt stays as it is. The text "x" is still a scale,
        // counted as 0, so that row expects 9.75 and not 10.
        const double expected = scale.isValid() ? shown.pointSizeF() + pixels * perPixel : 10.0;
        QVERIFY2(qAbs(label->font().pointSizeF() - expected) < 0.01, qPrintable(label->font().toString()));
        QCOMPARE(label->font().weight(), weight);
        QCOMPARE(label->font().italic(), italic);
    }

    // Widgets added later follow their properties at once; a widget without
    // properties gets the base font, not a font of its own.
    void fontRulesReachLateWidgets()
    {
        QFont desktop(QStringLiteral("DejaVu Sans"));
        desktop.setPointSizeF(10);
        QApplication::setFont(desktop);
        ThemeModel theme;
        QWidget window;
        auto* own = new QLabel(&window);
        // Set by hand before registration and expected to be replaced: 30 pt serif becomes the 10
        // pt desktop font.
        own->setFont(QFont(QStringLiteral("DejaVu Serif"), 30));
        theme.fontManager()->registerWidget(&window);
        QCOMPARE(own->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(own->font().pointSizeF(), 10.0);

        // Both the label and the plain widget around it are made after registration, so the rules
        // have to reach below the direct children of the window.
        auto* late = new QLabel(new QWidget(&window));
        // No manager call follows; the change of the property itself has to bring the new size.
        late->setProperty("FontScale", 4);
        FontManager* fonts = theme.fontManager();
        QCOMPARE(late->font().pointSizeF(), fonts->basePointSize() + 4 * fonts->pointsPerPixel());
        late->setProperty("FontType", 0);
        QCOMPARE(late->font().weight(), int(QFont::Bold));
    }

    void desktopFontChange()
    {
        QFont desktop(QStringLiteral("DejaVu Sans"));
        desktop.setPointSizeF(10);
        QApplication::setFont(desktop);
        ThemeModel theme;
        QWidget window;
        auto* scaled = new QLabel(&window);
        scaled->setProperty("FontScale", 4);
        auto* plain = new QLabel(&window);
        theme.fontManager()->registerWidget(&window);

        QFont larger(QStringLiteral("DejaVu Serif"));
        larger.setPointSizeF(12); // 16 px
        QApplication::setFont(larger);
        // The application may already have passed the font on through setFont. Applying it twice
        // must give the same sizes, not add the 4 pixels again, so the scale has to start from the
        // base size each time.
        theme.fontManager()->onFontChanged(larger);
        const QFontInfo shown(larger);
        QCOMPARE(theme.fontManager()->basePointSize(), shown.pointSizeF());
        // At 96 dpi 12 pt is exactly 16 px, so a pixel is 0.75 pt and the label gets 12 + 3 = 15
        // pt.
        QCOMPARE(scaled->font().pointSizeF(), shown.pointSizeF() + 4 * shown.pointSizeF() / shown.pixelSize());
        QCOMPARE(scaled->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(plain->font().family(), QStringLiteral("DejaVu Serif"));
    }

    void serifFamily_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("family");
        // Entry 0 asks for the serif face that goes with the desktop family, here DejaVu Serif for
        // DejaVu Sans. The next row shows that the desktop family itself is used where there is no
        // such face.
        QTest::newRow("serif face installed") << "DejaVu Sans" << 0 << "DejaVu Serif";
        QTest::newRow("no serif face") << "DejaVu Sans Mono" << 0 << "DejaVu Sans Mono";
        // An index without an entry gives an empty family name, not the desktop family.
        QTest::newRow("no such entry") << "DejaVu Sans" << 1 << "";
    }

    void serifFamily()
    {
        QFETCH(QString, desktop);
        QFETCH(int, index);
        QFETCH(QString, family);
        const QStringList installed = QFontDatabase().families();
        // The expected names depend on the installed fonts, so a machine without them skips the
        // row instead of failing it.
        if (!installed.contains(QStringLiteral("DejaVu Serif")) || !installed.contains(desktop))
            QSKIP("the DejaVu fonts are not installed");
        QApplication::setFont(QFont(desktop, 10));
        ThemeModel theme;
        QWidget window;
        auto* label = new QLabel(&window);
        label->setProperty("FontFamily", index);
        theme.fontManager()->registerWidget(&window);
        QCOMPARE(label->font().family(), family);
    }

    // Some desktops hand out fonts that report a pixel size of 0.
    void zeroPixelFont()
    {
        QFont tiny = QApplication::font();
        // At 96 dpi 0.2 pt is about 0.27 px, which rounds down to no pixel at all.
        tiny.setPointSizeF(0.2);
        // Dividing by a pixel size of 0 would give infinity, and one of -1 a negative ratio; the
        // two checks rule out both.
        QVERIFY(qIsFinite(orv::pointsPerPixel(tiny)));
        QVERIFY(orv::pointsPerPixel(tiny) > 0);
        QVERIFY(QFontInfo(tiny).pixelSize() <= 0); // Qt reports -1 or 0 here
        // The fallback equals the ratio of a 96 dpi screen, the same as 9.75 pt for 13 px.
        QCOMPARE(orv::pointsPerPixel(tiny), 0.75);

        ThemeModel theme;
        QWidget window;
        auto* label = new QLabel(&window);
        label->setProperty("FontScale", 4);
        theme.fontManager()->registerWidget(&window);
        // Starts after registration, so the count below covers the font change alone.
        orvtest::LogCapture log;
        theme.fontManager()->onFontChanged(tiny);
        QCOMPARE(theme.fontManager()->pointsPerPixel(), 0.75);
        QVERIFY(label->font().pointSizeF() > 0);
        // QFont prints a warning when it is given a point size of 0 or less, so an empty log shows
        // that no such size was passed on.
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    void lazyManagers()
    {
        ThemeModel theme;
        // Has to come first, because the next line creates the manager.
        QCOMPARE(theme.findChildren<ColorManager*>().size(), 0);
        // Two calls must return the same object: the first creates it and later ones reuse it.
        QCOMPARE(theme.colorManager(), theme.colorManager());
        QCOMPARE(theme.fontManager(), theme.fontManager());
        // With the model as parent, Qt deletes the managers together with it.
        QCOMPARE(theme.colorManager()->parent(), &theme);
        QCOMPARE(theme.fontManager()->parent(), &theme);
    }

    void activationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("activates");
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("return") << int(Qt::Key_Return) << true;
        // Qt has separate codes for Return on the main keyboard and Enter on the keypad, and both
        // must be accepted.
        QTest::newRow("enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("select") << int(Qt::Key_Select) << false;
        QTest::newRow("a") << int(Qt::Key_A) << false;
    }

    void activationKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, activates);
        QCOMPARE(isActivationKey(key), activates);
    }
};

// The managers follow the desktop through the application object of the
// programs, so the suite runs under it.
int main(int argc, char** argv)
{
    // Created before the test object and destroyed after it, since fonts, palettes and widgets
    // need a living application.
    QtSingleApplication app(QStringLiteral("tst_theme"), argc, argv);
    tst_Theme test;
    // QTEST_MAIN would do this itself; a main written by hand has to record the source path so
    // that Qt Test can locate test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_theme.moc"
