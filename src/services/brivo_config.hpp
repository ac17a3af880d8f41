#pragma once
// The build's fixed identity.
#include <string_view>

namespace vexaroo {

struct BrivoConfig {
    static constexpr std::string_view package_name = "com.talvo.vexaroo";
    // The build number; also reported as the "app_version" user property.
    static constexpr int versionCode = 200036;
    // The store page the rating prompt opens.
    static constexpr std::string_view OPEN_LINK_RATE = "market://details?id=com.talvo.vexaroo";
};

}  // namespace vexaroo
