#include "platform/promo_video_loader.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/log.hpp"
#include "engine/ui/runtime_pictures.hpp"
#include "services/promo/promo_video_player.hpp"

namespace platform {

PromoVideoLoader::PromoVideoLoader(Load load) : load_(std::move(load)) {}

PromoVideoLoader::~PromoVideoLoader() {
    Uninstall();
    if (loading_.valid()) loading_.wait();
}

void PromoVideoLoader::Install() {
    vexaroo::PromoVideoPlayer::SetDecoder([this](vexaroo::PromoVideoPlayer& player) { HandOver(player); });
}

void PromoVideoLoader::Uninstall() { vexaroo::PromoVideoPlayer::SetDecoder({}); }

void PromoVideoLoader::HandOver(vexaroo::PromoVideoPlayer& player) {
    if (open_) return open_(player);
    if (failed_) {
        engine::RuntimePictures::Remove(player.outputPicture);  // the placeholder, not an earlier game's frame
        return;
    }
    // A slot that hands over again while it waits is opened once, with the bytes it holds then.
    auto handle = player.handleAs<vexaroo::PromoVideoPlayer>();
    if (std::find(waiting_.begin(), waiting_.end(), handle) == waiting_.end()) waiting_.push_back(handle);
    if (!started_) {
        started_ = true;
        loading_ = std::async(std::launch::async, [this] { return load_(why_); });
    }
}

void PromoVideoLoader::Poll() {
    if (!loading_.valid() || loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    open_ = loading_.get();
    if (!open_) {
        failed_ = true;
        engine::Log::Error("promo: the video decoder cannot load (" + why_ + "); the slots show their placeholders");
    }
    // Taken out first: opening a video may hand over another slot.
    std::vector<engine::Handle<vexaroo::PromoVideoPlayer>> ready;
    ready.swap(waiting_);
    for (const auto& handle : ready) {
        vexaroo::PromoVideoPlayer* player = handle.Get();
        if (!player) continue;  // its screen went meanwhile
        if (open_ && !player->bytes().empty())
            open_(*player);
        else
            engine::RuntimePictures::Remove(player->outputPicture);
    }
}

}  // namespace platform
