#pragma once
// A particle effect's playback state. Nothing is simulated per particle: the renderer reads whether
// the effect shows, how far into its cycle it is and how much it has emitted.
//
// Timeline of one play: startDelay, then `duration` of emission, then `lifetime` for the last particles
// to fade; a non-looping effect stops by itself at the end of that. A looping one emits until stopped.
// Stop() ends the effect at once (no fading tail). An inactive object shows nothing and is not playing;
// with playOnAwake it plays again each time it becomes active. onStopped fires once per play, when the
// effect stops by itself or through Stop(); deactivation is not a stop (pools deactivate effects they
// take back, and must not hear about it again).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/time.hpp"

namespace engine {

class ParticleSystem : public Component {
public:
    using KindOwner = ParticleSystem;
    static constexpr std::uint8_t kKind = kKindParticles;
    ParticleSystem() : Component(kKind) {}
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float lifetime = 0.0f;  // how long the last emitted particles live after emission ends
    Clock clock = Clock::Scaled;
    float rateOverTime = 0.0f;  // particles a second while emitting

    std::vector<std::function<void(ParticleSystem&)>> onStopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Removes every live particle; playback state is unchanged.
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Seconds into the current cycle of emission (0 during the start delay).
    float time() const;
    // Particles emitted since the last Play or Clear.
    std::int64_t emitted() const { return emitted_; }
    // Whether the renderer should draw it.
    bool visible() const { return isActiveAndEnabled() && state_ != State::Stopped; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf();
    void Finish();

    State state_ = State::Stopped;
    float elapsed_ = 0;  // since Play, start delay included
    float emitCarry_ = 0;
    std::int64_t emitted_ = 0;
    std::vector<ParticleSystem*> scratch_;
    bool walking_ = false;
};

}  // namespace engine
