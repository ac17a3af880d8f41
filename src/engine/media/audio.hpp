#pragma once
// Sound: clips, the backend interface with its recording stand-in, and the AudioSource component.
#include "engine/media/audio_backend.hpp"
#include "engine/media/audio_clip.hpp"
#include "engine/media/audio_source.hpp"
