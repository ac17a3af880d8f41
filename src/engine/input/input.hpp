#pragma once
// STUB: replaced by the input module.
namespace engine {
class Input {
public:
    void BeginFrame() {}
};
}  // namespace engine
