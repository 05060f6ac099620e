#pragma once

// Making states. A state is registered for a pair of types, the state type and its argument type; creating
// it names that pair and passes an argument value. Sub-states registered for a state are made with it and
// run beside it in a composite.

#include "framework/states/IState.h"
#include "framework/states/IStateContext.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

namespace Corvella::States {

// (state type, argument type).
struct StateKey {
    std::type_index State;
    std::type_index Argument;

    template <typename TState, typename TStateArg> static StateKey Of() {
        return {std::type_index(typeid(TState)), std::type_index(typeid(TStateArg))};
    }

    friend bool operator==(const StateKey& a, const StateKey& b) noexcept {
        return a.State == b.State && a.Argument == b.Argument;
    }
    // "(" + state type's full name + ", " + argument type's full name + ")".
    std::string ToString() const;
};

struct StateKeyHash {
    std::size_t operator()(const StateKey& key) const noexcept {
        return key.State.hash_code() * 31u ^ key.Argument.hash_code();
    }
};

class IStateFactory {
public:
    virtual ~IStateFactory() = default;

    // Makes the state (a composite when sub-states are registered for it).
    template <typename TState, typename TStateArg>
    std::shared_ptr<IState> Create(const std::shared_ptr<IInitializeContext>& context, const TStateArg& arg) {
        return Create(StateKey::Of<TState, TStateArg>(), context, std::any(arg));
    }

    // `arg` holds a value of the key's argument type.
    virtual std::shared_ptr<IState> Create(const StateKey& key, const std::shared_ptr<IInitializeContext>& context,
                                           const std::any& arg) = 0;
};

class IStateRegistry {
public:
    using Constructor =
        std::function<std::shared_ptr<IState>(const std::shared_ptr<IInitializeContext>&, const std::any&)>;
    using SubStateConstructor = std::function<std::shared_ptr<IState>(const std::shared_ptr<IInitializeContext>&,
                                                                      const std::any&, const std::shared_ptr<IState>&)>;

    virtual ~IStateRegistry() = default;

    // Registers `constructor(context, const TStateArg&) -> std::shared_ptr<TState>` under (TState, TStateArg).
    template <typename TState, typename TStateArg, typename F> void Add(F constructor) {
        Add(StateKey::Of<TState, TStateArg>(),
            Constructor([constructor = std::move(constructor)](const std::shared_ptr<IInitializeContext>& context,
                                                               const std::any& arg) -> std::shared_ptr<IState> {
                return constructor(context, std::any_cast<const TStateArg&>(arg));
            }));
    }

    // Registers `constructor(context, const TStateArg&, const std::shared_ptr<TState>& main) -> TSubState` as
    // a sub-state of (TState, TStateArg), under (TSubState, TStateArg).
    template <typename TState, typename TSubState, typename TStateArg, typename F> void AddSubState(F constructor) {
        AddSubState(StateKey::Of<TState, TStateArg>(), StateKey::Of<TSubState, TStateArg>(),
                    SubStateConstructor([constructor = std::move(constructor)](
                                            const std::shared_ptr<IInitializeContext>& context, const std::any& arg,
                                            const std::shared_ptr<IState>& main) -> std::shared_ptr<IState> {
                        return constructor(context, std::any_cast<const TStateArg&>(arg), CastMainState<TState>(main));
                    }));
    }

    // Duplicate keys fail with ArgumentException "An item with the same key has already been added. Key: ...".
    virtual void Add(const StateKey& key, Constructor constructor) = 0;
    virtual void AddSubState(const StateKey& parent, const StateKey& subState, SubStateConstructor constructor) = 0;

private:
    template <typename TState> static std::shared_ptr<TState> CastMainState(const std::shared_ptr<IState>& main) {
        auto typed = std::dynamic_pointer_cast<TState>(main);
        if (!typed) {
            ThrowInvalidMainState();
        }
        return typed;
    }
    [[noreturn]] static void ThrowInvalidMainState();
};

struct StateFactoryExtensions {
    // A sub-state that does not need the main state: `constructor(context, const TStateArg&)`.
    template <typename TState, typename TSubState, typename TStateArg, typename F>
    static void AddSubState(IStateRegistry& stateFactory, F constructor) {
        stateFactory.AddSubState<TState, TSubState, TStateArg>(
            [constructor = std::move(constructor)](const std::shared_ptr<IInitializeContext>& context,
                                                   const TStateArg& arg, const std::shared_ptr<TState>&) {
                return constructor(context, arg);
            });
    }
};

} // namespace Corvella::States
