/*
 * Each getter builds its manager on the first call, passing the model to the constructor, and
 * returns the same pointer afterwards.
 */
#include "ui/thememodel.h"

#include "ui/colormanager.h"
#include "ui/fontmanager.h"

ThemeModel::ThemeModel(QObject* parent)
    : QObject(parent)
{
}

FontManager* ThemeModel::fontManager()
{
    if (!m_fontManager)
        m_fontManager = new FontManager(this);
    return m_fontManager;
}

ColorManager* ThemeModel::colorManager()
{
    if (!m_colorManager)
        m_colorManager = new ColorManager(this);
    return m_colorManager;
}
