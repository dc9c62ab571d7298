#pragma once

#include <QObject>

class ColorManager;
class FontManager;

// Owner of the colour and the font manager, each created on first use.
class ThemeModel : public QObject
{
    Q_OBJECT

public:
    explicit ThemeModel(QObject* parent = nullptr);

    FontManager* fontManager();
    ColorManager* colorManager();

private:
    FontManager* m_fontManager = nullptr;
    ColorManager* m_colorManager = nullptr;
};
