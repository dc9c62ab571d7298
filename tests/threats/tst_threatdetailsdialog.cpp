// The threat, quarantine and scan-task reports: golden texts (head lines,
// blank-line rules, U+200C after links inside lines, what an archive member
// is described by), outside text kept out of the markup and links confined
// to the encyclopedia, and the export in UTF-8 through a file that is
// replaced only when the whole report is written.
#include "core/errortranslator.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/model/scanningmodel.h"
#include "tests/scan/scaninfobuilder.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/nextmodal.h"
#include "tests/support/scanreportbuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/urlrecorder.h"
#include "threats/pages/threatdetailsdialog.h"
#include "threats/quarantineitem.h"
#include "threats/threatitem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextDocument>
#include <QTimer>
#include <QUrlQuery>

#include <unistd.h>

#include <functional>
#include <optional>

using orvtest::Info;
using orvtest::Report;

// Builds scan reports in memory, hands them to ThreatDetailsDialog through addThreatReport,
// addQuarantineReport or setScanningModel, and compares the plain text it shows with the expected
// lines. The free functions make the history records, threats and sample reports, and answer the
// modal windows. Those answers must be armed before the export button is clicked, because the file
// dialog, its replace question and the error box come up one after another from that click. The
// tests share one inventory, set up in initTestCase, while each makes its own dialog. The
// declaration here lets lists of fc::ScanInfo serve as a test data column.
Q_DECLARE_METATYPE(fc::ScanInfo)

namespace {

// Each record gets the same fixed moment, so a time text read from one threat is also the expected
// one for the others, and a detection and a later action can't differ in time.
ThreatHistoryRecord historyRecord(ThreatEventType event, bool neutralized, const ov::ScanReport& report,
                                  int errorCode = 0, const QString& what = QString())
{
    ThreatHistoryRecord r;
    r.setEvent(event);
    r.setNeutralized(neutralized);
    r.setScanReport(report);
    r.setOrigin(ov::APP_LINUX_GUI);
    r.setMoment(QDateTime(QDate(2026, 12, 14), QTime(4, 5)));
    r.setErrorCode(ov::ErrorCode(errorCode));
    // A null text leaves the field unset, while an empty but non-null one is stored; callers that
    // omit the argument get the unset case.
    if (!what.isNull())
        r.setErrorWhat(what);
    return r;
}

// A threat detected in `report`, whose latest event is `latest` (the
// detection itself when it is ThreatDetected).
ThreatPtr threat(const ov::ScanReport& report, ThreatEventType latest = ThreatDetected, bool neutralized = false,
                 int errorCode = 0, const QString& what = QString(), qint64 id = 7)
{
    const ThreatHistoryRecord detection = historyRecord(ThreatDetected, false, report);
    // With ThreatDetected as the latest event the detection is passed twice, and neutralized,
    // errorCode and what are ignored: they matter only for a later action.
    const ThreatHistoryRecord last =
        latest == ThreatDetected ? detection : historyRecord(latest, neutralized, report, errorCode, what);
    return ThreatPtr::create(id, QStringLiteral("alice"), detection, last);
}

// A plain file with one threat: its head line carries a linked threat name, and the 68 appears as
// "Size: 68 B".
ov::ScanReport eicar()
{
    return Report("/home/alice/eicar.com").virus(ov::SE_KNOWN_VIRUS, "Test.Eicar").size(68);
}

// The order of the members matters, because tests reach them by position: 0 is a.exe with two
// threats, 1 is inner.zip, and 1 then 0 is deep.js. The clean member must get no line in a report.
// The size of 4096 is shown as 4.00 KB.
ov::ScanReport infectedZip()
{
    return Report("/home/alice/bundle.zip")
        .archive()
        .size(4096)
        .item(Report("a.exe").virus(ov::SE_ADWARE, "Ad.One").virus(ov::SE_RISKWARE, "Risk.Two"))
        .item(Report("inner.zip").archive().item(Report("deep.js").virus(ov::SE_JOKE, "Joke.Deep")))
        .item(Report("clean.txt"));
}

using orvtest::onNextModal;

// Answers the file dialog of the export with `path`, then the modal window
// that comes while the dialog accepts the name (its question before it
// replaces a file) with `then`, if given.
orvtest::ModalWatch answerSaveDialog(const QString& path, std::function<void(QWidget*)> then = nullptr)
{
    // Both arguments are captured by value, because the callback runs after this function has
    // returned. The caller must keep the returned watch until the click on the export button is
    // over. The inner watch lives only as long as the callback, which is enough for a window that
    // opens while chooseFile runs, but not for one that opens after the file dialog has closed.
    return onNextModal<QFileDialog>([path, then](QFileDialog* dialog) {
        std::optional<orvtest::ModalWatch> question;
        if (then)
            question = onNextModal(then);
        orvtest::chooseFile(dialog, path);
    });
}

// A file that can't be opened gives a marker instead of empty bytes, so a failed comparison tells
// a missing file from an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every link of the document: its text and its target.
QList<QPair<QString, QString>> links(QTextDocument* document)
{
    // A fragment is a run of text with one character format, so a link whose text changed format
    // halfway would be listed twice. Tests that count links rely on each name being written in a
    // single format.
    QList<QPair<QString, QString>> out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor())
                out << qMakePair(fragment.text(), fragment.charFormat().anchorHref());
        }
    }
    return out;
}

} // namespace

// A slot with a _data partner runs once for each row that partner adds, so a failing row doesn't
// stop the rows after it. Objects made in a slot are new for each row; only the inventory is
// carried over.
class tst_ThreatDetailsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The export writes UTF-8 whatever the locale's encoding, which
        // could not hold U+200C.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        m_inventory.init(false);
    }

    void threatReports_data()
    {
        QTest::addColumn<QList<ThreatPtr>>("threats");
        QTest::addColumn<QStringList>("lines");

        const ThreatPtr cured = threat(eicar(), ThreatCured, true);
        // Taken from one threat and used in every row below, which holds because historyRecord
        // gives all records the same moment.
        const QString time = cured->detectionTimeText();
        // The rows below edit copies of this list by position: index 10 is the last-action line,
        // and three empty lines close the 14 entries. A line added before index 10 would shift
        // those edits onto the wrong line.
        const QStringList curedLines = {"Threat: Test.Eicar",
                                        "Detected by module: Scanner",
                                        "Time of detection: " + time,
                                        "Object name: eicar.com",
                                        "Owner: alice",
                                        "Modified: " + time,
                                        "Size: 68 B",
                                        "",
                                        "Path: ",
                                        "/home/alice/eicar.com",
                                        "Last action: Cure; Result: Success",
                                        "",
                                        "",
                                        ""};
        QTest::newRow("cured file") << QList<ThreatPtr>{cured} << curedLines;

        QStringList detected = curedLines;
        detected[10] = QString(); // no last-action line: an empty one in its place
        // The 14 lines become 13: the emptied action line and two of the closing empty ones remain
        // after the path.
        detected.removeLast();
        QTest::newRow("detection only") << QList<ThreatPtr>{threat(eicar())} << detected;

        QStringList failed = curedLines;
        failed[10] = "Last action: Delete; Result: Failed - ";
        // The record holds an error code but no error text. The expected line therefore ends right
        // after the dash and its blank: the code itself is not turned into words here.
        QTest::newRow("failed, no error text")
            << QList<ThreatPtr>{threat(eicar(), ThreatDeleted, false, ov::EC_PERMISSION_DENIED)} << failed;

        const ThreatPtr zip = threat(infectedZip(), ThreatQuarantined, true);
        const QString zwnj(QChar(0x200C));
        // The head says "Infected archive" instead of naming a threat. A member with several
        // threats has them joined by a comma and a blank, and a member of the nested archive is
        // indented by five blanks and named from inner.zip on, not from bundle.zip. clean.txt is
        // not listed.
        const QStringList zipLines = {"Threat: Infected archive",
                                      "Detected by module: Scanner",
                                      "Time of detection: " + time,
                                      "Object name: bundle.zip",
                                      "Owner: alice",
                                      "Modified: " + time,
                                      "Size: 4.00 KB",
                                      "",
                                      "Path: ",
                                      "/home/alice/bundle.zip",
                                      "Last action: Quarantine; Result: Success",
                                      "",
                                      "Detected threats: ",
                                      "bundle.zip/a.exe - contains an advertising software Ad.One" + zwnj
                                          + ", contains a potentially dangerous software Risk.Two" + zwnj,
                                      "bundle.zip/inner.zip - infected archive",
                                      "     inner.zip/deep.js - contains a joke (hoax) program Joke.Deep" + zwnj,
                                      "",
                                      ""};
        QTest::newRow("archive") << QList<ThreatPtr>{zip} << zipLines;
        // A member describes its archive; its report is the archive's.
        QTest::newRow("member") << QList<ThreatPtr>{zip->children().first()} << zipLines;
        // Deeper down, the archive that holds it gives the name, the path
        // and the threats; the rest is the threat's.
        const QStringList innerLines = {"Threat: Infected archive",
                                        "Detected by module: Scanner",
                                        "Time of detection: " + time,
                                        "Object name: inner.zip",
                                        "Owner: alice",
                                        "Modified: " + time,
                                        "Size: 4.00 KB",
                                        "",
                                        "Path: ",
                                        "bundle.zip/inner.zip",
                                        "Last action: Quarantine; Result: Success",
                                        "",
                                        "Detected threats: ",
                                        "inner.zip/deep.js - contains a joke (hoax) program Joke.Deep" + zwnj,
                                        "",
                                        ""};
        // Child 1 of the archive is inner.zip and its first child is deep.js, so the item reported
        // is two levels below the threat.
        QTest::newRow("member of a nested archive")
            << QList<ThreatPtr>{zip->children().at(1)->children().first()} << innerLines;

        // The next linked head line is a new line after the two empty ones;
        // "Infected archive" is written into the last of them.
        QStringList twoReports = curedLines + curedLines;
        // The two reports simply follow each other, 14 and 14 lines, so the second "Threat:" line
        // is entry 15.
        QTest::newRow("two files") << QList<ThreatPtr>{cured, cured} << twoReports;
        // Here the archive's head takes the place of the file's last empty line: 13 of the 14
        // lines are kept and the archive's 18 follow, 31 in all. This differs from the row above,
        // where the second head is a link.
        QStringList fileThenArchive = curedLines.mid(0, 13) + zipLines;
        QTest::newRow("file, then archive") << QList<ThreatPtr>{cured, zip} << fileThenArchive;
    }

    void threatReports()
    {
        QFETCH(QList<ThreatPtr>, threats);
        QFETCH(QStringList, lines);
        ThreatDetailsDialog dialog(&m_inventory);
        // The dialog gets bare pointers; the fetched list keeps the threats alive until the checks
        // are done.
        for (const ThreatPtr& t : threats)
            dialog.addThreatReport(t.data());
        QCOMPARE(dialog.plainText().split(QLatin1Char('\n')), lines);
        const ThreatItem* first = threats.first().data();
        // The suggested file name comes from the first report added, and for a member from the
        // archive that directly holds it: deep.js gives threat_inner.zip.txt, and a file followed
        // by an archive gives threat_eicar.com.txt.
        const ThreatItem* holder = first->parent() ? first->parent() : first;
        QCOMPARE(dialog.fileName(), QDir::homePath() + "/threat_" + holder->name() + ".txt");
    }

    void quarantineReports_data()
    {
        QTest::addColumn<QList<int>>("at"); // child positions from the entry down to the item
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("originPath");
        QTest::addColumn<QStringList>("threatLines");
        const QString zwnj(QChar(0x200C));
        const QString deep = "inner.zip/deep.js - contains a joke (hoax) program Joke.Deep" + zwnj;
        // The wording differs from the threat report of the same archive: threats of one member
        // are joined by a comma without a blank, and a nested archive is introduced by "archive:"
        // instead of "infected archive". Don't merge the two lists.
        const QStringList all = {"bundle.zip/a.exe - contains an advertising software Ad.One" + zwnj
                                     + ",contains a potentially dangerous software Risk.Two" + zwnj,
                                 "bundle.zip/inner.zip - archive:", "     " + deep};
        QTest::newRow("entry") << QList<int>{} << "bundle.zip"
                               << "/home/alice/bundle.zip" << all;
        QTest::newRow("member") << QList<int>{0} << "bundle.zip"
                                << "/home/alice/bundle.zip" << all;
        // The archive that holds it gives the name, the path and the
        // threats; the times and the rest are the entry's.
        QTest::newRow("member of a nested archive") << QList<int>{1, 0} << "inner.zip"
                                                    << "bundle.zip/inner.zip" << QStringList{deep};
    }

    void quarantineReports()
    {
        QFETCH(QList<int>, at);
        QFETCH(QString, objectName);
        QFETCH(QString, originPath);
        QFETCH(QStringList, threatLines);
        ov::QEntry entry;
        entry.set_entry_id("e1");
        entry.set_quarantine_dir("/var/lib/orvanix/quarantine");
        // The creation time and the modification time below are different values, so a report that
        // mixed up the two lines would fail the comparison.
        entry.set_creation_time(1700000000);
        *entry.mutable_report() = infectedZip();
        entry.mutable_stat()->set_size(4096);
        entry.mutable_stat()->set_uid(::getuid());
        entry.mutable_stat()->set_mtime(1690000000);
        const QuarantineItem top(entry);
        // Walks down by position: an empty list stays at the entry, while 1 then 0 leads to
        // inner.zip and then deep.js. The pointer leads into the tree of top, which must therefore
        // outlive it.
        const QuarantineItem* item = &top;
        for (const int i : at)
            item = item->children().at(i);
        // The expected lines are built from these same texts, so if both were empty the comparison
        // below would pass without proving anything.
        QVERIFY(!top.isolationTimeText().isEmpty());
        QVERIFY(!top.modificationTimeText().isEmpty());

        ThreatDetailsDialog dialog(&m_inventory);
        dialog.addQuarantineReport(item);
        // The head describes the item itself, even where the name and path below come from the
        // archive that holds it. So the member rows expect a threat name here, whereas a threat
        // report on a member says "Infected archive". The blank and the U+200C end this line in
        // both cases.
        const QString head = item->isArchive() ? QStringLiteral("Threat: Infected archive ")
                                               : "Threat: " + item->threatName() + " ";
        QStringList lines = {head + QChar(0x200C),
                             "Isolated: " + top.isolationTimeText(),
                             "Quarantine type: System",
                             "",
                             "Object name: " + objectName,
                             "Owner: " + top.ownerText(),
                             "Modified: " + top.modificationTimeText(),
                             "Size: 4.00 KB",
                             "",
                             "Origin path: ",
                             originPath,
                             "",
                             "Detected threats: "};
        // One empty entry at the end means that the text ends with a line break after the last
        // threat.
        lines << threatLines << QString();
        QCOMPARE(dialog.plainText().split(QLatin1Char('\n')), lines);
        QCOMPARE(dialog.fileName(), QDir::homePath() + "/qentry_" + objectName + ".txt");
    }

    void outsideTextStaysText_data()
    {
        // Each row breaks a different kind of careless handling: the first would close an
        // attribute and add an image, the second would cut or split the query at # and & and turn
        // %41 into A, the third looks like a link of its own, and the last would lose its tab and
        // repeated blanks if shown as ordinary HTML.
        QTest::addColumn<QString>("name");
        QTest::newRow("quote and tag") << QStringLiteral("Evil\"><img src=x onerror=alert(1)>");
        QTest::newRow("fragment and query") << QStringLiteral("A#b&c=d+e%41?f");
        QTest::newRow("script scheme") << QStringLiteral("javascript:alert(document.cookie)");
        QTest::newRow("inner blanks") << QStringLiteral("  Trojan.\tDouble   Blank ");
    }

    void outsideTextStaysText()
    {
        QFETCH(QString, name);
        const std::string raw = name.toStdString();
        // The name is used both in the path and as the threat name, so the two ways into the
        // document are tested together; the archive then brings it in through a member's line as
        // well.
        const ov::ScanReport report = Report("/tmp/<b>" + raw).virus(ov::SE_KNOWN_VIRUS, raw);
        const ov::ScanReport zip = Report("/tmp/z.zip").archive().item(Report("<i>m").virus(ov::SE_ADWARE, raw));
        ThreatDetailsDialog dialog(&m_inventory);
        dialog.addThreatReport(threat(report).data());
        // The earlier arguments repeat the defaults and are there only to reach the last one,
        // which gives the second threat an id other than 7.
        dialog.addThreatReport(threat(zip, ThreatDetected, false, 0, QString(), 8).data());

        // Nothing was taken as markup: the names and paths are in the text
        // as they came, and the document has no image.
        const QString text = dialog.plainText();
        QVERIFY(text.contains(QStringLiteral("/tmp/<b>") + name));
        QVERIFY(text.contains(QStringLiteral("z.zip/<i>m - ")));
        // toHtml writes a literal angle bracket as an entity, so this string can appear only if
        // the name was parsed as a tag.
        QVERIFY(!dialog.textView()->document()->toHtml().contains(QStringLiteral("<img")));

        const auto anchors = links(dialog.textView()->document());
        // One link for each report: the file's threat in its head line and the member's threat in
        // the archive's list. The archive's own head names no threat and has no link.
        QCOMPARE(anchors.size(), 2);
        for (const auto& anchor : anchors) {
            QCOMPARE(anchor.first, name);
            QVERIFY2(anchor.second.startsWith(threatSearchUrl()), qPrintable(anchor.second));
            const QString value = anchor.second.mid(threatSearchUrl().size());
            // Only the part after the fixed prefix is checked. These characters must arrive there
            // percent-encoded, since a raw one could end the attribute, start a fragment or begin
            // another query item.
            for (const QChar c : {QChar('"'), QChar('<'), QChar('>'), QChar('#'), QChar(' '), QChar('&')})
                QVERIFY2(!value.contains(c), qPrintable(anchor.second));
            const QUrl url(anchor.second);
            // The visible text keeps its blanks, but the search value is trimmed and inner runs
            // become one blank: the last row must search for "Trojan. Double Blank".
            QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), name.simplified());
        }
    }

    void linksOpenOnlyTheEncyclopedia()
    {
        // The schemes cover those of the refused targets below too, so opening one of them by
        // mistake would be recorded rather than go unnoticed.
        orvtest::UrlRecorder recorder({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                       QStringLiteral("javascript")});
        ThreatDetailsDialog dialog(&m_inventory);
        dialog.addThreatReport(threat(eicar()).data());
        // The window has to be shown and laid out first, because the click is aimed at a position
        // computed from the laid-out text.
        dialog.resize(600, 400);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // A click on the head link.
        QTextBrowser* view = dialog.textView();
        QTextCursor cursor(view->document());
        // Position 10 lies after "Te", inside the link that starts at position 8. cursorRect
        // answers in the viewport's coordinates, which is why the click goes to the viewport and
        // not to the view.
        cursor.setPosition(QStringLiteral("Threat: Te").size());
        const QPoint at = view->cursorRect(cursor).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(recorder.urls.size(), 1);
        QCOMPARE(recorder.urls.first(), threatSearchLink(QStringLiteral("Test.Eicar")));
        QCOMPARE(view->document()->toPlainText().left(8), QStringLiteral("Threat: ")); // no navigation

        // Targets the reports never make are refused, whatever their scheme.
        for (const char* target : {"javascript:alert(1)", "file:///etc/passwd", "https://evil.example/search/?q=x",
                                   "http://encyclopedia.orvanix.com/search/?q=x",
                                   "https://encyclopedia.orvanix.com.evil.example/search/?q=x"}) {
            // The signal is emitted by hand, as no report contains such a link. The last two
            // targets use encyclopedia.orvanix.com with another scheme or as the beginning of a
            // longer host, so comparing only the host, or only its beginning, would let one of
            // them pass.
            emit view->anchorClicked(QUrl(QString::fromLatin1(target)));
        }
        QCOMPARE(recorder.urls.size(), 1);
    }

    void exportWritesTheReport()
    {
        orvtest::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        ThreatDetailsDialog dialog(&m_inventory);
        dialog.addThreatReport(threat(infectedZip()).data());
        // Armed before the click and kept in a variable: without an answer waiting, the file
        // dialog would stay open.
        const auto save = answerSaveDialog(path);
        dialog.exportButton()->click();
        QTRY_VERIFY(QFile::exists(path));
        const QByteArray written = readAll(path);
        // Compares bytes, not decoded text. With the Latin-1 locale codec set in initTestCase, a
        // text stream left at its default encoding could not produce the bytes of U+200C.
        QCOMPARE(written, dialog.plainText().toUtf8());
        QVERIFY(written.contains("Ad.One\xE2\x80\x8C, ")); // U+200C after a member's link
    }

    void cancelledExportWritesNothing()
    {
        orvtest::TempDir dir;
        ThreatDetailsDialog dialog(&m_inventory);
        dialog.addThreatReport(threat(eicar()).data());
        const auto cancel = onNextModal([](QWidget* modal) {
            // A failed check inside the callback marks the test as failed but returns only from
            // the callback, so the test function itself goes on.
            QVERIFY(qobject_cast<QFileDialog*>(modal));
            static_cast<QDialog*>(modal)->reject();
        });
        dialog.exportButton()->click();
        // Nothing written means something only if the dialog was there to cancel.
        QVERIFY2(orvtest::modalCame(cancel), "no file dialog came to cancel");
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // Cancelling must also leave no further window behind, such as an error box about a file
        // that was never chosen.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A full disk (the file-size limit) cuts the write short: inside Qt's
    // write buffer, or past it, where the write itself reports no error.
    void failedExportKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("skippedObjects");
        // Zero selects the short threat report; any other value is the number of skipped objects
        // in a finished scan.
        QTest::newRow("a threat's report") << 0;
        QTest::newRow("a scan report past the write buffer") << 2000;
    }
    void failedExportKeepsTheOldFile()
    {
        QFETCH(int, skippedObjects);
        orvtest::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        {
            // The inner scope closes the file and so flushes it; the old content must be on disk
            // before the export tries to replace it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the earlier report\n");
        }
        ThreatDetailsDialog dialog(&m_inventory);
        ScanningModel model(7);
        if (skippedObjects) {
            Info info(7, fc::SCAN_STATE_FINISHED);
            info.details("CustomScan", ::getuid(), 1700000000).progress(10, 10, true);
            for (int i = 0; i < skippedObjects; ++i)
                info.skipped(Report("/s/locked-" + std::to_string(i)).error(ov::SE_NO_ACCESS));
            model.onScanInfoNotification(info.result(ov::EC_OK, 1700000065));
            dialog.setScanningModel(&model);
            // Each skipped object adds a line such as "/s/locked-1999 - Permission denied.", 35
            // characters and a line break. The 2000 lines come to about 70,000 bytes, a little
            // above the 65,536 required here, so a smaller count or a shorter text could fail this
            // check.
            QVERIFY(dialog.plainText().toUtf8().size() > 64 * 1024);
        } else {
            dialog.addThreatReport(threat(infectedZip()).data());
            QVERIFY(dialog.plainText().toUtf8().size() > 200);
        }

        QString warning;
        // The error comes once the file dialog has gone: its watch is kept here.
        std::optional<orvtest::ModalWatch> errorBox;
        // The windows come in a fixed order: the file dialog, its question about replacing, then
        // the error box. Each answer is armed while the window before it is still open.
        const auto save = answerSaveDialog(path, [&warning, &errorBox](QWidget* modal) {
            // The file dialog asks before replacing the file.
            auto* replace = qobject_cast<QMessageBox*>(modal);
            QVERIFY(replace);
            QVERIFY(replace->text().contains(QStringLiteral("report.txt")));
            // Armed before Yes is clicked, because that click lets the file dialog finish and the
            // export begin. Were it held in this callback, it would be gone before the error box
            // opens.
            errorBox = onNextModal<QMessageBox>([&warning](QMessageBox* box) {
                warning = box->windowTitle() + '|' + box->text();
                box->accept();
            });
            replace->button(QMessageBox::Yes)->click();
        });
        {
            // The scope lifts the limit before the checks below and before the second export,
            // which has to succeed.
            orvtest::FileSizeLimit limit(64);
            dialog.exportButton()->click();
        }
        // If no error box came, the text is still empty and this comparison fails, so it also
        // proves that the failure was reported.
        QCOMPARE(warning, QStringLiteral("Error|Cannot save the report to file. Please specify another directory "
                                         "and try again."));
        QCOMPARE(readAll(path), QByteArray("the earlier report\n"));
        // Hidden files are listed as well, so that a partly written temporary file left beside the
        // report would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});

        // The same export without the limit succeeds.
        QString error;
        // Calls the writing step directly, without file dialog or questions, and replaces the same
        // old file that survived the failed attempt.
        QVERIFY2(dialog.exportTo(path, &error), qPrintable(error));
        QCOMPARE(readAll(path), dialog.plainText().toUtf8());
    }

    // Another user's link in a shared folder, named as the report would be:
    // once the user agrees to replace "it", the export refuses, and the file
    // the link names is as it was.
    void exportRefusesALink()
    {
        orvtest::TempDir dir;
        // The target lies outside the shared folder and has its own content, so writing through
        // the link would show up in it.
        const QString own = dir.write(QStringLiteral("profile"), "the user's own\n");
        const QString path = dir.mkdir(QStringLiteral("shared")) + QStringLiteral("/qentry_x.txt");
        QVERIFY(QFile::link(own, path));
        ThreatDetailsDialog dialog(&m_inventory);
        dialog.addThreatReport(threat(eicar()).data());

        QString warning;
        std::optional<orvtest::ModalWatch> errorBox;
        const auto save = answerSaveDialog(path, [&warning, &errorBox](QWidget* modal) {
            auto* replace = qobject_cast<QMessageBox*>(modal);
            QVERIFY(replace);
            errorBox = onNextModal<QMessageBox>([&warning](QMessageBox* box) {
                warning = box->windowTitle() + '|' + box->text();
                box->accept();
            });
            replace->button(QMessageBox::Yes)->click();
        });
        dialog.exportButton()->click();
        QCOMPARE(warning, QStringLiteral("Error|Cannot save the report to file. Please specify another directory "
                                         "and try again."));
        // Three things must hold: the target's content is unchanged, the path is still a link, and
        // it still points to the same file. The first alone would also pass if the export had
        // replaced the link with a regular file.
        QCOMPARE(readAll(own), QByteArray("the user's own\n"));
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), own);
    }

    void scanReport()
    {
        ScanningModel model(7);
        // The ids 100 and 101 tie these threats to the ones added below. Start and end lie 65
        // seconds apart, which the report shows as 00:01:05.
        model.onScanInfoNotification(
            Info(7, fc::SCAN_STATE_FINISHED)
                .details("CustomScan", ::getuid(), 1700000000)
                .progress(10, 10, true)
                .threat(100, Report("/t/a.exe").virus(ov::SE_KNOWN_VIRUS, "Orv.Test"))
                .threat(101, Report("/t/b.exe").virus(ov::SE_KNOWN_VIRUS, "Orv.Test"))
                .skipped(Report("/s/locked").error(ov::SE_NO_ACCESS))
                .skipped(Report("/s/a.zip").archive().error(ov::SE_ARCH_INVALID_HEADER).item(
                    Report("in.txt").error(ov::SE_READ_ERROR)))
                .result(ov::EC_OK, 1700000065));
        // Only this threat has been acted on, so the report counts 2 threats but 1 neutralized,
        // and only its line ends with an action.
        model.addThreat(orvtest::confirmedThreat(100, 7, "/t/a.exe", ThreatQuarantined));
        model.addThreat(orvtest::confirmedThreat(101, 7, "/t/b.exe"));
        QCOMPARE(model.state(), ScanningModel::FinishedWithThreats);

        ThreatDetailsDialog dialog(&m_inventory);
        dialog.setScanningModel(&model);
        const QString zwnj(QChar(0x200C));
        // The skipped count is 2 although three lines follow: in.txt gets an indented line under
        // a.zip but isn't counted by itself. Unlike a threat's report, this text ends without an
        // empty line.
        const QStringList lines = {"Scan type: Custom scan",
                                   "Initiator: " + model.initiator(),
                                   "Started at: " + model.startTimeText(),
                                   "Ended at: " + model.endTimeText(),
                                   "Elapsed time: 00:01:05",
                                   "Task status: completed",
                                   "",
                                   "Threats: 2",
                                   "Neutralized: 1",
                                   "Skipped: 2",
                                   "Total scanned: 10",
                                   "",
                                   "Detected threats: ",
                                   // Once acted on, a first-level line shows the action.
                                   "/t/a.exe - infected with Orv.Test" + zwnj + ": Quarantine (Success)",
                                   "/t/b.exe - infected with Orv.Test" + zwnj,
                                   "",
                                   "Skipped objects: ",
                                   "/s/locked - Permission denied.",
                                   "/s/a.zip - archive: Bad archive header.",
                                   "     " + model.skippedItems().at(1)->children().front()->path()
                                       + " - Read error."};
        QCOMPARE(dialog.plainText().split(QLatin1Char('\n')), lines);
        // A scan's file name is its type as shown in the report, without the prefix that threat
        // and quarantine reports carry.
        QCOMPARE(dialog.fileName(), QDir::homePath() + "/Custom scan.txt");
    }

    void scanStatusLines_data()
    {
        QTest::addColumn<QList<fc::ScanInfo>>("infos");
        QTest::addColumn<bool>("abort");
        QTest::addColumn<QString>("status");
        // The same number is given twice to progress; the default of 10 keeps these rows away from
        // the case of an empty scan.
        const auto info = [](fc::ScanState state, quint64 scanned = 10) {
            return fc::ScanInfo(Info(7, state).progress(scanned, scanned, true));
        };
        const auto finished = [](ov::ErrorCode status, quint64 scanned = 10) {
            return fc::ScanInfo(Info(7, fc::SCAN_STATE_FINISHED).progress(scanned, scanned, true).result(status));
        };
        QTest::newRow("waiting") << QList<fc::ScanInfo>{info(fc::SCAN_STATE_PENDING)} << false
                                 << "Task status: waiting for start";
        QTest::newRow("running") << QList<fc::ScanInfo>{info(fc::SCAN_STATE_RUNNING)} << false
                                 << "Task status: in progress";
        QTest::newRow("summarizing") << QList<fc::ScanInfo>{info(fc::SCAN_STATE_FINISHING)} << false
                                     << "Task status: summarizing…";
        // The last state received is still running; the abort comes from the model's own
        // abortScan, not from a notification.
        QTest::newRow("aborted") << QList<fc::ScanInfo>{info(fc::SCAN_STATE_RUNNING)} << true
                                 << "Task status: aborted";
        QTest::newRow("stopped") << QList<fc::ScanInfo>{finished(ov::EC_INTERRUPTED_BY_USER)} << false
                                 << "Task status: stopped by a user";
        QTest::newRow("failed") << QList<fc::ScanInfo>{finished(ov::EC_IO_ERROR)} << false
                                << "Task status: Failed - " + ErrorTranslator().errorTextOrCode(ov::EC_IO_ERROR);
        // The result is EC_OK, yet with 0 objects scanned the report must call it a failure. With
        // 10 scanned, the same code reads "completed", as scanReport shows.
        QTest::newRow("nothing scanned") << QList<fc::ScanInfo>{finished(ov::EC_OK, 0)} << false
                                         << "Task status: Failed - There are no files to scan";
    }

    void scanStatusLines()
    {
        QFETCH(QList<fc::ScanInfo>, infos);
        QFETCH(bool, abort);
        QFETCH(QString, status);
        ScanningModel model(7);
        for (const fc::ScanInfo& info : infos)
            model.onScanInfoNotification(info);
        if (abort)
            model.abortScan(4294967295);
        ThreatDetailsDialog dialog(&m_inventory);
        dialog.setScanningModel(&model);
        const QStringList lines = dialog.plainText().split(QLatin1Char('\n'));
        // Looks for a whole line, not a part of one, so extra text after the status would fail
        // too.
        QVERIFY2(lines.contains(status), qPrintable(lines.join('|')));
        // The condition groups as (finished and not aborted) ? 0 : 1. A waiting, running or
        // aborted scan shows a dash for its end exactly once, and a finished one never does.
        QCOMPARE(lines.count(QStringLiteral("Ended at: -")), model.isFinished() && !abort ? 0 : 1);
    }

private:
    // Every dialog is given a pointer to this member, which outlives them because they are local
    // to the tests.
    ModelInventory m_inventory;
};

// This macro creates a QApplication, which the dialogs need; a main function without a GUI would
// not do here.
QTEST_MAIN(tst_ThreatDetailsDialog)
#include "tst_threatdetailsdialog.moc"
