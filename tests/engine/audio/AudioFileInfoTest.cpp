// Sound file headers: lengths come from the header alone, and damaged headers are refused.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/PlaceholderSound.h"

using engine::AudioFileInfo;
using engine::ReadAudioFileInfo;

namespace {

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

std::vector<uint8_t> Wav(int frames, int channels, int rate) {
    std::vector<int16_t> pcm(size_t(frames * channels), 100);
    return engine::EncodeWav(pcm.data(), size_t(frames), channels, rate);
}

bool Read(const std::vector<uint8_t>& bytes, AudioFileInfo& info, std::string* error = nullptr) {
    return ReadAudioFileInfo(bytes.data(), bytes.size(), info, error);
}

// One Ogg page holding `body` as a single packet (no CRC: the reader does not check it).
void OggPage(std::vector<uint8_t>& out, int64_t granule, uint32_t serial, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> page(27, 0);
    std::memcpy(page.data(), "OggS", 4);
    for (int i = 0; i < 8; ++i) page[6 + size_t(i)] = uint8_t(uint64_t(granule) >> (8 * i));
    Put32(page, 14, serial);
    size_t left = body.size();
    std::vector<uint8_t> lacing;
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(uint8_t(left));
    page[26] = uint8_t(lacing.size());
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    out.insert(out.end(), page.begin(), page.end());
}

std::vector<uint8_t> VorbisId(int channels, uint32_t rate) {
    std::vector<uint8_t> p(30, 0);
    p[0] = 1;
    std::memcpy(p.data() + 1, "vorbis", 6);
    p[11] = uint8_t(channels);
    Put32(p, 12, rate);
    return p;
}

std::vector<uint8_t> OpusHead(int channels, uint16_t preSkip) {
    std::vector<uint8_t> p(19, 0);
    std::memcpy(p.data(), "OpusHead", 8);
    p[8] = 1;
    p[9] = uint8_t(channels);
    p[10] = uint8_t(preSkip);
    p[11] = uint8_t(preSkip >> 8);
    Put32(p, 12, 44100);  // the input rate; Opus always counts 48 kHz
    return p;
}

}  // namespace

TEST(AudioFileInfo, WavLengthFromHeader) {
    struct Case { int frames, channels, rate; double seconds; };
    const Case cases[] = {{44100, 2, 44100, 1.0}, {33075, 1, 22050, 1.5}, {0, 1, 8000, 0.0}, {12000, 6, 48000, 0.25}};
    for (const Case& c : cases) {
        AudioFileInfo info;
        ASSERT_TRUE(Read(Wav(c.frames, c.channels, c.rate), info)) << c.frames;
        EXPECT_EQ(info.frames, c.frames);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frequency, c.rate);
        EXPECT_DOUBLE_EQ(info.lengthSeconds(), c.seconds);
    }
}

TEST(AudioFileInfo, WavSkipsOddSizedChunksAndUsesFactForCompressedData) {
    // A "LIST" chunk of odd length (padded to even) between the format and the data.
    std::vector<uint8_t> wav = Wav(1000, 1, 1000);
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    AudioFileInfo info;
    ASSERT_TRUE(Read(wav, info));
    EXPECT_EQ(info.frames, 1000);

    // IMA ADPCM (format 0x11): the sample count is in the "fact" chunk, not the data size.
    std::vector<uint8_t> adpcm = Wav(10, 1, 8000);
    adpcm[20] = 0x11;
    std::vector<uint8_t> fact = {'f', 'a', 'c', 't', 4, 0, 0, 0, 0x40, 0x1F, 0, 0};  // 8000 samples
    adpcm.insert(adpcm.begin() + 36, fact.begin(), fact.end());
    ASSERT_TRUE(Read(adpcm, info));
    EXPECT_EQ(info.frames, 8000);
    EXPECT_DOUBLE_EQ(info.lengthSeconds(), 1.0);
}

TEST(AudioFileInfo, WavCutShortPlaysWhatIsThere) {
    std::vector<uint8_t> wav = Wav(1000, 2, 1000);
    wav.resize(wav.size() - 400 * 4);  // the data chunk still claims 1000 frames
    AudioFileInfo info;
    ASSERT_TRUE(Read(wav, info));
    EXPECT_EQ(info.frames, 600);
}

TEST(AudioFileInfo, RefusesBrokenHeaders) {
    std::vector<uint8_t> noFmt = Wav(100, 1, 1000);
    std::memcpy(noFmt.data() + 12, "junk", 4);  // the format chunk renamed: data comes first
    std::vector<uint8_t> zeroRate = Wav(100, 1, 1000);
    Put32(zeroRate, 24, 0);
    std::vector<uint8_t> notWave = Wav(100, 1, 1000);
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    std::vector<uint8_t> unknownOgg;
    OggPage(unknownOgg, 0, 1, std::vector<uint8_t>(40, 'x'));
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};

    const std::vector<uint8_t>* bad[] = {&noFmt, &zeroRate, &notWave, &unknownOgg, &png};
    for (const auto* bytes : bad) {
        AudioFileInfo info;
        std::string error;
        EXPECT_FALSE(Read(*bytes, info, &error));
        EXPECT_FALSE(error.empty());
    }
    AudioFileInfo info;
    EXPECT_FALSE(ReadAudioFileInfo(nullptr, 0, info));
}

TEST(AudioFileInfo, OggVorbisLengthFromLastGranule) {
    std::vector<uint8_t> ogg;
    OggPage(ogg, 0, 7, VorbisId(2, 44100));
    OggPage(ogg, -1, 7, std::vector<uint8_t>(300, 0));   // a page where no packet ends
    OggPage(ogg, 44100, 7, std::vector<uint8_t>(100, 0));
    OggPage(ogg, 99999999, 9, std::vector<uint8_t>(10, 0)); // another stream's page is ignored
    OggPage(ogg, 110250, 7, std::vector<uint8_t>(100, 0));
    AudioFileInfo info;
    ASSERT_TRUE(Read(ogg, info));
    EXPECT_EQ(info.container, AudioFileInfo::Container::OggVorbis);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frequency, 44100);
    EXPECT_DOUBLE_EQ(info.lengthSeconds(), 2.5);

    // A last page cut off by a short download: the length stops at the last whole page.
    std::vector<uint8_t> cut = ogg;
    cut.resize(cut.size() - 50);
    ASSERT_TRUE(Read(cut, info));
    EXPECT_DOUBLE_EQ(info.lengthSeconds(), 1.0);
}

TEST(AudioFileInfo, OggOpusCountsAt48kLessPreSkip) {
    std::vector<uint8_t> ogg;
    OggPage(ogg, 0, 3, OpusHead(1, 312));
    OggPage(ogg, 48000 + 312, 3, std::vector<uint8_t>(20, 0));
    AudioFileInfo info;
    ASSERT_TRUE(Read(ogg, info));
    EXPECT_EQ(info.container, AudioFileInfo::Container::OggOpus);
    EXPECT_EQ(info.frequency, 48000);
    EXPECT_DOUBLE_EQ(info.lengthSeconds(), 1.0);
}
