// Writes the game's icon as a PNG (the build makes it for the desktop entry): vexaroo_icon FILE [SIDE].
#include <charconv>
#include <iostream>
#include <string>

#include "platform/app_icon.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: vexaroo_icon FILE [SIDE]\n";
        return 2;
    }
    int side = 256;
    if (argc == 3) {
        const std::string text = argv[2];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
        if (ec != std::errc() || end != text.data() + text.size() || side < 16 || side > 1024) {
            std::cerr << "vexaroo_icon: SIDE is a whole number of pixels from 16 to 1024, not '" << text << "'\n";
            return 2;
        }
    }
    if (!vexaroo::platform::SavePng(argv[1], vexaroo::platform::DrawAppIcon(side))) {
        std::cerr << "vexaroo_icon: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
