#pragma once
// The banner advert's place: a standard 320 x 50 strip across the bottom of the screen, as tall as this
// share of the screen's width. The window draws the simulated banner so; screens keep what must stay
// readable above it (the end screens' cross-promotion panel).
namespace vexaroo {

inline constexpr float kBannerHeightPerWidth = 50.0f / 360.0f;

}  // namespace vexaroo
