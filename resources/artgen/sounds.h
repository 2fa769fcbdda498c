#pragma once
// KLUNK's four sounds, synthesised: a click, and three tunes that loop without a seam (each a whole
// number of bars, every note faded out before the end, the first note rising from silence).

#include <QByteArray>
#include <QString>
#include <QVector>

namespace klunk::art {

inline constexpr int kSampleRate = 22050;

struct Sound {
    QString name;    // file name, e.g. "snd1.wav"
    QByteArray wav;  // 16-bit PCM mono RIFF/WAVE
};

QVector<Sound> makeSounds();

// Wraps samples in [-1, 1] as a 16-bit mono PCM WAV file.
QByteArray wavFile(const QVector<double>& samples, int sampleRate = kSampleRate);

}  // namespace klunk::art
