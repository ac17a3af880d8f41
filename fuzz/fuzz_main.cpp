// One libFuzzer program per target: VX_FUZZ_TARGET names the target function (see CMakeLists.txt).
#include "fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vexaroo::fuzz::VX_FUZZ_TARGET(data, size);
}
