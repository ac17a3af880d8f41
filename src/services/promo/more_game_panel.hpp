#pragma once
// The cross-promotion panel of the win and lose screens: a few slots, each showing another game of the
// publisher. The list comes from the promotion server once per run (shared by every panel) and is
// cached in the preferences; installed games are left out; the slots are filled in random order and
// reshuffled every timeToLoadPromo seconds of real time while the panel is visible.
//
// A request that fails while online, or answers something that is not a promotion list, falls back to
// the cache and then to the designer's default; only an answer that parses and holds an `App` array
// replaces the cache. Each step is a "promo" trace event.
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ui/ui_canvas.hpp"
#include "services/promo/promotion_data.hpp"

namespace vexaroo {

class AppInfoItem;
struct PromoSettings;

class MoreGamePanel : public UICanvas {
public:
    static constexpr std::string_view BrivoPromoJsonCacheKey = "BrivoPromoJsonCache";
    static constexpr float kDefaultTimeToLoadPromo = 20;

    // ---- Designer-set -------------------------------------------------------------------------------
    std::vector<engine::Handle<AppInfoItem>> listGames;
    const PromoSettings* settings = nullptr;
    TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;

    // The parsed list, shared by every panel of the run.
    static const std::optional<AppPromotion>& data();
    // A new run (a new host) asks the server again.
    static void ResetRun();

    void OnClickBack() {}
    std::string RequestAddress() const;
    bool IntenetAvaiable() const;  // spelled so by every caller
    std::string BrivoPromoJsonCache() const;
    void SetBrivoPromoJsonCache(const std::string& text);
    float timeToLoadPromo() const;

    void FillSlots();

protected:
    void Start() override;
    void Update() override;

private:
    bool Parse(const std::string& text, std::string_view source);
    void FallBack(std::string_view why);

    double nextShuffle_ = 0;
    std::mt19937 draws_{20240301};
};

}  // namespace vexaroo
