/*
 * Looks the function up by name when the call runs, not when the command is built. The depth
 * checks come before any environment or program is created; after them a new environment based on
 * the caller's takes the arguments, and a new program over the function's shared command list runs
 * in it.
 */
#include "story/CallFunctionCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/NLangProgram.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Story {

CallFunctionCommand::CallFunctionCommand(std::string name, Arguments arguments)
    : BaseCommand("callf", false, false), name_(std::move(name)), arguments_(std::move(arguments)) {}

Engine::Routine CallFunctionCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs) {
    NLangContext& context = env->Context();
    const auto found = context.KnownFunctions().find(name_);
    if (found == context.KnownFunctions().end()) {
        context.Logger().LogError("No such function {Name}", name_);
        return {};
    }
    const std::shared_ptr<NLangFunction>& function = found->second;
    std::size_t depth = 0;
    NLangEnv* outermost = nullptr;
    // The depth is the number of non-global environments from the calling one upward, 0 for a call
    // from the global environment. The last one visited holds the mark, since calls nested beneath
    // it all reach it.
    for (NLangEnv* caller = env.get(); caller && !caller->IsGlobal(); caller = caller->BaseEnv().get()) {
        ++depth;
        outermost = caller;
    }
    if (outermost && outermost->CallDepthExceeded()) {
        throw InvalidOperationException("The call of " + name_ + " is refused: a call of this run nested deeper than " +
                                        std::to_string(MaxDepth) + " function calls");
    }
    // A depth of 64 still passes; 65 marks the run, then throws.
    if (depth > MaxDepth) {
        if (outermost) {
            outermost->MarkCallDepthExceeded();
        }
        throw InvalidOperationException("The call of " + name_ + " nests deeper than " + std::to_string(MaxDepth) +
                                        " function calls");
    }
    auto callEnv = NLangEnv::Create(context, env, env->SceneObject());
    // The array always has 5 slots, so a sixth parameter gets nullopt, as does one whose slot is
    // empty; slots beyond the parameters are ignored.
    for (std::size_t i = 0; i < function->paramNames.size(); ++i) {
        callEnv->AddVarSafe(function->paramNames[i], i < arguments_.size() ? arguments_[i] : std::nullopt);
    }
    auto program = std::make_shared<NLangProgram>(context, function->commands);
    program->SetName("func_" + function->name);
    if (const auto caller = env->Application()) {
        caller->StartCall(program);
    }
    return program->Run(env->SceneObject(), std::move(callEnv));
}

} // namespace Corvella::Story
