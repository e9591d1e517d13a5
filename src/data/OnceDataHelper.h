// Integer counters and done-once flags (table `once_operations`), and permanent flags kept
// in `simple_properties` that survive a reset of the counters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/IReset.h"
#include "engine/StaticState.h"

namespace tamrik {

// The same integer row serves as a flag or as a counter, depending on which methods a caller uses.
// The inline methods add no storage of their own: they all come down to FindValue, SetValue or
// IncreaseKeyBy.
class OnceDataHelper : public IReset {
public:
    // These texts are the row keys in players' databases, so changing one loses sight of what is
    // already stored. RemoveAllStartingWith("Tutorial") also takes TutorialPrelevel and
    // TutorialSocialCompleted.
    static constexpr const char* KeyTutorial10 = "Tutorial10";
    static constexpr const char* KeyTutorial13 = "Tutorial13";
    static constexpr const char* KeyTutorial17 = "Tutorial17";
    static constexpr const char* KeyTutorial20 = "Tutorial20";
    static constexpr const char* KeyTutorialPrelevel = "TutorialPrelevel";
    static constexpr const char* KeyAnvilUnlocked = "AnvilUnlocked";
    static constexpr const char* KeyBoxingGloveUnlocked = "BoxingGloveUnlocked";
    static constexpr const char* KeyHammerUnlocked = "HammerUnlocked";
    // The stored text differs from the constant's name here, so search the table for
    // ShuffleUnlocked.
    static constexpr const char* KeyShuffle = "ShuffleUnlocked";
    static constexpr const char* KeyUserEnteredMap = "UserEnteredMap";
    static constexpr const char* KeySocialTutorialCompleted = "TutorialSocialCompleted";
    static constexpr const char* KeyInboxFacebookConnectHasShown = "KeyInboxFacebookConnectHasShown";

    static OnceDataHelper& Instance();
    static void ResetStatics();

    int32_t FindValue(const std::string& key);
    bool SetValue(const std::string& key, int32_t value);
    bool IncreaseKeyBy(const std::string& key, int32_t amount);
    bool IncreaseKey(const std::string& key) { return IncreaseKeyBy(key, 1); }
    // Overwrites rather than raises: a counter at 4 drops to 1.
    bool CompleteKey(const std::string& key) { return SetValue(key, 1); }
    // Needs exactly 1. A key raised twice holds 2 and is not completed here, while
    // IsCompleted(key, 1) is true for it.
    bool IsCompleted(const std::string& key) { return FindValue(key) == 1; }
    // A count of 0 or less is met even by a key without a row, which reads as 0.
    bool IsCompleted(const std::string& key, int32_t count) { return FindValue(key) >= count; }
    bool KeyExists(const std::string& key);
    bool Remove(const std::string& key);
    bool RemoveAllStartingWith(const std::string& prefix);
    bool PermanentCompleteKey(const std::string& key);
    bool IsPermanentCompleted(const std::string& key);
    // Removes every counter and flag of `once_operations`.
    void Reset() override;

private:
    OnceDataHelper() = default;
};

TAMRIK_RESET_STATICS(OnceDataHelper);

}  // namespace tamrik
