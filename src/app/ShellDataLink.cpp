/*
 * Forwards the player data's requests to the shell: folder lookups go to the native tools, reports
 * and store or ad queries to the game plugin, time marks to the focus listener, and sound switches
 * to the audio manager. The object keeps no state of its own, so each answer is whatever those
 * parts say at the moment of the call.
 */
#include "app/ShellDataLink.h"

#include "app/FocusListener.h"
#include "app/PindleGame.h"
#include "app/SondryNativeTools.h"
#include "core/audio/AudioManager.h"

namespace tamrik {

std::string ShellDataLink::PrivateFolder() { return SondryNativeTools::Instance().GetPrivateFolder(); }

void ShellDataLink::EarnVirtualCurrency(const std::string& name, int amount) {
    PindleGame::instance().EarnVirtualCurrency(name, amount);
}

void ShellDataLink::Event(const std::string& name, const std::string& value) { PindleGame::instance().Event(name, value); }
bool ShellDataLink::IsPayUser() { return PindleGame::instance().IsPayUser(); }
bool ShellDataLink::IsRateUs() { return PindleGame::instance().IsRateUs(); }
bool ShellDataLink::IsRewardedVideoLoaded() { return PindleGame::instance().IsRewardedVideoLoaded(); }
bool ShellDataLink::IsInterstitialLoaded() { return PindleGame::instance().IsInterstitialLoaded(); }
void ShellDataLink::MarkTime() { FocusListener::MarkTime(); }
float ShellDataLink::RealtimeSinceMark() { return FocusListener::RealtimeSinceMark(); }
void ShellDataLink::SetFxEnabled(bool on) { AudioManager::FxEnabled = on; }
void ShellDataLink::SetMusicEnabled(bool on) { AudioManager::SetMusicEnabled(on); }

// The link is a function static because SetShell receives its bare address; a second call hands
// over that same object.
void ShellDataLink::Install() {
    static ShellDataLink link;
    DataLinks::SetShell(&link);
}

}  // namespace tamrik
