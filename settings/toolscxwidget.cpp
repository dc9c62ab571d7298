/*
 * Presents central protection as the model reports it and turns the user's actions into requests.
 * The enabling box never keeps a click: it starts authentication or opens the disconnect question,
 * and onCxStateChenged() sets it once the state changes. That same slot chooses between the
 * attempt log, shown while connecting, and the connection's values with their expandable details.
 * The storage time takes a separate path, from the combo box to AppConfigModel and back through
 * onCxAgentConfigChanged(), which also has to show times that match no entry.
 */
#include "settings/toolscxwidget.h"

#include "components/appconfigmodel.h"
#include "components/cxmodel.h"
#include "components/srvmessagesmodel.h"
#include "core/errortranslator.h"
#include "core/productnamemanager.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolscxdisconnectdialog.h"
#include "settings/toolstab.h"
#include "ui/clickableexpandlabel.h"
#include "ui/customcombobox.h"
#include "ui/custominteractionlabel.h"
#include "ui/customlabel.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <climits>

namespace {

// All durations are in milliseconds and 64 bits wide: 365 days are 31,536,000,000 ms, more than 32
// bits can hold.
constexpr quint64 kSecond = 1000;
constexpr quint64 kMinute = 60 * kSecond;
constexpr quint64 kHour = 60 * kMinute;
constexpr quint64 kDay = 24 * kHour;
constexpr quint64 kWeek = 7 * kDay;

// A value as tall as its lines, so that it stays level with its label.
void setValue(CustomInteractionLabel* value, const QString& text)
{
    value->setText(text);
    // Done after setText(), because the size hint depends on the new text.
    value->setMaximumHeight(value->minimumSizeHint().height());
}

bool cxInUse(const CXModel* cx)
{
    // An agent that ended with an error still belongs to the server's mode.
    return cx->state() != CentralProtectionState::None;
}

} // namespace

ToolsCXWidget::ToolsCXWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::MODE));
    m_storageTimes.insert(0, tr("Not limited"));
    m_storageTimes.insert(kWeek, tr("One week"));
    m_storageTimes.insert(30 * kDay, tr("One month"));
    m_storageTimes.insert(365 * kDay, tr("One year"));

    auto* intro = new CustomLabel(0, this);
    intro->setText(tr("Central protection mode allows to connect %1 to corporate anti-virus network or anti-virus "
                      "service of your IT provider and receive the protection parameters in compliance with your "
                      "company security policies or recommended by your IT provider.")
                       .arg(inventory->productNameManager()->productName()));
    intro->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_enable = new QCheckBox(tr("Enable central protection mode"), this);

    m_storageRow = new QWidget(this);
    m_storageRow->setContentsMargins(0, 0, 0, 10);
    m_storage = new CustomComboBox(m_storageRow);
    for (auto it = m_storageTimes.cbegin(); it != m_storageTimes.cend(); ++it)
        m_storage->addItem(it.value());
    // QMap iterates in ascending key order, so "Not limited" with key 0 is item 0 and the
    // separator lands between it and "One week".
    m_storage->insertSeparator(1);
    // The width comes from a sample text, not from the entries, because the box may also show
    // exact durations that are longer than any entry. The second argument of tr() is a note for
    // translators and is not displayed.
    m_storage->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(tr("31104000000 msec", "longest string")) + 4);
    auto* storageBox = new QHBoxLayout(m_storageRow);
    storageBox->setContentsMargins(0, 0, 0, 0);
    storageBox->setSpacing(10);
    storageBox->addWidget(new QLabel(tr("Maximum storage time for server messages:"), m_storageRow));
    storageBox->addWidget(m_storage);
    storageBox->addStretch();

    m_status = new QWidget(this);
    const auto rowLabel = [this](const QString& text) {
        auto* label = new QLabel(text, m_status);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        return label;
    };
    QLabel* stateLabel = rowLabel(tr("Connection status:"));
    QLabel* serverLabel = rowLabel(tr("Protection server:"));
    m_stationLabel = rowLabel(tr("Station ID:"));
    m_certificatesLabel = rowLabel(tr("Certificates:"));
    m_stateIcon = new CustomLabel(0, m_status);
    m_stateIcon->setFixedSize(12, 12);
    m_stateIcon->setMargin(1);
    m_stateIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_stateText = new CustomLabel(0, m_status);
    m_stateText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_log = new QTextEdit(m_status);
    m_log->setReadOnly(true);
    m_log->setTextInteractionFlags(Qt::NoTextInteraction);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_log->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Lets the page refit the log's height when the log is shown or its font changes.
    m_log->installEventFilter(this);
    m_server = new CustomInteractionLabel(m_status);
    m_station = new CustomInteractionLabel(m_status);
    m_certificates = new CustomInteractionLabel(m_status);
    m_other = new ClickableExpandLabel(m_status);
    m_other->setText(tr("Other"));

    auto* grid = new QGridLayout(m_status);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(4, 2, 2, 4);
    grid->addWidget(stateLabel, 0, 0);
    grid->addWidget(m_stateIcon, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_stateText, 0, 2);
    grid->addWidget(m_log, 1, 2);
    grid->addWidget(serverLabel, 2, 0);
    grid->addWidget(m_server, 2, 2);
    // Rows above this toggle stay independent of it; rows 4 and 5 below are the details it shows
    // and hides.
    grid->addWidget(m_other, 3, 0, 1, 2);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
    grid->addWidget(m_stationLabel, 4, 0);
    grid->addWidget(m_station, 4, 2);
    grid->addWidget(m_certificatesLabel, 5, 0, Qt::AlignTop);
    grid->addWidget(m_certificates, 5, 2);
    // Room to spare (wrapped texts make the page's minimum generous) goes
    // below the rows.
    grid->setRowStretch(6, 1);
    // The labels of the hidden detail rows count too, so the value column does not shift sideways
    // when "Other" is expanded.
    int labelWidth = 0;
    for (const QLabel* label : {stateLabel, serverLabel, m_stationLabel, m_certificatesLabel})
        labelWidth = qMax(labelWidth, label->minimumSizeHint().width());
    grid->setColumnMinimumWidth(0, labelWidth);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->setSpacing(0);
    box->addWidget(intro);
    SettingsPage::addGap(box, 28);
    box->addWidget(m_enable);
    SettingsPage::addGap(box, 10);
    box->addWidget(m_storageRow);
    box->addWidget(m_status);
    box->addStretch();

    ConnectionManager* connections = inventory->connectionManager();
    CXModel* cx = inventory->cxModel();
    SrvMessagesModel* messages = inventory->srvMessagesModel();
    connect(m_enable, &QCheckBox::toggled, this, &ToolsCXWidget::onEnableCxModeClicked);
    connect(connections, &ConnectionManager::rootConnectionChanged, this, [this](bool root) {
        m_enable->setEnabled(root);
        m_storageRow->setEnabled(root);
    });
    connect(cx, &CXModel::cxStateChanged, this, &ToolsCXWidget::onCxStateChenged);
    // textActivated is emitted only for a choice by the user, so the setCurrentText() calls in
    // onCxAgentConfigChanged() do not send the setting back.
    connect(m_storage, &QComboBox::textActivated, this,
            &ToolsCXWidget::onStorageActivated);
    connect(inventory->appConfigModel(), &AppConfigModel::cxAgentConfigChanged, this,
            &ToolsCXWidget::onCxAgentConfigChanged);
    connect(messages, &SrvMessagesModel::showNotificationsChanged, m_storageRow, &QWidget::setVisible);
    connect(m_other, &ClickableExpandLabel::expanded, this, [this] { setDetailsShown(true); });
    connect(m_other, &ClickableExpandLabel::redused, this, [this] { setDetailsShown(false); });

    // Runs while m_status still counts as visible, so that the detail rows are really hidden and
    // not skipped by the early return in setDetailsShown(). The calls after it fetch the starting
    // values, as the signals report only changes.
    setDetailsShown(false);
    onCxStateChenged();
    onCxAgentConfigChanged();
    m_storageRow->setVisible(messages->showNotifications());
    m_enable->setEnabled(connections->hasPrivileges());
    m_storageRow->setEnabled(connections->hasPrivileges());
}

// Picks the largest unit that divides the time without remainder, so nothing is rounded: 90,000 ms
// is no whole number of minutes and gives "90 sec", while 1,209,600,000 ms gives "2 weeks". Zero
// would pass every test and end as weeks, but the page finds 0 among its entries and does not ask
// for it.
QString ToolsCXWidget::durationText(quint64 ms)
{
    // The callers mark their texts with the NOOP macros so that the translation tools collect
    // them; the lookup itself happens here, for the chosen unit only.
    const auto words = [](quint64 n, const char* one, const char* many) {
        if (n == 1)
            return tr(one);
        // tr() takes its count as an int. For 3,000,000,001 ms the text is made with 2147483647,
        // and those digits are then replaced by the real number.
        if (n <= quint64(INT_MAX))
            return tr(many, nullptr, int(n));
        // Beyond what the translator counts: the number by hand.
        return tr(many, nullptr, INT_MAX).replace(QString::number(INT_MAX), QString::number(n));
    };
    if (ms % kSecond != 0)
        return words(ms, QT_TR_NOOP("One msec"), QT_TR_N_NOOP("%n msec"));
    if (ms % kMinute != 0)
        return words(ms / kSecond, QT_TR_NOOP("One sec"), QT_TR_N_NOOP("%n sec"));
    if (ms % kHour != 0)
        return words(ms / kMinute, QT_TR_NOOP("One min"), QT_TR_N_NOOP("%n min"));
    if (ms % kDay != 0)
        return words(ms / kHour, QT_TR_NOOP("One hour"), QT_TR_N_NOOP("%n hours"));
    if (ms % kWeek != 0)
        return words(ms / kDay, QT_TR_NOOP("One day"), QT_TR_N_NOOP("%n days"));
    return words(ms / kWeek, QT_TR_NOOP("One week"), QT_TR_N_NOOP("%n weeks"));
}

// `on` is the state the box has just taken, so `!on` is the one before the click. Since that is
// restored first, a cancelled authentication or a "No" leaves nothing to put right.
void ToolsCXWidget::onEnableCxModeClicked(bool on)
{
    // The box mirrors the model: the user's change is undone, the model
    // decides.
    SettingsPage::showChecked(m_enable, !on);
    if (on) {
        m_inventory->connectionManager()->authProcessKeeper()->startCxAuthentication();
        return;
    }
    // On the heap: the page may go while the question is open.
    QPointer<ToolsCXDisconnectDialog> dialog = new ToolsCXDisconnectDialog(m_inventory, this);
    dialog->exec();
    // exec() runs an event loop in which the page can be destroyed, taking its child dialog along.
    // The QPointer is then null and the delete does nothing. No member may be used after exec(),
    // because the page itself may be gone.
    delete dialog;
}

void ToolsCXWidget::onCxStateChenged()
{
    CXModel* cx = m_inventory->cxModel();
    const bool on = cxInUse(cx);
    SettingsPage::showChecked(m_enable, on);
    // Comes before the setDetailsShown() calls below, whose visibility test would count the rows
    // of a hidden m_status as hidden.
    m_status->setVisible(on);
    if (!on)
        return;
    switch (cx->state()) {
    case CentralProtectionState::Accepted:
        // An accepted station may still be offline, so this state alone does not earn the "ok"
        // icon.
        m_stateIcon->setImageName(cx->isOnline() ? QStringLiteral("i12-connection-ok.png")
                                                 : QStringLiteral("i12-connection-warning.png"));
        m_stateText->setText(cx->isOnline() ? tr("Connected") : tr("Connected (offline)"));
        break;
    case CentralProtectionState::Connecting:
        m_stateIcon->setImageName(QStringLiteral("i12-connection-warning.png"));
        m_stateText->setText(tr("In progress…"));
        break;
    case CentralProtectionState::Pending:
        m_stateIcon->setImageName(QStringLiteral("i12-connection-warning.png"));
        m_stateText->setText(tr("Waiting for approval from anti-virus network administrator…"));
        break;
    case CentralProtectionState::Error:
        m_stateIcon->setImageName(QStringLiteral("i12-connection-error.png"));
        m_stateText->setText(m_inventory->errorTranslator()->errorTextOrName(int(cx->lastError())));
        break;
    case CentralProtectionState::None:
        break;
    }
    // While connecting, the log takes the place of the toggle and its details; in the other states
    // that get this far the log is hidden and the values are refreshed.
    const bool connecting = cx->state() == CentralProtectionState::Connecting;
    m_log->setVisible(connecting);
    if (connecting) {
        fillLog();
        setValue(m_server, cx->server());
        m_other->hide();
        // Hides the rows without collapsing the toggle, whose isExpanded() decides in the other
        // branch whether they return.
        setDetailsShown(false);
    } else {
        setValues();
        m_other->show();
        // The rows come back as the toggle left them.
        setDetailsShown(m_other->isExpanded());
    }
}

bool ToolsCXWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The log is as tall as its limit of lines in the font it has now.
    if (watched == m_log && (event->type() == QEvent::FontChange || event->type() == QEvent::Show))
        fitLogHeight();
    // The log's events are only observed; the base class's answer lets them go on to the log.
    return QWidget::eventFilter(watched, event);
}

void ToolsCXWidget::fitLogHeight()
{
    // Laid out as the view lays out its own text, in the same font.
    QTextDocument probe;
    // Font and margin are copied from the real document, since either would change the measured
    // height.
    probe.setDefaultFont(m_log->document()->defaultFont());
    probe.setDocumentMargin(m_log->document()->documentMargin());
    // Four times "0" with a line break plus a last "0" make five lines; a break at the end would
    // add an empty sixth. The real text is not measured, so the height stays the same whether the
    // log has one entry or five.
    probe.setPlainText(QStringLiteral("0\n").repeated(kLogLimit - 1) + QStringLiteral("0"));
    // Adding 0.5 before the cut rounds to the nearest pixel, and the frame counts at top and
    // bottom: 83.6 with a frame of 1 gives 84 + 2 = 86.
    m_log->setFixedHeight(int(probe.size().height() + 0.5) + 2 * m_log->frameWidth());
}

void ToolsCXWidget::setValues()
{
    CXModel* cx = m_inventory->cxModel();
    setValue(m_server, cx->server());
    setValue(m_station, cx->stationId());
    // One ID per line; setValue() lets the label grow to match, and its caption is aligned to the
    // top to stay beside the first ID.
    setValue(m_certificates, cx->certificateIds().join(QStringLiteral(",\n")));
}

void ToolsCXWidget::fillLog()
{
    const auto& log = m_inventory->cxModel()->log();
    const ErrorTranslator* errors = m_inventory->errorTranslator();
    QStringList lines;
    // Walks back from the end, so the last entry becomes the top line. With eight entries, indexes
    // 7 down to 3 are shown; an empty log leaves the view blank.
    for (int i = log.size() - 1; i >= 0 && lines.size() < kLogLimit; --i) {
        const ov::CXLog& entry = log.Get(i);
        // The entry's time is in seconds since the epoch and is shown in the local time zone,
        // without the date.
        const QString time =
            QDateTime::fromSecsSinceEpoch(qint64(entry.time())).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
        QString what;
        switch (entry.state_case()) {
        case ov::CXLog::kConnectedOk:
            what = tr("Connected.");
            break;
        case ov::CXLog::kConnecting:
            what = tr("Connecting…");
            break;
        case ov::CXLog::kPausedMs:
            what = tr("Next attempt in %1 ms…").arg(entry.paused_ms());
            break;
        case ov::CXLog::kError:
            what = tr("Error: %1").arg(errors->cxErrorText(int(entry.error())));
            break;
        case ov::CXLog::STATE_NOT_SET:
            // No state at all: the agent could not reach the network.
            what = tr("Error: %1").arg(errors->cxErrorText(1));
            break;
        }
        lines << time + QLatin1Char(' ') + what;
    }
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
    fitLogHeight();
}

void ToolsCXWidget::setDetailsShown(bool shown)
{
    // isVisibleTo() tells whether the rows would appear along with the page, so it also works
    // while the page is not on screen, where isVisible() would be false. Nothing is done if the
    // rows are already as wanted.
    if (m_station->isVisibleTo(this) == shown && m_stationLabel->isVisibleTo(this) == shown)
        return;
    // Painting is held back so that the four changes appear in one step.
    setUpdatesEnabled(false);
    m_stationLabel->setVisible(shown);
    m_station->setVisible(shown);
    m_certificatesLabel->setVisible(shown);
    m_certificates->setVisible(shown);
    setUpdatesEnabled(true);
}

void ToolsCXWidget::onCxAgentConfigChanged()
{
    const quint64 ms = m_inventory->appConfigModel()->cxAgentSrvMsgAutoremove();
    auto exact = m_storageTimes.constFind(ms);
    // A time that equals an entry needs no search, and this includes 0, "Not limited".
    if (exact != m_storageTimes.cend()) {
        m_storage->setCurrentText(exact.value());
        m_storage->setDisplayText(exact.value());
        return;
    }
    // The nearest limited entry is current; the words say exactly.
    quint64 nearest = 0;
    quint64 best = 0;
    bool found = false;
    for (auto it = m_storageTimes.cbegin(); it != m_storageTimes.cend(); ++it) {
        // Zero means no limit, not a short time. As a number it would be the nearest entry to one
        // day, which should select "One week".
        if (it.key() == 0)
            continue;
        // The values are unsigned, so the smaller is subtracted from the larger; the other way
        // round would wrap to a huge distance.
        const quint64 distance = it.key() > ms ? it.key() - ms : ms - it.key();
        // The strict comparison keeps the shorter entry on a tie: 18.5 days lies midway between 7
        // and 30 and selects "One week".
        if (!found || distance < best) {
            found = true;
            best = distance;
            nearest = it.key();
        }
    }
    m_storage->setCurrentText(m_storageTimes.value(nearest));
    // Ten days, for example, are 3 days from a week and 20 from a month: "One week" becomes the
    // current item while the box reads "10 days".
    m_storage->setDisplayText(durationText(ms));
}

void ToolsCXWidget::onStorageActivated(const QString& text)
{
    quint64 ms = 0;
    // The translated words are the search key, so the entries need distinct translations; of two
    // alike, the shorter time would be taken.
    for (auto it = m_storageTimes.cbegin(); it != m_storageTimes.cend(); ++it) {
        if (it.value() == text) {
            ms = it.key();
            break;
        }
    }
    m_inventory->appConfigModel()->setCxAgentSrvMsgAutoremove(ms);
}
