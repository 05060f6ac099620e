/*
 * Builds the scene that the dropdown tests play on and reads its state back for their checks.
 * Build makes the whole tree under an inactive root and hands the view its references, Wake
 * switches the root on, and RunFor then moves time on in small frames. Build has to come first,
 * because Wake and the lookups use the root, list and dropdown pointers that it sets.
 * RecordingElement::Text stands apart from the scene and turns a value into the string a test
 * compares.
 */
#include "DropdownTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Tillora::Presentation::Testing {

namespace {

Engine::UI::TextLabel* AddLabel(Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("Text", parent);
    go->AddComponent<Engine::UI::RectTransform>();
    return go->AddComponent<Engine::UI::TextLabel>();
}

} // namespace

WordGameFeatureDropdownView* DropdownTest::Build(const std::vector<std::string>& ids,
                                                 std::shared_ptr<WordGameFeatureDropdownServices> services) {
    root = Rect("Dropdown", nullptr, {0, 0}, {300, 120})->GetGameObject();
    // Off before the view is added, so that it does not wake while the references set below are
    // still empty.
    root->SetActive(false);
    dropdown = root->AddComponent<WordGameFeatureDropdownView>(std::move(services));

    Engine::GameObject* avatarRoot = Rect("Avatar", root, {0, 0}, {120, 120})->GetGameObject();
    header = avatarRoot->AddComponent<WordGameFeatureElementView>();
    header->featureId = WordGameFeatureDropdownView::DefaultId;
    header->groupFade.Reset(avatarRoot->AddComponent<Engine::UI::CanvasGroup>());
    avatar = avatarRoot;
    offline = Rect("Offline", root, {0, 0}, {120, 120})->GetGameObject();
    offline->SetActive(false);
    Engine::GameObject* main = Rect("Main", root, {0, 0}, {120, 120})->GetGameObject();
    button = main->AddComponent<Engine::UI::Button>();
    Engine::GameObject* arrow = Rect("Arrow", root, {0, 0}, {40, 40})->GetGameObject();
    Engine::UI::RectTransform* frame = Rect("Frame", root, {0, 0}, {300, 0});
    list = Rect("List", frame->GetGameObject(), {0, 0}, {300, 0})->GetGameObject();

    dropdown->mainButton.Reset(button);
    dropdown->mainArrow.Reset(arrow->GetTransform());
    dropdown->container.Reset(list->GetComponent<Engine::UI::RectTransform>());
    dropdown->containerView.Reset(frame);
    dropdown->defaultMainElement.Reset(header);
    dropdown->defaultHeaderGroup.Reset(
        Rect("DefaultHeader", root, {0, 0}, {120, 120})->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>());
    dropdown->avatarRoot.Reset(avatarRoot);
    dropdown->offlineRoot.Reset(offline);
    // Part of the settled frame height the view tests expect: three slots give 316 + 100 + 8 =
    // 424.
    dropdown->topGap = 8;

    // A test may call Build several times in a loop; pointers left from the earlier tree would
    // shift the indices.
    slots.clear();
    bool collections = false;
    for (const auto& id : ids) {
        Engine::GameObject* go = Rect(id, list, {0, 0}, {300, 100})->GetGameObject();
        WordGameFeatureElementView* slot = nullptr;
        if (id == "Collections" && !collections) {
            slot = go->AddComponent<WordGameFeatureElementCollectionsView>();
            collections = true;
        } else if (id == "LevelRush") {
            slot = go->AddComponent<WordGameFeatureElementLevelRushView>();
        } else {
            slot = go->AddComponent<WordGameFeatureElementView>();
        }
        slot->featureId = id;
        slot->groupFade.Reset(go->AddComponent<Engine::UI::CanvasGroup>());
        slot->defaultText.Reset(AddLabel(go));
        slots.push_back(slot);
        // Added in the same step as slots, so slots[i] and the view's slot index i mean the same
        // element.
        dropdown->elements.emplace_back(slot);
    }
    return dropdown;
}

void DropdownTest::Wake() {
    root->SetActive(true);
    // A frame of zero length lets the start-up work run without moving a timer.
    Frame(0.0f);
}

void DropdownTest::RunFor(float seconds, float frame) {
    // Runs whole frames, so 0.05 s at 0.02 makes three, 0.06 s in all. The small tolerance keeps
    // rounding in the sum from adding a frame when seconds is a multiple of frame.
    for (float run = 0; run < seconds - 1e-4f; run += frame) {
        Frame(frame);
    }
}

Engine::GameObject* DropdownTest::SlotObject(const std::string& id) const {
    WordGameFeatureElementView* slot = dropdown->FindSlotElementByID(id);
    return slot ? slot->GetGameObject() : nullptr;
}

// An unknown id gives "" as well, so an empty text does not prove that the slot exists.
std::string DropdownTest::TextOf(const std::string& id) const {
    WordGameFeatureElementView* slot = dropdown->FindSlotElementByID(id);
    return slot && slot->defaultText ? slot->defaultText->Text() : std::string();
}

// Build names each slot's object after its id. The result follows the sibling order, which a wake
// can change, while slots keeps the order of Build.
std::vector<std::string> DropdownTest::ChildOrder() const {
    std::vector<std::string> names;
    Engine::Transform* parent = list->GetTransform();
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        names.push_back(parent->GetChild(i)->GetGameObject()->Name());
    }
    return names;
}

std::string RecordingElement::Text(const DropdownValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* progress = std::get_if<IntProgress>(&value)) {
        return std::to_string(progress->Value()) + "/" + std::to_string(progress->MaxValue());
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        // The plus goes before the number's own sign: 2 gives "+2" and -1 gives "+-1".
        return "+" + std::to_string(*number);
    }
    return "";
}

} // namespace Corvella::Tillora::Presentation::Testing
