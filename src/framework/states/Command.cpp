/*
 * Implements the pooled command, one object that stands for none, go-to, exit-to or lazy,
 * depending on its kind. Create takes an object from a process-wide pool, a Set method gives it a
 * kind with the matching payload, and the Is methods later read that back. Its shared pointer's
 * deleter hands the object back to the pool, where the policy resets it. Each setter also clears
 * the payload of the other sort, so nothing of an earlier use shows through.
 */
#include "framework/states/Command.h"

#include "framework/core/ObjectPool.h"
#include "framework/states/Commands.h"
#include "framework/states/TypeNames.h"

#include <typeindex>

namespace Corvella::States {

// A friend of Command, since the constructor is private. Resetting on return also frees the
// arguments captured in callbacks, so an idle command keeps none of them alive.
class CommandPoolPolicy final : public IPooledObjectPolicy<Command> {
public:
    std::unique_ptr<Command> Create() override { return std::unique_ptr<Command>(new Command()); }
    bool Return(Command& command) override {
        command.Reset();
        return true;
    }
};

namespace {

// Lives for the whole process, so that commands released during static destruction still find it.
ObjectPool<Command>& CommandPool() {
    static auto* pool = new ObjectPool<Command>(std::make_shared<CommandPoolPolicy>());
    return *pool;
}

} // namespace

LazyCommandConstructor::LazyCommandConstructor(Callback lazyCommand, const std::optional<LazyMethod>& method)
    : lazyCommand_(std::move(lazyCommand)) {
    if (!method) {
        return;
    }
    if (method->DeclaringType) {
        // With a declaring type whose short name is Foo, "Create" gives "Foo" and "Run" gives
        // "Foo.Run".
        const auto typeName = TypeNames::ShortName(std::type_index(*method->DeclaringType));
        name_ = method->Name == "Create" ? typeName : typeName + "." + method->Name;
    } else {
        name_ = method->Name == "Create" ? std::string() : method->Name;
    }
}

std::shared_ptr<Command> Command::Create() {
    auto& pool = CommandPool();
    // Should allocating the control block fail, shared_ptr still runs the deleter, so the released
    // pointer is not lost.
    return std::shared_ptr<Command>(pool.Get().release(),
                                    [](Command* command) { CommandPool().Return(std::unique_ptr<Command>(command)); });
}

std::size_t Command::PoolIdleCount() {
    return CommandPool().IdleCount();
}

void Command::SetGoTo(StateConstructor constructor) {
    type_ = Type::GoTo;
    constructor_ = std::move(constructor);
    lazyConstructor_ = {};
}

void Command::SetExitTo(StateConstructor constructor) {
    type_ = Type::ExitTo;
    constructor_ = std::move(constructor);
    lazyConstructor_ = {};
}

void Command::SetLazy(LazyCommandConstructor lazyConstructor) {
    type_ = Type::Lazy;
    constructor_ = {};
    lazyConstructor_ = std::move(lazyConstructor);
}

bool Command::IsGoTo(StateConstructor& constructor) const {
    if (type_ == Type::GoTo) {
        constructor = constructor_;
        return true;
    }
    constructor = {};
    return false;
}

bool Command::IsExit(CommandPtr& command) const {
    if (type_ == Type::ExitTo) {
        // Leaving with ExitTo(X) yields a fresh GoTo(X) for the parent; this command stays
        // unchanged.
        command = Commands::GoTo(constructor_);
        return true;
    }
    command = nullptr;
    return false;
}

bool Command::IsLazy(IServiceProvider& serviceProvider, CommandPtr& command) const {
    command = nullptr;
    if (type_ != Type::Lazy) {
        return false;
    }
    if (const auto& callback = lazyConstructor_.LazyCommand()) {
        command = callback(serviceProvider);
    }
    // True even with an empty callback: the command is lazy, but resolves to null.
    return true;
}

bool Command::IsGoToSequence(std::vector<CommandPtr>& commands) const {
    commands.clear();
    return false;
}

std::string Command::ToString() const {
    // Kind None reads the empty constructor_, which gives "None()".
    const std::string& name = type_ == Type::Lazy ? lazyConstructor_.ToString() : constructor_.ToString();
    return std::string(States::ToString(type_)) + "(" + name + ")";
}

void Command::Dispose() {
    Reset();
}

void Command::Reset() noexcept {
    type_ = Type::None;
    constructor_ = {};
    lazyConstructor_ = {};
}

const char* ToString(Command::Type type) noexcept {
    switch (type) {
    case Command::Type::None:
        return "None";
    case Command::Type::ExitTo:
        return "ExitTo";
    case Command::Type::GoTo:
        return "GoTo";
    case Command::Type::Lazy:
        return "Lazy";
    }
    return "";
}

} // namespace Corvella::States
