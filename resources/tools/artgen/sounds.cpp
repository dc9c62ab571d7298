/*
 * Renders three short alert sounds from tables of timed notes and packs samples into the bytes of
 * a WAV file. alertSounds() passes each table to synthesize(), which mixes the notes as doubles
 * and scales the sum to 16 bits; wavFile() is a separate step for the caller. Synthesis and header
 * share one rate constant, so the pitch stays right on playback.
 */
#include "sounds.h"

#include <QDataStream>
#include <QtMath>

#include <algorithm>

namespace artgen {

namespace {

const int rate = 22050;

struct Note
{
    double start;     // seconds
    double frequency; // Hz
    double length;    // seconds
    double level;     // 0..1
    double decay;     // exponential decay per second; 0 for a held tone
};

// Sine partials with a short attack and release so that no note clicks.
QVector<qint16> synthesize(const QVector<Note>& notes)
{
    double total = 0;
    for (const Note& n : notes)
        total = std::max(total, n.start + n.length);
    // The extra sample makes room for the truncated fraction; an empty note list yields one zero
    // sample.
    QVector<double> mix(int(total * rate) + 1, 0.0);
    for (const Note& n : notes) {
        const int first = int(n.start * rate);
        const int count = int(n.length * rate);
        for (int i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / rate;
            // At t = 0.003 the attack is 0.5; the release falls the same way over the last 30 ms.
            const double attack = std::min(1.0, t / 0.006);
            const double release = std::min(1.0, (n.length - t) / 0.03);
            const double envelope = attack * release * (n.decay > 0 ? qExp(-n.decay * t) : 1.0);
            const double w = 2 * M_PI * n.frequency * t;
            mix[first + i] += n.level * envelope * (qSin(w) + 0.25 * qSin(2 * w) + 0.08 * qSin(3 * w));
        }
    }
    QVector<qint16> samples;
    samples.reserve(mix.size());
    // 1.33 is the sum of the partials' weights, 1 + 0.25 + 0.08, so one note at level 1 stays
    // within full scale. Overlapping notes may exceed it and are clamped.
    for (double v : mix)
        samples.append(qint16(qBound(-32767.0, v * 32767.0 / 1.33, 32767.0)));
    return samples;
}

} // namespace

QVector<Sound> alertSounds()
{
    // A threat: three urgent beeps, the last one lower.
    const QVector<Note> alert = {{0.00, 988, 0.12, 0.55, 0}, {0.17, 988, 0.12, 0.55, 0}, {0.34, 784, 0.26, 0.55, 0}};
    // Cured: a rising major arpeggio with bell-like decay.
    const QVector<Note> cured = {{0.00, 523.25, 0.45, 0.45, 6}, {0.09, 659.25, 0.45, 0.45, 6},
                                 {0.18, 783.99, 0.45, 0.45, 6}, {0.27, 1046.5, 0.55, 0.45, 5}};
    // Deleted: a short falling figure.
    const QVector<Note> deleted = {{0.00, 783.99, 0.16, 0.5, 8}, {0.11, 587.33, 0.16, 0.5, 8},
                                   {0.22, 392.00, 0.32, 0.5, 7}};
    return {{QStringLiteral("alert.wav"), synthesize(alert)},
            {QStringLiteral("cured.wav"), synthesize(cured)},
            {QStringLiteral("deleted.wav"), synthesize(deleted)}};
}

QByteArray wavFile(const QVector<qint16>& samples)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 payload = quint32(samples.size()) * 2;
    // Raw writes, because streaming a C string would put a length in front of it.
    out.writeRawData("RIFF", 4);
    out << quint32(36 + payload);
    out.writeRawData("WAVEfmt ", 8);
    // The casts fix each field's width, since the stream writes as many bytes as the type has.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << payload;
    for (qint16 s : samples)
        out << s;
    return data;
}

} // namespace artgen
