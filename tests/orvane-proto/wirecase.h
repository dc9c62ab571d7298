#pragma once

// Table-driven wire-format checks of the schema suites: messages are named by
// their full type name and written in the library's text form, byte
// sequences in hexadecimal, so one table row states one case. The check
// functions report through QtTest and return at the first failure.

#include "tests/orvane-proto/schematest.h"

#include <google/protobuf/stubs/logging.h>

#include <QString>
#include <QStringList>

namespace orv::schematest {

// The message of that type described by `text`; null when the type is
// unknown or the text does not parse. `partial` admits missing required fields.
std::unique_ptr<google::protobuf::Message> messageFromText(const QString& typeName, const QString& text,
                                                           bool partial = false);

// The one-line text form, unknown fields shown by number.
QString oneLine(const google::protobuf::Message& message);

// Three kinds of table, each as a _data() part (columns, then rows) and a
// check that reads the current row.
//
// Golden bytes: the message built from `text` is complete, encodes to
// exactly `hexBytes`, and those bytes decode to an equal message without
// unknown fields.
void addGoldenColumns();
void goldenRow(const char* name, const char* type, const char* text, const char* hexBytes);
void verifyGoldenBytes();

// Re-encoding: `input` decodes to the message whose one-line form is
// `decoded`, which encodes to `output`; that reads back as an equal message.
void addReencodingColumns();
void reencodingRow(const char* name, const char* type, const char* input, const char* decoded, const char* output);
void verifyReencoding();

// Missing required fields: the message built from `text` lacks exactly the
// required fields `missing`; a strict parse of its bytes fails and names
// them, a partial parse keeps every byte.
void addMissingColumns();
void missingRow(const char* name, const char* type, const char* text, const char* missing);
void verifyMissingRequired();

// Collects what the protobuf library logs at error level while alive.
class ProtobufLogCapture
{
public:
    ProtobufLogCapture();
    ~ProtobufLogCapture();
    ProtobufLogCapture(const ProtobufLogCapture&) = delete;
    ProtobufLogCapture& operator=(const ProtobufLogCapture&) = delete;

    QStringList errors() const;

private:
    google::protobuf::LogHandler* m_previous = nullptr;
};

} // namespace orv::schematest
