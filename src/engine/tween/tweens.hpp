#pragma once
// Everything game code needs to tween: include this one header.
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/value_tweens.hpp"
