#pragma once
// STUB: replaced by the network module.
namespace engine {
class INetwork {
public:
    virtual ~INetwork() = default;
};
class NullNetwork : public INetwork {};
}  // namespace engine
