/*
 * Runs the configuration fixtures on disk through the text-form parser. Files under "default" and
 * "exotic" must parse into an AppConfig with its component number and the one matching extension,
 * and files under "broken" must be refused with a message. The extensions registered in the
 * generated pool serve as the list of components, so linking in another configuration calls for a
 * fixture of each complete kind.
 */
#include "orvane-proto/redact.h"
#include "orvane-proto/textform.h"

#include "application.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QTest>

namespace pb = google::protobuf;

namespace {

const QString kFixtures = QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/config");

// Returns full paths sorted by file name. A directory that does not exist gives an empty list, not
// an error.
QStringList fixtures(const QString& kind)
{
    QStringList paths;
    const QDir dir(kFixtures + QLatin1Char('/') + kind);
    for (const QString& name : dir.entryList({QStringLiteral("*.txtpb")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// An unreadable file gives an empty string, the same as an empty file, so callers that expect a
// parse failure have to check for emptiness first.
std::string readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The configuration extensions that an AppConfig can carry.
std::vector<const pb::FieldDescriptor*> configExtensions()
{
    std::vector<const pb::FieldDescriptor*> all;
    pb::DescriptorPool::generated_pool()->FindAllExtensions(ov::AppConfig::descriptor(), &all);
    return all;
}

} // namespace

class tst_ConfigFixtures : public QObject
{
    Q_OBJECT

private slots:
    void completeFixturesLoad_data()
    {
        QTest::addColumn<QString>("path");
        // The kind is part of the row name because both directories hold files of the same name.
        for (const QString& kind : {QStringLiteral("default"), QStringLiteral("exotic")}) {
            for (const QString& path : fixtures(kind))
                QTest::newRow(qPrintable(kind + QLatin1Char('/') + QFileInfo(path).fileName())) << path;
        }
    }

    // Each loads whole, holds exactly the extension of its component, and is
    // named after that component's section.
    void completeFixturesLoad()
    {
        QFETCH(QString, path);
        ov::AppConfig config;
        std::string error;
        QVERIFY2(orv::parseTextForm(readText(path), &config, &error), error.c_str());

        std::vector<const pb::FieldDescriptor*> present;
        config.GetReflection()->ListFields(config, &present);
        QCOMPARE(int(present.size()), 2);
        // ListFields orders by field number, so the extension can come before or after `app`,
        // depending on its number.
        const pb::FieldDescriptor* ext = present.front()->is_extension() ? present.front() : present.back();
        QVERIFY(ext->is_extension());
        // The extension's field number doubles as the component's value in the `app` enumeration;
        // this equality keeps the two numberings in step.
        QCOMPARE(ext->number(), int(config.app()));
        const QString section = QString::fromStdString(ext->message_type()->options().GetExtension(ov::ini_section));
        QCOMPARE(QFileInfo(path).baseName(), section.toLower());

        // No fixture value that stands for a secret reaches a dump.
        QVERIFY(!QString::fromStdString(orv::redactedText(config)).contains(QLatin1String("not-a-secret")));
    }

    void brokenFixturesFail_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : fixtures(QStringLiteral("broken")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void brokenFixturesFail()
    {
        QFETCH(QString, path);
        const std::string text = readText(path);
        // Without this check a missing file would read as empty text, fail to parse and pass as a
        // broken fixture.
        QVERIFY(!text.empty());
        ov::AppConfig config;
        std::string error;
        QVERIFY(!orv::parseTextForm(text, &config, &error));
        QVERIFY(!error.empty());
    }

    // Every configuration that the programs carry has both fixtures.
    void everyComponentCovered()
    {
        const QStringList defaults = fixtures(QStringLiteral("default"));
        const QStringList exotics = fixtures(QStringLiteral("exotic"));
        for (const pb::FieldDescriptor* ext : configExtensions()) {
            // The expected file name is the section name in lower case plus the suffix, the same
            // rule that completeFixturesLoad checks from the file's side.
            const QString name = QString::fromStdString(ext->message_type()->options().GetExtension(ov::ini_section)).toLower()
                + QLatin1String(".txtpb");
            QVERIFY2(defaults.contains(kFixtures + QLatin1String("/default/") + name), qPrintable(name));
            QVERIFY2(exotics.contains(kFixtures + QLatin1String("/exotic/") + name), qPrintable(name));
        }
    }

    void errorNamesThePlace()
    {
        ov::AppConfig config;
        std::string error;
        // The refused value stands on the second line of the text, hence the "2:" expected at the
        // start of the message.
        QVERIFY(!orv::parseTextForm("app: APP_CONFIGD\n[ov.configd_config] { log_level: LOG_LEVEL_TRACE }\n", &config, &error));
        QVERIFY2(QString::fromStdString(error).startsWith(QLatin1String("2:")), error.c_str());
        // Empty text has no position to report; it fails because `app` is missing, and the message
        // has to name that field.
        QVERIFY(!orv::parseTextForm("", &config, &error));
        QVERIFY2(QString::fromStdString(error).contains(QLatin1String("app")), error.c_str());
    }
};

QTEST_GUILESS_MAIN(tst_ConfigFixtures)
#include "tst_config_fixtures.moc"
