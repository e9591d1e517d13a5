// The values of the server's A/B experiments, kept in the property store under keys that begin
// with "KeyAB_".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tamrik {

class AbDataHelper {
public:
    static constexpr const char* KeyWaitingABList = "KeyAB_WaitingABList";
    static constexpr const char* KeyFreeEgo = "KeyAB_FreeEgo";
    static constexpr const char* KeyMoveCount = "KeyAB_MoveCount";
    static constexpr const char* KeySocialTutorial = "KeyAB_SocialTutorial";
    static constexpr const char* KeyFreeEgoInterval = "KeyAB_FreeEgo_Interval";
    static constexpr const char* KeyBundle = "KeyAB_Bundle";
    static constexpr const char* KeyLevelMove = "KeyAB_LevelMove";
    // The seconds between free revives while the experiment sets none.
    static constexpr int32_t DefaultFreeEgoInterval = 20;

    // The helper keeps nothing besides the property store, so one instance serves everyone.
    static AbDataHelper& Instance();

    std::optional<std::string> ReadValue(const std::string& key) const;
    // Creates or updates the value.
    void WriteValue(const std::string& key, const std::string& text);
    void DeleteValue(const std::string& key);

    // The experiment's value is the number 1.
    bool IsSocialTutorialABAvailable() const;
    bool IsFreeEgoABAvailable() const;
    // The stored interval, DefaultFreeEgoInterval when absent, 0 when not a number.
    int32_t FreeEgoInterval() const;
    // The stored move count, 0 when absent or not a number.
    int32_t GetMoveCountAccordingToAB() const;
    // Deletes the keys of experiments that ended.
    void RemoveUnusedEntries();
    // Nothing to reset: every value lives in the property store.
    void Reset() {}

private:
    AbDataHelper() = default;
    // The stored text as a decimal number; none when absent, 0 when not a number.
    std::optional<int32_t> Number(const std::string& key) const;
};

}  // namespace tamrik
