#include "core/LogWriter.h"

#include <array>
#include <chrono>

#include "core/CivilDate.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"

namespace tamrik {

namespace {

constexpr const char* kTagNames[kLogTagCount] = {
    "Common", "AbTesting", "Adjust", "AdjustHelper", "AndroidSondryNativeTools", "AskLifeDialog",
    "AssetBundleUtils", "AudioManager", "AvatarAnimation", "BackendCaller",
    "BackendRequestHandler", "BaseModule", "BaseVariantProcessor", "HttpClient", "BuyCoinsDialog",
    "SondryBillingHelper", "SondryDateTime", "SondryNativeTools", "SondryPurchases",
    "SondrySceneManager", "ChatTab", "ChestHelper", "CollectAnimation", "ColoredBalloonItem",
    "Command", "ConnectToFacebookCommand", "CreateTeamAction", "DatabaseManager", "DialogManager",
    "DownloadManager", "EasterEgg", "EgoDialog", "FBFriendsManager", "FBImagesManager",
    "FacebookExecutor", "FacebookFriendDisplay", "FacebookFriendsHelper", "FacebookHelper",
    "FacebookImageUtils", "FbRequestManager", "FetchRequestsProcessor", "FocusListener",
    "GameStarter", "GameStateSyncCommand", "GameStateSyncReply", "GetFriendsHihgestLevelReply",
    "GetFriendsScoresCommand", "GetFriendsScoresReply", "GetStarChestReply",
    "GetStarChestStatusReply", "Grid", "HighScoresPanel", "ImageLibrary", "InitCommand",
    "InitialManager", "InventoryHelper", "IosSondryNativeTools", "ItemGroup", "JoinTeamAction",
    "LeaveTeamAction", "Level", "LevelBuilder", "LevelHelper", "LevelLoader", "LevelProgressReply",
    "LifeSentCommand", "LifeStatusHelper", "LoadingScreenDisplayer", "LogManager", "LoginUtils",
    "LostDialog", "MapBuilder", "MapTutorial", "NativeToolsSupport", "NetworkHelper",
    "Notification", "ObjectPool", "OneAction", "OpenStarChestReply", "Particles", "VyxAnalytics",
    "PingCommand", "PingReply", "GetServerInfoReply", "PreLevelDialog", "QuitDialog",
    "RequestToJoinEntry", "ResetManager", "SalesData", "ScoreBarStar", "SearchTeamAction",
    "ShopPageController", "ShuffleManager", "SocialHelper", "SocialLoading", "SocialService",
    "SocialSession", "SocialTeamModule", "SocketHelper", "SolidColorItem", "SpriteMask", "Support",
    "SyncChestReply", "SyncInventoryReply", "TiledToItemType", "MirlChestDialog", "TopPanelGoalUi",
    "Tutorial", "UserIdHelper", "UserModule", nullptr, "VersionUpgrade", "HelpEntry",
    "FillInboxAction", "CreateTeam", "Badges", "MyTeamTab", "SearchTeamTab", "SocialInboxMessage",
    "ChatMessage", "LifeRequest", "FriendEntry", "SocialChatModule", "TeamInfoJoinDialog",
    "EmojiHelper", "MapAnimationController", "MapUIAnimationController",
    "LeaderboardPageController", "LeaderBoardDao", "AlternativeMap", "InboxDao", "WinDialog",
    "FishItem", "Cell", "EpisodeUnlockedDialog", "ChampionsLeague", "CLRewardsDialog",
    "GeneratorItem", "ZorblerItem", "ItemTemplateLoader", "Events", "SpriteButtonListener",
    "GamePlay", "BarrelItem", "DailyBonus", "EventSender", "NameChange", "SyncFullCommand",
    "RemoteConfigChecker", "BadWordController", "ChangeTeam", "ConsentHelper", "FireworkItem",
    "BoosterManager", "APP_FOCUS", "SCREEN_ORIENTATION", "PLUGINS", "INIT", "DIALOG", "NETWORK",
    "CRITICAL", "TIME", "TOURNAMENT", "ANIMATION", "TUTORIAL", "LIFE", "COINS", "SCENE",
    "STAR_CHEST", "MAP", "LEVEL", "FACEBOOK", "MAP_BUNDLE", "TREASURE", "CHALLENGES", "GENERAL",
    "USER_INFO", "WHEEL", "GAME_PLATFORM", "FB_REQUEST", "SOCIAL", "BOOSTER", "LEAGUE",
};

// Tag names as texts, made once; a value without a name shows its number.
const std::array<std::string, kLogTagCount>& TagTexts() {
    static const std::array<std::string, kLogTagCount> texts = [] {
        std::array<std::string, kLogTagCount> t;
        for (int i = 0; i < kLogTagCount; ++i) t[size_t(i)] = kTagNames[i] ? kTagNames[i] : std::to_string(i);
        return t;
    }();
    return texts;
}

void Append2(std::string& out, unsigned v) {
    out += char('0' + v / 10 % 10);
    out += char('0' + v % 10);
}

}  // namespace

const std::string& LogWriter::TagName(LogTags tag) {
    const int v = static_cast<int>(tag);
    if (v >= 0 && v < kLogTagCount) return TagTexts()[size_t(v)];
    thread_local std::string other;
    other = std::to_string(v);
    return other;
}

const char* LogWriter::LevelName(int level) {
    switch (level) {
        case 2: return "Warning";
        case 3: return "Log";
        case 4: return "Exception";
        default: return "Error";
    }
}

void LogWriter::AppendStamp(std::string& out, int64_t utcMicros) {
    const int64_t ms = FloorDiv(utcMicros, 1000);
    const int64_t days = FloorDiv(ms, 86400000);
    const int64_t msOfDay = ms - days * 86400000;
    const CivilDate d = CivilFromDays(days);
    Append2(out, d.day);
    out += '-';
    Append2(out, d.month);
    out += '-';
    const auto y = static_cast<unsigned>(d.year < 0 ? 0 : d.year % 10000);
    Append2(out, y / 100);
    Append2(out, y % 100);
    out += " | ";
    const auto sec = static_cast<unsigned>(msOfDay / 1000);
    Append2(out, sec / 3600);
    out += ':';
    Append2(out, sec / 60 % 60);
    out += ':';
    Append2(out, sec % 60);
    out += '.';
    const auto milli = static_cast<unsigned>(msOfDay % 1000);
    out += char('0' + milli / 100);
    Append2(out, milli % 100);
}

LogWriter::LogWriter(const std::string& dataFolder) : m_file(dataFolder) {
    m_incoming.reserve(kFlushThreshold * 2);
    m_thread = std::thread([this] { WriterLoop(); });
}

LogWriter::~LogWriter() {
    if (m_callbacksRegistered.load()) engine::Debug::RemoveHandler(m_nativeHandler);
    Stop();
}

void LogWriter::Log(LogTags tag, std::string_view format, const std::vector<FormatArg>* args, int level) {
    // The line is built on the caller's thread, outside the lock; only the hand-over is locked.
    std::string line;
    const std::string& tagName = TagName(tag);
    line.reserve(40 + tagName.size() + format.size() + (args ? 16 * args->size() : 0));
    AppendStamp(line, engine::WallClock::UtcNowMicros());
    line += " | ";
    line += LevelName(level);
    line += " | ";
    line += tagName;
    line += ':';
    if (args && !args->empty()) line += FormatWith(format, *args);
    else line += format;

    std::lock_guard<std::mutex> lock(m_syncRoot);
    m_incoming.push_back(std::move(line));
    if (m_incoming.size() >= size_t(kFlushThreshold)) m_pulse.notify_one();
}

void LogWriter::EnableNativeLogs() {
    bool expected = false;
    if (!m_callbacksRegistered.compare_exchange_strong(expected, true)) return;
    if (engine::Application::isEditor()) return;
    // The console may call a copy of the handler after this writer is gone: hold it weakly.
    std::weak_ptr<LogWriter> self = weak_from_this();
    m_nativeHandler = engine::Debug::AddHandler([self](const std::string& message, const std::string& stack, engine::LogType type) {
        if (auto w = self.lock()) w->OnEngineLogMessage(message, stack, static_cast<int>(type));
    });
}

void LogWriter::OnEngineLogMessage(const std::string& message, const std::string& stack, int type) {
    if (type == 3) return;
    std::string text = stack.empty() ? message : message + "\n" + stack;
    int level = 3;
    switch (type) {
        case 0: level = 0; break;
        case 1: level = 3; break;
        case 2: level = 2; break;
        case 4: level = 4; break;
        default: level = 3; break;
    }
    Log(LogTags::LogManager, text, nullptr, level);
}

void LogWriter::SetAutoSaveInterval(int milliseconds) {
    if (milliseconds > 0) m_autoSaveInterval.store(milliseconds);  // from the next wait on
}

void LogWriter::Terminate() {
    {
        std::lock_guard<std::mutex> lock(m_syncRoot);
        m_running.store(false);
    }
    m_pulse.notify_one();
}

void LogWriter::Stop() {
    Terminate();
    if (!m_thread.joinable()) return;
    if (m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
    else m_thread.detach();  // the last owner let go on the writer thread itself
}

void LogWriter::DeleteLogFile() {
    {
        std::lock_guard<std::mutex> lock(m_syncRoot);
        m_dropPending = true;
    }
    Stop();
    m_file.Delete();
}

void LogWriter::Flush() {
    std::unique_lock<std::mutex> lock(m_syncRoot);
    // Served by the first pass of the thread that swaps the queue after this request.
    const uint64_t ticket = ++m_flushTickets;
    m_pulse.notify_one();
    m_written.wait(lock, [&] { return m_flushServed >= ticket || m_threadEnded; });
}

void LogWriter::WriterLoop() {
    m_file.Open();
    std::vector<std::string> outgoing;
    outgoing.reserve(kFlushThreshold * 2);
    for (;;) {
        bool last = false;
        bool drop = false;
        uint64_t serving = 0;
        {
            std::unique_lock<std::mutex> lock(m_syncRoot);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_autoSaveInterval.load());
            m_pulse.wait_until(lock, deadline, [&] {
                return !m_running.load() || m_flushTickets > m_flushServed || m_incoming.size() >= size_t(kFlushThreshold);
            });
            serving = m_flushTickets;
            m_incoming.swap(outgoing);
            last = !m_running.load();
            drop = m_dropPending;
        }
        if (!drop && !outgoing.empty()) {
            try {
                m_file.WriteLines(outgoing);
            } catch (const std::exception&) {
                // The rest of this batch is abandoned; the next batch tries again.
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_syncRoot);
            m_flushServed = serving;
            if (last) m_threadEnded = true;
        }
        m_written.notify_all();
        outgoing.clear();
        if (last) break;
    }
    m_file.Dispose();
}

}  // namespace tamrik
