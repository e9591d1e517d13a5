// The content's difficulty figures over a range of levels: how fast chains roll in with
// nobody shooting, how the perfect and the human-like player fare, and how long boss fights
// last, as a table with the figures the content is tuned to, and as CSV files.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tamrik {

struct LevelOutcome {
    int level = 0;
    std::string type;
    bool won = false;
    double seconds = 0.0;
    int shots = 0;
    int tries = 1;  // the human-like player's tries until the win (or all of them)
};

struct FigureInputs {
    std::vector<LevelOutcome> noPlayer, perfect, humanFirst, humanTries;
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
    // The rows of the table, from outcomes sorted by level.
    static std::vector<FigureRow> Rows(const FigureInputs& in);
    // The lowest share of wins over every run of `window` consecutive levels (all of them
    // when there are fewer), and where that run starts.
    static double WeakestStretch(const std::vector<LevelOutcome>& outcomes, int window, int* start = nullptr);
    static void PrintTable(const FigureInputs& in, std::ostream& out);
    // "level,type,won,seconds,shots" and one line per level.
    static void WriteCsv(const std::vector<LevelOutcome>& outcomes, std::ostream& out);
    // Runs every player over every `step`th level from `first` to `last` in `jobs` worker
    // processes and collects the outcomes.
    static FigureInputs Run(int first, int last, int step, int jobs, uint32_t seed, int tries);
};

}  // namespace tamrik
