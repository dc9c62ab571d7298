#include "desktop/soundmanager.h"

#include "core/logging.h"
#include "core/offthread.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <dlfcn.h>

namespace {

const char* const kSoundFiles[] = {"alert.wav", "cured.wav", "deleted.wav"};

// The format of the stream before any sound was read.
constexpr pa_sample_spec kDefaultSpec{PA_SAMPLE_S16LE, 22050, 1};

bool sameSpec(const pa_sample_spec& a, const pa_sample_spec& b)
{
    return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

} // namespace

// Runs the work posted to it in order, on the writer's thread: the stream
// is made, used and freed only here. A call to the server that comes back
// after the program's end stays where it is. Its reports go to the manager
// under the report guard, which the manager's end closes before it leaves
// this thread: a report is posted before the manager goes (and its
// destruction drops it) or not at all.
class SoundManager::Writer : public QObject
{
public:
    explicit Writer(SoundManager* manager)
        : m_manager(manager)
        , m_guard(manager->m_reportGuard)
        , m_new(manager->m_new)
        , m_write(manager->m_write)
        , m_drain(manager->m_drain)
        , m_free(manager->m_free)
        , m_work(orv::OffThread::program())
    {
    }

    // A call to the server.
    template <typename Call>
    auto server(Call&& call) -> decltype(call())
    {
        return m_work.waitOn(std::forward<Call>(call));
    }

    void open(const pa_sample_spec& spec, quint64 open)
    {
        close();
        m_stream = server([&] {
            return m_new(nullptr, "Orvane for Linux", PA_STREAM_PLAYBACK, nullptr, "Sound", &spec, nullptr, nullptr,
                         nullptr);
        });
        const bool ok = m_stream != nullptr;
        report([open, ok](SoundManager* manager) { manager->onOpened(open, ok); });
    }

    // Writing blocks until the server has taken the samples, draining until
    // they have been played.
    void play(const QByteArray& samples, Sound sound)
    {
        bool ok = m_stream && server([&] {
                                  return m_write(m_stream, samples.constData(), size_t(samples.size()), nullptr);
                              }) >= 0;
        if (ok)
            ok = server([&] { return m_drain(m_stream, nullptr); }) >= 0;
        report([sound, ok](SoundManager* manager) { manager->onPlayed(sound, ok); });
    }

    void close()
    {
        if (!m_stream)
            return;
        server([&] { m_free(m_stream); });
        m_stream = nullptr;
    }

    // The last work: the stream goes with the thread.
    void end()
    {
        close();
        thread()->quit();
    }

private:
    template <typename Report>
    void report(Report report)
    {
        const std::lock_guard<std::mutex> locked(m_guard->mutex);
        if (!m_guard->open)
            return;
        SoundManager* const manager = m_manager;
        QMetaObject::invokeMethod(manager, [manager, report] { report(manager); }, Qt::QueuedConnection);
    }

    SoundManager* const m_manager;
    const std::shared_ptr<ReportGuard> m_guard;
    const NewFunction m_new;
    const WriteFunction m_write;
    const DrainFunction m_drain;
    const FreeFunction m_free;
    // Taken where the writer is made, on the GUI thread: the program's end
    // is watched from there.
    orv::OffThread& m_work;
    pa_simple* m_stream = nullptr;
};

SoundManager::SoundManager(bool enabled, QObject* parent)
    : SoundManager(Setup(), enabled, parent)
{
}

SoundManager::SoundManager(const Setup& setup, bool enabled, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_enabled(enabled)
{
    if (!loadLibrary(setup.library))
        return;
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // At least the interval: a coarse timer may fire a little early.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(setup.pacing);
    connect(m_timer, &QTimer::timeout, this, &SoundManager::playNext);
    // The sounds first: the stream is opened in their format.
    loadSounds();
    setEnabled(enabled);
}

SoundManager::~SoundManager()
{
    // The writer finishes its work, frees the stream and ends its thread. A
    // sound being written holds the stream until it has been drained: it
    // gets kEndWait. A server that accepted the connection and stopped
    // answering would hold the open, the write or the drain, and the
    // program's end with it, for good: then the thread, its writer, the
    // stream and the library are left to the process's end (their reports
    // come to nobody; a call that comes back after the end stays there).
    if (m_thread) {
        Writer* const writer = m_writer;
        QMetaObject::invokeMethod(writer, [writer] { writer->end(); }, Qt::QueuedConnection);
        // At the program's end, within what is left of the end's budget.
        const qint64 waitMs = orv::EndBudget::boundMs(kEndWait.count());
        const orv::BoundedWait bounded(waitMs);
        if (!m_thread->wait(QDeadlineTimer(waitMs))) {
            qCWarning(lcGui) << "Sound: the sound server did not answer within" << waitMs
                             << "ms; its stream is left to the end of the process";
            m_thread->setParent(nullptr);
            const std::lock_guard<std::mutex> locked(m_reportGuard->mutex);
            m_reportGuard->open = false;
            return;
        }
        delete m_writer;
    }
    if (m_library)
        dlclose(m_library);
}

bool SoundManager::probe()
{
    return probe(Setup());
}

bool SoundManager::probe(const Setup& setup)
{
    // Switched off: it opens nothing and starts no thread of its own.
    const SoundManager player(setup, false);
    if (!player.isAvailable())
        return false;
    const pa_sample_spec spec = player.firstSpec();
    // On a thread of orv::OffThread's: an answer that comes after the
    // program's end is not waited for, and the thread stays in the call.
    orv::OffThread& work = orv::OffThread::program();
    pa_simple* const stream = work.waitOn([&] {
        return player.m_new(nullptr, "Orvane for Linux", PA_STREAM_PLAYBACK, nullptr, "Sound", &spec, nullptr, nullptr,
                            nullptr);
    });
    if (!stream)
        return false;
    work.waitOn([&] { player.m_free(stream); });
    return true;
}

bool SoundManager::loadLibrary(const QString& name)
{
    m_library = dlopen(QFile::encodeName(name).constData(), RTLD_LAZY);
    if (!m_library) {
        qCDebug(lcGui) << dlerror();
        return false;
    }
    void* functions[4] = {};
    const char* const names[4] = {"pa_simple_new", "pa_simple_write", "pa_simple_drain", "pa_simple_free"};
    for (int i = 0; i < 4; ++i) {
        dlerror();
        functions[i] = dlsym(m_library, names[i]);
        if (!functions[i]) {
            qCDebug(lcGui) << dlerror();
            return false;
        }
    }
    m_new = reinterpret_cast<NewFunction>(functions[0]);
    m_write = reinterpret_cast<WriteFunction>(functions[1]);
    m_drain = reinterpret_cast<DrainFunction>(functions[2]);
    m_free = reinterpret_cast<FreeFunction>(functions[3]);
    return true;
}

void SoundManager::loadSounds()
{
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kSoundFiles[i]);
        for (const QString& dir : {m_setup.soundDir, m_setup.fallbackDir}) {
            if (dir.isEmpty())
                continue;
            QFile file(dir + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly)
                && parseWave(file.readAll(), &m_sounds[i].samples, &m_sounds[i].spec))
                break;
        }
    }
}

bool SoundManager::parseWave(const QByteArray& file, QByteArray* samples, pa_sample_spec* spec)
{
    samples->clear();
    const auto u16 = [&file](int at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const auto u32 = [&file](int at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    pa_sample_spec format{};
    // Chunks follow the 12-byte RIFF header, each an id, a length and the
    // data, padded to an even length.
    qint64 at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(int(at), 4);
        const qint64 length = u32(int(at) + 4);
        const qint64 body = at + 8;
        const qint64 available = qMin<qint64>(length, file.size() - body);
        if (id == "fmt " && available >= 16) {
            const quint16 encoding = u16(int(body));
            const quint16 channels = u16(int(body) + 2);
            const quint32 rate = u32(int(body) + 4);
            const quint16 bits = u16(int(body) + 14);
            if (encoding != 1 || channels == 0 || channels > PA_CHANNELS_MAX || rate == 0 || rate > PA_RATE_MAX
                || (bits != 8 && bits != 16))
                return false;
            format.format = bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
            format.rate = rate;
            format.channels = quint8(channels);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            const int frame = format.channels * (format.format == PA_SAMPLE_U8 ? 1 : 2);
            // A cut file plays what it has, in whole frames.
            *samples = file.mid(int(body), int(available - available % frame));
            *spec = format;
            return !samples->isEmpty();
        }
        at = body + length + (length & 1);
    }
    return false;
}

pa_sample_spec SoundManager::firstSpec() const
{
    for (const SoundData& sound : m_sounds) {
        if (!sound.samples.isEmpty())
            return sound.spec;
    }
    return kDefaultSpec;
}

void SoundManager::startWriter()
{
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("SoundThread"));
    m_writer = new Writer(this);
    m_writer->moveToThread(m_thread);
    m_thread->start();
}

// The open is answered by onOpened; until then sounds wait in the queue.
void SoundManager::openStream(const pa_sample_spec& spec)
{
    startWriter();
    m_stream = Stream::Opening;
    m_streamSpec = spec;
    const quint64 open = ++m_opens;
    Writer* const writer = m_writer;
    QMetaObject::invokeMethod(writer, [writer, spec, open] { writer->open(spec, open); }, Qt::QueuedConnection);
}

// Posted behind the work already given to the writer: an open or a sound
// under way finishes first.
void SoundManager::closeStream()
{
    if (m_stream == Stream::Closed)
        return;
    m_stream = Stream::Closed;
    Writer* const writer = m_writer;
    QMetaObject::invokeMethod(writer, [writer] { writer->close(); }, Qt::QueuedConnection);
}

void SoundManager::onOpened(quint64 open, bool ok)
{
    if (open != m_opens || m_stream != Stream::Opening)
        return;
    m_stream = ok ? Stream::Open : Stream::Closed;
    // The sounds that came meanwhile, paced as ever.
    if (ok && !m_timer->isActive())
        playNext();
}

void SoundManager::setEnabled(bool on)
{
    m_enabled = on;
    if (!isAvailable())
        return;
    if (!on) {
        if (m_playing)
            m_closeWhenPlayed = true;
        else
            closeStream();
        return;
    }
    m_closeWhenPlayed = false;
    m_reopen = false;
    if (m_stream != Stream::Closed)
        return;
    openStream(firstSpec());
}

void SoundManager::onThreatDetected()
{
    queue(ALERT);
}

void SoundManager::onThreatNeutralized(ThreatEventType action, ov::ErrorCode ec)
{
    if (ec != ov::EC_OK)
        return;
    switch (action) {
    case ThreatCured:
    case ThreatQuarantined:
        queue(CURED);
        break;
    case ThreatDeleted:
        queue(DELETED);
        break;
    default:
        break;
    }
}

void SoundManager::queue(Sound sound)
{
    if (!m_enabled || (m_stream == Stream::Closed && !m_reopen))
        return;
    // A sound without samples has nothing to play.
    if (m_sounds[sound].samples.isEmpty() || m_queue.contains(sound))
        return;
    m_queue.append(sound);
    if (!m_timer->isActive())
        playNext();
}

void SoundManager::playNext()
{
    if (m_playing || m_stream == Stream::Opening || !m_enabled || m_queue.isEmpty())
        return;
    const Sound sound = m_queue.first();
    const SoundData& data = m_sounds[sound];
    // Opened anew for a sound of another format, and once after a failed
    // write; a stream the server refused stays closed until the sound is
    // switched on again. The sound plays once the open is answered.
    if (m_stream != Stream::Open || !sameSpec(m_streamSpec, data.spec)) {
        const bool mayOpen = m_reopen || m_stream == Stream::Open;
        closeStream();
        m_reopen = false;
        if (mayOpen)
            openStream(data.spec);
        return;
    }
    m_queue.removeFirst();
    m_playing = true;
    Writer* const writer = m_writer;
    const QByteArray samples = data.samples;
    QMetaObject::invokeMethod(writer, [writer, samples, sound] { writer->play(samples, sound); },
                              Qt::QueuedConnection);
}

void SoundManager::onPlayed(Sound sound, bool ok)
{
    m_playing = false;
    if (ok) {
        m_failures = 0;
    } else {
        // The stream is likely broken (the server went away or restarted):
        // the next attempt opens a new one. A sound that keeps failing goes.
        closeStream();
        m_reopen = true;
        if (++m_failures < kMaxAttempts) {
            if (!m_queue.contains(sound))
                m_queue.prepend(sound);
        } else {
            m_failures = 0;
            m_queue.removeAll(sound);
        }
    }
    if (m_closeWhenPlayed) {
        m_closeWhenPlayed = false;
        m_reopen = false;
        closeStream();
    }
    m_timer->start();
}
