/*
 * Reads the advertising settings from JSON text into an AdsConfig that already holds its defaults,
 * so whatever is absent or rejected simply stays as it was. LoadAdsConfigFile fetches the text and
 * logs the faults, ParseAdsConfig parses it, and ReadAdsConfig walks the document field by field.
 * The Reader it uses pairs each value with its path and rule, and its faults collect in the
 * DataFaults of the result. Only after the walk are they turned into the messages that ok() looks
 * at.
 */
#include "services/ads/ads_config.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/json_fields.hpp"

namespace vexaroo {
namespace {

using nlohmann::json;

// True for empty text, so a caller that needs characters must test the length as well. The cast to
// unsigned char is required because the <cctype> functions are undefined for negative values other
// than EOF.
bool AllOf(std::string_view text, int (*test)(int)) {
    for (char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}

int IsLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }

// Wraps JsonFields with the rules these settings share. An absent key is not a fault: the methods
// return without touching the output, which keeps its default.
class Reader {
public:
    Reader(std::string_view file, DataFaults& faults) : read_(std::string(file), faults) {}

    void Fault(const std::string& field, const json& value, std::string_view rule) { read_.Fault(field, value, rule); }

    template <class Check>
    void String(const json& obj, const char* key, const std::string& path, std::string& out, Check check,
                std::string_view rule) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string. The output is assigned only after both tests pass.
        if (!it->is_string() || !check(it->get<std::string>())) return Fault(path, *it, rule);
        out = it->get<std::string>();
    }

    void Number(const json& obj, const char* key, const std::string& path, double& out, double min, double max) {
        if (auto it = obj.find(key); it != obj.end()) read_.NumberValue(*it, path, out, min, max);
    }

    void Seconds(const json& obj, const char* key, const std::string& path, float& out) {
        if (auto it = obj.find(key); it != obj.end()) read_.NumberValue(*it, path, out, 0, 3600);
    }

    // Reads one advert kind's block into unit. Its fields are judged one by one, so a bad fill
    // does not stop loadSeconds or revenue from being read.
    void Unit(const json& network, const char* key, SimAdUnitSettings& unit) {
        auto it = network.find(key);
        if (it == network.end()) return;
        const std::string path = std::string("network.") + key;
        if (!it->is_object()) return Fault(path, *it, "must be an object");
        const json& u = *it;
        Number(u, "fill", path + ".fill", unit.fill, 0, 1);
        Seconds(u, "loadSeconds", path + ".loadSeconds", unit.loadSeconds);
        Seconds(u, "showSeconds", path + ".showSeconds", unit.showSeconds);
        if (auto r = u.find("revenue"); r != u.end()) {
            double revenue = 0;
            // Null is a real setting here, meaning no revenue, and differs from an absent key,
            // which keeps the default. The number is checked before NumberValue so that the fault
            // message can mention null; the negated form of the range test would also reject a
            // NaN.
            if (r->is_null())
                unit.revenue.reset();
            else if (!r->is_number() || !(r->get<double>() >= 0 && r->get<double>() <= 1000))
                Fault(path + ".revenue", *r, "must be US dollars from 0 to 1000, or null for none");
            else if (read_.NumberValue(*r, path + ".revenue", revenue, 0, 1000))
                unit.revenue = revenue;
        }
        read_.Text(u, "adNetwork", path, unit.adNetwork, Need::Optional);
        read_.Text(u, "instanceName", path, unit.instanceName, Need::Optional);
    }

    JsonFields& fields() { return read_; }

private:
    JsonFields read_;
};

}  // namespace

// The length test also rules out the empty key, which AllOf alone would accept. Upper-case A to F
// fail.
bool IsMediationAppKey(std::string_view key) { return key.size() == 9 && AllOf(key, IsLowerHex); }

bool IsAdUnitId(std::string_view id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    // The prefix takes 11 characters and the first number 16, so the slash sits at index 11 + 16 =
    // 27; with 10 more digits the length is 28 + 10 = 38. The size is compared first, which keeps
    // id[27] within the text.
    if (id.size() != 38 || id.substr(0, prefix.size()) != prefix || id[27] != '/') return false;
    auto digits = [](int c) { return std::isdigit(c); };
    for (std::size_t i = prefix.size(); i < id.size(); ++i)
        if (i != 27 && !digits(static_cast<unsigned char>(id[i]))) return false;
    return true;
}

namespace {

// Fills c in place. A root that is not an object gives a single fault and leaves every setting at
// its default.
void ReadAdsConfig(const json& root, Reader& read, AdsConfig& c) {
    if (!root.is_object()) return read.Fault("(root)", root, "must be a JSON object");
    read.String(root, "mediationAppKey", "mediationAppKey", c.mediationAppKey,
                [](const std::string& s) { return IsMediationAppKey(s); }, "must be 9 lower-case hexadecimal characters");
    read.String(root, "collapsibleBannerUnitId", "collapsibleBannerUnitId", c.collapsibleBannerUnitId,
                [](const std::string& s) { return IsAdUnitId(s); }, "must be an ad unit \"ca-app-pub-<16 digits>/<10 digits>\"");
    if (auto it = root.find("appOpenUnitIds"); it != root.end()) {
        // The count must match exactly, since each position belongs to one load attempt; a list of
        // two is refused whole. In a list of the right length, a bad entry keeps only its own
        // default.
        if (!it->is_array() || it->size() != c.appOpenUnitIds.size()) {
            read.Fault("appOpenUnitIds", *it, "must be a list of 3 ad units");
        } else {
            for (std::size_t i = 0; i < c.appOpenUnitIds.size(); ++i) {
                const json& id = (*it)[i];
                if (!id.is_string() || !IsAdUnitId(id.get<std::string>()))
                    read.Fault("appOpenUnitIds[" + std::to_string(i) + "]", id,
                               "must be an ad unit \"ca-app-pub-<16 digits>/<10 digits>\"");
                else
                    c.appOpenUnitIds[i] = id.get<std::string>();
            }
        }
    }
    read.Seconds(root, "interstitialMinSeconds", "interstitialMinSeconds", c.interstitialMinSeconds);
    auto it = root.find("network");
    // Everything below belongs to the network block, so fields of the root must be read above this
    // return.
    if (it == root.end()) return;
    if (!it->is_object()) return read.Fault("network", *it, "must be an object");
    const json& n = *it;
    SimAdNetworkSettings& s = c.network;
    if (auto seed = n.find("seed"); seed != n.end()) {
        // Negative numbers and fractions are not unsigned in the JSON library and fail the first
        // test. The upper limit is checked on 64 bits before the cast, because 4294967296 would
        // otherwise wrap to 0.
        if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xFFFFFFFFull)
            read.Fault("network.seed", *seed, "must be a whole number from 0 to 4294967295");
        else
            s.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
    }
    if (auto close = n.find("closeByItself"); close != n.end()) {
        if (!close->is_boolean())
            read.Fault("network.closeByItself", *close, "must be true or false");
        else
            s.closeByItself = close->get<bool>();
    }
    if (auto report = n.find("rewardReport"); report != n.end()) {
        // A value of the wrong type and an unknown name both become an empty optional, so one
        // fault covers the two cases.
        auto value = report->is_string() ? SimRewardReportFromName(report->get<std::string>()) : std::nullopt;
        if (!value)
            read.Fault("network.rewardReport", *report, "must be one of WhenEarned, AfterClose, Twice, Never");
        else
            s.rewardReport = *value;
    }
    // Seconds of watching, or -1 for the whole video.
    if (auto earned = n.find("rewardEarnedAfter"); earned != n.end())
        read.fields().NumberValue(*earned, "network.rewardEarnedAfter", s.rewardEarnedAfter, -1, 3600);
    // Both conditions are needed: "us" has the right length but fails the upper-case test, and an
    // empty string would pass AllOf.
    read.String(n, "country", "network.country", s.country,
                [](const std::string& v) { return v.size() == 2 && AllOf(v, [](int ch) { return std::isupper(ch); }); },
                "must be a two-letter country code");
    read.Seconds(n, "inGameImpressionSeconds", "network.inGameImpressionSeconds", s.inGameImpressionSeconds);
    read.Unit(n, "rewardedVideo", s.rewardedVideo);
    read.Unit(n, "interstitial", s.interstitial);
    read.Unit(n, "banner", s.banner);
    read.Unit(n, "collapsibleBanner", s.collapsibleBanner);
    read.Unit(n, "appOpen", s.appOpen);
    read.Unit(n, "inGame", s.inGame);
}

}  // namespace

AdsConfigLoad ParseAdsConfig(std::string_view jsonText, std::string_view fileLabel) {
    AdsConfigLoad load;
    // Text that does not parse yields no root, so the walk is skipped and the result carries the
    // defaults along with the parser's faults.
    if (std::optional<json> root = ParseJsonDocument(jsonText, fileLabel, load.faults)) {
        Reader read(fileLabel, load.faults);
        ReadAdsConfig(*root, read, load.config);
    }
    // Must follow the walk: messages taken earlier would miss its faults and ok() would report
    // success.
    load.errors = load.faults.Messages();
    return load;
}

AdsConfigLoad LoadAdsConfigFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw. A path that cannot be examined counts as missing
    // too, giving defaults with no errors.
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    AdsConfigLoad load = ParseAdsConfig(text, path);
    for (const auto& error : load.errors) engine::Log::Error(error);
    return load;
}

}  // namespace vexaroo
