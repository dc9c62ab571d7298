#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace artgen {

// 16-bit signed mono samples at 22050 Hz.
struct Sound
{
    QString name;
    QVector<qint16> samples;
};

// The three alert sounds: a threat was found, cured, deleted.
QVector<Sound> alertSounds();

// A RIFF WAVE file (PCM, 16 bits, one channel, 22050 Hz, 44-byte header).
QByteArray wavFile(const QVector<qint16>& samples);

} // namespace artgen
