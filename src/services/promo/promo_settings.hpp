#pragma once
// The cross-promotion's settings: where the promotion server is, which games count as installed on
// this machine, and the panel's designer values.
#include <string>
#include <vector>

namespace vexaroo {

struct PromoSettings {
    // "http(s)://host[:port]" or a local folder laid out like the server, "file:///path" (headless runs
    // and tests). Empty: no server, only the cache and the designer's default.
    std::string serverAddress;
    std::vector<std::string> installedPackages;  // package ids this machine counts as installed
    float timeToLoadPromo = 20;  // real seconds between reshuffles; must be above 0
    std::string PromoteDefault;  // JSON used when there is neither an answer nor a cache
    std::string cacheDir;        // the data folder; empty: creatives are not kept on disk
    // A slot that has been loading this long (real seconds) without a picture returns to None.
    float loadingLimitSeconds = 10;
};

}  // namespace vexaroo
