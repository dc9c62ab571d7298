// The threat list page over a real threat database (the stand-in's writer)
// read by the program's threat model: title and overlay by state, the menu's
// entries for mixed selections and where it opens, the delete question, one
// request per threat, one report per threat, the Neutralize button with and
// without the question for threats without an action; the row delegate; the
// neutralise question itself. Screenshots with ORV_SCREENSHOT_DIR.
#include "components/appconfigmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "tests/support/headerink.h"
#include "tests/support/imagecompare.h"
#include "tests/support/menuwatch.h"
#include "tests/support/nextmodal.h"
#include "tests/support/themedinventory.h"
#include "tests/support/themefixture.h"
#include "tests/threats/threatfixture.h"
#include "threats/model/threatsmodel.h"
#include "threats/pages/detectedthreatswidget.h"
#include "threats/pages/neutralizeactiondialog.h"
#include "threats/pages/threatdelegate.h"
#include "threats/pages/threatdetailsdialog.h"
#include "threats/threataction.h"
#include "ui/button.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/fontmanager.h"
#include "ui/headerview.h"
#include "ui/thememodel.h"
#include "ui/treeview.h"

#include "linux_gui_config.pb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

using orvtest::Report;

namespace {

using Requests = QList<QPair<qlonglong, int>>;

// The program's inventory (never connected) with a themed window, a threat
// database and the threat list page on it. The scanner configuration gives
// known viruses "cure, else quarantine" and adware and jokes no action.
struct ThreatPage : orvtest::ThemedInventory
{
    orvtest::ThreatFixture db;
    // Made with the window as its parent, so nothing here deletes it; the pointer is valid as long
    // as the window is.
    DetectedThreatsWidget* page = nullptr;
    // Threat id and operation in the order the model emitted them. The operation is held as an
    // int, so tests can compare it with plain test data.
    Requests requests;

    // The order matters: the configuration is in place before a threat is listed, and the recorder
    // is connected before the page exists, so a request the page causes cannot be missed.
    ThreatPage()
        : ThemedInventory(QSize(760, 420))
    {

        ov::AppConfig config;
        config.set_app(ov::APP_LINUX_GUI);
        ov::LinuxGUIConfig* gui = config.MutableExtension(ov::linux_gui_config);
        gui->set_on_known_virus(ov::FILE_ACTION_CURE);
        gui->set_on_incurable(ov::FILE_ACTION_QUARANTINE);
        gui->set_on_adware(ov::FILE_ACTION_REPORT);
        gui->set_on_jokes(ov::FILE_ACTION_REPORT);
        // Handed straight to the receiving slot, as no connection will ever bring it.
        inventory.appConfigModel()->onConfigReceived(config, 1);

        // The requests stay here: the test is the daemon.
        QObject::disconnect(model(), &ThreatsModel::neutralizeRequest, nullptr, nullptr);
        // Connected after the disconnect above, which drops every receiver of this signal; the
        // other way round it would drop this recorder too.
        QObject::connect(model(), &ThreatsModel::neutralizeRequest,
                         [this](qlonglong id, ov::ThreatOp op) { requests << qMakePair(id, int(op)); });

        page = new DetectedThreatsWidget(&inventory, &window);
        layout->addWidget(page);
    }

    ThreatsModel* model() { return inventory.threatsModel(); }

    // The model opens the database and lists `rows` threats.
    bool connectDb(int rows)
    {
        // Plays the daemon's answer to a subscription: where the database is and the newest
        // history id in it. Threats written before this call are what the model reads first; later
        // events need notify().
        model()->onThreatsSubscribed(db.path().toStdString(), db.maxHistoryId());
        // rowCount() without a parent counts top-level rows only, so an archive with one infected
        // member adds 1 to `rows`, not 2. The wait runs the event loop and gives false when the
        // time is up.
        return QTest::qWaitFor(
            [&] { return model()->state() == ThreatsModel::Connected && model()->rowCount() == rows; });
    }

    // A later event of a listed threat, as the daemon notifies it.
    void notify(qint64 historyId) { model()->onThreatsNotification(historyId); }

    // Looks a row up by the text of the first column, which is the bare name: "ad.exe" for
    // /data/ad.exe. The search goes into child rows too, so archive members are found. No match
    // gives an invalid index, through value(0) on the empty list.
    QModelIndex row(const QString& name, const QModelIndex& parent = QModelIndex())
    {
        const QModelIndexList found = model()->match(model()->index(0, 0, parent), Qt::DisplayRole, name, 1,
                                                     Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    // Replaces the selection with whole rows, added in the order given; an empty list leaves
    // nothing selected. Only the selection changes, not the view's current index, so a test that
    // needs a current row has to set it itself.
    void select(const QList<QModelIndex>& rows)
    {
        QItemSelectionModel* selection = page->view()->selectionModel();
        selection->clearSelection();
        for (const QModelIndex& index : rows)
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Finds a menu entry by its shown text, nullptr when there is none. Tests trigger the entry
    // directly and so do not have to open the menu, whose loop would block them.
    QAction* entry(const QString& text)
    {
        for (QAction* action : page->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Needed before checks with isVisible(), which is false for any child of a window not shown,
    // and before clicks, which need the rows laid out.
    bool showPage()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

using orvtest::onNextModal;
using orvtest::rightClick;
using orvtest::watchMenu;

// The five threats of the menu tests, listed; "done.exe" is then cured (the
// list is read with the threats not neutralised, later events keep rows).
bool listThreats(ThreatPage& t, int more = 0)
{
    // `more` is the number of threats the caller wrote before this call and expects to stay
    // active. They must come first, because connectDb() below reads the list. With more = 1 there
    // are 5 + 1 = 6 rows, and 4 + 1 = 5 active threats once done.exe is cured.
    orvtest::ThreatFixture& db = t.db;
    db.detect(Report("/data/virus.exe").virus(ov::SE_KNOWN_VIRUS, "Virus.A"));
    db.detect(Report("/data/ad.exe").virus(ov::SE_ADWARE, "Ad.B"));
    // Kept for its threat id, which the cure event below needs.
    const auto done = db.detect(Report("/data/done.exe").virus(ov::SE_KNOWN_VIRUS, "Virus.C"));
    db.detect(Report("/data/busy.exe").virus(ov::SE_ADWARE, "Ad.D"));
    db.detect(Report("/data/bundle.zip").archive().item(Report("a.exe").virus(ov::SE_ADWARE, "Ad.E")));
    if (!t.connectDb(5 + more))
        return false;
    // The last argument says the action succeeded; only then does the threat stop counting as
    // active.
    t.notify(db.event(done.threatId, orv::ThreatEvent::Cured, true));
    return QTest::qWaitFor([&] { return t.model()->activeThreatsCount() == 4 + more; });
}

// In the order of the `enabled` lists in menuEntriesForSelections_data(), which are matched to
// these texts by position. A change of order here needs the same change there.
const QStringList kEntries = {"Cure", "Quarantine", "Delete", "Ignore", "Details"};

} // namespace

// A test of the list builds its own ThreatPage, with its own database and request log, so no test
// depends on what another left behind or on the order they run in.
class tst_ThreatPages : public QObject
{
    Q_OBJECT

private slots:
    // Row heights, column widths and painted pixels are checked below and depend on the font, so
    // it is set once before the first test builds a widget.
    void initTestCase() { orvtest::useReferenceFont(); }

    // Walks one list through its states. The count goes 3, then 2 after the cure, then 0 after a
    // deletion and an ignore: an ignored threat counts as neutralised just as a deleted one does.
    // The title then speaks of neutralised threats, since the rows are still there, and not of an
    // empty list.
    void titleFollowsTheModel()
    {
        ThreatPage t;
        const auto a = t.db.detect(Report("/data/one").virus(ov::SE_KNOWN_VIRUS, "V.1"));
        const auto b = t.db.detect(Report("/data/two").virus(ov::SE_KNOWN_VIRUS, "V.2"));
        const auto c = t.db.detect(Report("/data/three").virus(ov::SE_ADWARE, "Ad.3"));
        // Shown first, or the isVisible() checks that follow would be false whatever the page did.
        QVERIFY(t.showPage());

        // Not connected: the overlay lies over the list.
        QCOMPARE(t.page->titleLabel()->text(), QStringLiteral("Threat List"));
        QVERIFY(t.page->loadingOverlay()->isVisible());
        QVERIFY(!t.page->adviceLabel()->isVisible());
        QVERIFY(!t.page->neutralizeButton()->isVisible());

        QVERIFY(t.connectDb(3));
        // Polled, since the page may follow the model's new state a little later than connectDb()
        // sees it.
        QTRY_VERIFY(!t.page->loadingOverlay()->isVisible());
        QCOMPARE(t.page->titleLabel()->text(), QStringLiteral("Threats not yet neutralized: 3"));
        QVERIFY(t.page->adviceLabel()->isVisible());
        QVERIFY(t.page->neutralizeButton()->isVisible());

        t.notify(t.db.event(a.threatId, orv::ThreatEvent::Cured, true));
        QTRY_COMPARE(t.page->titleLabel()->text(), QStringLiteral("Threats not yet neutralized: 2"));
        t.notify(t.db.event(b.threatId, orv::ThreatEvent::Deleted, true));
        // Sent right after the previous event without waiting between them; only the title after
        // both is checked.
        t.notify(t.db.event(c.threatId, orv::ThreatEvent::Ignored, true));
        QTRY_COMPARE(t.page->titleLabel()->text(), QStringLiteral("All detected threats are neutralized"));
        QVERIFY(!t.page->adviceLabel()->isVisible());
        QVERIFY(!t.page->neutralizeButton()->isVisible());

        // The list goes with the database: the overlay returns.
        t.model()->onThreatsAlarm(ov::EC_DB_COMMON_ERROR);
        QTRY_COMPARE(t.page->titleLabel()->text(), QStringLiteral("Threat List"));
        QVERIFY(t.page->loadingOverlay()->isVisible());
    }

    void emptyListTitle()
    {
        ThreatPage t;
        QVERIFY(t.connectDb(0));
        QTRY_COMPARE(t.page->titleLabel()->text(), QStringLiteral("No threats detected"));
        // The window is never shown in this test, so isVisible() would be false in any case.
        // isHidden() tells whether the button itself was hidden.
        QVERIFY(t.page->neutralizeButton()->isHidden());
    }

    // An entry is enabled only if every selected row allows it. The virus row gives 1,1,1,0,1 and
    // the adware row 1,1,1,1,1, so both together give 1,1,1,0,1. One neutralised or busy row takes
    // away everything but Details. An archive cannot be ignored although its adware member can,
    // and neither of the two can be cured.
    void menuEntriesForSelections_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("answered");       // busy.exe's request answered with neither result nor error
        QTest::addColumn<QList<bool>>("enabled"); // Cure, Quarantine, Delete, Ignore, Details
        QTest::newRow("known virus") << QStringList{"virus.exe"} << false << QList<bool>{true, true, true, false, true};
        QTest::newRow("adware") << QStringList{"ad.exe"} << false << QList<bool>{true, true, true, true, true};
        QTest::newRow("both: what both allow")
            << QStringList{"virus.exe", "ad.exe"} << false << QList<bool>{true, true, true, false, true};
        QTest::newRow("archive") << QStringList{"bundle.zip"} << false << QList<bool>{false, true, true, false, true};
        QTest::newRow("member") << QStringList{"a.exe"} << false << QList<bool>{false, true, true, true, true};
        QTest::newRow("one neutralised") << QStringList{"ad.exe", "done.exe"} << false
                                         << QList<bool>{false, false, false, false, true};
        QTest::newRow("one busy") << QStringList{"busy.exe", "ad.exe"} << false
                                  << QList<bool>{false, false, false, false, true};
        // Nothing was done: busy no more, its actions are offered again.
        QTest::newRow("busy, answered without a result")
            << QStringList{"busy.exe", "ad.exe"} << true << QList<bool>{true, true, true, true, true};
    }

    void menuEntriesForSelections()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, answered);
        QFETCH(QList<bool>, enabled);
        ThreatPage t;
        QVERIFY(listThreats(t));
        // busy.exe is made busy for every data row, including those that do not select it, so
        // those rows also show that a busy threat elsewhere in the list does not touch the menu.
        const qlonglong busy = t.model()->item(t.row("busy.exe"))->threatId();
        // The request is only recorded and nobody answers it, so the threat stays busy until the
        // response below, if the data row asks for one.
        t.model()->neutralize(busy, ov::FILE_ACTION_CURE);
        if (answered)
            t.model()->onThreatOpResponse(busy, ov::EC_OK);
        QVERIFY(t.showPage());
        // A member row has no rectangle while its archive is collapsed, so the click point for
        // a.exe could not be found without this.
        t.page->view()->expandAll();

        QList<QModelIndex> selected;
        for (const QString& name : rows) {
            selected << t.row(name);
            QVERIFY2(selected.last().isValid(), qPrintable(name));
        }
        t.select(selected);
        // The click goes to a row that is already selected, so that a selection of two rows is
        // still whole when the menu reads it.
        const QPoint at = t.page->view()->visualRect(selected.first()).center();
        const auto seen = watchMenu([&] { rightClick(t.page->view(), at); });
        QVERIFY(seen->shown);
        // Checked before the loop because value() gives false for a missing key: an entry that is
        // not there would otherwise pass as a disabled one.
        QCOMPARE(seen->enabled.keys().size(), kEntries.size());
        for (int i = 0; i < kEntries.size(); ++i)
            QVERIFY2(seen->enabled.value(kEntries[i]) == enabled[i], qPrintable(kEntries[i]));
    }

    void menuOpensWhereClicked()
    {
        ThreatPage t;
        QVERIFY(listThreats(t));
        QVERIFY(t.showPage());
        TreeView* view = t.page->view();

        // Nothing selected: no menu.
        t.select({});
        // The menu's entries act on the selection, so without one there is nothing to offer.
        QVERIFY(!watchMenu([&] { rightClick(view, QPoint(20, 10)); })->shown);

        t.select({t.row("ad.exe")});
        const QPoint at = view->visualRect(t.row("ad.exe")).center();
        const auto seen = watchMenu([&] { rightClick(view, at); });
        QVERIFY(seen->shown);
        // The reported position is global, so the point in the list is mapped through the
        // viewport. The viewport starts below the header; mapping the same point through another
        // widget gives a different place.
        QCOMPARE(seen->pos, view->viewport()->mapToGlobal(at));
        // Below the list's header, not where the page's own point would be.
        QVERIFY(seen->pos != t.page->mapToGlobal(at));

        // A click on the arrow of a top-level action cell opens it too, at
        // the click; the same click in another column or on a member row
        // only selects.
        const QModelIndex action = t.row("ad.exe").siblingAtColumn(ThreatsModel::ActionColumn);
        // The middle of the cell, not the arrow drawn near its right edge: the whole cell answers
        // the click.
        const QPoint arrow = view->visualRect(action).center();
        const auto viaArrow = watchMenu([&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, arrow); });
        QVERIFY(viaArrow->shown);
        QCOMPARE(viaArrow->pos, view->viewport()->mapToGlobal(arrow));
        // Gives the member row a rectangle to click on; with the archive collapsed the click would
        // not reach it.
        view->expandAll();
        const QModelIndex member = t.row("a.exe").siblingAtColumn(ThreatsModel::ActionColumn);
        QVERIFY(!watchMenu([&] {
                     QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(member).center());
                 })->shown);
        const QModelIndex path = t.row("ad.exe").siblingAtColumn(ThreatsModel::PathColumn);
        QVERIFY(!watchMenu([&] {
                     QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(path).center());
                 })->shown);
        // The click on the member's cell had moved the selection away, so finding ad.exe selected
        // here shows that the click on its path did select the row.
        QCOMPARE(t.page->view()->selectionModel()->selectedRows(0).value(0), t.row("ad.exe"));

        // From the keyboard (Shift+F10 here, the Menu key alike) at the
        // current row, on its first entry.
        view->setCurrentIndex(t.row("ad.exe"));
        // Both are needed: the menu opens at the current row, but its entries follow the
        // selection, and select() does not move the current row.
        t.select({t.row("ad.exe")});
        const auto viaKeys = watchMenu([&] { QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier); });
        QVERIFY(viaKeys->shown);
        QCOMPARE(viaKeys->pos, view->viewport()->mapToGlobal(view->visualRect(t.row("ad.exe")).center()));
        // A menu opened by keys needs a highlighted entry to start from, and that entry must be
        // one that can be chosen. The name is checked for being empty first, so that a failure
        // tells the two cases apart.
        QVERIFY(!viaKeys->active.isEmpty());
        QVERIFY(viaKeys->enabled.value(viaKeys->active));
    }

    // `requests` is the number expected after the answer: 0 for No, otherwise one per different
    // threat. For bundle.zip with a.exe the two rows give the plural question, but both belong to
    // one threat, so 1 request follows.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("requests");
        const QString one = QStringLiteral("Are you sure you want to delete this file?");
        const QString many = QStringLiteral("Are you sure you want to delete these files?");
        QTest::newRow("one, no") << QStringList{"ad.exe"} << false << one << 0;
        QTest::newRow("one, yes") << QStringList{"ad.exe"} << true << one << 1;
        QTest::newRow("two, yes") << QStringList{"ad.exe", "virus.exe"} << true << many << 2;
        // Two rows of one threat: the question counts rows, the request
        // goes once.
        QTest::newRow("archive and member") << QStringList{"bundle.zip", "a.exe"} << true << many << 1;
    }

    void deleteAsksFirst()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(int, requests);
        ThreatPage t;
        QVERIFY(listThreats(t));
        // The selection below includes a member row, which is shown only while its archive is
        // expanded.
        t.page->view()->expandAll();
        QList<QModelIndex> selected;
        for (const QString& name : rows)
            selected << t.row(name);
        t.select(selected);

        QString asked;
        // Set up before the entry is triggered, because the question runs its own event loop:
        // trigger() returns only after the box has been answered, and nothing after it could press
        // a button.
        const auto deleteQuestion = onNextModal([&asked, yes](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            asked = box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        t.entry("Delete")->trigger();
        // `asked` stays empty if no box came, so this also fails when the deletion goes ahead
        // without a question.
        QCOMPARE(asked, question);
        QCOMPARE(t.requests.size(), requests);
        for (const auto& request : qAsConst(t.requests))
            QCOMPARE(request.second, int(ov::THREAT_OP_DELETE));
    }

    void oneRequestAndOneReportPerThreat()
    {
        ThreatPage t;
        QVERIFY(listThreats(t));
        t.page->view()->expandAll();
        // The id is taken from the archive's row, while the member is selected first; the single
        // request expected below must carry this id whichever row led to it.
        const qlonglong bundle = t.model()->item(t.row("bundle.zip"))->threatId();

        // Member first: the request and the report still go once.
        t.select({t.row("a.exe"), t.row("bundle.zip"), t.row("ad.exe")});
        QString report;
        const auto details = onNextModal([&report](QWidget* modal) {
            auto* dialog = qobject_cast<ThreatDetailsDialog*>(modal);
            QVERIFY(dialog);
            report = dialog->plainText();
            dialog->reject();
        });
        t.entry("Details")->trigger();
        // Three rows are selected but they hold two threats, so two report blocks.
        QCOMPARE(report.count(QStringLiteral("Threat: ")), 2);
        // The member a.exe is first in the selection, yet the report opens with the archive it
        // belongs to, not with a block about the member.
        QVERIFY(report.startsWith(QStringLiteral("Threat: Infected archive\n")));
        QCOMPARE(report.count(QStringLiteral("Object name: bundle.zip")), 1);
        QCOMPARE(report.count(QStringLiteral("Object name: ad.exe")), 1);
        // Details only shows; it must not ask for any action.
        QVERIFY(t.requests.isEmpty());

        t.entry("Quarantine")->trigger();
        const qlonglong ad = t.model()->item(t.row("ad.exe"))->threatId();
        // Compares whole lists, so the order counts too: the archive's threat, then ad.exe, as
        // they were selected, and nothing twice.
        QCOMPARE(t.requests, (Requests{{bundle, int(ov::THREAT_OP_QUARANTINE)}, {ad, int(ov::THREAT_OP_QUARANTINE)}}));
        // Every entry is enabled again after an action.
        for (QAction* action : t.page->menu()->actions())
            QVERIFY(action->isEnabled());
    }

    // The viruses v1 and v2 have an action from the configuration, the two unset threats do not: 2
    // requests without them, 2 + 2 = 4 with them. Cancel gives 0, so the viruses are left alone as
    // well. The values -1 and 0 are free for "no dialog" and "cancel", as the operations offered
    // in the dialog are 1, 2, 5 and 7.
    void neutralizeAll_data()
    {
        QTest::addColumn<bool>("withUnset");
        QTest::addColumn<int>("answer"); // -1 no dialog, 0 cancel, else the entry chosen
        QTest::addColumn<int>("expectedRequests");
        QTest::newRow("every threat has an action") << false << -1 << 2;
        QTest::newRow("two without: cancel") << true << 0 << 0;
        QTest::newRow("two without: quarantine") << true << int(ov::THREAT_OP_QUARANTINE) << 4;
        QTest::newRow("two without: delete") << true << int(ov::THREAT_OP_DELETE) << 4;
    }

    void neutralizeAll()
    {
        QFETCH(bool, withUnset);
        QFETCH(int, answer);
        QFETCH(int, expectedRequests);
        ThreatPage t;
        const auto v1 = t.db.detect(Report("/data/v1").virus(ov::SE_KNOWN_VIRUS, "V.1"));
        const auto v2 = t.db.detect(Report("/data/v2").virus(ov::SE_KNOWN_VIRUS, "V.2"));
        const auto done = t.db.detect(Report("/data/v3").virus(ov::SE_KNOWN_VIRUS, "V.3"));
        // Stay 0 without the unset threats; they are read only when 4 requests are expected, which
        // happens only with them.
        qint64 ad1 = 0, ad2 = 0;
        if (withUnset) {
            ad1 = t.db.detect(Report("/data/ad1").virus(ov::SE_ADWARE, "Ad.1")).threatId;
            ad2 = t.db.detect(Report("/data/ad2").virus(ov::SE_JOKE, "Joke.2")).threatId;
        }
        QVERIFY(t.connectDb(withUnset ? 5 : 3));
        // A neutralised threat is left alone.
        t.notify(t.db.event(done.threatId, orv::ThreatEvent::Cured, true));
        // Waits until the cure has reached the model. Pressing the button earlier could still
        // count v3 and send a request for it.
        QTRY_COMPARE(t.model()->activeThreatsCount(), withUnset ? 4 : 2);

        bool asked = false;
        QString question;
        // Declared outside the `if` so that the watch is still alive when the button is clicked.
        // It stays empty when no dialog is expected.
        std::optional<orvtest::ModalWatch> watch;
        if (answer >= 0) {
            watch = onNextModal([&](QWidget* modal) {
                auto* dialog = qobject_cast<NeutralizeActionDialog*>(modal);
                QVERIFY(dialog);
                asked = true;
                question = dialog->questionLabel()->text();
                if (answer == 0) {
                    dialog->reject();
                    return;
                }
                QComboBox* combo = dialog->opCombo();
                // The entry is found by the operation stored with it, not by its text or position,
                // so the test does not depend on how the list is worded or sorted.
                combo->setCurrentIndex(combo->findData(QVariant::fromValue(ov::ThreatOp(answer))));
                dialog->accept();
            });
        }
        // Returns only after the dialog, if one opens, has been answered by the handler above, so
        // the checks below can follow at once.
        t.page->neutralizeButton()->click();
        // Fails both ways: when an expected dialog did not come and when one was counted that
        // should not have.
        QCOMPARE(asked, answer >= 0);
        if (asked)
            QCOMPARE(question, QStringLiteral("There are 2 threats with no neutralize action specified."));
        QCOMPARE(t.requests.size(), expectedRequests);
        // What the configuration's "cure, else quarantine" becomes as a single operation in the
        // request.
        const int cureOrQuarantine = int(ov::THREAT_OP_CURE_OR_QUARANTINE);
        // Skipped after a cancel, where the size check has already shown that nothing was sent.
        // contains() is used because the order of the requests is not part of what is tested here.
        if (expectedRequests >= 2) {
            QVERIFY(t.requests.contains(qMakePair(qlonglong(v1.threatId), cureOrQuarantine)));
            QVERIFY(t.requests.contains(qMakePair(qlonglong(v2.threatId), cureOrQuarantine)));
        }
        if (expectedRequests == 4) {
            // The two threats without an action get the one chosen in the dialog, while the
            // viruses keep their configured one.
            QVERIFY(t.requests.contains(qMakePair(qlonglong(ad1), answer)));
            QVERIFY(t.requests.contains(qMakePair(qlonglong(ad2), answer)));
        }
    }

    // The dialog alone, without a page or a list: the wording for one and for several threats, the
    // operations offered, the one preselected and the palette.
    void neutralizeQuestion()
    {
        ThemeModel theme;
        ModelInventory inventory;
        inventory.init(false);
        NeutralizeActionDialog dialog(&inventory, &theme);
        dialog.setThreatsCount(1);
        QCOMPARE(dialog.questionLabel()->text(), QStringLiteral("There is a threat with no neutralize action specified."));
        dialog.setThreatsCount(2);
        QCOMPARE(dialog.questionLabel()->text(),
                 QStringLiteral("There are 2 threats with no neutralize action specified."));
        QStringList texts;
        QList<int> ops;
        for (int i = 0; i < dialog.opCombo()->count(); ++i) {
            texts << dialog.opCombo()->itemText(i);
            ops << int(dialog.opCombo()->itemData(i).value<ov::ThreatOp>());
        }
        QCOMPARE(texts, (QStringList{"Cure", "Quarantine", "Delete", "Ignore"}));
        // The numbers are spelled out because they stand for the operations in a request: Cure 1,
        // Quarantine 2, Delete 5, Ignore 7, in the order of the texts above.
        QCOMPARE(ops, (QList<int>{1, 2, 5, 7}));
        // Read before anything is chosen, so this is the preselected operation: accepting the
        // dialog as it opens means quarantine.
        QCOMPARE(dialog.selectedOp(), ov::THREAT_OP_QUARANTINE);
        // True before the dialog is shown, so it is modal by its own setting and not because of
        // how it is opened.
        QVERIFY(dialog.isModal());
        QVERIFY(customPalette(&dialog));
    }

    void delegateRows()
    {
        orvtest::ThemedWindow themed;
        // Column 2 is the action column for this delegate. Its parent is the themed window, which
        // is where its palette comes from; the delegate made without a parent further down has
        // none.
        auto* delegate = new ThreatDelegate(2, &themed.window);
        const CustomPalettePointer record = customPalette(delegate);
        QVERIFY(record);
        QStandardItemModel model(2, 3);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                // A model made with a size starts with null items, so each one is created here,
                // and setItem() hands it over to the model.
                QStandardItem* item = model.item(row, column) ? model.item(row, column) : new QStandardItem;
                item->setData(QStringLiteral("Q"), Qt::DisplayRole);
                item->setData(26, Qt::ForegroundRole);
                // Set only for row 0, column 2: this flag is what makes a cell show the arrow and
                // take clicks. The cell below it has the same column without the flag, the cell
                // beside it the same row in another column.
                item->setData(row == 0 && column == 2, Qt::UserRole);
                model.setItem(row, column, item);
            }
        }
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 40);
        option.fontMetrics = QFontMetrics(QApplication::font());
        // The hint is 32 although option.rect is 40 high: the height comes from the delegate, not
        // from the rectangle passed in.
        QCOMPARE(delegate->sizeHint(option, model.index(0, 0)).height(), 32);

        // Paints one cell into an image that starts transparent, so pixels the delegate left alone
        // can be told from painted ones. The option is copied, so a selected cell does not leave
        // its state to the next call.
        const auto paint = [&](const QModelIndex& index, bool selected, ThreatDelegate* with) {
            QImage image(option.rect.size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QStyleOptionViewItem o = option;
            if (selected)
                o.state |= QStyle::State_Selected;
            QPainter painter(&image);
            with->paint(&painter, o, index);
            return image;
        };
        const QColor window = record->palette().color(QPalette::Window);
        // Where the arrow is expected in a 200 by 40 cell. 199 is the last pixel column and 20 the
        // middle row, so the area starts at x = 171, y = 12 and has 7 * 16 = 112 pixels.
        const QRect arrowArea(199 - 28, 20 - 8, 7, 16);
        const QImage withArrow = paint(model.index(0, 2), false, delegate);
        // The point is close to the top edge, clear of the text and the arrow, so it shows the
        // bare background.
        QCOMPARE(orvtest::rgbAt(withArrow, 100, 2), window.toRgb());
        // An arrow needs only to cover some of the 112 pixels, so fewer than 112 in the background
        // colour is enough. The two cells without an arrow must have exactly 112.
        ORV_VERIFY_OP(orvtest::countColor(withArrow, window, arrowArea, 4), <, arrowArea.width() * arrowArea.height());
        const QImage memberCell = paint(model.index(1, 2), false, delegate);
        QCOMPARE(orvtest::countColor(memberCell, window, arrowArea, 4), arrowArea.width() * arrowArea.height());
        const QImage otherColumn = paint(model.index(0, 1), false, delegate);
        QCOMPARE(orvtest::countColor(otherColumn, window, arrowArea, 4), arrowArea.width() * arrowArea.height());

        const QImage selected = paint(model.index(1, 1), true, delegate);
        QCOMPARE(orvtest::rgbAt(selected, 100, 2), record->palette().color(QPalette::Highlight).toRgb());

        ThreatDelegate bare(2);
        // Without a palette the delegate paints nothing at all, and the image keeps its
        // transparent fill.
        QVERIFY(orvtest::isBlank(paint(model.index(0, 2), false, &bare)));

        // A release on the action cell of a top-level row asks for the
        // menu at the click; anywhere else it is not handled.
        QSignalSpy requested(delegate, &ThreatDelegate::menuRequest);
        // The position is between pixels on purpose: 12.4 rounds to 12 and 7.6 to 8, so a cut-off
        // instead of rounding would give 7 and fail. The button is the right one; the left one is
        // tested with real clicks in menuOpensWhereClicked().
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12.4, 7.6), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QVERIFY(delegate->editorEvent(&release, &model, option, model.index(0, 2)));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toPoint(), QPoint(12, 8));
        // Same column, but the row lacks the flag.
        QVERIFY(!delegate->editorEvent(&release, &model, option, model.index(1, 2)));
        // The right cell but the wrong event: only the release counts. Acting on the press as well
        // would ask for the menu twice per click, so the count must still be 1.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!delegate->editorEvent(&press, &model, option, model.index(0, 2)));
        QCOMPARE(requested.size(), 1);
    }

    void listRowsAndActionColumn()
    {
        ThreatPage t;
        QVERIFY(listThreats(t));
        QVERIFY(t.showPage());
        TreeView* view = t.page->view();
        // The same 32 as the delegate's hint, now seen in the real view: nothing else in the list
        // makes the row higher.
        QCOMPARE(view->visualRect(t.row("ad.exe")).height(), 32);
        const QRect bounds = QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("Quarantine"));
        // The width follows the measured word plus a constant 49 pixels, so a fixed total would
        // fail with another font.
        QCOMPARE(view->header()->sectionSize(ThreatsModel::ActionColumn), bounds.width() + 49);
    }

    // A desktop of light text on dark from the start: the column titles
    // are the Contrast look's black on its fill, not the desktop's light
    // text, which the header's own palette would give.
    void columnTitlesOnAHighContrastDesktop()
    {
        // Must come before the page, which picks its look while it is built, and by the order of
        // declaration also outlives it.
        orvtest::HighContrastDesktop desktop;
        ThreatPage t;
        // Makes sure the look was chosen from the desktop alone; otherwise the colours below would
        // be checked on the wrong theme.
        QCOMPARE(customPalette(&t.window)->name(), QStringLiteral("Contrast"));
        QVERIFY(listThreats(t));
        QVERIFY(t.showPage());
        orvtest::verifyColumnTitles(t.page->view()->header(), QColor("#f9f8f3"), HeaderView::kTextInset, 15.0);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        // An ordinary run has no place to save images, so the test reports itself as skipped
        // instead of passing.
        if (dir.isEmpty())
            QSKIP("ORV_SCREENSHOT_DIR names no directory");
        // The high-contrast look switched on under the running program, and
        // a desktop of light text on dark from the start.
        for (const char* const name : {"normal", "contrast", "contrast-desktop"}) {
            const QString look = QString::fromLatin1(name);
            // False for "contrast-desktop" too: there the look has to come from the desktop set up
            // below, not from the switch.
            const bool contrast = look == QLatin1String("contrast");
            // Declared before the page so that it goes after it, and made anew on each pass, so
            // one look does not reach into the next.
            std::optional<orvtest::HighContrastDesktop> desktop;
            if (look == QLatin1String("contrast-desktop"))
                desktop.emplace();
            ThreatPage t;
            // Written before listThreats(), which reads the list, and announced to it as one more
            // threat.
            const auto failed = t.db.detect(Report("/data/locked.bin").virus(ov::SE_RISKWARE, "Risk.F"));
            QVERIFY(listThreats(t, 1));
            // A deletion that failed, with its error, so that the pictures show a row and a report
            // with an error as well.
            t.notify(t.db.event(failed.threatId, orv::ThreatEvent::Deleted, false, ov::EC_PERMISSION_DENIED,
                                QStringLiteral("Permission denied")));
            // Left without an answer, so that busy.exe is shown as busy in the picture.
            t.model()->neutralize(t.model()->item(t.row("busy.exe"))->threatId(), ov::FILE_ACTION_QUARANTINE);
            t.setHighContrast(contrast);
            QVERIFY(t.showPage());
            t.page->view()->expandAll();
            t.select({t.row("virus.exe")});
            // Gives the event loop time to lay out and paint before the grab.
            QTest::qWait(50);
            QVERIFY(t.window.grab().save(QDir(dir).filePath("threat-list-" + look + ".png")));

            t.select({t.row("bundle.zip"), t.row("locked.bin")});
            // `dir` and `look` are copied into the handler, so it does not hold references to
            // locals of the loop.
            const auto details = onNextModal([dir, look](QWidget* modal) {
                modal->resize(640, 520);
                QTest::qWait(50);
                QVERIFY(modal->grab().save(QDir(dir).filePath("threat-details-" + look + ".png")));
                static_cast<QDialog*>(modal)->reject();
            });
            t.entry("Details")->trigger();
            // The checks in the handler run only if a dialog came. Without this one, a missing
            // dialog would leave out a picture and the test would still pass.
            QVERIFY2(orvtest::modalCame(details), "no threat report came for the screenshot");

            const auto question = onNextModal([dir, look](QWidget* modal) {
                QTest::qWait(50);
                QVERIFY(modal->grab().save(QDir(dir).filePath("neutralize-question-" + look + ".png")));
                static_cast<QDialog*>(modal)->reject();
            });
            // The adware in the list has no configured action, so the question comes up; the
            // handler rejects it, and the page is dropped at the end of the pass.
            t.page->neutralizeButton()->click();
            QVERIFY2(orvtest::modalCame(question), "no neutralise question came for the screenshot");
        }
    }
};

// Provides main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_ThreatPages)
#include "tst_threatpages.moc"
