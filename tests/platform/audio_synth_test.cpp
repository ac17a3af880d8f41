// The synthesized clips: one per entry of the designer's table, the right length, clean edges, audible,
// and each one recognisably its own sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio_synth.hpp"

namespace {

struct ClipEntry {
    std::string name;
    float length;
};

std::vector<ClipEntry> TableClips() {
    std::ifstream in(std::string(VX_DATA_DIR) + "/sounds.json");
    const auto doc = nlohmann::json::parse(in);
    std::vector<ClipEntry> out;
    for (const auto& c : doc.at("clips")) out.push_back({c.at("name"), c.at("length")});
    return out;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

// What an ear tells sounds apart by: brightness (zero crossings per second) and the loudness contour.
struct Fingerprint {
    double crossingsPerSecond = 0;
    std::vector<double> contour;  // 10 ms windows over the first seconds (rhythm), scaled to the loudest
};

Fingerprint Print(const std::vector<std::int16_t>& s) {
    Fingerprint f;
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    f.crossingsPerSecond = static_cast<double>(crossings) / (static_cast<double>(s.size()) / platform::kSynthSampleRate);
    const std::size_t w = platform::kSynthSampleRate / 100;
    for (std::size_t k = 0; (k + 1) * w <= s.size() && k < 300; ++k) f.contour.push_back(Rms(s, k * w, (k + 1) * w));
    const double top = *std::max_element(f.contour.begin(), f.contour.end());
    for (double& c : f.contour) c /= top;
    return f;
}

double ContourDistance(const Fingerprint& a, const Fingerprint& b) {
    double d = 0;
    const std::size_t n = std::min(a.contour.size(), b.contour.size());
    for (std::size_t k = 0; k < n; ++k) d += std::fabs(a.contour[k] - b.contour[k]);
    return d / static_cast<double>(n);
}

class SynthTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const ClipEntry& c : TableClips()) clips_.push_back({c, platform::SynthesizeClip(c.name, c.length)});
    }
    static void TearDownTestSuite() { clips_.clear(); }
    struct Made {
        ClipEntry entry;
        std::vector<std::int16_t> samples;
    };
    static std::vector<Made> clips_;
};
std::vector<SynthTableTest::Made> SynthTableTest::clips_;

TEST_F(SynthTableTest, EveryClipHasItsLengthCleanEdgesAndSoundInTheMiddle) {
    ASSERT_GE(clips_.size(), 20u);
    for (const Made& m : clips_) {
        SCOPED_TRACE(m.entry.name);
        const auto& s = m.samples;
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(m.entry.length * platform::kSynthSampleRate)));
        // Never pinned to full scale: that would mean the mix clipped.
        const auto peak = std::ranges::max(s, {}, [](std::int16_t v) { return std::abs(static_cast<int>(v)); });
        EXPECT_LT(std::abs(static_cast<int>(peak)), 32767);
        // Starts and ends in silence: a step there is a click (and a loop's seam would pop).
        const std::size_t ms = platform::kSynthSampleRate / 1000;
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 100);
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 100);
        EXPECT_LT(Rms(s, 0, ms), 0.01);
        EXPECT_LT(Rms(s, s.size() - ms, s.size()), 0.01);
        // Clearly audible somewhere between the edges.
        EXPECT_GT(Rms(s, s.size() / 10, s.size() * 9 / 10), 0.03);
    }
}

TEST_F(SynthTableTest, EveryPairOfClipsSoundsDifferent) {
    std::vector<Fingerprint> prints;
    for (const Made& m : clips_) prints.push_back(Print(m.samples));
    for (std::size_t i = 0; i < clips_.size(); ++i)
        for (std::size_t j = i + 1; j < clips_.size(); ++j) {
            const double za = prints[i].crossingsPerSecond, zb = prints[j].crossingsPerSecond;
            const double brightness = std::fabs(za - zb) / std::max(za, zb);
            const double contour = ContourDistance(prints[i], prints[j]);
            EXPECT_TRUE(brightness > 0.05 || contour > 0.05)
                << clips_[i].entry.name << " and " << clips_[j].entry.name << " sound alike: brightness "
                << brightness << ", contour " << contour;
        }
}

TEST(SynthTest, SameNameGivesTheSameSamplesAndLengthFollowsTheRequest) {
    EXPECT_EQ(platform::SynthesizeClip("coin_pick", 0.3f), platform::SynthesizeClip("coin_pick", 0.3f));
    EXPECT_EQ(platform::SynthesizeClip("music_lobby", 2.5f).size(), 110250u);
    // A clip the recipes do not know still sounds, and a zero length still gives a (short) clip.
    const auto unknown = platform::SynthesizeClip("mystery_sound", 0.5f);
    EXPECT_GT(Rms(unknown, 0, unknown.size()), 0.02);
    EXPECT_FALSE(platform::SynthesizeClip("ui_click", 0).empty());
}

TEST(SynthTest, RecipesFollowTheWordsOfTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"ui_click", "click"},           {"coin_pick", "coin"},       {"reward_coins", "coin_shower"},
        {"punch_body", "punch"},         {"punch_wall", "wall_hit"},  {"water_freeze", "ice"},
        {"water_drown", "bubbles"},      {"swim_splash_loop", "splash"}, {"fly_wind_loop", "swoosh"},
        {"rope_swing_loop", "rope"},     {"win_fanfare", "fanfare"},  {"time_over", "falling"},
        {"music_race_a", "chiptune"},    {"something_else", "blip"},
    };
    for (const auto& [clip, recipe] : cases) EXPECT_EQ(platform::SynthRecipeName(clip), recipe) << clip;
}

}  // namespace
