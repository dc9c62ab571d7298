/*
 * Builds the About window in the constructor and afterwards only refreshes its labels and colours.
 * When showAbout() finds no engine version, it sets m_waitingForEngine, puts the dots in place of
 * the value and sends a request; AppInfoModel::seInfoChanged later leads to onEngineInfoChanged(),
 * which swaps them back. While the flag is set, the show and hide events start and stop the dots.
 * The databases row is rewritten at each UpdaterModel::stateChanged.
 */
#include "mainwindow/aboutdialog.h"

#include "components/appinfomodel.h"
#include "components/updatermodel.h"
#include "core/productnamemanager.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/custompalette.h"
#include "ui/dotanimatedlabel.h"
#include "ui/thememodel.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// QLabel's default format guesses whether a string is rich text. Plain text shows product names
// and version strings character for character, even if they contain markup.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutDialog::AboutDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("About"));
    m_inventory->themeModel()->colorManager()->registerWidget(this, ColorManager::kCustomKind);

    QLabel* product = plainLabel(this);
    product->setText(m_inventory->productNameManager()->productName());
    product->setProperty("FontScale", 4);
    product->setProperty("FontType", 0);

    m_versionCaption = plainLabel(this);
    m_versionCaption->setText(tr("Version:"));
    m_versionValue = plainLabel(this);
    m_versionValue->setText(shortVersion(QCoreApplication::applicationVersion()));

    m_engineProgress = new DotAnimatedLabel(this);
    m_engineProgress->hide();

    m_engineCaption = plainLabel(this);
    m_engineCaption->setText(tr("Orvane Virus-Finding Engine:"));
    m_engineValue = plainLabel(this);
    m_engineValue->setText(m_inventory->appInfoModel()->coreEngineVersion());
    auto* engineRow = new QHBoxLayout;
    engineRow->setContentsMargins(0, 0, 0, 0);
    engineRow->setSpacing(0);
    engineRow->addLayout(createRow(m_engineCaption, m_engineValue));
    // The dots share the row with the value. A box layout gives hidden widgets no room, so
    // whichever of the two is shown takes the place beside the caption.
    engineRow->addWidget(m_engineProgress);

    m_basesCaption = plainLabel(this);
    m_basesValue = plainLabel(this);
    // Fills both labels created just above, so the row is right before the first stateChanged
    // arrives.
    updateBasesInfo();

    auto* closing = new QVBoxLayout;
    closing->setContentsMargins(0, 0, 0, 0);
    closing->setSpacing(1);
    for (const QString& line : {tr("© Orvanix. All rights reserved."),
                                tr("Protection of Linux workstations against viruses and other threats.")}) {
        QLabel* small = plainLabel(this);
        small->setText(line);
        small->setProperty("FontScale", -2);
        closing->addWidget(small);
    }

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(3);
    column->addWidget(product);
    column->addSpacing(24);
    column->addLayout(createRow(m_versionCaption, m_versionValue));
    column->addSpacing(13);
    column->addLayout(engineRow);
    column->addSpacing(13);
    column->addLayout(createRow(m_basesCaption, m_basesValue));
    column->addSpacing(63);
    column->addLayout(closing);

    auto* emblem = new CustomLabel(0, this);
    emblem->setImageName(QStringLiteral("img_corvel.png"));
    emblem->setFixedSize(94, 76);

    auto* outer = new QHBoxLayout(this);
    // Holds the dialog at its layout's size hint: the user cannot resize it, and it adapts by
    // itself when a text changes length or the dots replace the engine value.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(26, 21, 56, 20);
    outer->addWidget(emblem, 0, Qt::AlignTop);
    outer->addSpacing(28);
    outer->addLayout(column);

    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::hide);
    // Being a child of the dialog does not arm the shortcut; the action has to be added to a
    // widget before Escape triggers it.
    addAction(escape);

    updatePalette();
    connect(m_inventory->updaterModel(), &UpdaterModel::stateChanged, this, &AboutDialog::updateBasesInfo);
    connect(m_inventory->appInfoModel(), &AppInfoModel::seInfoChanged, this, &AboutDialog::onEngineInfoChanged);
}

QString AboutDialog::shortVersion(const QString& version)
{
    const int first = version.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : version.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? version : version.left(second);
}

// The returned layout has no parent yet; the caller must add it to another layout, which takes
// ownership. The Maximum policies keep both labels at the width of their text, so the value stays
// close to its caption.
QHBoxLayout* AboutDialog::createRow(QLabel* caption, QLabel* value)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    caption->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    value->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Drawn in the disabled text colour.
    value->setEnabled(false);
    row->addWidget(caption);
    row->addSpacing(7);
    row->addWidget(value, 0, Qt::AlignLeft);
    return row;
}

void AboutDialog::showAbout()
{
    if (m_inventory->appInfoModel()->coreEngineVersion().isEmpty()) {
        m_waitingForEngine = true;
        // Needed for a dialog that is already on screen, where show() raises no show event. On a
        // normal opening showEvent() calls start() again, so start() has to tolerate a second
        // call.
        m_engineProgress->start();
        m_engineValue->hide();
        m_inventory->connectionManager()->configdLink()->sendGetScanEngineRequest();
    }
    show();
}

// May run while the dialog is hidden: show() on the value then only lifts its own hidden mark, and
// it appears with the next opening. Clearing the flag first keeps later show events from
// restarting the dots.
void AboutDialog::onEngineInfoChanged()
{
    m_waitingForEngine = false;
    m_engineProgress->stop();
    m_engineValue->setText(m_inventory->appInfoModel()->coreEngineVersion());
    m_engineValue->show();
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag survives hiding, so dots stopped by hideEvent() resume here if the answer is still
    // awaited.
    if (m_waitingForEngine)
        m_engineProgress->start();
}

void AboutDialog::hideEvent(QHideEvent* event)
{
    // A daemon that never answers must not keep the animation running
    // behind a closed dialog.
    if (m_waitingForEngine)
        m_engineProgress->stop();
    QDialog::hideEvent(event);
}

void AboutDialog::updateBasesInfo()
{
    const UpdaterModel* updater = m_inventory->updaterModel();
    showBasesInfo(updater->lastSuccessTime(), updater->basesReleaseTime());
}

// Each branch sets caption and value together, because a later state change can move the row from
// one case to another and would otherwise leave a caption that does not fit its value. A known
// update time wins even when a release time is also known.
void AboutDialog::showBasesInfo(const QDateTime& lastSuccess, const QDateTime& basesRelease)
{
    if (!lastSuccess.isNull()) {
        m_basesCaption->setText(tr("Last update:"));
        m_basesValue->setText(QLocale::system().toString(lastSuccess, QLocale::ShortFormat));
    } else if (!basesRelease.isNull()) {
        m_basesCaption->setText(tr("Virus databases release time:"));
        m_basesValue->setText(QLocale::system().toString(basesRelease, QLocale::ShortFormat));
    } else {
        m_basesCaption->setText(tr("Virus databases"));
        m_basesValue->setText(tr("not available"));
    }
}

QString AboutDialog::versionText() const
{
    return m_versionValue->text();
}

QString AboutDialog::engineText() const
{
    return m_engineValue->text();
}

bool AboutDialog::isEngineValueVisible() const
{
    // isHidden() reflects the label's own hidden mark, whereas isVisible() would also be false
    // whenever the dialog itself is not shown.
    return !m_engineValue->isHidden();
}

QString AboutDialog::basesCaption() const
{
    return m_basesCaption->text();
}

QString AboutDialog::basesText() const
{
    return m_basesValue->text();
}

// Without a custom palette record the present colours stay. Otherwise only the window background
// is replaced, in a local palette that is then set on the dialog.
void AboutDialog::updatePalette()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    QPalette palette = record->palette();
    palette.setBrush(QPalette::Window, QBrush(record->colors().value(34), Qt::SolidPattern));
    setPalette(palette);
}

bool AboutDialog::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updatePalette();
    // The event is passed on even after the palette update, since the base class is what
    // dispatches to showEvent() and hideEvent().
    return QDialog::event(event);
}
