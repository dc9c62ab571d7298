/*
 * Holds a palette and a dark flag derived from it; construction and every palette change recompute
 * the flag right after storing, so the two agree.
 */
#include "core/palettecontroller.h"

#include "core/colorcontrast.h"
#include "core/logging.h"

#include <QtDebug>

namespace {

const QColor kReferenceWhite(Qt::white);

} // namespace

PaletteController::PaletteController(const QPalette& palette, QObject* parent)
    : QObject(parent)
    , m_palette(palette)
{
    updateDarkTheme();
}

void PaletteController::setPalette(const QPalette& palette)
{
    qCDebug(lcDefault) << "SET PALETTE";
    m_palette = palette;
    updateDarkTheme();
}

void PaletteController::updateDarkTheme()
{
    // White window text has no contrast with white, giving true; black gives false.
    m_darkTheme = !hasSufficientContrast(kReferenceWhite, m_palette.color(QPalette::WindowText));
}
