#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class ErrorTranslator;
class ModelInventory;
class QuarantineItem;
class QPushButton;
class QTextBrowser;
class ScanningModel;
class ThreatItem;

// The search page of the threat encyclopedia; a threat's name is the value of
// its query key "q". Every link of the reports starts with this address, and
// the report view opens no other.
QString threatSearchUrl();
// The encyclopedia's page of one threat: the name with its white space
// simplified, percent-encoded as the value of "q".
QUrl threatSearchLink(const QString& threatName);

// A text report in a read-only view, with export to a text file: the reports
// of threats or of quarantine entries (one each, the caller de-duplicates),
// or of one scan task. Each
// report call appends; the view is never cleared. A report is composed in one
// edit block, so that even a scan with a hundred thousand skipped objects is
// laid out once. Built on the caller's stack
// and run with exec().
//
// Everything from outside (threat names, paths, owners) goes into the view as
// plain text or as the escaped text of a link whose target is built here; the
// view follows only links to the encyclopedia.
class ThreatDetailsDialog : public QDialog
{
    Q_OBJECT

public:
    ThreatDetailsDialog(ModelInventory* inventory, QWidget* parent = nullptr);
    ~ThreatDetailsDialog() override;

    // The report of one threat; for an archive member, of the archive that
    // directly holds it (the threat's own values for the rest). The first
    // report proposes "<home>/threat_<name>.txt" for the export.
    void addThreatReport(const ThreatItem* item);
    // The report of one quarantine entry; for a member, of the archive that
    // directly holds it (the entry's values for the rest). The first report
    // proposes "<home>/qentry_<name>.txt".
    void addQuarantineReport(const QuarantineItem* item);
    // The report of one scan task: its kind, initiator, times and status,
    // the counters, the threats with their last action and every skipped
    // object. Proposes "<home>/<type>.txt" for the export.
    void setScanningModel(const ScanningModel* model);

    QTextBrowser* textView() const { return m_textView; }
    QPushButton* exportButton() const { return m_exportButton; }
    // The path the export proposes; empty until a report sets it.
    const QString& fileName() const { return m_fileName; }

    // The report as the export writes it: paragraphs separated by line
    // feeds, links reduced to their text.
    QString plainText() const;
    // Writes the report to `path` in UTF-8, whatever the locale's encoding:
    // names from anywhere and the U+200C after a link survive it. The file
    // is replaced only when every byte has been written; on failure an
    // earlier file of that name is left as it was. A symbolic link at `path`
    // is refused (another user's, in a shared folder, would name a file of
    // this user's).
    bool exportTo(const QString& path, QString* error = nullptr) const;

public slots:
    // Asks for a file name, then exports; a failure is shown in a warning
    // box and the dialog stays open.
    void onExportButtonClicked();

protected:
    bool event(QEvent* event) override;

private:
    void updatePalette();
    void openLink(const QUrl& url);

    ErrorTranslator* m_errorTranslator = nullptr;
    QTextBrowser* m_textView = nullptr;
    QPushButton* m_exportButton = nullptr;
    QString m_fileName;
};
