// The About dialog in the main window, against the configuration-daemon
// stand-in over a real local socket: the engine version with its waiting
// dots and its one request per opening, the version and database rows, the
// fixed size and the look.
#include "components/appinfomodel.h"
#include "core/productnamemanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "mainwindow/aboutdialog.h"
#include "tests/mainwindow/windowfixture.h"
#include "tests/support/expectnothing.h"
#include "ui/colormanager.h"
#include "ui/custompalette.h"
#include "ui/dotanimatedlabel.h"
#include "ui/thememodel.h"

#include "application.pb.h"
#include "linux_gui_ipc.pb.h"
#include "se_appinfo.pb.h"

#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QTest>

using orvtest::Program;

namespace {

const QString kGetEngine = QStringLiteral("GET_SE_REQUEST");

// Asks the animation itself, not the label's visibility: a label that is hidden while its
// animation keeps running would otherwise pass for stopped.
bool dotsRunning(AboutDialog* about)
{
    return about->engineProgress()->animation()->state() == QAbstractAnimation::Running;
}

// The scanning engine's status with a version of our choice.
ov::AppInfo engineInfo(const std::string& version)
{
    ov::AppInfo info;
    info.set_app(ov::APP_SCAN_ENGINE);
    info.set_pid(4242);
    // The version lives in a protobuf extension of AppInfo; MutableExtension() creates it when
    // absent, so nothing has to be set up before.
    info.MutableExtension(ov::se_info)->set_core_engine_version(version);
    return info;
}

} // namespace

// Each test works on a Program of its own, made by init() without a listening daemon. Tests that
// need the daemon call start(); the others feed the dialog directly.
class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void waitsForTheEngineWithOneRequestPerOpening();
    void knownEngineAsksNothing();
    void engineTextIsShownLiterally();
    void shortVersion_data();
    void shortVersion();
    void databasesRow_data();
    void databasesRow();
    void fixedSizeAndEscape();
    void highContrastRecoloursTheWindow();

private:
    // Connected to the daemon, with the scanning engine failed (no version)
    // or running.
    void start(bool engineRunning);

    // Owns the window through which about() reaches the dialog, so a pointer from about() must not
    // be kept past cleanup().
    std::unique_ptr<Program> m_program;
    AboutDialog* about() const { return m_program->window->aboutDialog(); }
};

void tst_AboutDialog::initTestCase()
{
    // Runs once, ahead of the first init(), so each dialog is built with this version already in
    // place; fixedSizeAndEscape() expects its short form, "11.1".
    QCoreApplication::setApplicationVersion(QStringLiteral("11.1.17.2602261603"));
}

void tst_AboutDialog::init()
{
    m_program = std::make_unique<Program>(Program::Away);
}

void tst_AboutDialog::cleanup()
{
    // Released here because the assignment in init() would build the next Program while the old
    // one still existed.
    m_program.reset();
}

void tst_AboutDialog::start(bool engineRunning)
{
    if (!engineRunning)
        m_program->configd.setExitCode(ov::APP_SCAN_ENGINE, ov::EC_NOT_READY);
    QVERIFY(m_program->listen());
    GuiApplicationMessage message;
    message.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
    m_program->window->start(message);
    QVERIFY(m_program->waitConnected());
    // The first status report has arrived.
    QTRY_VERIFY(m_program->inventory->installedAppsModel()->isFcheckInstalled());
}

void tst_AboutDialog::waitsForTheEngineWithOneRequestPerOpening()
{
    start(false);
    AboutDialog* dialog = about();
    // Being connected is not enough to start the dots or to send a request: both belong to an
    // opening of the dialog.
    QVERIFY(!dotsRunning(dialog));
    QCOMPARE(m_program->configd.requestCount(kGetEngine), 0);

    // First opening: dots after the caption, the value hidden, one request.
    m_program->window->onAboutAction();
    QVERIFY(dialog->isVisible());
    // Checked at once, without polling: the opening itself has to start the dots. The request
    // crosses a socket, so its count is polled further down.
    QVERIFY(dotsRunning(dialog));
    QVERIFY(dialog->engineProgress()->isVisible());
    QVERIFY(!dialog->isEngineValueVisible());
    QTRY_COMPARE(m_program->configd.requestCount(kGetEngine), 1);
    // The daemon answers, still without an engine: nothing changes.
    QVERIFY(orvtest::expectNothingFor(
        200, [&] { return m_program->configd.requestCount(kGetEngine) != 1 || !dotsRunning(dialog); }));

    // Closed while waiting: the dots stop with it.
    dialog->hide();
    // Again with no wait, since hiding must stop the animation directly and not at some later
    // event.
    QVERIFY(!dotsRunning(dialog));

    // Second opening: dots again and one more request.
    m_program->window->onAboutAction();
    QVERIFY(dotsRunning(dialog));
    // The first request was answered without a version, so a new opening has to ask again: 1 + 1 =
    // 2.
    QTRY_COMPARE(m_program->configd.requestCount(kGetEngine), 2);

    // The engine comes up: the version replaces the dots.
    m_program->configd.setExitCode(ov::APP_SCAN_ENGINE, std::nullopt);
    QTRY_VERIFY(dialog->isEngineValueVisible());
    QCOMPARE(dialog->engineText(), QStringLiteral("7.1.3.2602"));
    QVERIFY(!dotsRunning(dialog));
    QVERIFY(!dialog->engineProgress()->isVisible());

    // Later openings ask nothing and show no dots.
    dialog->hide();
    m_program->window->onAboutAction();
    QVERIFY(!dotsRunning(dialog));
    QVERIFY(dialog->isEngineValueVisible());
    // Three openings in all, two requests: the third finds the version known. The short watch
    // gives a late request time to show up.
    QVERIFY(orvtest::expectNothingFor(200, [&] { return m_program->configd.requestCount(kGetEngine) != 2; }));
}

void tst_AboutDialog::knownEngineAsksNothing()
{
    start(true);
    // Waiting on the model first settles that the version has arrived, so the dialog's text can
    // then be compared without polling.
    QTRY_COMPARE(m_program->inventory->appInfoModel()->coreEngineVersion(), QStringLiteral("7.1.3.2602"));
    // The version arrived while the dialog was never shown.
    QCOMPARE(about()->engineText(), QStringLiteral("7.1.3.2602"));
    m_program->window->onAboutAction();
    QVERIFY(about()->isEngineValueVisible());
    QVERIFY(!dotsRunning(about()));
    // The dialog was opened while connected, and still the count has to stay at 0.
    QVERIFY(orvtest::expectNothingFor(200, [&] { return m_program->configd.requestCount(kGetEngine) != 0; }));
}

void tst_AboutDialog::engineTextIsShownLiterally()
{
    // Has to precede start() so that the first report carries it. The text holds a tag, an entity
    // and an image reference, each of which a rich-text label would render instead of showing.
    m_program->configd.setAppInfoOverride(ov::APP_SCAN_ENGINE, engineInfo("<b>7</b>&amp;<img src=x>"));
    start(true);
    QTRY_COMPARE(about()->engineText(), QStringLiteral("<b>7</b>&amp;<img src=x>"));
    for (QLabel* label : about()->findChildren<QLabel*>()) {
        // The comparison above cannot tell how the text is drawn, because QLabel::text() returns
        // the source string in any format. With the default Qt::AutoText this string would be
        // taken for rich text, so the format is checked too.
        if (label->text() == about()->engineText())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void tst_AboutDialog::shortVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    // The first two parts are kept: "11.1.17.2602261603" gives "11.1". Input with fewer parts, the
    // empty string included, comes back unchanged.
    QTest::newRow("program version") << "11.1.17.2602261603" << "11.1";
    QTest::newRow("three parts") << "11.1.17" << "11.1";
    QTest::newRow("two parts") << "11.1" << "11.1";
    QTest::newRow("one part") << "11" << "11";
    QTest::newRow("empty") << "" << "";
}

void tst_AboutDialog::shortVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QCOMPARE(AboutDialog::shortVersion(version), shown);
}

void tst_AboutDialog::databasesRow_data()
{
    QTest::addColumn<QDateTime>("lastSuccess");
    QTest::addColumn<QDateTime>("release");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");

    // The two moments differ in both day and time, so a row that shows one in place of the other
    // fails.
    const QDateTime last(QDate(2026, 2, 20), QTime(9, 30));
    const QDateTime release(QDate(2026, 2, 19), QTime(23, 5));
    // The rows go through the order of choice: the last successful update wins, then the release
    // time, then "not available". Expected times are formatted with the system locale, so the rows
    // hold whatever locale the machine uses.
    QTest::newRow("nothing known") << QDateTime() << QDateTime() << "Virus databases" << "not available";
    QTest::newRow("release only") << QDateTime() << release << "Virus databases release time:"
                                  << QLocale::system().toString(release, QLocale::ShortFormat);
    QTest::newRow("after an update") << last << release << "Last update:"
                                     << QLocale::system().toString(last, QLocale::ShortFormat);
}

void tst_AboutDialog::databasesRow()
{
    QFETCH(QDateTime, lastSuccess);
    QFETCH(QDateTime, release);
    QFETCH(QString, caption);
    QFETCH(QString, value);

    // Until the updater reports, the row says nothing is known.
    QCOMPARE(about()->basesCaption(), QStringLiteral("Virus databases"));
    QCOMPARE(about()->basesText(), QStringLiteral("not available"));
    // Called directly: this test never connects, so no report of a daemon can overwrite the
    // values.
    about()->showBasesInfo(lastSuccess, release);
    QCOMPARE(about()->basesCaption(), caption);
    QCOMPARE(about()->basesText(), value);
}

void tst_AboutDialog::fixedSizeAndEscape()
{
    AboutDialog* dialog = about();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("About"));
    QCOMPARE(dialog->versionText(), QStringLiteral("11.1"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    const QString name = m_program->inventory->productNameManager()->productName();
    // The name is looked for among all the labels, and one exact match is enough.
    bool nameShown = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        nameShown = nameShown || label->text() == name;
    QVERIFY(nameShown);

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Equal minimum and maximum sizes are what keeps a Qt window from being resized. They are read
    // after exposure, when the layout has been applied.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->size(), dialog->minimumSize());
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    // Hidden, not destroyed.
    QCOMPARE(m_program->window->aboutDialog(), dialog);
}

void tst_AboutDialog::highContrastRecoloursTheWindow()
{
    AboutDialog* dialog = about();
    ColorManager* colors = m_program->inventory->themeModel()->colorManager();
    // A function and not a stored colour, because the palette has to be read anew after each theme
    // change.
    const auto background = [dialog] { return dialog->palette().color(QPalette::Window); };
    QCOMPARE(customPalette(dialog)->name(), QStringLiteral("Custom"));
    QCOMPARE(background(), customPalette(dialog)->colors().value(34));

    QPalette contrast = QGuiApplication::palette();
    contrast.setColor(QPalette::Window, Qt::white);
    contrast.setColor(QPalette::WindowText, Qt::black);
    // Hands over the new palette directly, in place of a change of the desktop's theme; white
    // behind black text has to select the "Contrast" palette.
    colors->onThemeChanged(contrast, false);
    QCOMPARE(customPalette(dialog)->name(), QStringLiteral("Contrast"));
    // Entry 34 is looked up in whichever custom palette is current, so the same comparison covers
    // both schemes.
    QCOMPARE(background(), customPalette(dialog)->colors().value(34));
    QCOMPARE(dialog->palette().color(QPalette::WindowText), customPalette(dialog)->palette().color(QPalette::WindowText));

    // The way back has to work on the same dialog too, without creating it again.
    colors->onThemeChanged(QGuiApplication::palette(), false);
    QCOMPARE(customPalette(dialog)->name(), QStringLiteral("Custom"));
}

QTEST_MAIN(tst_AboutDialog)
#include "tst_aboutdialog.moc"
