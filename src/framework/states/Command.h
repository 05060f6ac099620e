#pragma once

// The pooled command objects of the state machines, and the lazy-command constructor.
//
// Commands come from one shared pool (Command::Create, or the Commands factory operations). Dispose resets a
// command to kind None; the object goes back to the pool once the last reference to it is dropped, so a
// command is returned exactly once and a stale reference reads None() instead of another command.

#include "framework/core/IDisposable.h"
#include "framework/states/ICommand.h"
#include "framework/states/StateConstructor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace Corvella::States {

// The method a lazy callback stands for, for its name in the logs.
struct LazyMethod {
    const std::type_info* DeclaringType = nullptr; // null: a free function
    std::string Name;

    template <typename T> static LazyMethod Of(std::string name) { return {&typeid(T), std::move(name)}; }
};

class LazyCommandConstructor {
public:
    using Callback = std::function<CommandPtr(IServiceProvider&)>;

    LazyCommandConstructor() = default;
    // The name: empty without a method; with a declaring type its short name when the method is "Create",
    // else "<Type>.<Method>"; without a declaring type the method name ("" for "Create").
    LazyCommandConstructor(Callback lazyCommand, const std::optional<LazyMethod>& method);

    // May be empty.
    const Callback& LazyCommand() const noexcept { return lazyCommand_; }
    const std::string& ToString() const noexcept { return name_; }

private:
    Callback lazyCommand_;
    std::string name_;
};

class Command final : public ICommand, public IDisposable {
public:
    enum class Type : std::int32_t { None = 0, ExitTo = 1, GoTo = 2, Lazy = 3 };

    // One command of kind None from the shared pool.
    static std::shared_ptr<Command> Create();
    // Idle commands in the shared pool (for diagnostics and tests).
    static std::size_t PoolIdleCount();

    Type Kind() const noexcept { return type_; }
    const StateConstructor& Constructor() const noexcept { return constructor_; }

    // Make this command a GoTo / ExitTo of `constructor`, or a Lazy of `lazyConstructor`.
    void SetGoTo(StateConstructor constructor);
    void SetExitTo(StateConstructor constructor);
    void SetLazy(LazyCommandConstructor lazyConstructor);

    bool IsGoBack() const override { return false; }
    bool IsGoTo(StateConstructor& constructor) const override;
    bool IsExit(CommandPtr& command) const override;
    bool IsLazy(IServiceProvider& serviceProvider, CommandPtr& command) const override;
    bool IsGoToSequence(std::vector<CommandPtr>& commands) const override;
    // "GoTo(LobbyIdle)", "Lazy(InAppMessageState)", "ExitTo(X)", "None()".
    std::string ToString() const override;

    // Resets the command: kind None, constructors cleared. Idempotent.
    void Dispose() override;

    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

private:
    friend class CommandPoolPolicy;
    Command() = default;
    void Reset() noexcept;

    Type type_ = Type::None;
    StateConstructor constructor_;
    LazyCommandConstructor lazyConstructor_;
};

// The text of a command kind: "None", "ExitTo", "GoTo", "Lazy".
const char* ToString(Command::Type type) noexcept;

} // namespace Corvella::States
