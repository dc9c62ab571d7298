// Component configurations and the records they share: how unset, missing
// and undeclared values behave, the oneof records, the texts of values and
// which fields are marked secret.
#include "core/framework/cf_proto_enum_cast.h"

#include "annotation.pb.h"
#include "application.pb.h"
#include "linux_corvel_config.pb.h"
#include "local_user.pb.h"
#include "log.pb.h"
#include "lua_chunk.pb.h"
#include "maild_config.pb.h"
#include "password.pb.h"
#include "proxy.pb.h"
#include "root_config.pb.h"
#include "size_limit.pb.h"
#include "update_config.pb.h"

#include <google/protobuf/unknown_field_set.h>

#include "messagefiller.h"
#include "schematest.h"

#include <QTest>

#include <functional>
#include <set>

namespace pb = google::protobuf;
using orv::schematest::hex;
using orv::schematest::newMessage;
using orv::schematest::toHex;

namespace {

// Adds the full names of the fields marked HINT_SECRET in `type` and in the types declared inside
// it. It does not follow a field to a message type declared elsewhere, so such a type is covered
// only if the caller passes it in as well. The set keeps the names sorted.
void collectSecrets(const pb::Descriptor* type, std::set<std::string>* out)
{
    for (int i = 0; i < type->field_count(); ++i) {
        const pb::FieldDescriptor* field = type->field(i);
        if (field->options().GetExtension(ov::hint) == ov::HINT_SECRET)
            out->insert(field->full_name());
    }
    for (int i = 0; i < type->nested_type_count(); ++i)
        collectSecrets(type->nested_type(i), out);
}

} // namespace

// Lets QTest carry a whole AppConfig as a data column, which incompleteRecordFailsWholeConfig
// relies on.
Q_DECLARE_METATYPE(ov::AppConfig)

class tst_ConfigSchemas : public QObject
{
    Q_OBJECT

private slots:
    // In proto2 an enum field without an explicit default reads as the first declared value, which
    // need not be number 0. The log level shows it: unset it reads LOG_LEVEL_DEBUG, while 0 is not
    // a declared level at all. Reordering an enumeration would therefore change what an unset
    // field reads as.
    void unsetEnumReadsFirstValue_data()
    {
        QTest::addColumn<std::string>("message");
        QTest::addColumn<std::string>("field");
        QTest::addColumn<std::string>("value");
        QTest::newRow("log level") << std::string("ov.RootConfig") << std::string("log_level")
                                   << std::string("LOG_LEVEL_DEBUG");
        QTest::newRow("default log level") << std::string("ov.RootConfig") << std::string("default_log_level")
                                           << std::string("LOG_LEVEL_DEBUG");
        QTest::newRow("log type") << std::string("ov.Log") << std::string("type") << std::string("SYSLOG");
        QTest::newRow("log facility") << std::string("ov.Log") << std::string("facility") << std::string("DAEMON");
        QTest::newRow("password type") << std::string("ov.Password") << std::string("type") << std::string("NONE");
        QTest::newRow("smtp password type") << std::string("ov.SmtpPassword") << std::string("type")
                                            << std::string("NONE");
        QTest::newRow("proxy type") << std::string("ov.Proxy") << std::string("type")
                                    << std::string("PROXY_TYPE_NONE");
        QTest::newRow("https mode") << std::string("ov.UpdateConfig") << std::string("use_https")
                                    << std::string("UHM_ALWAYS");
        QTest::newRow("monitor mode") << std::string("ov.LinuxCorvelConfig") << std::string("mode")
                                      << std::string("LCM_AUTO");
        QTest::newRow("block mode") << std::string("ov.LinuxCorvelConfig") << std::string("block_before_scan")
                                    << std::string("LCBM_OFF");
        QTest::newRow("monitor action") << std::string("ov.LinuxCorvelConfig") << std::string("on_hacktools")
                                        << std::string("FILE_ACTION_CURE");
        QTest::newRow("mail TLS") << std::string("ov.MailDConfig") << std::string("smtp_require_tls")
                                  << std::string("ALWAYS");
        QTest::newRow("mail time-out action") << std::string("ov.MailDConfig") << std::string("smtp_timeout_action")
                                              << std::string("ACCEPT");
        QTest::newRow("sub-section action") << std::string("ov.LinuxCorvelSpaceConfig")
                                            << std::string("on_known_virus") << std::string("FILE_ACTION_CURE");
    }

    void unsetEnumReadsFirstValue()
    {
        QFETCH(std::string, message);
        QFETCH(std::string, field);
        QFETCH(std::string, value);
        const auto instance = newMessage(message);
        QVERIFY(instance);
        const pb::FieldDescriptor* f = instance->GetDescriptor()->FindFieldByName(field);
        QVERIFY(f);
        QCOMPARE(instance->GetReflection()->GetEnum(*instance, f)->name(), value);
        // Reading the value must not make the field present; code that has to tell "unset" from
        // "set to the first value" depends on this.
        QVERIFY(!instance->GetReflection()->HasField(*instance, f));
        // Rules out an explicit default in the schema, so the value read above can come only from
        // the declaration order.
        QVERIFY(!f->has_default_value());
    }

    // `field` is the number that has to end up among the unknown fields, and `complete` says
    // whether a strict parse still succeeds. It is false where the field is required, since an
    // undeclared number leaves it unset.
    void undeclaredEnumNumberStaysUnknown_data()
    {
        QTest::addColumn<std::string>("message");
        QTest::addColumn<int>("field");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::newRow("syslog facility code 4") << std::string("ov.Log") << 2 << hex("0801 1004") << true;
        QTest::newRow("log level 0") << std::string("ov.RootConfig") << 1 << hex("0800") << true;
        // The tag takes two bytes: c0 0c is 0x40 + (0x0c << 7) = 1600, which is 200 << 3 with wire
        // type 0. The 06 after it is the value.
        QTest::newRow("default log level 6") << std::string("ov.RootConfig") << 200 << hex("c00c 06") << true;
        QTest::newRow("required log type 5") << std::string("ov.Log") << 1 << hex("0805") << false;
        // Field 3 is put ahead of field 1 on purpose. Unknown fields are written after the
        // declared ones, so with the usual order the bytes would not come back unchanged in the
        // round trip.
        QTest::newRow("required proxy type 2") << std::string("ov.Proxy") << 1 << hex("1801 0802") << false;
        QTest::newRow("password type 4") << std::string("ov.Password") << 1 << hex("0804") << false;
        // Number 3 is HMAC in ov.Password.Type, but ov.SmtpPassword has an enumeration of its own
        // that does not declare it.
        QTest::newRow("smtp password cannot be HMAC") << std::string("ov.SmtpPassword") << 1 << hex("0803")
                                                      << false;
        QTest::newRow("https mode 3") << std::string("ov.UpdateConfig") << 19 << hex("9801 03") << true;
        QTest::newRow("block mode 3") << std::string("ov.LinuxCorvelConfig") << 13 << hex("6803") << true;
        QTest::newRow("mail TLS 0") << std::string("ov.MailDConfig") << 103 << hex("b806 00") << true;
        QTest::newRow("mail TLS 4") << std::string("ov.MailDConfig") << 103 << hex("b806 04") << true;
        QTest::newRow("mail time-out action 3") << std::string("ov.MailDConfig") << 107 << hex("d806 03") << true;
        QTest::newRow("action 0") << std::string("ov.LinuxCorvelConfig") << 20 << hex("a001 00") << true;
    }

    // Parses the same bytes twice: the strict parse shows whether the message counts as complete,
    // the partial one makes the content available for inspection even when it does not.
    void undeclaredEnumNumberStaysUnknown()
    {
        QFETCH(std::string, message);
        QFETCH(int, field);
        QFETCH(std::string, bytes);
        QFETCH(bool, complete);
        const auto strict = newMessage(message);
        QVERIFY(strict);
        QCOMPARE(strict->ParseFromString(bytes), complete);

        const auto partial = newMessage(message);
        QVERIFY(partial->ParsePartialFromString(bytes));
        const pb::Reflection* reflection = partial->GetReflection();
        QVERIFY(!reflection->HasField(*partial, partial->GetDescriptor()->FindFieldByNumber(field)));
        const pb::UnknownFieldSet& unknown = reflection->GetUnknownFields(*partial);
        // Exactly one unknown field means that the other fields in the row's bytes were
        // recognized.
        QCOMPARE(unknown.field_count(), 1);
        QCOMPARE(unknown.field(0).number(), field);
        // The undeclared number must survive a read and write unchanged, so that a program with an
        // older schema does not destroy a value it cannot interpret.
        QCOMPARE(toHex(partial->SerializePartialAsString()), toHex(bytes));
    }

    // Each row leaves out one required field somewhere below a component's extension and gives the
    // path that protobuf reports for it. An extension appears in that path in parentheses, a
    // repeated element with its index.
    void incompleteRecordFailsWholeConfig_data()
    {
        QTest::addColumn<ov::AppConfig>("config");
        QTest::addColumn<QString>("missing");

        ov::AppConfig rootLog;
        rootLog.set_app(ov::APP_CONFIGD);
        rootLog.MutableExtension(ov::configd_config)->set_use_cloud(true);
        rootLog.MutableExtension(ov::configd_config)->mutable_log()->set_path("/var/log/configd.log");
        QTest::newRow("root log") << rootLog << QStringLiteral("(ov.configd_config).log.type");

        ov::AppConfig updateProxy;
        updateProxy.set_app(ov::APP_UPDATE);
        updateProxy.MutableExtension(ov::update_config)->mutable_proxy()->set_host("proxy");
        QTest::newRow("update proxy") << updateProxy << QStringLiteral("(ov.update_config).proxy.type");

        ov::AppConfig updateActualLog;
        updateActualLog.set_app(ov::APP_UPDATE);
        updateActualLog.MutableExtension(ov::update_config)->set_update_interval(1800000);
        // Calling the mutable accessor is enough to make the empty record present, and its
        // required `type` then counts as missing. Were the record absent, nothing would be
        // required of it.
        updateActualLog.MutableExtension(ov::update_config)->mutable_actual_log();
        QTest::newRow("update log in effect") << updateActualLog
                                              << QStringLiteral("(ov.update_config).actual_log.type");

        ov::AppConfig monitorSpace;
        monitorSpace.set_app(ov::APP_LINUX_CORVEL);
        ov::LinuxCorvelSpaceConfigs* spaces = monitorSpace.MutableExtension(ov::linux_corvel_config)->mutable_space();
        // The first item is complete and the second has a path but no tag, so the reported path
        // must name item[1], not item[0].
        spaces->add_item()->set_tag("home");
        spaces->add_item()->set_path("/srv");
        QTest::newRow("monitor sub-section without tag")
            << monitorSpace << QStringLiteral("(ov.linux_corvel_config).space.item[1].tag");

        // Wraps a mail configuration in an AppConfig with `app` already set, so that the field
        // left out by `fill` is the only one missing.
        const auto mail = [](const std::function<void(ov::MailDConfig*)>& fill) {
            ov::AppConfig config;
            config.set_app(ov::APP_MAILD);
            fill(config.MutableExtension(ov::maild_config));
            return config;
        };
        QTest::newRow("repack password")
            << mail([](ov::MailDConfig* c) { c->mutable_repack_password()->set_password("pw"); })
            << QStringLiteral("(ov.maild_config).repack_password.type");
        QTest::newRow("reporter password")
            << mail([](ov::MailDConfig* c) { c->mutable_bcc_reporter_password()->set_password("pw"); })
            << QStringLiteral("(ov.maild_config).bcc_reporter_password.type");
        // Setting `first` alone leaves the pair half filled; both halves are required, so `second`
        // is what gets reported.
        QTest::newRow("domain warning pair")
            << mail([](ov::MailDConfig* c) { c->mutable_external_domain_warning()->add_item()->set_first("d"); })
            << QStringLiteral("(ov.maild_config).external_domain_warning.item[0].second");
        QTest::newRow("relay without port")
            << mail([](ov::MailDConfig* c) { c->mutable_smtp_sender_relay()->mutable_ip()->set_address("::1"); })
            << QStringLiteral("(ov.maild_config).smtp_sender_relay.ip.port");
        QTest::newRow("rule without action")
            << mail([](ov::MailDConfig* c) { c->mutable_milter_rule_set3()->add_rule(); })
            << QStringLiteral("(ov.maild_config).milter_rule_set3.rule[0].action");
    }

    // A required field missing at any depth makes the strict parse of the whole AppConfig fail,
    // even though the rest of it is well formed.
    void incompleteRecordFailsWholeConfig()
    {
        QFETCH(ov::AppConfig, config);
        QFETCH(QString, missing);
        // The partial variant is needed because the message is incomplete by design, and the
        // ordinary serializer treats that as an error.
        const std::string bytes = config.SerializePartialAsString();
        ov::AppConfig strict;
        QVERIFY(!strict.ParseFromString(bytes));
        ov::AppConfig partial;
        QVERIFY(partial.ParsePartialFromString(bytes));
        // InitializationErrorString lists the missing fields separated by commas, so equality with
        // a single path also proves that nothing else is missing.
        QCOMPARE(QString::fromStdString(partial.InitializationErrorString()), missing);
        // An extension that is not linked in would end up here as unknown bytes, and its required
        // fields would go unchecked. Zero shows that the extension was really decoded.
        QCOMPARE(partial.GetReflection()->GetUnknownFields(partial).field_count(), 0);
    }

    // `member` is the number of the field set after parsing, 0 for none, and `written` is what
    // serializing gives back. In "1005 0a00" field 2 arrives with 5 and then field 1 as an empty
    // record: the later one wins, so `member` is 1 and just 0a00 is written.
    void oneofRecords_data()
    {
        QTest::addColumn<std::string>("message");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<int>("member");
        QTest::addColumn<std::string>("written");
        const std::string limit("ov.SizeLimit");
        const std::string script("ov.LuaChunk");
        // A limit of zero is still a choice: the member counts as set and is written back, unlike
        // the "neither" row, where nothing is set.
        QTest::newRow("limit of zero bytes") << limit << hex("1000") << 2 << hex("1000");
        QTest::newRow("no limit") << limit << hex("0a00") << 1 << hex("0a00");
        QTest::newRow("neither") << limit << std::string() << 0 << std::string();
        QTest::newRow("bytes then none") << limit << hex("1005 0a00") << 1 << hex("0a00");
        QTest::newRow("none then bytes") << limit << hex("0a00 1005") << 2 << hex("1005");
        QTest::newRow("empty script") << script << hex("0a00") << 1 << hex("0a00");
        QTest::newRow("empty file name") << script << hex("1200") << 2 << hex("1200");
        QTest::newRow("file then script") << script << hex("1201 61 0a01 62") << 1 << hex("0a01 62");
    }

    void oneofRecords()
    {
        QFETCH(std::string, message);
        QFETCH(std::string, bytes);
        QFETCH(int, member);
        QFETCH(std::string, written);
        const auto instance = newMessage(message);
        QVERIFY(instance->ParseFromString(bytes));
        // Looks at the first oneof of the type, so a message added to the rows must declare the
        // oneof under test first.
        const pb::OneofDescriptor* oneof = instance->GetDescriptor()->oneof_decl(0);
        // The result is null when no member is set, which the comparison below maps to 0.
        const pb::FieldDescriptor* set = instance->GetReflection()->GetOneofFieldDescriptor(*instance, oneof);
        QCOMPARE(set ? set->number() : 0, member);
        // The later member replaced the earlier one, so only it is written back.
        QCOMPARE(toHex(instance->SerializeAsString()), toHex(written));
    }

    void proxyTypeIsAlwaysWritten()
    {
        // Switching the proxy off writes the type explicitly; a record
        // without it is incomplete.
        ov::Proxy off;
        // PROXY_TYPE_NONE is also what an unset type reads as, but proto2 tracks presence, so
        // setting it explicitly still puts 08 00 on the wire.
        off.set_type(ov::Proxy::PROXY_TYPE_NONE);
        QCOMPARE(toHex(off.SerializeAsString()), toHex(hex("0800")));
        QVERIFY(!ov::Proxy().IsInitialized());
        // An unset type reads the same as a proxy switched off, so the value alone does not reveal
        // an incomplete record.
        QCOMPARE(ov::Proxy::default_instance().type(), ov::Proxy::PROXY_TYPE_NONE);
    }

    // Pairs an enumeration's number with the text that cf_proto_enum_cast must give for it.
    void valueTexts_data()
    {
        QTest::addColumn<std::string>("enumeration");
        QTest::addColumn<int>("number");
        QTest::addColumn<std::string>("text");
        QTest::newRow("log level") << std::string("ov.LogLevel") << 3 << std::string("Notice");
        QTest::newRow("log type") << std::string("ov.Log.LogType") << 3 << std::string("Stderr");
        // Syslog itself numbers local7 as 23, while this enumeration uses 17, so the number must
        // not be passed to syslog as a facility code.
        QTest::newRow("facility is not the syslog code") << std::string("ov.Log.LogFacility") << 17
                                                        << std::string("Local7");
        QTest::newRow("password HMAC") << std::string("ov.Password.Type") << 3 << std::string("HMAC");
        QTest::newRow("smtp password plain") << std::string("ov.SmtpPassword.Type") << 2 << std::string("Plain");
        // The expected text is the declared name of the value itself, the fallback for a value
        // without a text of its own.
        QTest::newRow("proxy type has no text") << std::string("ov.Proxy.Type") << 1
                                                << std::string("PROXY_TYPE_HTTP");
        QTest::newRow("https mode") << std::string("ov.UpdateHttpsMode") << 1 << std::string("ResListOnly");
        QTest::newRow("monitor mode") << std::string("ov.LinuxCorvelMode") << 1 << std::string("Fanotify");
        QTest::newRow("block mode") << std::string("ov.LCBlockMode") << 1 << std::string("Executables");
        QTest::newRow("mail TLS") << std::string("ov.MailDConfig.RequireTLS") << 2 << std::string("IfSupported");
        QTest::newRow("mail time-out action") << std::string("ov.MailDConfig.TimeoutAction") << 2
                                              << std::string("Discard");
    }

    // Goes from number to text and back again. The way back compares descriptor pointers, which
    // works because the generated pool holds a single descriptor for each enumeration value.
    void valueTexts()
    {
        QFETCH(std::string, enumeration);
        QFETCH(int, number);
        QFETCH(std::string, text);
        const pb::EnumDescriptor* type = pb::DescriptorPool::generated_pool()->FindEnumTypeByName(enumeration);
        QVERIFY(type);
        const pb::EnumValueDescriptor* value = type->FindValueByNumber(number);
        QVERIFY(value);
        QCOMPARE(cf_proto_enum_cast(value), text);
        // The daemon's text form reads texts back without regard to case.
        QCOMPARE(cf_proto_enum_find(type, QString::fromStdString(text).toUpper().toStdString()), value);
        QCOMPARE(cf_proto_enum_find(type, QString::fromStdString(text).toLower().toStdString()), value);
    }

    void secretFields()
    {
        // The redacting printer relies on these marks; a lost or misplaced one
        // would put a secret into a log.
        std::set<std::string> secrets;
        // The files are listed by hand, so a secret field in a schema that is not named here goes
        // unnoticed by this test.
        for (const char* file : {"log.proto", "local_user.proto", "password.proto", "lua_chunk.proto",
                                 "proxy.proto", "size_limit.proto", "root_config.proto", "update_config.proto",
                                 "linux_corvel_config.proto", "maild_config.proto"}) {
            const pb::FileDescriptor* descriptor = pb::DescriptorPool::generated_pool()->FindFileByName(file);
            // Without this check a schema that is not linked in would be a null pointer in the
            // loop below.
            QVERIFY2(descriptor, file);
            for (int i = 0; i < descriptor->message_type_count(); ++i)
                collectSecrets(descriptor->message_type(i), &secrets);
        }
        QStringList found;
        for (const std::string& name : secrets)
            found << QString::fromStdString(name);
        // The whole list is compared, so an extra mark fails just as a lost one does. The expected
        // names have to stay in the byte order of the set, where "ov.MailDConfig" comes before
        // "ov.RootConfig".
        QCOMPARE(found, (QStringList{"ov.MailDConfig.bcc_reporter_password", "ov.MailDConfig.repack_password",
                                     "ov.RootConfig.tessal_api_key"}));
    }

    void mailConfigCarriedWhole()
    {
        // Nothing in the programs reads it, so only a field-for-field match
        // with the daemon's schema keeps it from landing among unknown fields.
        ov::AppConfig config;
        config.set_app(ov::APP_MAILD);
        ov::MailDConfig* mail = config.MutableExtension(ov::maild_config);
        std::vector<const pb::FieldDescriptor*> present;
        mail->GetReflection()->ListFields(*mail, &present);
        // A new configuration has no field present, so whatever is counted after the round trip
        // comes from fillMessage.
        QCOMPARE(int(present.size()), 0);
        orvtest::fillMessage(mail, 3);

        ov::AppConfig back;
        // A strict parse can succeed here because fillMessage also sets required fields, in nested
        // records too.
        QVERIFY(back.ParseFromString(config.SerializeAsString()));
        QVERIFY(back.HasExtension(ov::maild_config));
        // This looks at the AppConfig's own level; unknown fields are kept per message, so the
        // mail configuration is checked separately below.
        QCOMPARE(back.GetReflection()->GetUnknownFields(back).field_count(), 0);
        const ov::MailDConfig& received = back.GetExtension(ov::maild_config);
        received.GetReflection()->ListFields(received, &present);
        // Counts the top-level fields present after the round trip. A repeated field counts once
        // however many elements it has, and a oneof counts once because its members replace each
        // other. Adding or removing a field of ov.MailDConfig means adjusting this number.
        QCOMPARE(int(present.size()), 96);
        QCOMPARE(received.GetReflection()->GetUnknownFields(received).field_count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ConfigSchemas)
#include "tst_config_schemas.moc"
