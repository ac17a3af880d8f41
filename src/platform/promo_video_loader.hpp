#pragma once
// The promotion videos' decoder (FFmpeg and the ninety-odd libraries it pulls in) lives in a module of its
// own: mapping it takes 40-60 ms, more than the window's first frame, and most sessions never show a
// video. The window installs this loader instead: the first slot that hands over its bytes starts the
// module's load on a thread of its own; meanwhile the slots wait with their placeholder showing, and
// Poll, once a frame on the main thread, hands them to the decoder as soon as it is there. A module
// that cannot load is logged once; its slots keep their placeholders.
//
// Clock: none. Poll hands over whatever has arrived; it never waits.
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"

namespace vexaroo {
class PromoVideoPlayer;
}

namespace platform {

// The module's entry: what platform::OpenPromoVideo does.
using PromoVideoOpen = void (*)(vexaroo::PromoVideoPlayer& player);

class PromoVideoLoader {
public:
    // Runs on the loading thread: the module's entry, or null with the reason in `why`.
    using Load = std::function<PromoVideoOpen(std::string& why)>;

    explicit PromoVideoLoader(Load load);
    ~PromoVideoLoader();  // waits for a load under way, and uninstalls
    PromoVideoLoader(const PromoVideoLoader&) = delete;
    PromoVideoLoader& operator=(const PromoVideoLoader&) = delete;

    // Makes every slot's video player hand its bytes to this loader; Uninstall undoes it.
    void Install();
    void Uninstall();
    // On the main thread between steps: the slots that waited go to the decoder once it has loaded.
    void Poll();

    bool loadStarted() const { return started_; }
    bool loaded() const { return open_ != nullptr; }
    std::size_t waiting() const { return waiting_.size(); }

private:
    void HandOver(vexaroo::PromoVideoPlayer& player);

    Load load_;
    std::future<PromoVideoOpen> loading_;
    std::string why_;  // written by the loading thread, read once it is done
    PromoVideoOpen open_ = nullptr;
    bool started_ = false;
    bool failed_ = false;
    std::vector<engine::Handle<vexaroo::PromoVideoPlayer>> waiting_;
};

}  // namespace platform
