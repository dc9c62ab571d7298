// What the programs do with the schemas at start builds no descriptor (each
// schema file's costs milliseconds): the extension self-check, and the first
// configurations and statuses arriving into the models' empty copies and the
// same again. A real change asks the comparison by reflection, which builds
// them then. One process, one function: what was built stays built.
#include "components/appconfigmodel.h"
#include "components/appinfomodel.h"
#include "orvane-proto/schemacheck.h"

#include "allschemas.h"
#include "linux_gui_config.pb.h"
#include "root_config.pb.h"
#include "se_appinfo.pb.h"

#include <google/protobuf/descriptor.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The schema files whose descriptors have been built.
QStringList builtSchemaFiles()
{
    QStringList built;
    for (const char* file : orv::kSchemaFiles) {
        if (google::protobuf::DescriptorPool::generated_pool()->InternalIsFileLoaded(file))
            built << QString::fromLatin1(file);
    }
    return built;
}

} // namespace

class tst_StartDescriptors : public QObject
{
    Q_OBJECT

private slots:
    void startBuildsNoDescriptors()
    {
        QCOMPARE(builtSchemaFiles(), QStringList());
        QVERIFY(orv::unregisteredComponentExtensions().empty());

        AppConfigModel configs;
        QSignalSpy guiChanged(&configs, &AppConfigModel::linuxGUIConfigChanged);
        QSignalSpy rootChanged(&configs, &AppConfigModel::rootConfigChanged);
        ov::AppConfig config;
        config.set_app(ov::APP_LINUX_GUI);
        config.MutableExtension(ov::linux_gui_config)->set_check_emails(true);
        config.MutableExtension(ov::linux_gui_config)->set_scan_timeout(3000);
        config.MutableExtension(ov::configd_config);
        configs.onConfigReceived(config, 1);
        configs.onConfigReceived(config, 2);
        QCOMPARE(guiChanged.count(), 1);
        QCOMPARE(rootChanged.count(), 0);

        AppInfoModel infos;
        QSignalSpy seChanged(&infos, &AppInfoModel::seInfoChanged);
        ov::AppInfo info;
        info.set_app(ov::APP_SCAN_ENGINE);
        info.set_pid(1);
        info.MutableExtension(ov::se_info)->set_core_engine_version("11.1");
        infos.onInfoReceived(info);
        infos.onInfoReceived(info);
        QCOMPARE(seChanged.count(), 1);

        QCOMPARE(builtSchemaFiles(), QStringList());

        // A change: the comparison by reflection decides, and builds them.
        config.MutableExtension(ov::linux_gui_config)->set_check_emails(false);
        configs.onConfigReceived(config, 3);
        QCOMPARE(guiChanged.count(), 2);
        QVERIFY(builtSchemaFiles().contains(QStringLiteral("linux_gui_config.proto")));
    }
};

QTEST_GUILESS_MAIN(tst_StartDescriptors)
#include "tst_startdescriptors.moc"
