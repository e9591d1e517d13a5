/*
 * Sends social-network calls to one replaceable link, falling back to a built-in one when none is
 * installed. The link is looked up on each Get, so a change made by Set holds from the next call.
 */
#include "ui/SocialConnect.h"

#include "core/LogManager.h"
#include "data/UserIdHelper.h"
#include "ui/DialogManager.h"

namespace tamrik {

namespace {
// Returns a reference to the pointer itself, so Set can assign through it; the local static is
// initialised on first use.
ISocialConnect*& Installed() {
    static ISocialConnect* link = nullptr;
    return link;
}
ISocialConnect& Plain() {
    static ISocialConnect plain;
    return plain;
}
}  // namespace

bool ISocialConnect::IsConnected() { return UserIdHelper::Instance().IsConnectedToFb(); }

void ISocialConnect::StartLogin(const std::string& source, bool, std::function<void(bool)> done,
                                DialogManager* dialogs) {
    LogManager::Warning(LogTags::LoginUtils, "The social network is not available in this build (connect from {0})",
                        source);
    if (dialogs) dialogs->ShowFacebookFailedDialog(source, nullptr, nullptr);
    // Reported even without a dialog manager, so a caller waiting on the result always gets false
    // here.
    if (done) done(false);
}

void ISocialConnect::StartLogout(DialogManager*) {
    LogManager::Warning(LogTags::LoginUtils, "The social network is not available in this build: nothing to disconnect");
}

ISocialConnect& SocialConnect::Get() { return Installed() ? *Installed() : Plain(); }
void SocialConnect::Set(ISocialConnect* link) { Installed() = link; }
void SocialConnect::ResetStatics() { Installed() = nullptr; }

}  // namespace tamrik
