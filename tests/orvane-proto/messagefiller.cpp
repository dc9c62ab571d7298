/*
 * Fills protobuf messages through reflection and builds them from text, so a suite can exercise a
 * message type without naming its fields. The two filling functions call each other: fillMessage
 * gathers a type's fields and hands each to fillField, which goes back to fillMessage for a nested
 * message with one level less. The depth count ends that recursion for optional and repeated
 * fields, while required ones are followed regardless.
 */
#include "messagefiller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>

#include <vector>

namespace pb = google::protobuf;

namespace orvtest {

namespace {

// Sets a singular field or appends one element to a repeated one. `index` picks between two sample
// values and is 0 for singular fields; a repeated field gets one call with 0 and one with 1.
void fillField(pb::Message* message, const pb::FieldDescriptor* field, int depth, int index)
{
    const pb::Reflection* r = message->GetReflection();
    const bool rep = field->is_repeated();
    switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: {
        const int32_t v = index ? 7 : -123456789;
        rep ? r->AddInt32(message, field, v) : r->SetInt32(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_INT64: {
        const int64_t v = index ? 1 : -(int64_t(1) << 40) - 7;
        rep ? r->AddInt64(message, field, v) : r->SetInt64(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT32: {
        const uint32_t v = index ? 1u : 4000000000u;
        rep ? r->AddUInt32(message, field, v) : r->SetUInt32(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_UINT64: {
        const uint64_t v = index ? UINT64_MAX : (uint64_t(1) << 40) + 5;
        rep ? r->AddUInt64(message, field, v) : r->SetUInt64(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
        // 0.1 has no exact binary form and 4.9e-322 is subnormal, so both show up a conversion
        // that loses digits or flushes tiny values to zero.
        const double v = index ? 4.9e-322 : 0.1;
        rep ? r->AddDouble(message, field, v) : r->SetDouble(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_FLOAT: {
        const float v = index ? 1e-40f : 0.1f;
        rep ? r->AddFloat(message, field, v) : r->SetFloat(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        rep ? r->AddBool(message, field, true) : r->SetBool(message, field, true);
        break;
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = field->enum_type();
        const pb::EnumValueDescriptor* v = e->value(index ? 0 : e->value_count() - 1);
        rep ? r->AddEnum(message, field, v) : r->SetEnum(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_STRING: {
        // The explicit length 5 is needed because the literal starts with a NUL byte.
        std::string v = field->type() == pb::FieldDescriptor::TYPE_BYTES
            ? std::string("\x00\xff\x80/b", 5)
            : field->name() + "-\xc3\x9c";
        rep ? r->AddString(message, field, v) : r->SetString(message, field, v);
        break;
    }
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        fillMessage(rep ? r->AddMessage(message, field) : r->MutableMessage(message, field), depth - 1);
        break;
    }
}

} // namespace

void fillMessage(pb::Message* message, int depth)
{
    const pb::Descriptor* d = message->GetDescriptor();
    std::vector<const pb::FieldDescriptor*> fields;
    for (int i = 0; i < d->field_count(); ++i)
        fields.push_back(d->field(i));
    if (d->extension_range_count() > 0)
        pb::DescriptorPool::generated_pool()->FindAllExtensions(d, &fields);

    for (const pb::FieldDescriptor* field : fields) {
        const bool nested = field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE;
        // A required nested message is filled even at depth 0; without it the result would be
        // uninitialized and a strict parse of its bytes would fail.
        if (nested && !field->is_required() && depth <= 0)
            continue;
        fillField(message, field, depth, 0);
        if (field->is_repeated())
            fillField(message, field, depth, 1);
    }
}

std::unique_ptr<pb::Message> fromText(const QString& type, const QString& text)
{
    auto message = orv::schematest::newMessage(type.toStdString());
    if (!message)
        return nullptr;
    pb::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    if (!parser.ParseFromString(text.toStdString(), message.get()))
        return nullptr;
    return message;
}

} // namespace orvtest
