#pragma once
// The game's analytics events. Every operation does nothing (and queues nothing) until GameService has
// started analytics, so game code may call them at any time.
#include <string>
#include <string_view>

namespace vexaroo {

class Analytics {
public:
    static constexpr std::string_view kLevelWinPrefix = "level_win_";
    static constexpr std::string_view kLevelLosePrefix = "level_lose_";
    static constexpr std::string_view kEventWatchVideo = "event_watch_video";
    static constexpr std::string_view kParamWatchVideo = "watch_video";

    // Monetisation events of a reward request.
    static constexpr std::string_view kMonetizeRewardNoInternet = "Monetize_reward_no_internet";
    static constexpr std::string_view kMonetizeInterstitialNoInternet = "Monetize_interstitial_no_internet";
    static constexpr std::string_view kMonetizeNoReward = "Monetize_no_reward";
    static constexpr std::string_view kMonetizeNoInterstitial = "Monetize_no_interstitial";
    static constexpr std::string_view kMonetizeNoRewardNoInterstitial = "Monetize_no_reward_no_interstitial";

    // User properties.
    static constexpr std::string_view kLastLogin = "last_login";
    static constexpr std::string_view kAppVersion = "app_version";
    static constexpr std::string_view kCurrentLevel = "current_level";

    // lvl is the displayed level: "level_win_007", "level_win_045", "level_win_1234".
    static void LogEndGameWin(int lvl);
    static void LogEndGameLose(int lvl);
    static void LogEventByName(std::string_view name);
    // A rewarded video paid its reward; name is the reward placement.
    static void LogEventWatchVideo(std::string_view name);
    static void SetUserProperty(std::string_view key, std::string_view value);

    // True once GameService has started analytics and a back end is bound.
    static bool Ready();
    // prefix + the number padded with zeros to at least three digits (a minus sign stays in front).
    static std::string LevelEventName(std::string_view prefix, int lvl);
};

}  // namespace vexaroo
