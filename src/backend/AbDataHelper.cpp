/*
 * Turns the experiment texts of the property store into numbers and on/off answers. The getters go
 * through Number, which tells an absent key from an unreadable text, and put their own default
 * only in place of the absent one.
 */
#include "backend/AbDataHelper.h"

#include <charconv>

#include "core/CoreLinks.h"

namespace tamrik {

AbDataHelper& AbDataHelper::Instance() {
    static AbDataHelper helper;
    return helper;
}

std::optional<std::string> AbDataHelper::ReadValue(const std::string& key) const {
    return CoreLinks::Properties().FindValueByKey(key);
}

void AbDataHelper::WriteValue(const std::string& key, const std::string& text) {
    CoreLinks::Properties().UpdateOrCreateValueByKey(key, text);
}

void AbDataHelper::DeleteValue(const std::string& key) { CoreLinks::Properties().RemoveKey(key); }

std::optional<int32_t> AbDataHelper::Number(const std::string& key) const {
    const std::optional<std::string> text = ReadValue(key);
    if (!text) return std::nullopt;
    int32_t value = 0;
    const char* end = text->data() + text->size();
    const auto [p, ec] = std::from_chars(text->data(), end, value);
    // The number must fill the whole text: "12" gives 12, while "12a", " 1" and a value too large
    // for int32_t give 0.
    return ec == std::errc() && p == end ? value : 0;
}

bool AbDataHelper::IsSocialTutorialABAvailable() const { return Number(KeySocialTutorial).value_or(0) == 1; }

bool AbDataHelper::IsFreeEgoABAvailable() const { return Number(KeyFreeEgo).value_or(0) == 1; }

int32_t AbDataHelper::FreeEgoInterval() const { return Number(KeyFreeEgoInterval).value_or(DefaultFreeEgoInterval); }

int32_t AbDataHelper::GetMoveCountAccordingToAB() const { return Number(KeyMoveCount).value_or(0); }

void AbDataHelper::RemoveUnusedEntries() {
    // The keys are listed one by one because "Key_AB_StarChest_01" breaks the common prefix, and a
    // sweep by prefix would also delete the experiments still read above.
    for (const char* key : {"KeyAB_MirlChest", "KeyAB_StarChest", "KeyAB_LifeDuration", "KeyAB_EGO", "Key_AB_StarChest_01",
                            "KeyAB_Unlimited", "KeyAB_PiggyBank", "KeyAB_PiggyBankNew", "KeyAB_CoinReward"})
        if (ReadValue(key)) DeleteValue(key);
}

}  // namespace tamrik
