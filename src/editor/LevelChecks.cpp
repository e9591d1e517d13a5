/*
 * Compares one level's parameters, chapter entry and path file with fixed limits and returns the
 * broken rules as text lines. CheckLevel only reads its input; CheckAndLog runs it, adds the
 * background rule and logs the lines, and in import mode it is the one place that changes the
 * level. The rules are tested one after another without stopping at the first failure, so one
 * level can give several lines, and an empty list means that no tested rule was broken.
 */
#include "editor/LevelChecks.h"

#include <charconv>

#include "core/LogManager.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {
std::string Num(int v) { return std::to_string(v); }
// Gives the shortest text that reads back as the same float, such as 7.5. to_chars writes no
// terminator, so the string ends at res.ptr.
std::string Num(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
}  // namespace

std::vector<std::string> LevelChecks::CheckLevel(int L, const WLevel& data, const LevelData& entry,
                                                 const LevelElements* pathFile, bool importMode) {
    std::vector<std::string> out;
    const int B = data.timeForInsertingBalls;
    const float T = data.timeToCompleteLevel;
    const int D = data.dragonflyToCollect;
    const LevelType type = entry.levelType;
    // A missing star counts as 0, so a short list is not read past its end; an empty one then
    // fails the spacing rule (0 < 0 + 4000).
    const auto star = [&](size_t i) { return i < entry.scoreStars.size() ? entry.scoreStars[i] : 0; };
    const int S1 = star(0), S2 = star(1), S3 = star(2);
    std::string stars;
    for (size_t i = 0; i < entry.scoreStars.size(); ++i) stars += (i ? "," : "") + Num(entry.scoreStars[i]);
    const bool timedOrBoss = type == LevelType::TIMED || type == LevelType::VADUVOR;

    if (!importMode) {
        if (!timedOrBoss && B > 240)
            out.push_back("ball is too much=======>" + Num(B) + " Level:" + Num(L) + " Balls: " + Num(B));
        if (timedOrBoss && B <= 179) {
            out.push_back("ball is too few=======>" + Num(B) + " Level:" + Num(L) + " Balls: " + Num(B));
            // At most 200 points a second: a limit of 60 seconds allows a first star of up to
            // 12000.
            if (T * 200.0f < static_cast<float>(S1))
                out.push_back("score is too much =======>" + Num(S1) + " Level:" + Num(L) +
                              " timeToCompleteLevel: " + Num(T));
        }
        if (type != LevelType::TIMED && T > 0.0f)
            out.push_back("time is error=======>" + Num(T) + " Level:" + Num(L) + " timeToCompleteLevel: " + Num(T));
        if (type == LevelType::DESTROY_ALL) {
            if (B <= 19) out.push_back("ball is too few =======>" + Num(B) + " Level:" + Num(L));
            // At most 300 points a ball: 50 balls allow 15000.
            if (S1 > B * 300)
                out.push_back("score is too much =======>" + Num(S1) + " Level:" + Num(L) + " Balls: " + Num(B));
        }
        if (type == LevelType::DRAGONFLY) {
            if (D <= 1)
                out.push_back("dragonfly ball is too few =======>" + Num(D) + " Level:" + Num(L) +
                              " dragonflyToCollect: " + Num(D));
            // 250 points a ball plus 1000 a dragonfly: 60 balls and 5 dragonflies allow 20000.
            if (S1 > B * 250 + D * 1000)
                out.push_back("score is too much =======>" + Num(S1) + " Level:" + Num(L) + " dragonflyToCollect: " +
                              Num(D));
        }
        if (type == LevelType::VADUVOR && !data.vaduvorPositionUsed)
            out.push_back("vaduvorPositionUsed is missing =======> Level:" + Num(L));

        // The three spacing tests share this text and each adds its own copy, so one level can
        // list it up to three times.
        const std::string starsLine = "ScoreStars Error =======>" + stars + " Level:" + Num(L);
        if (S3 < S2 + 4000 || S2 < S1 + 4000) out.push_back(starsLine);
        const double s1 = S1, s2 = S2, s3 = S3;
        // Both gaps must be at least a fifth of the third star: 10000, 14000, 22000 fails because
        // 4400 exceeds the first gap of 4000, while 10000, 14000, 18000 passes with 3600.
        if (s3 * 0.2 > s3 - s2 || s3 * 0.2 > s2 - s1) out.push_back(starsLine);
        if (S3 > S2 * 3 || S2 > S1 * 5) out.push_back(starsLine);
        if (S3 > 140000) out.push_back("ScoreStars Too Much =======>" + Num(S3) + " Level:" + Num(L));
        if (S1 >= 30000 && L <= 199) out.push_back("ScoreStars Too Much =======>" + Num(S1) + " Level:" + Num(L));
        if (S1 >= 40000) out.push_back("ScoreStars Too Much =======>" + Num(S1) + " Level:" + Num(L));
        // From level 11 the speed must be above 15 and below 22; up to level 10 only the upper
        // limit holds.
        if ((data.speedOfBallInPath <= 15 && L > 10) || data.speedOfBallInPath >= 22)
            out.push_back("speedOfBallInPath Error =======>" + Num(data.speedOfBallInPath) + " Level:" + Num(L));
    }
    if (data.speedOfBallShot < 6 || data.speedOfBallShot > 8)
        out.push_back("speedOfBallShot Error =======>" + Num(data.speedOfBallShot) + " Level:" + Num(L));
    if (data.chakraSpeedIncrease > 6.0f)
        out.push_back("chakraSpeedIncrease Error =======>" + Num(data.chakraSpeedIncrease) + " Level:" + Num(L));
    if (!pathFile || pathFile->flowerCoordinates.empty()) out.push_back("NO FLOWER =======> Level:" + Num(L));
    const bool bossPlace = L % 20 == 0;
    if ((type != LevelType::VADUVOR && bossPlace) || (type == LevelType::VADUVOR && !bossPlace))
        out.push_back("Boss Level====>" + Num(L));
    if (type == LevelType::DRAGONFLY && D <= 0) out.push_back("Collect Error Level====>" + Num(L));
    return out;
}

std::string LevelChecks::CheckBackground(int level, const WLevel& data) {
    if (data.backgroundIndex == WGameSettings::GetMapPart(level)) return {};
    return "==============>backgroundId error!" + Num(data.backgroundIndex);
}

std::vector<std::string> LevelChecks::CheckAndLog(int level, WLevel& data, const LevelData& entry,
                                                  const LevelElements* pathFile, bool importMode) {
    std::vector<std::string> lines = CheckLevel(level, data, entry, pathFile, importMode);
    // Import mode sets the caller's level in place, which is why data is not const here.
    if (importMode) data.backgroundIndex = WGameSettings::GetMapPart(level);
    else if (std::string bg = CheckBackground(level, data); !bg.empty()) lines.push_back(std::move(bg));
    for (const auto& line : lines) LogManager::Error(LogTags::LevelBuilder, line);
    return lines;
}

}  // namespace tamrik
