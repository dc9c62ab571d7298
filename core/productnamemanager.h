#pragma once

#include <QObject>
#include <QString>

// The product's display name, which depends on the installed edition.
class ProductNameManager : public QObject
{
    Q_OBJECT

public:
    // Whether it exists tells the edition; its content is never read.
    static QString defaultMarkerPath() { return QStringLiteral("/var/opt/orvanix/lib/foundry"); }

    explicit ProductNameManager(QObject* parent = nullptr, const QString& markerPath = defaultMarkerPath());

    QString productName() const { return m_productName; }
    bool isFoundryEdition() const;
    void updateProductName();

private:
    QString m_markerPath;
    QString m_productName;
};
