/*
 * Checks that every component extension in a fixed table is parsed as a typed field of its
 * envelope, and explains each one that is not. For each entry a tiny envelope holding only that
 * field number is encoded and parsed through the generated class. Only when this fails are the
 * library's descriptors searched for the cause. The table, the parse check and the explanation
 * share one ComponentExtension entry, so a wrong number or name in the table shows up as a problem
 * line.
 */
#include "orvane-proto/schemacheck.h"

#include "antispam_appinfo.pb.h"
#include "antispam_config.pb.h"
#include "cxagent_appinfo.pb.h"
#include "cxagent_config.pb.h"
#include "gated_appinfo.pb.h"
#include "gated_appstat.pb.h"
#include "generic_appinfo.pb.h"
#include "httpd_config.pb.h"
#include "linux_corvel_appinfo.pb.h"
#include "linux_corvel_config.pb.h"
#include "linux_firewall_appinfo.pb.h"
#include "linux_firewall_config.pb.h"
#include "linux_gui_config.pb.h"
#include "maild_appstat.pb.h"
#include "maild_config.pb.h"
#include "root_appinfo.pb.h"
#include "root_appstat.pb.h"
#include "root_config.pb.h"
#include "se_appinfo.pb.h"
#include "update_config.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format_lite.h>

#include <utility>

namespace pb = google::protobuf;

namespace orv {

namespace {

// The envelope field number `number` holding an empty message.
std::string emptyExtensionBytes(int number)
{
    std::string bytes;
    {
        // The inner scope is needed: the coded stream hands back its unused buffer space only when
        // it is destroyed, and that must happen before `bytes` is returned.
        pb::io::StringOutputStream raw(&bytes);
        pb::io::CodedOutputStream out(&raw);
        // The tag is the number shifted left by three bits plus wire type 2, followed by length 0.
        // Number 41 gives 330, so the bytes are CA 02 00.
        out.WriteTag(pb::internal::WireFormatLite::MakeTag(number, pb::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        out.WriteVarint32(0);
    }
    return bytes;
}

// Only a registered extension lands as a typed field: an unregistered one
// would sit among the unknown fields.
template <typename Envelope, typename Identifier>
bool parsesAs(const Identifier& extension, int number)
{
    Envelope message;
    // The partial parse accepts an envelope whose required fields are missing, as they are here.
    // An empty payload still marks the extension as present, so HasExtension tells a typed field
    // from an unknown one.
    return message.ParsePartialFromString(emptyExtensionBytes(number)) && message.HasExtension(extension)
        && message.unknown_fields().empty();
}

// Why `expected` does not parse as its extension, as the schema library's
// descriptors tell: they are built only once the check has failed.
std::string whyNotParsed(const ComponentExtension& expected)
{
    const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
    const pb::Descriptor* envelope = pool->FindMessageTypeByName(expected.envelope);
    if (!envelope)
        return std::string(expected.envelope) + ": envelope not in the schema library";
    const std::string entry = std::string(expected.name) + " (" + std::to_string(expected.number) + "): ";
    const pb::FieldDescriptor* extension = pool->FindExtensionByNumber(envelope, expected.number);
    if (!extension)
        return entry + "not in the schema library";
    if (extension->full_name() != expected.name)
        return entry + "number taken by " + extension->full_name();
    // The descriptors agree with the table in envelope, number and name, so only the parse itself
    // can have failed.
    return entry + "not registered for parsing";
}

} // namespace

const std::vector<ComponentExtension>& componentExtensions()
{
    // Built once, on the first call, and then shared by reference. The macro makes both full names
    // from its arguments: (AppInfo, 41, gated_info) becomes "ov.AppInfo" and "ov.gated_info". The
    // lambda captures nothing, so it converts to the plain function pointer. A number may recur
    // under another envelope, since each envelope numbers its extensions separately.
    static const std::vector<ComponentExtension> all{
#define ORV_EXTENSION(envelope, number, name) \
    {"ov." #envelope, number, "ov." #name, [](int n) { return parsesAs<ov::envelope>(ov::name, n); }}
        ORV_EXTENSION(AppInfo, 1, root_info),
        ORV_EXTENSION(AppInfo, 2, se_info),
        ORV_EXTENSION(AppInfo, 5, cxagent_info),
        ORV_EXTENSION(AppInfo, 41, gated_info),
        ORV_EXTENSION(AppInfo, 44, antispam_info),
        ORV_EXTENSION(AppInfo, 99, generic_info),
        ORV_EXTENSION(AppInfo, 201, linux_corvel_info),
        ORV_EXTENSION(AppInfo, 203, firewall_info),
        ORV_EXTENSION(AppStat, 1, root_stat),
        ORV_EXTENSION(AppStat, 41, gated_stat),
        ORV_EXTENSION(AppStat, 42, maild_stat),
        ORV_EXTENSION(AppConfig, 1, configd_config),
        ORV_EXTENSION(AppConfig, 4, update_config),
        ORV_EXTENSION(AppConfig, 5, cxagent_config),
        ORV_EXTENSION(AppConfig, 7, httpd_config),
        ORV_EXTENSION(AppConfig, 42, maild_config),
        ORV_EXTENSION(AppConfig, 44, antispam_config),
        ORV_EXTENSION(AppConfig, 200, linux_gui_config),
        ORV_EXTENSION(AppConfig, 201, linux_corvel_config),
        ORV_EXTENSION(AppConfig, 203, linux_firewall_config),
#undef ORV_EXTENSION
    };
    return all;
}

std::string componentExtensionProblem(const ComponentExtension& expected)
{
    return expected.parsesAsExtension(expected.number) ? std::string() : whyNotParsed(expected);
}

std::vector<std::string> unregisteredComponentExtensions()
{
    // Goes through the whole table instead of stopping at the first failure, so the result lists
    // all problems in table order.
    std::vector<std::string> missing;
    for (const ComponentExtension& expected : componentExtensions()) {
        std::string problem = componentExtensionProblem(expected);
        if (!problem.empty())
            missing.push_back(std::move(problem));
    }
    return missing;
}

} // namespace orv
