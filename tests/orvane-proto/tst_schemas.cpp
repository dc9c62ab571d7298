/*
 * Tests the whole set of protobuf schemas and the small helper functions built on them. Most tests
 * are tables: a row names a message type and gives text or hex bytes, the test creates that type
 * by name, encodes or parses it and compares bytes, equality or the path of a missing field. The
 * tables cover exact encodings, incomplete messages, undeclared enumeration numbers and input in
 * unusual order. The rest compares the descriptors with the lists kept in code, and checks content
 * comparison, threat operations and time rounding.
 */
#include "messagefiller.h"

#include "core/framework/cf_proto_enum_cast.h"
#include "orvane-proto/samecontent.h"
#include "orvane-proto/schemacheck.h"
#include "orvane-proto/threatops.h"
#include "orvane-proto/timeunits.h"

#include "allschemas.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace pb = google::protobuf;

namespace orvtest {
// False is taken to mean that the machine has no X11 headers; after true, the string is expected
// to hold the full name of the message type None.
bool closureWithX11(std::string* noneMessage);
}
using orvtest::fromText;
using orv::schematest::toHex;

namespace {

std::unique_ptr<pb::Message> newMessage(const QString& type)
{
    return orv::schematest::newMessage(type.toStdString());
}

std::string unhex(const QString& text)
{
    return orv::schematest::hex(text.toLatin1().constData());
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Compares the stored bits, because == calls 0.0 and -0.0 equal and a NaN unequal to itself.
bool bitEqual(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

class tst_Schemas : public QObject
{
    Q_OBJECT

private slots:
    void everyFileLoadsWithItsPrefix()
    {
        const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
        for (const char* name : orv::kSchemaFiles) {
            const pb::FileDescriptor* file = pool->FindFileByName(name);
            QVERIFY2(file, name);
            QCOMPARE(q(file->syntax() == pb::FileDescriptor::SYNTAX_PROTO2 ? "proto2" : "other"), QStringLiteral("proto2"));
            const QString package = q(file->package());
            // Package and prefix go in fixed pairs, ov with ORV, fc with FCh and cx with CXa; a
            // file without a package must have no prefix, and any other package fails here.
            const QString prefix = q(file->options().objc_class_prefix());
            if (package == QLatin1String("ov"))
                QCOMPARE(prefix, QStringLiteral("ORV"));
            else if (package == QLatin1String("fc"))
                QCOMPARE(prefix, QStringLiteral("FCh"));
            else if (package == QLatin1String("cx"))
                QCOMPARE(prefix, QStringLiteral("CXa"));
            else
                QVERIFY2(package.isEmpty() && prefix.isEmpty(), name);
        }
    }

    void closureCompilesBeforeX11()
    {
        std::string none;
        if (!orvtest::closureWithX11(&none))
            QSKIP("no X11 headers on this machine");
        // X11 defines None as a macro, which would break a message type of that name if its header
        // came first; the name read back shows that the type survived.
        QCOMPARE(q(none), QStringLiteral("ov.FwMarkOptional.None"));
    }

    void fullyPopulatedRoundTrip_data()
    {
        QTest::addColumn<QString>("type");
        const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
        for (const char* name : orv::kSchemaFiles) {
            const pb::FileDescriptor* file = pool->FindFileByName(name);
            // Only types declared at the top level of a file get a row; a nested type is reached
            // just where a field uses it.
            for (int i = 0; i < file->message_type_count(); ++i) {
                const std::string full = file->message_type(i)->full_name();
                QTest::newRow(full.c_str()) << q(full);
            }
        }
    }

    void fullyPopulatedRoundTrip()
    {
        QFETCH(QString, type);
        auto message = newMessage(type);
        QVERIFY(message);
        orvtest::fillMessage(message.get());
        // Strict parsing below needs each required field, so a gap left by the filler is reported
        // here by its path and not as a vague parse failure.
        QVERIFY2(message->IsInitialized(), message->InitializationErrorString().c_str());
        const std::string bytes = message->SerializeAsString();

        auto back = newMessage(type);
        QVERIFY(back->ParseFromString(bytes));
        // This looks at the outermost message only; the equality and byte checks below take in the
        // nested ones.
        QCOMPARE(back->GetReflection()->GetUnknownFields(*back).field_count(), 0);
        QVERIFY(pb::util::MessageDifferencer::Equals(*message, *back));
        QCOMPARE(toHex(back->SerializeAsString()), toHex(bytes));
    }

    void doublesAndWideIntegersExact()
    {
        // The values sit at the edges of their types: 4.9e-324 is the smallest positive double,
        // 18446744073709551615 the largest 64-bit number, and 4294967296 and 4294967297 no longer
        // fit in 32 bits.
        auto stat = fromText("ov.AppStat",
                             "app: APP_CONFIGD pid: 1 "
                             "[ov.root_stat] { scan_load_average { origin: APP_LINUX_CORVEL "
                             "files_scanned { av_1min: 0.1 av_5min: -0.0 av_15min: 4.9e-324 } "
                             "bytes_scanned { av_1min: 1e308 av_5min: 0 av_15min: 0 } "
                             "cache_hit_files { av_1min: 0 av_5min: 0 av_15min: 0 } "
                             "errors { av_1min: 0 av_5min: 0 av_15min: 0 } } "
                             "scan_total { origin: APP_GATED files_scanned: 18446744073709551615 errors: 4294967296 "
                             "cured: 0 quarantined: 0 deleted: 0 viruses { type: SE_HACKTOOL count: 4294967297 } } }");
        QVERIFY(stat);
        ov::AppStat back;
        QVERIFY(back.ParseFromString(stat->SerializeAsString()));
        const ov::RootAppStat& root = back.GetExtension(ov::root_stat);
        const ov::LoadAverage& files = root.scan_load_average(0).files_scanned();
        QVERIFY(bitEqual(files.av_1min(), 0.1));
        QVERIFY(bitEqual(files.av_5min(), -0.0));
        QVERIFY(bitEqual(files.av_15min(), 4.9e-324));
        QVERIFY(bitEqual(root.scan_load_average(0).bytes_scanned().av_1min(), 1e308));
        QCOMPARE(root.scan_total(0).files_scanned(), UINT64_MAX);
        // Cut to 32 bits these two would read 0 and 1, so a counter declared too narrow would show
        // up here.
        QCOMPARE(root.scan_total(0).errors(), uint64_t(1) << 32);
        QCOMPARE(root.scan_total(0).viruses(0).count(), (uint64_t(1) << 32) + 1);
    }

    // Byte sequences both ways: the text form encodes to the bytes, and the
    // bytes decode to a message equal to it.
    void goldenBytes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // goldenBytes compares this column as plain text with the output of toHex, so spacing and
        // letter case count as much as the digits.
        QTest::addColumn<QString>("bytes");
        QTest::newRow("report: object only") << "ov.ScanReport" << "object: 'a'" << "0a 01 61";
        // 80 01 is the key 128, or 16 * 8 + 0: field 16 as a varint, with the value 1 behind it.
        QTest::newRow("report: cloud") << "ov.ScanReport" << "object: '' cloud: true" << "0a 00 80 01 01";
        // The item is itself a block of two bytes, an empty object, behind key A2 01, which is 162
        // or 20 * 8 + 2.
        QTest::newRow("report: item") << "ov.ScanReport" << "object: '' item { object: '' }" << "0a 00 a2 01 02 0a 00";
        QTest::newRow("report: log") << "ov.ScanReport" << "object: '' log: 'z'" << "0a 00 aa 01 01 7a";
        // Key B1 01 is 177, 22 * 8 + 1, eight fixed bytes. The double 1.0 is 3FF0000000000000 and
        // is written lowest byte first.
        QTest::newRow("report: user_time") << "ov.ScanReport" << "object: '' user_time: 1"
                                           << "0a 00 b1 01 00 00 00 00 00 00 f0 3f";
        QTest::newRow("report: system_time") << "ov.ScanReport" << "object: '' system_time: 1"
                                             << "0a 00 b9 01 00 00 00 00 00 00 f0 3f";
        // Each element repeats the key 90 03, 400 or 50 * 8. nonCanonicalInput_data has the packed
        // spelling of the same list, with key 92 03.
        QTest::newRow("report: packer_type unpacked") << "ov.ScanReport" << "object: '' packer_type: 1 packer_type: 2"
                                                      << "0a 00 90 03 01 90 03 02";
        QTest::newRow("report: archive_type") << "ov.ScanReport" << "object: '' archive_type: 1" << "0a 00 98 03 01";
        QTest::newRow("report: se_version") << "ov.ScanReport" << "object: '' se_version: 'v'" << "0a 00 b2 04 01 76";
        QTest::newRow("report: core_engine_version") << "ov.ScanReport" << "object: '' core_engine_version: 'v'"
                                                     << "0a 00 ba 04 01 76";
        QTest::newRow("report: virus_records") << "ov.ScanReport" << "object: '' virus_records: 1" << "0a 00 c0 04 01";
        QTest::newRow("report: base_stamp") << "ov.ScanReport" << "object: '' base_stamp: 1" << "0a 00 c8 04 01";
        QTest::newRow("report: fork_pid") << "ov.ScanReport" << "object: '' fork_pid: 1" << "0a 00 80 05 01";
        QTest::newRow("update: only use_global_system") << "ov.UpdateInfo" << "use_global_system: true" << "08 01";
        // The false values appear because they were set, and so does the empty base_info as a key
        // with length 0. version_info takes six bytes: two empty texts and one flag, two bytes
        // each.
        QTest::newRow("update: base_info and version_info")
            << "ov.UpdateInfo"
            << "use_global_system: false base_info {} version_info { version: '' news_url: '' current_version_outdated: false }"
            << "08 00 a2 01 00 aa 01 06 0a 00 12 00 18 00";
        QTest::newRow("update: file lists in order")
            << "ov.UpdateResult"
            << "attempt_id: 1 time: 2 exit_code: EC_OK updated_files: 'a' updated_files: 'b' removed_files: 'c' originator: APP_LINUX_GUI"
            << "08 01 10 02 18 00 22 01 61 22 01 62 2a 01 63 38 c8 01";
        QTest::newRow("device event: empty") << "ov.DeviceEvent" << "" << "";
        QTest::newRow("device event: serial") << "ov.DeviceEvent" << "serial: 1" << "a0 01 01";
        QTest::newRow("device control error")
            << "ov.DeviceControlError" << "tag: LIBRARY_SOCKET_NOT_FOUND deviced_release_version: 'x' preload_release_version: 'y'"
            << "08 01 52 01 78 a2 06 01 79";
        QTest::newRow("badusb keycombo unpacked") << "ov.BadUSBEvent"
                                                  << "instance_id: '' state: DEVICE_ALLOWED expected_keycombo: 4 expected_keycombo: 5"
                                                  << "0a 00 10 02 18 04 18 05";
        // The default of 512 is not sent, so both sides have to agree on it; changing it in the
        // schema would alter the meaning of messages already written this way.
        QTest::newRow("disk: default sector size not written")
            << "ov.Disk" << "dev_path: '' cylinders: 1 heads: 2 sectors: 3 size: 4" << "0a 00 10 01 18 02 20 03 28 04";
        QTest::newRow("disk: sector size 4096")
            << "ov.Disk" << "dev_path: '' cylinders: 1 heads: 2 sectors: 3 size: 4 sector_size: 4096"
            << "0a 00 10 01 18 02 20 03 28 04 48 80 20";
        // 2^32 + 1 shows that the counter is 64 bits wide: 81 carries the 1, three bytes of 80
        // carry nothing, and 10 is 16 * 2^28.
        QTest::newRow("gated intercept counters") << "ov.GateDInterceptStat" << "base: 1 in: 4294967297 out: 3"
                                                  << "08 01 10 81 80 80 80 10 18 03";
        QTest::newRow("gated client counters") << "ov.GateDClientStat" << "base: 1 in: 4294967297 out: 3"
                                               << "08 01 10 81 80 80 80 10 18 03";
        // 1000 is 104 + 7 * 128, hence E8 07. The three false flags are written out, so the
        // receiver sees an explicit no and not an unset field.
        QTest::newRow("scan info options, false values explicit")
            << "fc.ScanInfoOptions" << "progress_interval_ms: 1000 report_clean: false report_errors: false report_threats: false"
            << "08 e8 07 18 00 20 00 28 00";
        QTest::newRow("threat op request")
            << "fc.ClientMessage" << "tag: THREAT_OP_REQUEST serial: 1 threat_id: 5 op: THREAT_OP_CURE_OR_DELETE origin: APP_LINUX_GUI pid: 7"
            << "08 0c 10 01 50 05 b0 01 04 f0 01 c8 01 f8 01 07";
        QTest::newRow("agent: subscribe to show notifications") << "cx.ClientMessage" << "tag: SUBSCRIBE_TO_SHOW_NOTIFICATIONS" << "08 01";
        QTest::newRow("agent: remove all") << "cx.ClientMessage" << "tag: REMOVE_NOTIFICATIONS_ALL" << "08 06";
        QTest::newRow("agent: subscribe to admin messages") << "cx.ClientMessage" << "tag: SUBSCRIBE_TO_ADMIN_MESSAGES" << "08 0d";
        // The text names incident first, but cx_data is field 80, key 82 05, and incident field
        // 92, key E2 05, so cx_data is written first.
        QTest::newRow("configd: wire order follows numbers")
            << "ov.Public2ConfigdMessage" << "tag: CONNECT_TO_CX_REQUEST incident { origin: APP_GATED origin_pid: 1 } cx_data { }"
            << "08 50 82 05 00 e2 05 04 08 29 10 01";
        QTest::newRow("configd: revoke at shutdown, tag alone") << "ov.Public2ConfigdMessage" << "tag: REVOKE_TOKEN_REQUEST" << "08 7a";
        QTest::newRow("configd: 43 sets options") << "ov.Public2ConfigdMessage" << "tag: SET_LEXMAP_REQUEST" << "08 2b";
        // The same two bytes as in the row above: 43 has one meaning in a request and another in
        // an answer, so the bytes say nothing until the message type is known.
        QTest::newRow("configd: 43 notifies options") << "ov.Configd2PublicMessage" << "tag: LEXMAP_NOTIFICATION" << "08 2b";
        QTest::newRow("incident: record of no kind") << "ov.NetIncident" << "origin: APP_GATED origin_pid: 9" << "08 29 10 09";
    }

    void goldenBytes()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, bytes);
        auto built = fromText(type, text);
        QVERIFY(built);
        QVERIFY2(built->IsInitialized(), built->InitializationErrorString().c_str());
        QCOMPARE(QString(toHex(built->SerializeAsString())), bytes);

        auto parsed = newMessage(type);
        // The row's bytes are parsed and not those just written, so the table is tested on its own
        // in the reading direction.
        QVERIFY(parsed->ParseFromString(unhex(bytes)));
        QVERIFY(pb::util::MessageDifferencer::Equals(*built, *parsed));
    }

    // A required field missing anywhere in the tree fails the strict parse of
    // the whole envelope; the partial parse keeps every byte of it.
    void missingRequiredFieldAnywhere_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // The path is compared in full, and the library lists several missing fields joined by
        // commas, so each row has to leave out exactly one required field.
        QTest::addColumn<QString>("missing");
        QTest::newRow("virus name in a scan report")
            << "fc.ServerMessage"
            << "tag: SCAN_INFO_NOTIFICATION info { task_id: 1 state: SCAN_STATE_RUNNING "
               "report { scanreport { object: 'x' item { object: 'y' virus { type: SE_ADWARE } } } } }"
            << "info[0].report[0].scanreport.item[0].virus[0].name";
        QTest::newRow("disk geometry")
            << "fc.ServerMessage" << "tag: ENUMERATE_DISKS_RESPONSE disks { dev_path: '/dev/sda' cylinders: 1 sectors: 3 size: 4 }"
            << "disks[0].heads";
        QTest::newRow("quarantine entry id")
            << "fc.ServerMessage" << "tag: QUARANTINE_NOTIFICATION qentry_ids { file_id: 3 entry_id: 'e' }"
            << "qentry_ids[0].chunk_id";
        // A name in parentheses is an extension. The first rule is complete, so the report has to
        // point at rule[1], and a single incomplete rule is enough to fail the notification.
        QTest::newRow("rule without action in a configuration notification")
            << "ov.Configd2PublicMessage"
            << "tag: CONFIG_NOTIFICATION config_revision: 7 config { app: APP_LINUX_FIREWALL [ov.linux_firewall_config] { "
               "rule_set2 { rule { action { pass { } } } rule { condition { divert: D_OUTPUT } } } } }"
            << "config.(ov.linux_firewall_config).rule_set2.rule[1].action";
        QTest::newRow("status report without pid")
            << "ov.Configd2PublicMessage" << "tag: APPINFO_NOTIFICATION appinfo { app: APP_CONFIGD pid: 1 } appinfo { app: APP_GATED }"
            << "appinfo[1].pid";
        QTest::newRow("http block direction")
            << "ov.NetIncident" << "origin: APP_GATED origin_pid: 4 "
               "http_block { url: 'http://x/' bytes_passed_over: 512 category: UC_INFECTION_SOURCE }"
            << "http_block.direction";
        QTest::newRow("notification paging key")
            << "cx.ClientMessage" << "tag: LOAD_NOTIFICATIONS serial: 1 notification_gt { uuid: 'u' server: 's' subject: 'x' body: 'b' "
               "type: CX_ALERT_INFECTION timestamp: 1 station_id: 'i' station_name: 'n' station_ip: 'p' }"
            << "notification_gt.is_read";
        QTest::newRow("agent status config mode")
            << "ov.AppInfo" << "app: APP_CXAGENT pid: 5 [ov.cxagent_info] { log { time: 1 endpoint: 'srv' connected_ok: true } }"
            << "(ov.cxagent_info).config_mode";
        QTest::newRow("installed component section")
            << "ov.AppInfo"
            << "app: APP_CONFIGD pid: 1 [ov.root_info] { config_mode: CONFIG_MODE_SPECIFIED "
               "installed_app { app: APP_UPDATE exe_path: '/u' install_time: 1 } }"
            << "(ov.root_info).installed_app[0].ini_section";
        QTest::newRow("gate daemon client counters")
            << "ov.AppStat" << "app: APP_GATED pid: 2 [ov.gated_stat] { stat { base: 1 in: 2 out: 3 } }"
            << "(ov.gated_stat).connections";
        QTest::newRow("update originator")
            << "ov.UpdateInfo" << "use_global_system: true progress { stage: CHECKING attempt_id: 3 }"
            << "progress.originator";
        QTest::newRow("blocked device class")
            << "ov.DeviceEvent"
            << "device_blocked { time: 1 device { instance_id: 'i' friendly_name: 'f' description: 'd' capabilities: 0 } }"
            << "device_blocked.device.class_guid";
        QTest::newRow("quarantine entry file status")
            << "ov.QEntry" << "entry_id: 'e' restore_path: '/x' creation_time: 1 report { object: '/x' }" << "stat";
    }

    void missingRequiredFieldAnywhere()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, missing);
        auto built = fromText(type, text);
        QVERIFY(built);
        // Comes before any parsing, to make sure that the row lacks just what it claims and the
        // strict parse fails for that reason.
        QCOMPARE(q(built->InitializationErrorString()), missing);
        const std::string bytes = built->SerializePartialAsString();

        auto strict = newMessage(type);
        QVERIFY(!strict->ParseFromString(bytes));
        auto partial = newMessage(type);
        QVERIFY(partial->ParsePartialFromString(bytes));
        QVERIFY(pb::util::MessageDifferencer::Equals(*built, *partial));
        QCOMPARE(toHex(partial->SerializePartialAsString()), toHex(bytes));
    }

    // An undeclared number in an enumeration field is kept among the unknown
    // fields and written again; in a required field it fails the envelope.
    void undeclaredEnumNumber_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("bytes");
        // False where the undeclared number stands in a required field: the field then counts as
        // missing. True where it is optional or repeated.
        QTest::addColumn<bool>("parses");
        QTest::newRow("file-check tag 99") << "fc.ServerMessage" << "08 63" << false;
        QTest::newRow("directory entry type 5") << "fc.ServerMessage" << "08 04 2a 04 0a 00 10 05" << false;
        // The bytes are extension 5 holding field 10 with the value 2, then app 5 and pid 1. The
        // outer fields are all right; the unset config_mode inside the extension fails the parse.
        QTest::newRow("config mode 2") << "ov.AppInfo" << "2a 02 50 02 c0 3e 05 c8 3e 01" << false;
        QTest::newRow("virus total type 9")
            << "ov.VirusTotal" << "10 01 08 09" << false;
        QTest::newRow("configd answer tag 42") << "ov.Configd2PublicMessage" << "08 2a" << false;
        QTest::newRow("configd request tag 41") << "ov.Public2ConfigdMessage" << "08 29" << false;
        QTest::newRow("device event state 4 in a notification")
            << "ov.Configd2PublicMessage" << "08 aa 01 d2 0a 06 2a 04 0a 00 10 04" << false;
        QTest::newRow("configd subscription app 11") << "ov.Public2ConfigdMessage" << "08 16 a0 01 0b" << true;
        QTest::newRow("threat op 9") << "fc.ClientMessage" << "08 0c b0 01 09" << true;
        QTest::newRow("scan error 11") << "ov.ScanReport" << "0a 00 38 0b" << true;
        QTest::newRow("quarantine entry origin 11")
            << "ov.QEntry" << "0a 01 65 22 00 28 01 32 02 0a 00 3a 04 08 01 10 02 58 0b" << true;
        // E7 07 is 103 + 7 * 128 = 999. The runlist keeps its known element 1, while 999 moves to
        // the unknown fields without failing the parse.
        QTest::newRow("runlist element 999") << "ov.RootAppInfo" << "10 01 50 00 10 e7 07" << true;
        QTest::newRow("file monitor state 3") << "ov.LinuxCorvelAppInfo" << "08 03" << true;
    }

    // (Inputs put the unknown number last, where re-encoding writes it.)
    void undeclaredEnumNumber()
    {
        QFETCH(QString, type);
        QFETCH(QString, bytes);
        QFETCH(bool, parses);
        const std::string raw = unhex(bytes);
        auto strict = newMessage(type);
        QCOMPARE(strict->ParseFromString(raw), parses);
        auto partial = newMessage(type);
        QVERIFY(partial->ParsePartialFromString(raw));
        QCOMPARE(QString(toHex(partial->SerializePartialAsString())), bytes);
    }

    void undeclaredOptionalEnumReadsUnset()
    {
        fc::ClientMessage message;
        QVERIFY(message.ParseFromString(unhex(QStringLiteral("08 0c b0 01 09"))));
        QVERIFY(!message.has_op());
        // An unset optional enumeration reads as its first value, so op() alone looks like a
        // request to cure. has_op() has to be asked before acting on it.
        QCOMPARE(message.op(), ov::THREAT_OP_CURE);
        QCOMPARE(message.GetReflection()->GetUnknownFields(message).field_count(), 1);

        ov::LinuxCorvelAppInfo corvel;
        QVERIFY(corvel.ParseFromString(unhex(QStringLiteral("08 03"))));
        QVERIFY(!corvel.has_state());
        QCOMPARE(corvel.state(), ov::LCS_LOADING);
    }

    // Non-canonical input (packed lists, unknown elements, fields out of
    // order) parses, and its re-encoding parses to an equal message.
    void nonCanonicalInput_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QString>("canonical");
        // The packed list holds 1, 999 and 200. APP_CONFIGD and APP_LINUX_GUI stay in order and
        // 999 goes to the unknown fields, which nonCanonicalInput discards before it compares with
        // the canonical form.
        QTest::newRow("packed runlist with an unknown element")
            << "ov.RootAppInfo" << "50 00 12 05 01 e7 07 c8 01" << "config_mode: CONFIG_MODE_SPECIFIED runlist: APP_CONFIGD runlist: APP_LINUX_GUI";
        QTest::newRow("packed packer types, fields out of order")
            << "ov.ScanReport" << "92 03 02 01 02 0a 01 61" << "object: 'a' packer_type: 1 packer_type: 2";
        QTest::newRow("packed key combination")
            << "ov.BadUSBEvent" << "1a 02 04 05 10 02 0a 00" << "instance_id: '' state: DEVICE_ALLOWED expected_keycombo: 4 expected_keycombo: 5";
        // The undeclared 18, hex 12, is inside a nested block, so discarding unknown fields has to
        // reach below the top level.
        QTest::newRow("packed url categories with an unknown one")
            << "ov.MailIncident" << "32 04 0a 02 01 12" << "url_categories { url_category: UC_INFECTION_SOURCE }";
        // cylinders is sent as 1 and again as 9 at the end; for a single number the later value
        // replaces the earlier one.
        QTest::newRow("repeated singular field, last wins")
            << "ov.Disk" << "0a 01 61 10 01 18 02 20 03 28 04 10 09" << "dev_path: 'a' cylinders: 9 heads: 2 sectors: 3 size: 4";
    }

    void nonCanonicalInput()
    {
        QFETCH(QString, type);
        QFETCH(QString, bytes);
        QFETCH(QString, canonical);
        auto first = newMessage(type);
        QVERIFY(first->ParseFromString(unhex(bytes)));
        auto again = newMessage(type);
        QVERIFY(again->ParseFromString(first->SerializeAsString()));
        QVERIFY(pb::util::MessageDifferencer::Equals(*first, *again));

        // Apart from unknown elements, the same as the canonical form.
        auto expected = fromText(type, canonical);
        QVERIFY(expected);
        // Comes after the check against again, which wants the unknown fields in place; the
        // canonical text has none of them and would differ.
        first->DiscardUnknownFields();
        QVERIFY(pb::util::MessageDifferencer::Equals(*expected, *first));
    }

    void threatOpDeclarationOrder()
    {
        const pb::EnumDescriptor* ops = ov::ThreatOp_descriptor();
        QList<int> order;
        for (int i = 0; i < ops->value_count(); ++i)
            order << ops->value(i)->number();
        // value(i) goes by declaration, not by number. Number 2 stands fourth, so its index is 3;
        // code that mixes up index and number would pick another operation.
        QCOMPARE(order, (QList<int>{1, 3, 4, 2, 5, 6, 7}));
        QCOMPARE(ops->FindValueByNumber(2)->index(), 3);
        QVERIFY(!ov::ThreatOp_IsValid(0) && !ov::ThreatOp_IsValid(8));
        QVERIFY(!ov::FileAction_IsValid(6) && !ov::QEntryAction_IsValid(5));
        QCOMPARE(q(cf_proto_enum_text(ov::THREAT_OP_CURE_OR_DELETE)), QStringLiteral("Cure or delete"));
        QCOMPARE(q(cf_proto_enum_text(ov::QENTRY_ACTION_CURE)), QStringLiteral("Cure"));
        QCOMPARE(q(cf_proto_enum_text(ov::CONFIG_MODE_FALLBACK)), QStringLiteral("Fallback configuration"));
        QCOMPARE(q(cf_proto_enum_text(ov::SE_ARCH_NO_MEMORY)), QStringLiteral("Not enough memory to process archive"));
        QCOMPARE(q(cf_proto_enum_text(ov::CX_SERVER_REQUESTED_RECONNECT)), QStringLiteral("Server requested reconnection"));
        QCOMPARE(q(cf_proto_enum_text(ov::DEVICE_ALLOWED)), QStringLiteral("DEVICE_ALLOWED"));
    }

    void diskSectorSizeDefault()
    {
        ov::Disk disk;
        QCOMPARE(disk.sector_size(), 512u);
        // Reading the default does not make the field set, so it is not written either, as the
        // first disk row of goldenBytes_data shows.
        QVERIFY(!disk.has_sector_size());
        QVERIFY(ov::Disk::descriptor()->FindFieldByName("sector_size")->has_default_value());
    }

    void declaredDefaults()
    {
        fc::ScanRequest request;
        // Nothing is set on this message, so the getters return what the schema declares. Peers
        // read an absent field this way, which makes a changed default a change of behaviour
        // without any change in the bytes.
        QCOMPARE(request.max_size_to_scan(), UINT64_MAX);
        QCOMPARE(request.max_size_to_extract(), UINT64_MAX);
        QVERIFY(request.heuristic_analysis());
        QCOMPARE(request.archive_max_level(), 8u);
        QCOMPARE(request.max_compression_ratio(), 500u);
        fc::FlowOptions flow;
        // The field of the same name defaults to 8 in ScanRequest and to 0 here; the two must not
        // be swapped for each other.
        QCOMPARE(flow.archive_max_level(), 0u);
        QCOMPARE(flow.scan_timeout_ms(), 30000u);
        fc::ActionSet actions;
        QCOMPARE(actions.on_incurable(), ov::FILE_ACTION_REPORT);
        fc::Handlers handlers;
        // delete is a C++ keyword, so the generated setter has a trailing underscore; the bytes
        // show that it is field 3, key 18.
        handlers.set_delete_(true);
        QCOMPARE(QString(toHex(handlers.SerializeAsString())), QStringLiteral("18 01"));
    }

    // Each component's extension has the component's number, in the envelope
    // and in the configuration message's own option, and the self-check
    // knows every one of them.
    void componentExtensionNumbers()
    {
        const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
        for (const pb::Descriptor* envelope : {ov::AppInfo::descriptor(), ov::AppStat::descriptor(), ov::AppConfig::descriptor()}) {
            std::vector<const pb::FieldDescriptor*> extensions;
            pool->FindAllExtensions(envelope, &extensions);
            for (const pb::FieldDescriptor* ext : extensions) {
                const int number = ext->number();
                QVERIFY2(number == ov::APP_GENERIC || ov::Application_IsValid(number), ext->full_name().c_str());
                // The options read next belong to the extension's message type, so an extension of
                // a plain type has to stop the test before they are reached.
                QVERIFY2(ext->message_type(), ext->full_name().c_str());
                const pb::MessageOptions& options = ext->message_type()->options();
                if (envelope == ov::AppConfig::descriptor()) {
                    QCOMPARE(options.GetExtension(ov::app), number);
                    // RootConfig is the exception: its section is called Root, whereas other
                    // configurations use the display text of the component with the extension's
                    // number.
                    const std::string section = ext->message_type()->full_name() == "ov.RootConfig"
                        ? std::string("Root")
                        : cf_proto_enum_text(ov::Application(number));
                    QCOMPARE(q(options.GetExtension(ov::ini_section)), q(section));
                } else {
                    QVERIFY(!options.HasExtension(ov::app));
                }
                // An extension added to a schema but not to the self-check's list fails here with
                // its name. Name and number both have to match.
                bool listed = false;
                for (const orv::ComponentExtension& known : orv::componentExtensions())
                    listed = listed || (known.name == ext->full_name() && known.number == number);
                QVERIFY2(listed, ext->full_name().c_str());
            }
        }
        QCOMPARE(orv::unregisteredComponentExtensions(), std::vector<std::string>{});
        // The check tells: a field no extension of that envelope has (150),
        // or another component's, does not parse as the extension.
        for (const orv::ComponentExtension& known : orv::componentExtensions()) {
            QVERIFY2(!known.parsesAsExtension(150), known.name);
            // Number 1 is used as the foreign one, except for the component that has 1 itself and
            // is tried with 5.
            QVERIFY2(!known.parsesAsExtension(known.number == 1 ? 5 : 1), known.name);
        }
    }

    // A failed self-check names its cause, what the schema library holds at
    // that number of that envelope: here the central-protection agent's
    // configuration checked at other numbers.
    void componentExtensionProblems_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("problem");
        QTest::newRow("registered") << 5 << "";
        QTest::newRow("a number no extension has") << 150 << "ov.cxagent_config (150): not in the schema library";
        QTest::newRow("another component's number")
            << 201 << "ov.cxagent_config (201): number taken by ov.linux_corvel_config";
    }
    void componentExtensionProblems()
    {
        QFETCH(int, number);
        QFETCH(QString, problem);
        const std::vector<orv::ComponentExtension>& all = orv::componentExtensions();
        const auto cxagent = std::find_if(all.begin(), all.end(), [](const orv::ComponentExtension& known) {
            return std::strcmp(known.name, "ov.cxagent_config") == 0;
        });
        QVERIFY(cxagent != all.end());
        // A copy is changed because the list is shared and other checks need its real numbers.
        orv::ComponentExtension checked = *cxagent;
        checked.number = number;
        QCOMPARE(q(orv::componentExtensionProblem(checked)), problem);
    }

    // What the configuration and status models compare a notification with
    // what they hold by: as MessageDifferencer::Equals with its default
    // settings has it (the same fields set, a default set unlike one left
    // unset, repeated fields in order, the same unknown fields whatever the
    // order of their numbers, 0.0 equal to -0.0), except that the same NaN
    // twice is no change.
    void sameContent_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("same");
        // Kept apart from same because the two comparisons part ways on NaN; the row helper below
        // fills both columns with one value, and the NaN row is added without it.
        QTest::addColumn<bool>("differencerSame");
        const QString gui = QStringLiteral("ov.LinuxGUIConfig");
        const auto row = [&](const char* name, const QString& type, const QByteArray& a, const QByteArray& b,
                             bool same) { QTest::newRow(name) << type << a << b << same << same; };
        const auto hex = [](const char* text) { return QByteArray::fromHex(text); };
        // Should the text fail to parse, the row gets bytes that cannot be parsed either: u
        // announces four bytes, npar, s opens a group, and e announces four more where only d is
        // left. The test then fails instead of comparing two empty messages.
        const auto text = [](const QString& type, const char* content) {
            const std::unique_ptr<pb::Message> message = fromText(type, QString::fromUtf8(content));
            return message ? QByteArray::fromStdString(message->SerializePartialAsString()) : QByteArray("unparsed");
        };
        row("equal", gui, hex("50 02 58 02"), hex("50 02 58 02"), true);
        row("fields in another order", gui, hex("58 02 50 02"), hex("50 02 58 02"), true);
        row("both empty", gui, {}, {}, true);
        row("another value", gui, hex("50 02"), hex("50 03"), false);
        // check_archives false, the field's default.
        row("default set against empty", gui, hex("80 02 00"), {}, false);
        // 80 02 is 256, field 32, with the value 0. Both sides read false there, yet one has it
        // set, which counts as a change.
        row("default set against unset", gui, hex("f0 01 2a 80 02 00"), hex("f0 01 2a"), false);
        row("an unknown field", gui, hex("50 02 90 03 01"), hex("50 02"), false);
        row("unknown fields differ", gui, hex("90 03 01"), hex("90 03 02"), false);
        row("unknown fields in another order", gui, hex("90 03 01 98 03 02"), hex("98 03 02 90 03 01"), true);
        // Order between different unknown numbers does not matter, but the values of one number
        // form a list, and in a list order counts.
        row("one unknown field's values in another order", gui, hex("90 03 01 90 03 02"), hex("90 03 02 90 03 01"),
            false);
        // 9 and 8 are no FileAction: kept as unknown fields, in arrival order.
        row("unknown enum values in another order", gui, hex("50 09 58 08"), hex("58 08 50 09"), true);
        row("repeated in another order", gui, hex("22 03 0a 01 61 22 03 0a 01 62"),
            hex("22 03 0a 01 62 22 03 0a 01 61"), false);
        // A firewall rule's spam score, a float.
        const QString firewall = QStringLiteral("ov.LinuxFirewallConfig");
        // Writes the score as text and not as a C++ number, so that -0 and nan can be given as
        // they stand.
        const auto score = [&](const char* value) {
            const QByteArray rules = QByteArray("rules { rule { condition { total_spam_score_gt: ") + value
                                     + " } action { pass {} } } }";
            return text(firewall, rules.constData());
        };
        row("0.0 against -0.0", firewall, score("0"), score("-0"), true);
        row("0.0 against 0.5", firewall, score("0"), score("0.5"), false);
        // The differencer finds a NaN unequal to itself, which would make
        // every arrival of such a configuration a change.
        QTest::newRow("a NaN sent twice") << firewall << score("nan") << score("nan") << true << false;
        // The linux_gui_config (200) and configd_config (1) extensions.
        const QString envelope = QStringLiteral("ov.AppConfig");
        row("extensions set in another order", envelope, hex("c2 0c 02 50 02 0a 00"), hex("0a 00 c2 0c 02 50 02"),
            true);
        row("extensions differ", envelope, hex("c2 0c 02 50 02 0a 00"), hex("0a 00 c2 0c 02 50 03"), false);
    }
    void sameContent()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, same);
        QFETCH(bool, differencerSame);
        const std::unique_ptr<pb::Message> first = newMessage(type);
        const std::unique_ptr<pb::Message> second = newMessage(type);
        // Partial parsing lets a row hold only the fields it is about, even where a required one
        // is absent.
        QVERIFY(first->ParsePartialFromString(a.toStdString()));
        QVERIFY(second->ParsePartialFromString(b.toStdString()));
        QCOMPARE(orv::sameContent(*first, *second), same);
        // Swapped arguments must give the same answer; a field set only on the second side is easy
        // to overlook when just the first is walked.
        QCOMPARE(orv::sameContent(*second, *first), same);
        QCOMPARE(pb::util::MessageDifferencer::Equals(*first, *second), differencerSame);
    }

    void fileActionsAndThreatOps()
    {
        // Three operations end in FILE_ACTION_CURE, because a file action has no room for what
        // follows a failed cure. The way back through threatOpForFileAction therefore gives plain
        // cure.
        const QList<QPair<ov::ThreatOp, ov::FileAction>> toAction{
            {ov::THREAT_OP_CURE, ov::FILE_ACTION_CURE},
            {ov::THREAT_OP_QUARANTINE, ov::FILE_ACTION_QUARANTINE},
            {ov::THREAT_OP_CURE_OR_QUARANTINE, ov::FILE_ACTION_CURE},
            {ov::THREAT_OP_CURE_OR_DELETE, ov::FILE_ACTION_CURE},
            {ov::THREAT_OP_DELETE, ov::FILE_ACTION_DELETE},
            {ov::THREAT_OP_REPORT, ov::FILE_ACTION_REPORT},
            {ov::THREAT_OP_IGNORE, ov::FILE_ACTION_IGNORE},
        };
        for (const auto& row : toAction)
            QCOMPARE(orv::fileActionForThreatOp(row.first), row.second);
        const QList<QPair<ov::FileAction, ov::ThreatOp>> toOp{
            {ov::FILE_ACTION_CURE, ov::THREAT_OP_CURE},
            {ov::FILE_ACTION_QUARANTINE, ov::THREAT_OP_QUARANTINE},
            {ov::FILE_ACTION_DELETE, ov::THREAT_OP_DELETE},
            {ov::FILE_ACTION_REPORT, ov::THREAT_OP_REPORT},
            {ov::FILE_ACTION_IGNORE, ov::THREAT_OP_IGNORE},
        };
        for (const auto& row : toOp)
            QCOMPARE(orv::threatOpForFileAction(row.first), row.second);

        // Every operation survives being stored as the known-virus pair.
        for (int i = 0; i < ov::ThreatOp_descriptor()->value_count(); ++i) {
            // Goes through the number, as the index i is the place in the declaration; ThreatOp(i)
            // would be wrong from the start, since i begins at 0.
            const auto op = ov::ThreatOp(ov::ThreatOp_descriptor()->value(i)->number());
            const orv::KnownVirusActions stored = orv::knownVirusActionsForThreatOp(op);
            const bool composite = op == ov::THREAT_OP_CURE_OR_QUARANTINE || op == ov::THREAT_OP_CURE_OR_DELETE;
            // Only the two composite operations store a second action. For the others it stays
            // unset, and the comparison below then has to work with the default reading.
            QCOMPARE(stored.onIncurable.has_value(), composite);
            // An unset on_incurable reads as the first value, cure.
            QCOMPARE(orv::threatOpForKnownVirus(stored.onKnownVirus, stored.onIncurable.value_or(ov::FILE_ACTION_CURE)), op);
        }
        const orv::KnownVirusActions cod = orv::knownVirusActionsForThreatOp(ov::THREAT_OP_CURE_OR_DELETE);
        QCOMPARE(cod.onKnownVirus, ov::FILE_ACTION_CURE);
        QCOMPARE(*cod.onIncurable, ov::FILE_ACTION_DELETE);
        // The second action counts only after a cure: quarantine with delete stays quarantine, and
        // in the next line cure with ignore, which has no combined operation, falls back to plain
        // cure.
        QCOMPARE(orv::threatOpForKnownVirus(ov::FILE_ACTION_QUARANTINE, ov::FILE_ACTION_DELETE), ov::THREAT_OP_QUARANTINE);
        QCOMPARE(orv::threatOpForKnownVirus(ov::FILE_ACTION_CURE, ov::FILE_ACTION_IGNORE), ov::THREAT_OP_CURE);
    }

    void millisecondsAndSeconds_data()
    {
        QTest::addColumn<quint32>("ms");
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<quint32>("sentMs");
        QTest::newRow("0") << 0u << quint64(0) << 0u;
        QTest::newRow("499") << 499u << quint64(0) << 0u;
        // Half a second rounds up: 499 gives 0 and 500 gives 1, sent on as 1000.
        QTest::newRow("500") << 500u << quint64(1) << 1000u;
        QTest::newRow("1499") << 1499u << quint64(1) << 1000u;
        QTest::newRow("1500") << 1500u << quint64(2) << 2000u;
        QTest::newRow("30000") << 30000u << quint64(30) << 30000u;
        // 4294967.295 seconds round down to 4294967. Adding 500 in 32 bits before dividing would
        // wrap round to 499 and give 0.
        QTest::newRow("largest") << 4294967295u << quint64(4294967) << 4294967000u;
    }

    void millisecondsAndSeconds()
    {
        QFETCH(quint32, ms);
        QFETCH(quint64, seconds);
        QFETCH(quint32, sentMs);
        QCOMPARE(quint64(orv::msToRoundedSeconds(ms)), seconds);
        QCOMPARE(quint32(orv::roundToWholeSecondsMs(ms)), sentMs);
        // Rounding in one call must agree with going to seconds and back, so that both routes give
        // the same number of milliseconds.
        QCOMPARE(quint32(orv::secondsToMs(seconds)), sentMs);
    }

    void secondsToMsSaturates()
    {
        QCOMPARE(orv::secondsToMs(100000), 100000000u);
        // 4294968000 does not fit in 32 bits. The result stops at 4294967000, the largest whole
        // second that fits, and not at the largest number.
        QCOMPARE(orv::secondsToMs(4294968), 4294967000u);
        // Here the product would overflow even 64 bits, so the limit has to be applied before
        // multiplying.
        QCOMPARE(orv::secondsToMs(UINT64_MAX), 4294967000u);
    }
};

QTEST_GUILESS_MAIN(tst_Schemas)
#include "tst_schemas.moc"
