/*
 * Checks the base of the protobuf schemas: that an extension whose header is not included is
 * registered all the same, that required fields and undeclared enumeration numbers are treated
 * strictly, and that values have display texts. Two helpers write wire bytes by hand, one nested
 * in the other: the inner block goes into the outer record as field 99. The outer one then adds
 * the application and process numbers that the tests read back.
 */
#include "core/framework/cf_proto_enum_cast.h"

#include "application.pb.h"
#include "error.pb.h"
#include "linux_gui_ipc.pb.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format_lite.h>

#include <QTest>

namespace pb = google::protobuf;

namespace {

// An AppInfo{app, pid} followed by field 99 holding the given inner bytes,
// written by hand so that this test references no generated code of the
// extension's own file.
std::string appInfoWithField99(const std::string& inner)
{
    std::string bytes;
    {
        // Both streams live in an inner block because the coded stream hands back its unused
        // buffer space only when destroyed; the string has its final length after that. out is
        // declared second and so goes first, while raw still exists.
        pb::io::StringOutputStream raw(&bytes);
        pb::io::CodedOutputStream out(&raw);
        out.WriteTag(pb::internal::WireFormatLite::MakeTag(99, pb::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        out.WriteVarint32(uint32_t(inner.size()));
        out.WriteString(inner);
        // Fields 1000 and 1001 are app and pid; 200 is APP_LINUX_GUI, and the test reads 4242
        // back.
        out.WriteTag(pb::internal::WireFormatLite::MakeTag(1000, pb::internal::WireFormatLite::WIRETYPE_VARINT));
        out.WriteVarint32(200);
        out.WriteTag(pb::internal::WireFormatLite::MakeTag(1001, pb::internal::WireFormatLite::WIRETYPE_VARINT));
        out.WriteVarint32(4242);
    }
    return bytes;
}

std::string genericInfo(bool withUid)
{
    std::string bytes;
    {
        pb::io::StringOutputStream raw(&bytes);
        pb::io::CodedOutputStream out(&raw);
        out.WriteTag(pb::internal::WireFormatLite::MakeTag(1, pb::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        out.WriteVarint32(4);
        out.WriteString("/bin");
        // Without field 2 the block lacks its required uid, which is the one difference between
        // the good and the bad input.
        if (withUid) {
            out.WriteTag(pb::internal::WireFormatLite::MakeTag(2, pb::internal::WireFormatLite::WIRETYPE_VARINT));
            out.WriteVarint32(1000);
        }
    }
    return bytes;
}

} // namespace

class tst_SchemaFoundation : public QObject
{
    Q_OBJECT

private slots:
    void extensionOfUnreferencedFileIsKnown()
    {
        // Nothing in this program includes generic_appinfo.pb.h; the schema
        // library must still have registered the extension.
        const pb::FieldDescriptor* ext =
            pb::DescriptorPool::generated_pool()->FindExtensionByNumber(ov::AppInfo::descriptor(), 99);
        QVERIFY(ext);
        QCOMPARE(QString::fromStdString(ext->full_name()), QStringLiteral("ov.generic_info"));

        ov::AppInfo info;
        QVERIFY(info.ParseFromString(appInfoWithField99(genericInfo(true))));
        // Had the extension not been registered, field 99 would still parse but land among the
        // unknown fields; the zero count rules that out.
        QCOMPARE(info.GetReflection()->GetUnknownFields(info).field_count(), 0);
        QVERIFY(info.GetReflection()->HasField(info, ext));
        QCOMPARE(info.app(), ov::APP_LINUX_GUI);
        QCOMPARE(info.pid(), 4242);
    }

    void missingRequiredFieldDeepInside()
    {
        const std::string bytes = appInfoWithField99(genericInfo(false));
        ov::AppInfo strict;
        QVERIFY(!strict.ParseFromString(bytes));

        ov::AppInfo partial;
        QVERIFY(partial.ParsePartialFromString(bytes));
        QVERIFY(!partial.IsInitialized());
        QCOMPARE(partial.pid(), 4242);
        QCOMPARE(QString::fromStdString(partial.InitializationErrorString()),
                 QStringLiteral("(ov.generic_info).uid"));
    }

    void unlistedEnumNumberBecomesUnknown()
    {
        // Error{code = 14}: 14 is not an ErrorCode.
        const std::string bytes("\x08\x0e", 2);
        ov::Error error;
        QVERIFY(!error.ParseFromString(bytes));
        QVERIFY(error.ParsePartialFromString(bytes));
        QVERIFY(!error.has_code());
        QCOMPARE(error.GetReflection()->GetUnknownFields(error).field_count(), 1);
        // Nothing is lost: the unknown field is written again as the same two bytes, 08 for field
        // 1 and 0E for 14.
        QCOMPARE(error.SerializePartialAsString(), bytes);
    }

    void lexTextsThroughDescriptors()
    {
        const pb::EnumDescriptor* apps = ov::Application_descriptor();
        // Adding or removing an application changes this count, so the number must be updated
        // together with the schema.
        QCOMPARE(apps->value_count(), 36);
        // Counts values whose text equals their own name, which is the fallback when no lex is
        // given.
        int withoutLex = 0;
        for (int i = 0; i < apps->value_count(); ++i)
            withoutLex += cf_proto_enum_cast(apps->value(i)) == apps->value(i)->name();
        QCOMPARE(withoutLex, 1); // APP_GENERIC only
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::APP_GENERIC)), QStringLiteral("APP_GENERIC"));
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::APP_CONFIGD)), QStringLiteral("ConfigD"));
        // 11 is undeclared, so there is no name to fall back on and the digits are shown.
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::Application(11))), QStringLiteral("11"));

        const pb::EnumDescriptor* codes = ov::ErrorCode_descriptor();
        for (int i = 0; i < codes->value_count(); ++i)
            QVERIFY(codes->value(i)->options().HasExtension(ov::lex));
        QCOMPARE(QString::fromStdString(cf_proto_enum_text(ov::EC_BAD_VADERETRO_LIB)),
                 QStringLiteral("Invalid vaderetro library"));
    }

    void guiMessageCarriesLongNonAsciiPath()
    {
        GuiApplicationMessage message;
        message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
        message.set_type(GuiApplicationMessage::USER);
        // The path is 5 + 220 + 1 + 12 = 238 bytes, six two-byte letters at the end, so its length
        // prefix needs two bytes.
        const std::string path = "/tmp/" + std::string(220, 'x') + "/\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82";
        message.add_path(path);
        GuiApplicationMessage back;
        QVERIFY(back.ParseFromString(message.SerializeAsString()));
        QCOMPARE(back.path(0), path);
        // With nothing set, serialising must be refused rather than produce a tagless message.
        GuiApplicationMessage empty;
        QVERIFY(!empty.IsInitialized());
    }
};

QTEST_GUILESS_MAIN(tst_SchemaFoundation)
#include "tst_schema_foundation.moc"
