// Wire-format behaviour of the address, list and rule schemas: the byte
// sequences the peers exchange, how non-canonical or foreign input is read
// and written back, which missing required fields make a strict parse fail,
// and the texts of enumeration values.

#include "tests/orvane-proto/wirecase.h"

#include "core/framework/cf_proto_enum_cast.h"

#include "url_category.pb.h"

#include <google/protobuf/util/message_differencer.h>

#include <QTest>

namespace pb = google::protobuf;
namespace schematest = orv::schematest;

// The first three pairs only list rows; a shared helper declares their columns and another carries
// out the check, so a row must match the helper's argument order. The remaining tests look at
// enumeration texts and invalid UTF-8 and do their own checking. In the bytes, a key is the field
// number times 8 plus the wire type: 0A is 1 * 8 + 2, field 1 with a length in front.
class tst_RuleSchemas : public QObject
{
    Q_OBJECT

private slots:
    // Build the message from its text form: it must be complete, encode to
    // exactly these bytes, and the bytes must decode to an equal message.
    void goldenBytes_data()
    {
        schematest::addGoldenColumns();
        const auto row = schematest::goldenRow;

        // Addresses: presence is tracked apart from the value.
        row("socket, port 0", "ov.IPSocket", R"(address: "::1" port: 0)", "0A 03 3A 3A 31 10 00");
        // A varint holds seven bits a byte, lowest first. The largest 32-bit value needs four full
        // bytes for 28 bits and a fifth, 0F, for the last four.
        row("socket, largest port", "ov.IPSocket", R"(address: "" port: 4294967295)",
            "0A 00 10 FF FF FF FF 0F");
        row("any socket, empty local path", "ov.AnySocket", R"(local: "")", "0A 00");
        // A message with nothing set encodes to no bytes at all, so an empty expectation is a real
        // check and not an unfilled row.
        row("optional socket, none", "ov.OptionalIPSocket", "", "");

        // Pairs and DNS lists.
        row("pair, both texts empty", "ov.StringPair", R"(first: "" second: "")", "0A 00 12 00");
        row("bytes pair, both empty", "ov.StringBytesPair", R"(first: "" second: "")", "0A 00 12 00");
        row("bytes pair, NUL and non-text bytes", "ov.StringBytesPair", R"(first: "k" second: "\000\377")",
            "0A 01 6B 12 02 00 FF");
        row("connection match, nothing set", "ov.ConnectionMatch", "", "");
        // Setting port to 0 writes key 18 and the value 00, unlike the row above that sets
        // nothing. A reader can thus tell a match on port 0 from no port at all.
        row("connection match, port 0", "ov.ConnectionMatch", "port: 0", "18 00");
        row("DNS list, mask and value 0", "ov.DNSxL", R"(zone: "z" mask: 0 value: 0)", "0A 01 7A 10 00 18 00");
        // Key 18 comes once before each record; a packed list would have one key 1A, a length and
        // then both values.
        row("DNS report, one key per record", "ov.DNSxLReport", R"(zone: "z" resource: "r" record: 1 record: 2)",
            "0A 01 7A 12 01 72 18 01 18 02");

        // Lists keep order and duplicates; absent differs from present-empty.
        row("string list a, b", "ov.StringList", R"(item: "a" item: "b")", "0A 01 61 0A 01 62");
        row("string list with a duplicate", "ov.StringList", R"(item: "a" item: "b" item: "a")",
            "0A 01 61 0A 01 62 0A 01 61");
        row("string list, empty", "ov.StringList", "", "");
        // Both members are required, so the two empty blocks have to be written; leaving one out
        // is a row of missingRequiredField_data.
        row("IP list, both members empty", "ov.IPList", "net_list {} addr_list {}", "0A 00 12 00");
        // UC_BLACK_LIST is 20, hex 14, and stays ahead of UC_INFECTION_SOURCE, 1: list order wins
        // over numeric order.
        row("category list, one key per element", "ov.UrlCategoryList",
            "item: UC_BLACK_LIST item: UC_INFECTION_SOURCE", "08 14 08 01");
        row("any socket list, local element", "ov.AnySocketList", R"(socket { local: "/run/s" })",
            "0A 08 0A 06 2F 72 75 6E 2F 73");

        // Packet marks and queue numbers: the choice, never the value, counts.
        row("mark, no choice", "ov.FwMark", "", "");
        row("mark, auto", "ov.FwMark", "auto {}", "0A 00");
        row("mark, manual 0", "ov.FwMark", "manual: 0", "10 00");
        // 300 is 2 * 128 + 44: the low seven bits, 44 or 2C, get the continuation bit and become
        // AC, then 02 follows.
        row("mark, manual 300", "ov.FwMark", "manual: 300", "10 AC 02");
        row("mark, largest manual", "ov.FwMark", "manual: 4294967295", "10 FF FF FF FF 0F");
        row("optional mark, auto", "ov.FwMarkOptional", "auto {}", "0A 00");
        // Key 1A is field 3, an explicit choice of none, which differs from a message where no
        // choice was made and which has no bytes.
        row("optional mark, none", "ov.FwMarkOptional", "none {}", "1A 00");
        row("queue, auto", "ov.NfqueueNumber", "auto {}", "0A 00");
        row("queue, manual 9", "ov.NfqueueNumber", "manual: 9", "10 09");

        // Rules.
        row("condition, nothing set", "ov.RuleCondition", "", "");
        row("condition, negative false is written", "ov.RuleCondition", "negative: false", "08 00");
        // Key 8D 01 is 141, that is 17 * 8 + 5: field 17 as four fixed bytes. 5.5 is 40B00000 as a
        // 32-bit float, written lowest byte first.
        row("condition, 32-bit float threshold", "ov.RuleCondition", "total_spam_score_gt: 5.5",
            "8D 01 00 00 B0 40");
        row("condition, list file without test", "ov.RuleCondition", R"(list_file: "/l")", "C2 3E 02 2F 6C");
        row("add header, both texts empty", "ov.RuleActionAddHeader", R"(name: "" value: "")", "0A 00 12 00");
        row("change header, no components", "ov.RuleActionChangeHeader", R"(name: "X")", "0A 01 58");
        row("header value, empty literal", "ov.RuleActionChangeHeader.Value", R"(literal: "")", "0A 00");
        row("header value, original value", "ov.RuleActionChangeHeader.Value", "original_value {}", "12 00");
        row("action, nothing set", "ov.RuleAction", "", "");
        // Field 16 is the first whose key does not fit in one byte: 16 * 8 + 2 is 130, written as
        // 82 01.
        row("action, ask (two-byte key)", "ov.RuleAction", "ask {}", "82 01 00");
        row("action, pass", "ov.RuleAction", "pass {}", "4A 00");
        row("action, unwrap SSL false", "ov.RuleAction", "set_unwrap_ssl: false", "50 00");
        // _match is set beside reject and neither clears the other, so it is not one of the
        // alternatives that reencoding_data shows replacing each other.
        row("action, match before reject", "ov.RuleAction", "_match {} reject {}", "0A 00 22 00");
        row("rule, action only", "ov.Rule", "action { pass {} }", "12 02 4A 00");
        row("rule set, empty", "ov.RuleSet", "", "");
    }

    void goldenBytes() { schematest::verifyGoldenBytes(); }

    // Input that is valid but not what our side would write: the decoded
    // message (unknown fields shown by number) and what encoding it gives.
    void reencoding_data()
    {
        schematest::addReencodingColumns();
        const auto row = schematest::reencodingRow;

        // Packed and unpacked lists; undeclared enum numbers kept after the known ones.
        row("protocols, packed", "ov.ProtocolList", "0A 02 01 02", "item: SMTP item: POP3", "08 01 08 02");
        // Number 18 is not declared, so the parser moves it to the unknown fields, which are
        // written after the known ones. The list 1, 18, 20 comes back as 1, 20, 18: the position
        // of an unknown element is lost.
        row("categories, undeclared 18", "ov.UrlCategoryList", "08 01 08 12 08 14",
            "item: UC_INFECTION_SOURCE item: UC_BLACK_LIST 1: 18", "08 01 08 14 08 12");
        // 0A 03 opens a packed list of three values, 3, 18 and 20. Even a list that came packed is
        // written back with one key per element.
        row("categories, packed with undeclared 18", "ov.UrlCategoryList", "0A 03 03 12 14",
            "item: UC_ADULT_CONTENT item: UC_BLACK_LIST 1: 18", "08 03 08 14 08 12");
        row("DNS records, packed", "ov.DNSxLReport", "0A 01 7A 12 01 72 1A 02 01 02",
            R"(zone: "z" resource: "r" record: 1 record: 2)", "0A 01 7A 12 01 72 18 01 18 02");
        // net_list is a single field given twice, so the parser merges the two and their networks
        // add up instead of the last one winning. The merged block is 7 + 7 = 14 bytes, hex 0E.
        row("IP list, networks given twice", "ov.IPList",
            "0A 07 0A 05 0A 01 61 10 01 0A 07 0A 05 0A 01 62 10 02 12 00",
            R"(net_list { network { address: "a" mask: 1 } network { address: "b" mask: 2 } } addr_list { })",
            "0A 0E 0A 05 0A 01 61 10 01 0A 05 0A 01 62 10 02 12 00");

        // A oneof takes the member read last.
        row("any socket, ip then local", "ov.AnySocket", "12 05 0A 01 61 10 01 0A 01 62", R"(local: "b")",
            "0A 01 62");
        row("any socket, local then ip", "ov.AnySocket", "0A 01 62 12 05 0A 01 61 10 01",
            R"(ip { address: "a" port: 1 })", "12 05 0A 01 61 10 01");
        row("mark, manual then auto", "ov.FwMark", "10 07 0A 00", "auto { }", "0A 00");
        row("mark, auto then manual", "ov.FwMark", "0A 00 10 07", "manual: 7", "10 07");
        row("action, block then discard", "ov.RuleAction", "12 00 2A 00", "discard { }", "2A 00");
        // Both records choose the same member, so the second is merged into the first; the
        // description is a single text field, so b replaces a.
        row("action, two rejects", "ov.RuleAction", "22 03 0A 01 61 22 03 0A 01 62", R"(reject { description: "b" })",
            "22 03 0A 01 62");
        row("match, categories then threats", "ov.RuleMatch", "12 02 08 01 1A 02 08 01",
            "threat_category { item: SE_KNOWN_VIRUS }", "1A 02 08 01");

        // Undeclared numbers and wire types stay, after the declared fields.
        row("socket, extra field 3", "ov.IPSocket", "18 07 0A 01 61 10 01", R"(address: "a" port: 1 3: 7)",
            "0A 01 61 10 01 18 07");
        row("mark, field 3 is not a choice", "ov.FwMark", "1A 00", R"(3: "")", "1A 00");
        row("queue, field 3 is not a choice", "ov.NfqueueNumber", "1A 00", R"(3: "")", "1A 00");
        // Key 12 is field 2 with a length, whereas manual is a varint with key 10. The mismatch
        // makes it an unknown field, and no choice is set.
        row("mark, manual as text", "ov.FwMark", "12 01 07", R"(2: "\007")", "12 01 07");
        // The block inside auto declares no field 1, so the field is kept as unknown within auto
        // and auto remains the choice.
        row("mark, field inside auto", "ov.FwMark", "0A 02 08 01", "auto { 1: 1 }", "0A 02 08 01");
        row("mark, manual wider than 32 bits", "ov.FwMark", "10 85 80 80 80 10", "manual: 5", "10 05");
        row("action, field 7", "ov.RuleAction", "38 01 4A 00", "pass { } 7: 1", "4A 00 38 01");
        row("action, pass as a number", "ov.RuleAction", "48 01", "9: 1", "48 01");
        row("condition, undeclared divert after lookup", "ov.RuleCondition", "42 01 68 B0 01 04",
            R"(url_host_lookup: "h" 22: 4)", "42 01 68 B0 01 04");
        row("condition, undeclared direction before lookup", "ov.RuleCondition", "A8 01 03 42 01 68",
            R"(url_host_lookup: "h" 21: 3)", "42 01 68 A8 01 03");
        row("variable, undeclared protocol", "ov.RuleVariable", "A2 01 01 75 08 09", R"(url: "u" 1: 9)",
            "A2 01 01 75 08 09");
    }

    void reencoding() { schematest::verifyReencoding(); }

    // A record that lacks a required field deep inside makes the whole
    // message fail a strict parse; a partial parse keeps every byte of it.
    void missingRequiredField_data()
    {
        schematest::addMissingColumns();
        const auto row = schematest::missingRow;

        row("socket without port", "ov.IPSocket", R"(address: "a")", "port");
        row("optional socket without port", "ov.OptionalIPSocket", R"(socket { address: "a" })", "socket.port");
        row("listening address without address", "ov.IPSocketAnyPort", "port: 1", "address");
        // Positions count from zero: the first element is complete, so only socket[1] is reported,
        // with the path going down through ip.
        row("socket list element without port", "ov.AnySocketList",
            R"(socket { local: "/s" } socket { ip { address: "a" } })", "socket[1].ip.port");
        row("pair without second", "ov.StringPairList", R"(item { first: "a" })", "item[0].second");
        row("bytes pair without first", "ov.StringBytesPairList", R"(item { second: "b" })", "item[0].first");
        row("DNS list without mask", "ov.DNSxLList", R"(item { zone: "z" value: 1 })", "item[0].mask");
        row("IP list without addresses", "ov.IPList", "net_list {}", "addr_list");
        row("network list element without mask", "ov.IPNetworkList", R"(network { address: "a" })",
            "network[0].mask");
        row("rule without action", "ov.RuleSet", "rule { action { pass {} } } rule { condition {} }",
            "rule[1].action");
        row("added header without value", "ov.RuleSet", R"(rule { action { add_header { name: "X" } } })",
            "rule[0].action.add_header.value");
        row("changed header without name", "ov.RuleSet",
            R"(rule { action { change_header { value_components { literal: "x" } } } })",
            "rule[0].action.change_header.name");
        // The gap lies inside a condition that the rule does not need in order to be complete;
        // being optional itself does not excuse what it contains.
        row("condition, IP list without addresses", "ov.RuleSet",
            "rule { condition { src_ip_in_list { net_list {} } } action { pass {} } }",
            "rule[0].condition[0].src_ip_in_list.addr_list");
        row("condition, connection pair without second", "ov.RuleSet",
            R"(rule { condition { connection_match_by_sni_host { item { first: "a" } } } action { pass {} } })",
            "rule[0].condition[0].connection_match_by_sni_host.item[0].second");
        row("condition, DNS list without zone", "ov.RuleSet",
            "rule { condition { url_host_dnsxl_in_list { item { mask: 1 value: 1 } } } action { pass {} } }",
            "rule[0].condition[0].url_host_dnsxl_in_list.item[0].zone");
        row("variable, address without port", "ov.RuleSet", R"(variable { src_address { address: "a" } })",
            "variable[0].src_address.port");
        row("variable, DNS report without resource", "ov.RuleSet",
            R"(variable { url_host_dnsxl_report { zone: "z" } })", "variable[0].url_host_dnsxl_report.resource");
        row("variable, scan report without object", "ov.RuleSet", "variable { scan_report { } }",
            "variable[0].scan_report.object");
    }

    void missingRequiredField() { schematest::verifyMissingRequired(); }

    // The texts users see for enumeration values: lex, else the name.
    void valueTexts_data()
    {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");

        QTest::newRow("category with apostrophe") << "ov.UrlCategory" << 13 << "Copyright owner's notice";
        // Because 18 is skipped, position and number drift apart from there on; the text has to be
        // found by number.
        QTest::newRow("category after the gap") << "ov.UrlCategory" << 20 << "Black list";
        QTest::newRow("first category") << "ov.UrlCategory" << 1 << "Known infection source";
        QTest::newRow("direction") << "ov.Direction" << 2 << "response";
        QTest::newRow("divert") << "ov.Divert" << 3 << "forward";
        QTest::newRow("protocol has no lex") << "ov.Protocol" << 4 << "HTTP";
        QTest::newRow("agent mobile mode") << "ov.MobileMode" << 2 << "Auto";
    }

    void valueTexts()
    {
        QFETCH(QString, enumeration);
        QFETCH(int, number);
        QFETCH(QString, text);

        const pb::EnumDescriptor* desc =
            pb::DescriptorPool::generated_pool()->FindEnumTypeByName(enumeration.toStdString());
        QVERIFY(desc);
        const pb::EnumValueDescriptor* value = desc->FindValueByNumber(number);
        QVERIFY(value);
        QCOMPARE(QString::fromStdString(cf_proto_enum_cast(value)), text);
    }

    void everyCategoryHasItsOwnText()
    {
        const pb::EnumDescriptor* desc = ov::UrlCategory_descriptor();
        QSet<QString> texts;
        for (int i = 0; i < desc->value_count(); ++i) {
            // A value without lex would fall back to its name, which is unique too, so the count
            // below alone would not notice it.
            QVERIFY(desc->value(i)->options().HasExtension(ov::lex));
            texts.insert(QString::fromStdString(cf_proto_enum_cast(desc->value(i))));
        }
        // A set drops duplicates, so two categories sharing a text would make it smaller than the
        // number of values.
        QCOMPARE(texts.size(), desc->value_count());
        // The gap in the numbering shows as digits, not as a neighbour's text.
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::UrlCategory(18))), QStringLiteral("18"));
    }

    // Text fields carry what they were given, valid UTF-8 or not; the library
    // only reports the field (in debug builds). Byte fields are never checked.
    void invalidUtf8IsKept_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reportedField");

        QTest::newRow("pair text") << "ov.StringPair" << R"(first: "a" second: "\377x")" << "ov.StringPair.second";
        // C0 80 is an overlong form of the zero character, which UTF-8 forbids.
        QTest::newRow("list item") << "ov.StringList" << R"(item: "ok" item: "\300\200")" << "ov.StringList.item";
        QTest::newRow("socket address") << "ov.IPSocket" << R"(address: "\377" port: 1)" << "ov.IPSocket.address";
        // The same bytes in a bytes field are legal, and the empty name tells the test to expect
        // no report.
        QTest::newRow("bytes pair") << "ov.StringBytesPair" << R"(first: "a" second: "\377x")" << QString();
    }

    void invalidUtf8IsKept()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, reportedField);

        const auto built = schematest::messageFromText(type, text);
        QVERIFY(built);
        // The capture starts only after the message is built, so reports from reading the text
        // form are not counted among the three expected below.
        schematest::ProtobufLogCapture log;
        const std::string data = built->SerializeAsString();
        const auto parsed = schematest::newMessage(type.toStdString());
        QVERIFY(parsed->ParseFromString(data));
        QVERIFY(pb::util::MessageDifferencer::Equals(*built, *parsed));
        QCOMPARE(schematest::toHex(parsed->SerializeAsString()), schematest::toHex(data));
#ifndef NDEBUG
        const QStringList errors = log.errors();
        if (reportedField.isEmpty()) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        } else {
            // Serialise, parse, serialise: each step reports the field.
            QCOMPARE(errors.size(), 3);
            for (const QString& line : errors)
                QVERIFY2(line.contains(reportedField), qPrintable(line));
        }
#else
        Q_UNUSED(reportedField);
#endif
    }
};

QTEST_GUILESS_MAIN(tst_RuleSchemas)
#include "tst_rule_schemas.moc"
