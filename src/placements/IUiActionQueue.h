#pragma once

// The queue of UI actions that placement listeners and running actions see: a collection of asynchronous
// actions kept in run order, with insertion by priority (larger first, equal ones in arrival order), putting
// an action at the very head, and removal or lookup of the actions of a class.

#include "framework/app/IAsyncAction.h"

#include <cstdint>
#include <memory>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Corvella::Tillora {

using UiActionPtr = std::shared_ptr<IAsyncAction<>>;

// A class of actions. Remove matches the class and every class derived from it; Contains the class exactly.
class ActionType {
public:
    template <typename TAction> static ActionType Of() {
        return ActionType(typeid(TAction), [](const IAsyncAction<>& action) {
            return dynamic_cast<const TAction*>(&action) != nullptr;
        });
    }

    std::type_index Type() const noexcept { return type_; }
    // The action is of this class or of one derived from it.
    bool IsInstance(const IAsyncAction<>& action) const { return isInstance_(action); }
    // The action is of exactly this class.
    bool IsExactly(const IAsyncAction<>& action) const { return std::type_index(typeid(action)) == type_; }

private:
    using InstanceTest = bool (*)(const IAsyncAction<>&);
    ActionType(std::type_index type, InstanceTest isInstance) : type_(type), isInstance_(isInstance) {}

    std::type_index type_;
    InstanceTest isInstance_;
};

class IUiActionQueue {
public:
    virtual ~IUiActionQueue() = default;

    // Null actions are ignored by every add.
    virtual void Add(UiActionPtr action, std::int32_t priority) = 0;
    // Each with priority 0.
    virtual void Add(const std::vector<UiActionPtr>& actions) = 0;
    // At the head, in front of everything.
    virtual void AddFirst(UiActionPtr action) = 0;
    // Removes every waiting action of the class or of a class derived from it.
    virtual void Remove(const ActionType& actionType) = 0;
    // Whether a waiting action is of exactly the class.
    virtual bool Contains(const ActionType& actionType) const = 0;

    // The waiting actions (the running one is not counted).
    virtual std::int32_t Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void Add(UiActionPtr action) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const UiActionPtr& action) const = 0;
    // ArgumentException when the waiting actions do not fit from the index on.
    virtual void CopyTo(std::span<UiActionPtr> array, std::int32_t index) const = 0;
    virtual bool Remove(const UiActionPtr& action) = 0;
    // The waiting actions in run order.
    virtual std::vector<UiActionPtr> ToArray() const = 0;

    template <typename TAction> void Remove() { Remove(ActionType::Of<TAction>()); }
    template <typename TAction> bool Contains() const { return Contains(ActionType::Of<TAction>()); }
};

} // namespace Corvella::Tillora
