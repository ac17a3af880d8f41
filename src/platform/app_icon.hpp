#pragma once
// The game's icon (the picture of its desktop entry), drawn by the UI's own sprite painters: the play
// button's green face with the flying hero's glyph on it, rasterised on the CPU like the track's icons.
#include "platform/screenshot.hpp"

namespace vexaroo::platform {

RgbaImage DrawAppIcon(int side);

}  // namespace vexaroo::platform
