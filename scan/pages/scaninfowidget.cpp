/*
 * Builds the card of one scan and keeps it in step with the scan's model. A state change enters
 * through onScanStateChanged(), which picks the buttons, the badge and the object line and decides
 * whether the refresh timer runs. While the scan runs or is being summarised, the timer and
 * showEvent() lead to onScanInfoUpdated(), which rereads the model and arms the timer again.
 * Clicks go the other way, as requests to the model or signals to the page, and the buttons are
 * set anew when the model reports its next state.
 */
#include "scan/pages/scaninfowidget.h"

#include "ipc/inventory/modelinventory.h"
#include "resources/images.h"
#include "scan/pages/scanbadge.h"
#include "scan/pages/scannerview.h"
#include "threats/pages/neutralizeactiondialog.h"
#include "threats/pages/threatdetailsdialog.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/elidedlabel.h"
#include "ui/linewidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The Maximum policy keeps a button from growing past its size hint, so the spare width of the row
// goes to the stretch at its end.
QPushButton* cardButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    button->setAutoDefault(true);
    return button;
}

// Plain text format shows the characters of the text as they are; a QLabel left to itself guesses
// the format and could take them for markup.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The model must not be null: it is read throughout the construction. The parameter is moved from,
// so the body works with m_model.
ScanInfoWidget::ScanInfoWidget(ModelInventory* inventory, ScanningModelPtr model, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_model(std::move(model))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Its shadow is drawn by the page's column behind it.
    setAutoFillBackground(true);

    m_refreshTimer = new QTimer(this);
    // Single shot: each refresh arms the next one itself, so the interval counts from the end of a
    // refresh and a stop() ends the chain.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kRefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &ScanInfoWidget::onScanInfoUpdated);
    connect(m_model.data(), &ScanningModel::scanStateChanged, this, &ScanInfoWidget::onScanStateChanged);
    // A finished scan's counters follow every change, in every state (a
    // confirmation, a neutralisation, a failure); while it runs the timer
    // refreshes them.
    connect(m_model.data(), &ScanningModel::scanProgressChanged, this, [this] {
        if (m_model->isFinished())
            updateScanResultGrid();
    });

    m_scannerView = new ScannerView(m_model.data(), this);
    m_scannerView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_badge = new ScanBadge(this);
    m_badge->setFixedWidth(40);

    // One line: a title longer than the room beside who started the scan
    // (a long translation, a narrow window) is shortened, the whole of it in
    // the tool tip and, for a screen reader, in the label's text.
    m_statusLabel = new ElidedLabel(m_model->statusText(), Qt::ElideRight, this);
    m_statusLabel->setProperty("FontScale", 1);
    m_statusLabel->setProperty("FontType", 0);
    m_initiatorLabel = plainLabel(this);
    m_initiatorLabel->setText(m_model->initiatorText());
    m_initiatorLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_initiatorLabel->setEnabled(false);
    m_initiatorLabel->setProperty("FontScale", -2);
    m_startTimeLabel = plainLabel(this);
    m_startTimeLabel->setText(m_model->startTimeText());
    m_startTimeLabel->setProperty("FontScale", -2);
    m_currentObjectLabel = new ElidedLabel(QString(), Qt::ElideMiddle, this);
    m_currentObjectLabel->setEnabled(false);
    m_currentObjectLabel->setProperty("FontScale", -2);
    m_iconLabel = new QLabel(this);
    // Set before the first updateStyle(), which puts this name into the path of the picture.
    m_iconName = m_model->iconName();
    m_separatorLine = new LineWidget(QPalette::Midlight, this);

    m_stopButton = cardButton(tr("Stop"), this);
    m_detailsButton = cardButton(tr("Details"), this);
    m_neutralizeButton = cardButton(tr("Neutralize"), this);
    m_neutralizeButton->setDefault(true);
    m_closeButton = cardButton(tr("Close"), this);
    m_reportLink = new CustomLabel(0, this);
    m_reportLink->setLinkText(QString(), tr("Report"), QStringLiteral("#"));
    connect(m_stopButton, &QPushButton::clicked, this, &ScanInfoWidget::onStopButtonClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &ScanInfoWidget::onCloseButtonClicked);
    connect(m_neutralizeButton, &QPushButton::clicked, this, &ScanInfoWidget::onNeutralizeButtonClicked);
    connect(m_detailsButton, &QPushButton::clicked, this, &ScanInfoWidget::onDetailsButtonClicked);
    connect(m_reportLink, &QLabel::linkActivated, this, &ScanInfoWidget::onJournalButtonClicked);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_badge);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 8, 16, 10);
    column->setSpacing(0);
    outer->addLayout(column);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_iconLabel);
    header->addSpacing(8);
    // The stretch of 1 gives the title the width that the icon and the initiator's column leave
    // over.
    header->addWidget(m_statusLabel, 1);
    header->addSpacing(kHeaderGap);
    auto* who = new QVBoxLayout;
    who->setContentsMargins(0, 0, 0, 0);
    who->addWidget(m_initiatorLabel);
    who->addWidget(m_startTimeLabel, 0, Qt::AlignLeft);
    header->addLayout(who);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_neutralizeButton);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_detailsButton);
    buttons->addWidget(m_reportLink);
    buttons->addStretch();

    column->addLayout(header);
    column->addSpacing(5);
    column->addWidget(m_separatorLine);
    column->addWidget(m_currentObjectLabel);
    column->addSpacing(10);
    column->addWidget(m_scannerView);
    column->addSpacing(28);
    column->addLayout(buttons);

    // Brings buttons, badge and counters to the state the model is in already, since no signal
    // announces it to a new card. Not every state calls updateStyle() on its way, hence the
    // separate call after it.
    onScanStateChanged();
    updateStyle();
}

ScanInfoWidget::~ScanInfoWidget() = default;

// Sets the whole card from the model's present state and not from the step that led there, so
// states may be skipped or repeated.
void ScanInfoWidget::onScanStateChanged()
{
    // Stopped for every state first; Running and Summarizing start it again below, and the others
    // leave it off.
    m_refreshTimer->stop();
    m_statusLabel->setText(m_model->statusText());
    m_badge->updateView(m_model->state());
    m_initiatorLabel->setText(m_model->initiatorText());

    // A button that is hidden keeps its enabled flag. One that is shown has it set anew, which
    // also undoes the disabling done by a click handler.
    const auto show = [](QPushButton* button, bool shown, bool enabled = true) {
        button->setVisible(shown);
        if (shown)
            button->setEnabled(enabled);
    };
    // The flags stand for Stop, Neutralize, Close and Details, in this order. Stop alone also
    // depends on the earlier request: if it was clicked while Waiting, it comes up disabled in
    // Running too.
    const auto buttons = [&](bool stop, bool neutralize, bool close, bool details) {
        show(m_stopButton, stop, !m_interruptRequested);
        show(m_neutralizeButton, neutralize);
        show(m_closeButton, close);
        show(m_detailsButton, details);
    };
    // The object's name and the separator line take turns: one of them is shown, the other hidden.
    const auto objectAndLine = [this](bool object) {
        m_currentObjectLabel->setVisible(object);
        m_separatorLine->setVisible(!object);
    };

    switch (m_model->state()) {
    case ScanningModel::Waiting:
        m_stopButton->setText(tr("Cancel"));
        buttons(true, false, false, false);
        objectAndLine(false);
        // The icon's name is read again in this state, so updateStyle() has to follow to load the
        // picture.
        m_iconName = m_model->iconName();
        updateStyle();
        repaint();
        break;
    case ScanningModel::Running:
        m_stopButton->setText(tr("Stop"));
        buttons(true, false, false, false);
        objectAndLine(true);
        m_startTimeLabel->setText(m_model->startTimeText());
        // The first refresh comes a full interval later, after 3000 ms, unless the card is shown
        // before that and showEvent() refreshes it at once.
        m_refreshTimer->start();
        break;
    case ScanningModel::Summarizing:
        buttons(false, false, true, false);
        // Has to come after buttons(), which enables every button it shows. Close is visible but
        // greyed out until the next state sets it again.
        m_closeButton->setEnabled(false);
        objectAndLine(false);
        m_startTimeLabel->setText(m_model->startTimeText());
        updateScanResultGrid();
        m_refreshTimer->start();
        break;
    case ScanningModel::FinishedWithThreats:
        buttons(false, true, false, false);
        objectAndLine(false);
        updateScanResultGrid();
        break;
    case ScanningModel::Completed:
        buttons(false, false, true, false);
        objectAndLine(false);
        updateScanResultGrid();
        break;
    case ScanningModel::Neutralizing:
        buttons(false, true, false, false);
        // Disabled after buttons() has enabled it: the button stays in view during the action but
        // cannot start a second one.
        m_neutralizeButton->setEnabled(false);
        objectAndLine(false);
        updateScanResultGrid();
        break;
    case ScanningModel::NeutralizationFailed:
        // The failure stays in the threat list, where Details leads; the
        // card itself can go, also when the action keeps failing.
        buttons(false, false, true, true);
        objectAndLine(false);
        updateScanResultGrid();
        break;
    case ScanningModel::Aborted:
        buttons(false, false, true, false);
        objectAndLine(false);
        // The background depends on the model being aborted, so the palette has to be built again
        // here.
        updateStyle();
        updateScanResultGrid();
        break;
    case ScanningModel::Failed:
        buttons(false, false, true, false);
        objectAndLine(false);
        updateScanResultGrid();
        break;
    }
}

// One link of the refresh chain: it rereads the object, the counters and the status, then arms the
// timer for the next round. It does not check the state; onScanStateChanged() breaks the chain by
// stopping the timer.
void ScanInfoWidget::onScanInfoUpdated()
{
    m_currentObjectLabel->setText(m_model->currentObject());
    updateScanResultGrid();
    m_statusLabel->setText(m_model->statusText());
    m_refreshTimer->start();
}

void ScanInfoWidget::updateScanResultGrid()
{
    m_scannerView->scanInfoUpdated(m_model.data());
}

void ScanInfoWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // hideEvent() stopped the timer, so the values may be old: they are refreshed at once, which
    // also starts the chain again. A finished scan needs neither, as its counters follow the
    // model's progress signal.
    if (m_model->isRunning() || m_model->isSummarizing())
        onScanInfoUpdated();
}

void ScanInfoWidget::hideEvent(QHideEvent* event)
{
    m_refreshTimer->stop();
    QWidget::hideEvent(event);
}

void ScanInfoWidget::onStopButtonClicked()
{
    // Disabled before the check, so the button is greyed out even when the request was made
    // earlier.
    m_stopButton->setEnabled(false);
    if (m_interruptRequested)
        return;
    // Set before the model is called: a state change raised during that call already finds the
    // flag and leaves Stop disabled.
    m_interruptRequested = true;
    m_model->onInterruptScanRequest();
}

void ScanInfoWidget::onCloseButtonClicked()
{
    // The page takes the card away and deletes it later: this handler
    // finishes first.
    emit closeScanWidget(uint(m_model->taskId()));
    m_model->onCloseScanRequest();
}

void ScanInfoWidget::onJournalButtonClicked()
{
    ThreatDetailsDialog dialog(m_inventory, this);
    dialog.setScanningModel(m_model.data());
    dialog.exec();
}

void ScanInfoWidget::onDetailsButtonClicked()
{
    emit goToThreats();
}

// Here THREAT_OP_REPORT stands for a threat with no action chosen. Of five actionable threats,
// with one neutralised and two of the other four at THREAT_OP_REPORT, the result is 2.
int ScanInfoWidget::threatsWithoutAction() const
{
    int count = 0;
    for (const ThreatPtr& threat : m_model->actionableThreats()) {
        if (!threat->isNeutralized() && threat->op() == ov::THREAT_OP_REPORT)
            ++count;
    }
    return count;
}

void ScanInfoWidget::onNeutralizeButtonClicked()
{
    // When no threat lacks an action there is nothing to ask, and the request goes out at once.
    // Otherwise the dialog asks for one action and is told how many threats lack theirs.
    const int unset = threatsWithoutAction();
    if (unset == 0) {
        m_neutralizeButton->setEnabled(false);
        m_model->onNeutralizeScanRequest(ov::THREAT_OP_REPORT);
        return;
    }
    QPointer<ScanInfoWidget> self(this);
    NeutralizeActionDialog dialog(m_inventory, m_inventory->themeModel(), this);
    dialog.setThreatsCount(unset);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    // With three actionable threats that all lack an action, choosing THREAT_OP_REPORT gives 3 ==
    // 3 and ends here with the button still enabled. If one of the three lacks it, 1 differs from
    // 3 and the request is sent for the sake of the other two.
    const ov::ThreatOp op = dialog.selectedOp();
    // Counted again: the threats may have changed while the question was
    // open. No action for threats that all have none changes nothing.
    if (op == ov::THREAT_OP_REPORT && threatsWithoutAction() == m_model->actionableThreats().size())
        return;
    // Prevents a second request until a state change sets the button again.
    m_neutralizeButton->setEnabled(false);
    m_model->onNeutralizeScanRequest(op);
}

bool ScanInfoWidget::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QWidget::event(event);
}

// Reloads the icon and rebuilds the palette from the current theme record; without a record the
// card keeps its look. It has to run after a change of m_iconName, of the aborted state or of the
// theme.
void ScanInfoWidget::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    m_iconLabel->setPixmap(orv::loadPixmap(record->imagePath().arg(m_iconName)));
    QPalette palette = record->palette();
    const QColor background = record->colors().value(m_model->isAborted() ? 17 : 16);
    // The background is set in each colour group, so the card looks the same when its window is
    // inactive or the card is disabled.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::Window, QBrush(background, Qt::SolidPattern));
    setPalette(palette);
}
