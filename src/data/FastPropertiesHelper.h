// Cached typed access to three values of `simple_properties`: the back end's sync id, whether
// the player is in a social team, and when asking friends for a life is allowed next.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "data/IReset.h"
#include "engine/StaticState.h"

namespace tamrik {

class FastPropertiesHelper : public IReset {
public:
    static constexpr const char* KeySyncId = "KeySyncId";
    static constexpr const char* KeyIsInSocialTeam = "KeyIsInSocialTeam";
    static constexpr const char* KeyAskLifeAvailableTime = "KeyAskLifeAvailableTime";

    static FastPropertiesHelper& Instance();
    static void ResetStatics();

    int32_t SyncId();
    void SetSyncId(int32_t value);
    bool IsInSocialTeam();
    void SetIsInSocialTeam(bool value);
    // Read back as the 64-bit number it was written as (0 when absent or unreadable).
    int64_t GetAskLifeAvailableTime();
    bool UpdateAskLifeAvailableTime(int64_t time);
    // Forgets the cached values and deletes the sync id and team flag.
    void Reset() override;

private:
    FastPropertiesHelper() = default;
    std::optional<int32_t> m_syncId;
    std::optional<bool> m_isInSocialTeam;
};

TAMRIK_RESET_STATICS(FastPropertiesHelper);

}  // namespace tamrik
