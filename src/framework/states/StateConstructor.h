#pragma once

// What a GoTo command carries: the type of the state to make and a callback that asks the factory for it
// with an argument captured by value.

#include "framework/states/IStateFactory.h"
#include "framework/states/TypeNames.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Corvella::States {

class StateConstructor {
public:
    using Callback = std::function<std::shared_ptr<IState>(IStateFactory&, const std::shared_ptr<IInitializeContext>&)>;

    // The empty constructor (no type, no callback, empty name).
    StateConstructor() = default;

    template <typename TState, typename TStateInData> static StateConstructor Create(TStateInData inData) {
        return StateConstructor(
            typeid(TState),
            [inData = std::move(inData)](IStateFactory& factory, const std::shared_ptr<IInitializeContext>& context) {
                return factory.Create<TState, TStateInData>(context, inData);
            });
    }

    // Null for the empty constructor.
    const std::type_info* Type() const noexcept { return type_; }
    bool IsEmpty() const noexcept { return type_ == nullptr; }
    // Makes the state; InvalidOperationException for the empty constructor.
    std::shared_ptr<IState> CreateState(IStateFactory& factory,
                                        const std::shared_ptr<IInitializeContext>& context) const;
    // The state's short name without "StateMachine" and "State": "LobbyIdle".
    const std::string& ToString() const noexcept { return name_; }

private:
    StateConstructor(const std::type_info& type, Callback callback)
        : type_(&type), createState_(std::move(callback)), name_(TypeNames::StateName(type)) {}

    const std::type_info* type_ = nullptr;
    Callback createState_;
    std::string name_;
};

} // namespace Corvella::States
