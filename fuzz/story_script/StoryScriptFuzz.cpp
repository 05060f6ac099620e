// Story scripts (built-in, downloaded with farm content, typed into the debug console) through the story
// compiler: the lexer, the parser's strict pass and, when that fails, its tolerant pass, each on a fresh story
// context. A script the compiler cannot build is refused with an error of the framework's hierarchy; any
// program it builds has every command on a line of the text, compiling the same text again gives the same
// program, and the program runs on the engine's frame loop (the scene, popup, farm and economy commands as
// their placeholders) to its end or for a bounded number of frames, in normal and in skip mode.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "story/NLangCompiler.h"
#include "story/NLangContext.h"
#include "story/NLangProgram.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <string>

using namespace Corvella;
using namespace Corvella::Story;

namespace {

class Host final : public Engine::Behaviour {};

struct Stage {
    Stage() : runtime(Fuzz::ScratchEngineOptions()) {
        Fuzz::QuietConsole();
        scene = Engine::GameObject::Create("story");
        host = scene->AddComponent<Host>();
    }
    Engine::EngineRuntime runtime;
    Engine::GameObject* scene = nullptr;
    Host* host = nullptr;
};

// Runs the program for at most `frames` frames; a script waits at most for its own waits (placeholders never
// wait for completion), so only the frame bound stops a long one.
void RunFor(NLangContext& context, const std::shared_ptr<NLangProgram>& compiled, bool skip, int frames) {
    static Stage stage;
    const auto program = std::make_shared<NLangProgram>(context, compiled->Commands());
    const auto routine = stage.host->StartCoroutine(program->Run(stage.scene, nullptr));
    if (skip) {
        program->SetSkip();
    }
    for (int i = 0; i < frames && !program->IsFinished(); ++i) {
        stage.runtime.RunFrame(0.5f);
    }
    stage.host->StopCoroutine(routine);
    stage.runtime.RunFrame(0.0f);
}

struct Compiled {
    std::shared_ptr<NLangProgram> program;
    std::string message;
    bool error = false;
    std::vector<std::string> names;
};

Compiled CompileOnce(std::string_view text) {
    NLangContext context;
    Compiled compiled;
    compiled.program = NLangCompiler::Compile(context, text, compiled.message, compiled.error);
    const auto lines = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto checkLines = [lines](const CommandList& commands) {
        for (const auto& command : commands) {
            Fuzz::Check(command != nullptr, "a program holds no command");
            Fuzz::Check(command->LineNo() >= 1 && command->LineNo() <= lines, "a command is on no line of the text");
        }
    };
    checkLines(*compiled.program->Commands());
    for (const auto& [name, function] : context.KnownFunctions()) {
        Fuzz::Check(function && function->name == name, "a function is filed under another name");
        checkLines(*function->commands);
    }
    for (const auto& command : *compiled.program->Commands()) {
        compiled.names.push_back(command->Name() + ":" + std::to_string(command->LineNo()));
    }
    // Compiling again in the same context meets the functions of the first compile.
    std::string again;
    bool againError = false;
    static_cast<void>(NLangCompiler::Compile(context, text, again, againError));
    Fuzz::Check(againError == compiled.error, "a second compile of the text judged its syntax otherwise");
    RunFor(context, compiled.program, false, 64);
    RunFor(context, compiled.program, true, 16);
    return compiled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0; // a script, not a book
    }
    const std::string_view text = Fuzz::AsText(data, size);
    try {
        const Compiled first = CompileOnce(text);
        Fuzz::Check(first.error == !first.message.empty(), "the error flag and message disagree");
        if (first.error) {
            Fuzz::Check(first.message.starts_with("Parse failed : ") || first.message.starts_with("Line: "),
                        "a failed strict pass gave no reason");
        }
        const Compiled second = CompileOnce(text);
        Fuzz::Check(first.names == second.names && first.message == second.message,
                    "the same text compiled into another program");
    } catch (const Exception& refused) {
        Fuzz::Refused(refused);
    }
    return 0;
}
