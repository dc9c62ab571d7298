#include "orvane-proto/samecontent.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include <string>

namespace orv {

namespace {

std::string deterministicEncoding(const google::protobuf::Message& message)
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

bool sameContent(const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    const size_t sizeA = a.ByteSizeLong();
    const size_t sizeB = b.ByteSizeLong();
    // Nothing set and no unknown field encodes to nothing; whatever the
    // other holds is a set field or an unknown one, which the differencer
    // counts as a difference.
    if (sizeA == 0 || sizeB == 0)
        return sizeA == sizeB;
    if (sizeA == sizeB && deterministicEncoding(a) == deterministicEncoding(b))
        return true;
    // Other bytes may still be the same content: unknown fields in another
    // order, 0.0 and -0.0.
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

} // namespace orv
