// One received body through the central-protection agent link's dispatcher,
// with receivers that read what the signals hand them.
#include "agent/agentcxipclink.h"
#include "ipc/cxipclink.h"
#include "tests/fuzz/fuzzlink.h"

#include <QLocalSocket>

#include <cstddef>
#include <cstdint>

namespace {

// Gives the same body to two separate links, first CxIPCLink and then AgentCxIPCLink, through
// subclasses that make onMessage public. Lambdas connected to the links' signals read the lists
// they are handed and add to one shared sum. The links are made on the first input and reused, so
// what they remember carries over between inputs.
struct Probe : CxIPCLink
{
    using CxIPCLink::CxIPCLink;
    using CxIPCLink::onMessage;
};

size_t sink = 0;

Probe* makeLink()
{
    static QLocalSocket socket;
    auto* link = new Probe(&socket, nullptr);
    // A direct connection runs the receiver inside the emit, so the list is read while the
    // reference is still valid and no event loop is needed.
    QObject::connect(link, &CxIPCLink::notificationsLoaded, link, [](uint64_t s, const RepeatedNotification& n) {
        for (const cx::Notification& x : n)
            sink += x.uuid().size() + s;
    }, Qt::DirectConnection);
    QObject::connect(link, &CxIPCLink::notificationsAdded, link, [](const RepeatedNotification& n) {
        for (const cx::Notification& x : n)
            sink += x.body().size();
    }, Qt::DirectConnection);
    QObject::connect(link, &CxIPCLink::unreadUuidsList, link, [](uint64_t, const RepeatedUuid& u) {
        for (const std::string& x : u)
            sink += x.size();
    }, Qt::DirectConnection);
    QObject::connect(link, &CxIPCLink::serversList, link,
                     [](uint64_t, const RepeatedString& s) { sink += size_t(s.size()); }, Qt::DirectConnection);
    return link;
}

struct AgentProbe : AgentCxIPCLink
{
    using AgentCxIPCLink::AgentCxIPCLink;
    using AgentCxIPCLink::onMessage;
};

AgentProbe* makeAgentLink()
{
    // A different object from the static of the same name in makeLink, so the two links do not
    // share a socket.
    static QLocalSocket socket;
    auto* link = new AgentProbe(&socket, nullptr);
    QObject::connect(link, &AgentCxIPCLink::adminMessagesReceived, link, [](const RepeatedAdminMessage& m) {
        for (const ov::Message& x : m)
            sink += x.message().size() + x.logotype_bmp_file().size();
    }, Qt::DirectConnection);
    return link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzlink::setUp();
    static Probe* link = makeLink();
    static AgentProbe* agentLink = makeAgentLink();
    // Both links see the fuzzer's own memory, not a copy, and it must not be used after this call
    // returns.
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    link->onMessage(body);
    agentLink->onMessage(body);
    return 0;
}
