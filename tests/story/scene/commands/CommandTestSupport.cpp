/*
 * Builds the world in which story commands run and plays the part of the player. The constructor
 * links the fakes to a context and registers the commands, after which scripts are compiled,
 * started as coroutines and stepped frame by frame. Completions and popup requests pile up in the
 * fakes until AnswerEverything or the test itself deals with them, and the destructor drops what
 * is left.
 */
#include "story/scene/commands/CommandTestSupport.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace Corvella::Story::Testing {

std::string Num(float value) {
    // Handled apart because the text a stream writes for NaN differs between platforms, and log
    // lines are compared exactly.
    if (std::isnan(value)) {
        return "nan";
    }
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Describe(const CameraSpot& spot) {
    return "'" + spot.Id + "' " + Num(spot.X) + "," + Num(spot.Y) + " z" + Num(spot.MinZoom) + "-" + Num(spot.MaxZoom);
}

ScratchPath::ScratchPath() {
    static std::atomic<std::uint64_t> counter{0};
    // The clock value tells processes apart and the counter tells worlds within one process apart,
    // even when two are made at the same tick.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path = std::filesystem::temp_directory_path() /
           ("tillora_story_commands_" + std::to_string(stamp) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}

ScratchPath::~ScratchPath() {
    std::error_code ignored;
    // The error_code overload does not report failure by throwing, so a file still in use cannot
    // make the destructor throw.
    std::filesystem::remove_all(path, ignored);
}

CommandWorld::CommandWorld(std::shared_ptr<const Engine::ResourceStore> resources) {
    profile.profile->Initialize(profile.record);
    links->player = profile.profile.get();
    services->Tutorials = tutorials;
    // Holds the fake weakly, so this function alone does not keep it alive, and gives null once it
    // is gone.
    services->InGameTutorials = [weak = std::weak_ptr<FakeTutorials>(tutorials)]() {
        const auto fake = weak.lock();
        return fake ? fake->InGameController() : nullptr;
    };
    context = std::make_unique<NLangContext>(NLangContextOptions{
        logging.first->CreateLogger("NLang"), clock, std::move(resources), links, nullptr, analytics, nullptr});
    // Comes last, as it needs the finished context and the filled services.
    RegisterStoryCommands(*context, services);
}

CommandWorld::~CommandWorld() {
    // Runs before any member is destroyed, so links and tutorials can still be reached here.
    for (std::vector<Completion>* list : {&links->characters->completions, &links->farm->completions,
                                          &links->camera->completions, &tutorials->completions}) {
        list->clear();
    }
    links->popups->requests.clear();
    tutorials->Reset();
}

std::shared_ptr<NLangProgram> CommandWorld::Compile(std::string_view text) {
    return NLangCompiler::Compile(*context, text);
}

std::shared_ptr<NLangProgram> CommandWorld::Start(std::string_view text, int frames) {
    std::shared_ptr<NLangProgram> program = Compile(text);
    program->SetName("test_script");
    host->StartCoroutine(program->Run(scene, nullptr));
    Frames(frames);
    return program;
}

void CommandWorld::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        runtime.RunFrame(delta);
    }
}

bool CommandWorld::RunToEnd(const std::shared_ptr<NLangProgram>& program, int limit) {
    // The program is checked before each step, so a finished one costs no frame. The default limit
    // of 200 steps of 0.1 s covers 20 s.
    for (int frames = 0; !program->IsFinished() && frames < limit; ++frames) {
        runtime.RunFrame(0.1f);
    }
    return program->IsFinished();
}

std::shared_ptr<NLangEnv> CommandWorld::Env() {
    return NLangEnv::Create(*context, nullptr, scene);
}

std::shared_ptr<ICommand> CommandWorld::ExecuteLine(std::string_view line) {
    std::shared_ptr<NLangProgram> program = Compile(line);
    // The line must compile to at least one command, since front() on an empty list is undefined.
    // The program is never started, so only this command runs.
    std::shared_ptr<ICommand> command = program->Commands()->front();
    command->Execute(Env(), {});
    return command;
}

bool CommandWorld::Logged(std::string_view part) const {
    const auto messages = logs->Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

Popups::MessagePopup* CommandWorld::MakeMessagePopup() {
    Engine::GameObject* go = Engine::GameObject::Create("message_popup");
    auto* popup = go->AddComponent<Popups::MessagePopup>();
    popup->headerText.Reset(Engine::GameObject::Create("header", go)->AddComponent<Engine::UI::TextLabel>());
    popup->messageText.Reset(Engine::GameObject::Create("message", go)->AddComponent<Engine::UI::TextLabel>());
    popup->buttonText.Reset(Engine::GameObject::Create("button", go)->AddComponent<Engine::UI::TextLabel>());
    return popup;
}

FakeInputPopup* CommandWorld::MakeInputPopup() {
    return Engine::GameObject::Create("input_popup")->AddComponent<FakeInputPopup>();
}

void CommandWorld::AnswerEverything() {
    for (std::vector<Completion>* list : {&links->characters->completions, &links->farm->completions,
                                          &links->camera->completions, &tutorials->completions}) {
        // The list is emptied before its completions are told, because a completion may lead to
        // new calls that add to the same list. Those wait for the next round.
        for (const Completion& completion : std::exchange(*list, {})) {
            // Fakes also store null, for calls made without a completion.
            if (completion) {
                completion->SetCompleted();
            }
        }
    }
    auto& requests = links->popups->requests;
    // The size is read again on each pass, so a popup requested from within a callback is answered
    // in this same call.
    while (answeredPopups < requests.size()) {
        // Copied, because a callback may add a request and make the vector move its elements.
        PopupRequest request = requests[answeredPopups++];
        FakeInputPopup* popup = MakeInputPopup();
        // Must come before the close: this is where a command fills the popup, and the parameter
        // name and first choice are read from it just below.
        if (request.showing) {
            request.showing(popup, request.inData);
        }
        // Takes the first button's parameter as the choice; it is empty if the command set none.
        popup->selected = popup->fields["param"];
        if (request.closeCompleted) {
            request.closeCompleted(popup, false, request.inData,
                                   std::make_shared<FakeInputOutData>(popup->paramName, "sam"));
        }
    }
}

} // namespace Corvella::Story::Testing
