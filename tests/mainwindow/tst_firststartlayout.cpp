// The main window as a new user first sees it, at the size it opens with
// when nothing is stored, in each language the program is translated into
// (its catalogues loaded as it loads them): a scan card in each state keeps
// its title clear of who started the scan, shortening a title too long for
// the room with the whole of it as tool tip; the empty quarantine page keeps
// its last column's header whole, with room for the sort indicator.
// Screenshots with ORV_SCREENSHOT_DIR.
#include "mainwindow/mainwindowwidget.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/pages/multiscanwidget.h"
#include "scan/pages/scaninfowidget.h"
#include "scan/pages/scannerview.h"
#include "tests/mainwindow/windowfixture.h"
#include "tests/scan/cardmodels.h"
#include "tests/support/sessionlanguage.h"
#include "tests/support/themefixture.h"
#include "threats/model/quarantinemodel.h"
#include "threats/pages/quarantinewidget.h"
#include "threats/threataction.h"
#include "ui/elidedlabel.h"
#include "ui/headerview.h"
#include "ui/thememodel.h"
#include "ui/treeview.h"

#include "linux_gui_ipc.pb.h"

#include <QAccessible>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMetaEnum>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>

#include <algorithm>
#include <iterator>

using orvtest::Program;

Q_DECLARE_METATYPE(ScanningModel::ModelState)

namespace {

const ScanningModel::ModelState kStates[] = {
    ScanningModel::Waiting,
    ScanningModel::Running,
    ScanningModel::Summarizing,
    ScanningModel::FinishedWithThreats,
    ScanningModel::Completed,
    ScanningModel::Neutralizing,
    ScanningModel::NeutralizationFailed,
    ScanningModel::Aborted,
    ScanningModel::Failed,
};

QString stateName(ScanningModel::ModelState state)
{
    return QString::fromLatin1(QMetaEnum::fromType<ScanningModel::ModelState>().valueToKey(state));
}

// The main program, started as by a user, in `locale`, at its first-start
// size, connected to the configuration daemon.
struct FirstStart
{
    orvtest::SessionLanguage language;
    Program program;
    MainWindow* window = nullptr;
    int width = 0;

    explicit FirstStart(const QString& locale)
        : language(locale)
    {
        window = program.window.get();
        GuiApplicationMessage start;
        start.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
        window->start(start);
    }

    // Shown and connected; `width` is the width it opened with.
    bool shown()
    {
        if (!QTest::qWaitFor([this] { return window->isVisible(); }) || !program.waitConnected()
            || !QTest::qWaitForWindowExposed(window))
            return false;
        width = window->width();
        return true;
    }

    void setHighContrast(bool on)
    {
        orvtest::setDesktopHighContrast(program.inventory->themeModel()->colorManager(), on);
    }

    // A card of a custom scan started by root in each state, newest on top.
    MultiScanWidget* scansPage()
    {
        ScanModelManager* scans = program.inventory->scanModelManager();
        quint32 task = 1;
        for (const ScanningModel::ModelState state : kStates)
            emit scans->newScan(orvtest::scanModelIn(state, task++, 0));
        return qobject_cast<MultiScanWidget*>(window->navigation()->page(MainWindowTool::SCANNING));
    }

    QuarantineWidget* quarantinePage()
    {
        window->showTool(MainWindowTool::QUARANTINE);
        return qobject_cast<QuarantineWidget*>(window->navigation()->page(MainWindowTool::QUARANTINE));
    }
};

// What a label paints: an eliding label its shortened text.
QString paintedText(const QLabel* label)
{
    const auto* elided = qobject_cast<const ElidedLabel*>(label);
    return elided ? elided->elidedText() : label->text();
}

} // namespace

class tst_FirstStartLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        orv::registerThreatMetaTypes();
        orvtest::useReferenceFont();
    }
    void init() { orvtest::clearWindowSettings(); }

    void scanCardHeaders_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "fr_FR", "ru_RU", "uk_UA", "ja_JP", "en_US"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void scanCardHeaders()
    {
        QFETCH(QString, locale);
        FirstStart start(locale);
        QVERIFY(start.language.isLoaded());
        QVERIFY(start.shown());
        MultiScanWidget* page = start.scansPage();
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        const QList<ScanInfoWidget*> cards = page->cards();
        QCOMPARE(cards.size(), int(std::size(kStates)));
        QTRY_VERIFY(cards.first()->isVisible());
        // The cards do not widen the window.
        QCOMPARE(start.window->width(), start.width);

        const int viewport = page->scrollArea()->viewport()->width();
        for (ScanInfoWidget* card : cards) {
            const QString state = stateName(card->model()->state());
            // The state and what is wrong, for a failure's message.
            const auto where = [&](const QString& what) { return (state + QStringLiteral(": ") + what).toUtf8(); };
            QVERIFY2(card->geometry().right() < viewport,
                     where(QLatin1String("the card runs past the page")).constData());

            // Who started the scan and when, whole, inside the card.
            const QLabel* title = card->statusLabel();
            const QRect titleRect = title->geometry();
            const QRect who = card->initiatorLabel()->geometry();
            const QRect when = card->startTimeLabel()->geometry();
            QCOMPARE(card->initiatorLabel()->text(), card->model()->initiatorText());
            QVERIFY2(who.width() >= card->initiatorLabel()->sizeHint().width(),
                     where(QLatin1String("the initiator is cut")).constData());
            QVERIFY2(when.width() >= card->startTimeLabel()->sizeHint().width(),
                     where(QLatin1String("the start time is cut")).constData());
            QVERIFY2(card->contentsRect().contains(who.united(when)),
                     where(QLatin1String("the initiator leaves the card")).constData());

            // The counters whole, their captions (the top row) apart.
            QList<QLabel*> captions;
            for (QLabel* label : card->scannerView()->findChildren<QLabel*>()) {
                QVERIFY2(label->width() >= label->sizeHint().width(), where(label->text() + " is cut").constData());
                if (label->y() == 0)
                    captions << label;
            }
            QCOMPARE(captions.size(), 4);
            std::sort(captions.begin(), captions.end(),
                      [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
            for (int i = 1; i < captions.size(); ++i) {
                const int apart = captions[i]->x() - captions[i - 1]->geometry().right() - 1;
                QVERIFY2(apart >= ScannerView::kLeastGap, where(captions[i]->text() + " is too close").constData());
            }
            const QRect grid(card->scannerView()->mapTo(card, QPoint()), card->scannerView()->size());
            QVERIFY2(card->contentsRect().contains(grid),
                     where(QLatin1String("the counters leave the card")).constData());

            // A gap before them at least as wide as the one between the
            // icon and the title.
            const int iconGap = titleRect.left() - card->iconLabel()->geometry().right() - 1;
            const int gap = qMin(who.left(), when.left()) - titleRect.right() - 1;
            QVERIFY2(iconGap > 0 && gap >= iconGap,
                     where(QStringLiteral("the title ends %1 px before the initiator").arg(gap)).constData());

            // The title whole, or shortened to its room with the whole of it
            // in the tool tip and to a screen reader.
            const QString full = card->model()->statusText();
            const QString painted = paintedText(title);
            const QFontMetrics metrics(title->font());
            QVERIFY2(metrics.horizontalAdvance(painted) <= titleRect.width(),
                     where(QLatin1String("the title overflows")).constData());
            if (metrics.horizontalAdvance(full) <= titleRect.width()) {
                QCOMPARE(painted, full);
            } else {
                QVERIFY2(painted.endsWith(QChar(0x2026)),
                         where(QLatin1String("a long title is not shortened")).constData());
                QVERIFY2(title->toolTip().contains(full.toHtmlEscaped()),
                         where(QLatin1String("no whole title in the tool tip")).constData());
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(title));
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), full);
        }
    }

    void quarantineHeader_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "ja_JP", "en_US", "fr_FR", "ru_RU", "uk_UA"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void quarantineHeader()
    {
        QFETCH(QString, locale);
        FirstStart start(locale);
        QVERIFY(start.shown());
        QuarantineWidget* page = start.quarantinePage();
        QVERIFY(page);
        QTRY_VERIFY(page->view()->isVisible());
        QCOMPARE(page->view()->model()->rowCount(), 0);
        QCOMPARE(start.window->width(), start.width);

        // Each shown column inside the list; the last one, Threat, with its
        // label clear of the place of its sort indicator.
        QHeaderView* header = page->view()->header();
        const int viewport = page->view()->viewport()->width();
        for (const int column : {QuarantineModel::FileColumn, QuarantineModel::ActionColumn}) {
            QVERIFY(header->sectionViewportPosition(column) >= 0);
            QVERIFY(header->sectionViewportPosition(column) + header->sectionSize(column) <= viewport);
        }
        const int threat = QuarantineModel::ThreatColumn;
        QVERIFY(!header->isSectionHidden(threat));
        QCOMPARE(header->visualIndex(threat), 2);
        const QRect section(header->sectionViewportPosition(threat), 0, header->sectionSize(threat), header->height());
        QVERIFY2(
            section.left() >= 0 && section.right() < viewport,
            qPrintable(QStringLiteral("Threat at %1-%2 of %3").arg(section.left()).arg(section.right()).arg(viewport)));

        QStyleOptionHeader option;
        option.initFrom(header);
        option.state |= QStyle::State_Horizontal;
        option.rect = section;
        const QRect arrow = header->style()->subElementRect(QStyle::SE_HeaderArrow, &option, header);
        const QString text = header->model()->headerData(threat, Qt::Horizontal).toString();
        QCOMPARE(text, QuarantineModel::tr("Threat"));
        const int textRight = section.left() + HeaderView::kTextInset + header->fontMetrics().horizontalAdvance(text);
        QVERIFY2(header->isSortIndicatorShown() && textRight < arrow.left(),
                 qPrintable(QStringLiteral("\"%1\" ends at %2, the sort indicator's place begins at %3")
                                .arg(text)
                                .arg(textRight)
                                .arg(arrow.left())));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("contrast");
        for (const char* locale : {"de_DE", "ja_JP"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 normal").arg(locale))) << QString::fromLatin1(locale) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 contrast").arg(locale))) << QString::fromLatin1(locale) << true;
        }
    }
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("ORV_SCREENSHOT_DIR names no directory");
        QFETCH(QString, locale);
        QFETCH(bool, contrast);
        const QString name = QStringLiteral("first-start-%1-%2.png")
                                 .arg(locale.left(2), contrast ? QStringLiteral("contrast") : QStringLiteral("normal"));
        FirstStart start(locale);
        start.setHighContrast(contrast);
        QVERIFY(start.shown());
        QuarantineWidget* quarantine = start.quarantinePage();
        QTRY_VERIFY(quarantine->isVisible());
        QTest::qWait(100);
        QVERIFY(start.window->grab().save(QDir(dir).filePath(QStringLiteral("quarantine-") + name)));

        // The finished cards on top: the newest of them first.
        ScanModelManager* scans = start.program.inventory->scanModelManager();
        quint32 task = 1;
        for (const ScanningModel::ModelState state : {ScanningModel::Failed, ScanningModel::Aborted,
                                                      ScanningModel::Completed, ScanningModel::FinishedWithThreats})
            emit scans->newScan(orvtest::scanModelIn(state, task++, 0));
        QTRY_VERIFY(start.window->navigation()->page(MainWindowTool::SCANNING)->isVisible());
        QTest::qWait(100);
        QVERIFY(start.window->grab().save(QDir(dir).filePath(QStringLiteral("scan-cards-") + name)));
    }
};

QTEST_MAIN(tst_FirstStartLayout)
#include "tst_firststartlayout.moc"
