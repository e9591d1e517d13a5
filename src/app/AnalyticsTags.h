// The names of analytics events, and the life-refill places used as "if_life_refill" texts.
#pragma once

namespace tamrik {

// Keeps the texts as compile-time constants, so that senders share one spelling and a mistyped
// constant name fails to build instead of going out as a new event. A static constexpr member is
// implicitly inline since C++17, so no .cpp file has to define these. They are plain character
// pointers: == between two of them compares addresses, so compare through std::string. Names and
// texts do not always match, so check the text before relying on the name.
struct AnalyticsTags {
    static constexpr const char* LEVEL_START = "LevelStart";
    static constexpr const char* BOOSTER_USE = "BoosterUse";
    static constexpr const char* AB_TEST_ENTER = "ABTestEnter";
    static constexpr const char* SPENDING_SUCCESS = "SpendingSuccess";
    static constexpr const char* SPENDING_FAIL = "SpendingFail";
    static constexpr const char* FACEBOOK_CONNECT = "FacebookConnect";
    static constexpr const char* FACEBOOK_DISCONNECT = "FacebookDisconnect";
    static constexpr const char* PURCHASE_SUCCESS = "PurchaseSuccess";
    static constexpr const char* PURCHASE_FAIL = "PurchaseFail";
    static constexpr const char* BUY_COINS_OPENED = "BuyCoinsPopupOpened";
    static constexpr const char* CUSTOM = "_custom";
    // Lower case with an underscore, unlike its counterpart "LevelStart", so the two cannot be
    // derived from one naming pattern.
    static constexpr const char* LEVEL_END = "level_end";
    static constexpr const char* MUSIC_STATUS_CHANGED = "MusicStatusChanged";
    static constexpr const char* SOUND_STATUS_CHANGED = "SoundStatusChanged";
    static constexpr const char* FRIEND_STATUS = "FriendStatus";
    static constexpr const char* LIFE_HACK_RESTORE = "LifeHackRestore";
    static constexpr const char* MIRL_CHEST = "MirlChest";
    static constexpr const char* STAR_CHEST = "StarChest";
    static constexpr const char* TEAM_CHEST = "TeamChest";
    static constexpr const char* NICKNAME = "Nickname";
    static constexpr const char* TEAM_CREATE = "TeamCreate";
    static constexpr const char* TEAM_JOIN = "TeamJoin";
    static constexpr const char* TEAM_LEAVE = "TeamLeave";
    static constexpr const char* LIFE_ASK = "LifeAsk";
    static constexpr const char* LIFE_HELP = "LifeHelp";
    static constexpr const char* LIFE_USE = "LifeUse";
    static constexpr const char* LIFE_INBOX_ERROR = "LifeInboxError";
    // The text is shorter than the name: the event goes out as plain "Search", with nothing in it
    // to say which search was meant.
    static constexpr const char* SOCIAL_SEARCH = "Search";
    static constexpr const char* CLOSED_TEAM_REQUEST = "ClosedTeamRequest";
    static constexpr const char* CLOSED_TEAM_RESPOND = "ClosedTeamRespond";
    static constexpr const char* TEAM_EDIT = "TeamEdit";
    static constexpr const char* SUGGESTED_TEAM_FULL = "SuggestedTeamFull";
    static constexpr const char* SERVER_TIMEOUT = "ServerTimeout";
    static constexpr const char* SERVER_ERROR = "ServerError";
    static constexpr const char* SERVER_ABORT = "ServerAbort";
    static constexpr const char* SOCKET_CONNECTION_ERROR = "SocketConnectionError";
    static constexpr const char* SOCKET_DISCONNECTED = "SocketDisconnected";
    static constexpr const char* EPISODE_NAVIGATION_CLOSE = "EpisodeNavigationClose";
    // The letters before the underscore run straight into the text, here "CLRewardClaim"; ST_CLAIM
    // and TT_CLAIM follow the same pattern.
    static constexpr const char* CL_REWARD_CLAIM = "CLRewardClaim";
    static constexpr const char* CL_LEADERBOARD_OPEN = "CLLeaderboardOpen";
    // The text ends in "Send" although the name ends in SENT.
    static constexpr const char* SUPPORTSENT = "SupportSend";
    static constexpr const char* DATA_HACK = "DataHack";
    // CloudService::OnRecordRead passes this same text as its own literal, so a change made here
    // does not reach that event.
    static constexpr const char* CLOUD_BACKUP = "CloudBackup";
    static constexpr const char* DAILY_BONUS_CLAIM = "DailyBonusClaim";
    static constexpr const char* CHANGE_NAME = "ChangeName";
    static constexpr const char* ST_CLAIM = "STClaim";
    // The text names the popup, not the click, so a search of the event data for "ConsentClick"
    // finds nothing from this constant.
    static constexpr const char* CONSENT_CLICK = "ConsentPopup";
    static constexpr const char* TT_CLAIM = "TTClaim";
    // The places are lower case, while the texts kept under AnalyticsLoaderScene are written "Map"
    // and "TryAgain"; one cannot be passed on as the other without a conversion.
    static constexpr const char* REFILL_MAP = "map";
    static constexpr const char* REFILL_PLAY = "play";
    static constexpr const char* REFILL_SHOP = "shop";
    static constexpr const char* REFILL_TRY_AGAIN = "tryagain";
    static constexpr const char* REFILL_NONE = "";
    static constexpr const char* FABRIC_PURCHASE_DURATION = "PurchaseDuration";
    // The three login texts contain spaces and are separate from "FacebookConnect", so both
    // spellings have to be kept exactly.
    static constexpr const char* FABRIC_FACEBOOK_LOGIN_START = "Facebook Login Start";
    static constexpr const char* FABRIC_FACEBOOK_LOGIN_SUCCESS = "Facebook Login Success";
    static constexpr const char* FABRIC_FACEBOOK_LOGIN_FAIL = "Facebook Login Fail";
};

}  // namespace tamrik
