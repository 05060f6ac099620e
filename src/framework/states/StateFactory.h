#pragma once

// The one factory of states: filled at start-up through IStateRegistry, used by every machine and runner
// through IStateFactory. Registrations are never removed; the maps are not synchronized (main thread).

#include "framework/core/OrderedMap.h"
#include "framework/states/IStateFactory.h"

#include <unordered_map>

namespace Corvella::States {

class StateFactory final : public IStateFactory, public IStateRegistry {
public:
    using IStateFactory::Create;
    using IStateRegistry::Add;
    using IStateRegistry::AddSubState;

    // InvalidOperationException "There is no constructor for (<state type>, <argument type>)" for a pair
    // that is not registered. Sub-states whose constructor fails are logged on the context's logger and left
    // out; when none is left, the main state itself is returned.
    std::shared_ptr<IState> Create(const StateKey& key, const std::shared_ptr<IInitializeContext>& context,
                                   const std::any& arg) override;
    void Add(const StateKey& key, Constructor constructor) override;
    void AddSubState(const StateKey& parent, const StateKey& subState, SubStateConstructor constructor) override;

private:
    using SubStateMap = OrderedMap<StateKey, SubStateConstructor, StateKeyHash>;

    std::vector<std::shared_ptr<IState>> BuildStates(const SubStateMap& subStateConstructors,
                                                     const std::shared_ptr<IInitializeContext>& context,
                                                     const std::any& arg, const std::shared_ptr<IState>& mainState);

    std::unordered_map<StateKey, Constructor, StateKeyHash> states_;
    std::unordered_map<StateKey, SubStateMap, StateKeyHash> subStates_;
};

// The extension points handed to the registration step beside the registry. Nothing adds to or reads
// them yet.
class IStateExtensionPoints {
public:
    virtual ~IStateExtensionPoints() = default;
};

class StateExtensionsPoints final : public IStateExtensionPoints {};

} // namespace Corvella::States
