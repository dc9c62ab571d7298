#include "core/productnamemanager.h"

#include <QFileInfo>

ProductNameManager::ProductNameManager(QObject* parent, const QString& markerPath)
    : QObject(parent)
    , m_markerPath(markerPath)
{
    updateProductName();
}

bool ProductNameManager::isFoundryEdition() const
{
    // A file, a directory or a link: anything at that path marks the edition.
    const QFileInfo marker(m_markerPath);
    return marker.exists() || marker.isSymLink();
}

void ProductNameManager::updateProductName()
{
    m_productName = isFoundryEdition() ? tr("Orvane Foundry") : tr("Orvane for Linux");
}
