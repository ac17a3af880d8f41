/*
 * Takes one promotion at a time from its description to a visible picture or video, and keeps the
 * creative for later. LoadInfo starts a new generation, hides the slot and calls Load, which acts
 * only on an active slot in state None; OnEnable calls it again for a slot that was inactive. An
 * image is looked for among the decoded pictures, then in the cache, then on the network, and ends
 * in ShowPicture. A video plays from the cache or as a stream and ends in OnVideoPrepared.
 * Asynchronous answers carry the generation they were started under and are dropped once it has
 * passed.
 */
#include "services/promo/app_info_item.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/runtime_pictures.hpp"
#include "engine/ui/text.hpp"
#include "foundation/set_active.hpp"
#include "game/open_address.hpp"
#include "game/trace.hpp"
#include "services/promo/promo_cache.hpp"
#include "services/promo/promo_fetch.hpp"
#include "services/promo/promo_picture.hpp"
#include "services/promo/promo_settings.hpp"
#include "services/promo/promo_video_player.hpp"

namespace vexaroo {
namespace {

// Binary mode keeps the picture's bytes unchanged. A file that cannot be opened gives nullopt,
// while an empty one gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool OpenableScheme(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
}

}  // namespace

std::string_view AppInfoItem::StateName(State state) {
    switch (state) {
        case State::None: return "None";
        case State::Loading: return "Loading";
        case State::Playing: return "Playing";
    }
    return "None";
}

void AppInfoItem::Awake() {
    // Counts the slots of the whole process, so each one gets a picture id of its own:
    // "promo:slot1", then "promo:slot2".
    static int slots = 0;
    slotPictureId_ = "promo:slot" + std::to_string(++slots);
    pictureId_ = slotPictureId_;
    if (!Icon) Icon = gameObject().GetComponent<engine::Image>() ? gameObject().GetComponent<engine::Image>()->handleAs<engine::Image>()
                                                                  : engine::Handle<engine::Image>();
    // A player set beforehand wins, then one already on the object; otherwise one is added, so
    // that a video promotion has something to play on.
    if (!videoPlayer) {
        PromoVideoPlayer* player = gameObject().GetComponent<PromoVideoPlayer>();
        if (!player) player = &gameObject().AddComponent<PromoVideoPlayer>();
        videoPlayer = player->handleAs<PromoVideoPlayer>();
    }
    if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { OnOpenButtonClick(); });
}

// Empty without a config, so the loaders check config before they compare versions.
std::string AppInfoItem::BrivoPromoVersionKey() const {
    return config ? std::string(kVersionKeyPrefix) + config->PackageName : std::string();
}
// Gives 0 when nothing was stored. The loaders also require the cached file to exist, so a
// matching number alone does not count as a cached creative.
int AppInfoItem::Version() const { return world().prefs().GetInt(BrivoPromoVersionKey(), 0); }
void AppInfoItem::SetVersion(int version) {
    world().prefs().SetInt(BrivoPromoVersionKey(), version);
    world().prefs().Save();
}

std::string AppInfoItem::PictureId() const { return pictureId_; }

// Entering Loading restarts the clock that Update measures against. LoadInfo resets nowState
// directly instead, so that reset leaves no trace event.
void AppInfoItem::SetState(State state, std::string_view why) {
    nowState = state;
    if (state == State::Loading) loadingSince_ = world().time().unscaledTime();
    nlohmann::json fields{{"slot", gameObject().name()}, {"state", StateName(state)}};
    if (config) fields["package"] = config->PackageName;
    if (!why.empty()) fields["why"] = why;
    Trace::Event("promo_slot", std::move(fields));
}

void AppInfoItem::Show(bool on) {
    SetActive(gAds, on);
    SetActive(Name, on);
    SetActive(Des, on);
    SetActive(Icon, on);
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel) {
    // Raised before the config changes: a download started under generation 3 that answers when
    // the slot is at 4 fails Current and cannot put the old game's picture under the new name.
    ++generation_;
    // Load refuses any other state, so a slot still playing its last promotion would otherwise
    // keep it.
    nowState = State::None;
    config = info;
    Show(false);
    if (engine::Text* t = Name.Get()) t->text = info.Name;
    if (engine::Text* t = Des.Get()) t->text = info.Description;
    typeMoreGamePanel = _typeMoreGamePanel;
    if (PromoVideoPlayer* player = videoPlayer.Get()) {
        // The player stays quiet until OnVideoPrepared turns this on again; stopping it also ends
        // a video left from the previous promotion.
        player->playOnAwake = false;
        player->Stop();
    }
    Load();
}

void AppInfoItem::OnEnable() { Load(); }

void AppInfoItem::Load() {
    // LoadInfo and OnEnable may both get here for one promotion; the state check makes the second
    // call do nothing. An inactive slot keeps its config and loads when it is enabled.
    if (!config || nowState != State::None || !gameObject().activeInHierarchy()) return;
    switch (config->Type) {
        case CreativeType::Video: LoadVideo(); break;
        case CreativeType::Image: LoadImage(); break;
        case CreativeType::Gif: break;  // nothing to show
    }
}

// With a limit of 10 seconds, a load begun at 50 is given up in the first frame at or after 60.
// Without settings there is no limit.
void AppInfoItem::Update() {
    // A creative that never comes (no address, a stream that never prepares) does not hold the slot.
    if (nowState == State::Loading && settings &&
        world().time().unscaledTime() - loadingSince_ >= settings->loadingLimitSeconds) {
        ++generation_;  // a late answer no longer counts
        if (PromoVideoPlayer* player = videoPlayer.Get()) player->Stop();
        SetState(State::None, "time_limit");
    }
}

namespace {

// One decoded picture per creative for the whole session, whichever slot shows it: the same promotion
// comes back on every win screen, and decoding it again took a few milliseconds of that frame (and
// kept one more copy of the pixels each time).
std::string CreativePictureId(const PromotionConfig& config) {
    // Version and creative are part of the id, so a new version is decoded afresh instead of
    // finding the old pixels: version 3 of "a.png" for "pkg" becomes "promo:pkg:3:a.png".
    return "promo:" + config.PackageName + ":" + std::to_string(config.Version) + ":" + config.Creative;
}

// Decoding a creative takes a millisecond or two of the frame; a win screen's three slots used to decode
// in the same frame, the costliest screens frame of a session. One decode a frame: a slot whose turn is
// taken waits for the next frame (the order stays that of the answers, so runs stay alike).
bool TakeDecodeTurn(engine::World& world) {
    // Shared by all slots, which is what makes the turn one per frame and not one per slot. The
    // world is compared too, so that another world with the same frame number is not refused.
    static const engine::World* lastWorld = nullptr;
    static std::int64_t lastFrame = -1;
    const std::int64_t frame = world.time().frameCount();
    if (lastWorld == &world && lastFrame == frame) return false;
    lastWorld = &world;
    lastFrame = frame;
    return true;
}

}  // namespace

void AppInfoItem::LoadImage() {
    if (!config || nowState != State::None) return;
    SetState(State::Loading);
    const std::string decoded = CreativePictureId(*config);
    // Decoded earlier in the session: the slot passes through Loading to Playing within this call,
    // without touching file or network.
    if (engine::RuntimePictures::Find(decoded)) {
        pictureId_ = decoded;
        ShowPicture({});
        return;
    }
    const PromoCache cache(settings ? settings->cacheDir : std::string());
    const std::optional<std::string> path = cache.ImagePath(config->PackageName, config->Id);
    // The file name does not carry the version, so the stored number decides whether the file is
    // current: with 2 stored and 3 in the config, the picture is downloaded again.
    if (path && std::filesystem::exists(*path) && Version() == config->Version) {
        if (auto bytes = ReadFile(*path)) {
            // Dressed as a successful response so that cached and downloaded bytes share one path;
            // the final true tells OnImageBytes where they came from.
            engine::HttpResponse cached;
            cached.status = 200;
            cached.body = std::move(*bytes);
            OnImageBytes(generation_, path, decoded, std::move(cached), true);
            return;
        }
    }
    DownloadImage(path, decoded);
}

void AppInfoItem::DownloadImage(const std::optional<std::string>& path, const std::string& decoded) {
    if (config->Creative.empty()) {
        engine::Log::Error("URL is nothing.");
        return;  // Loading until the time limit
    }
    const std::string address = settings ? ResolvePromoAddress(settings->serverAddress, config->Creative) : config->Creative;
    // The answer may come after the slot is destroyed, so the callback holds a handle and looks
    // the slot up again instead of keeping this.
    FetchPromo(world(), address,
               [self = handleAs<AppInfoItem>(), generation = generation_, path, decoded](engine::HttpResponse r) {
                   if (AppInfoItem* slot = self.Get()) slot->OnImageBytes(generation, path, decoded, std::move(r), false);
               });
}

void AppInfoItem::OnImageBytes(int generation, std::optional<std::string> path, std::string decoded,
                               engine::HttpResponse r, bool fromCache) {
    // Has to come first: it also guarantees a config, which the code below dereferences without
    // asking.
    if (!Current(generation)) return;
    // Another slot may have decoded the same creative meanwhile: it is shown as it is.
    const bool decodedAlready = engine::RuntimePictures::Find(decoded) != nullptr;
    if (!decodedAlready && !TakeDecodeTurn(world())) {
        // The response is moved along with the call, not copied. The retry passes through the
        // generation check again, since the slot may have been given another promotion while it
        // waited.
        world().Post([self = handleAs<AppInfoItem>(), generation, path, decoded, r = std::move(r), fromCache]() mutable {
            if (AppInfoItem* slot = self.Get()) slot->OnImageBytes(generation, path, decoded, std::move(r), fromCache);
        });
        return;
    }
    if (!decodedAlready) {
        std::string error;
        std::optional<DecodedPicture> picture;
        // The size is tested before decoding, so an oversized body never reaches the decoder.
        if (!r.ok()) error = r.error.empty() ? "status " + std::to_string(r.status) : r.error;
        else if (r.body.size() > kMaxImageBytes) error = "larger than " + std::to_string(kMaxImageBytes) + " bytes";
        else picture = DecodePicture(r.body, error);
        // An unreadable cached file is replaced by a download under the same generation. The slot
        // stays Loading and its time limit keeps running from the first attempt. The download
        // comes back with fromCache false, so a second failure ends below instead of looping.
        if (!picture && fromCache) {
            engine::Log::Error("promo: cached image " + path.value_or("") + " unreadable: " + error);
            DownloadImage(path, decoded);
            return;
        }
        if (!picture) {
            engine::Log::Error("promo: image download failed: " + error);
            SetState(State::None, "download_failed");
            return;
        }
        // Stored before pictureId_ names it, so the icon is not pointed at a picture that does not
        // exist yet.
        engine::RuntimePictures::Put(decoded, picture->width, picture->height, std::move(picture->rgba));
    }
    pictureId_ = decoded;
    ShowPicture(r.body);
    // These bytes came from the file whose version already matched, so there is nothing to write.
    if (fromCache) return;
    if (!path) {
        engine::Log::Error("promo: " + config->PackageName + " has no place in the cache");
        return;
    }
    const std::string failed = PromoCache::WriteAtomically(*path, r.body);
    if (!failed.empty()) {
        engine::Log::Error("promo: " + failed);
        return;  // no version: the next load downloads again
    }
    SetVersion(config->Version);
}

// The icon finds the picture by its id, so pictureId_ must be set before the call; that is why
// LoadImage can pass no bytes at all.
void AppInfoItem::ShowPicture(std::string_view /*bytes*/) {
    Show(true);
    if (engine::Image* icon = Icon.Get()) {
        // White leaves the picture's own colours untinted.
        icon->color = {1, 1, 1, 1};
        icon->sprite = PictureId();
    }
    SetState(State::Playing);
}

void AppInfoItem::LoadVideo() {
    PromoVideoPlayer* player = videoPlayer.Get();
    if (!player || !config || nowState != State::None) {
        engine::Log::Info("promo: video slot not ready to load");
        return;
    }
    SetState(State::Loading);
    pictureId_ = slotPictureId_;  // frames go to the slot's own picture, never to a shared one
    const PromoCache cache(settings ? settings->cacheDir : std::string());
    const std::optional<std::string> path = cache.VideoPath(config->PackageName);
    player->outputPicture = PictureId();
    // Set before Prepare is called, so that the completion finds this generation's handler and not
    // the one of an earlier promotion.
    player->prepareCompleted = [self = handleAs<AppInfoItem>(), generation = generation_] {
        if (AppInfoItem* slot = self.Get(); slot && slot->Current(generation)) slot->OnVideoPrepared();
    };
    if (path && std::filesystem::exists(*path) && Version() == config->Version) {
        player->url = "file://" + *path;
        player->Prepare();
        return;
    }
    if (config->Creative.empty()) {
        engine::Log::Error("URL is nothing.");
        return;
    }
    const std::string address = settings ? ResolvePromoAddress(settings->serverAddress, config->Creative) : config->Creative;
    player->url = address;
    player->Prepare();
    // Once the stream plays, the file is downloaded for the cache (OnVideoPrepared).
    pendingVideoDownload_ = path ? *path : std::string();
    pendingVideoAddress_ = address;
}

// Reached through prepareCompleted, for a cached file and a stream alike. The slot's frame stays
// hidden until now, so no empty picture is seen while the video prepares.
void AppInfoItem::OnVideoPrepared() {
    Show(true);
    SetState(State::Playing);
    if (PromoVideoPlayer* player = videoPlayer.Get()) {
        player->playOnAwake = true;
        player->Play();
    }
    if (engine::Image* icon = Icon.Get()) {
        icon->color = {1, 1, 1, 1};
        icon->sprite = PictureId();
    }
    if (pendingVideoAddress_.empty()) return;
    // Taken out and cleared in one step, so that a repeated completion does not start the same
    // download twice.
    const std::string address = std::exchange(pendingVideoAddress_, {});
    const std::string path = std::exchange(pendingVideoDownload_, {});
    FetchPromo(world(), address, [self = handleAs<AppInfoItem>(), generation = generation_, path](engine::HttpResponse r) {
        AppInfoItem* slot = self.Get();
        // A slot that has moved on drops the bytes unwritten; storing a version afterwards would
        // otherwise credit them to another game.
        if (!slot || !slot->Current(generation)) return;
        if (!r.ok() || r.body.empty() || r.body.size() > kMaxVideoBytes) {
            engine::Log::Error("promo: video download failed (status " + std::to_string(r.status) + ")");
            return;  // the stream still plays; no version, so the next load streams again
        }
        if (path.empty()) return;
        const std::string failed = PromoCache::WriteAtomically(path, r.body);
        if (!failed.empty()) {
            engine::Log::Error("promo: " + failed);
            return;
        }
        // The generation check above ensures that config exists and is still the one this download
        // was started for.
        slot->SetVersion(slot->config->Version);
    });
}

// The parameters are appended unescaped. A Url ending in "app?id=7" continues with
// "&c=com.blorvak", while one ending in "app" continues with "?c=com.blorvak".
std::string AppInfoItem::StoreLink() const {
    if (!config) return {};
    const std::string& url = config->Url;
    const char join = url.find('?') == std::string::npos ? '?' : '&';
    return url + join + "c=" + std::string(package_name) + "&af_adset=" +
           std::string(TypeMoreGamePanelName(typeMoreGamePanel)) + "&af_ad=" + std::string(CreativeTypeName(config->Type));
}

void AppInfoItem::OnOpenButtonClick() {
    if (!config) return;
    const std::string link = StoreLink();
    // Url is the beginning of the link, so testing it settles the scheme of the whole link. An
    // empty Url is refused here as well.
    if (!OpenableScheme(config->Url)) {
        // Only store and web pages: a server's address is never handed to the system as is.
        Trace::Event("open_address", {{"address", link}, {"opened", false}});
        engine::Log::Info("promo: refused to open " + link);
        return;
    }
    if (!OpenAddress(world(), link))
        engine::Log::Info("promo: could not open " + link + "; is the package name " + config->PackageName + " right?");
}

}  // namespace vexaroo
