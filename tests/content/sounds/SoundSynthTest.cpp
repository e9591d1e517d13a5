// The synthesised sounds: deterministic, levelled against each other, songs of sections that
// loop without a jump, and the committed files under resources/FX exactly what the generator
// writes today.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Music.h"
#include "SoundSynth.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"

namespace {

using namespace tamrik::sound;

// Takes the largest absolute sample, so a deep negative swing counts as much as a positive one. An
// empty vector gives 0.
float Peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
}

// The clips named by the library's fields plus six numbered ones added by hand. Both the loudness
// test and the comparison with the committed files walk this list, so a new numbered clip has to
// be added here to be covered by them.
std::vector<std::string> AllEffectNames() {
    std::vector<std::string> names = tamrik::AudioLibrary::ClipFieldNames();
    for (int i = 1; i <= 3; ++i) {
        names.push_back("ClassicExplodeClip" + std::to_string(i));
        names.push_back("StarChesCollect" + std::to_string(i));
    }
    return names;
}

std::filesystem::path Resources() {
    const char* env = std::getenv("TAMRIK_RESOURCES_DIR");
    // A variable that is set but empty counts as unset and falls back to the source tree.
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(TAMRIK_SOURCE_DIR) / "resources";
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    // A file that cannot be opened yields an empty vector instead of an error, so a missing sound
    // shows up below as a mismatch with the generator's bytes.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundSynth, EveryEffectIsAudibleShortLevelledByItsKindAndTheSameEachTime) {
    for (const std::string& name : AllEffectNames()) {
        SCOPED_TRACE(name);
        const std::vector<float> a = Effect(name);
        ASSERT_GT(a.size(), size_t(kRate / 50)) << "at least 20 ms";
        EXPECT_LT(a.size(), size_t(kRate * 3)) << "an effect stays short";
        EXPECT_LE(Peak(a), kPeak + 1e-4f) << "room left for several at once";
        // As loud as its kind, unless its peak would pass -3 dBFS first.
        const double target = TargetLoudness(name);
        // There are two cases. An effect whose peak stays more than 0.001 under the ceiling had
        // room to reach its target, so its loudness must lie within 6% of it. One that touches the
        // ceiling could not be raised further, so it may be quieter than its target but not more
        // than 6% louder.
        if (Peak(a) < kPeak - 1e-3f) EXPECT_NEAR(Loudness(a), target, target * 0.06);
        else EXPECT_LE(Loudness(a), target * 1.06);
        // The effect is synthesised a second time and compared sample for sample. The check of the
        // committed files depends on this: any variation between runs would make them look stale.
        EXPECT_EQ(a, Effect(name));
    }
}

TEST(SoundSynth, AClickSitsUnderAShotAndAShotUnderAnExplosion) {
    // Listed from quietest to loudest. Each name is compared with its neighbour only, and that is
    // enough to fix the order of the whole list.
    const std::string order[] = {"BallRollInClip", "UiClickClip", "BallReleaseClip", "Combo2Clip", "ClassicExplodeClip2"};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(TargetLoudness(order[i - 1]), TargetLoudness(order[i])) << order[i - 1] << " / " << order[i];
    // A stinger is heard over the song it interrupts.
    EXPECT_GT(TargetLoudness("StingerLevelFailedClip"), kSongRms);
}

TEST(SoundSynth, TheEffectsThatMustBeToldApartSoundDifferent) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Combo1Clip", "Combo4Clip"},           {"UiGameplayStar1Clip", "UiGameplayStar3Clip"},
        {"ClassicExplodeClip1", "ClassicExplodeClip2"}, {"StingerLevelCompleteClip", "StingerLevelFailedClip"},
        {"BallReleaseClip", "UiClickClip"},
    };
    for (const auto& [a, b] : pairs) EXPECT_NE(Effect(a), Effect(b)) << a << " / " << b;
    EXPECT_GT(Effect("Combo4Clip").size(), Effect("Combo1Clip").size()) << "a bigger combo rings longer";
}

TEST(SoundSynth, SongsAreMinuteAndAHalfStereoPiecesInSectionsThatLoopWithoutASeam) {
    for (const char* kind : {"Map", "GamePlay"}) {
        SCOPED_TRACE(kind);
        const SongPlan plan = PlanOf(kind);
        EXPECT_GE(plan.seconds(), 60.0);
        EXPECT_LE(plan.seconds(), 120.0);
        ASSERT_GE(plan.sections.size(), 4u) << "verses, a chorus or bridge, and the way back";
        const StereoTrack song = Song(kind);
        // The length must follow from the plan exactly, with a fraction of a frame cut off,
        // because the section offsets further down are worked out from the same plan.
        ASSERT_EQ(song.frames(), size_t(plan.seconds() * kRate));
        ASSERT_EQ(song.right.size(), song.frames());
        float peak = 0.0f;
        double sum = 0.0;
        for (size_t i = 0; i < song.frames(); ++i) {
            peak = std::max({peak, std::fabs(song.left[i]), std::fabs(song.right[i])});
            // Both channels go into one sum, which is why the mean below divides by twice the
            // number of frames.
            sum += double(song.left[i]) * song.left[i] + double(song.right[i]) * song.right[i];
        }
        EXPECT_LE(peak, kSongPeak + 1e-4f) << "a song leaves room for the effects over it";
        EXPECT_GT(std::sqrt(sum / double(2 * song.frames())), kSongRms * 0.5);
        EXPECT_NE(song.left, song.right) << "stereo: the band is spread between the speakers";
        // The step from the last frame to the first is no bigger than the biggest step inside.
        for (const std::vector<float>* side : {&song.left, &song.right}) {
            float biggest = 0.0f;
            for (size_t i = 1; i < side->size(); ++i) biggest = std::max(biggest, std::fabs((*side)[i] - (*side)[i - 1]));
            // When the song loops, the last sample is followed by the first. That step is heard as
            // a click if it stands out, so it is measured against the steps the song already
            // contains, for each channel separately.
            EXPECT_LE(std::fabs(side->front() - side->back()), biggest);
        }
        // Never a second of silence: the loop keeps playing through every section.
        for (size_t at = 0; at + kRate <= song.frames(); at += kRate) {
            double s2 = 0.0;
            for (size_t i = at; i < at + kRate; ++i) s2 += double(song.left[i]) * song.left[i];
            ASSERT_GT(std::sqrt(s2 / kRate), 0.01) << "second " << at / kRate;
        }
        // Sections that differ from the opening one (repeats with a new layer aside): the song is
        // not one short loop played again and again.
        const size_t bar = size_t(4.0 * 60.0 / plan.bpm * kRate);
        const SongSection& first = plan.sections[0];
        int different = 0;
        for (const SongSection& other : plan.sections) {
            // Skips the opening section itself, which would differ from itself by nothing.
            if (other.firstBar == first.firstBar) continue;
            double diff = 0.0, energy = 0.0;
            for (size_t i = 0; i < bar * size_t(first.bars); ++i) {
                const float x = song.left[size_t(first.firstBar) * bar + i], y = song.left[size_t(other.firstBar) * bar + i];
                diff += double(x - y) * (x - y);
                energy += double(x) * x;
            }
            // The squared difference is weighed against the opening's own energy. An exact repeat
            // gives 0, and a repeat with an added layer at half the opening's level gives 0.25, so
            // neither counts. Material unrelated to the opening and as loud gives about 2 and
            // does.
            if (diff > 0.5 * energy) ++different;
        }
        EXPECT_GE(different, 2) << "a song of one section and its repeats";
    }
}

TEST(SoundSynth, TheSongsEncodeAsStereoOggVorbisTheSameEachTime) {
    StereoTrack t;
    t.left.assign(kRate, 0.0f);
    t.right.assign(kRate, 0.0f);
    for (size_t i = 0; i < t.frames(); ++i) {
        // Two different tones, so that the channels are not copies of each other: at 44100 samples
        // a second these steps make about 440 Hz on the left and 220 Hz on the right.
        t.left[i] = 0.3f * float(std::sin(0.0627 * double(i)));
        t.right[i] = 0.3f * float(std::sin(0.0313 * double(i)));
    }
    const std::vector<uint8_t> ogg = OggVorbis(t, kSongQuality);
    ASSERT_GT(ogg.size(), 100u);
    // Every Ogg page begins with these four bytes, so they show that the container is in place
    // from the first byte.
    EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
    EXPECT_EQ(ogg, OggVorbis(t, kSongQuality));
    // One second of 16-bit stereo takes kRate * 4 bytes, 176400 at 44100 Hz; the encoded second
    // must stay under an eighth of that, 22050.
    EXPECT_LT(ogg.size(), size_t(kRate) * 4 / 8) << "far smaller than the samples";
}

TEST(SoundSynth, WavHeaderSaysMono16Bit44100) {
    const std::vector<uint8_t> wav = Wav(ToPcm16({0.0f, 1.0f, -1.0f, 2.0f}));
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 1) << "mono";
    // WAV numbers are little-endian: 44100 is 0xAC44, so the bytes read 0x44, 0xAC, 0x00.
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);
    EXPECT_EQ(wav[34], 16);
    // 2.0 is clamped to full scale, not wrapped round.
    EXPECT_EQ(int16_t(wav[50] | (wav[51] << 8)), 32767);
    // Sample 2 starts at byte 44 + 2 * 2 = 48. Scaling is symmetrical: -1.0 becomes -32767, not
    // the -32768 that 16 bits could hold.
    EXPECT_EQ(int16_t(wav[48] | (wav[49] << 8)), -32767);
}

TEST(SoundSynth, TheCommittedSoundsAreTheGeneratorsOutputAndStayUnderTenMegabytes) {
    const std::filesystem::path root = Resources();
    size_t total = 0;
    for (const std::string& name : AllEffectNames()) {
        const std::filesystem::path p = root / tamrik::AudioLibrary::kDefaultFolder / (name + ".wav");
        const std::vector<uint8_t> file = ReadFile(p);
        // The effect is generated afresh and compared byte for byte, so any change to the
        // synthesis, the PCM conversion or the WAV header needs the committed files written again.
        EXPECT_EQ(file, Wav(ToPcm16(Effect(name)))) << p << " is stale: run tamrik-sounds";
        total += file.size();
    }
    const std::filesystem::path musics = root / tamrik::AudioManager::kMusicFolder;
    // Pairs each file name the game asks for with the song kind the generator knows. Of the game
    // songs, the first one is checked.
    const std::pair<std::string, const char*> songs[] = {{tamrik::AudioManager::mapSong(), "Map"},
                                                         {tamrik::AudioManager::gameSongs().front(), "GamePlay"}};
    for (const auto& [file, kind] : songs) {
        EXPECT_FALSE(std::filesystem::exists(musics / (file + ".wav"))) << "an older WAV would be played first";
        const std::vector<uint8_t> song = ReadFile(musics / (file + ".ogg"));
        EXPECT_EQ(song, OggVorbis(Song(kind), kSongQuality)) << file << " is stale: run tamrik-sounds";
        total += song.size();
    }
    // The sum covers the effects and the two songs read above; other files in the folders do not
    // count towards it.
    EXPECT_LT(total, size_t(10'000'000));
}

}  // namespace
