/*
 * Checks protobuf messages, created by type name, against fixed text and wire bytes using Qt Test
 * data tables. Each kind of check has one function that declares columns, one that adds a row and
 * one that verifies it; columns must be declared before rows, and a row streams its values in
 * column order. Verification builds a message from text or bytes, serializes it and parses the
 * bytes again. A scoped object collects protobuf error logs in a list shared by the whole process.
 */
#include "tests/orvane-proto/wirecase.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <QTest>

namespace pb = google::protobuf;

namespace orv::schematest {

namespace {

// The log handler is a plain function pointer with no object state, so its lines have to live in
// static storage.
QStringList& capturedErrors()
{
    static QStringList lines;
    return lines;
}

void captureHandler(pb::LogLevel level, const char*, int, const std::string& message)
{
    if (level >= pb::LOGLEVEL_ERROR)
        capturedErrors() << QString::fromStdString(message);
}

std::unique_ptr<pb::Message> instanceOf(const QString& typeName)
{
    return newMessage(typeName.toStdString());
}

} // namespace

// Null means either that no message could be created for the type or that the text did not parse.
// Unless partial is true, text that omits a required field also fails to parse.
std::unique_ptr<pb::Message> messageFromText(const QString& typeName, const QString& text, bool partial)
{
    std::unique_ptr<pb::Message> message = instanceOf(typeName);
    if (!message)
        return nullptr;
    pb::TextFormat::Parser parser;
    parser.AllowPartialMessage(partial);
    if (!parser.ParseFromString(text.toStdString(), message.get()))
        return nullptr;
    return message;
}

QString oneLine(const pb::Message& message)
{
    pb::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    std::string text;
    printer.PrintToString(message, &text);
    // Single-line mode leaves a space after the last field, which would break exact string
    // comparisons.
    return QString::fromStdString(text).trimmed();
}

void addGoldenColumns()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");
}

void goldenRow(const char* name, const char* type, const char* text, const char* hexBytes)
{
    // fromHex skips characters that are not hex digits, so "08 96 01" becomes three bytes.
    QTest::newRow(name) << QString::fromLatin1(type) << QString::fromUtf8(text) << QByteArray::fromHex(hexBytes);
}

void verifyGoldenBytes()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);

    const auto built = messageFromText(type, text);
    QVERIFY2(built, qPrintable(type + QLatin1String(": ") + text));
    QVERIFY(built->IsInitialized());
    QCOMPARE(toHex(built->SerializeAsString()), encoded.toHex(' '));

    const auto parsed = instanceOf(type);
    QVERIFY(parsed->ParseFromString(encoded.toStdString()));
    QVERIFY2(pb::util::MessageDifferencer::Equals(*built, *parsed), qPrintable(oneLine(*parsed)));
    // A tag that the schema lacks parses without error and lands here. The count covers the
    // top-level message only.
    QCOMPARE(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
}

void addReencodingColumns()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QByteArray>("output");
}

void reencodingRow(const char* name, const char* type, const char* input, const char* decoded, const char* output)
{
    QTest::newRow(name) << QString::fromLatin1(type) << QByteArray::fromHex(input) << QString::fromUtf8(decoded)
                        << QByteArray::fromHex(output);
}

void verifyReencoding()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, input);
    QFETCH(QString, decoded);
    QFETCH(QByteArray, output);

    const auto message = instanceOf(type);
    QVERIFY2(message, qPrintable(type));
    QVERIFY(message->ParseFromString(input.toStdString()));
    // The expected text must match the printer's output exactly; equivalent text format with other
    // spacing fails.
    QCOMPARE(oneLine(*message), decoded);
    const std::string written = message->SerializeAsString();
    // Output may differ from input: an overlong varint 81 00 is read as 1 and written back as 01.
    QCOMPARE(toHex(written), output.toHex(' '));

    const auto again = instanceOf(type);
    QVERIFY(again->ParseFromString(written));
    QVERIFY(pb::util::MessageDifferencer::Equals(*message, *again));
}

void addMissingColumns()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("missing");
}

void missingRow(const char* name, const char* type, const char* text, const char* missing)
{
    QTest::newRow(name) << QString::fromLatin1(type) << QString::fromUtf8(text) << QString::fromLatin1(missing);
}

void verifyMissingRequired()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, missing);

    const auto built = messageFromText(type, text, true);
    QVERIFY2(built, qPrintable(type + QLatin1String(": ") + text));
    // The expected string holds the full list of missing field paths, separated by a comma and a
    // space.
    QCOMPARE(QString::fromStdString(built->InitializationErrorString()), missing);
    const std::string data = built->SerializePartialAsString();

    const auto strict = instanceOf(type);
    {
        // The block limits the capture to the strict parse; a failing QVERIFY returns early, and
        // the destructor still restores the handler.
        ProtobufLogCapture log;
        QVERIFY(!strict->ParseFromString(data));
        const QString logged = log.errors().join(QLatin1Char('\n'));
        QVERIFY2(logged.contains(missing), qPrintable(logged));
    }

    const auto partial = instanceOf(type);
    QVERIFY(partial->ParsePartialFromString(data));
    QVERIFY(pb::util::MessageDifferencer::Equals(*built, *partial));
    QCOMPARE(toHex(partial->SerializePartialAsString()), toHex(data));
}

ProtobufLogCapture::ProtobufLogCapture()
{
    // Clearing affects every live capture, so captures should not overlap.
    capturedErrors().clear();
    m_previous = pb::SetLogHandler(&captureHandler);
}

ProtobufLogCapture::~ProtobufLogCapture()
{
    pb::SetLogHandler(m_previous);
    capturedErrors().clear();
}

QStringList ProtobufLogCapture::errors() const
{
    return capturedErrors();
}

} // namespace orv::schematest
