// The small records that the configuration-daemon and central-protection
// envelopes carry: option maps, set-option results, credentials, token
// passports, the connection record, administrator messages, questions,
// answers and mesh channels.
#include "core/framework/cf_proto_enum_cast.h"

#include "auth.pb.h"
#include "cxconnection.pb.h"
#include "lexmap.pb.h"
#include "meshd_channel.pb.h"
#include "message.pb.h"
#include "question.pb.h"
#include "setopt_result.pb.h"
#include "token_passport.pb.h"

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include "schematest.h"

#include <QTest>

namespace pb = google::protobuf;
using orv::schematest::hex;
using orv::schematest::toHex;

namespace {

// One length-delimited field; enough for the nesting test.
std::string lengthDelimited(int field, const std::string& payload)
{
    // The key is the field number shifted left by three plus wire type 2, so field 3 gives 3 << 3
    // | 2 = 0x1a. It is written as one byte, which holds for field numbers up to 15; from 16 on
    // the key needs a second byte.
    std::string out(1, char(field << 3 | 2));
    // The length goes out as a varint, lowest seven bits first, with the high bit set on each byte
    // but the last. A payload of 300 bytes gives 0xac 0x02; an empty payload still gets its single
    // zero byte.
    for (size_t n = payload.size(); ; n >>= 7) {
        if (n < 0x80) {
            out += char(n);
            break;
        }
        out += char((n & 0x7f) | 0x80);
    }
    return out + payload;
}

// A LexMap whose single entry holds a map whose single entry holds a map ...
// `levels` deep.
std::string nestedLexMap(int levels)
{
    // The innermost map is one entry with the key "k" and no data: 0a 03 0a 01 6b. The loop then
    // builds outwards, each pass putting the map so far into field 3 of a new entry, so levels = 1
    // skips it.
    std::string map = lengthDelimited(1, lengthDelimited(1, "k"));
    for (int i = 1; i < levels; ++i)
        map = lengthDelimited(1, lengthDelimited(1, "k") + lengthDelimited(3, map));
    return map;
}

// The entry has a key but neither value nor map, so its data_case() stays unset. That is a third
// state beside an empty value and an empty map.
ov::LexOption sectionEntry(const char* key)
{
    ov::LexOption entry;
    entry.set_key(key);
    return entry;
}

} // namespace

// Test columns store their cells by Qt meta type, so message types used in addColumn and QFETCH
// have to be declared here. The macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ov::LexMap)
Q_DECLARE_METATYPE(ov::AuthOptions)
Q_DECLARE_METATYPE(ov::CXConnection)

class tst_IpcRecords : public QObject
{
    Q_OBJECT

private slots:
    void lexMapWire_data()
    {
        QTest::addColumn<ov::LexMap>("map");
        QTest::addColumn<std::string>("bytes");

        ov::LexMap gate;
        *gate.add_option() = sectionEntry("GateD");
        *gate.add_option() = sectionEntry("LinuxFirewall");
        // Each entry is a length-prefixed field 1 whose own field 1 is the key: "GateD" is 5
        // bytes, so the entry is 2 + 5 = 7 bytes long. Repeated entries keep the order in which
        // they were added.
        QTest::newRow("sections to reset, in order") << gate
            << hex("0a07 0a05 4761746544" "0a0f 0a0d 4c696e75784669726577616c6c");

        ov::LexMap emptyValue;
        emptyValue.add_option()->set_key("Root");
        // Calling mutable_value() is enough to select the member, even though nothing is put in
        // it. It appears on the wire as 12 00, which a reader can tell from an entry with no data
        // at all.
        emptyValue.mutable_option(0)->mutable_value();
        QTest::newRow("present value without items") << emptyValue << hex("0a08 0a04 526f6f74 1200");

        ov::LexMap emptyMap;
        emptyMap.add_option()->set_key("Root");
        // The same for the other member: an empty map is written as 1a 00, so only the field key
        // separates it from an empty value.
        emptyMap.mutable_option(0)->mutable_map();
        QTest::newRow("present map without entries") << emptyMap << hex("0a08 0a04 526f6f74 1a00");

        ov::LexMap nested;
        ov::LexOption* section = nested.add_option();
        section->set_key("Update");
        ov::LexOption* option = section->mutable_map()->add_option();
        option->set_key("Proxy");
        option->mutable_value()->add_item("a");
        option->mutable_value()->add_item("b");
        // Lengths add up from the inside: the two items take 6 bytes, the "Proxy" entry 7 + 2 + 6
        // = 15 (0f), the map around it 17 (11), and the "Update" entry 8 + 2 + 17 = 27 (1b).
        QTest::newRow("option inside a section") << nested
            << hex("0a1b 0a06 557064617465 1a11 0a0f 0a05 50726f7879 1206 0a0161 0a0162");

        QTest::newRow("empty map") << ov::LexMap() << std::string();
    }

    // Checks both directions against fixed bytes, so a changed field number or type shows up even
    // if writing and reading would still agree with each other.
    void lexMapWire()
    {
        QFETCH(ov::LexMap, map);
        QFETCH(std::string, bytes);
        QVERIFY(map.IsInitialized());
        QCOMPARE(toHex(map.SerializeAsString()), toHex(bytes));
        ov::LexMap back;
        QVERIFY(back.ParseFromString(bytes));
        QVERIFY(pb::util::MessageDifferencer::Equals(back, map));
        // Names the selected member entry by entry, so a mix-up of no data, empty value and empty
        // map is reported directly.
        for (int i = 0; i < map.option_size(); ++i)
            QCOMPARE(back.option(i).data_case(), map.option(i).data_case());
    }

    void lexOptionKeepsLastDataMember_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<int>("dataCase");
        // key "k", then value {item "v"} and map {} in either order
        QTest::newRow("map last") << hex("0a016b 1203 0a0176 1a00") << int(ov::LexOption::kMap);
        QTest::newRow("value last") << hex("0a016b 1a00 1203 0a0176") << int(ov::LexOption::kValue);
    }

    // Value and map share a oneof, so when both are on the wire the parser keeps the one read
    // last. The bytes are written by hand because a message object can hold only one of the two
    // and could not produce such input.
    void lexOptionKeepsLastDataMember()
    {
        QFETCH(std::string, bytes);
        QFETCH(int, dataCase);
        ov::LexOption entry;
        QVERIFY(entry.ParseFromString(bytes));
        QCOMPARE(int(entry.data_case()), dataCase);

        // Setting one member drops the other.
        if (entry.has_map())
            entry.mutable_value()->add_item("x");
        else
            entry.mutable_map();
        // The member that was not parsed has just been selected, so the case must now be the
        // opposite of the one in the row.
        QCOMPARE(int(entry.data_case()), dataCase == ov::LexOption::kMap ? int(ov::LexOption::kValue)
                                                                            : int(ov::LexOption::kMap));
    }

    void lexMapEntryWithoutKeyDeepInside()
    {
        // Update { Proxy { <entry without key> } }
        ov::LexMap map;
        ov::LexOption* section = map.add_option();
        section->set_key("Update");
        ov::LexOption* option = section->mutable_map()->add_option();
        option->set_key("Proxy");
        option->mutable_map()->add_option();
        // The innermost entry lacks its required key, so the partial variant is needed to write
        // the message out on purpose.
        const std::string bytes = map.SerializePartialAsString();

        ov::LexMap strict;
        // The check for required fields goes down through all nested maps, so one missing key
        // three levels deep makes the whole parse fail.
        QVERIFY(!strict.ParseFromString(bytes));
        ov::LexMap partial;
        QVERIFY(partial.ParsePartialFromString(bytes));
        // The path gives the index at each level, which locates the faulty entry exactly.
        QCOMPARE(QString::fromStdString(partial.InitializationErrorString()),
                 QStringLiteral("option[0].map.option[0].map.option[0].key"));
        QCOMPARE(partial.option(0).map().option(0).key(), std::string("Proxy"));
    }

    void lexMapNestingLimit_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("parses");
        // The default recursion limit of protobuf is 100 nested messages. Each level costs an
        // entry and a map, except that the innermost entry has no map below it: 40 levels need 2 *
        // 40 - 1 = 79 and pass, while 60 need 119 and fail.
        QTest::newRow("40 levels") << 40 << true;
        QTest::newRow("60 levels") << 60 << false;
    }

    void lexMapNestingLimit()
    {
        QFETCH(int, levels);
        QFETCH(bool, parses);
        ov::LexMap map;
        QCOMPARE(map.ParseFromString(nestedLexMap(levels)), parses);
    }

    void setOptionResultItems_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("unknownFields");
        // option "Port", result 68 (EC_INVALID_OPTION_VALUE), limits "1" and "65535"
        QTest::newRow("complete with limits") << hex("0a12 0a04506f7274 1044 1a0131 22053635353335")
                                              << true << 0;
        // 0e is 14, a number the enumeration does not have. A proto2 parser moves such a value to
        // the unknown fields, so the required result counts as missing and the unknown count is 1.
        QTest::newRow("result outside ErrorCode") << hex("0a08 0a04506f7274 100e") << false << 1;
        QTest::newRow("without option") << hex("0a02 1044") << false << 0;
        QTest::newRow("without result") << hex("0a06 0a04506f7274") << false << 0;
        // The list itself may be empty; only an item that is present has to be complete.
        QTest::newRow("no items") << std::string() << true << 0;
    }

    void setOptionResultItems()
    {
        QFETCH(std::string, bytes);
        QFETCH(bool, complete);
        QFETCH(int, unknownFields);
        ov::SetOptionResult strict;
        QCOMPARE(strict.ParseFromString(bytes), complete);

        ov::SetOptionResult result;
        // A second object is parsed without the required-field check, so that the contents of
        // incomplete rows can be examined as well.
        QVERIFY(result.ParsePartialFromString(bytes));
        // The row without items has no item(0) to look at.
        if (result.item_size()) {
            const ov::SetOptionResultItem& item = result.item(0);
            QCOMPARE(item.GetReflection()->GetUnknownFields(item).field_count(), unknownFields);
            if (unknownFields)
                QVERIFY(!item.has_result());
        }
        // Whatever was not understood is written back unchanged.
        QCOMPARE(toHex(result.SerializePartialAsString()), toHex(bytes));
    }

    void authOptionsWire_data()
    {
        QTest::addColumn<ov::AuthOptions>("auth");
        QTest::addColumn<std::string>("bytes");

        // Empty strings that were set explicitly are still present, so they satisfy the required
        // fields and are written as 1a 00 and 22 00. The numbers are varints: origin 200 is c8 01
        // and pid 1234 is d2 09.
        ov::AuthOptions empty;
        empty.set_origin(ov::APP_LINUX_GUI);
        empty.set_pid(1234);
        empty.set_user("");
        empty.set_password("");
        QTest::newRow("empty login and password are present") << empty << hex("08c801 10d209 1a00 2200");

        ov::AuthOptions typed = empty;
        typed.set_user("admin");
        // The length prefix counts bytes, not characters: the second letter takes two bytes in
        // UTF-8, so these four characters have length 05.
        typed.set_password("p\xc3\xa4ss");
        QTest::newRow("utf-8 credentials") << typed
            << hex("08c801 10d209 1a05 61646d696e 2205 70c3a47373");
    }

    void authOptionsWire()
    {
        QFETCH(ov::AuthOptions, auth);
        QFETCH(std::string, bytes);
        QVERIFY(auth.IsInitialized());
        QCOMPARE(toHex(auth.SerializeAsString()), toHex(bytes));
        ov::AuthOptions back;
        QVERIFY(back.ParseFromString(bytes));
        QVERIFY(pb::util::MessageDifferencer::Equals(back, auth));
        // None of the rows sets these optional fields, and parsing must not make them appear.
        QVERIFY(!back.has_ttyname() && !back.has_xdisplay() && !back.has_host());
    }

    void authOptionsNeedCredentials()
    {
        ov::AuthOptions auth;
        auth.set_origin(ov::APP_LINUX_GUI);
        auth.set_pid(1);
        auth.set_user("root");
        QVERIFY(!auth.IsInitialized());
        // The error string lists every missing field, so this also proves that origin, pid and
        // user are accepted as set.
        QCOMPARE(QString::fromStdString(auth.InitializationErrorString()), QStringLiteral("password"));
        // Unset, the origin reads as the first component.
        QCOMPARE(ov::AuthOptions().origin(), ov::APP_CONFIGD);
    }

    void tokenPassport_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<std::string>("ttyname");
        QTest::newRow("app and pid only") << hex("08c801 10d209") << true << std::string();
        // Field key 22 carries the terminal name here, while in AuthOptions the same key carries
        // the password, so the two records cannot be read as one another.
        QTest::newRow("tty is field 4 here") << hex("08c801 10d209 2205 7474792f31") << true
                                             << std::string("tty/1");
        QTest::newRow("without pid") << hex("08c801 1a04 726f6f74") << false << std::string();
        // The app value 11 is placed after the pid deliberately: as an unrecognised enum value it
        // becomes an unknown field, and those are written after the known ones. In number order
        // the bytes would not come back the same.
        QTest::newRow("app outside Application") << hex("10d209 080b") << false << std::string();
    }

    void tokenPassport()
    {
        QFETCH(std::string, bytes);
        QFETCH(bool, complete);
        QFETCH(std::string, ttyname);
        ov::TokenPassport passport;
        QCOMPARE(passport.ParseFromString(bytes), complete);
        // The strict parse only answers whether the record is complete; this one shows that the
        // fields of an incomplete record are still readable and can be written back.
        ov::TokenPassport partial;
        QVERIFY(partial.ParsePartialFromString(bytes));
        QCOMPARE(partial.ttyname(), ttyname);
        QCOMPARE(toHex(partial.SerializePartialAsString()), toHex(bytes));
    }

    void cxConnectionWire_data()
    {
        QTest::addColumn<ov::CXConnection>("record");
        QTest::addColumn<std::string>("bytes");

        // No field of this record is required, so zero bytes are a valid message.
        QTest::newRow("empty record is zero bytes") << ov::CXConnection() << std::string();

        ov::CXConnection form;
        form.set_server("10.0.0.1:2193");
        // Setting false explicitly makes the field present, so 40 00 is written although false is
        // also the default. The row below leaves it unset and has no such bytes.
        form.set_newbie(false);
        QTest::newRow("form: server and newbie always") << form
            << hex("0a0d 31302e302e302e313a32313933 4000");

        ov::CXConnection file;
        file.set_server("cx");
        file.set_login("ws");
        file.set_password("pw");
        file.set_group_id("g");
        file.set_rate_id("r");
        QTest::newRow("connection file: keys present only") << file
            << hex("0a02 6378 2202 7773 2a02 7077 4a01 67 5201 72");

        ov::CXConnection all;
        // The setters run in no particular order, since the serializer sorts by field number
        // regardless.
        all.set_without_public_key(true);
        all.set_wrong_public_key(true);
        all.set_rate_id("r");
        all.set_group_id("g");
        all.set_newbie(true);
        all.set_encrypt(true);
        all.set_compress(true);
        all.set_password("p");
        all.set_login("l");
        // The explicit length is needed because the data starts with a zero byte; built from the
        // literal alone, the string would be empty.
        all.set_certificate(std::string("\x00\x01", 2));
        all.set_server("s");
        QTest::newRow("every field, in number order") << all
            << hex("0a0173 12020001 22016c 2a0170 3001 3801 4001 4a0167 520172 5801 6001");
    }

    void cxConnectionWire()
    {
        QFETCH(ov::CXConnection, record);
        QFETCH(std::string, bytes);
        QCOMPARE(toHex(record.SerializeAsString()), toHex(bytes));
        ov::CXConnection back;
        QVERIFY(back.ParseFromString(bytes));
        QVERIFY(pb::util::MessageDifferencer::Equals(back, record));
        // Presence is compared, not value: newbie() returns false both for an unset field and for
        // one set to false.
        QCOMPARE(back.has_newbie(), record.has_newbie());
    }

    void cxConnectionDefaults()
    {
        const ov::CXConnection empty;
        QVERIFY(!empty.newbie() && !empty.wrong_public_key() && !empty.without_public_key());
        const pb::Descriptor* d = ov::CXConnection::descriptor();
        // An unset bool reads as false even without a declared default, so the getters above
        // cannot prove that one exists. The descriptor can, and the next loop uses it to show that
        // compress and encrypt declare none.
        for (const char* name : {"newbie", "wrong_public_key", "without_public_key"}) {
            const pb::FieldDescriptor* f = d->FindFieldByName(name);
            QVERIFY2(f->has_default_value() && !f->default_value_bool(), name);
        }
        for (const char* name : {"compress", "encrypt"})
            QVERIFY2(!d->FindFieldByName(name)->has_default_value(), name);
        // Number 3 is unassigned, which is why the bytes above go from field 2 (12) straight to
        // field 4 (22).
        QVERIFY(!d->FindFieldByNumber(3));
    }

    void adminMessage_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<quint64>("time");
        // The varint 85 80 80 80 10 is 5 plus 0x10 << 28, that is 2^32 + 5, so a time cut to 32
        // bits would read as 5.
        QTest::newRow("fields 1 and 2 only, time above 32 bits") << hex("0885808080 10 1202 6869") << true
                                                                 << (quint64(1) << 32) + 5;
        // The text is present but empty, which is enough for a required field, and the picture
        // bytes are kept without a look at their format.
        QTest::newRow("picture that is no image") << hex("0805 1200 2a03 00ff00") << true << quint64(5);
        QTest::newRow("without time") << hex("1202 6869") << false << quint64(0);
        QTest::newRow("without text") << hex("0805") << false << quint64(5);
    }

    void adminMessage()
    {
        QFETCH(std::string, bytes);
        QFETCH(bool, complete);
        QFETCH(quint64, time);
        ov::Message message;
        QCOMPARE(message.ParseFromString(bytes), complete);
        // Incomplete rows end here, so their time column is never compared.
        if (!complete)
            return;
        QCOMPARE(quint64(message.acquisition_time()), time);
        QCOMPARE(toHex(message.SerializeAsString()), toHex(bytes));
        QVERIFY(!message.has_link_url() && message.link_text().empty() && message.logotype_text().empty());
    }

    void questionInfoIsOptional()
    {
        ov::Question question;
        question.set_serial(7);
        question.set_origin(ov::APP_LINUX_FIREWALL);
        QVERIFY(question.IsInitialized());
        // With no member of the info oneof chosen, the question is still complete.
        QCOMPARE(question.info_case(), ov::Question::INFO_NOT_SET);

        question.mutable_connection()->set_exe_path("/usr/bin/curl");
        question.mutable_connection()->mutable_dst_address()->set_address("192.0.2.1");
        question.mutable_connection()->mutable_dst_address()->set_port(443);
        QVERIFY(question.IsInitialized());
        // Selecting the device discards the connection filled in above. The new device starts with
        // its required fields unset, so the question is incomplete until they are filled in.
        ov::MediaDeviceInfo* device = question.mutable_mediadevice();
        QVERIFY(!question.has_connection());
        QVERIFY(!question.IsInitialized());
        device->set_uid(1000);
        device->set_gid(1000);
        device->set_pid(42);
        device->set_mediatype(ov::MediaDeviceInfo::VIDEO);
        device->set_name("/dev/video0");
        QVERIFY(question.IsInitialized());
    }

    void incompleteQuestionOrAnswer_data()
    {
        QTest::addColumn<std::string>("type");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("missing");

        // A complete question to start from. Each row must lack exactly one field, because the
        // error string names every missing one and is compared as a whole.
        ov::Question base;
        base.set_serial(1);
        base.set_origin(ov::APP_LINUX_FIREWALL);

        ov::Question noOrigin;
        noOrigin.set_serial(1);
        QTest::newRow("question without origin")
            << std::string("ov.Question") << noOrigin.SerializePartialAsString() << QStringLiteral("origin");

        // A connection that is present has to be complete itself. The path ends at the absent
        // dst_address and does not go on to the fields inside it.
        ov::Question noAddress = base;
        noAddress.mutable_connection()->set_exe_path("/usr/bin/curl");
        QTest::newRow("connection without address")
            << std::string("ov.Question") << noAddress.SerializePartialAsString()
            << QStringLiteral("connection.dst_address");

        ov::Question noPort = noAddress;
        noPort.mutable_connection()->mutable_dst_address()->set_address("192.0.2.1");
        QTest::newRow("address without port")
            << std::string("ov.Question") << noPort.SerializePartialAsString()
            << QStringLiteral("connection.dst_address.port");

        // serial 1, origin 203, device {uid 1, gid 1, pid 1, type 3, name "mic"}
        QTest::newRow("device type outside its enumeration")
            << std::string("ov.Question") << hex("0801 10cb01 220d 0801 1001 1801 2a03 6d6963 2003")
            << QStringLiteral("mediaDevice.mediaType");

        ov::Answer header;
        header.set_serial(1);
        header.set_origin(ov::APP_LINUX_FIREWALL);
        header.mutable_action()->mutable_add_header()->set_name("X-Checked");
        QTest::newRow("answer with incomplete action")
            << std::string("ov.Answer") << header.SerializePartialAsString()
            << QStringLiteral("action.add_header.value");

        // 0b is 11, which no component has, so the origin goes to the unknown fields and is
        // reported as missing.
        QTest::newRow("answer from no component")
            << std::string("ov.Answer") << hex("0801 100b") << QStringLiteral("origin");
    }

    void incompleteQuestionOrAnswer()
    {
        QFETCH(std::string, type);
        QFETCH(std::string, bytes);
        QFETCH(QString, missing);
        // The message is created from its type name, so one test body serves questions and answers
        // alike.
        const auto strict = orv::schematest::newMessage(type);
        QVERIFY(strict);
        QVERIFY(!strict->ParseFromString(bytes));
        const auto partial = orv::schematest::newMessage(type);
        QVERIFY(partial->ParsePartialFromString(bytes));
        QCOMPARE(QString::fromStdString(partial->InitializationErrorString()), missing);
        // Bytes with unrecognised enum values also come back unchanged. This works because the
        // rows put such a field last in its message; in the device row, field 4 therefore follows
        // field 5.
        QCOMPARE(toHex(partial->SerializePartialAsString()), toHex(bytes));
    }

    void meshChannels()
    {
        const pb::EnumDescriptor* channels = ov::MeshDChannel_descriptor();
        QCOMPARE(channels->value_count(), 2);
        // The range runs one past the valid numbers on both sides, so 0 and 3 have to be rejected.
        for (int n = 0; n <= 3; ++n)
            QCOMPARE(ov::MeshDChannel_IsValid(n), n == 1 || n == 2);
        const std::string auth = cf_proto_enum_text(ov::CHANNEL_AUTH);
        const std::string file = cf_proto_enum_text(ov::CHANNEL_FILE);
        QVERIFY(auth != file);
        for (const std::string& text : {auth, file}) {
            const auto at = text.find('@');
            QVERIFY2(at != std::string::npos && at > 0 && text.find('.', at) != std::string::npos,
                     text.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(tst_IpcRecords)
#include "tst_ipc_records.moc"
