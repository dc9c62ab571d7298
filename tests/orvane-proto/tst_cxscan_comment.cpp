// The scan-kind record that the central server writes, as JSON, into the
// comment of a scan it orders.
#include "cxscan_comment.pb.h"

#include "schematest.h"

#include <google/protobuf/util/json_util.h>

#include <QTest>

namespace pb = google::protobuf;

// Qt Test runs parse_data() first and then calls parse() once for each row, so a new case is just
// one more row of comment text, expected success and expected type. print() has no table and
// covers the opposite direction.
class tst_CxscanComment : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<std::string>("comment");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");
        QTest::newRow("by name") << std::string(R"({"type":"CXSCAN_FULL"})") << true << int(ov::CXSCAN_FULL);
        QTest::newRow("by number") << std::string(R"({"type":4})") << true << int(ov::CXSCAN_SCHEDULED);
        // The JSON reader of protobuf takes an enum as a name, as a number or as digits in quotes,
        // so "3" gives the same value as a bare 3.
        QTest::newRow("number as text") << std::string(R"({ "type" : "3" })") << true << int(ov::CXSCAN_CUSTOM);
        // Every failure must leave the record untouched, so that the scan
        // counts as a fast one rather than as one of unknown kind.
        QTest::newRow("empty comment") << std::string() << false << int(ov::CXSCAN_FAST);
        QTest::newRow("not JSON") << std::string("full scan") << false << int(ov::CXSCAN_FAST);
        // Well-formed JSON is not enough: an object that lacks type is refused too.
        QTest::newRow("without type") << std::string("{}") << false << int(ov::CXSCAN_FAST);
        QTest::newRow("unknown value") << std::string(R"({"type":"CXSCAN_QUICK"})") << false
                                       << int(ov::CXSCAN_FAST);
        QTest::newRow("unknown number") << std::string(R"({"type":9})") << false << int(ov::CXSCAN_FAST);
        QTest::newRow("unknown member after type") << std::string(R"({"type":"CXSCAN_FULL","by":"x"})")
                                                   << false << int(ov::CXSCAN_FAST);
    }

    void parse()
    {
        QFETCH(std::string, comment);
        QFETCH(bool, ok);
        QFETCH(int, type);
        ov::CxscanComment record;
        pb::util::JsonParseOptions options;
        // With true here the extra "by" member would be skipped and the last row would parse.
        options.ignore_unknown_fields = false;
        QCOMPARE(pb::util::JsonStringToMessage(comment, &record, options).ok(), ok);
        QCOMPARE(int(record.type()), type);
    }

    void print()
    {
        ov::CxscanComment record;
        record.set_type(ov::CXSCAN_CUSTOM);
        std::string json;
        QVERIFY(pb::util::MessageToJsonString(record, &json).ok());
        // The default printer adds no whitespace and writes the enum by name, so the whole string
        // can be compared.
        QCOMPARE(json, std::string(R"({"type":"CXSCAN_CUSTOM"})"));
    }
};

QTEST_GUILESS_MAIN(tst_CxscanComment)
#include "tst_cxscan_comment.moc"
