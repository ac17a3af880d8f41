#pragma once
// One slot of the cross-promotion panel: a promoted game's picture (an image or a video), its name and
// description, and the button that opens its store page with the campaign's parameters.
//
// States: None (nothing loading), Loading, Playing (picture or video shown). Creatives are cached under
// the data folder, keyed by the game's version (a stored int, "BrivoPromoVersion_" + package id): a new
// version downloads again. A download is kept only when its status is 2xx, it is within the size limit
// and (for images) it decodes; it is written to a temporary file and renamed, and only then is its
// version stored. A slot that stays Loading past its time limit (no creative address, a video that
// never becomes ready) returns to None and tries again at its next load. Only http, https and market
// addresses are ever opened.
//
// Clock: the time limit follows real time (Clock::Unscaled), like the downloads it waits for.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/network.hpp"
#include "services/promo/promotion_data.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vexaroo {

class PromoVideoPlayer;
struct PromoSettings;

class AppInfoItem : public engine::Component {
public:
    enum class State { None = 0, Loading = 1, Playing = 2 };
    static std::string_view StateName(State state);
    static constexpr std::string_view kVersionKeyPrefix = "BrivoPromoVersion_";
    // The package id sent as the requesting game and as the campaign of store links.
    static constexpr std::string_view package_name = "com.blorvak";

    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> gAds;  // the slot's frame, shown once the creative is ready
    engine::Handle<engine::Image> Icon;       // shows the picture or the video frames
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Des;  // may be absent
    engine::Handle<engine::Button> button;
    const PromoSettings* settings = nullptr;

    std::optional<PromotionConfig> config;
    engine::Handle<PromoVideoPlayer> videoPlayer;
    TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
    State nowState = State::None;

    void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel);
    void OnOpenButtonClick();

    std::string BrivoPromoVersionKey() const;
    int Version() const;
    void SetVersion(int version);
    // The link a tap opens: Url with the campaign's parameters ("?" or "&" as Url needs).
    std::string StoreLink() const;
    // The runtime picture id the slot's Icon shows.
    std::string PictureId() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Load();
    void LoadImage();
    void DownloadImage(const std::optional<std::string>& path, const std::string& decoded);
    // The creative's bytes, from the cache or a download: decoded (one slot a frame), shown, cached.
    void OnImageBytes(int generation, std::optional<std::string> path, std::string decoded,
                      engine::HttpResponse r, bool fromCache);
    void LoadVideo();
    void ShowPicture(std::string_view bytes);
    void OnVideoPrepared();
    void SetState(State state, std::string_view why = {});
    void Show(bool on);
    bool Current(int generation) const { return generation == generation_ && config.has_value(); }

    int generation_ = 0;  // each LoadInfo: answers for an earlier config are ignored
    std::string pendingVideoAddress_;   // streamed now, downloaded for the cache once it plays
    std::string pendingVideoDownload_;  // where that download goes
    double loadingSince_ = 0;
    std::string pictureId_;      // what the icon shows: the creative's shared picture, or the slot's own
    std::string slotPictureId_;  // the slot's own picture (a video's frames)
};

}  // namespace vexaroo
