// What player data asks of the shell, answered by the shell's own parts: the private folder of
// the native tools, the plugin bridge's reports and queries, the focus listener's real-time
// mark and the audio manager's switches. Start-up installs it once, before the database opens.
#pragma once

#include "data/DataLinks.h"

namespace tamrik {

class ShellDataLink : public IDataShell {
public:
    std::string PrivateFolder() override;
    void EarnVirtualCurrency(const std::string& name, int amount) override;
    void Event(const std::string& name, const std::string& value) override;
    bool IsPayUser() override;
    bool IsRateUs() override;
    bool IsRewardedVideoLoaded() override;
    bool IsInterstitialLoaded() override;
    void MarkTime() override;
    float RealtimeSinceMark() override;
    void SetFxEnabled(bool on) override;
    void SetMusicEnabled(bool on) override;

    // Puts the shell's link in place for the rest of the run.
    static void Install();
};

}  // namespace tamrik
