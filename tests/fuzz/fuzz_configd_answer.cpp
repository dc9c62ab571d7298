// One received body through the configuration-daemon link's dispatcher, with
// a delegate that reads everything it is handed.
#include "ipc/configdipclink.h"
#include "ipc/privilegesmodel.h"
#include "tests/fuzz/fuzzlink.h"

#include <QLocalSocket>

#include <cstddef>
#include <cstdint>

namespace {

// Hands one input to the link's onMessage and lets the delegate read what the dispatcher passes
// on, adding sizes and enum values to a running sum. Nothing is asserted here, so a failure shows
// as a crash or a sanitizer report. The link, its socket and its delegate are built on the first
// input and then kept, so state the link holds carries over to the next input.
struct Reader : ConfigdIPCLink::delegate
{
    size_t sink = 0;
    void onConfigNotification(const ov::AppConfig& c, quint32 r) override { sink += c.ByteSizeLong() + r; }
    void onFileCheckResponse(const ov::Configd2PublicMessage& m) override { sink += m.socket_path().size(); }
    void onCxAgentResponse(const ov::Configd2PublicMessage& m) override { sink += m.socket_path().size(); }
    void onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& l) override
    {
        for (const ov::AppInfo& i : l)
            sink += size_t(i.app());
    }
    void onStatNotification(const google::protobuf::RepeatedPtrField<ov::AppStat>& l) override { sink += l.size(); }
    void onSetConfigResponse(ov::Application a, ov::ErrorCode c) override { sink += size_t(a) + size_t(c); }
    void onUpdateNotification(const ov::UpdateInfo& i) override { sink += i.ByteSizeLong(); }
    void onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>& l) override
    {
        sink += l.size();
    }
    void onCertificateResponse(const ov::Configd2PublicMessage& m) override { sink += m.certificate().size(); }
};

// The using-declaration makes onMessage public here, so a body can be handed in without a
// connected socket.
struct Probe : ConfigdIPCLink
{
    using ConfigdIPCLink::ConfigdIPCLink;
    using ConfigdIPCLink::onMessage;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzlink::setUp();
    static QLocalSocket socket;
    static PrivilegesModel privileges;
    static Probe* link = [] {
        auto* l = new Probe(&socket, &privileges, nullptr);
        l->setDelegate(new Reader);
        return l;
    }();
    // fromRawData copies nothing: the bytes last only for this call while the link outlives it, so
    // a body kept for later would need a deep copy.
    link->onMessage(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
