#pragma once

#include "ui/colormanager.h"
#include "ui/custompalette.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

namespace orvtest {

// Switches the desktop, as `colors` sees it, into or out of a high-contrast
// theme.
inline void setDesktopHighContrast(ColorManager* colors, bool on)
{
    QPalette desktop = QGuiApplication::palette();
    if (on) {
        desktop.setColor(QPalette::Window, Qt::white);
        desktop.setColor(QPalette::WindowText, Qt::black);
    }
    colors->onThemeChanged(desktop, false);
}

// A desktop in a high-contrast theme of light text on dark, as a user may
// have it from the start: the application's palette while it lives (and,
// given a colour manager, what the manager hears of the desktop). The
// palette before comes back at the end.
class HighContrastDesktop
{
public:
    explicit HighContrastDesktop(ColorManager* colors = nullptr)
        : m_saved(QGuiApplication::palette())
    {
        QApplication::setPalette(palette());
        if (colors)
            colors->onThemeChanged(palette(), true);
    }
    ~HighContrastDesktop() { QApplication::setPalette(m_saved); }
    HighContrastDesktop(const HighContrastDesktop&) = delete;
    HighContrastDesktop& operator=(const HighContrastDesktop&) = delete;

    static QPalette palette()
    {
        QPalette desktop = QGuiApplication::palette();
        const QColor light(Qt::white), dark(Qt::black), faint(0xc0, 0xc0, 0xc0);
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                               QPalette::AlternateBase, QPalette::ToolTipBase})
            desktop.setColor(role, dark);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                               QPalette::ToolTipText, QPalette::BrightText})
            desktop.setColor(role, light);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            desktop.setColor(QPalette::Disabled, role, faint);
        desktop.setColor(QPalette::Light, light);
        desktop.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
        desktop.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));
        desktop.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
        desktop.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
        desktop.setColor(QPalette::HighlightedText, dark);
        return desktop;
    }

private:
    const QPalette m_saved;
};

// A window registered with a colour manager: every widget created below it
// carries the window's palette record and restyles from it.
struct ThemedWindow
{
    explicit ThemedWindow(int kind = 1) { theme.colorManager()->registerWidget(&window, kind); }

    ColorManager* colors() { return theme.colorManager(); }
    CustomPalettePointer record() const { return customPalette(&window); }

    void setHighContrast(bool on) { setDesktopHighContrast(colors(), on); }

    ThemeModel theme;
    QWidget window;
};

// Shows a window and makes it the active one (keyboard focus needs that).
inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Counts the resize events of the objects it watches.
class ResizeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// The widget set's sizes are given for a 14-pixel font.
inline void useReferenceFont(int pixels = 14)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    QApplication::setFont(font);
}

inline QImage grabImage(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// What the widget paints itself, on a transparent background.
inline QImage paintedImage(QWidget* widget)
{
    widget->ensurePolished();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Colour of a pixel, alpha ignored.
inline QColor rgbAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

inline bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// The first column from `from` on with a clearly opaque pixel; -1 for none.
inline int leftmostOpaque(const QImage& image, int from = 0)
{
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 100)
                return x;
        }
    }
    return -1;
}

// Pixels of `color` (within a small tolerance for antialiasing) in `area`.
inline int countColor(const QImage& image, const QColor& color, const QRect& area, int tolerance = 24)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 200 && qAbs(qRed(p) - color.red()) <= tolerance &&
                qAbs(qGreen(p) - color.green()) <= tolerance && qAbs(qBlue(p) - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace orvtest
