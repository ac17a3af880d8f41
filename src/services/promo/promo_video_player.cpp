/*
 * Fetches a video's bytes for a player component and marks it ready to play. The decoder is shared
 * by all players, while a per-player counter ties an answer to the Prepare that asked for it.
 */
#include "services/promo/promo_video_player.hpp"

#include "engine/core/world.hpp"
#include "services/promo/promo_cache.hpp"
#include "services/promo/promo_fetch.hpp"

namespace vexaroo {
namespace {
PromoVideoPlayer::Decoder& TheDecoder() {
    static PromoVideoPlayer::Decoder d;
    return d;
}
}  // namespace

void PromoVideoPlayer::SetDecoder(Decoder decoder) { TheDecoder() = std::move(decoder); }
const PromoVideoPlayer::Decoder& PromoVideoPlayer::decoder() { return TheDecoder(); }

void PromoVideoPlayer::Prepare() {
    prepared_ = false;
    playing_ = false;
    bytes_.clear();
    // After two calls request_ is 2, so the answer captured with 1 is dropped even if it arrives
    // last.
    const int request = ++request_;
    FetchPromo(world(), url, [self = handleAs<PromoVideoPlayer>(), request](engine::HttpResponse r) {
        PromoVideoPlayer* p = self.Get();
        // A newer Prepare supersedes this one; a stream that cannot be read never prepares.
        if (!p || request != p->request_ || !r.ok() || r.body.empty() || r.body.size() > kMaxVideoBytes) return;
        p->bytes_ = std::move(r.body);
        // Set before the callbacks, because Play() has no effect until prepared_ is true.
        p->prepared_ = true;
        if (p->decoder()) p->decoder()(*p);
        if (p->prepareCompleted) p->prepareCompleted();
    });
}

}  // namespace vexaroo
