/*
 * Checks that the product name follows a marker path: the plain name when nothing is there, the
 * Foundry name when anything is. The marker is looked up and the name translated while the manager
 * is built, and the result is kept until updateProductName() looks again. The tests rely on this
 * by changing the marker or the translator after construction.
 */
#include "core/productnamemanager.h"

#include "tests/support/tempdir.h"

#include <QTest>
#include <QTranslator>

namespace {

class FrenchNames : public QTranslator
{
public:
    // A translator that has loaded no file counts as empty; this one answers without a file, so it
    // says otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string means no translation here, so other contexts keep their source text.
        if (qstrcmp(context, "ProductNameManager") != 0)
            return QString();
        return QStringLiteral("fr:") + QString::fromUtf8(sourceText);
    }
};

} // namespace

class tst_ProductNameManager : public QObject
{
    Q_OBJECT

private slots:
    void defaultMarker()
    {
        QCOMPARE(ProductNameManager::defaultMarkerPath(), QStringLiteral("/var/opt/orvanix/lib/foundry"));
    }

    void followsMarker_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("absent") << "absent" << "Orvane for Linux";
        QTest::newRow("empty file") << "file" << "Orvane Foundry";
        QTest::newRow("directory") << "dir" << "Orvane Foundry";
        // A link to nothing counts as present too, so the lookup must see the link itself;
        // QFile::exists() would follow it and say no.
        QTest::newRow("dangling link") << "link" << "Orvane Foundry";
    }
    void followsMarker()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        const orvtest::TempDir dir;
        const QString marker = dir.filePath(QStringLiteral("lib/foundry"));
        if (kind == QLatin1String("file"))
            dir.write(QStringLiteral("lib/foundry"), QByteArray());
        else if (kind == QLatin1String("dir"))
            dir.mkdir(QStringLiteral("lib/foundry"));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.mkdir(QStringLiteral("lib")) + "/foundry"));

        const ProductNameManager manager(nullptr, marker);
        QCOMPARE(manager.isFoundryEdition(), kind != QLatin1String("absent"));
        QCOMPARE(manager.productName(), name);
    }

    void nameIsFixedUntilUpdated()
    {
        const orvtest::TempDir dir;
        const QString marker = dir.filePath(QStringLiteral("foundry"));
        ProductNameManager manager(nullptr, marker);
        dir.write(QStringLiteral("foundry"), "ignored content");
        QCOMPARE(manager.productName(), QStringLiteral("Orvane for Linux"));
        manager.updateProductName();
        QCOMPARE(manager.productName(), QStringLiteral("Orvane Foundry"));
    }

    void translated()
    {
        FrenchNames names;
        QCoreApplication::installTranslator(&names);
        const ProductNameManager manager(nullptr, QStringLiteral("/no/such/marker"));
        // Removed before the name is read: the prefix expected below can only come from a
        // translation made in the constructor.
        QCoreApplication::removeTranslator(&names);
        QCOMPARE(manager.productName(), QStringLiteral("fr:Orvane for Linux"));
    }
};

QTEST_GUILESS_MAIN(tst_ProductNameManager)
#include "tst_productnamemanager.moc"
