// The server-messages page and what it is made of: the checkable list model
// behind the filter's drop-downs, the filter panel with an injected clock in
// a fixed time zone, and the page on the model against the
// central-protection agent stand-in (overlays, detail, context menu and its
// confirmations, column widths). Screenshots of the page with its filter
// panel open when ORV_SCREENSHOT_DIR names a directory.
#include "components/checkablelistmodel.h"
#include "components/pages/srvmessagesfilterwidget.h"
#include "components/pages/srvmessageswidget.h"
#include "components/srvmessagesfilterstate.h"
#include "standin/cxagent/cxnotificationgenerator.h"
#include "tests/components/srvmessagesfixture.h"
#include "tests/standin/cxagent/cxtestdata.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/nextmodal.h"
#include "tests/support/themefixture.h"
#include "ui/customcombobox.h"
#include "ui/customdatetimeedit.h"
#include "ui/customlabel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <time.h>

using orvtest::SrvMessagesFixture;
using Item = CheckableListModel::Item;
using Values = QList<QVariant>;

Q_DECLARE_METATYPE(Values)

namespace {

// Seconds since the epoch, far enough back that the page's default Today period leaves these
// messages out. Tests that store messages at this time have to call showAllTime before they can
// expect any rows.
constexpr uint64_t kDay0 = 1700000000;

RepeatedString strings(std::initializer_list<const char*> list)
{
    RepeatedString out;
    for (const char* s : list)
        *out.Add() = s;
    return out;
}

// Each entry's value is the same string as its label, so one list of names can describe both the
// entries and the values that a test expects to be checked.
QList<Item> items(std::initializer_list<const char*> names)
{
    QList<Item> out;
    for (const char* name : names)
        out.append({QString::fromUtf8(name), QString::fromUtf8(name)});
    return out;
}

Values values(std::initializer_list<const char*> names)
{
    Values out;
    for (const char* name : names)
        out.append(QString::fromUtf8(name));
    return out;
}

// What a label shows, without its markup.
QString plainText(const QLabel* label)
{
    // The label's text is HTML with a link in it. Going through a document drops the tags and
    // decodes the entities, so the tests compare only the words a user reads.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// A missing row would give an invalid variant, and toInt() turns that into 0, which is
// Qt::Unchecked. Check the row count first where that difference matters.
int checkState(const CheckableListModel& model, int row)
{
    return model.index(row).data(Qt::CheckStateRole).toInt();
}

// The rows of the dataChanged signals in `spy`, as "first-last".
QStringList announced(const QSignalSpy& spy)
{
    // One string per signal, in the order of emission. Two single-row announcements for rows 0 and
    // 2 read "0-0", "2-2", while one signal over four rows reads "0-3".
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << QStringLiteral("%1-%2").arg(args.at(0).toModelIndex().row()).arg(args.at(1).toModelIndex().row());
    return out;
}

// Answers the next modal box with `button` once it shows, and reports what
// it asked.
struct BoxAnswer
{
    QString text;
    QString informative;
    QString title;
    QStringList buttons;
    // Stays false if no box came up, which tells a box that never opened from one that opened with
    // empty texts.
    bool seen = false;
    // The box must come before the answer goes.
    std::optional<orvtest::ModalWatch> watch;

    // Call this before the code that opens the box, because that code blocks in the box's own
    // event loop until the answer is given. The handler keeps a pointer to this object, so the
    // BoxAnswer must stay in place until the box is done. `meanwhile` runs while the box is open
    // and before the button is pressed.
    void answer(QMessageBox::StandardButton button, std::function<void()> meanwhile = {})
    {
        watch = orvtest::onNextModal<QMessageBox>([this, button, meanwhile](QMessageBox* box) {
            // The texts are copied before anything is pressed, since the box may no longer exist
            // once it has been answered.
            seen = true;
            text = box->text();
            informative = box->informativeText();
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            // `meanwhile` may delete the page and the box with it, as pageGoneWhileDeleteAsked
            // does. Without the guarded pointer the key press or click below would reach a deleted
            // box.
            QPointer<QMessageBox> alive(box);
            if (meanwhile)
                meanwhile();
            if (!alive)
                return;
            // Cancel is given through the Escape key, so these tests also cover leaving the box
            // from the keyboard. The other answers click the real button.
            if (button == QMessageBox::Cancel)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(button)->click();
        });
    }
};

void choosePeriod(SrvMessagesFilterWidget* panel, const char* name)
{
    // A combo box emits activated only when the user picks an entry, not when the index is set
    // from code, so the signal is emitted by hand. findText gives -1 for an unknown name, so the
    // name must match the entry exactly.
    emit panel->periodBox()->activated(panel->periodBox()->findText(QString::fromUtf8(name)));
}

// Every message, whatever its date, applied.
void showAllTime(SrvMessagesWidget* page)
{
    // Choosing the period alters only the panel's current state. The click on Apply is what makes
    // the page load with it.
    choosePeriod(page->filterWidget(), "All time");
    page->filterWidget()->applyButton()->click();
}

// Messages m0 (oldest) to m<count - 1>, unread.
void storeMessages(SrvMessagesFixture& f, int count)
{
    // Each message is one second newer than the one before. With the newest first, row r of
    // `count` messages is m(count - 1 - r): of ten messages, row 2 is m7.
    for (int i = 0; i < count; ++i)
        f.agent.store().insert(orvtest::cxNotification("m" + std::to_string(i), "srv-a", "ws-1", cx::CX_ALERT_INFECTION,
                                                       kDay0 + uint64_t(i)));
}

// The subject carries markup, and the body a line break and angle brackets, so that a detail view
// which passed them on as HTML would show something different from what was sent.
cx::Notification note(const std::string& uuid, uint64_t timestamp, bool read = false)
{
    cx::Notification n = orvtest::cxNotification(uuid, "srv-a", "ws-1", cx::CX_ALERT_INFECTION, timestamp, read);
    n.set_subject("<i>subject</i> " + uuid);
    n.set_body("line one\nline <two>");
    return n;
}

} // namespace

// The tests of three layers, from the list model through the filter panel to the whole page. Qt
// Test runs the private slots in their declared order, with init and cleanup around each test
// function and each data row, so every run gets a fresh themed window. Only m_now lives through
// all of them. A slot named with _data fills the rows for the slot of the same name.
class tst_SrvMessagesPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkableNewAndEmpty();
    void checkableTicking();
    void checkableStaleValues();
    void checkableRefusals();

    void filterDefaults();
    void filterPeriods_data();
    void filterPeriods();
    void filterDateEdits();
    void filterApplyCancelReset();
    void filterLists();
    void filterSummaries_data();
    void filterSummaries();

    void pageOverlays();
    void pageDetailMarksRead();
    void pageDelete();
    void pageDeleteWhileRowsChange_data();
    void pageDeleteWhileRowsChange();
    void pageGoneWhileDeleteAsked();
    void pageClearAndMark();
    void pageColumns();
    void pageFilterPanel();
    void screenshots();

private:
    // Valid only between init and cleanup, since the themed window is made and destroyed around
    // every test.
    QWidget* window() { return &m_theme->window; }
    // The page in the themed window, shown.
    std::unique_ptr<SrvMessagesWidget> makePage(SrvMessagesModel* model)
    {
        // The page has two owners, the window as its parent and the returned pointer. The pointer
        // must go first: it is a local of the test function, so it deletes the page, which leaves
        // its parent, before cleanup destroys the window.
        auto page = std::make_unique<SrvMessagesWidget>(model, window());
        // Relies on the layout that init puts on the window.
        window()->layout()->addWidget(page.get());
        window()->resize(900, 600);
        window()->show();
        return page;
    }

    std::unique_ptr<orvtest::ThemedWindow> m_theme;
    // 10 March 2026, 15:30 local time (Europe/Berlin).
    QDateTime m_now{QDate(2026, 3, 10), QTime(15, 30)};
    // The returned function reads m_now at every call instead of copying it, so a test can move
    // the time of a panel that already exists.
    FilterState::Clock clock()
    {
        return [this] { return m_now; };
    }
};

void tst_SrvMessagesPage::initTestCase()
{
    // Registers the type under the name used in signal signatures, so that queued connections and
    // signal spies can carry such arguments.
    qRegisterMetaType<uint64_t>("uint64_t");
    // The variable alone is not enough: the C library takes the zone over in the tzset call that
    // follows. Both must come before the tests reckon any local midnight.
    orvtest::setEnv("TZ", "Europe/Berlin");
    ::tzset();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Berlin is two hours ahead of UTC in July, 7200 seconds. Where the zone data is not installed
    // the offset would differ, and it is better to stop here than to fail in each date test.
    QVERIFY(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc() == 7200);
}

void tst_SrvMessagesPage::init()
{
    m_theme = std::make_unique<orvtest::ThemedWindow>();
    // The layout belongs to the window and goes with it. Without margins the page fills the window
    // to its edges.
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
}

void tst_SrvMessagesPage::cleanup()
{
    m_theme.reset();
}

// --- the checkable list model -----------------------------------------------

void tst_SrvMessagesPage::checkableNewAndEmpty()
{
    // A new model starts in the loading state, with a single row that is shown checked but cannot
    // be toggled. The tester watches the model from here on and fails the test if a signal or
    // index breaks the rules of Qt's item models.
    CheckableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("Loading…"));
    QCOMPARE(checkState(model, 0), int(Qt::Checked));
    // 0xA0 is ItemIsEnabled (0x20) with ItemNeverHasChildren (0x80). The loaded list below reads
    // 0xB0, which adds ItemIsUserCheckable (0x10), so only then can the row be ticked.
    QCOMPARE(int(model.flags(model.index(0))), 0xA0);

    // An empty list is not the same as a loading one: the list has arrived and has no entries, so
    // Select All stands alone.
    model.setItems({}, {});
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("Select All"));
    QCOMPARE(int(model.flags(model.index(0))), 0xB0);
    // The call is accepted but has no visible effect. With no entries there is nothing left
    // unchecked, so Select All goes on reading as checked.
    QVERIFY(model.setData(model.index(0), int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(checkState(model, 0), int(Qt::Checked));

    model.setItems(items({"a", "b"}), values({"a"}));
    QCOMPARE(model.rowCount(), 3);
    // Going back to loading drops the entries and the checked values together, three rows
    // shrinking to one.
    model.setLoading();
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.checkedValues().isEmpty());
    QVERIFY(model.isLoading());
    // The list is flat, so a row asked for its children must report none.
    QCOMPARE(model.rowCount(model.index(0)), 0);
}

void tst_SrvMessagesPage::checkableTicking()
{
    CheckableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(items({"a", "b", "c"}), {});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Clears the spy first, so that announced() afterwards shows the signals of this one change
    // only.
    const auto tick = [&](int row, Qt::CheckState state) {
        changed.clear();
        return model.setData(model.index(row), int(state), Qt::CheckStateRole);
    };

    // Row 0 is Select All, so entries start at row 1 and row 2 is "b".
    QVERIFY(tick(2, Qt::Checked));
    QCOMPARE(model.checkedValues(), values({"b"}));
    QCOMPARE(checkState(model, 0), int(Qt::Unchecked));
    QCOMPARE(checkState(model, 2), int(Qt::Checked));
    // The Select-All row and the toggled row are announced.
    QCOMPARE(announced(changed), (QStringList{"0-0", "2-2"}));

    QVERIFY(tick(1, Qt::Checked));
    // As long as some entry is unticked, the values keep the order in which they were ticked, here
    // b before a.
    QCOMPARE(model.checkedValues(), values({"b", "a"}));
    // The last one: everything, in item order, every row announced.
    QVERIFY(tick(3, Qt::Checked));
    // Completing the set replaces the ticking order b, a, c with the order of the entries.
    QCOMPARE(model.checkedValues(), values({"a", "b", "c"}));
    QCOMPARE(checkState(model, 0), int(Qt::Checked));
    // Four rows, Select All and three entries, in a single signal.
    QCOMPARE(announced(changed), QStringList{"0-3"});

    // Leaving the complete set takes out just the one value. Only its row and Select All change,
    // so only those two are announced.
    QVERIFY(tick(2, Qt::Unchecked));
    QCOMPARE(model.checkedValues(), values({"a", "c"}));
    QCOMPARE(checkState(model, 0), int(Qt::Unchecked));
    QCOMPARE(announced(changed), (QStringList{"0-0", "2-2"}));

    QVERIFY(tick(3, Qt::Unchecked));
    QVERIFY(tick(1, Qt::Unchecked));
    QVERIFY(model.checkedValues().isEmpty());
    // Unticking the last entry empties the list, which is announced over the whole range as the
    // complete set is. The spy holds only the signals of the second untick.
    QCOMPARE(announced(changed), QStringList{"0-3"});

    QVERIFY(tick(0, Qt::Checked));
    QCOMPARE(model.checkedValues(), values({"a", "b", "c"}));
    // Partially checked means unchecked.
    QVERIFY(tick(0, Qt::PartiallyChecked));
    // Select All is a plain two-state box: a partial state passed in clears everything, and the
    // loop below makes sure that no row ever hands one out.
    QVERIFY(model.checkedValues().isEmpty());
    for (int row = 0; row < 4; ++row)
        QVERIFY(checkState(model, row) != int(Qt::PartiallyChecked));
}

// Values no longer among the entries (the server list changed since) never
// make the list read as all checked.
void tst_SrvMessagesPage::checkableStaleValues()
{
    CheckableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // One checked value and one entry: comparing the two counts would wrongly read as everything
    // checked. The model has to look at whether the entries themselves are checked.
    model.setItems(items({"x"}), values({"gone"}));
    // The stale value is kept, not dropped, when the items are set. It goes only with a later
    // change that checks or clears everything.
    QCOMPARE(model.checkedValues(), values({"gone"}));
    QCOMPARE(checkState(model, 0), int(Qt::Unchecked));
    QCOMPARE(checkState(model, 1), int(Qt::Unchecked));

    // Ticking x makes everything checked: the stale value goes.
    QVERIFY(model.setData(model.index(1), int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(model.checkedValues(), values({"x"}));

    // Again as many checked values as entries, two and two, although y is not checked.
    model.setItems(items({"x", "y"}), values({"gone", "x"}));
    QCOMPARE(checkState(model, 0), int(Qt::Unchecked));
    // Unticking the last ticked entry clears the stale value too.
    QVERIFY(model.setData(model.index(1), int(Qt::Unchecked), Qt::CheckStateRole));
    // "gone" has no row the user could untick. If it stayed, the filter would go on restricting
    // the list with nothing ticked to show for it.
    QVERIFY(model.checkedValues().isEmpty());
}

void tst_SrvMessagesPage::checkableRefusals()
{
    CheckableListModel model;
    model.setItems(items({"a", "b"}), values({"a"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Only the check state can be written. The other two refused calls use an invalid index and
    // row 3, which does not exist: Select All and two entries are rows 0 to 2.
    QVERIFY(!model.setData(model.index(1), int(Qt::Unchecked), Qt::DisplayRole));
    QVERIFY(!model.setData(QModelIndex(), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(3), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(!model.index(3).data().isValid());
    QVERIFY(!model.index(1).data(Qt::ToolTipRole).isValid());
    QCOMPARE(model.checkedValues(), values({"a"}));
    // A refused change must not be announced either, or views would repaint and listeners react to
    // nothing.
    QCOMPARE(changed.count(), 0);
}

// --- the filter panel -------------------------------------------------------

void tst_SrvMessagesPage::filterDefaults()
{
    SrvMessagesFilterWidget panel(window(), clock());
    QCOMPARE(panel.title(), QStringLiteral("Filter: Default (All today's messages)"));
    QVERIFY(panel.isDefault());
    // Nothing checked reads as All, the same word as everything checked. filterLists shows that
    // the filters sent in these two cases differ.
    for (CustomComboBox* box : {panel.serversBox(), panel.stationsBox(), panel.categoriesBox()})
        QCOMPARE(box->displayText(), QStringLiteral("All"));
    QCOMPARE(panel.periodBox()->currentText(), QStringLiteral("Today"));
    // Today has a start but no end: the to edit stays unset, so messages that arrive later in the
    // day still match.
    QVERIFY(panel.fromEdit()->isDateSet());
    QCOMPARE(panel.fromEdit()->date(), m_now.date());
    QVERIFY(!panel.toEdit()->isDateSet());

    const cx::NotificationFilter filter = panel.filter();
    // Empty lists mean no restriction, so the default filter limits the messages by time alone.
    QCOMPARE(filter.servers_size() + filter.stations_size() + filter.types_size(), 0);
    QVERIFY(filter.has_from_timestamp());
    QVERIFY(!filter.has_to_timestamp());
    // The start is local midnight turned into UTC seconds. For 10 March in Berlin, one hour ahead
    // of UTC in winter, that is 23:00 UTC on 9 March.
    QCOMPARE(filter.from_timestamp(), uint64_t(QDateTime(m_now.date(), QTime(0, 0)).toSecsSinceEpoch()));

    // The categories: 48 entries below Select All, "Unknown category" last,
    // loaded from the start.
    CheckableListModel* categories = panel.categoriesModel();
    QCOMPARE(categories->rowCount(), 49);
    QVERIFY(!categories->isLoading());
    QCOMPARE(categories->index(48).data().toString(), QStringLiteral("Unknown category"));
    // The categories are known to the panel itself, while servers and stations have to come from
    // the agent and show as loading until then.
    QVERIFY(panel.serversModel()->isLoading());
}

void tst_SrvMessagesPage::filterPeriods_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    const QTime midnight(0, 0);
    QTest::newRow("today") << "Today" << QDateTime(QDate(2026, 3, 10), midnight) << QDateTime();
    // The start is counted back from today: 10 March less 7 days is 3 March, and less 30 days,
    // with 28 days in February, is 8 February.
    QTest::newRow("7 days") << "7 days" << QDateTime(QDate(2026, 3, 3), midnight) << QDateTime();
    QTest::newRow("30 days") << "30 days" << QDateTime(QDate(2026, 2, 8), midnight) << QDateTime();
    // Six months are 180 days and not calendar months: counted back from 10 March 2026 that is 11
    // September 2025. That day is still in summer time, so its midnight has another UTC offset
    // than the other rows.
    QTest::newRow("6 months") << "6 months" << QDateTime(QDate(2025, 9, 11), midnight) << QDateTime();
    // Custom, chosen after All time, has no dates to take over, so it starts with the whole of
    // today, both ends set.
    QTest::newRow("custom") << "Custom" << QDateTime(QDate(2026, 3, 10), midnight)
                            << QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59, 999));
    // Invalid date-times stand for an open end. They are compared as such below and must leave the
    // timestamps out of the agent's filter.
    QTest::newRow("all time") << "All time" << QDateTime() << QDateTime();
}

// Choosing a period sets its dates, the edits and the agent's filter.
void tst_SrvMessagesPage::filterPeriods()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    SrvMessagesFilterWidget panel(window(), clock());
    // Chosen from the other end first, so that every row changes something.
    const int allTime = panel.periodBox()->findText(QStringLiteral("All time"));
    emit panel.periodBox()->activated(allTime);
    const int index = panel.periodBox()->findText(name);
    // findText gives -1 if the panel's wording differs from the row, and emitting that index would
    // hide the real cause.
    QVERIFY(index >= 0);
    emit panel.periodBox()->activated(index);

    const FilterState& state = panel.currentState();
    QCOMPARE(state.from.toDateTime(), from);
    QCOMPARE(state.to.toDateTime(), to);
    QCOMPARE(panel.periodBox()->currentText(), name);
    QCOMPARE(panel.fromEdit()->isDateSet(), from.isValid());
    QCOMPARE(panel.toEdit()->isDateSet(), to.isValid());
    // Of all the periods only Today counts as the default, so All time already makes the filter a
    // custom one.
    QCOMPARE(panel.isDefault(), name == QLatin1String("Today"));

    const cx::NotificationFilter filter = panel.filter();
    // An open end must be absent from the message. A timestamp of 0 would be a real bound at the
    // epoch.
    QCOMPARE(filter.has_from_timestamp(), from.isValid());
    QCOMPARE(filter.has_to_timestamp(), to.isValid());
    if (from.isValid())
        QCOMPARE(filter.from_timestamp(), uint64_t(from.toSecsSinceEpoch()));
    if (to.isValid()) // the milliseconds of 23:59:59.999 are dropped
        QCOMPARE(filter.to_timestamp(), uint64_t(QDateTime(to.date(), QTime(23, 59, 59)).toSecsSinceEpoch()));
}

// A real change of a date turns the period into Custom; the same date does
// not; the edits keep their order.
void tst_SrvMessagesPage::filterDateEdits()
{
    SrvMessagesFilterWidget panel(window(), clock());
    choosePeriod(&panel, "7 days");
    CustomDateTimeEdit* from = panel.fromEdit();
    CustomDateTimeEdit* to = panel.toEdit();

    // The edit is set and its signal emitted by hand, as if the user had picked the date. This is
    // the date that 7 days already gave, so the period must stay.
    from->setDate(QDate(2026, 3, 3));
    emit from->dateSetted();
    QCOMPARE(panel.currentState().period, int(FilterState::SevenDays));

    from->setDate(QDate(2026, 3, 5));
    emit from->dateSetted();
    QCOMPARE(panel.currentState().period, int(FilterState::Custom));
    QCOMPARE(panel.periodBox()->currentText(), QStringLiteral("Custom"));
    QCOMPARE(panel.currentState().from.toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // Changing one end must not fill in the other: 7 days had no end, and Custom keeps it open
    // here.
    QVERIFY(!panel.currentState().to.isValid());
    QCOMPARE(panel.title(), QStringLiteral("Filter: Custom (Specified by user)"));
    // The to edit cannot go below from; from cannot pass the end of today.
    QCOMPARE(to->minimumDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    // With no to date set, the upper limit of from is the end of today by the injected clock. Once
    // to is set to 8 March below, that becomes the limit.
    QCOMPARE(from->maximumDateTime(), QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59, 999)));

    to->setDate(QDate(2026, 3, 8));
    emit to->dateSetted();
    // A chosen end date covers its whole day, up to 23:59:59.999. With midnight as the end, the
    // messages of 8 March itself would drop out.
    QCOMPARE(panel.currentState().to.toDateTime(), QDateTime(QDate(2026, 3, 8), QTime(23, 59, 59, 999)));
    QCOMPARE(from->maximumDateTime(), QDateTime(QDate(2026, 3, 8), QTime(23, 59, 59, 999)));

    // "Clear" and "Now" unset them.
    emit from->dateResetted();
    emit to->dateResetted();
    QVERIFY(!panel.currentState().from.isValid());
    QVERIFY(!panel.currentState().to.isValid());
    QVERIFY(!from->isDateSet());
    QVERIFY(!to->isDateSet());
    // Both ends are now open, just as in All time, yet the period stays Custom because the user
    // got there by editing the dates.
    QCOMPARE(panel.currentState().period, int(FilterState::Custom));

    // Unsetting what is unset keeps All time.
    choosePeriod(&panel, "All time");
    // The counterpart of the unchanged date above: a reset that changes nothing must not turn the
    // period into Custom.
    emit from->dateResetted();
    QCOMPARE(panel.currentState().period, int(FilterState::AllTime));

    // A period's start is reckoned when it is chosen: the clock moving on
    // past midnight changes nothing until a period is chosen again.
    choosePeriod(&panel, "Today");
    m_now = m_now.addDays(1);
    QCOMPARE(panel.currentState().from.toDateTime().date(), QDate(2026, 3, 10));
    // m_now outlives this test, and the tests that follow count on 10 March.
    m_now = m_now.addDays(-1);
}

void tst_SrvMessagesPage::filterApplyCancelReset()
{
    SrvMessagesFilterWidget panel(window(), clock());
    QSignalSpy changed(&panel, &SrvMessagesFilterWidget::filterChanged);
    // The entries are sorted on arrival, so b, a becomes a, b and row 1 is "a".
    panel.onServersList(strings({"b", "a"}));
    panel.serversModel()->setData(panel.serversModel()->index(1), int(Qt::Checked), Qt::CheckStateRole);
    // Stands for the user closing the drop-down, after which the ticks in the model are found in
    // the panel's current state.
    emit panel.serversBox()->userEditFinished();
    QCOMPARE(panel.currentState().checkedServers, values({"a"}));
    QCOMPARE(panel.serversBox()->displayText(), QStringLiteral("a"));

    // Apply without a change still reports one.
    panel.applyButton()->click();
    QCOMPARE(changed.count(), 1);
    // The argument is true when a filter was applied and false when the edit was cancelled. The
    // page relies on it to decide whether to load again.
    QCOMPARE(changed.last().first().toBool(), true);
    QCOMPARE(panel.appliedState().checkedServers, values({"a"}));
    QCOMPARE(panel.filter().servers_size(), 1);

    choosePeriod(&panel, "All time");
    // Cancel goes back to the state last applied, not to the defaults: All time becomes Today
    // again, but the server "a" applied above stays.
    panel.cancelButton()->click();
    QCOMPARE(changed.last().first().toBool(), false);
    QCOMPARE(panel.currentState().period, int(FilterState::Today));
    QCOMPARE(panel.periodBox()->currentText(), QStringLiteral("Today"));
    QCOMPARE(panel.currentState().checkedServers, values({"a"}));

    panel.resetButton()->click();
    // One signal each for Apply, Cancel and Reset. Reset applies at once, without a further click
    // on Apply, so its argument is true.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().toBool(), true);
    QVERIFY(panel.isDefault());
    QVERIFY(panel.appliedState().isDefault());
    QCOMPARE(panel.currentState().serverItems, items({"a", "b"})); // entries kept
    QCOMPARE(panel.title(), QStringLiteral("Filter: Default (All today's messages)"));
}

// The lists come from the agent when their drop-down opens; stations are
// sorted with "Server status" first.
void tst_SrvMessagesPage::filterLists()
{
    SrvMessagesFilterWidget panel(window(), clock());
    QSignalSpy servers(&panel, &SrvMessagesFilterWidget::getServersList);
    QSignalSpy stations(&panel, &SrvMessagesFilterWidget::getStationsList);
    // Stands for the drop-down opening. The panel asks for a new list and shows the loading row
    // until onStationsList brings the answer.
    emit panel.stationsBox()->updateModel();
    QCOMPARE(stations.count(), 1);
    QVERIFY(panel.stationsModel()->isLoading());
    // The empty name becomes "Server status" with a null value and goes to the top. The rest is
    // sorted with case, so Y comes before x.
    panel.onStationsList(strings({"z", "", "x", "Y", "y"}));
    QCOMPARE(panel.currentState().stationItems,
             (QList<Item>{{"Server status", QString()}, {"Y", "Y"}, {"x", "x"}, {"y", "y"}, {"z", "z"}}));
    // Five entries and Select All. The rows are 1 Server status, 2 Y, 3 x, 4 y and 5 z.
    QCOMPARE(panel.stationsModel()->rowCount(), 6);

    // Ticked y, x and z: x shows first, in entry order.
    for (int row : {4, 3, 5})
        panel.stationsModel()->setData(panel.stationsModel()->index(row), int(Qt::Checked), Qt::CheckStateRole);
    emit panel.stationsBox()->userEditFinished();
    QCOMPARE(panel.stationsBox()->displayText(), QStringLiteral("x (+ 2)"));
    // The state keeps the ticking order y, x, z, while the text above is worded in entry order.
    // Code that shows a choice must not simply take the first checked value.
    QCOMPARE(panel.currentState().checkedStations, values({"y", "x", "z"}));

    // Closing a drop-down before its list came empties the choice.
    emit panel.stationsBox()->updateModel();
    // The model is loading again and has no checked values, and closing takes that over. The three
    // stations chosen before are lost.
    emit panel.stationsBox()->userEditFinished();
    QVERIFY(panel.currentState().checkedStations.isEmpty());

    // Select All on the servers: every server travels, the box reads All.
    emit panel.serversBox()->updateModel();
    QCOMPARE(servers.count(), 1);
    panel.onServersList(strings({"s2", "", "s1"}));
    // Unlike for stations, an empty server name gets no label of its own. It sorts to the front as
    // it is.
    QCOMPARE(panel.currentState().serverItems, (QList<Item>{{"", ""}, {"s1", "s1"}, {"s2", "s2"}}));
    panel.serversModel()->setData(panel.serversModel()->index(0), int(Qt::Checked), Qt::CheckStateRole);
    emit panel.serversBox()->userEditFinished();
    QCOMPARE(panel.serversBox()->displayText(), QStringLiteral("All"));
    QCOMPARE(panel.title(), QStringLiteral("Filter: Custom (Specified by user)"));
    const cx::NotificationFilter filter = panel.filter();
    // Ticking Select All sends all three servers by name, while ticking nothing sends none. The
    // box reads All in both cases, but only the second is the default filter, hence the custom
    // title above.
    QCOMPARE(filter.servers_size(), 3);
    QCOMPARE(filter.servers(1), std::string("s1"));

    // Categories: the numbers travel.
    panel.categoriesModel()->setData(panel.categoriesModel()->index(48), int(Qt::Checked), Qt::CheckStateRole);
    emit panel.categoriesBox()->userEditFinished();
    QCOMPARE(panel.filter().types_size(), 1);
    // "Unknown category" is the last row but has the number 0, so the number comes from the
    // entry's value and not from its row.
    QCOMPARE(int(panel.filter().types(0)), 0);
    QCOMPARE(panel.categoriesBox()->displayText(), QStringLiteral("Unknown category"));
}

void tst_SrvMessagesPage::filterSummaries_data()
{
    QTest::addColumn<QList<Item>>("entries");
    QTest::addColumn<Values>("checked");
    QTest::addColumn<QString>("summary");
    QTest::newRow("nothing checked") << items({"a", "b"}) << Values() << "All";
    QTest::newRow("everything") << items({"a", "b"}) << values({"b", "a"}) << "All";
    QTest::newRow("one") << items({"a", "b"}) << values({"b"}) << "b";
    // Three are checked, and the first of them in entry order is beta, which leaves two for the
    // count. The order gamma, delta, beta in which they were checked plays no part.
    QTest::newRow("three of four") << items({"alpha", "beta", "gamma", "delta"})
                                   << values({"gamma", "delta", "beta"}) << "beta (+ 2)";
    QTest::newRow("entry gone") << items({"a"}) << values({"gone"}) << "";
    // A value without an entry is not counted either, otherwise this would read "b (+ 1)".
    QTest::newRow("one gone, one there") << items({"a", "b"}) << values({"gone", "b"}) << "b";
    // No entries and one stale value must not read as All, since the filter is still restricted.
    QTest::newRow("no entries, stale") << QList<Item>() << values({"gone"}) << "";
}

void tst_SrvMessagesPage::filterSummaries()
{
    QFETCH(QList<Item>, entries);
    QFETCH(Values, checked);
    QFETCH(QString, summary);
    // The summary depends on its two arguments alone, so no panel is needed here.
    QCOMPARE(FilterState::summary(entries, checked), summary);
}

// --- the page ---------------------------------------------------------------

void tst_SrvMessagesPage::pageOverlays()
{
    SrvMessagesFixture f;
    QVERIFY(f.start());
    const auto shown = makePage(&f.model);
    SrvMessagesWidget& page = *shown;
    // The first load has not finished, because no event loop has run since the page was made. That
    // makes the overlay's first text certain to be seen.
    QVERIFY(!page.tableOverlay()->isHidden());
    QCOMPARE(page.tableOverlayText(), QStringLiteral("Updating the list, please wait…"));
    QVERIFY(page.isTableAnimationShown());
    QCOMPARE(page.detailOverlayText(), QStringLiteral("No message is selected"));

    // Sorted and filtered by the page: the first load runs, finds nothing.
    QTRY_VERIFY(f.model.isLoaded());
    QCOMPARE(page.tableOverlayText(), QStringLiteral("There are no server messages"));
    QVERIFY(!page.isTableAnimationShown());
    // Exactly one load: setting the sort order and the filter must not cost a request each.
    QCOMPARE(f.agent.requestCount("LOAD_NOTIFICATION_UUIDS"), 1);
    const auto request = f.agent.requests("LOAD_NOTIFICATION_UUIDS").first().message<cx::ClientMessage>();
    QVERIFY(request.filter().has_from_timestamp());

    // Dated now, because the default filter lets only today's messages through.
    QVERIFY(f.agent.addNotifications({note("a", uint64_t(QDateTime::currentSecsSinceEpoch()))}));
    QTRY_VERIFY(page.tableOverlay()->isHidden());

    // An alarm empties the list: updating again, with the animation.
    f.agent.sendAlarm(false);
    // Waits for the overlay to come back before the last line waits for it to go. Without this
    // step the test could pass on the state from before the alarm.
    QTRY_VERIFY(!page.tableOverlay()->isHidden());
    QCOMPARE(page.tableOverlayText(), QStringLiteral("Updating the list, please wait…"));
    QVERIFY(page.isTableAnimationShown());
    QTRY_VERIFY(page.tableOverlay()->isHidden());
}

void tst_SrvMessagesPage::pageDetailMarksRead()
{
    SrvMessagesFixture f;
    // One second newer than the other message, so it is row 0 and the read one is row 1.
    f.agent.store().insert(note("unread", kDay0 + 2));
    f.agent.store().insert(note("read", kDay0 + 1, true));
    QVERIFY(f.start());
    const auto shown = makePage(&f.model);
    SrvMessagesWidget& page = *shown;
    showAllTime(&page);
    QTRY_COMPARE(f.model.rowCount(), 2);

    page.table()->selectRow(1); // read
    QVERIFY(page.detailOverlay()->isHidden());
    // The markup in the subject and the <two> in the body appear as typed, and the line break is
    // kept. The next line checks the same in the HTML, where the brackets must be escaped.
    QCOMPARE(page.detail()->toPlainText(), QStringLiteral("<i>subject</i> read \n\nline one\nline <two>"));
    QVERIFY(page.detail()->toHtml().contains(QStringLiteral("&lt;i&gt;subject&lt;/i&gt; read")));
    // Showing a message that is already read must send nothing. Absence can only be tested by
    // waiting, here for 100 ms.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return f.agent.requestCount("MARK_AS_READ_NOTIFICATIONS") > 0; }));

    page.table()->selectRow(0); // unread
    QTRY_COMPARE(f.agent.requestCount("MARK_AS_READ_NOTIFICATIONS"), 1);
    const auto mark = f.agent.requests("MARK_AS_READ_NOTIFICATIONS").first().message<cx::ClientMessage>();
    QCOMPARE(mark.uuids_size(), 1);
    QCOMPARE(mark.uuids(0), std::string("unread"));
    // The flag in the model changes some time after the request has gone, so this waits for it,
    // and the unread count is checked only afterwards.
    QTRY_VERIFY(f.model.notification(0).is_read());
    QCOMPARE(f.model.unreadCount(), 0u);

    // With more than one row selected there is no single message to show, so the overlay covers
    // the detail again and gives the number.
    page.table()->selectAll();
    QVERIFY(!page.detailOverlay()->isHidden());
    QCOMPARE(page.detailOverlayText(), QStringLiteral("2 messages are selected"));
}

void tst_SrvMessagesPage::pageDelete()
{
    SrvMessagesFixture f;
    storeMessages(f, 10);
    QVERIFY(f.start());
    const auto shown = makePage(&f.model);
    SrvMessagesWidget& page = *shown;
    // The product name is set from outside and becomes the title of the confirmation box checked
    // below.
    page.onProductNameUpdated(QStringLiteral("Orvane for Linux"));
    showAllTime(&page);
    QTRY_COMPARE(f.model.rowCount(), 10);

    // No selection: no menu.
    QSignalSpy menuShown(page.menu(), &QMenu::aboutToShow);
    emit page.table()->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(menuShown.count(), 0);

    // Three of ten, Escape: nothing.
    const auto select = [&](std::initializer_list<int> rows) {
        // Every choice starts from an empty selection, or the rows of the previous step would
        // still count.
        page.table()->clearSelection();
        for (int row : rows)
            page.table()->selectionModel()->select(f.model.index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({2, 5, 7});
    BoxAnswer escape;
    escape.answer(QMessageBox::Cancel);
    // Returns only once the box has been answered, which is why the answer is set up before the
    // call.
    page.deleteSelected();
    QVERIFY(escape.seen);
    QCOMPARE(escape.title, QStringLiteral("Orvane for Linux"));
    QCOMPARE(escape.text, QStringLiteral("If you delete a message, it is permanently lost."));
    QCOMPARE(escape.informative, QStringLiteral("Are you sure you want to delete 3 messages?"));
    QVERIFY(escape.buttons.contains(QStringLiteral("Delete")));
    // Escape must leave the agent untouched, so the check is on the request and not merely on the
    // rows.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return f.agent.requestCount("REMOVE_NOTIFICATIONS") > 0; }));

    BoxAnswer ok;
    ok.answer(QMessageBox::Ok);
    page.deleteSelected();
    QTRY_COMPARE(f.model.rowCount(), 7);
    const auto removal = f.agent.requests("REMOVE_NOTIFICATIONS").first().message<cx::ClientMessage>();
    QCOMPARE(removal.uuids_size(), 3);
    QCOMPARE(removal.uuids(0), std::string("m7")); // rows 2, 5, 7 of the newest first
    // The uuids follow the row order: rows 2, 5 and 7 of ten are m7, m4 and m2.
    QCOMPARE(removal.uuids(2), std::string("m2"));

    // One message matching: the singular question.
    select({0});
    BoxAnswer one;
    one.answer(QMessageBox::Cancel);
    page.deleteSelected();
    QCOMPARE(one.informative, QStringLiteral("Are you sure you want to delete message?"));

    // Everything selected with more matching than loaded: every match goes.
    page.selectAll();
    BoxAnswer all;
    all.answer(QMessageBox::Ok);
    page.deleteSelected();
    QCOMPARE(all.informative, QStringLiteral("Are you sure you want to delete 7 messages?"));
    QTRY_COMPARE(f.model.rowCount(), 0);
    // The messages are gone from the agent's store too, not just from the view.
    QCOMPARE(f.agent.store().size(), 0);
}

void tst_SrvMessagesPage::pageDeleteWhileRowsChange_data()
{
    QTest::addColumn<QList<int>>("selected"); // empty: every row
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("added");
    // The number in the question is fixed when the box opens. It can be larger than the number of
    // messages in the request, if some vanish while the box is up.
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("deleted");
    // m11 (newest) to m7 are the rows, m6 to m0 not loaded yet.
    QTest::newRow("unselected rows gone")
        << QList<int>{0, 1} << QStringList{"m9", "m8", "m7"} << QStringList() << 2 << QStringList{"m11", "m10"};
    // Rows 0 to 2 are m11, m10 and m9. m10 vanishes under the question, so three were asked about
    // and two are sent. The loss of m7, which was not selected, must make no difference.
    QTest::newRow("a chosen and an unselected one gone")
        << QList<int>{0, 1, 2} << QStringList{"m10", "m7"} << QStringList() << 3 << QStringList{"m11", "m9"};
    // Selecting all covers every match, the seven not loaded as well as the five rows, so the
    // question says 12.
    QStringList everything;
    for (int i = 0; i < 12; ++i)
        everything << QStringLiteral("m%1").arg(i);
    // The message that arrives during the question was not counted in it, so it must survive,
    // although everything was selected.
    QTest::newRow("all, a row added") << QList<int>() << QStringList() << QStringList{"new"} << 12 << everything;
    // The same for a message older than all others, which lands behind the five loaded rows and
    // never shows up as one.
    QTest::newRow("all, one added beyond the rows")
        << QList<int>() << QStringList() << QStringList{"old"} << 12 << everything;
    // m11 is a loaded row and m3 is not. Both have gone by the time of the answer, which leaves
    // ten of the twelve to be sent.
    QStringList rest = everything;
    rest.removeAll("m11");
    rest.removeAll("m3");
    QTest::newRow("all, a row and one not loaded gone")
        << QList<int>() << QStringList{"m11", "m3"} << QStringList() << 12 << rest;
}

// The confirmation runs its own event loop, and rows come and go under it
// (another client, the server's retention): what goes is what the question
// counted, less what went meanwhile; nothing else.
void tst_SrvMessagesPage::pageDeleteWhileRowsChange()
{
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, added);
    QFETCH(int, asked);
    QFETCH(QStringList, deleted);
    SrvMessagesFixture f;
    storeMessages(f, 12);
    QVERIFY(f.start());
    // Five rows a page, so that only part of the twelve matches is loaded and selecting all
    // reaches beyond the rows.
    f.model.setPageSize(5);
    SrvMessagesWidget page(&f.model);
    showAllTime(&page);
    QTRY_COMPARE(f.model.rowCount(), 5);
    QCOMPARE(f.model.totalCount(), 12);

    for (int row : selected)
        page.table()->selectionModel()->select(f.model.index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (selected.isEmpty())
        page.selectAll();
    // The uuids in the store before anything changes, from which the expected remainder is worked
    // out at the end.
    std::set<std::string> before;
    for (const cx::Notification* n : f.agent.store().all())
        before.insert(n->uuid());
    BoxAnswer ok;
    // Runs inside the box's event loop, while deleteSelected is still on the stack. Capturing the
    // locals by reference is therefore fine.
    ok.answer(QMessageBox::Ok, [&] {
        std::vector<std::string> gone;
        for (const QString& uuid : removed)
            gone.push_back(uuid.toStdString());
        f.agent.removeNotifications(gone);
        std::vector<cx::Notification> fresh;
        // 100 seconds beyond either end of the stored times, so "new" becomes the first row and
        // "old" falls behind all the others.
        for (const QString& uuid : added) // "new" the newest, "old" the oldest
            fresh.push_back(note(uuid.toStdString(), uuid == "new" ? kDay0 + 100 : kDay0 - 100));
        QVERIFY(f.agent.addNotifications(fresh));
        // OK may be clicked only after the model has taken in the changes, or the case under test
        // would not arise. In the first row that means waiting for 12 - 3 = 9.
        QTRY_COMPARE(f.model.totalCount(), 12 - removed.size() + added.size());
    });
    page.deleteSelected();
    QVERIFY(ok.seen);
    QCOMPARE(ok.informative, QStringLiteral("Are you sure you want to delete %1 messages?").arg(asked));

    QTRY_COMPARE(f.agent.requestCount("REMOVE_NOTIFICATIONS"), 1);
    const auto request = f.agent.requests("REMOVE_NOTIFICATIONS").first().message<cx::ClientMessage>();
    std::set<std::string> requested(request.uuids().begin(), request.uuids().end());
    std::set<std::string> expected;
    for (const QString& uuid : deleted)
        expected.insert(uuid.toStdString());
    QCOMPARE(requested, expected);
    // The sets above hide duplicates, so the length is compared as well: no uuid may be sent
    // twice.
    QCOMPARE(request.uuids_size(), int(expected.size()));
    // The stand-in's store: the rest, and what came meanwhile.
    for (const QString& uuid : removed)
        before.erase(uuid.toStdString());
    for (const std::string& uuid : expected)
        before.erase(uuid);
    for (const QString& uuid : added)
        before.insert(uuid.toStdString());
    std::set<std::string> kept;
    for (const cx::Notification* n : f.agent.store().all())
        kept.insert(n->uuid());
    // In the first row 12 less 3 removed and 2 deleted leaves 7 messages. Where all were selected
    // and one was added, only the added one remains.
    QCOMPARE(kept, before);
}

// The page goes away while its box is open: nothing is sent.
void tst_SrvMessagesPage::pageGoneWhileDeleteAsked()
{
    SrvMessagesFixture f;
    storeMessages(f, 4);
    QVERIFY(f.start());
    // Held by a plain pointer because the page is deleted from within the box's event loop. A
    // smart pointer would delete it a second time.
    auto* page = new SrvMessagesWidget(&f.model);
    showAllTime(page);
    QTRY_COMPARE(f.model.rowCount(), 4);
    page->selectAll();
    QPointer<SrvMessagesWidget> guard(page);
    BoxAnswer gone;
    // After this, deleteSelected returns from the box into a page that no longer exists. It has to
    // notice that before it touches a member or sends anything.
    gone.answer(QMessageBox::Ok, [page] { delete page; });
    page->deleteSelected();
    // Shows that the page was really deleted during the question, without which the check for no
    // request would prove nothing.
    QVERIFY(!guard);
    QVERIFY(orvtest::expectNothingFor(100, [&] { return f.agent.requestCount("REMOVE_NOTIFICATIONS") > 0; }));
}

void tst_SrvMessagesPage::pageClearAndMark()
{
    SrvMessagesFixture f;
    storeMessages(f, 6);
    QVERIFY(f.start());
    const auto shown = makePage(&f.model);
    SrvMessagesWidget& page = *shown;
    showAllTime(&page);
    QTRY_COMPARE(f.model.rowCount(), 6);
    QTRY_COMPARE(f.model.unreadCount(), 6u);

    // Two rows: their uuids, no question.
    page.table()->selectionModel()->select(f.model.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page.table()->selectionModel()->select(f.model.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page.markSelectedAsRead();
    // Two of the six unread messages are marked, which leaves four.
    QTRY_COMPARE(f.model.unreadCount(), 4u);

    // Everything: every match.
    page.selectAll();
    page.markSelectedAsRead();
    QTRY_COMPARE(f.model.unreadCount(), 0u);

    // New rows while everything is selected: the selection goes first.
    QVERIFY(f.agent.addNotifications({note("new", kDay0 + 100)}));
    QTRY_COMPARE(f.model.rowCount(), 7);
    // If the selection stayed, the next action on everything would also take in a message the user
    // has not seen selected.
    QVERIFY(!page.table()->selectionModel()->hasSelection());

    BoxAnswer no;
    no.answer(QMessageBox::Cancel);
    page.clearDatabase();
    QCOMPARE(no.text, QStringLiteral("If you clear the database, all stored messages are permanently lost."));
    QCOMPARE(no.informative, QStringLiteral("Are you sure you want to clear the message database?"));
    QVERIFY(no.buttons.contains(QStringLiteral("Clear")));
    // Cancelled, so nothing may have been sent. The count of 1 at the end then belongs to the
    // confirmed call alone.
    QCOMPARE(f.agent.requestCount("REMOVE_NOTIFICATIONS_ALL"), 0);

    BoxAnswer yes;
    yes.answer(QMessageBox::Ok);
    page.clearDatabase();
    QTRY_COMPARE(f.model.rowCount(), 0);
    QCOMPARE(f.agent.requestCount("REMOVE_NOTIFICATIONS_ALL"), 1);
}

// Equal column widths come from the header's resize mode, not from work in
// every paint.
void tst_SrvMessagesPage::pageColumns()
{
    // A model without an agent is enough here, since the header is laid out without any rows.
    SrvMessagesModel model;
    const auto shown = makePage(&model);
    SrvMessagesWidget& page = *shown;
    // The sections get their final widths only once the window is laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QHeaderView* header = page.table()->horizontalHeader();
    for (int section = 0; section < 4; ++section)
        QCOMPARE(header->sectionResizeMode(section), QHeaderView::Stretch);
    const int width = header->sectionSize(0);
    // One pixel of tolerance, as the width need not divide by four: 898 pixels make sections of
    // 224 and 225.
    for (int section = 1; section < 4; ++section)
        QVERIFY(qAbs(header->sectionSize(section) - width) <= 1);
    window()->resize(700, 600);
    QTRY_VERIFY(header->sectionSize(0) < width);
    QVERIFY(qAbs(header->sectionSize(3) - header->sectionSize(0)) <= 1);
    QVERIFY(header->isSortIndicatorShown());
    // The page sorts by its last column, descending, from the start. This is the newest-first
    // order that the row numbers in the other tests rely on.
    QCOMPARE(header->sortIndicatorSection(), 3);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(page.table()->verticalHeader()->isHidden());
}

void tst_SrvMessagesPage::pageFilterPanel()
{
    SrvMessagesFixture f;
    QVERIFY(f.start());
    const auto shown = makePage(&f.model);
    SrvMessagesWidget& page = *shown;
    QSignalSpy servers(&page, &SrvMessagesWidget::getServersList);
    QVERIFY(page.filterPanel()->isHidden());
    QCOMPARE(plainText(page.filterText()), QStringLiteral("Filter: Default (All today's messages) Edit"));
    // Stands for a click on the Edit link in the line above the table, which opens the panel.
    emit page.filterText()->linkActivated(QStringLiteral("#"));
    QVERIFY(!page.filterPanel()->isHidden());

    // The panel's requests carry the page's own serials, never 0.
    emit page.filterWidget()->serversBox()->updateModel();
    emit page.filterWidget()->serversBox()->updateModel();
    QCOMPARE(servers.count(), 2);
    const quint64 first = servers.at(0).first().value<quint64>();
    QVERIFY(first != 0);
    // Two requests in a row get consecutive serials, so the answers to them can be told apart.
    QCOMPARE(servers.at(1).first().value<quint64>(), SrvMessagesModel::serialAfter(first));
    // The serial 99 is picked without regard to the two above, and the list is taken all the same:
    // Select All and "srv" make two rows.
    page.onServersList(99, strings({"srv"}));
    QCOMPARE(page.filterWidget()->serversModel()->rowCount(), 2);

    // Cancel hides the panel and leaves the list as it is.
    QTRY_COMPARE(f.agent.requestCount("LOAD_NOTIFICATION_UUIDS"), 1);
    const int loads = 1;
    page.filterWidget()->cancelButton()->click();
    QVERIFY(page.filterPanel()->isHidden());
    // Any further load would change the count, so comparing with != catches it. Cancel passes
    // false to the page, which must not load on it.
    QVERIFY(orvtest::expectNothingFor(100, [&] { return f.agent.requestCount("LOAD_NOTIFICATION_UUIDS") != loads; }));

    // Apply with a custom choice reloads and words the line.
    emit page.filterText()->linkActivated(QStringLiteral("#"));
    showAllTime(&page);
    QVERIFY(page.filterPanel()->isHidden());
    // One load more than before: choosing the period costs none, only Apply does.
    QTRY_COMPARE(f.agent.requestCount("LOAD_NOTIFICATION_UUIDS"), loads + 1);
    QCOMPARE(plainText(page.filterText()), QStringLiteral("Filter: Custom (Specified by user) Edit"));
}

void tst_SrvMessagesPage::screenshots()
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    // Writes files, so it runs only on request and is reported as skipped otherwise.
    if (dir.isEmpty())
        QSKIP("ORV_SCREENSHOT_DIR names no directory");
    orvtest::useReferenceFont();
    SrvMessagesFixture f;
    for (const cx::Notification& n : orv::generateCxNotifications(60, 7)) {
        cx::Notification recent = n;
        // Moves each message to between 0 and 39 whole hours before now, depending on the
        // remainder of its own time. A remainder of 25 gives a message of the day before, so the
        // default filter shows only a part of them.
        recent.set_timestamp(uint64_t(QDateTime::currentSecsSinceEpoch()) - 3600 * (n.timestamp() % 40));
        f.agent.store().insert(recent);
    }
    QVERIFY(f.start());
    orvtest::ThemedWindow& themed = *m_theme;
    themed.theme.fontManager()->registerWidget(&themed.window);
    const auto shown = makePage(&f.model);
    SrvMessagesWidget* page = shown.get();
    // These four connections carry the panel's requests to the agent and its lists back, so that
    // the drop-downs in the pictures hold the agent's entries. The other page tests do without
    // them and call the slots directly.
    connect(page, &SrvMessagesWidget::getServersList, &f.link, &CxIPCLink::sendGetServersList);
    connect(page, &SrvMessagesWidget::getStationsList, &f.link, &CxIPCLink::sendGetStationsList);
    connect(&f.link, &CxIPCLink::serversList, page, &SrvMessagesWidget::onServersList);
    connect(&f.link, &CxIPCLink::stationsList, page, &SrvMessagesWidget::onStationsList);
    themed.window.resize(980, 640);
    QVERIFY(orvtest::showActive(&themed.window));
    // The row selected next has to exist, as the pictures should show a message in the detail
    // view.
    QTRY_VERIFY(f.model.rowCount() > 0);
    page->table()->selectRow(1);

    for (const bool contrast : {false, true}) {
        themed.setHighContrast(contrast);
        emit page->filterText()->linkActivated(QStringLiteral("#"));
        // A station chosen, so that the summaries show.
        SrvMessagesFilterWidget* panel = page->filterWidget();
        emit panel->stationsBox()->updateModel();
        // While loading, the model has no entries to tick, so the list must have arrived before
        // the two rows below are set.
        QTRY_VERIFY(!panel->stationsModel()->isLoading());
        panel->stationsModel()->setData(panel->stationsModel()->index(1), int(Qt::Checked), Qt::CheckStateRole);
        panel->stationsModel()->setData(panel->stationsModel()->index(3), int(Qt::Checked), Qt::CheckStateRole);
        emit panel->stationsBox()->userEditFinished();
        // Gives the theme change and the new summaries time to be painted before the picture is
        // taken.
        QTest::qWait(200);
        const QString name = QDir(dir).filePath(contrast ? QStringLiteral("srvmessages-filter-contrast.png")
                                                         : QStringLiteral("srvmessages-filter.png"));
        QVERIFY(orvtest::grabImage(&themed.window).save(name));
        // Hides the panel for the second picture and drops the ticked stations, so the
        // high-contrast round starts from the same state as the first.
        panel->cancelButton()->click();
        QTest::qWait(50);
        const QString plain = QDir(dir).filePath(contrast ? QStringLiteral("srvmessages-contrast.png")
                                                          : QStringLiteral("srvmessages.png"));
        QVERIFY(orvtest::grabImage(&themed.window).save(plain));
    }
}

// Supplies a main function with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SrvMessagesPage)
#include "tst_srvmessagespage.moc"
