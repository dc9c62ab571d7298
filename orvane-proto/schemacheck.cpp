#include "orvane-proto/schemacheck.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format_lite.h>

#include <memory>

namespace pb = google::protobuf;

namespace orv {

namespace {

// The envelope field number `number` holding an empty message.
std::string emptyExtensionBytes(int number)
{
    std::string bytes;
    {
        pb::io::StringOutputStream raw(&bytes);
        pb::io::CodedOutputStream out(&raw);
        out.WriteTag(pb::internal::WireFormatLite::MakeTag(number, pb::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        out.WriteVarint32(0);
    }
    return bytes;
}

std::string checkOne(const ComponentExtension& expected)
{
    const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
    const pb::Descriptor* envelope = pool->FindMessageTypeByName(expected.envelope);
    if (!envelope)
        return std::string(expected.envelope) + ": envelope not in the schema library";
    const pb::FieldDescriptor* ext = pool->FindExtensionByNumber(envelope, expected.number);
    if (!ext)
        return std::string(expected.name) + " (" + std::to_string(expected.number) + "): not in the schema library";
    if (ext->full_name() != expected.name)
        return std::string(expected.name) + " (" + std::to_string(expected.number) + "): number taken by " + ext->full_name();

    // Parse it for real: only a registered extension lands as a typed field
    // rather than among the unknown fields.
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(envelope);
    if (!prototype)
        return std::string(expected.envelope) + ": no generated class";
    std::unique_ptr<pb::Message> message(prototype->New());
    if (!message->ParsePartialFromString(emptyExtensionBytes(expected.number)))
        return std::string(expected.name) + ": does not parse";
    const pb::Reflection* reflection = message->GetReflection();
    if (!reflection->HasField(*message, ext) || reflection->GetUnknownFields(*message).field_count() != 0)
        return std::string(expected.name) + ": not registered for parsing";
    return {};
}

} // namespace

const std::vector<ComponentExtension>& componentExtensions()
{
    static const std::vector<ComponentExtension> all{
        {"ov.AppInfo", 1, "ov.root_info"},
        {"ov.AppInfo", 2, "ov.se_info"},
        {"ov.AppInfo", 5, "ov.cxagent_info"},
        {"ov.AppInfo", 41, "ov.gated_info"},
        {"ov.AppInfo", 44, "ov.antispam_info"},
        {"ov.AppInfo", 99, "ov.generic_info"},
        {"ov.AppInfo", 201, "ov.linux_corvel_info"},
        {"ov.AppInfo", 203, "ov.firewall_info"},
        {"ov.AppStat", 1, "ov.root_stat"},
        {"ov.AppStat", 41, "ov.gated_stat"},
        {"ov.AppStat", 42, "ov.maild_stat"},
        {"ov.AppConfig", 1, "ov.configd_config"},
        {"ov.AppConfig", 4, "ov.update_config"},
        {"ov.AppConfig", 5, "ov.cxagent_config"},
        {"ov.AppConfig", 7, "ov.httpd_config"},
        {"ov.AppConfig", 42, "ov.maild_config"},
        {"ov.AppConfig", 44, "ov.antispam_config"},
        {"ov.AppConfig", 200, "ov.linux_gui_config"},
        {"ov.AppConfig", 201, "ov.linux_corvel_config"},
        {"ov.AppConfig", 203, "ov.linux_firewall_config"},
    };
    return all;
}

std::vector<std::string> unregisteredComponentExtensions()
{
    std::vector<std::string> missing;
    for (const ComponentExtension& expected : componentExtensions()) {
        std::string problem = checkOne(expected);
        if (!problem.empty())
            missing.push_back(std::move(problem));
    }
    return missing;
}

} // namespace orv
