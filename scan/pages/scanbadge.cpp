/*
 * Folds the scan's nine states into five kinds and shows the kind as a picture and a background
 * colour. A new state comes in through updateView(), which stores the kind; a palette change comes
 * in through event(). Both end in updateStyle(), which computes the colour from the stored kind,
 * so a theme change needs no new state.
 */
#include "scan/pages/scanbadge.h"

#include "ui/customlabel.h"
#include "ui/custompalette.h"

#include <QVBoxLayout>

ScanBadge::ScanBadge(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_iconLabel = new CustomLabel(0, this);
    layout->addSpacing(7);
    layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    layout->addStretch();
    setAutoFillBackground(true);
    // The strip starts in the colour of Progress, the initial kind; its picture is first chosen by
    // updateView().
    updateStyle();
}

void ScanBadge::updateView(ScanningModel::ModelState newState)
{
    switch (newState) {
    case ScanningModel::Waiting:
    case ScanningModel::Running:
    case ScanningModel::Summarizing:
        m_kind = Progress;
        m_iconLabel->setMovieName(QStringLiteral("scanner_preloader.gif"));
        break;
    case ScanningModel::FinishedWithThreats:
    case ScanningModel::Neutralizing:
    case ScanningModel::NeutralizationFailed:
        m_kind = Threat;
        m_iconLabel->setImageName(QStringLiteral("i20_card_threat.png"));
        break;
    case ScanningModel::Completed:
        m_kind = Success;
        m_iconLabel->setImageName(QStringLiteral("i20_card_check.png"));
        break;
    case ScanningModel::Aborted:
        m_kind = Aborted;
        m_iconLabel->setImageName(QStringLiteral("i20_card_aborted.png"));
        break;
    case ScanningModel::Failed:
        m_kind = Warning;
        m_iconLabel->setImageName(QStringLiteral("i20_card_warning.png"));
        break;
    }
    updateStyle();
}

bool ScanBadge::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QWidget::event(event);
}

void ScanBadge::updateStyle()
{
    // Without a palette record the strip keeps the colours it has. With one, the kind is the
    // offset: Aborted is 4, so it takes colour 11 + 4 = 15.
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    // Colours 11 to 15, one per kind, always opaque.
    QColor color = record->colors().value(11 + m_kind);
    color.setAlpha(255);
    QPalette palette;
    palette.setBrush(QPalette::Window, QBrush(color, Qt::SolidPattern));
    setPalette(palette);
}
