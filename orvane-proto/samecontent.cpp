#include "orvane-proto/samecontent.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>

#include <string>

namespace orv {

namespace {

std::string encoded(const google::protobuf::MessageLite& message)
{
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream raw(&bytes);
        google::protobuf::io::CodedOutputStream out(&raw);
        out.SetSerializationDeterministic(true);
        message.SerializePartialToCodedStream(&out);
    }
    return bytes;
}

} // namespace

bool sameContent(const google::protobuf::MessageLite& a, const google::protobuf::MessageLite& b)
{
    return a.ByteSizeLong() == b.ByteSizeLong() && encoded(a) == encoded(b);
}

} // namespace orv
