// The popup fixture, its journal popup and the fakes of PopupTestSupport.h, compiled once for every test folder
// that shows popups (test_ui_popups_framework_support).

#include "PopupTestSupport.h"

#include "support/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace Corvella::Popups::Testing {

TestInData::TestInData(std::string text) : text(std::move(text)) {}
TestInData::~TestInData() = default;
OtherData::~OtherData() = default;
TestOutData::TestOutData(int value) : value(value) {}
TestOutData::~TestOutData() = default;

// The layout loader creates popups without arguments, so the journal reaches them through the
// static pointer. It is null outside a running fixture, and such popups write nothing.
JournalPopup::JournalPopup() : journal(journalOfNewPopups) {}
// A copy takes the journal pointer, tag and settings from its source and does not read the static
// pointer again.
JournalPopup::JournalPopup(const JournalPopup& other) = default;
JournalPopup::~JournalPopup() = default;

void JournalPopup::UpdateEverySecond() {
    ++ticks;
}

void JournalPopup::OnHiding() {
    // With the flag off the base class is not called, so the manager never hears of the hide.
    // Tests use this to see whether the stack is cleaned up without the report.
    if (reportHiding) {
        GenericPopup::OnHiding();
    }
}

void JournalPopup::OnShowing(std::shared_ptr<TestInData> inData, std::shared_ptr<ICompletionAware> completionAware) {
    // Written before the base class runs, so whatever that sets off is journalled after this
    // entry. With the default tag and data it reads "popup:OnShowing(in)"; null data reads "none".
    if (journal != nullptr) {
        journal->push_back(tag + ":OnShowing(" + (inData ? inData->text : std::string("none")) + ")");
    }
    GenericPopup::OnShowing(inData, completionAware);
}

FakeGameManager::~FakeGameManager() = default;
GameMode FakeGameManager::CurrentGameMode() const {
    return mode;
}
GameMode FakeGameManager::PreviousGameMode() const {
    return previous;
}
void FakeGameManager::StopLoadingCircle() {
    ++loadingCircleStops;
}

FakeSounds::~FakeSounds() = default;
void FakeSounds::PlaySound(Audio::AudioIndex id) {
    played.push_back(id);
}
int FakeSounds::Count(Audio::AudioIndex id) const {
    return static_cast<int>(std::count(played.begin(), played.end(), id));
}

FakeErrorEvents::~FakeErrorEvents() = default;
void FakeErrorEvents::LogErrorEvent(std::int32_t code, const std::string& message) {
    // Code and message become one string, so code 7 with "lost" is kept as "7:lost".
    events.push_back(std::to_string(code) + ":" + message);
}

FakeNetwork::~FakeNetwork() = default;
bool FakeNetwork::IsInternetReachable() const {
    return reachable;
}

FakeAds::~FakeAds() = default;
void FakeAds::ShowBanner() {
    ++banners;
}

FakeSwitchController::~FakeSwitchController() = default;
std::string FakeSwitchController::CurrentFarmType() const {
    return seasonal;
}
std::optional<std::string> FakeSwitchController::SeasonalRoomFarmType() const {
    // Both farm type queries read the same field: an empty string means no seasonal room here,
    // while CurrentFarmType hands it out as it is.
    return seasonal.empty() ? std::nullopt : std::optional<std::string>(seasonal);
}
std::optional<std::int64_t> FakeSwitchController::ActiveFarmShovelsNeed() const {
    return shovels;
}

FakeSaves::~FakeSaves() = default;
void FakeSaves::DeleteSave() {
    ++deletes;
}

// Only a reference is kept, so the journal must outlive this object.
JournalAnalytics::JournalAnalytics(Journal& journal) : journal_(journal) {}
JournalAnalytics::~JournalAnalytics() = default;
void JournalAnalytics::LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) {
    // The journal gets just the name, which shows the event's place among the popup steps; the
    // parameters are kept in `recorded`.
    journal_.push_back(name);
    recorded.LogEvent(name, parameters);
}

CompletionProbe::CompletionProbe(Journal& journal) : journal_(journal) {}
CompletionProbe::~CompletionProbe() = default;
void CompletionProbe::SetCompleted() {
    journal_.push_back("SetCompleted");
}

PopupTest::PopupTest() {
    // Set before any popup can be created, because the constructor of JournalPopup reads it once.
    JournalPopup::journalOfNewPopups = &journal;
    addressables = &Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
    managerObject = Engine::GameObject::Create("PopupManager", canvasObject);
    managerObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
    container = Engine::GameObject::Create("Popups", managerObject);
    container->AddComponent<Engine::UI::RectTransform>()->Stretch();
    manager = managerObject->AddComponent<PopupManager>();
    // The container and the layout loader are handed over before Init at the end.
    manager->popupContainer.Reset(container);
    auto loader = PopupLayouts::CreateLoader();
    // Without this name the loader could not build the "JournalPopup" component that the test
    // layouts ask for.
    PopupLayouts::Register<JournalPopup>(*loader, "JournalPopup");
    manager->SetLayoutLoader(loader);

    services->popupManager.Reset(manager);
    services->gameManager = gameManager;
    services->audio = sounds;
    services->eventManager = analytics;
    services->errorEvents = errors;
    // The coroutines run on the manager's own behaviour, so the manager has to exist by now.
    services->coroutines = std::make_shared<BehaviourCoroutines>(*manager);
    services->network = network;
    services->purchasing = purchasing;
    services->ads = ads;
    services->switchController = switchController;
    services->saveManager = saves;
    environment_ = std::make_unique<PopupEnvironmentScope>(services);
    showEvents_ = PopupManager::PopUpShowEvent().Subscribe(
        [this](PopupID id) { journal.push_back("PopUpShowEvent:" + PopupIDs::ToString(id)); });
    closedEvents_ = PopupManager::PopUpClosed().Subscribe(
        [this](PopupID id) { journal.push_back("PopUpClosed:" + PopupIDs::ToString(id)); });
    // Runs before any test has registered a popup. Entries added later are missed by it, which is
    // why ScenePopup initialises its popup itself.
    manager->Init();
}

PopupTest::~PopupTest() {
    ReleaseScene();
}

void PopupTest::ReleaseScene() {
    // The subscriptions go first, so popups destroyed below add no more events to the journal. The
    // UI is dropped before the runtime it was built on, and the assets are uninstalled last. A
    // derived fixture may already have called this, so each step has to bear a second run; the
    // flag keeps Uninstall to one call.
    showEvents_.Dispose();
    closedEvents_.Dispose();
    environment_.reset();
    JournalPopup::journalOfNewPopups = nullptr;
    ui.reset();
    runtime.reset();
    if (!sceneReleased_) {
        sceneReleased_ = true;
        Engine::EngineAssets::Uninstall();
    }
}

void PopupTest::TemplatePopup(PopupID id, const std::string& key, const std::string& layout, GameMode preserveOn) {
    // The file and its catalogue entry come first, so the reference stored below can be resolved
    // as soon as the popup is shown.
    AddLayoutFile(key, layout);
    PopupInfo& entry = manager->popupInfos.emplace_back();
    entry.popupId = id;
    entry.preserveOn = preserveOn;
    entry.popupRef = Engine::AssetReference(key);
}

void PopupTest::AddLayoutFile(const std::string& key, const std::string& layout) {
    WriteLayoutFile(key, layout);
    // The path must match the name used by WriteLayoutFile: "journal_popup" gives
    // layouts/journal_popup.json. The key goes into the JSON unescaped.
    addressables->AddCatalog(R"({"entries": [{"key": ")" + key + R"(", "path": "layouts/)" + key +
                             R"(.json", "type": "json"}]})");
}

void PopupTest::WriteLayoutFile(const std::string& key, const std::string& layout) {
    const auto folderPath = runtime->Options().streamingAssetsPath / "layouts";
    std::filesystem::create_directories(folderPath);
    // Opening the stream empties an existing file, which is what makes replacing a layout work.
    // The temporary is closed at the end of the statement, so the text is on disk before anyone
    // loads it.
    std::ofstream(folderPath / (key + ".json")) << layout;
}

void PopupTest::ShippedTemplate(PopupID id, const std::string& file, GameMode preserveOn) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file);
    std::stringstream text;
    text << in.rdbuf();
    // The key is the file name up to its first dot, so "store.json" is registered as "store".
    TemplatePopup(id, file.substr(0, file.find('.')), text.str(), preserveOn);
}

std::string PopupTest::JournalLayout(const std::string& members) {
    // `members` lands right after a comma, so it must be at least one JSON member, without braces;
    // an empty string would leave invalid JSON.
    return R"({"name": "JournalTemplate", "active": false,
                   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "CanvasGroup"}, {"type": "JournalPopup", )" +
           members + R"(}],
                   "children": [{"name": "Label", "components": [{"type": "Label", "text": "Journal popup"}]}]})";
}

PopupClosed PopupTest::Closed(const std::string& tag) {
    return [this, tag](bool cancelled, PopupDataPtr outData) {
        // Null data or data of another type gives null, and the "out" part is then left out. Data
        // holding 3 would give "closed(cancelled=0,out=3,onStack=0)" with an empty stack.
        auto* out = dynamic_cast<TestOutData*>(outData.get());
        journal.push_back(tag + "(cancelled=" + std::to_string(cancelled) +
                          (out ? ",out=" + std::to_string(out->value) : std::string()) +
                          ",onStack=" + std::to_string(manager->HasActivePopups()) + ")");
    };
}

PopupCloseCompleted PopupTest::CloseCompleted(const std::string& tag) {
    // The callback holds the fixture's `this`, so it must not run after the fixture's members are
    // gone. The popup may be null, and its object is looked at only if it is not.
    return [this, tag](APopup* popup, bool cancelled, PopupDataPtr, PopupDataPtr) {
        journal.push_back(tag + "(cancelled=" + std::to_string(cancelled) +
                          ",popup=" + std::to_string(popup != nullptr) +
                          ",active=" + std::to_string(popup != nullptr && popup->GetGameObject()->ActiveSelf()) + ")");
    };
}

PopupShowing PopupTest::Showing() {
    return [this](APopup*, PopupDataPtr) {
        // Records whether the manager already has an open popup when the showing callback runs.
        journal.push_back("showing(onStack=" + std::to_string(manager->HasActivePopups()) + ")");
    };
}

void PopupTest::Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.3 s gives 3 frames, 1.0 s gives 10, and
    // 0.04 s gives none.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
        Frame(0.1f);
    }
}

std::vector<std::string> PopupTest::TakeJournal() {
    // Hands out the entries and leaves the journal empty, so the next call returns only what was
    // written in between.
    return std::exchange(journal, {});
}

} // namespace Corvella::Popups::Testing
