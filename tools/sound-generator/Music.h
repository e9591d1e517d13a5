// The game's two songs, composed and played by code: a score of sections (chords, a melody
// and the parts that accompany it), played by a small band of synthesised instruments into a
// stereo mix with a room reverb. A song is a whole number of bars whose last bar leads back
// into its first, and every tail that runs past the end (a held note, the reverb) wraps round
// to the start, so the loop point cannot be heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamrik::sound {

struct StereoTrack {
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
};

// One section of a song, as the score names it (for tests and the generator's report).
struct SongSection {
    std::string name;
    int firstBar = 0;
    int bars = 0;
};

struct SongPlan {
    double bpm = 0.0;
    int bars = 0;
    std::vector<SongSection> sections;
    double seconds() const { return double(bars) * 4.0 * 60.0 / bpm; }
};

// The score of "Map" (calm, for the map) or "GamePlay" (livelier, for a level).
SongPlan PlanOf(const std::string& kind);

// The song played and mixed, at kRate.
StereoTrack Song(const std::string& kind);

// The encoder's quality for the songs (about 128 kbit/s for stereo at 44.1 kHz).
constexpr float kSongQuality = 0.4f;

// An Ogg Vorbis file of the track (quality 0 to 1); the same track gives the same bytes. Empty
// when the encoder refuses the settings.
std::vector<uint8_t> OggVorbis(const StereoTrack& track, float quality);

}  // namespace tamrik::sound
