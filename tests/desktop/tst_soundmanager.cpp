// The alert sounds against a stand-in of the PulseAudio simple library that
// writes down its calls: which event plays which sound, in which format,
// how sounds are paced and merged, retried and given up, switched on and
// off; a server that holds the open or the drain; and the manager without
// the library.
#include "core/offthread.h"
#include "desktop/soundmanager.h"
#include "tests/support/expectnothing.h"
#include "tests/support/gapmeter.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <dlfcn.h>
#include <memory>
#include <functional>
#include <thread>

using namespace std::chrono_literals;
using orvtest::TempDir;

namespace {

constexpr auto kPacing = 300ms;

// A RIFF WAVE file of `count` samples that all hold `value`.
QByteArray wave(quint32 rate, int bits, int count, quint8 value, const QByteArray& extraChunk = {})
{
    const int bytes = count * bits / 8;
    QByteArray file("RIFF....WAVE");
    const auto u16 = [&file](quint16 v) { file.append(reinterpret_cast<const char*>(&v), 2); };
    const auto u32 = [&file](quint32 v) { file.append(reinterpret_cast<const char*>(&v), 4); };
    file.append(extraChunk);
    file.append("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * bits / 8);
    u16(quint16(bits / 8));
    u16(quint16(bits));
    file.append("data");
    u32(quint32(bytes));
    file.append(QByteArray(bytes, char(value)));
    qToLittleEndian(quint32(file.size() - 8), file.data() + 4);
    return file;
}

// The stand-in library, opened a second time by the test to reach its
// controls (the same handle as the manager's).
struct FakePulse
{
    explicit FakePulse(const char* path)
    {
        handle = dlopen(path, RTLD_NOW);
        reset = reinterpret_cast<void (*)()>(dlsym(handle, "fakepa_reset"));
        fail = reinterpret_cast<void (*)(int, int, int)>(dlsym(handle, "fakepa_fail"));
        callsText = reinterpret_cast<size_t (*)(char*, size_t)>(dlsym(handle, "fakepa_calls"));
        openStreams = reinterpret_cast<int (*)()>(dlsym(handle, "fakepa_open_streams"));
        holdDrain = reinterpret_cast<void (*)(int)>(dlsym(handle, "fakepa_hold_drain"));
        holdNew = reinterpret_cast<void (*)(int)>(dlsym(handle, "fakepa_hold_new"));
        reset();
    }
    ~FakePulse() { dlclose(handle); }

    QStringList calls() const
    {
        QByteArray text(int(callsText(nullptr, 0)), '\0');
        callsText(text.data(), size_t(text.size()));
        return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
    }
    // The write calls without their times: "<bytes> <first byte> <rate>".
    QStringList writes() const
    {
        QStringList out;
        for (const QString& call : calls()) {
            if (call.startsWith("write "))
                out << call.mid(6).section(" @", 0, 0);
        }
        return out;
    }
    QList<qint64> writeTimes() const
    {
        QList<qint64> out;
        for (const QString& call : calls()) {
            if (call.startsWith("write "))
                out << call.section('@', 1).section(' ', 0, 0).toLongLong();
        }
        return out;
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& call : calls())
            n += call.startsWith(prefix);
        return n;
    }

    void* handle = nullptr;
    void (*reset)() = nullptr;
    void (*fail)(int, int, int) = nullptr;
    size_t (*callsText)(char*, size_t) = nullptr;
    int (*openStreams)() = nullptr;
    void (*holdDrain)(int) = nullptr;
    void (*holdNew)(int) = nullptr;
};

const QString kAlert = "200 1 22050";   // 100 samples of 16 bits
const QString kCured = "400 2 22050";   // 200 samples of 16 bits
const QString kDeleted = "300 3 8000";  // 300 samples of 8 bits

} // namespace

class tst_SoundManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void unavailable_data();
    void unavailable();
    void parseWave_data();
    void parseWave();
    void committedSoundsParse();
    void streamFormat();
    void eventsPickTheirSound_data();
    void eventsPickTheirSound();
    void soundsArePacedAndMerged();
    void anotherFormatReopensTheStream();
    void switchingOnAndOff();
    void switchedOffFromTheStartFreesNothing();
    void refusedStreamIsSilent();
    void failedWriteReopensAndRetries();
    void soundThatKeepsFailingIsDropped();
    void reopenRefusedAfterAFailureGoesSilent();
    void endLeavesADrainTheServerHolds();
    void probe_data();
    void probe();
    void heldOpenLeavesTheGuiThreadRunning_data();
    void heldOpenLeavesTheGuiThreadRunning();
    void endLeavesAnOpenTheServerHolds();
    // Last: it ends the program's work for the rest of this process.
    void callLetGoAfterTheProgramsEndStaysThere();

private:
    std::unique_ptr<SoundManager> make(bool enabled = true, const QString& library = FAKEPA_LIBRARY);
    // Ends `manager` while a thread of the test's own lets the held call go
    // a moment later (the timer would fire on this thread only once the end
    // is under way); how long the end took, in ms.
    static qint64 endReleasedMeanwhile(std::unique_ptr<SoundManager> manager, const std::function<void()>& release);

    std::unique_ptr<TempDir> m_sounds;
    std::unique_ptr<FakePulse> m_pulse;
};

void tst_SoundManager::initTestCase()
{
    qRegisterMetaType<ThreatEventType>("ThreatEventType");
}

void tst_SoundManager::init()
{
    m_sounds = std::make_unique<TempDir>();
    m_sounds->write("alert.wav", wave(22050, 16, 100, 1));
    m_sounds->write("cured.wav", wave(22050, 16, 200, 2, QByteArray("LIST\x04\0\0\0abcd", 12)));
    m_sounds->write("deleted.wav", wave(8000, 8, 300, 3));
    m_pulse = std::make_unique<FakePulse>(FAKEPA_LIBRARY);
}

std::unique_ptr<SoundManager> tst_SoundManager::make(bool enabled, const QString& library)
{
    SoundManager::Setup setup;
    setup.library = library;
    setup.soundDir = m_sounds->path();
    setup.fallbackDir.clear();
    setup.pacing = kPacing;
    return std::make_unique<SoundManager>(setup, enabled);
}

qint64 tst_SoundManager::endReleasedMeanwhile(std::unique_ptr<SoundManager> manager,
                                              const std::function<void()>& release)
{
    QElapsedTimer ending;
    ending.start();
    std::thread releasing([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        release();
    });
    manager.reset();
    releasing.join();
    return ending.elapsed();
}

void tst_SoundManager::unavailable_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("no library") << "libpulse-simple-missing.so.0";
    QTest::newRow("function missing") << FAKEPA_NODRAIN_LIBRARY;
}

void tst_SoundManager::unavailable()
{
    QFETCH(QString, library);
    orvtest::LogCapture log;
    auto sound = make(true, library);
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries().first().category, QStringLiteral("GUI"));
    QCOMPARE(log.entries().first().type, QtDebugMsg);
    QVERIFY(!sound->isAvailable());
    QVERIFY(!sound->canPlay());

    sound->setEnabled(true);
    sound->onThreatDetected();
    sound->onThreatNeutralized(ThreatDeleted, ov::EC_OK);
    QVERIFY(orvtest::expectNothingFor(50, [&] { return log.entries().size() != 1; }));
    QVERIFY(!sound->canPlay());
    QVERIFY(sound->isEnabled());
    // The stand-in without drain was loaded but never called.
    QVERIFY(m_pulse->calls().isEmpty());
}

void tst_SoundManager::parseWave_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("rate");

    const QByteArray good = wave(22050, 16, 100, 1);
    QTest::newRow("16 bits") << good << true << 200 << 22050;
    QTest::newRow("8 bits") << wave(8000, 8, 10, 3) << true << 10 << 8000;
    QTest::newRow("chunk before fmt") << wave(11025, 16, 4, 1, QByteArray("junk\x03\0\0\0xyz\0", 12)) << true << 8
                                      << 11025;
    QTest::newRow("cut data: whole frames") << good.left(good.size() - 3) << true << 196 << 22050;
    QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4) << false << 0 << 0;
    QTest::newRow("not PCM") << QByteArray(good).replace(20, 2, QByteArray("\x03\0", 2)) << false << 0 << 0;
    QTest::newRow("24 bits") << QByteArray(good).replace(34, 2, QByteArray("\x18\0", 2)) << false << 0 << 0;
    QTest::newRow("no data chunk") << good.left(36) << false << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    QTest::newRow("header only") << good.left(12) << false << 0 << 0;
}

void tst_SoundManager::parseWave()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    QFETCH(int, samples);
    QFETCH(int, rate);
    QByteArray out;
    pa_sample_spec spec{};
    QCOMPARE(SoundManager::parseWave(file, &out, &spec), ok);
    QCOMPARE(out.size(), samples);
    if (ok)
        QCOMPARE(int(spec.rate), rate);
}

void tst_SoundManager::committedSoundsParse()
{
    for (const char* name : {"alert.wav", "cured.wav", "deleted.wav"}) {
        QFile file(QStringLiteral(ORV_SOURCE_DIR "/resources/sounds/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QByteArray samples;
        pa_sample_spec spec{};
        QVERIFY2(SoundManager::parseWave(content, &samples, &spec), name);
        QCOMPARE(spec.format, PA_SAMPLE_S16LE);
        QCOMPARE(spec.rate, 22050u);
        QCOMPARE(int(spec.channels), 1);
        // The 44-byte header is not played.
        QCOMPARE(samples, content.mid(44));
    }
}

void tst_SoundManager::streamFormat()
{
    auto sound = make();
    QTRY_VERIFY(sound->canPlay());
    // Application and stream name, S16LE (3) at the file's own rate, one
    // channel, playback (1); server, device, map and buffer left to PulseAudio.
    QCOMPARE(m_pulse->calls(), QStringList{"new Orvane for Linux|Sound|3|22050|1|1|defaults"});
}

void tst_SoundManager::eventsPickTheirSound_data()
{
    QTest::addColumn<int>("event"); // 0: a detection
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("played");
    QTest::newRow("detected") << 0 << 0 << kAlert;
    QTest::newRow("cured") << int(ThreatCured) << 0 << kCured;
    QTest::newRow("quarantined") << int(ThreatQuarantined) << 0 << kCured;
    QTest::newRow("deleted") << int(ThreatDeleted) << 0 << kDeleted;
    QTest::newRow("deletion failed") << int(ThreatDeleted) << int(ov::EC_CANCELED) << QString();
    QTest::newRow("cure failed") << int(ThreatCured) << int(ov::EC_CANCELED) << QString();
    QTest::newRow("event 1") << int(ThreatDetected) << 0 << QString();
    QTest::newRow("ignored") << int(ThreatIgnored) << 0 << QString();
    QTest::newRow("other") << int(ThreatOtherEvent) << 0 << QString();
}

void tst_SoundManager::eventsPickTheirSound()
{
    QFETCH(int, event);
    QFETCH(int, error);
    QFETCH(QString, played);
    auto sound = make();
    if (event == 0)
        sound->onThreatDetected();
    else
        sound->onThreatNeutralized(ThreatEventType(event), ov::ErrorCode(error));
    if (played.isEmpty()) {
        QVERIFY(orvtest::expectNothingFor(100, [&] { return !m_pulse->writes().isEmpty(); }));
    } else {
        QTRY_COMPARE(m_pulse->writes(), QStringList{played});
        QTRY_COMPARE(m_pulse->count("drain"), 1);
    }
}

void tst_SoundManager::soundsArePacedAndMerged()
{
    auto sound = make();
    // Until the stream is open the first alert waits too.
    QTRY_VERIFY(sound->canPlay());
    // The first alert plays at once; the second waits for it; the third
    // finds the second waiting and adds nothing.
    sound->onThreatDetected();
    sound->onThreatDetected();
    sound->onThreatDetected();
    // A cure waits behind the second alert.
    sound->onThreatNeutralized(ThreatQuarantined, ov::EC_OK);
    sound->onThreatNeutralized(ThreatCured, ov::EC_OK);
    QTRY_COMPARE(m_pulse->writes(), (QStringList{kAlert, kAlert, kCured}));
    QVERIFY(orvtest::expectNothingFor(int(kPacing.count()) + 100, [&] { return m_pulse->writes().size() != 3; }));

    // Each sound starts at least the pacing interval after the previous one.
    const QList<qint64> times = m_pulse->writeTimes();
    QVERIFY2(times[1] - times[0] >= kPacing.count(), qPrintable(QString::number(times[1] - times[0])));
    QVERIFY2(times[2] - times[1] >= kPacing.count(), qPrintable(QString::number(times[2] - times[1])));
    // Every write was drained, and nothing asked for the error code.
    QTRY_COMPARE(m_pulse->count("drain"), 3);
    QVERIFY(!m_pulse->calls().join('\n').contains("error"));
}

void tst_SoundManager::anotherFormatReopensTheStream()
{
    auto sound = make();
    sound->onThreatDetected();
    sound->onThreatNeutralized(ThreatDeleted, ov::EC_OK);
    QTRY_COMPARE(m_pulse->writes(), (QStringList{kAlert, kDeleted}));
    // The deleted sound has 8-bit samples at 8000 Hz: a stream of its own.
    QStringList calls = m_pulse->calls();
    QVERIFY(calls.contains("new Orvane for Linux|Sound|0|8000|1|1|defaults"));
    QCOMPARE(m_pulse->openStreams(), 1);
    sound.reset();
    QCOMPARE(m_pulse->openStreams(), 0);
}

void tst_SoundManager::switchingOnAndOff()
{
    auto sound = make(false);
    QVERIFY(!sound->canPlay());
    QVERIFY(m_pulse->calls().isEmpty());
    sound->onThreatDetected();
    QVERIFY(orvtest::expectNothingFor(50, [&] { return !m_pulse->writes().isEmpty(); }));

    sound->setEnabled(true);
    QTRY_VERIFY(sound->canPlay());
    sound->setEnabled(true); // an open stream stays
    QCOMPARE(m_pulse->count("new"), 1);
    sound->onThreatDetected();
    QTRY_COMPARE(m_pulse->writes(), QStringList{kAlert});

    // Switched off, the stream closes: at once, or once the sound still
    // playing has been drained.
    sound->setEnabled(false);
    QTRY_VERIFY(!sound->canPlay());
    QCOMPARE(m_pulse->count("drain"), 1);
    QTRY_COMPARE(m_pulse->count("free"), 1);
    QCOMPARE(m_pulse->openStreams(), 0);
    sound->onThreatDetected();
    QVERIFY(orvtest::expectNothingFor(int(kPacing.count()) + 100, [&] { return m_pulse->writes().size() != 1; }));
}

void tst_SoundManager::switchedOffFromTheStartFreesNothing()
{
    // The library aborts on a null stream, as the real one does.
    auto sound = make(false);
    sound->setEnabled(false);
    sound.reset();
    QVERIFY(m_pulse->calls().isEmpty());
}

void tst_SoundManager::refusedStreamIsSilent()
{
    m_pulse->fail(1, 0, 0);
    auto sound = make();
    QTRY_VERIFY(!sound->isOpening());
    QVERIFY(!sound->canPlay());
    sound->onThreatDetected();
    QVERIFY(orvtest::expectNothingFor(100, [&] { return !m_pulse->writes().isEmpty(); }));
    QCOMPARE(m_pulse->count("new"), 1);
    // Switching on again asks the server again.
    sound->setEnabled(true);
    QTRY_VERIFY(sound->canPlay());
}

void tst_SoundManager::failedWriteReopensAndRetries()
{
    m_pulse->fail(0, 1, 0);
    auto sound = make();
    sound->onThreatDetected();
    QTRY_COMPARE(m_pulse->writes(), (QStringList{kAlert, kAlert}));
    QTRY_COMPARE(m_pulse->count("drain"), 1);
    // The failed stream was freed and a new one opened for the retry.
    QStringList calls = m_pulse->calls();
    for (QString& call : calls)
        call = call.section(' ', 0, 0);
    QCOMPARE(calls, (QStringList{"new", "write", "free", "new", "write", "drain"}));

    // A failed drain counts the same.
    m_pulse->reset();
    m_pulse->fail(0, 0, 1);
    sound->onThreatNeutralized(ThreatDeleted, ov::EC_OK);
    QTRY_COMPARE(m_pulse->writes(), (QStringList{kDeleted, kDeleted}));
    QTRY_COMPARE(m_pulse->count("drain"), 2);
}

void tst_SoundManager::soundThatKeepsFailingIsDropped()
{
    m_pulse->fail(0, 100, 0);
    auto sound = make();
    sound->onThreatDetected();
    sound->onThreatNeutralized(ThreatCured, ov::EC_OK);
    // Each sound is tried a few times, then given up.
    QTRY_COMPARE_WITH_TIMEOUT(m_pulse->writes().size(), 2 * SoundManager::kMaxAttempts, 10000);
    QVERIFY(orvtest::expectNothingFor(3 * int(kPacing.count()),
                                      [&] { return m_pulse->writes().size() != 2 * SoundManager::kMaxAttempts; }));
    QCOMPARE(m_pulse->writes().count(kAlert), SoundManager::kMaxAttempts);
    QCOMPARE(m_pulse->writes().count(kCured), SoundManager::kMaxAttempts);

    // Later sounds play again once the server takes them.
    m_pulse->fail(0, 0, 0);
    sound->onThreatDetected();
    QTRY_COMPARE(m_pulse->count("drain"), 1);
}

void tst_SoundManager::reopenRefusedAfterAFailureGoesSilent()
{
    auto sound = make();
    QTRY_VERIFY(sound->canPlay());
    m_pulse->fail(1, 1, 0);
    sound->onThreatDetected();
    // The write fails, the one new attempt to open is refused: silence, no
    // retry every second.
    QTRY_COMPARE(m_pulse->count("new"), 2);
    QVERIFY(orvtest::expectNothingFor(3 * int(kPacing.count()), [&] { return m_pulse->count("new") != 2; }));
    QCOMPARE(m_pulse->writes().size(), 1);
    QTRY_VERIFY(!sound->isOpening());
    QVERIFY(!sound->canPlay());
    sound->onThreatDetected();
    QVERIFY(orvtest::expectNothingFor(100, [&] { return m_pulse->writes().size() != 1; }));

    // Switched on again (a settings reload), the waiting alert plays.
    sound->setEnabled(true);
    QTRY_VERIFY(sound->canPlay());
    sound->onThreatNeutralized(ThreatCured, ov::EC_OK);
    QTRY_COMPARE(m_pulse->writes(), (QStringList{kAlert, kAlert, kCured}));
}

// A sound server that stopped answering holds the drain: the manager's end
// waits kEndWait for it, not for good, and the write that returns later
// reports to nobody. A drain that the server finishes in time is waited for.
void tst_SoundManager::endLeavesADrainTheServerHolds()
{
    m_pulse->holdDrain(1);
    auto held = make();
    held->onThreatDetected();
    QTRY_COMPARE(m_pulse->count("drain"), 1);
    QElapsedTimer ending;
    ending.start();
    held.reset();
    const qint64 tookMs = ending.elapsed();
    // Measured against the end's own bound; the drain is held a minute.
    QVERIFY2(tookMs >= SoundManager::kEndWait.count() - 50 && tookMs < 30000, qPrintable(QString::number(tookMs)));
    // The stream stays with the write left on it.
    QCOMPARE(m_pulse->count("free"), 0);
    m_pulse->holdDrain(0);
    // Once the drain returns, the thread left to it frees the stream; its
    // report finds no manager.
    QTRY_COMPARE(m_pulse->count("free"), 1);
    QCOMPARE(m_pulse->openStreams(), 0);

    // Finished in time: the end waits for it and frees the stream.
    m_pulse->reset();
    m_pulse->holdDrain(1);
    auto playing = make();
    playing->onThreatDetected();
    QTRY_COMPARE(m_pulse->count("drain"), 1);
    const qint64 drainedMs = endReleasedMeanwhile(std::move(playing), [this] { m_pulse->holdDrain(0); });
    QVERIFY2(drainedMs < SoundManager::kEndWait.count(), qPrintable(QString::number(drainedMs)));
    QCOMPARE(m_pulse->count("free"), 1);
}

// The settings' question, asked on a thread that may wait: a stream of the
// first sound's format is opened and freed there, and nothing else is done.
void tst_SoundManager::probe_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QStringList>("calls");
    const QString opened = "new Orvane for Linux|Sound|3|22050|1|1|defaults";
    QTest::newRow("stream given") << FAKEPA_LIBRARY << 0 << true << QStringList{opened, "free"};
    QTest::newRow("stream refused") << FAKEPA_LIBRARY << 1 << false << QStringList{opened};
    QTest::newRow("function missing") << FAKEPA_NODRAIN_LIBRARY << 0 << false << QStringList{};
}

void tst_SoundManager::probe()
{
    QFETCH(QString, library);
    QFETCH(int, refusals);
    QFETCH(bool, plays);
    QFETCH(QStringList, calls);
    m_pulse->fail(refusals, 0, 0);
    SoundManager::Setup setup;
    setup.library = library;
    setup.soundDir = m_sounds->path();
    setup.fallbackDir.clear();
    QCOMPARE(SoundManager::probe(setup), plays);
    QCOMPARE(m_pulse->calls(), calls);
    QCOMPARE(m_pulse->openStreams(), 0);
}

// A server that accepts the connection and does not answer holds the open
// on the stream's thread only: the window's thread serves its events on
// time meanwhile, the sounds that come wait, and they play once the open is
// answered. At the first open, at the reopen after a failed write, and at
// an open for a sound of another format.
void tst_SoundManager::heldOpenLeavesTheGuiThreadRunning_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("opens"); // the held open is this one
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<int>("drains");
    QTest::newRow("switched on") << "on" << 1 << QStringList{kAlert, kCured} << 2;
    QTest::newRow("reopen after a failed write") << "failed write" << 2 << QStringList{kAlert, kAlert, kCured} << 2;
    QTest::newRow("another format") << "format" << 2 << QStringList{kAlert, kDeleted, kCured} << 3;
}

void tst_SoundManager::heldOpenLeavesTheGuiThreadRunning()
{
    QFETCH(QString, moment);
    QFETCH(int, opens);
    QFETCH(QStringList, played);
    QFETCH(int, drains);
    // Held on the GUI thread, the open would stop the window this long.
    constexpr int kHoldMs = 30000;
    orvtest::GapMeter gaps;
    gaps.start();
    std::unique_ptr<SoundManager> sound;
    if (moment == "on") {
        m_pulse->holdNew(kHoldMs);
        sound = make();
        sound->onThreatDetected();
    } else {
        sound = make();
        QTRY_VERIFY(sound->canPlay());
        if (moment == "failed write") {
            m_pulse->fail(0, 1, 0);
            m_pulse->holdNew(kHoldMs);
            sound->onThreatDetected();
        } else {
            m_pulse->holdNew(kHoldMs);
            sound->onThreatDetected();
            sound->onThreatNeutralized(ThreatDeleted, ov::EC_OK);
        }
    }
    QTRY_COMPARE(m_pulse->count("new"), opens);
    // The waiting sound is not queued twice.
    sound->onThreatNeutralized(ThreatCured, ov::EC_OK);
    sound->onThreatNeutralized(ThreatQuarantined, ov::EC_OK);
    const int before = m_pulse->writes().size();
    QVERIFY(orvtest::expectNothingFor(int(kPacing.count()) + 100,
                                      [&] { return m_pulse->writes().size() != before; }));
    QVERIFY(sound->isOpening());
    QVERIFY(!sound->canPlay());
    QVERIFY2(gaps.longestMs() < kHoldMs / 3, qPrintable(QString::number(gaps.longestMs())));

    m_pulse->holdNew(0);
    QTRY_COMPARE(m_pulse->writes(), played);
    QTRY_COMPARE(m_pulse->count("drain"), drains);
    QVERIFY(sound->canPlay());
    QVERIFY2(gaps.longestMs() < kHoldMs / 3, qPrintable(QString::number(gaps.longestMs())));
}

// The end with the open held takes kEndWait, not the hold; the stream that
// the open makes once answered is freed by the thread left to it, and the
// sound that waited for it does not play. An open answered during the end
// is waited for, and its stream freed.
void tst_SoundManager::endLeavesAnOpenTheServerHolds()
{
    m_pulse->holdNew(60000);
    auto held = make();
    QTRY_COMPARE(m_pulse->count("new"), 1);
    held->onThreatDetected();
    QElapsedTimer ending;
    ending.start();
    held.reset();
    const qint64 tookMs = ending.elapsed();
    QVERIFY2(tookMs >= SoundManager::kEndWait.count() - 50 && tookMs < 30000, qPrintable(QString::number(tookMs)));
    QCOMPARE(m_pulse->count("free"), 0);
    m_pulse->holdNew(0);
    QTRY_COMPARE(m_pulse->count("free"), 1);
    QCOMPARE(m_pulse->openStreams(), 0);
    QVERIFY(m_pulse->writes().isEmpty());

    m_pulse->reset();
    m_pulse->holdNew(60000);
    auto opening = make();
    QTRY_COMPARE(m_pulse->count("new"), 1);
    const qint64 openedMs = endReleasedMeanwhile(std::move(opening), [this] { m_pulse->holdNew(0); });
    QVERIFY2(openedMs < SoundManager::kEndWait.count(), qPrintable(QString::number(openedMs)));
    QCOMPARE(m_pulse->count("free"), 1);
    QCOMPARE(m_pulse->openStreams(), 0);
}

// An open that the server lets go only after the program's end, when the
// process is on its way out: the writer left to it does not come back from
// the call, and so neither frees the stream nor touches anything else.
void tst_SoundManager::callLetGoAfterTheProgramsEndStaysThere()
{
    m_pulse->holdNew(60000);
    auto held = make();
    QTRY_COMPARE(m_pulse->count("new"), 1);
    held.reset();
    orv::OffThread::program().end();
    m_pulse->holdNew(0);
    // The open has come back with its stream.
    QTRY_COMPARE(m_pulse->openStreams(), 1);
    // A writer that came back would free it at once.
    QVERIFY(orvtest::expectNothingFor(500, [this] { return m_pulse->count("free") > 0; }));
}

QTEST_MAIN(tst_SoundManager)
#include "tst_soundmanager.moc"

