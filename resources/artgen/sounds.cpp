#include "sounds.h"

#include "common.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace klunk::art {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double midi(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A mix buffer; every voice writes only inside it, so nothing rings past the loop point.
struct Track {
    explicit Track(int samples) : s(samples, 0.0) {}
    QVector<double> s;

    // Harmonic tone with an attack, a decay to `sustain`, and a release that ends by start + length.
    void tone(double startSec, double lengthSec, double freq, double amp, const QVector<double>& harmonics,
              double attack = 0.006, double decay = 0.08, double sustain = 0.6, double release = 0.05)
    {
        const int a = int(std::lround(startSec * kSampleRate));
        const int n = int(std::lround(lengthSec * kSampleRate));
        for (int i = 0; i < n && a + i < s.size(); ++i) {
            const double t = double(i) / kSampleRate;
            double env = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
            const double left = lengthSec - t;
            if (left < release)
                env *= std::max(0.0, left / release);
            double v = 0;
            for (int h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * std::sin(kTwoPi * freq * (h + 1) * t);
            s[a + i] += amp * env * v;
        }
    }

    // Struck sound: inharmonic partials each dying away on its own; `length` caps it with a short fade.
    void strike(double startSec, double lengthSec, double freq, double amp, const QVector<double>& ratios,
                const QVector<double>& gains, const QVector<double>& decays, double attack = 0.002)
    {
        const int a = int(std::lround(startSec * kSampleRate));
        const int n = int(std::lround(lengthSec * kSampleRate));
        const double fade = std::min(0.04, lengthSec / 4);
        for (int i = 0; i < n && a + i < s.size(); ++i) {
            const double t = double(i) / kSampleRate;
            double env = t < attack ? t / attack : 1.0;
            const double left = lengthSec - t;
            if (left < fade)
                env *= left / fade;
            double v = 0;
            for (int k = 0; k < ratios.size(); ++k)
                v += gains[k] * std::exp(-t / decays[k]) * std::sin(kTwoPi * freq * ratios[k] * t);
            s[a + i] += amp * env * v;
        }
    }

    // A short burst of filtered noise (shaker, click); the seed keeps it the same every run.
    void noiseBurst(double startSec, double lengthSec, double amp, double brightness, std::uint64_t seed)
    {
        Rng rng(seed);
        const int a = int(std::lround(startSec * kSampleRate));
        const int n = int(std::lround(lengthSec * kSampleRate));
        double prev = 0;
        for (int i = 0; i < n && a + i < s.size(); ++i) {
            const double t = double(i) / kSampleRate;
            const double white = rng.range(-1, 1);
            const double high = white - prev * brightness;  // a first difference tilts it towards the highs
            prev = white;
            const double env = std::min(1.0, t / 0.001) * std::exp(-t / (lengthSec / 4)) * (1 - t / lengthSec);
            s[a + i] += amp * env * high;
        }
    }

    // Scales to a fixed peak and gives the ends a few milliseconds of fade, so the loop joins at zero.
    QVector<double> finished(double peak = 0.72, double fadeIn = 0.002, double fadeOut = 0.03) const
    {
        QVector<double> out = s;
        double top = 1e-9;
        for (double v : out)
            top = std::max(top, std::abs(v));
        const int in = int(fadeIn * kSampleRate);
        const int fo = int(fadeOut * kSampleRate);
        for (int i = 0; i < out.size(); ++i) {
            double g = peak / top;
            if (i < in)
                g *= double(i) / in;
            if (i >= out.size() - fo)
                g *= double(out.size() - 1 - i) / fo;
            out[i] *= g;
        }
        return out;
    }
};

struct Note {
    double pitch;  // MIDI number; 0 is a rest
    double beats;
};

// Plays a line of notes from `startBeat`, returning where it ended.
template <typename Voice> double line(const QVector<Note>& notes, double startBeat, Voice voice)
{
    double b = startBeat;
    for (const Note& n : notes) {
        if (n.pitch > 0)
            voice(b, n.beats, n.pitch);
        b += n.beats;
    }
    return b;
}

QVector<double> ding()
{
    Track t(int(0.34 * kSampleRate));
    t.noiseBurst(0, 0.012, 0.35, 0.95, 99);
    t.strike(0, 0.34, 1568.0, 0.8, {1, 2.0, 2.76, 5.4}, {1, 0.35, 0.5, 0.2}, {0.12, 0.06, 0.05, 0.02}, 0.001);
    return t.finished(0.8, 0.001, 0.02);
}

// Tricycle tune: a bouncy C major march, four bars at 140 beats a minute, with oom-pah bass, a shaker
// on the off-beats and the bicycle bell in the last bar's rest.
QVector<double> tricycleTune()
{
    const double bpm = 140;
    const double beat = 60.0 / bpm;  // 9450 samples exactly
    const int bars = 4;
    Track t(int(std::lround(bars * 4 * beat * kSampleRate)));
    const QVector<Note> melody = {
        {67, 0.5}, {72, 0.5}, {76, 0.5}, {79, 0.5}, {76, 1},   {72, 1},   {74, 0.5}, {77, 0.5}, {81, 0.5},
        {77, 0.5}, {74, 1},   {71, 1},   {72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 0.5}, {83, 0.5}, {81, 0.5},
        {79, 1},   {77, 0.5}, {74, 0.5}, {71, 0.5}, {74, 0.5}, {72, 1},   {0, 1},
    };
    line(melody, 0, [&](double b, double len, double pitch) {
        t.tone(b * beat, len * beat * 0.92, midi(pitch), 0.32, {1, 0, 0.33, 0, 0.18, 0, 0.08}, 0.005, 0.09, 0.55, 0.04);
    });
    // Bass on beats 1 and 3, chord stabs on 2 and 4.
    const int roots[4][2] = {{48, 43}, {43, 47}, {48, 41}, {43, 48}};
    const QVector<double> stabs[4][2] = {
        {{64, 67}, {64, 67}}, {{62, 65}, {62, 67}}, {{64, 67}, {65, 69}}, {{62, 65}, {64, 67}}};
    for (int bar = 0; bar < bars; ++bar) {
        for (int half = 0; half < 2; ++half) {
            const double b = bar * 4 + half * 2;
            t.strike(b * beat, beat * 0.95, midi(roots[bar][half]), 0.45, {1, 2, 3}, {1, 0.35, 0.1}, {0.25, 0.12, 0.08},
                     0.004);
            for (double n : stabs[bar][half])
                t.tone((b + 1) * beat, beat * 0.45, midi(n), 0.1, {1, 0.4, 0.2}, 0.004, 0.05, 0.3, 0.03);
        }
        for (int e = 0; e < 4; ++e)
            t.noiseBurst((bar * 4 + e + 0.5) * beat, 0.05, 0.06, 0.9, std::uint64_t(1000 + bar * 4 + e));
    }
    // Ring ring!
    for (double b : {14.0, 14.5})
        t.strike(b * beat, beat * (b == 14.0 ? 0.5 : 1.45), 2093.0, 0.2, {1, 1.5, 2.76, 5.4}, {1, 0.4, 0.5, 0.2},
                 {0.25, 0.12, 0.1, 0.04});
    return t.finished();
}

// Clock tune: tick and tock on every second, a soft chime melody over a warm pad, two bars of 4/4 at 60.
QVector<double> clockTune()
{
    const double beat = 1.0;
    const int bars = 2;
    Track t(int(std::lround(bars * 4 * beat * kSampleRate)));
    for (int b = 0; b < bars * 4; ++b) {
        const double f = (b % 2 == 0) ? 1320.0 : 990.0;
        t.strike(b * beat, 0.09, f, 0.22, {1, 2.3}, {1, 0.3}, {0.018, 0.01}, 0.0015);
        t.noiseBurst(b * beat, 0.02, 0.05, 0.97, std::uint64_t(2000 + b));
    }
    const QVector<Note> melody = {
        {69, 1}, {72, 1}, {77, 2}, {76, 1}, {74, 0.5}, {72, 0.5}, {65, 1.5}, {0, 0.5},
    };
    line(melody, 0, [&](double b, double len, double pitch) {
        t.strike(b * beat + 0.003, len * beat * 0.97, midi(pitch), 0.34, {1, 2, 3.01, 4.2}, {1, 0.25, 0.1, 0.05},
                 {0.9, 0.4, 0.25, 0.12}, 0.004);
    });
    // Pad: F major, then C to F, swelling in and out so the ends meet in silence.
    const QVector<double> padA = {53, 57, 60};
    const QVector<double> padB = {52, 55, 60};
    for (double n : padA)
        t.tone(0.0, 4 * beat, midi(n), 0.05, {1, 0.2}, 0.8, 1.0, 1.0, 0.8);
    for (double n : padB)
        t.tone(4 * beat, 4 * beat, midi(n), 0.05, {1, 0.2}, 0.8, 1.0, 1.0, 1.2);
    return t.finished(0.6);
}

// Music-box waltz for the slideshow: eight bars of 3/4 at 120, a lullaby melody on bright tines with
// a soft oom-pa-pa underneath.
QVector<double> musicBoxTune()
{
    const double beat = 0.5;
    const int bars = 8;
    Track t(int(std::lround(bars * 3 * beat * kSampleRate)));
    const double end = bars * 3 * beat;
    auto tine = [&](double startSec, double pitch, double amp) {
        const double len = std::min(1.6, end - startSec);
        t.strike(startSec, len, midi(pitch), amp, {1, 2.0, 4.17, 6.8}, {1, 0.18, 0.12, 0.05}, {0.7, 0.25, 0.08, 0.04});
    };
    const QVector<Note> melody = {
        {76, 2}, {79, 1}, {84, 2}, {83, 1}, {81, 1}, {79, 1}, {76, 1}, {79, 3}, {77, 2},
        {81, 1}, {86, 2}, {84, 1}, {83, 1}, {79, 1}, {74, 1}, {72, 2}, {0, 1},
    };
    line(melody, 0, [&](double b, double, double pitch) { tine(b * beat, pitch + 12, 0.4); });
    const int roots[8] = {48, 45, 41, 48, 50, 43, 43, 48};
    const QVector<double> chords[8] = {{64, 67}, {64, 69}, {65, 69}, {64, 67}, {65, 69}, {62, 67}, {65, 67}, {64, 67}};
    for (int bar = 0; bar < bars; ++bar) {
        tine(bar * 3 * beat, roots[bar] + 12, 0.22);
        if (bar == bars - 1)
            continue;  // the last bar only rings its root, so the tail is quiet at the loop point
        for (int k = 1; k <= 2; ++k)
            for (double n : chords[bar])
                tine((bar * 3 + k) * beat, n + 12, 0.08);
    }
    return t.finished(0.7, 0.002, 0.08);
}

}  // namespace

QByteArray wavFile(const QVector<double>& samples, int sampleRate)
{
    QByteArray data;
    data.resize(samples.size() * 2);
    for (int i = 0; i < samples.size(); ++i) {
        const auto v = qint16(std::clamp(std::lround(samples[i] * 32767.0), -32767L, 32767L));
        qToLittleEndian<qint16>(v, data.data() + i * 2);
    }
    QByteArray out(44, '\0');
    char* h = out.data();
    auto put32 = [](char* at, quint32 v) { qToLittleEndian<quint32>(v, at); };
    auto put16 = [](char* at, quint16 v) { qToLittleEndian<quint16>(v, at); };
    std::copy_n("RIFF", 4, h);
    put32(h + 4, quint32(36 + data.size()));
    std::copy_n("WAVE", 4, h + 8);
    std::copy_n("fmt ", 4, h + 12);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, 1);  // mono
    put32(h + 24, quint32(sampleRate));
    put32(h + 28, quint32(sampleRate * 2));  // bytes per second
    put16(h + 32, 2);                        // block align
    put16(h + 34, 16);                       // bits per sample
    std::copy_n("data", 4, h + 36);
    put32(h + 40, quint32(data.size()));
    return out + data;
}

QVector<Sound> makeSounds()
{
    return {
        {"ding.wav", wavFile(ding())},
        {"snd1.wav", wavFile(tricycleTune())},
        {"snd2.wav", wavFile(clockTune())},
        {"teddy2.wav", wavFile(musicBoxTune())},
    };
}

}  // namespace klunk::art
