#include "Figures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "LevelRun.h"

namespace tamrik {

namespace {
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double WinShare(const std::vector<LevelOutcome>& v, int from, int to) {
    int won = 0, all = 0;
    for (const auto& o : v)
        if (o.level >= from && o.level <= to) {
            ++all;
            won += o.won;
        }
    return all ? 100.0 * won / all : 0.0;
}

LevelOutcome Outcome(const LevelRunResult& r, int tries) {
    return {r.level, r.type, r.won, r.playSeconds, r.ballsShot, tries};
}

// One line per outcome in a worker's file: player, level, type, won, seconds, shots, tries.
void WriteLine(std::FILE* f, char player, const LevelOutcome& o) {
    std::fprintf(f, "%c %d %s %d %.2f %d %d\n", player, o.level, o.type.c_str(), o.won ? 1 : 0, o.seconds, o.shots,
                 o.tries);
}

void Work(const std::vector<int>& levels, int jobs, int index, uint32_t seed, int tries, std::FILE* f) {
    for (size_t k = size_t(index); k < levels.size(); k += size_t(jobs)) {
        const int level = levels[k];
        LevelRunOptions none;
        none.level = level;
        none.scriptedPlayer = false;
        WriteLine(f, 'n', Outcome(RunLevel(none), 1));
        LevelRunOptions perfect;
        perfect.level = level;
        WriteLine(f, 'p', Outcome(RunLevel(perfect), 1));
        // The human-like player tries again after a loss, its failures counted by the game.
        for (int t = 0; t < tries; ++t) {
            LevelRunOptions human;
            human.level = level;
            human.human = ScriptedPlayer::Human{};
            human.human->seed = seed * 2654435761u + uint32_t(level) * 40503u + uint32_t(t);
            human.previousFails = t;
            const LevelOutcome o = Outcome(RunLevel(human), t + 1);
            if (t == 0) WriteLine(f, 'h', o);
            if (o.won || t + 1 == tries) {
                WriteLine(f, 't', o);
                break;
            }
        }
        std::fflush(f);
    }
}
}  // namespace

double Figures::WeakestStretch(const std::vector<LevelOutcome>& v, int window, int* start) {
    if (v.empty()) return 0.0;
    const int n = int(v.size());
    const int w = std::min(window, n);
    int won = 0;
    for (int i = 0; i < w; ++i) won += v[size_t(i)].won;
    int best = won, at = 0;
    for (int i = w; i < n; ++i) {
        won += v[size_t(i)].won - v[size_t(i - w)].won;
        if (won < best) {
            best = won;
            at = i - w + 1;
        }
    }
    if (start) *start = v[size_t(at)].level;
    return 100.0 * best / w;
}

std::vector<FigureRow> Figures::Rows(const FigureInputs& in) {
    std::vector<FigureRow> rows;
    std::vector<double> all, early;
    for (const auto& o : in.noPlayer) {
        all.push_back(o.seconds);
        if (o.level <= 100) early.push_back(o.seconds);
    }
    const double fastest = all.empty() ? 0.0 : *std::min_element(all.begin(), all.end());
    rows.push_back({"nobody shooting: fastest chain to the hole", fastest, "s", 20.0, true});
    rows.push_back({"nobody shooting: median over levels 1-100", Median(early), "s", 35.0, true});
    rows.push_back({"perfect player: levels won", WinShare(in.perfect, 1, 1 << 30), "%", 97.0, true});
    rows.push_back({"human-like, first try: levels 1-50 won", WinShare(in.humanFirst, 1, 50), "%", 90.0, true});
    rows.push_back({"human-like, first try: weakest 50 levels", WeakestStretch(in.humanFirst, 50), "%", 30.0, true});
    rows.push_back({"human-like, three tries: weakest 100 levels", WeakestStretch(in.humanTries, 100), "%", 80.0, true});
    double shortestBoss = 0.0;
    bool anyBoss = false;
    for (const auto& o : in.perfect)
        if (o.type == "boss" && o.won && (!anyBoss || o.seconds < shortestBoss)) {
            shortestBoss = o.seconds;
            anyBoss = true;
        }
    rows.push_back({"perfect player: shortest boss fight won", shortestBoss, "s", 20.0, true});
    return rows;
}

void Figures::PrintTable(const FigureInputs& in, std::ostream& out) {
    out << std::left << std::setw(46) << "figure" << std::right << std::setw(10) << "measured" << std::setw(10)
        << "target" << "  met\n";
    for (const FigureRow& r : Rows(in)) {
        std::ostringstream value, target;
        value << std::fixed << std::setprecision(1) << r.value << " " << r.unit;
        target << (r.atLeast ? ">= " : "<= ") << std::fixed << std::setprecision(0) << r.target << " " << r.unit;
        out << std::left << std::setw(46) << r.name << std::right << std::setw(10) << value.str() << std::setw(10)
            << target.str() << "  " << (r.Met() ? "yes" : "NO") << "\n";
    }
    // The curve: the human-like player's first-try wins per hundred levels.
    out << "human-like, first try, won per 100 levels:";
    for (size_t i = 0; i < in.humanFirst.size(); i += 100) {
        const int from = in.humanFirst[i].level;
        out << " " << std::fixed << std::setprecision(0) << WinShare(in.humanFirst, from, from + 99);
    }
    out << "\n";
}

void Figures::WriteCsv(const std::vector<LevelOutcome>& outcomes, std::ostream& out) {
    out << "level,type,won,seconds,shots\n";
    for (const auto& o : outcomes)
        out << o.level << "," << o.type << "," << (o.won ? 1 : 0) << "," << std::fixed << std::setprecision(2)
            << o.seconds << "," << o.shots << "\n";
}

FigureInputs Figures::Run(int first, int last, int step, int jobs, uint32_t seed, int tries) {
    jobs = std::clamp(jobs, 1, 64);
    std::vector<int> levels;
    for (int level = first; level <= last; level += std::max(1, step)) levels.push_back(level);
    std::vector<std::FILE*> files;
    std::vector<pid_t> workers;
    for (int i = 0; i < jobs; ++i) {
        std::FILE* f = std::tmpfile();
        if (!f) break;
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            Work(levels, jobs, i, seed, tries, f);
            std::fclose(f);
            _exit(0);
        }
        if (pid < 0) {
            // No worker to spare: this process plays the share itself.
            Work(levels, jobs, i, seed, tries, f);
        } else {
            workers.push_back(pid);
        }
        files.push_back(f);
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    FigureInputs in;
    for (std::FILE* f : files) {
        std::rewind(f);
        char player = 0, type[32] = {0};
        LevelOutcome o;
        int won = 0;
        while (std::fscanf(f, " %c %d %31s %d %lf %d %d", &player, &o.level, type, &won, &o.seconds, &o.shots,
                           &o.tries) == 7) {
            o.type = type;
            o.won = won != 0;
            switch (player) {
                case 'n': in.noPlayer.push_back(o); break;
                case 'p': in.perfect.push_back(o); break;
                case 'h': in.humanFirst.push_back(o); break;
                default: in.humanTries.push_back(o); break;
            }
        }
        std::fclose(f);
    }
    auto byLevel = [](const LevelOutcome& a, const LevelOutcome& b) { return a.level < b.level; };
    for (auto* v : {&in.noPlayer, &in.perfect, &in.humanFirst, &in.humanTries}) std::sort(v->begin(), v->end(), byLevel);
    return in;
}

}  // namespace tamrik
