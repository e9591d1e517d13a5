// The content's difficulty figures over a range of levels: how fast chains roll in with
// nobody shooting, how the best-case and the typical player fare on their first try and in up
// to three tries, how long boss fights last and whether they end, as one table per player, the
// curve per hundred levels, the table of the figures the content is tuned to, and CSV files.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "TypicalPlayer.h"

namespace tamrik {

struct LevelOutcome {
    int level = 0;
    std::string type;
    bool won = false;
    double seconds = 0.0;
    int shots = 0;
    int tries = 1;         // tries until the win (or all of them)
    bool finished = true;  // won or lost (not still in play when the run gave up)
    int unfinished = 0;    // tries still in play when the run gave up
};

// One player's outcomes: its first tries, and its last try of each level (the won one, or the
// last lost one) with the tries it took.
struct PlayerOutcomes {
    std::vector<LevelOutcome> firstTry, tries;
};

struct FigureInputs {
    std::vector<LevelOutcome> noPlayer;
    PlayerOutcomes best, typical;
};

// What one player's table shows.
struct PlayerFigures {
    double firstTryEarly = 0.0;  // first try, levels 1-20, won (%)
    double firstTryAll = 0.0;
    double weakest50 = 0.0;  // first try, the weakest run of 50 levels
    int weakest50At = 0;
    double triesAll = 0.0;
    double weakest100 = 0.0;  // up to three tries, the weakest run of 100 levels
    int weakest100At = 0;
    // Runs of three levels in a row or more lost on every try, and where the first starts.
    int lostInARow = 0;
    int lostInARowAt = 0;
    int unfinished = 0;  // levels with a try that never ended
    // Boss fights won on the first try: the shortest and longest; boss levels with a try that
    // never ended; boss levels lost on every try.
    int bossFights = 0;
    double bossShortest = 0.0, bossLongest = 0.0;
    int bossShortestAt = 0, bossLongestAt = 0;
    int bossUnended = 0;
    int bossLost = 0;
};

struct FigureRow {
    std::string name;
    double value = 0.0;
    std::string unit;
    double target = 0.0;
    bool atLeast = true;
    bool Met() const { return atLeast ? value >= target : value <= target; }
};

class Figures {
public:
    // The seed of a player's try of a level, from the run's seed: the same whichever process
    // plays it.
    static uint32_t PlayerSeed(uint32_t seed, int level, int attempt);

    static PlayerFigures Of(const PlayerOutcomes& player);
    // The rows of the figures table, from outcomes sorted by level.
    static std::vector<FigureRow> Rows(const FigureInputs& in);
    // The lowest share of wins over every run of `window` consecutive levels (all of them
    // when there are fewer), and where that run starts.
    static double WeakestStretch(const std::vector<LevelOutcome>& outcomes, int window, int* start = nullptr);
    // Runs of `length` or more consecutive outcomes lost, and where the first starts.
    static int LostRuns(const std::vector<LevelOutcome>& outcomes, int length, int* start = nullptr);
    // Share of wins per hundred levels, from the first level given.
    static std::vector<double> Curve(const std::vector<LevelOutcome>& outcomes);
    static void PrintTable(const FigureInputs& in, std::ostream& out);
    // "level,type,won,finished,seconds,shots,tries" and one line per level.
    static void WriteCsv(const std::vector<LevelOutcome>& outcomes, std::ostream& out);
    // Runs nobody, the best-case player and the typical player (with `knobs`, up to `tries`
    // tries each) over every `step`th level from `first` to `last` in `jobs` worker processes.
    static FigureInputs Run(int first, int last, int step, int jobs, uint32_t seed, int tries,
                            const TypicalPlayer::Knobs& knobs);
};

}  // namespace tamrik
