/*
 * Checks the texts ErrorTranslator gives for error codes, both untranslated and with a translator
 * installed. Three hand-written tables sort the codes of ov::ErrorCode by the kind of text
 * expected; one test compares them with the protobuf descriptor, and another walks them to check
 * errorText. Two data-driven tests cover the composed strings and the separate connection errors.
 * The last test installs a recording translator to see which strings are looked up, and under
 * which context.
 */
#include "core/framework/cf_proto_enum_cast.h"
#include "core/errortranslator.h"

#include "cxagent_appinfo.pb.h"
#include "error.pb.h"

#include <QTest>
#include <QTranslator>

#include <set>

namespace {

// Codes whose text is their schema text and a full stop.
const std::set<int> kLexTexts{1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 20,  22,  23,  24,  26,  27,  28,  29, 30, 31,
                              32, 40, 41, 42, 43, 44, 60, 61, 62, 63, 64,  65,  66,  67,  68,  69,  80,  81, 82, 90,
                              91, 92, 93, 94, 97, 98, 102, 104, 105, 106, 107, 108, 109, 112, 117, 119, 122, 123, 125};
// Codes with a wording of their own; the misspellings are translation keys.
const std::map<int, QString> kOwnTexts{
    {6, "IPC link disconnected."},
    {21, "Not enough memory to compelete operation."},
    {25, "Not a directrory."},
    {113, "Linux kernel module for Corvel Guard is not available."},
    {120, "Scanner is not available."},
};
// Codes without a text.
const std::set<int> kNoText{0,  12, 13, 33, 34, 35, 36, 37, 38,  45,  47,  48,  49,  50,  51,  52,
                            70, 71, 83, 84, 85, 88, 89, 110, 111, 114, 115, 116, 118, 121, 124};

// Takes the expected wording from the schema at run time, so a changed schema text needs no edit
// here. The full stop is left out because the caller adds it.
QString lexText(int code)
{
    return QString::fromStdString(cf_proto_enum_text(ov::ErrorCode(code)));
}

// Marks every text it is asked for and records the keys by context.
class RecordingTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded counts as empty, and installTranslator returns false for
    // an empty one, which would fail the QVERIFY on installation.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Context and source text are joined with a bar, for example "ErrorTranslator|Operation
        // canceled.".
        keys.insert(QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText));
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
    // Mutable because translate() is const but has to record here.
    mutable QSet<QString> keys;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without that ending.
class tst_ErrorTranslator : public QObject
{
    Q_OBJECT

private slots:
    void everyCodeInExactlyOneList()
    {
        const auto* desc = ov::ErrorCode_descriptor();
        int listed = 0;
        for (int i = 0; i < desc->value_count(); ++i) {
            const int code = desc->value(i)->number();
            // Each count is 0 or 1, so the sum is the number of tables holding the code. A code
            // newly added to the schema gives 0 and fails until it is put in a table; a code
            // entered in two tables gives 2.
            const int lists = int(kLexTexts.count(code)) + int(kOwnTexts.count(code)) + int(kNoText.count(code));
            QVERIFY2(lists == 1, qPrintable(QString::number(code)));
            ++listed;
        }
        // And the lists name no number that is not a code.
        QCOMPARE(int(kLexTexts.size() + kOwnTexts.size() + kNoText.size()), listed);
    }

    void texts()
    {
        const ErrorTranslator translator;
        for (int code : kLexTexts)
            QCOMPARE(translator.errorText(code), lexText(code) + QLatin1Char('.'));
        for (const auto& own : kOwnTexts)
            QCOMPARE(translator.errorText(own.first), own.second);
        // Codes without a text must give a null string; an empty but non-null one fails.
        for (int code : kNoText)
            QVERIFY2(translator.errorText(code).isNull(), qPrintable(QString::number(code)));
        // Numbers outside the schema behave the same: 14 and 46 are gaps, 126 follows the highest
        // listed code, and the int limits check that extreme values are handled too.
        for (int code : {14, 46, 126, 200, -1, INT_MIN, INT_MAX})
            QVERIFY2(translator.errorText(code).isNull(), qPrintable(QString::number(code)));
    }

    void composedTexts_data()
    {
        // The order of the columns must match the order of the << values, and the types must match
        // those in QFETCH. String literals are converted to QString on insertion.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("textOrName");
        QTest::addColumn<QString>("textOrCode");
        // With no text, the message keeps its format with nothing in the last place, hence the
        // trailing space. The other two methods fall back to the schema name.
        QTest::newRow("success has no text") << 0 << "Error x0. " << "Error: Success" << "error x0 (Success)";
        QTest::newRow("own text") << 107 << "Error x107. Process terminated by signal."
                                  << "Process terminated by signal." << "Process terminated by signal.";
        QTest::newRow("typo kept") << 25 << "Error x25. Not a directrory." << "Not a directrory." << "Not a directrory.";
        QTest::newRow("schema name") << 12 << "Error x12. " << "Error: Protocol violation" << "error x12 (Protocol violation)";
        QTest::newRow("schema name 121") << 121 << "Error x121. " << "Error: CXAgent is not available"
                                         << "error x121 (CXAgent is not available)";
        // A number without a schema name stands in for its own name, so 14 appears twice in "error
        // x14 (14)".
        QTest::newRow("gap in the codes") << 14 << "Error x14. " << "Error: 14" << "error x14 (14)";
        QTest::newRow("above the codes") << 200 << "Error x200. " << "Error: 200" << "error x200 (200)";
        // The code is printed in decimal after the x, sign included.
        QTest::newRow("negative") << -3 << "Error x-3. " << "Error: -3" << "error x-3 (-3)";
    }
    void composedTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, textOrName);
        QFETCH(QString, textOrCode);
        const ErrorTranslator translator;
        QCOMPARE(translator.errorMessage(code), message);
        QCOMPARE(translator.errorTextOrName(code), textOrName);
        QCOMPARE(translator.errorTextOrCode(code), textOrCode);
    }

    void connectionErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("CX_NETWORK_ERROR") << int(ov::CX_NETWORK_ERROR) << "Network error.";
        QTest::newRow("CX_BAD_CERTIFICATE") << int(ov::CX_BAD_CERTIFICATE) << "Invalid certificate.";
        QTest::newRow("CX_BAD_CREDENTIALS") << int(ov::CX_BAD_CREDENTIALS) << "Access denied.";
        QTest::newRow("CX_REJECTED_NEWBIE") << int(ov::CX_REJECTED_NEWBIE) << "Rejected by server.";
        QTest::newRow("CX_ACCOUNT_EXPIRED") << int(ov::CX_ACCOUNT_EXPIRED) << "Account expired.";
        QTest::newRow("CX_STATION_BLOCKED") << int(ov::CX_STATION_BLOCKED) << "Workstation is blocked.";
        QTest::newRow("CX_ALREADY_LOGGED_IN") << int(ov::CX_ALREADY_LOGGED_IN) << "Workstation has already been logged in.";
        // A named connection error that gets the same general text as the unknown numbers below.
        QTest::newRow("CX_SERVER_REQUESTED_RECONNECT") << int(ov::CX_SERVER_REQUESTED_RECONNECT) << "Unknown error occurred.";
        // The row name comes from a temporary string, which works because newRow copies it.
        for (int code : {0, 8, 10, -1, 1000})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Unknown error occurred.";
    }
    void connectionErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(ErrorTranslator().cxErrorText(code), text);
    }

    void translatedInOwnContext()
    {
        RecordingTranslator recorder;
        QVERIFY(QCoreApplication::installTranslator(&recorder));
        const ErrorTranslator translator;
        QCOMPARE(translator.errorText(25), QStringLiteral("<Not a directrory.>"));
        QCOMPARE(translator.errorText(5), QStringLiteral("<Operation canceled.>"));
        // Format and text are looked up separately, so the marks nest: "<Error x21. <Not enough
        // memory to compelete operation.>>".
        QCOMPARE(translator.errorMessage(21), QStringLiteral("<Error x%1. %2>").arg(21).arg("<Not enough memory to compelete operation.>"));
        // Names from the schema and the code format are not translated.
        QCOMPARE(translator.errorTextOrName(12), QStringLiteral("Error: Protocol violation"));
        QCOMPARE(translator.errorTextOrCode(12), QStringLiteral("error x12 (Protocol violation)"));
        // Connection errors have their own numbering: 6 is a blocked workstation here, while
        // errorText(6) reports a disconnected IPC link.
        QCOMPARE(translator.cxErrorText(6), QStringLiteral("<Workstation is blocked.>"));
        QCOMPARE(translator.cxErrorText(9), QStringLiteral("<Unknown error occurred.>"));
        QCoreApplication::removeTranslator(&recorder);

        // The format is recorded with its %1 and %2 still in place, since lookup comes before the
        // arguments are filled in.
        for (const char* key : {"Not a directrory.", "Operation canceled.", "Error x%1. %2",
                                   "Not enough memory to compelete operation."})
            QVERIFY2(recorder.keys.contains(QStringLiteral("ErrorTranslator|") + QString::fromLatin1(key)), key);
        // A lookup under another context would miss translations filed under ErrorTranslator, so
        // one foreign key fails the test.
        for (const QString& key : recorder.keys)
            QVERIFY2(key.startsWith(QLatin1String("ErrorTranslator|")), qPrintable(key));
        QVERIFY(!recorder.keys.contains(QStringLiteral("ErrorTranslator|error x%1 (%2)")));
    }
};

// Creates a QCoreApplication, which installTranslator needs, without requiring a display.
QTEST_GUILESS_MAIN(tst_ErrorTranslator)
#include "tst_errortranslator.moc"
