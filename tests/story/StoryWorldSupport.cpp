// The story world of StoryTestSupport.h, in a file of its own: its scratch folder asks GoogleTest for the
// running test's name, and a benchmark that uses only the fakes (StoryTestSupport.cpp) links no GoogleTest.

#include "story/StoryTestSupport.h"

#include "story/NLangCompiler.h"
#include "story/RecordingCommandFactory.h"

#include "player/profile/ProfileTestSupport.h"

#include <algorithm>

namespace Corvella::Story::Testing {

// The remaining members the body uses, such as logging, clock and links, are not in this
// initialiser list, so they must already have their values from the class definition when the body
// runs.
StoryWorld::StoryWorld(std::shared_ptr<const Engine::ResourceStore> resources)
    : profile(std::make_unique<Tillora::Testing::ProfileFixture>()),
      factory(std::make_shared<RecordingCommandFactory>()) {
    // The player is initialised from the fixture's record before links hands out its raw pointer.
    // The fixture keeps ownership, so the pointer is valid only while profile lives.
    profile->profile->Initialize(profile->record);
    links->player = profile->profile.get();
    // The lambda captures this and reads loadingFunnel on each call, so a test can change the
    // value after construction. The world must therefore stay at its address while the context can
    // call it.
    context = std::make_unique<NLangContext>(NLangContextOptions{logging.first->CreateLogger("NLang"), clock,
                                                                 std::move(resources), links, farms, analytics,
                                                                 [this] { return loadingFunnel; }});
    // One factory serves the four command sets, so a test finds what they record in a single
    // place.
    context->RegisterSceneCommands(factory);
    context->RegisterPopupCommands(factory);
    context->RegisterFarmCommands(factory);
    context->RegisterEconomyCommands(factory);
}

StoryWorld::~StoryWorld() = default;

Tillora::Player& StoryWorld::Player() {
    return *profile->profile;
}

std::shared_ptr<NLangProgram> StoryWorld::Compile(std::string_view text) {
    return NLangCompiler::Compile(*context, text);
}

std::shared_ptr<NLangProgram> StoryWorld::Program(CommandList commands) {
    return std::make_shared<NLangProgram>(*context, std::make_shared<CommandList>(std::move(commands)));
}

Engine::Coroutine StoryWorld::Start(const std::shared_ptr<NLangProgram>& program, std::shared_ptr<NLangEnv> env) {
    return host->StartCoroutine(program->Run(scene, std::move(env)));
}

void StoryWorld::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        runtime.RunFrame(delta);
    }
}

// Returns the number of frames run: 0 for a program already finished, and limit for one that never
// ends. A program that ends exactly on the last allowed frame also returns limit, so check
// IsFinished to tell those two apart.
int StoryWorld::RunToEnd(const std::shared_ptr<NLangProgram>& program, int limit, float delta) {
    int frames = 0;
    while (!program->IsFinished() && frames < limit) {
        runtime.RunFrame(delta);
        ++frames;
    }
    return frames;
}

int StoryWorld::StartAndRunToEnd(const std::shared_ptr<NLangProgram>& program, int limit, float delta) {
    Start(program);
    return RunToEnd(program, limit, delta);
}

// Matches a substring of a single message, with case. An empty part matches as soon as one message
// exists.
bool StoryWorld::Logged(std::string_view part) const {
    const auto messages = logs->Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

} // namespace Corvella::Story::Testing
