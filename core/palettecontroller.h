#pragma once

#include <QObject>
#include <QPalette>

// The application's palette and whether the desktop theme is dark: light
// window text, which has too little contrast against white, means dark.
class PaletteController : public QObject
{
    Q_OBJECT

public:
    explicit PaletteController(const QPalette& palette, QObject* parent = nullptr);

    void setPalette(const QPalette& palette);
    QPalette palette() const { return m_palette; }
    bool isDarkTheme() const { return m_darkTheme; }

private:
    void updateDarkTheme();

    QPalette m_palette;
    bool m_darkTheme = false;
};
