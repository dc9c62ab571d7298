// The scans page offscreen: a card over each of the nine states (strip,
// texts, buttons), Stop pressed twice, the neutralise flows with and without
// the question, the figures following failed automatic actions in any order,
// refreshing while shown, the report link, and the page's
// column (newest on top, Home and End, closing the last card, a card
// re-keyed by abort-all). Screenshots with ORV_SCREENSHOT_DIR.
#include "ipc/inventory/modelinventory.h"
#include "resources/images.h"
#include "scan/model/scanningmodel.h"
#include "scan/pages/multiscanwidget.h"
#include "scan/pages/scanbadge.h"
#include "scan/pages/scaninfowidget.h"
#include "scan/pages/scannerview.h"
#include "tests/scan/cardmodels.h"
#include "tests/scan/scaninfobuilder.h"
#include "tests/support/imagecompare.h"
#include "tests/support/nextmodal.h"
#include "tests/support/themedinventory.h"
#include "tests/support/themefixture.h"
#include "threats/pages/neutralizeactiondialog.h"
#include "threats/pages/threatdetailsdialog.h"
#include "threats/threataction.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/elidedlabel.h"
#include "ui/fontmanager.h"
#include "ui/linewidget.h"
#include "ui/thememodel.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <unistd.h>

using orvtest::confirmedThreat;
using orvtest::Info;
using orvtest::onNextModal;
using orvtest::Report;

// QTest::addColumn and QFETCH look the type up in Qt's meta-type system, so the enum has to be
// declared here, at file scope and ahead of its first use in a column.
Q_DECLARE_METATYPE(ScanningModel::ModelState)

namespace {

// The id behind modelIn. Tests that put further cards on the page use 8 and 9, because a second
// model with the same id replaces the first card instead of adding one.
constexpr quint32 kTask = 7;

// Task 7 in `state`, started by the user running the test.
ScanningModelPtr modelIn(ScanningModel::ModelState state)
{
    return orvtest::scanModelIn(state, kTask, ::getuid());
}

// The inventory (never connected) with a themed window for the page.
struct Cards : orvtest::ThemedInventory
{
    // Never deleted here: once in the layout, the page belongs to the widget that the layout
    // manages.
    MultiScanWidget* page = nullptr;

    Cards()
    {
        page = new MultiScanWidget(&inventory, &window);
        layout->addWidget(page);
    }

    // Puts the model on the page through the same slot a started scan uses, then looks the card up
    // by its key, the task id. The cast through uint keeps a large id positive: 4294967295 stays
    // that number as a qlonglong and cannot turn into -1.
    ScanInfoWidget* add(const ScanningModelPtr& model)
    {
        page->onScanStatrted(model);
        return page->card(qlonglong(uint(model->taskId())));
    }
};

// Folds a button's visibility, text and enabled state into one string, so one comparison covers
// all three: "-" when hidden, "Close" when usable, "Close (off)" when disabled.
QString shown(QPushButton* button)
{
    // isHidden() is true only for a widget hidden itself, not for one whose window is not up yet.
    // That lets neutralizeFlows use this helper without showing the window; !isVisible() would
    // give "-" for every button there.
    if (button->isHidden())
        return QStringLiteral("-");
    return button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (off)"));
}

} // namespace

// Every test builds its own Cards and its own models, so no card, timer or threat passes from one
// test to the next and they can run singly or in any order.
class tst_ScanCards : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The spies in neutralizeFlows record a ThreatsList and an
    // ov::ThreatOp, which QSignalSpy can hold only as registered types, and the gaps measured in
    // countersCloseUpWhenNarrow depend on the font's widths.
    void initTestCase()
    {
        orv::registerThreatMetaTypes();
        orvtest::useReferenceFont();
    }

    // One row per model state. The badge number is used twice by the test: as the kind the strip
    // must report and as the offset of its colour in the palette record. Kind 0 is the animated
    // one, so its image is a movie file; the other kinds have a still picture.
    void cardByState_data()
    {
        QTest::addColumn<ScanningModel::ModelState>("state");
        QTest::addColumn<QStringList>("buttons"); // Stop, Neutralize, Close, Details
        QTest::addColumn<bool>("objectShown");
        QTest::addColumn<int>("badge");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("refreshing");
        using M = ScanningModel;
        // A waiting scan offers the stop button under the text "Cancel", and it has no refresh
        // timer because nothing is progressing yet.
        QTest::newRow("0 waiting") << M::Waiting << QStringList{"Cancel", "-", "-", "-"} << false << 0
                                   << "scanner_preloader.gif" << false;
        QTest::newRow("1 running") << M::Running << QStringList{"Stop", "-", "-", "-"} << true << 0
                                   << "scanner_preloader.gif" << true;
        // Close is visible but disabled here: the scan itself is over while its threats are still
        // being settled. The timer keeps running in this state.
        QTest::newRow("2 summarizing") << M::Summarizing << QStringList{"-", "-", "Close (off)", "-"} << false << 0
                                       << "scanner_preloader.gif" << true;
        QTest::newRow("3 threats") << M::FinishedWithThreats << QStringList{"-", "Neutralize", "-", "-"} << false << 1
                                   << "i20_card_threat.png" << false;
        QTest::newRow("4 completed") << M::Completed << QStringList{"-", "-", "Close", "-"} << false << 2
                                     << "i20_card_check.png" << false;
        QTest::newRow("5 neutralizing") << M::Neutralizing << QStringList{"-", "Neutralize (off)", "-", "-"} << false
                                        << 1 << "i20_card_threat.png" << false;
        QTest::newRow("6 neutralization failed") << M::NeutralizationFailed << QStringList{"-", "-", "Close", "Details"}
                                                 << false << 1 << "i20_card_threat.png" << false;
        QTest::newRow("7 aborted") << M::Aborted << QStringList{"-", "-", "Close", "-"} << false << 4
                                   << "i20_card_aborted.png" << false;
        QTest::newRow("8 failed") << M::Failed << QStringList{"-", "-", "Close", "-"} << false << 3
                                  << "i20_card_warning.png" << false;
    }

    void cardByState()
    {
        QFETCH(ScanningModel::ModelState, state);
        QFETCH(QStringList, buttons);
        QFETCH(bool, objectShown);
        QFETCH(int, badge);
        QFETCH(QString, image);
        QFETCH(bool, refreshing);

        // The order matters below: model, card, abort if asked for, then the window. The card is
        // checked only after it has been shown.
        Cards cards;
        // A scan is aborted while its card is on the page.
        const bool abort = state == ScanningModel::Aborted;
        // The aborted row starts from a running model, so its card must redraw itself on a live
        // change. The other rows reach their state before the card exists and test the first
        // drawing.
        const ScanningModelPtr model = modelIn(abort ? ScanningModel::Running : state);
        ScanInfoWidget* card = cards.add(model);
        if (abort)
            model->abortScan(4294967295);
        // Checks the setup before the card, so that a failure here points at the model and not at
        // the widget.
        QCOMPARE(model->state(), state);
        // Has to come before the checks below: isVisible() is false for every child of a window
        // that is not shown, and the refresh timer runs only while the card is shown.
        QVERIFY(orvtest::showActive(&cards.window));

        QCOMPARE(shown(card->stopButton()), buttons[0]);
        QCOMPARE(shown(card->neutralizeButton()), buttons[1]);
        QCOMPARE(shown(card->closeButton()), buttons[2]);
        QCOMPARE(shown(card->detailsButton()), buttons[3]);
        QVERIFY(card->reportLink()->isVisible());
        QCOMPARE(card->currentObjectLabel()->isVisible(), objectShown);
        // The separator and the current object take turns: exactly one of them is visible in each
        // state.
        QCOMPARE(card->separatorLine()->isVisible(), !objectShown);
        QCOMPARE(card->refreshTimer()->isActive(), refreshing);
        // Compared with the model's own text rather than a literal, so this checks that the card
        // follows the model and leaves the wording to the model.
        QCOMPARE(card->statusLabel()->text(), model->statusText());
        QCOMPARE(card->initiatorLabel()->text(), model->initiatorText());
        if (objectShown)
            QCOMPARE(card->currentObjectLabel()->text(), QStringLiteral("/home/u/now.txt"));

        // The strip: its kind's colour of the palette record and picture.
        QCOMPARE(card->badge()->kind(), badge);
        const CustomPalettePointer record = customPalette(card);
        QVERIFY(record);
        // The strip colours lie in a row in the record starting at index 11, so badge 2
        // (completed) reads entry 13 and badge 4 (aborted) reads entry 15. The badge is expected
        // to paint the colour opaque, hence the alpha of 255 on the next line.
        QColor strip = record->colors().value(11 + badge);
        strip.setAlpha(255);
        QCOMPARE(card->badge()->palette().color(QPalette::Window), strip);
        // Its picture: the animation's file, or the image as it is shown.
        const CustomLabel* picture = card->badge()->iconLabel();
        const QString picturePath = record->imagePath().arg(image);
        QCOMPARE(bool(picture->movie()), badge == 0);
        if (badge == 0) {
            QCOMPARE(picture->movie()->fileName(), picturePath);
        } else {
            const QImage expected = orv::loadImage(picturePath);
            // Without a loaded picture there is nothing to compare with, so a missing file fails
            // here with a clear cause.
            QVERIFY(!expected.isNull());
            // A pixmap may hand back its image in another pixel format than the loaded file has.
            // Both are brought to ARGB32 so that only the pixels count.
            ORV_COMPARE_IMAGES(picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
                               expected.convertToFormat(QImage::Format_ARGB32));
        }

        // The counters.
        QCOMPARE(card->scannerView()->threatsValue()->text(), QString::number(model->threatsCount()));
        QCOMPARE(card->scannerView()->skippedValue()->text(), QString::number(model->skippedCount()));
        QCOMPARE(card->scannerView()->totalValue()->text(), QString::number(model->scannedCount()));
        // An aborted card is drawn in its own colour.
        const QColor background = card->palette().color(QPalette::Window);
        // Only the aborted state is tied to a fixed entry of the record, 17; the background of the
        // other states is not checked.
        if (state == ScanningModel::Aborted)
            QCOMPARE(background, record->colors().value(17));
        QVERIFY(!card->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    }

    // The counters stand 40 pixels apart where the card has the room, closer
    // (down to 12) in a narrow window, and stay whole.
    void countersCloseUpWhenNarrow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        // With both limits equal to kGap the roomy row demands exactly the full gap. The narrow
        // row ends at kGap - 1, so it passes only if the gap really shrank, and never below
        // kLeastGap.
        QTest::newRow("roomy") << 760 << ScannerView::kGap << ScannerView::kGap;
        QTest::newRow("narrow") << 420 << ScannerView::kLeastGap << ScannerView::kGap - 1;
    }
    void countersCloseUpWhenNarrow()
    {
        QFETCH(int, width);
        QFETCH(int, least);
        QFETCH(int, most);
        Cards cards;
        cards.window.resize(width, 300);
        ScanInfoWidget* card = cards.add(modelIn(ScanningModel::Completed));
        QVERIFY(orvtest::showActive(&cards.window));
        ScannerView* counters = card->scannerView();
        QList<QLabel*> captions;
        for (QLabel* label : counters->findChildren<QLabel*>()) {
            // A label narrower than its size hint would cut its text, so this is what "stay whole"
            // means, for captions and figures alike.
            QVERIFY(label->width() >= label->sizeHint().width());
            // The captions are told from the figures by position: they are the labels in the top
            // row of the view. The count of four below catches a layout in which that no longer
            // holds.
            if (label->y() == 0)
                captions << label;
        }
        QCOMPARE(captions.size(), 4);
        // findChildren() promises no left-to-right order, and the loop below needs true
        // neighbours.
        std::sort(captions.begin(), captions.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
        for (int i = 1; i < captions.size(); ++i) {
            // QRect::right() is the last pixel inside the rectangle, so one more is taken off. A
            // caption at x 0 that is 50 wide has right() 49; with the next one at x 90 the gap is
            // 90 - 49 - 1 = 40.
            const int apart = captions[i]->x() - captions[i - 1]->geometry().right() - 1;
            QVERIFY2(apart >= least && apart <= most, qPrintable(QString::number(apart)));
        }
        // Closing up is not enough by itself: the counters as a whole must also lie inside the
        // card, measured in the card's coordinates.
        QVERIFY(card->rect().contains(QRect(counters->mapTo(card, QPoint()), counters->size())));
    }

    // The first click must send the request and disable the button; the second then does nothing,
    // since click() ignores a disabled button. Both states that offer the button are tried.
    void stopTwiceInterruptsOnce()
    {
        for (const ScanningModel::ModelState state : {ScanningModel::Waiting, ScanningModel::Running}) {
            Cards cards;
            const ScanningModelPtr model = modelIn(state);
            ScanInfoWidget* card = cards.add(model);
            QSignalSpy interrupts(model.data(), &ScanningModel::interruptScanRequest);
            card->stopButton()->click();
            card->stopButton()->click();
            QCOMPARE(interrupts.count(), 1);
            QVERIFY(!card->stopButton()->isEnabled());
            // A waiting scan that starts before it stops keeps Stop off.
            model->onScanInfoNotification(Info(kTask, fc::SCAN_STATE_RUNNING).progress(5, 10, true));
            // Running is a state whose card normally has Stop enabled, so this shows that the
            // earlier request is remembered across the state change.
            QVERIFY(!card->stopButton()->isEnabled());
            // Calling the slot directly goes round the disabled button, so the slot itself has to
            // refuse a second request.
            card->onStopButtonClicked();
            QCOMPARE(interrupts.count(), 1);
        }
    }

    void neutralizeFlows_data()
    {
        QTest::addColumn<bool>("allHaveActions");
        QTest::addColumn<int>("answer"); // -1 no question, 0 cancel, else the entry chosen
        QTest::addColumn<int>("sentOp"); // -1 nothing sent
        // When nothing has to be asked, the signal carries THREAT_OP_REPORT as its operation, not
        // the one set on a threat.
        QTest::newRow("every threat has an action: no question") << true << -1 << int(ov::THREAT_OP_REPORT);
        QTest::newRow("one without: cancel") << false << 0 << -1;
        QTest::newRow("one without: delete") << false << int(ov::THREAT_OP_DELETE) << int(ov::THREAT_OP_DELETE);
    }

    void neutralizeFlows()
    {
        QFETCH(bool, allHaveActions);
        QFETCH(int, answer);
        QFETCH(int, sentOp);
        Cards cards;
        const ScanningModelPtr model = modelIn(ScanningModel::FinishedWithThreats);
        // The second threat is the one that makes the card ask. Giving it an operation, before the
        // card is added, removes the question.
        if (allHaveActions)
            model->threats().at(1)->setOp(ov::THREAT_OP_DELETE);
        ScanInfoWidget* card = cards.add(model);
        QSignalSpy sent(model.data(), &ScanningModel::neutralizeThreatsRequest);

        bool asked = false;
        QString question;
        // The watcher must be in place before the click: the dialog is answered while the click is
        // still being handled, and the result is read straight after it.
        auto watch = onNextModal<NeutralizeActionDialog>(
            [&](NeutralizeActionDialog* dialog) {
                asked = true;
                question = dialog->questionLabel()->text();
                // This also covers -1: a question that should not have come is cancelled rather
                // than left open, and the comparison of asked with answer then reports it.
                if (answer <= 0) {
                    dialog->reject();
                    return;
                }
                // The entry is found by the operation stored as its data, so the test does not
                // depend on the order or the wording of the list.
                dialog->opCombo()->setCurrentIndex(
                    dialog->opCombo()->findData(QVariant::fromValue(ov::ThreatOp(answer))));
                dialog->accept();
            },
            card);
        card->neutralizeButton()->click();
        QCOMPARE(asked, answer >= 0);
        if (!asked)
            watch.dismiss(); // none was to come; the watcher was there for one that did
        if (asked)
            QCOMPARE(question, QStringLiteral("There is a threat with no neutralize action specified."));
        // A cancelled question must send nothing at all and leave the button usable for another
        // try.
        QCOMPARE(sent.count(), sentOp < 0 ? 0 : 1);
        if (sentOp >= 0) {
            QCOMPARE(int(sent.first().at(1).value<ov::ThreatOp>()), sentOp);
            // Both threats go out with the request, not only the one that lacked an action.
            QCOMPARE(sent.first().at(0).value<ThreatsList>().size(), 2);
            QCOMPARE(shown(card->neutralizeButton()), QStringLiteral("Neutralize (off)"));
        } else {
            QCOMPARE(shown(card->neutralizeButton()), QStringLiteral("Neutralize"));
        }
    }

    // A threat whose report request failed, confirmed before, after or
    // never: the card of the finished scan leaves "summarizing" and can be
    // closed. Events: F the report fails, C the threat is confirmed, N its
    // action's failure arrives.
    void aFailedReportLeavesTheCardClosable_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<ScanningModel::ModelState>("state");
        QTest::newRow("failure first") << "FCN" << ScanningModel::NeutralizationFailed;
        QTest::newRow("failure after the confirmation") << "CFN" << ScanningModel::NeutralizationFailed;
        QTest::newRow("never registered") << "F" << ScanningModel::NeutralizationFailed;
        // Y stands for an action that succeeded: in the test any letter other than F, C and N ends
        // up as a result of EC_OK.
        QTest::newRow("failure first, then neutralised") << "FCY" << ScanningModel::Completed;
    }
    void aFailedReportLeavesTheCardClosable()
    {
        QFETCH(QString, events);
        QFETCH(ScanningModel::ModelState, state);

        Cards cards;
        const auto model = ScanningModelPtr::create(kTask);
        // A finished scan that names one threat which the threat list has not confirmed yet. This
        // keeps the model summarizing and Close disabled, the starting point the events must lead
        // out of.
        model->onScanInfoNotification(Info(kTask, fc::SCAN_STATE_FINISHED)
                                          .progress(10, 10, true)
                                          .details("CustomScan", ::getuid())
                                          .threat(100, Report("/home/u/a.exe").virus(ov::SE_KNOWN_VIRUS, "V"))
                                          .result(ov::EC_OK));
        ScanInfoWidget* card = cards.add(model);
        QVERIFY(orvtest::showActive(&cards.window));
        QCOMPARE(shown(card->closeButton()), QStringLiteral("Close (off)"));

        for (const QChar event : events) {
            if (event == QLatin1Char('F'))
                model->addFailedReportThreat(100);
            else if (event == QLatin1Char('C'))
                model->addThreat(confirmedThreat(100, kTask, "/home/u/a.exe"));
            else
                model->addNeutralizedThreat(100, event == QLatin1Char('N') ? ov::EC_IO_ERROR : ov::EC_OK);
        }
        QCOMPARE(model->state(), state);
        QCOMPARE(card->statusLabel()->text(), QStringLiteral("Custom scan completed"));
        QCOMPARE(shown(card->closeButton()), QStringLiteral("Close"));
        // This is the only card, so closing it must also make the page ask to be closed.
        QSignalSpy pageClosed(cards.page, &MultiScanWidget::closeScanWidget);
        card->closeButton()->click();
        QCOMPARE(pageClosed.count(), 1);
    }

    // Automatic actions that fail for some threats of a finished scan: the
    // card's own figures follow every confirmation and result, whether the
    // answers to the actions came before the threat list's confirmations
    // (the scan passes from summarizing straight to its failure) or after.
    void cardFiguresFollowTheThreats_data()
    {
        QTest::addColumn<int>("threats");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("answersFirst");
        // Each of the three mixes runs in both orders, giving six rows. The expected figures are
        // the same for both orders.
        for (const bool answersFirst : {true, false}) {
            const char* order = answersFirst ? ", answers first" : ", confirmations first";
            QTest::addRow("20, every delete failed%s", order) << 20 << 20 << answersFirst;
            QTest::addRow("20 quarantined, one failed%s", order) << 20 << 1 << answersFirst;
            QTest::addRow("3, two failed%s", order) << 3 << 2 << answersFirst;
        }
    }
    void cardFiguresFollowTheThreats()
    {
        QFETCH(int, threats);
        QFETCH(int, failures);
        QFETCH(bool, answersFirst);

        Cards cards;
        const auto model = ScanningModelPtr::create(kTask);
        // Report and confirmation of a threat share an id and a path: threat 0 is id 100 at
        // /home/u/t0 in both.
        const auto path = [](int i) { return "/home/u/t" + std::to_string(i); };
        Info finished(kTask, fc::SCAN_STATE_FINISHED);
        finished.progress(50, 50, true).details("CustomScan", ::getuid()).result(ov::EC_OK);
        for (int i = 0; i < threats; ++i)
            finished.threat(100 + i, Report(path(i)).virus(ov::SE_KNOWN_VIRUS, "V"));
        model->onScanInfoNotification(finished);
        ScanInfoWidget* card = cards.add(model);
        QVERIFY(orvtest::showActive(&cards.window));

        // The daemon answers the failed actions with an error; the threat
        // list confirms each threat with its latest row.
        const auto answers = [&] {
            for (int i = 0; i < failures; ++i)
                model->addFailedReportThreat(100 + i);
        };
        if (answersFirst)
            answers();
        for (int i = 0; i < threats; ++i) {
            const bool failed = i < failures;
            // A row with an error is a threat that was not dealt with, whatever its action. With
            // 20 threats and one failure, the card must count 19 neutralised.
            model->addThreat(confirmedThreat(100 + i, kTask, path(i), failed ? ThreatDeleted : ThreatQuarantined,
                                             failed ? ov::EC_IO_ERROR : ov::EC_OK));
        }
        if (!answersFirst)
            answers();

        QCOMPARE(model->state(), failures > 0 ? ScanningModel::NeutralizationFailed : ScanningModel::Completed);
        QCOMPARE(card->scannerView()->threatsValue()->text(), QString::number(threats));
        QCOMPARE(card->scannerView()->neutralizedValue()->text(), QString::number(threats - failures));
        QCOMPARE(shown(card->closeButton()), QStringLiteral("Close"));
        QCOMPARE(shown(card->detailsButton()), QStringLiteral("Details"));

        // A retry from the threat list succeeds: the failed card follows.
        model->addNeutralizedThreat(100, ov::EC_OK);
        QCOMPARE(card->scannerView()->neutralizedValue()->text(), QString::number(threats - failures + 1));
    }

    void detailsAndReport()
    {
        Cards cards;
        const ScanningModelPtr model = modelIn(ScanningModel::NeutralizationFailed);
        ScanInfoWidget* card = cards.add(model);
        QSignalSpy toThreats(cards.page, &MultiScanWidget::goToThreats);
        card->detailsButton()->click();
        QCOMPARE(toThreats.count(), 1);

        QString report;
        const auto details = onNextModal<ThreatDetailsDialog>([&report](ThreatDetailsDialog* dialog) {
            report = dialog->plainText();
            dialog->reject();
        });
        // Emitting the label's signal stands in for a click on the link. The dialog is read and
        // closed before the emit returns, so the report text can be checked at once.
        emit card->reportLink()->linkActivated(QStringLiteral("#"));
        QVERIFY(report.startsWith(QStringLiteral("Scan type: Custom scan\n")));
        QVERIFY(report.contains(QStringLiteral("\nThreats: 2\n")));
    }

    void refreshesOnlyWhileShown()
    {
        Cards cards;
        const ScanningModelPtr model = modelIn(ScanningModel::Running);
        ScanInfoWidget* card = cards.add(model);
        QVERIFY(orvtest::showActive(&cards.window));
        QVERIFY(card->refreshTimer()->isActive());
        QCOMPARE(card->refreshTimer()->interval(), 3000);
        // Hiding the page, not the card, must stop the timer as well: the card has to notice that
        // it is hidden through its parent.
        cards.page->hide();
        QVERIFY(!card->refreshTimer()->isActive());
        model->onScanInfoNotification(Info(kTask, fc::SCAN_STATE_RUNNING).progress(8, 10, true, "/home/u/later"));
        // The model already knows the new object, but a hidden card leaves its labels alone.
        QCOMPARE(card->currentObjectLabel()->text(), QStringLiteral("/home/u/now.txt"));
        cards.page->show();
        // Read right after show(), with no wait for the 3000 ms interval: being shown has to
        // refresh the card at once, not at the next tick.
        QCOMPARE(card->currentObjectLabel()->text(), QStringLiteral("/home/u/later"));
        QCOMPARE(card->scannerView()->totalValue()->text(), QStringLiteral("8"));
        QVERIFY(card->refreshTimer()->isActive());
    }

    void pageColumn()
    {
        Cards cards;
        // The window is kept low so that three cards do not fit and the page has to scroll.
        cards.window.resize(720, 300);
        QList<ScanningModelPtr> models;
        for (quint32 id : {7u, 8u, 9u}) {
            auto model = ScanningModelPtr::create(id);
            model->onScanInfoNotification(Info(id, fc::SCAN_STATE_RUNNING).progress(1, 10, true));
            models << model;
            cards.page->onScanStatrted(model);
        }
        QCOMPARE(cards.page->cards(),
                 (QList<ScanInfoWidget*>{cards.page->card(9), cards.page->card(8), cards.page->card(7)}));
        QVERIFY(orvtest::showActive(&cards.window));
        QScrollBar* bar = cards.page->scrollArea()->verticalScrollBar();
        // The scroll range is set once the layout has run, so it is waited for. With a maximum of
        // 0 the End and Home checks would pass without any scrolling.
        QTRY_VERIFY(bar->maximum() > 0);
        // The focus is put on a button inside a card, so the keys must work for the page even when
        // one of its descendants has the focus.
        cards.page->card(9)->stopButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        // The same task again replaces its card.
        QPointer<ScanInfoWidget> replaced = cards.page->card(8);
        cards.page->onScanStatrted(ScanningModelPtr::create(8));
        QTRY_VERIFY(replaced.isNull());
        QCOMPARE(cards.page->cards().size(), 3);
    }

    void closingCards()
    {
        Cards cards;
        const ScanningModelPtr completed = modelIn(ScanningModel::Completed);
        auto aborted = ScanningModelPtr::create(8);
        aborted->onScanInfoNotification(Info(8, fc::SCAN_STATE_RUNNING).progress(1, 10, true));
        cards.page->onScanStatrted(completed);
        cards.page->onScanStatrted(aborted);
        QSignalSpy pageClosed(cards.page, &MultiScanWidget::closeScanWidget);

        // Abort-all renames the task: the card follows, and closes.
        aborted->abortScan(4294967295);
        // The model is renamed first and the page told afterwards. From here on the card is found
        // under the new id only, as the two lookups below check.
        cards.page->onScanIdChanged(8, 4294967295);
        QPointer<ScanInfoWidget> card = cards.page->card(4294967295);
        QVERIFY(card);
        QVERIFY(!cards.page->card(8));
        QSignalSpy removed(aborted.data(), &ScanningModel::removeScanRequest);
        card->closeButton()->click();
        QCOMPARE(removed.count(), 1);
        // The request must carry the new id: with the old one, 8, the removal would miss the
        // renamed task.
        QCOMPARE(removed.first().first().toUInt(), 4294967295u);
        QVERIFY(card); // deleted after the handler, from the event loop
        QTRY_VERIFY(card.isNull());
        // The completed card is still there, so the page must not ask to be closed yet.
        QCOMPARE(pageClosed.count(), 0);

        // An unknown id removes nothing.
        cards.page->onScanClosed(12345);
        QCOMPARE(cards.page->cards().size(), 1);
        QCOMPARE(pageClosed.count(), 0);

        // The last card: the page asks to be taken away.
        QPointer<ScanInfoWidget> last = cards.page->card(kTask);
        last->closeButton()->click();
        // The page asks during the click itself, while the card is deleted later from the event
        // loop; hence the plain comparison here and the wait below.
        QCOMPARE(pageClosed.count(), 1);
        QTRY_VERIFY(last.isNull());
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        // The pictures are for looking at and are not compared with anything, so the test is
        // skipped unless a directory is given.
        if (dir.isEmpty())
            QSKIP("ORV_SCREENSHOT_DIR names no directory");
        for (const bool contrast : {false, true}) {
            Cards cards;
            cards.window.resize(760, 640);
            auto running = modelIn(ScanningModel::Running);
            auto finished = ScanningModelPtr::create(8);
            const ScanningModelPtr threats = modelIn(ScanningModel::FinishedWithThreats);
            finished->onScanInfoNotification(Info(8, fc::SCAN_STATE_FINISHED)
                                                 .details("FullScan", ::getuid(), 1700000000)
                                                 .progress(1200, 1200, true)
                                                 .result(ov::EC_OK, 1700000300));
            cards.page->onScanStatrted(finished);
            cards.page->onScanStatrted(running);
            // Both fixture models carry task 7. Moving the running card to id 9 frees that key;
            // otherwise the next card would replace it and the picture would show two cards
            // instead of three.
            cards.page->onScanIdChanged(kTask, 9);
            cards.page->onScanStatrted(threats);
            // Set after the cards were added, so they have to take up the new look while they
            // exist.
            cards.setHighContrast(contrast);
            QVERIFY(orvtest::showActive(&cards.window));
            QTest::qWait(100);
            const QString look = contrast ? QStringLiteral("contrast") : QStringLiteral("normal");
            QVERIFY(cards.window.grab().save(QDir(dir).filePath("scan-cards-" + look + ".png")));

            const auto report = onNextModal<ThreatDetailsDialog>([dir, look](ThreatDetailsDialog* dialog) {
                dialog->resize(640, 520);
                QTest::qWait(50);
                QVERIFY(dialog->grab().save(QDir(dir).filePath("scan-report-" + look + ".png")));
                dialog->reject();
            });
            // Id 7 now belongs to the scan with threats, so the report shown is that one's.
            cards.page->card(kTask)->onJournalButtonClicked();
            // The checks on the report run only inside the watcher. If no dialog came they would
            // be passed over in silence, so its arrival is checked separately.
            QVERIFY2(orvtest::modalCame(report), "no scan report came for the screenshot");
        }
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_ScanCards)
#include "tst_scancards.moc"
