#include "standin/configd/defaultconfigs.h"

#include "orvane-proto/textform.h"
#include "standin/standinlog.h"

#include <QDir>
#include <QFile>

// Resources of a static library must be registered by hand, outside any namespace.
static void initDefaultConfigResources()
{
    Q_INIT_RESOURCE(defaultconfigs);
}

namespace orv {

namespace {
QMap<int, ov::AppConfig> loadDefaultConfigs()
{
    initDefaultConfigResources();
    QMap<int, ov::AppConfig> configs;
    const QDir dir(QStringLiteral(":/standin/config"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        ov::AppConfig config;
        std::string error;
        if (!file.open(QIODevice::ReadOnly) || !parseTextForm(file.readAll().toStdString(), &config, &error)) {
            // Built in and checked by the fixture tests, so this is a build fault.
            qCCritical(lcStandin()).noquote() << "default configuration" << name << "does not load:"
                                              << QString::fromStdString(error);
            continue;
        }
        configs.insert(config.app(), config);
    }
    return configs;
}
} // namespace

const QMap<int, ov::AppConfig>& defaultConfigs()
{
    static const QMap<int, ov::AppConfig> configs = loadDefaultConfigs();
    return configs;
}

} // namespace orv
