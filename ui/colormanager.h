#pragma once

#include "ui/custompalette.h"

#include <QMap>
#include <QObject>
#include <QPalette>

class QWidget;

// Builds the three palette records (Normal, Contrast, Custom) and hangs them
// on registered windows and everything below them. A window registers right
// after its base class is constructed, before it creates children; the
// manager then copies the record to every child added later and re-applies
// the records when the desktop palette changes, switching every window to
// Contrast while the desktop uses a high-contrast theme.
class ColorManager : public QObject
{
    Q_OBJECT

public:
    enum PaletteId { Normal = 0, Contrast = 1, Custom = 2 };

    explicit ColorManager(QObject* parent = nullptr);

    // kCustomKind shows the Custom record, any other kind the Normal one.
    static constexpr int kCustomKind = 1;
    void registerWidget(QWidget* window, int kind);
    void applyPalette(QWidget* window);
    void setPaletteProperty(QObject* object, int paletteId);

    static bool isHighContrast(const QPalette& palette);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onThemeChanged(const QPalette& palette, bool darkTheme);

private slots:
    void onWidgetDestroyed(QObject* object);

private:
    void createNormalPalette(const QPalette& palette);
    void createContrastPalette();
    void createCustomPalette();

    bool m_highContrast = false;
    QMap<int, CustomPalettePointer> m_palettes;
    QMap<QWidget*, int> m_registry;
};
