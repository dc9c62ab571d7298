#pragma once

#include "core/threateventtype.h"

#include "error.pb.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <pulse/simple.h>

#include <chrono>
#include <memory>
#include <mutex>

class QThread;
class QTimer;

// Plays the alert sounds: one when a threat is found, one when a threat was
// cured or moved to quarantine, one when it was deleted. The PulseAudio
// simple library is loaded at run time; without it (or without a sound
// server) sound is simply unavailable.
//
// Sounds play one at a time, each at least the pacing interval after the
// previous one ended. The stream is opened, written, drained and freed on a
// thread of its own, so the window never waits for the sound server: a
// server that accepts the connection and stops answering holds only that
// thread. A sound that comes while the stream is being opened waits for it.
// A sound already waiting is not queued twice. A failed write closes the
// stream, which is opened again for the next attempt; a sound that keeps
// failing is dropped.
class SoundManager : public QObject
{
    Q_OBJECT
public:
    enum Sound { ALERT = 0, CURED = 1, DELETED = 2 };
    Q_ENUM(Sound)

    static constexpr std::chrono::milliseconds kPacing{1000};
    // How long the end waits for the stream's thread (an open, or a sound
    // being written and drained): longer than the sounds last.
    static constexpr std::chrono::milliseconds kEndWait{5000};
    // Attempts before a sound that cannot be played is dropped.
    static constexpr int kMaxAttempts = 3;

    // Where the library and the sounds are; tests use their own.
    struct Setup
    {
        QString library = QStringLiteral("libpulse-simple.so.0");
        QString soundDir = QStringLiteral("/opt/orvanix/share/orvane-gui");
        // The built-in copies, taken when an installed file cannot be read.
        QString fallbackDir = QStringLiteral(":/sounds");
        std::chrono::milliseconds pacing = kPacing;
    };

    explicit SoundManager(bool enabled, QObject* parent = nullptr);
    SoundManager(const Setup& setup, bool enabled, QObject* parent = nullptr);
    ~SoundManager() override;

    // A playback stream is open (its open was reported).
    bool canPlay() const { return m_stream == Stream::Open; }
    // A stream is being opened: its answer has not come yet.
    bool isOpening() const { return m_stream == Stream::Opening; }
    // Opens the stream when switched on, closes it when switched off.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // The library and its four functions were found.
    bool isAvailable() const { return m_free != nullptr; }

    // The samples and format of a sound (for tests); empty samples when its
    // file could not be read.
    QByteArray samples(Sound sound) const { return m_sounds[sound].samples; }

    // One sound file: RIFF WAVE, PCM of 8 or 16 bits. False for anything
    // else.
    static bool parseWave(const QByteArray& file, QByteArray* samples, pa_sample_spec* spec);

    // Whether the sound server gives a playback stream: one is opened and
    // freed on the calling thread, which waits as long as the server makes
    // it. Never called on the GUI thread: on one of orv::OffThread's, which
    // the program's end does not wait for past its bound.
    static bool probe();
    static bool probe(const Setup& setup);

public slots:
    void onThreatDetected();
    void onThreatNeutralized(ThreatEventType action, ov::ErrorCode ec);

private slots:
    void playNext();

private:
    struct SoundData
    {
        QByteArray samples;
        pa_sample_spec spec{};
    };
    using NewFunction = decltype(&pa_simple_new);
    using WriteFunction = decltype(&pa_simple_write);
    using DrainFunction = decltype(&pa_simple_drain);
    using FreeFunction = decltype(&pa_simple_free);
    // The stream's thread: the stream and every call to the server.
    class Writer;
    // The stream as the work posted to the writer leaves it.
    enum class Stream { Closed, Opening, Open };

    bool loadLibrary(const QString& name);
    void loadSounds();
    pa_sample_spec firstSpec() const;
    void queue(Sound sound);
    void startWriter();
    void openStream(const pa_sample_spec& spec);
    void closeStream();
    void onOpened(quint64 open, bool ok);
    void onPlayed(Sound sound, bool ok);

    Setup m_setup;
    bool m_enabled = false;
    void* m_library = nullptr;
    Stream m_stream = Stream::Closed;
    pa_sample_spec m_streamSpec{};
    // The opens asked for: the answer to one that was closed before it came
    // is dropped.
    quint64 m_opens = 0;
    QList<Sound> m_queue;
    QTimer* m_timer = nullptr;
    SoundData m_sounds[3];
    NewFunction m_new = nullptr;
    WriteFunction m_write = nullptr;
    DrainFunction m_drain = nullptr;
    FreeFunction m_free = nullptr;

    // The writer's thread, made for the first open.
    QThread* m_thread = nullptr;
    Writer* m_writer = nullptr;
    // Whether the writer may still post its report here.
    struct ReportGuard
    {
        std::mutex mutex;
        bool open = true;
    };
    std::shared_ptr<ReportGuard> m_reportGuard = std::make_shared<ReportGuard>();
    bool m_playing = false;
    // Switched off while a sound played: the stream closes when it is done.
    bool m_closeWhenPlayed = false;
    // A write failed and closed the stream: the next attempt opens it again.
    bool m_reopen = false;
    int m_failures = 0;
};
