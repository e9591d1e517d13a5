/*
 * Routes the shell's calls to an installed link or, where none is installed, to a plain fallback,
 * and defines what the larger fallbacks do. Callers reach both through ShellLinks, which looks up
 * the slot on each call, so a link set later takes effect from the next lookup. Some plain methods
 * only log, while others do real work through the network helper, the social SDK or the property
 * store.
 */
#include "app/ShellLinks.h"

#include "app/AnalyticsPayloads.h"
#include "app/CloudService.h"
#include "app/ShellBackendLinks.h"
#include "backend/BackendCaller.h"
#include "backend/BadWordController.h"
#include "backend/FacebookExecutor.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/DataLinks.h"
#include "engine/WallClock.h"
#include "platform/SocialSdk.h"

namespace tamrik {

namespace {
// The plain objects are owned here; the raw pointers are borrowed, and null means that the plain
// one answers.
struct Slots {
    std::unique_ptr<IShellBackend> plainBackend = std::make_unique<IShellBackend>();
    std::unique_ptr<IShellMeta> plainMeta = std::make_unique<IShellMeta>();
    std::unique_ptr<IShellDialogs> plainDialogs = std::make_unique<IShellDialogs>();
    IShellBackend* backend = nullptr;
    IShellMeta* meta = nullptr;
    IShellDialogs* dialogs = nullptr;
};
// Built on first use, so the slots exist however early another static asks for a link.
Slots& slots() {
    static Slots s;
    return s;
}
}  // namespace

bool IShellBackend::IsThereConnection() { return DataLinks::Backend().IsThereConnection(); }

void IShellBackend::SendEventCommand(const std::string& name, const std::string&) {
    LogManager::Warning(LogTags::EventSender, "No back end in this build: the event {0} is not sent", name);
}

void IShellBackend::SendFocusInCommands() {
    LogManager::Debug(LogTags::FocusListener, "No back end in this build: no focus-in commands are sent");
}

void IShellBackend::RequestPing(std::function<void(const JsonPingData&)> onResult) {
    if (BackendCaller::RootPoint().empty()) {
        LogManager::Debug(LogTags::EventSender, "No back end is set: the event waiting for the probe is not sent");
        return;
    }
    // The callback moves into the closure because the result arrives after this call may have
    // returned. An empty callback still lets the probe run; its timings are then discarded.
    NetworkHelper::RequestPing([onResult = std::move(onResult)](const ProbeTimes& t) {
        JsonPingData ping;
        ping.google = {t.google.result1, t.google.result2, t.google.result3};
        ping.drovik = {t.drovik.result1, t.drovik.result2, t.drovik.result3};
        if (onResult) onResult(ping);
    });
}

std::unique_ptr<ICloudService> IShellBackend::CreateCloudService() { return std::make_unique<CloudService>(); }

bool IShellBackend::IsSocialSdkInitialised() { return platform::SocialSdk::Current().IsInitialized(); }

void IShellBackend::ActivateSocialApp() {
    platform::ISocialSdk& sdk = platform::SocialSdk::Current();
    // With the SDK not yet up, activation moves into the completion callback, so it cannot run
    // ahead of initialisation.
    if (sdk.IsInitialized()) sdk.ActivateApp();
    else sdk.Init([] { platform::SocialSdk::Current().ActivateApp(); });
}

void IShellBackend::InitSocialNetwork() {
    platform::ISocialSdk& sdk = platform::SocialSdk::Current();
    if (!sdk.IsInitialized()) sdk.Init(&FacebookExecutor::OnInitComplete);
}

void IShellBackend::InitHttpClient() { ShellBackendLinks::StartHttpClient(); }

void IShellBackend::InitBadWords() { BadWordController::Init(); }

void IShellBackend::SendFullSync(std::function<void(bool, bool)>) {
    LogManager::Debug(LogTags::INIT, "No back end in this build: the full sync is not sent");
}

void IShellBackend::ReloadMapIfNeeded(bool success, bool clientChosen) {
    if (success && clientChosen) {
        LogManager::Warning(LogTags::INIT, "No back end in this build: there is no server progress to reload the map with");
        return;
    }
    LogManager::Debug(LogTags::INIT, "This device's progress has been chosen by server.");
}

void IShellBackend::UpdateCloudData() {
    LogManager::Debug(LogTags::INIT, "No back end in this build: no account record for the cloud");
}

void IShellMeta::WeeklyVipSubsItemStateUpdate(bool active, int64_t purchaseTimeSeconds) {
    m_vipActive = active;
    constexpr int64_t kWeek = 604800;
    const int64_t now = engine::WallClock::UtcNowMicros() / 1000000;
    // Weeks already completed drop out. With now 1000000 and a purchase at 300000, 700000 seconds
    // have passed, 95200 of them in this week, so the stored end is 1000000 - 95200 + 604800 =
    // 1509600, two weeks after the purchase.
    int64_t intoPeriod = (now - purchaseTimeSeconds) % kWeek;
    // The remainder keeps the sign of a negative difference. A purchase 100000 seconds ahead gives
    // -100000, then 504800, and the stored end is the purchase time itself.
    if (intoPeriod < 0) intoPeriod += kWeek;  // a purchase time ahead of the clock
    CoreLinks::Properties().UpdateOrCreateValueByKey("KeyWeeklyVipBuyTime", std::to_string(now - intoPeriod + kWeek));
}

IShellBackend& ShellLinks::Backend() { return slots().backend ? *slots().backend : *slots().plainBackend; }
IShellMeta& ShellLinks::Meta() { return slots().meta ? *slots().meta : *slots().plainMeta; }
void ShellLinks::SetBackend(IShellBackend* link) { slots().backend = link; }
void ShellLinks::SetMeta(IShellMeta* link) { slots().meta = link; }
IShellDialogs& ShellLinks::Dialogs() { return slots().dialogs ? *slots().dialogs : *slots().plainDialogs; }
void ShellLinks::SetDialogs(IShellDialogs* link) { slots().dialogs = link; }
// Replaces the plain objects too, so references to them taken earlier dangle and the kept VIP flag
// returns to false. Installed links are forgotten, not deleted.
void ShellLinks::ResetStatics() { slots() = Slots{}; }

}  // namespace tamrik
