#include "threats/pages/threatdetailsdialog.h"

#include "core/errortranslator.h"
#include "core/logging.h"
#include "core/productnamemanager.h"
#include "core/savefile.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/model/scanningmodel.h"
#include "scan/skippeditem.h"
#include "threats/quarantineitem.h"
#include "threats/threatitem.h"
#include "threats/threattexts.h"
#include "ui/custompalette.h"
#include "ui/textmanager.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

const QString kSearchPage = QStringLiteral("https://encyclopedia.orvanix.com/search/");
constexpr QChar kZeroWidthNonJoiner(0x200C);

// The four steps every report is made of, on a cursor at the end of the
// view's document, all inside one edit block; plain text is gathered and
// goes in as one string up to the next link (a line feed in it starts a new
// paragraph). The first report of a view is
// composed in a document of its own that the view then takes whole: the view
// lays a whole new document out in steps from the event loop, so that even a
// report of a hundred thousand lines shows at once. Text goes in literally in
// the plain format; a link is its text in an anchor format whose target is
// built here, so nothing from outside is ever read as markup.
class ReportWriter
{
public:
    explicit ReportWriter(QTextBrowser* view)
        : m_view(view)
        , m_document(view->document())
    {
        if (m_document->isEmpty()) {
            m_fresh = new QTextDocument(view);
            m_fresh->setUndoRedoEnabled(false);
            m_fresh->setDocumentMargin(m_document->documentMargin());
            m_fresh->setDefaultStyleSheet(m_document->defaultStyleSheet());
            m_fresh->setDefaultFont(m_document->defaultFont());
            m_fresh->setDefaultTextOption(m_document->defaultTextOption());
            m_document = m_fresh;
        }
        m_cursor = QTextCursor(m_document);
        m_cursor.movePosition(QTextCursor::End);
        m_cursor.beginEditBlock();
        m_anchor.setAnchor(true);
        m_anchor.setForeground(QColor(Qt::white));
        m_anchor.setFontUnderline(true);
    }
    ~ReportWriter()
    {
        flush();
        m_cursor.endEditBlock();
        // The view deletes its former document, its child.
        if (m_fresh)
            m_view->setDocument(m_fresh);
    }

    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // A new paragraph holding `text`; while the document holds no text, the
    // first paragraph takes it instead.
    void newLine(const QString& text = QString())
    {
        if (!m_document->isEmpty() || !m_pending.isEmpty())
            m_pending += QLatin1Char('\n');
        m_pending += text;
    }
    // `text` at the end of the last paragraph.
    void write(const QString& text) { m_pending += text; }
    // The name as a link to its encyclopedia page.
    void threatLink(const QString& threatName)
    {
        flush();
        m_anchor.setAnchorHref(threatSearchLink(threatName).toString(QUrl::FullyEncoded));
        m_cursor.insertText(threatName, m_anchor);
    }
    // A link followed by U+200C, which stays in the text (and the export)
    // as the mark of a link inside a line.
    void insertLink(const QString& threatName)
    {
        threatLink(threatName);
        m_pending += kZeroWidthNonJoiner;
    }
    // A new line of `depth` times five blanks.
    void indent(int depth) { newLine(QString(depth * 5, QLatin1Char(' '))); }

private:
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, m_plain);
        m_pending.clear();
    }

    QTextBrowser* m_view;
    QTextDocument* m_document;
    QTextDocument* m_fresh = nullptr;
    QTextCursor m_cursor;
    QTextCharFormat m_plain;
    QTextCharFormat m_anchor;
    QString m_pending;
};

QString pathOrName(const GlobalItem& item)
{
    return item.path().isEmpty() ? item.name() : item.path();
}

void appendThreatMember(ReportWriter& out, const ThreatItem& item, int depth, bool showState)
{
    out.indent(depth);
    out.write(pathOrName(item) + QStringLiteral(" - "));
    const QVector<ov::Virus>& viruses = item.viruses();
    for (int i = 0; i < viruses.size(); ++i) {
        out.write(virusTypeText(viruses[i].type()));
        out.write(QStringLiteral(" "));
        out.insertLink(QString::fromStdString(viruses[i].name()));
        if (i + 1 < viruses.size())
            out.write(QStringLiteral(", "));
    }
    if (showState && !item.lastEventIsDetection())
        out.write(QStringLiteral(": ") + item.lastActionText());
}

void appendThreatArchive(ReportWriter& out, const ThreatItem& item, int depth, bool showState)
{
    out.indent(depth);
    out.write(ThreatDetailsDialog::tr("%1 - infected archive").arg(pathOrName(item)));
    if (showState && !item.lastEventIsDetection())
        out.write(QStringLiteral(": ") + item.lastActionText());
    // The state is shown on the first level only.
    for (const ThreatPtr& child : item.children()) {
        if (child->isArchive())
            appendThreatArchive(out, *child, depth + 1, false);
        else
            appendThreatMember(out, *child, depth + 1, false);
    }
}

void appendQuarantineMember(ReportWriter& out, const QuarantineItem& item, int depth)
{
    out.indent(depth);
    out.write(pathOrName(item) + QStringLiteral(" - "));
    const bool notThreat = item.isNotThreat();
    const QVector<ov::Virus>& viruses = item.viruses();
    for (int i = 0; i < viruses.size(); ++i) {
        if (!notThreat)
            out.write(virusTypeText(viruses[i].type()));
        out.write(QStringLiteral(" "));
        out.insertLink(QString::fromStdString(viruses[i].name()));
        if (notThreat)
            out.write(ThreatDetailsDialog::tr(" (not detected anymore)"));
        if (i + 1 < viruses.size())
            out.write(QStringLiteral(","));
    }
}

void appendQuarantineArchive(ReportWriter& out, const QuarantineItem& item, int depth)
{
    out.indent(depth);
    out.write(ThreatDetailsDialog::tr("%1 - archive:").arg(item.path()));
    for (const QuarantineItem* child : item.children()) {
        if (child->isArchive())
            appendQuarantineArchive(out, *child, depth + 1);
        else
            appendQuarantineMember(out, *child, depth + 1);
    }
}

// "Threat: <name> <(not detected anymore)>", the name a link (or "Infected
// archive"), followed by the mark of a link inside a line.
void writeQuarantineHeadline(ReportWriter& out, const QuarantineItem& item)
{
    const QString pattern = ThreatDetailsDialog::tr("Threat: %1 %2");
    const QString state = item.isNotThreat() ? ThreatDetailsDialog::tr("(not detected anymore)") : QString();
    const int at = pattern.indexOf(QLatin1String("%1"));
    if (at < 0) {
        out.write(pattern.arg(item.threatName(), state));
    } else {
        // The name is placed as a link; the rest of the pattern is text.
        out.write(QString(pattern.left(at)).replace(QLatin1String("%2"), state));
        if (item.isArchive())
            out.write(ThreatDetailsDialog::tr("Infected archive"));
        else
            out.threatLink(item.threatName());
        out.write(QString(pattern.mid(at + 2)).replace(QLatin1String("%2"), state));
    }
    out.write(QString(kZeroWidthNonJoiner));
}

void appendSkippedObject(ReportWriter& out, const SkippedItem& item, int depth)
{
    out.indent(depth);
    out.write(pathOrName(item) + QStringLiteral(" - ") + scanErrorText(ov::ScanError(item.errorCode())));
}

void appendSkippedArchive(ReportWriter& out, const SkippedItem& item, int depth)
{
    out.indent(depth);
    out.write(ThreatDetailsDialog::tr("%1 - archive: %2")
                  .arg(item.path(), scanErrorText(ov::ScanError(item.errorCode()))));
    for (const auto& child : item.children()) {
        if (child->isArchive())
            appendSkippedArchive(out, *child, depth + 1);
        else
            appendSkippedObject(out, *child, depth + 1);
    }
}

QString scanStatusLine(const ScanningModel& model, const ErrorTranslator& errors)
{
    if (model.isWaiting())
        return ThreatDetailsDialog::tr("Task status: waiting for start");
    if (model.isRunning())
        return ThreatDetailsDialog::tr("Task status: in progress");
    if (model.isSummarizing())
        return ThreatDetailsDialog::tr("Task status: summarizing…");
    if (!model.isFinished())
        return QString();
    if (model.isAborted())
        return ThreatDetailsDialog::tr("Task status: aborted");
    const ov::ErrorCode status = model.finalStatus();
    if (status == ov::EC_INTERRUPTED_BY_USER)
        return ThreatDetailsDialog::tr("Task status: stopped by a user");
    if (status != ov::EC_OK)
        return ThreatDetailsDialog::tr("Task status: Failed - %1").arg(errors.errorTextOrCode(status));
    if (model.scannedCount() != 0)
        return ThreatDetailsDialog::tr("Task status: completed");
    return ThreatDetailsDialog::tr("Task status: Failed - %1")
        .arg(ThreatDetailsDialog::tr("There are no files to scan"));
}

const char kSaveFailedText[] =
    QT_TRANSLATE_NOOP("ThreatDetailsDialog", "Cannot save the report to file. Please specify another directory and try again.");

} // namespace

QString threatSearchUrl()
{
    return kSearchPage + QStringLiteral("?q=");
}

QUrl threatSearchLink(const QString& threatName)
{
    QUrl url(kSearchPage);
    QUrlQuery query;
    // Encoded here, so that '&', '#', '+' and '%' in a name stay part of
    // the value.
    query.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(threatName.simplified())));
    url.setQuery(query);
    return url;
}

ThreatDetailsDialog::ThreatDetailsDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_errorTranslator(inventory->errorTranslator())
{
    setMinimumSize(500, 300);
    setWindowTitle(inventory->productNameManager()->productName());

    auto* layout = new QVBoxLayout(this);

    m_textView = new QTextBrowser(this);
    m_textView->document()->setUndoRedoEnabled(false);
    m_textView->document()->setDocumentMargin(10);
    m_textView->document()->setDefaultStyleSheet(QStringLiteral("a {color: white }"));
    QPalette viewPalette = m_textView->palette();
    viewPalette.setBrush(QPalette::Base, QBrush(Qt::black, Qt::SolidPattern));
    viewPalette.setBrush(QPalette::Text, QBrush(QColor(170, 170, 170, 255), Qt::SolidPattern));
    m_textView->setPalette(viewPalette);
    m_textView->setAutoFillBackground(true);
    // Links are followed here, and only to the encyclopedia.
    m_textView->setOpenExternalLinks(false);
    m_textView->setOpenLinks(false);
    m_textView->setReadOnly(true);
    m_textView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(m_textView, &QTextBrowser::anchorClicked, this, &ThreatDetailsDialog::openLink);
    layout->addWidget(m_textView);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* closeButton =
        buttons->addButton(TextManager::buttonText(QDialogButtonBox::Close), QDialogButtonBox::RejectRole);
    m_exportButton = buttons->addButton(TextManager::customButtonText(TextManager::Export),
                                        QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_exportButton, &QPushButton::clicked, this, &ThreatDetailsDialog::onExportButtonClicked);

    updatePalette();
}

ThreatDetailsDialog::~ThreatDetailsDialog() = default;

void ThreatDetailsDialog::addThreatReport(const ThreatItem* item)
{
    if (!item)
        return;
    // A member is described by the archive that directly holds it: its
    // name, path, threats and the file name. The rest (module, times,
    // owner, size, last action) is the threat's, shared by all its members.
    const ThreatItem* holder = item->parent() ? item->parent() : item;
    const ThreatItem* top = item;
    while (top->parent())
        top = top->parent();

    ReportWriter out(m_textView);
    if (item->isArchive() || item->parent()) {
        out.write(tr("Threat: Infected archive"));
    } else {
        out.newLine(tr("Threat: "));
        out.threatLink(item->threatName());
    }
    out.newLine();
    out.write(tr("Detected by module: ") + top->originName());
    out.newLine();
    out.write(tr("Time of detection: ") + top->detectionTimeText());
    out.newLine();
    out.write(tr("Object name: ") + holder->name());
    out.newLine();
    out.write(tr("Owner: ") + top->owner());
    // The threat records keep no modification time of the file: the
    // detection is the latest moment the report knows of.
    out.newLine();
    out.write(tr("Modified: ") + top->detectionTimeText());
    out.newLine();
    out.write(tr("Size: %1").arg(sizeText(top->objectSize())));
    out.newLine();
    out.newLine();
    out.write(tr("Path: "));
    out.newLine();
    out.write(holder->path());
    out.newLine();
    if (!top->lastEventIsDetection()) {
        const QString action = reportActionText(top->lastFileAction());
        if (top->lastErrorCode() != 0)
            out.write(tr("Last action: %1; Result: Failed - %2").arg(action, top->lastErrorText()));
        else
            out.write(tr("Last action: %1; Result: Success").arg(action));
        out.newLine();
    }
    if (holder->isArchive()) {
        out.newLine(tr("Detected threats: "));
        for (const ThreatPtr& child : holder->children()) {
            if (child->isArchive())
                appendThreatArchive(out, *child, 0, false);
            else
                appendThreatMember(out, *child, 0, false);
        }
    }
    out.newLine();
    out.newLine();

    if (m_fileName.isEmpty())
        m_fileName = QDir::homePath() + QStringLiteral("/threat_") + holder->name() + QStringLiteral(".txt");
}

void ThreatDetailsDialog::addQuarantineReport(const QuarantineItem* item)
{
    if (!item)
        return;
    // A member is described by the archive that directly holds it: its
    // name, path, threats and the file name. A member has no times of its
    // own; those and the entry's other values are the top-level item's.
    const QuarantineItem* holder = item->parent() ? item->parent() : item;
    const QuarantineItem* top = item;
    while (top->parent())
        top = top->parent();

    ReportWriter out(m_textView);
    // Written into the empty line that ends the report before.
    writeQuarantineHeadline(out, *item);
    out.newLine(tr("Isolated: %1").arg(top->isolationTimeText()));
    out.newLine(tr("Quarantine type: %1").arg(top->userQuarantine() ? tr("User") : tr("System")));
    out.newLine();
    if (const ov::QEntryOperation* last = top->lastOperation()) {
        const QString action = quarantineActionText(last->action());
        if (top->isNotThreat())
            out.write(tr("Last action: %1; Result: No threats").arg(action));
        else if (last->result() != ov::EC_OK)
            out.write(tr("Last action: %1; Result: Failed - %2")
                          .arg(action, m_errorTranslator->errorTextOrCode(last->result())));
        else
            out.write(tr("Last action: %1; Result: Success").arg(action));
    }
    out.newLine(tr("Object name: ") + holder->name());
    out.newLine(tr("Owner: ") + top->ownerText());
    out.newLine(tr("Modified: ") + top->modificationTimeText());
    out.newLine(tr("Size: %1").arg(sizeText(top->size())));
    out.newLine();
    out.newLine(tr("Origin path: "));
    out.newLine(holder->path());
    if (holder->isArchive()) {
        out.newLine();
        out.newLine(tr("Detected threats: "));
        for (const QuarantineItem* child : holder->children()) {
            if (child->isArchive())
                appendQuarantineArchive(out, *child, 0);
            else
                appendQuarantineMember(out, *child, 0);
        }
    }
    out.newLine();

    if (m_fileName.isEmpty())
        m_fileName = QDir::homePath() + QStringLiteral("/qentry_") + holder->name() + QStringLiteral(".txt");
}

void ThreatDetailsDialog::setScanningModel(const ScanningModel* model)
{
    if (!model)
        return;
    m_fileName = QDir::homePath() + QLatin1Char('/') + model->typeText() + QStringLiteral(".txt");

    ReportWriter out(m_textView);
    out.newLine(tr("Scan type: ") + model->typeText());
    out.newLine(tr("Initiator: ") + model->initiator());
    out.newLine(tr("Started at: ") + model->startTimeText());
    const QString endTime = model->endTimeText();
    if (!endTime.isEmpty()) {
        out.newLine(tr("Ended at: ") + endTime);
        out.newLine(tr("Elapsed time: %1").arg(model->elapsedTimeText()));
    } else {
        out.newLine(tr("Ended at: -"));
    }
    const QString status = scanStatusLine(*model, *m_errorTranslator);
    if (!status.isEmpty())
        out.newLine(status);
    out.newLine();
    out.newLine(tr("Threats: ") + QString::number(model->threatsCount()));
    out.newLine(tr("Neutralized: ") + QString::number(model->neutralizedCount()));
    out.newLine(tr("Skipped: ") + QString::number(model->skippedCount()));
    out.newLine(tr("Total scanned: ") + QString::number(model->scannedCount()));
    out.newLine();
    if (model->threatsCount() > 0) {
        out.newLine(tr("Detected threats: "));
        // First-level lines show each threat's last action.
        for (const ThreatPtr& threat : model->threats()) {
            if (threat->isArchive())
                appendThreatArchive(out, *threat, 0, true);
            else
                appendThreatMember(out, *threat, 0, true);
        }
    }
    out.newLine();
    if (model->skippedCount() > 0) {
        out.newLine(tr("Skipped objects: "));
        for (const QSharedPointer<SkippedItem>& item : model->skippedItems()) {
            if (item->isArchive())
                appendSkippedArchive(out, *item, 0);
            else
                appendSkippedObject(out, *item, 0);
        }
    }
}

QString ThreatDetailsDialog::plainText() const
{
    return m_textView->toPlainText();
}

bool ThreatDetailsDialog::exportTo(const QString& path, QString* error) const
{
    return orv::saveChosenFile(path, plainText().toUtf8(), error);
}

void ThreatDetailsDialog::onExportButtonClicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save file"), m_fileName);
    if (path.isEmpty())
        return;
    QString error;
    if (exportTo(path, &error))
        return;
    qCWarning(lcGui).noquote() << "Report export failed:" << error;
    TextManager::warning(this, tr("Error"), tr(kSaveFailedText));
}

bool ThreatDetailsDialog::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updatePalette();
    return QDialog::event(event);
}

void ThreatDetailsDialog::updatePalette()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    QPalette viewPalette;
    viewPalette.setBrush(QPalette::Base, QBrush(record->colors().value(33), Qt::SolidPattern));
    viewPalette.setBrush(QPalette::Text, QBrush(record->colors().value(32), Qt::SolidPattern));
    m_textView->setPalette(viewPalette);
    m_textView->setAutoFillBackground(true);
}

void ThreatDetailsDialog::openLink(const QUrl& url)
{
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!web || !url.toString(QUrl::FullyEncoded).startsWith(threatSearchUrl())) {
        qCWarning(lcGui).noquote() << "A report link outside the encyclopedia is not opened";
        return;
    }
    QDesktopServices::openUrl(url);
}
