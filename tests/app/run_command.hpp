#pragma once
// Running a command or the built game from a test: its exit code and everything it printed (stderr
// folded into the output).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app_test {

struct RunResult {
    int code = -1;
    std::string out;
};

inline RunResult Shell(const std::string& command) {
    RunResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The game's executable of this build with arguments; `environment` goes before it ("VAR=x ").
inline RunResult RunGame(const std::string& args, const std::string& environment = "") {
    return Shell(environment + std::string(VX_BIN_DIR) + "/vexaroo " + args);
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace app_test
