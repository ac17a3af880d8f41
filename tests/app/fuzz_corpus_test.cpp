// Every fuzz target replays its seed corpus (and the inputs that once broke it, kept beside the seeds)
// in the normal test run; the long runs are scripts/fuzz's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_targets.hpp"

namespace {

TEST(FuzzCorpus, EveryTargetRunsItsSeedsCleanly) {
    for (const auto& target : vexaroo::fuzz::kTargets) {
        const std::filesystem::path dir = std::filesystem::path(VX_FUZZ_CORPUS_DIR) / target.name;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        int seeds = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << target.name << " has no seeds";
    }
}

}  // namespace
