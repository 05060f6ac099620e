// Story script text compiled with the real scene, popup, farm and economy commands and run on fakes of the
// scene services to its end or a frame budget, for a player who answers every popup at once and whose every
// line, camera flight and farm change ends at once. For any input: a script that cannot be compiled is refused
// only as an error of the framework's hierarchy, and a script whose run reaches its end finished once; no
// command's wait may outlive the budget when everything it waits on has answered.

#include "FuzzSupport.h"

#include "support/BuildPaths.h"

#include "tests/story/scene/commands/CommandTestSupport.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    CommandWorld world(std::make_shared<Engine::ResourceStore>(TILLORA_RESOURCES_DIR));
    world.context->Initialize(world.scene);
    world.links->farm->spots["Square"] = CameraSpot{"Square", 1.0f, 2.0f, 3.5f, 5.0f};
    world.links->locations->locations["pond"] = Location{1, "pond", 5.0f, 6.0f, 0.0f};
    world.links->popups->registered.push_back(Popups::PopupID::achievement);
    world.services->RemoteConfigText = [](std::string_view) { return std::string("1,2,x"); };
    world.services->IsInSegment = [](std::int32_t segment) { return segment == 2; };
    world.services->IsNextLevelLoaded = [] { return true; };
    world.services->SwitchFarms = [](const std::string&) {};
    world.tutorials->required = {"hint"};
    world.tutorials->known = {"hint"};
    std::shared_ptr<NLangProgram> program;
    try {
        program = world.Compile(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    int finishes = 0;
    const auto subscription =
        program->Finished().Subscribe([&](NLangProgram&, const ProgramExecutionCompletedEventArgs&) { ++finishes; });
    world.host->StartCoroutine(program->Run(world.scene, nullptr));
    for (int frame = 0; frame < 400 && !program->IsFinished(); ++frame) {
        world.AnswerEverything();
        world.runtime.RunFrame(0.5f);
    }
    if (program->IsFinished() && finishes != 1) {
        Fuzz::Fail("a finished story raised its end not exactly once");
    }
    return 0;
}
