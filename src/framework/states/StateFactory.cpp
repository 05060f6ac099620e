/*
 * Builds a state from its key in two steps: the main state first, then the sub-states registered
 * under the same key, which receive the finished main state. Without sub-states the caller gets
 * the main state itself; otherwise it gets one StateWithSubStates made from both. Errors differ by
 * step: a failing main constructor fails the creation, a failing sub-state costs that sub-state
 * alone. Both steps read maps filled by the registration methods, which refuse empty constructors
 * and duplicate keys.
 */
#include "framework/states/StateFactory.h"

#include "framework/common/ListPool.h"
#include "framework/core/Exceptions.h"
#include "framework/states/StateLogging.h"
#include "framework/states/StateWithSubStates.h"
#include "framework/states/TypeNames.h"

namespace Corvella::States {

namespace {

[[noreturn]] void ThrowDuplicate(const StateKey& key) {
    throw ArgumentException("An item with the same key has already been added. Key: " + key.ToString());
}

} // namespace

std::string StateKey::ToString() const {
    return "(" + TypeNames::FullName(State) + ", " + TypeNames::FullName(Argument) + ")";
}

void IStateRegistry::ThrowInvalidMainState() {
    throw InvalidOperationException("Specified cast is not valid.");
}

void StateFactory::Add(const StateKey& key, Constructor constructor) {
    if (!constructor) {
        throw ArgumentNullException("constructor");
    }
    // try_emplace changes nothing when the key is present, so after a duplicate the first
    // constructor stays in force.
    if (!states_.try_emplace(key, std::move(constructor)).second) {
        ThrowDuplicate(key);
    }
}

void StateFactory::AddSubState(const StateKey& parent, const StateKey& subState, SubStateConstructor constructor) {
    if (!constructor) {
        throw ArgumentNullException("constructor");
    }
    // The parent isn't looked up among the registered states, so sub-states may be added before
    // their main state. The first sub-state of a parent creates the inner map here.
    auto& inner = subStates_[parent];
    if (inner.ContainsKey(subState)) {
        ThrowDuplicate(subState);
    }
    inner.Add(subState, std::move(constructor));
}

std::shared_ptr<IState> StateFactory::Create(const StateKey& key, const std::shared_ptr<IInitializeContext>& context,
                                             const std::any& arg) {
    const auto found = states_.find(key);
    if (found == states_.end()) {
        throw InvalidOperationException("There is no constructor for " + key.ToString());
    }
    auto main = found->second(context, arg);
    if (!main) {
        throw InvalidOperationException("The constructor for " + key.ToString() + " returned no state.");
    }
    const auto subStates = subStates_.find(key);
    if (subStates == subStates_.end()) {
        return main;
    }
    auto built = BuildStates(subStates->second, context, arg, main);
    if (built.empty()) {
        return main;
    }
    return std::make_shared<StateWithSubStates>(context, std::move(main), std::move(built));
}

std::vector<std::shared_ptr<IState>> StateFactory::BuildStates(const SubStateMap& subStateConstructors,
                                                               const std::shared_ptr<IInitializeContext>& context,
                                                               const std::any& arg,
                                                               const std::shared_ptr<IState>& mainState) {
    auto scope = ListPool<std::shared_ptr<IState>>::GetScoped();
    auto& list = scope.Value();
    for (const auto& [subKey, constructor] : subStateConstructors) {
        // The try stands inside the loop: if the second of three constructors throws, the list
        // ends up with the first and the third.
        try {
            auto subState = constructor(context, arg, mainState);
            if (!subState) {
                // Caught just below, so a null result is logged and skipped like a constructor
                // that throws.
                throw InvalidOperationException("The constructor returned no state.");
            }
            list.push_back(std::move(subState));
        } catch (...) {
            StateLogging::LogError(*context, std::current_exception(),
                                   "An exception occurred during constructing of " + TypeNames::FullName(subKey.State) +
                                       ". As it sub-state, it's skipped.");
        }
    }
    // The list belongs to the scope, so the caller gets a vector of its own.
    return std::vector<std::shared_ptr<IState>>(list.begin(), list.end());
}

} // namespace Corvella::States
