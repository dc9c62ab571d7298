// One received body through the file-check link's dispatcher, with receivers
// that read what the signals hand them, and open requests for it to pair.
#include "agent/agentfcipclink.h"
#include "core/file.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "tests/fuzz/fuzzlink.h"

#include <QLocalSocket>

#include <cstddef>
#include <cstdint>

namespace {

struct Probe : FcIPCLink
{
    using FcIPCLink::FcIPCLink;
    using FcIPCLink::onMessage;
};

size_t sink = 0;

Probe* makeLink()
{
    static QLocalSocket socket;
    static PrivilegesModel privileges;
    auto* link = new Probe(&socket, &privileges, nullptr);
    QObject::connect(link, &FcIPCLink::scanInfoNotification, link,
                     [](const fc::ScanInfo& info) { sink += info.ByteSizeLong(); }, Qt::DirectConnection);
    QObject::connect(link, &FcIPCLink::dirEntryListReceived, link, [](uint, const RepeatedDirEntry& entries) {
        for (const fc::DirEntry& e : entries)
            sink += e.name().size();
    }, Qt::DirectConnection);
    QObject::connect(link, &FcIPCLink::quarantineNotification, link, [](const RepeatedQEntryId& ids) {
        for (const fc::QEntryId& id : ids)
            sink += size_t(id.file_id());
    }, Qt::DirectConnection);
    QObject::connect(link, &FcIPCLink::threatsSubscribed, link,
                     [](const std::string& db, qlonglong) { sink += db.size(); }, Qt::DirectConnection);
    return link;
}

struct AgentProbe : AgentFcIPCLink
{
    using AgentFcIPCLink::AgentFcIPCLink;
    using AgentFcIPCLink::onMessage;
};

AgentProbe* makeAgentLink()
{
    static QLocalSocket socket;
    auto* link = new AgentProbe(&socket, nullptr);
    QObject::connect(link, &AgentFcIPCLink::scanInfoNotification, link,
                     [](const fc::ScanInfo& info) { sink += info.ByteSizeLong(); }, Qt::DirectConnection);
    QObject::connect(link, &AgentFcIPCLink::threatsSubscribed, link,
                     [](const std::string& db, qlonglong) { sink += db.size(); }, Qt::DirectConnection);
    return link;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzlink::setUp();
    static Probe* link = makeLink();
    // Requests of every kind open on serials 1 to 4, which the input can name.
    FcIPCLink::setLastSerialForTesting(0);
    link->sendThreatOpRequest(1, ov::THREAT_OP_CURE);
    link->sendDetectThreatOpRequest(2, 3, ov::THREAT_OP_DELETE);
    link->sendQuarantineOpRequest(ov::QENTRY_ACTION_RESTORE, 4, QStringLiteral("/tmp"));
    link->sendGetListRequest(File::fromDirPath("/"));
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    link->onMessage(body);
    static AgentProbe* agentLink = makeAgentLink();
    agentLink->onMessage(body);
    // The socket is not connected: what the answer left open fails now.
    QCoreApplication::sendPostedEvents(link);
    if (link->openRequestCount() != 0)
        abort();
    return 0;
}
