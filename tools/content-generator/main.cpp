// tamrik-content: writes the game's level content into a resources folder.
//
//   tamrik-content [--seed N] [--out DIR] [--levels N] [--jobs N] [--verbose]
//
// The same seed always writes the same files. Without --out the project's resources folder
// is written.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ContentGenerator.h"
#include "core/LogManager.h"

#ifndef TAMRIK_RESOURCES_DIR_DEFAULT
#define TAMRIK_RESOURCES_DIR_DEFAULT "resources"
#endif

int main(int argc, char** argv) {
    contentgen::GeneratorOptions options;
    std::string out = TAMRIK_RESOURCES_DIR_DEFAULT;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "tamrik-content: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed") options.seed = uint32_t(std::stoul(value()));
        else if (a == "--out") out = value();
        else if (a == "--levels") options.levels = std::stoi(value());
        else if (a == "--jobs") options.jobs = std::max(1, std::stoi(value()));
        else if (a == "--verbose") options.verbose = true;
        else {
            std::cerr << "usage: tamrik-content [--seed N] [--out DIR] [--levels N] [--jobs N] [--verbose]\n";
            return 2;
        }
    }
    // Designs are checked as they are made, and the checks' own lines are only wanted when
    // asked for.
    tamrik::LogManager::SetLogToConsole(true);
    tamrik::LogManager::Enabled = options.verbose;
    const auto start = std::chrono::steady_clock::now();
    try {
        const contentgen::Content content = contentgen::ContentGenerator::Build(options);
        if (!contentgen::ContentGenerator::Write(content, out)) {
            std::cerr << "tamrik-content: some files could not be written under " << out << "\n";
            return 1;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int bridges = 0;
        for (const auto& [k, file] : content.bridges)
            for (const auto& p : file.Paths) bridges += int(p.adns.size());
        std::cout << "tamrik-content: seed " << options.seed << ", " << content.levels.size() << " levels, "
                  << content.paths.size() << " path files, " << bridges << " bridges, written to " << out << " in "
                  << seconds << " s\n";
    } catch (const std::exception& e) {
        std::cerr << "tamrik-content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
