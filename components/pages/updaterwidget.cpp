/*
 * Draws the updates page from a table: the updater model's extended state is an index into kLooks,
 * and its row decides picture, title, visible block, button and notice. onUpdateState() is the one
 * full redraw, run by the constructor and again on stateChanged; it pulls the changing figures
 * from the model through fillStage() or fillLastUpdate(). A change of the update configuration
 * refreshes just the next update time. A click goes the other way: the button is disabled, a
 * signal may be emitted, and the next redraw enables the button again.
 */
#include "components/pages/updaterwidget.h"

#include "components/appconfigmodel.h"
#include "components/pages/errornotice.h"
#include "components/updatermodel.h"
#include "core/productnamemanager.h"
#include "desktop/helpmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ui/button.h"
#include "ui/customlabel.h"
#include "ui/elidedlabel.h"
#include "ui/linewidget.h"
#include "ui/updatingwidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a state does to the next-update row. Untouched belongs to the two running rows, where the
// whole info box is hidden, so the row's own visibility does not matter until a later state sets
// it.
enum class Next { Untouched, Shown, Hidden };
enum class NoticeKind { Hidden, Managed, Error };

// One column of the page's state table.
struct StateLook
{
    const char* picture;
    // Chooses between setMovieName() and setImageName(). Row 5 pairs the updating GIF with false,
    // so it is set as an image, not as a movie.
    bool animated;
    bool running; // title, percentage, description and block of a running update
    // Only marked for translation in the table and translated by tr() at redraw, so the context
    // given there has to stay equal to the class name; otherwise the lookup misses and the source
    // text appears.
    const char* title;
    Next next;
    const char* button; // nullptr: the button is hidden
    NoticeKind notice;
};

const char kUpdating[] = "i28_updating.gif";
const char kOk[] = "i28_ok.png";
const char kWarning[] = "i28_warning.png";
const char kError[] = "i28_error.png";

// By the model's extended state, 0..8.
const StateLook kLooks[] = {
    {kUpdating, true, true, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is running"), Next::Untouched,
     QT_TRANSLATE_NOOP("UpdaterWidget", "Interrupt"), NoticeKind::Hidden},
    {kOk, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is not required"), Next::Shown,
     QT_TRANSLATE_NOOP("UpdaterWidget", "Update"), NoticeKind::Hidden},
    {kError, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update error"), Next::Hidden,
     QT_TRANSLATE_NOOP("UpdaterWidget", "Retry"), NoticeKind::Error},
    {kWarning, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is required"), Next::Shown,
     QT_TRANSLATE_NOOP("UpdaterWidget", "Update"), NoticeKind::Hidden},
    {kOk, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is not required"), Next::Hidden, nullptr,
     NoticeKind::Managed},
    {kUpdating, false, true, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is running"), Next::Untouched, nullptr,
     NoticeKind::Managed},
    {kError, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update error"), Next::Hidden, nullptr,
     NoticeKind::Error},
    {kWarning, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is required"), Next::Shown, nullptr,
     NoticeKind::Managed},
    // No information yet looks like outdated databases.
    {kWarning, false, false, QT_TRANSLATE_NOOP("UpdaterWidget", "Update is required"), Next::Shown,
     QT_TRANSLATE_NOOP("UpdaterWidget", "Update"), NoticeKind::Hidden},
};

// Follows the system's locale rather than the application's default one, so dates keep the format
// of the user's system settings.
QString shortTime(const QDateTime& time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

} // namespace

UpdaterWidget::UpdaterWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_model(inventory->updaterModel())
{
    m_iconLabel = new CustomLabel(0, this);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setProperty("FontScale", 4);
    m_iconLabel->setProperty("FontType", 0);

    m_titleWidget = new UpdatingWidget(QString(), 0, this);
    m_titleWidget->setContentsMargins(0, 0, 0, 0);
    m_titleWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_titleWidget->setProperty("FontScale", 1);
    m_titleWidget->setProperty("FontType", 0);

    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setEnabled(false);
    m_descriptionLabel->setProperty("FontScale", -1);

    m_infoBox = new QWidget(this);
    m_lastUpdateCaption = new QLabel(m_infoBox);
    m_lastUpdateValue = new QLabel(m_infoBox);
    m_lastUpdateValue->setEnabled(false);
    m_nextUpdateCaption = new QLabel(tr("Next update"), m_infoBox);
    m_nextUpdateValue = new QLabel(m_infoBox);
    m_nextUpdateValue->setEnabled(false);
    auto* info = new QGridLayout(m_infoBox);
    info->setContentsMargins(0, 0, 0, 0);
    info->setVerticalSpacing(8);
    info->setHorizontalSpacing(68);
    info->addWidget(m_lastUpdateCaption, 0, 0);
    info->addWidget(m_nextUpdateCaption, 0, 1);
    info->addWidget(m_lastUpdateValue, 1, 0);
    info->addWidget(m_nextUpdateValue, 1, 1);
    // The expanding spacer spans both rows and takes the spare width, which keeps the two columns
    // together at the left.
    info->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum), 0, 3, 2, 1);

    m_progressBox = new QWidget(this);
    m_stageLabel = new QLabel(tr("Download:"), m_progressBox);
    m_filesLabel = new QLabel(m_progressBox);
    m_filesLabel->setEnabled(false);
    m_currentFileCaption = new QLabel(tr("Current file:"), m_progressBox);
    m_currentFileLabel = new ElidedLabel(m_progressBox);
    m_currentFileLabel->setEnabled(false);
    auto* progress = new QVBoxLayout(m_progressBox);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(8);
    progress->addWidget(m_stageLabel);
    progress->addWidget(m_filesLabel);
    progress->addWidget(m_currentFileCaption);
    progress->addWidget(m_currentFileLabel);

    m_noticeLabel = new CustomLabel(1, this);
    m_noticeLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    m_actionButton = new Button(this);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(m_iconLabel);
    leftColumn->addItem(new QSpacerItem(1, 1, QSizePolicy::Maximum, QSizePolicy::Expanding));

    // Both blocks share one row of the page. onUpdateState() shows one and hides the other, and a
    // hidden widget takes no room in a layout, so they appear in the same place.
    auto* blocks = new QHBoxLayout;
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->addWidget(m_infoBox);
    blocks->addWidget(m_progressBox);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_actionButton);
    buttonRow->addStretch();

    auto* rightColumn = new QVBoxLayout;
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    rightColumn->addSpacing(6);
    rightColumn->addWidget(m_titleWidget);
    rightColumn->addSpacing(8);
    rightColumn->addWidget(m_descriptionLabel);
    rightColumn->addSpacing(8);
    rightColumn->addWidget(new LineWidget(QPalette::Midlight, this));
    rightColumn->addSpacing(22);
    rightColumn->addLayout(blocks);
    rightColumn->addSpacing(20);
    rightColumn->addWidget(m_noticeLabel);
    rightColumn->addSpacing(20);
    rightColumn->addStretch();
    rightColumn->addLayout(buttonRow);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(22, 26, 32, 18);
    page->setSpacing(14);
    page->addLayout(leftColumn);
    page->addLayout(rightColumn);

    // Has to come after the widgets are built, since the redraw uses their pointers. Without this
    // call the page would stay unfilled until the model's first notification.
    onUpdateState();

    connect(m_model, &UpdaterModel::stateChanged, this, &UpdaterWidget::onUpdateState);
    connect(inventory->appConfigModel(), &AppConfigModel::updateConfigChanged, this,
            &UpdaterWidget::onUpdateNextTime);
    connect(m_actionButton, &QPushButton::clicked, this, &UpdaterWidget::onActiveButtonClicked);
    connect(m_noticeLabel, &QLabel::linkActivated, inventory->helpManager(), &HelpManager::openErrorHelp);
}

// Picks the largest unit reached, in powers of 1024 with two decimals; plain bytes stay whole.
// 1023 gives "1023 B", 1024 gives "1.00 KB" and 1572864 gives "1.50 MB". The 32-bit argument ends
// just below 4 GiB, so no unit above GB is needed.
QString UpdaterWidget::sizeText(quint32 bytes)
{
    constexpr quint32 kGiB = 1u << 30;
    constexpr quint32 kMiB = 1u << 20;
    if (bytes >= kGiB)
        return tr("%1 GB").arg(QString::number(double(bytes) / kGiB, 'f', 2));
    if (bytes >= kMiB)
        return tr("%1 MB").arg(QString::number(double(bytes) / kMiB, 'f', 2));
    if (bytes <= 1023)
        return tr("%1 B").arg(bytes);
    return tr("%1 KB").arg(QString::number(double(bytes) / 1024, 'f', 2));
}

void UpdaterWidget::onUpdateState()
{
    // Undoes the disabling done by onActiveButtonClicked(). It stands before the range check so
    // that even a state outside the table gives the button back.
    m_actionButton->setEnabled(true);
    const int state = m_model->extendedState();
    // The state becomes an array index, so a value outside 0..8 leaves the rest of the page as it
    // was last drawn. A new model state needs its own row in kLooks, at the matching position.
    if (state < 0 || state >= int(std::size(kLooks)))
        return;
    const StateLook& look = kLooks[state];

    setPicture(QLatin1String(look.picture), look.animated);
    m_titleWidget->setText(tr(look.title));
    const QString product = m_inventory->productNameManager()->productName();
    if (look.running) {
        // The model keeps the raw figure; more than everything is everything.
        m_titleWidget->setPercent(std::min(m_model->progress(), 100));
        m_titleWidget->setPercentVisible(true);
        m_descriptionLabel->setText(tr("%1 is downloading and installing updates.").arg(product));
        m_infoBox->hide();
        m_progressBox->show();
        fillStage();
    } else {
        m_titleWidget->setPercentVisible(false);
        m_descriptionLabel->setText(
            tr("Regular updates allows %1 to effectively detect and neutralize threats on your computer.").arg(product));
        m_progressBox->hide();
        m_infoBox->show();
        fillLastUpdate();
    }
    m_descriptionLabel->show();

    switch (look.next) {
    case Next::Shown:
        onUpdateNextTime();
        m_nextUpdateCaption->show();
        m_nextUpdateValue->show();
        break;
    case Next::Hidden:
        m_nextUpdateCaption->hide();
        m_nextUpdateValue->hide();
        break;
    case Next::Untouched:
        break;
    }

    if (look.button) {
        m_actionButton->setText(tr(look.button));
        m_actionButton->show();
    } else {
        m_actionButton->hide();
    }

    switch (look.notice) {
    case NoticeKind::Hidden:
        m_noticeLabel->hide();
        break;
    case NoticeKind::Managed:
        m_noticeLabel->setText(tr("Managed by administrator of your anti-virus network"));
        m_noticeLabel->show();
        break;
    case NoticeKind::Error:
        showErrorNotice(m_noticeLabel, *m_inventory->errorTranslator(), tr("Details"), QStringLiteral("update_"),
                        m_model->errorCode());
        m_noticeLabel->show();
        break;
    }
}

// Changes the text alone. Visibility is left to onUpdateState(), so a configuration change during
// a running update does not bring the row back.
void UpdaterWidget::onUpdateNextTime()
{
    m_nextUpdateValue->setText(m_model->nextUpdateTimeText());
}

void UpdaterWidget::setPicture(const QString& name, bool animated)
{
    // The label keeps a picture that is set again, so a running animation
    // is not restarted by every notification.
    if (animated)
        m_iconLabel->setMovieName(name);
    else
        m_iconLabel->setImageName(name);
}

// Shows the file details just while downloading. In other stages, including numbers not listed
// here, they keep their old text but are hidden, and the next downloading pass rewrites them
// before showing them.
void UpdaterWidget::fillStage()
{
    bool download = false;
    switch (m_model->stage()) {
    case 1: // preparing
    case 2: // checking
        m_stageLabel->setText(tr("Preparing…"));
        break;
    case 3: // downloading
        download = true;
        m_stageLabel->setText(tr("Download:"));
        // tr() fills in %n and picks the plural form by it; the arg() calls then fill %1 and, in
        // one pass, %2 and %3. With 3 of 10 files and 1536 of 1048576 bytes the untranslated text
        // becomes "3 files of 10 (1.50 KB of 1.00 MB)".
        m_filesLabel->setText(tr("%n files of %1 (%2 of %3)", "", int(m_model->filesProcessed()))
                                  .arg(m_model->filesToProcess())
                                  .arg(sizeText(m_model->bytesProcessed()), sizeText(m_model->bytesToProcess())));
        m_currentFileCaption->setText(tr("Current file:"));
        m_currentFileLabel->setText(m_model->currentFile());
        break;
    default: // installing
        m_stageLabel->setText(tr("Checking…"));
        break;
    }
    m_filesLabel->setVisible(download);
    m_currentFileCaption->setVisible(download);
    m_currentFileLabel->setVisible(download);
}

// Prefers the last successful update, then the release time of the databases, then "not
// available". The caption changes with the meaning of the value, so each branch sets both labels;
// setting one alone could leave the other from an earlier redraw.
void UpdaterWidget::fillLastUpdate()
{
    const QDateTime lastSuccess = m_model->lastSuccessTime();
    const QDateTime release = m_model->basesReleaseTime();
    if (!lastSuccess.isNull()) {
        m_lastUpdateCaption->setText(tr("Last update"));
        m_lastUpdateValue->setText(shortTime(lastSuccess));
    } else if (!release.isNull()) {
        m_lastUpdateCaption->setText(tr("Virus databases release time"));
        m_lastUpdateValue->setText(shortTime(release));
    } else {
        m_lastUpdateCaption->setText(tr("Virus databases"));
        m_lastUpdateValue->setText(tr("not available"));
    }
}

// Disabling first keeps a second click from repeating the request before the next redraw. The
// choice rests on the model's state at this moment, not on the button's text. Failed shares the
// start signal, since a retry is an ordinary start.
void UpdaterWidget::onActiveButtonClicked()
{
    m_actionButton->setEnabled(false);
    switch (m_model->extendedState()) {
    case UpdaterModel::Running:
        emit stopUpdate();
        break;
    case UpdaterModel::UpToDate:
    case UpdaterModel::Failed:
    case UpdaterModel::Outdated:
        emit startUpdate();
        break;
    default:
        // No information yet: nothing is sent; the next notification gives
        // the button back.
        break;
    }
}
