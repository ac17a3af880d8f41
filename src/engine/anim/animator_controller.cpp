/*
 * Builds the shared controller by appending to vectors, so parameters, machines and states refer
 * to one another by index while lookups go by name hash. Layers come first, then states, then the
 * transitions and behaviours that name them, since names are resolved to indices as soon as they
 * are passed in. An unknown layer or state name is logged and yields -1, null or a throwaway
 * transition, so a faulty definition does not stop the build.
 */
#include "engine/anim/animator_controller.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace engine {

// The first match in insertion order wins. When two machines each hold a state with the same short
// name, that name finds the one added earlier; the full path reaches the other.
int AnimatorLayer::FindState(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorLayer::FindMachine(std::int32_t pathHash) const {
    for (std::size_t i = 0; i < machines.size(); ++i)
        if (machines[i].pathHash == pathHash) return static_cast<int>(i);
    return -1;
}

// ---- Parameters -----------------------------------------------------------------------------------

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type) {
    const std::int32_t hash = StringToHash(name);
    if (int existing = FindParameter(hash); existing >= 0) {
        Log::Warning("AnimatorController " + name_ + ": parameter " + std::string(name) + " added twice");
        // A repeated name keeps its index and takes the newer type: an int "x" at index 0 added
        // again as a float leaves one float entry, still at index 0.
        parameters_[static_cast<std::size_t>(existing)].type = type;
        return existing;
    }
    AnimatorParameter p;
    p.name = std::string(name);
    p.nameHash = hash;
    p.type = type;
    parameters_.push_back(std::move(p));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    const int i = AddParameter(name, AnimatorParameterType::Float);
    parameters_[static_cast<std::size_t>(i)].defaultFloat = defaultValue;
    return i;
}

int AnimatorController::AddInt(std::string_view name, int defaultValue) {
    const int i = AddParameter(name, AnimatorParameterType::Int);
    parameters_[static_cast<std::size_t>(i)].defaultInt = defaultValue;
    return i;
}

int AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    const int i = AddParameter(name, AnimatorParameterType::Bool);
    parameters_[static_cast<std::size_t>(i)].defaultBool = defaultValue;
    return i;
}

int AnimatorController::AddTrigger(std::string_view name) { return AddParameter(name, AnimatorParameterType::Trigger); }

int AnimatorController::FindParameter(std::int32_t nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// ---- Layers, machines, states ---------------------------------------------------------------------

AnimatorLayer* AnimatorController::LayerAt(int index, const char* caller) {
    // The pointer aims into layers_, so it holds only until the next AddLayer may move the vector.
    if (index >= 0 && index < layerCount()) return &layers_[static_cast<std::size_t>(index)];
    Log::Error("AnimatorController " + name_ + "." + caller + ": no layer " + std::to_string(index));
    return nullptr;
}

int AnimatorController::AddLayer(std::string_view name, float defaultWeight) {
    AnimatorLayer layer;
    layer.name = std::string(name);
    layer.defaultWeight = defaultWeight;
    AnimatorStateMachine root;
    root.path = layer.name;
    root.pathHash = StringToHash(root.path);
    // The root must be machine 0: AddStateMachine starts its walk there, and an empty path
    // resolves to it.
    layer.machines.push_back(std::move(root));
    layers_.push_back(std::move(layer));
    return layerCount() - 1;
}

std::string AnimatorController::MachinePath(const AnimatorLayer& layer, std::string_view subPath) {
    std::string path = layer.name;
    for (char c : subPath) path += c == '/' ? '.' : c;
    // The dot goes in at the end of the layer name, ahead of the converted text: "Base Layer" with
    // "Air/Flip" is "Base LayerAir.Flip" after the loop, and the insert at 10 makes it "Base
    // Layer.Air.Flip". An empty subPath stays the bare layer name, matching the root's path.
    if (!subPath.empty()) path.insert(layer.name.size(), ".");
    return path;
}

std::int32_t AnimatorController::MachinePathHash(int layerIndex, std::string_view subPath) const {
    // A bad layer gives 0 without logging. The hash is computed from the text alone, so the
    // machine need not exist yet.
    if (layerIndex < 0 || layerIndex >= layerCount()) return 0;
    return StringToHash(MachinePath(layers_[static_cast<std::size_t>(layerIndex)], subPath));
}

int AnimatorController::AddStateMachine(int layerIndex, std::string_view subPath) {
    AnimatorLayer* layer = LayerAt(layerIndex, "AddStateMachine");
    if (!layer) return -1;
    int parent = 0;
    std::size_t start = 0;
    // Each pass handles a longer prefix. For "Air/Flip" the first slash is at 3, giving "Air";
    // start becomes 4, no further slash is found, slash becomes 8 and the prefix is all of
    // "Air/Flip"; start is then 9 and the loop ends.
    while (start < subPath.size()) {
        std::size_t slash = subPath.find('/', start);
        if (slash == std::string_view::npos) slash = subPath.size();
        // Hashing the whole prefix, not just the segment, keeps "Air/Flip" and "Ground/Flip"
        // apart.
        const std::string path = MachinePath(*layer, subPath.substr(0, slash));
        const std::int32_t hash = StringToHash(path);
        int index = layer->FindMachine(hash);
        if (index < 0) {
            AnimatorStateMachine m;
            m.path = path;
            m.pathHash = hash;
            m.parent = parent;
            layer->machines.push_back(std::move(m));
            index = static_cast<int>(layer->machines.size()) - 1;
        }
        parent = index;
        start = slash + 1;
    }
    return parent;
}

int AnimatorController::AddState(int layerIndex, std::string_view name, float length, bool loop, float speed,
                                 std::string_view machinePath) {
    const int machine = AddStateMachine(layerIndex, machinePath);
    AnimatorLayer* layer = LayerAt(layerIndex, "AddState");
    if (!layer || machine < 0) return -1;
    AnimatorState s;
    s.name = std::string(name);
    s.nameHash = StringToHash(name);
    s.fullPathHash = StringToHash(layer->machines[static_cast<std::size_t>(machine)].path + "." + s.name);
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    s.machine = machine;
    layer->states.push_back(std::move(s));
    const int index = static_cast<int>(layer->states.size()) - 1;
    // Only the first state passes this test, so later additions leave the default alone.
    if (layer->defaultState < 0) layer->defaultState = index;
    return index;
}

int AnimatorController::StateIndex(const AnimatorLayer& layer, std::string_view state, const char* caller) const {
    const int i = layer.FindState(StringToHash(state));
    if (i < 0)
        Log::Error("AnimatorController " + name_ + "." + caller + ": no state " + std::string(state) + " in layer " +
                   layer.name);
    return i;
}

void AnimatorController::SetDefaultState(int layerIndex, std::string_view state) {
    if (AnimatorLayer* layer = LayerAt(layerIndex, "SetDefaultState"))
        if (int i = StateIndex(*layer, state, "SetDefaultState"); i >= 0) layer->defaultState = i;
}

// ---- Transitions and behaviours -------------------------------------------------------------------

AnimatorTransition& AnimatorController::AddTransition(int layerIndex, std::string_view from, std::string_view to) {
    AnimatorLayer* layer = LayerAt(layerIndex, "AddTransition");
    // Resetting the spare transition drops whatever an earlier failed call chained onto it, and
    // the caller can still chain When or WithExitTime with no effect on a layer.
    if (!layer) return discarded_ = AnimatorTransition{};
    AnimatorTransition t;
    t.from = StateIndex(*layer, from, "AddTransition");
    // With an unknown source the target is not looked up, so only one error is logged.
    t.to = t.from < 0 ? -1 : StateIndex(*layer, to, "AddTransition");
    // A failed lookup returns -1, which equals kAnyState and would turn the entry into an Any
    // State transition.
    if (t.from < 0) t.from = -2;  // never matches a current state
    layer->transitions.push_back(std::move(t));
    return layer->transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int layerIndex, std::string_view to) {
    AnimatorLayer* layer = LayerAt(layerIndex, "AddAnyStateTransition");
    if (!layer) return discarded_ = AnimatorTransition{};
    AnimatorTransition t;
    t.from = kAnyState;
    t.to = StateIndex(*layer, to, "AddAnyStateTransition");
    // Any State transitions win over the current state's own: keep them ahead in the list.
    auto pos = layer->transitions.begin();
    while (pos != layer->transitions.end() && pos->from == kAnyState) ++pos;
    // Inserting behind the existing Any State entries keeps their order: [Any to A, Run to Jump]
    // plus Any to B becomes [Any to A, Any to B, Run to Jump]. Later entries shift by one, so
    // transition indices and references taken earlier no longer hold.
    return *layer->transitions.insert(pos, std::move(t));
}

void AnimatorController::AddStateBehaviour(int layerIndex, std::string_view state, BehaviourFactory factory) {
    AnimatorLayer* layer = LayerAt(layerIndex, "AddStateBehaviour");
    if (!layer || !factory) return;
    // The factory is stored, not called, so no behaviour instance exists in the shared controller.
    if (int i = StateIndex(*layer, state, "AddStateBehaviour"); i >= 0)
        layer->states[static_cast<std::size_t>(i)].behaviours.push_back(std::move(factory));
}

void AnimatorController::AddMachineBehaviour(int layerIndex, std::string_view machinePath, BehaviourFactory factory) {
    // Unlike a state, a machine missing from the path is created here, so behaviours may be
    // attached before any state is placed inside.
    const int machine = AddStateMachine(layerIndex, machinePath);
    AnimatorLayer* layer = LayerAt(layerIndex, "AddMachineBehaviour");
    if (!layer || machine < 0 || !factory) return;
    layer->machines[static_cast<std::size_t>(machine)].behaviours.push_back(std::move(factory));
}

}  // namespace engine
