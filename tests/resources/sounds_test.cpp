// The four sounds as the sound service will get them: valid 16-bit PCM WAV files of the intended length,
// the loop tunes a whole number of bars long and silent at both ends, so they loop without a click.

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct SoundCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
    int barSamples;  // samples in one bar of a loop tune; 0 for a sound played once
};

const SoundCase kSounds[] = {
    {"ding.wav", 0.05, 0.5, 0},
    {"snd1.wav", 3.0, 15.0, 4 * 9450},     // 4/4 at 140 beats a minute
    {"snd2.wav", 3.0, 15.0, 4 * 22050},    // 4/4 at 60: one beat a second, like the clock
    {"teddy2.wav", 3.0, 15.0, 3 * 11025},  // 3/4 at 120
};

struct Wav {
    int format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<qint16> samples;
};

// Parses the RIFF chunks strictly: every size must agree with the file.
bool parse(const QByteArray& bytes, Wav& wav, std::string& error)
{
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return error = "not RIFF/WAVE", false;
    if (u32(4) != quint32(bytes.size() - 8))
        return error = "RIFF size disagrees with the file", false;
    bool haveFormat = false, haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(at + 4);
        if (at + 8 + qsizetype(size) > bytes.size())
            return error = "chunk runs past the end", false;
        if (id == "fmt ") {
            if (size < 16)
                return error = "short fmt chunk", false;
            wav.format = u16(at + 8);
            wav.channels = u16(at + 10);
            wav.rate = int(u32(at + 12));
            wav.byteRate = int(u32(at + 16));
            wav.blockAlign = u16(at + 20);
            wav.bits = u16(at + 22);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return error = "data before fmt", false;
            wav.samples.resize(size / 2);
            for (quint32 i = 0; i < size / 2; ++i)
                wav.samples[i] = qFromLittleEndian<qint16>(bytes.constData() + at + 8 + 2 * i);
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return error = "missing fmt or data", false;
    return true;
}

class SoundTest : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override
    {
        QFile file(QStringLiteral(KLUNK_SHARE_DIR "/%1").arg(QLatin1String(GetParam().file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        std::string error;
        ASSERT_TRUE(parse(file.readAll(), wav, error)) << error;
    }
    double seconds() const { return double(wav.samples.size()) / wav.rate; }
    Wav wav;
};

TEST_P(SoundTest, Is16BitMonoPcm)
{
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.byteRate, wav.rate * 2);
    EXPECT_EQ(wav.blockAlign, 2);
}

TEST_P(SoundTest, PlaysForTheIntendedLength)
{
    EXPECT_GE(seconds(), GetParam().minSeconds);
    EXPECT_LE(seconds(), GetParam().maxSeconds);
}

TEST_P(SoundTest, IsAudibleAndNotClipped)
{
    int peak = 0;
    long clipped = 0;
    for (qint16 s : wav.samples) {
        peak = std::max(peak, std::abs(int(s)));
        clipped += std::abs(int(s)) >= 32767;
    }
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_EQ(clipped, 0);
}

TEST_P(SoundTest, StartsAndEndsInSilence)
{
    ASSERT_GT(wav.samples.size(), 200u);
    // The first and last few samples are near zero, so starting, stopping or looping makes no click.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LE(std::abs(int(wav.samples[i])), 600) << "sample " << i;
        EXPECT_LE(std::abs(int(wav.samples[wav.samples.size() - 1 - i])), 600) << "from the end " << i;
    }
    EXPECT_LE(std::abs(int(wav.samples.back()) - int(wav.samples.front())), 600);
}

auto soundName = [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
};

INSTANTIATE_TEST_SUITE_P(Resources, SoundTest, ::testing::ValuesIn(kSounds), soundName);

// The tunes play looped: a whole number of bars makes the beat carry on across the loop point.
class LoopTuneTest : public SoundTest {};

TEST_P(LoopTuneTest, IsWholeBars)
{
    EXPECT_EQ(wav.samples.size() % std::size_t(GetParam().barSamples), 0u);
    EXPECT_GE(wav.samples.size() / std::size_t(GetParam().barSamples), 2u);
}

INSTANTIATE_TEST_SUITE_P(Resources, LoopTuneTest, ::testing::ValuesIn(kSounds + 1, kSounds + 4), soundName);

}  // namespace
