// How much the file-check link adds to decoding a stream of scan-information
// notifications: the same frames parsed with ParseFromArray alone, and read
// from a real socket through the link up to its signals. Prints the ratio.
#include "ipc/fcipclink.h"
#include "ipc/frame.h"
#include "ipc/privilegesmodel.h"
#include "tests/support/socketpair.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The input both benchmarks share, in two forms: the parse benchmark takes the bodies one by one,
// the link benchmark writes all the frames at once and waits for as many signals as infos counts.
// All three fields are filled from the same messages, so the two times can be divided by each
// other.
struct Stream
{
    std::vector<QByteArray> bodies;
    QByteArray frames; // the same bodies, framed back to back
    size_t infos = 0;
};

// What a daemon sends every 200 ms during two scans: progress with the file
// being scanned, now and then a threat report.
const Stream& stream()
{
    // Built once, on the first call. Both benchmarks call this before their timed loop, so neither
    // building nor serializing the messages is measured, and repeated runs get the same bytes.
    static const Stream s = [] {
        Stream out;
        for (int n = 0; n < 64; ++n) {
            fc::ServerMessage m;
            m.set_tag(fc::ServerMessage::SCAN_INFO_NOTIFICATION);
            // Two infos in each message, one per scan, so 64 messages make infos 128.
            for (quint32 task : {17u, 18u}) {
                fc::ScanInfo* info = m.add_info();
                info->set_task_id(task);
                info->set_state(fc::SCAN_STATE_RUNNING);
                fc::ScanDetails* details = info->mutable_details();
                details->set_origin(ov::APP_LINUX_GUI);
                details->set_origin_pid(4242);
                details->set_origin_uid(1000);
                details->set_enqueue_time(1760000000);
                details->set_comment("Custom scan");
                fc::ScanProgress* progress = info->mutable_progress();
                progress->set_traverse_done(n > 10);
                progress->set_files_to_scan(120000);
                progress->set_files_scanned(quint64(n) * 431);
                progress->set_scanning_now("/home/user/Documents/projects/archive-" + std::to_string(n) +
                                           "/subdirectory/report-final-v" + std::to_string(n % 7) + ".docx");
                // Messages 0, 8, 16 and so on to 56 carry a report for both tasks: 8 of the 64
                // messages, 16 reports in all.
                if (n % 8 == 0) {
                    fc::ScanInfoReport* report = info->add_report();
                    report->set_threat_id(1000 + n);
                    ov::ScanReport* scan = report->mutable_scanreport();
                    scan->set_object("/home/user/Downloads/setup-" + std::to_string(n) + ".exe");
                    scan->set_size(734003);
                    ov::Virus* virus = scan->add_virus();
                    virus->set_type(ov::SE_KNOWN_VIRUS);
                    virus->set_name("EICAR Test File (NOT a Virus!)");
                    scan->set_user_time(0.012);
                }
            }
            const QByteArray body = QByteArray::fromStdString(m.SerializeAsString());
            out.bodies.push_back(body);
            out.frames += orv::encodeFrameBody(body);
            out.infos += size_t(m.info_size());
        }
        return out;
    }();
    return s;
}

// The baseline: parsing the bare bodies with no framing, socket or signals. The loop over the
// infos mirrors what the slot in BM_ThroughLink does with each one.
void BM_ParseFromArray(benchmark::State& state)
{
    const Stream& s = stream();
    quint64 sink = 0;
    for (auto _ : state) {
        for (const QByteArray& body : s.bodies) {
            // A new message for each body, so its allocation and destruction are part of the
            // baseline.
            fc::ServerMessage message;
            if (!message.ParseFromArray(body.constData(), body.size()))
                state.SkipWithError("parse failed");
            for (const fc::ScanInfo& info : message.info())
                sink += info.task_id();
        }
    }
    // Keeps the compiler from dropping the reads that feed sink.
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.bodies.size()));
}

void BM_ThroughLink(benchmark::State& state)
{
    const Stream& s = stream();
    QLocalSocket socket;
    PrivilegesModel privileges;
    FcIPCLink link(&socket, &privileges, nullptr);
    orvtest::SocketPair pair;
    if (!pair.attach(socket)) {
        state.SkipWithError("no socket pair");
        return;
    }
    quint64 sink = 0;
    size_t delivered = 0;
    // The direct connection runs the lambda inside the emit, so delivered is already up to date
    // when the loop below tests it.
    QObject::connect(&link, &FcIPCLink::scanInfoNotification, &link, [&](const fc::ScanInfo& info) {
        sink += info.task_id();
        ++delivered;
    }, Qt::DirectConnection);
    for (auto _ : state) {
        // Writing is the daemon's work, not the link's.
        state.PauseTiming();
        if (!pair.write(s.frames))
            state.SkipWithError("write failed");
        // delivered is never reset, so the target moves on with it: 128 in the first iteration,
        // 256 in the second.
        const size_t target = delivered + s.infos;
        state.ResumeTiming();
        // One wait may bring only part of the frames, so it waits until the last info of this
        // round has been signalled. Leaving earlier would push the remaining work into the next
        // iteration.
        while (delivered < target)
            if (!socket.waitForReadyRead(5000)) {
                state.SkipWithError("nothing arrived");
                // Leaves only the inner loop; SkipWithError is what ends the benchmark's own loop.
                break;
            }
    }
    benchmark::DoNotOptimize(sink);
    // Counts messages, not infos, as the baseline does: 64 per iteration, though 128 signals
    // arrive.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.bodies.size()));
}

BENCHMARK(BM_ParseFromArray);
BENCHMARK(BM_ThroughLink);

// Keeps the time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Skips failed runs and aggregates such as mean or median. With repetitions, the last
        // one's time stays in the map.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        // Passes the runs on, so the usual console table still appears.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Debug output would otherwise be charged to the code being timed.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Removes the flags it knows from argv; what is left over is reported as unrecognized and ends
    // the program with 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A name missing from the map yields 0, so a benchmark that was filtered out or failed is
    // caught by the check below, before the division.
    const double parse = reporter.times["BM_ParseFromArray"];
    const double link = reporter.times["BM_ThroughLink"];
    if (parse <= 0 || link <= 0) {
        std::fprintf(stderr, "a benchmark did not run\n");
        return 1;
    }
#if defined(__SANITIZE_ADDRESS__)
    // Tested before NDEBUG, so an optimized sanitizer build is not labelled a release build.
    const char* build = "sanitizer build, not representative";
#elif !defined(NDEBUG)
    const char* build = "debug build, not representative";
#else
    const char* build = "release build";
#endif
    // The average size is that of a whole frame, the framing included, rounded down to whole
    // bytes. The goal is only printed: a ratio above it still exits with 0.
    std::printf("link / ParseFromArray: %.2fx (goal: under 2x; %zu notifications of %d bytes on average; %s)\n",
                link / parse, stream().bodies.size(), int(stream().frames.size() / int(stream().bodies.size())), build);
    return 0;
}
