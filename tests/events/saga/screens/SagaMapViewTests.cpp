// The saga map on its objects (the popup's pattern: four points a pattern, 600 high, in a viewport 1300 high): where
// the opening scroll ends and where the marker stands, the move on by one level (the passed slot's reward collected,
// the marker walking, the slots' states), the tutorial's slots and its second step bringing an off-screen first slot
// back, the scroll indicator's arrow and button, and the header's fade while the map is flung.

#include "events/saga/SagaTestSupport.h"

#include "events/saga/screens/SagaInfoDrag.h"
#include "events/saga/screens/SagaMapView.h"

#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::SagaTesting {
namespace {

constexpr float MapFrame = 1.0F / 30;
constexpr float MapViewport = 1300;
constexpr float MapPatternHeight = 600;
const std::vector<SagaMapPoint> MapPattern = {{-220, 120}, {0, 270}, {220, 420}, {0, 570}};

Engine::UI::RectTransform* MapRect(Engine::GameObject* parent, const char* name, Engine::Vector2 position,
                                   Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetPlacement({0.5F, 0}, {0.5F, 0}, position, size);
    return rect;
}

Engine::UI::TextLabel* MapLabel(Engine::GameObject* parent) {
    return MapRect(parent, "Label", {0, 0}, {100, 40})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
}

class SagaMapViewTest : public ::testing::Test, public SagaWorld {
public:
    SagaMapViewTest() {
        root = Engine::GameObject::Create("Map");
        Engine::UI::RectTransform* viewport = MapRect(root, "Viewport", {0, 0}, {1000, MapViewport});
        parts.viewport.Reset(viewport);
        content = MapRect(viewport->GetGameObject(), "Content", {0, 0}, {1000, 1200});
        parts.content.Reset(content);
        Engine::UI::RectTransform* pattern =
            MapRect(content->GetGameObject(), "Pattern", {0, 0}, {900, MapPatternHeight});
        for (const SagaMapPoint& point : MapPattern) {
            MapRect(pattern->GetGameObject(), "P", {point.X, point.Y}, {10, 10});
        }
        parts.pattern.Reset(pattern);
        Engine::GameObject* slot =
            MapRect(content->GetGameObject(), "SlotTemplate", {0, 0}, {420, 110})->GetGameObject();
        slot->AddComponent<Engine::UI::Button>();
        MapLabel(slot);
        MapRect(slot, "Sparks", {200, 50}, {40, 40});
        parts.slotTemplate.Reset(slot);
        avatar = MapRect(content->GetGameObject(), "Avatar", {0, 0}, {120, 90});
        parts.avatar.Reset(avatar);
        parts.indicator.Reset(MapRect(content->GetGameObject(), "Indicator", {0, 0}, {90, 90}));
        Engine::GameObject* tutorial = Engine::GameObject::Create("Tutorial", root);
        parts.tutorial.Reset(tutorial);
        parts.tutorialButton.Reset(Engine::GameObject::Create("Next", tutorial)->AddComponent<Engine::UI::Button>());
        parts.inputBlocker.Reset(Engine::GameObject::Create("Blocker", root));
        parts.tutorialDim.Reset(Engine::GameObject::Create("TutorialDim", root));
        header = Engine::GameObject::Create("Header", root)->AddComponent<Engine::UI::CanvasGroup>();
        parts.header.Reset(header->GetGameObject());
        Engine::UI::RectTransform* indicator = MapRect(root, "ScrollIndicator", {380, -640}, {200, 110});
        indicator->GetGameObject()->AddComponent<Engine::UI::Button>();
        arrow = MapRect(indicator->GetGameObject(), "Arrow", {-60, 0}, {60, 60});
        parts.scrollIndicator.Reset(indicator);
        parts.scrollArrow.Reset(arrow);
        parts.scrollIndicatorButton.Reset(indicator->GetGameObject()->GetComponent<Engine::UI::Button>());
        Engine::UI::RectTransform* collect = MapRect(content->GetGameObject(), "RewardCollect", {0, 0}, {240, 70});
        MapLabel(collect->GetGameObject());
        sparks = Engine::GameObject::Create("Sparks", collect->GetGameObject());
        parts.rewardCollect.Reset(collect);
        view = std::make_unique<SagaMapView>(parts);
        ready = view->Initialized().Subscribe([this] { ++readyCount; });
        clicked = view->LevelSlotClick().Subscribe([this](std::int32_t level) { clicks.push_back(level); });
    }
    ~SagaMapViewTest() override {
        clicked.Dispose();
        ready.Dispose();
        view.reset();
        Engine::Object::DestroyImmediate(root);
    }

    void Run(float seconds) {
        for (float at = 0; at < seconds; at += MapFrame) {
            view->Advance(MapFrame);
        }
    }
    float Position() const { return content->AnchoredPosition().y; }
    // The content position that shows a level index in the middle, held inside the content.
    float Middle(std::int32_t levels, std::int32_t level) const {
        const float height = LevelY(levels - 1) + SagaMapModel::Gap;
        return std::clamp(MapViewport * 0.5F - LevelY(level), std::min(0.0F, MapViewport - height), 0.0F);
    }
    static float LevelY(std::int32_t level) {
        return MapPattern[static_cast<std::size_t>(level) % 4].Y + static_cast<float>(level / 4) * MapPatternHeight;
    }
    // The lines of the slots shown, in level order, "(disabled)" for a slot that does not answer.
    std::vector<std::string> Slots() const {
        std::vector<std::pair<float, std::string>> shown;
        Engine::Transform* transform = content->GetGameObject()->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
            auto* button = child->GetComponent<Engine::UI::Button>();
            if (!child->ActiveSelf() || button == nullptr || child == parts.slotTemplate.Get()) {
                continue;
            }
            const std::string line = child->GetComponentInChildren<Engine::UI::TextLabel>(true)->Text();
            shown.emplace_back(child->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
                               line + (button->IsInteractable() ? "" : " (disabled)"));
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> lines;
        for (const auto& entry : shown) {
            lines.push_back(entry.second);
        }
        return lines;
    }
    bool Shows(const std::string& line) const {
        const std::vector<std::string> lines = Slots();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Presses the shown slot whose line begins with "Level n" (as the pointer would: only a slot that answers).
    void Press(std::int32_t level) {
        const std::string name = "Level " + std::to_string(level);
        Engine::Transform* transform = content->GetGameObject()->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
            auto* label = child->GetComponentInChildren<Engine::UI::TextLabel>(true);
            auto* button = child->GetComponent<Engine::UI::Button>();
            if (child->ActiveSelf() && button != nullptr && label != nullptr && label->Text().rfind(name, 0) == 0 &&
                (label->Text().size() == name.size() || label->Text()[name.size()] == ' ')) {
                button->Press();
                return;
            }
        }
        ADD_FAILURE() << name << " is not shown";
    }
    // Whether the shown slot of the level number shows its sparks.
    bool SparksOn(std::int32_t level) const {
        const std::string name = "Level " + std::to_string(level) + " ";
        Engine::Transform* transform = content->GetGameObject()->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
            auto* label = child->GetComponentInChildren<Engine::UI::TextLabel>(true);
            if (child->ActiveSelf() && child != parts.slotTemplate.Get() && label != nullptr &&
                (label->Text() + " ").rfind(name, 0) == 0) {
                Engine::GameObject* sparks = child->FindChild("Sparks");
                return sparks != nullptr && sparks->ActiveSelf();
            }
        }
        return false;
    }
    Engine::Vector2 AvatarAt() const { return avatar->AnchoredPosition(); }
    Engine::Vector2 AvatarOn(std::int32_t level) const {
        return {MapPattern[static_cast<std::size_t>(level) % 4].X + SagaMapView::AvatarOffset, LevelY(level)};
    }

    Corvella::Testing::ScratchFolder folder{"saga_map_view"};
    Engine::EngineRuntime runtime{Engine::EngineRuntimeOptions{.clock = clock,
                                                               .random = std::make_shared<SeededRandom>(5),
                                                               .persistentDataPath = folder.Path() / "data",
                                                               .temporaryCachePath = folder.Path() / "cache",
                                                               .streamingAssetsPath = folder.Path()}};
    Engine::GameObject* root = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::RectTransform* avatar = nullptr;
    Engine::UI::RectTransform* arrow = nullptr;
    Engine::UI::CanvasGroup* header = nullptr;
    Engine::GameObject* sparks = nullptr;
    SagaMapParts parts;
    std::unique_ptr<SagaMapView> view;
    EventSubscription ready;
    EventSubscription clicked;
    int readyCount = 0;
    std::vector<std::int32_t> clicks;
};

SagaMapView::RewardOf CoinsOnLevelTwo() {
    return [](std::int32_t level) -> std::optional<SagaSlotReward> {
        if (level != 2) {
            return std::nullopt;
        }
        return SagaSlotReward{SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 100)}, ""};
    };
}

TEST_F(SagaMapViewTest, TheOpeningScrollEndsOnTheCurrentLevelWithTheMarkerScaledInBesideIt) {
    struct Case {
        const char* name;
        std::int32_t levels;
        std::int32_t passed;
        bool animated;
    };
    const std::vector<Case> cases = {
        {"among the first eight: the bottom", 60, 2, true},
        {"among the last seven: the top", 60, 55, true},
        {"in the middle: its slot", 60, 30, true},
        {"a map of 16: at once", 16, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readyCount = 0;
        view->Init(c.levels, c.passed, false, nullptr);
        const float opened = Position();
        EXPECT_EQ(view->Avatar(), SagaMapView::AvatarState::ScalingIn);
        EXPECT_EQ(avatar->GetTransform()->LocalScale().x, 0);
        Run(0.45F);
        EXPECT_EQ(readyCount, 0) << "ready half a second after it opened";
        Run(1.0F);
        EXPECT_EQ(readyCount, 1);
        if (c.passed <= 7) {
            EXPECT_FLOAT_EQ(Position(), 0);
        } else if (c.passed > c.levels - 8 && c.animated) {
            EXPECT_FLOAT_EQ(Position(), MapViewport - (LevelY(c.levels - 1) + SagaMapModel::Gap));
        } else {
            EXPECT_FLOAT_EQ(Position(), Middle(c.levels, c.passed));
        }
        EXPECT_EQ(opened == Position(), !c.animated) << opened;
        EXPECT_TRUE(Shows("Level " + std::to_string(c.passed + 1) + " (current) (disabled)"))
            << "no taps until the popup takes them\n"
            << ::testing::PrintToString(Slots());
        EXPECT_EQ(view->Avatar(), SagaMapView::AvatarState::Standing);
        EXPECT_EQ(avatar->GetTransform()->LocalScale().x, 1);
        EXPECT_EQ(AvatarAt().x, AvatarOn(c.passed).x);
        EXPECT_EQ(AvatarAt().y, AvatarOn(c.passed).y);
        EXPECT_FALSE(view->ScrollIndicatorShown());
    }
}

TEST_F(SagaMapViewTest, MovingOnCollectsThePassedSlotsRewardAndWalksTheMarkerToTheNextLevel) {
    struct Case {
        const char* name;
        std::int32_t passed;
        SagaMapView::RewardOf rewards;
        bool collects;
        bool walks;
    };
    const std::vector<Case> cases = {
        {"a passed level with a reward", 2, CoinsOnLevelTwo(), true, true},
        {"a passed level without one", 3, CoinsOnLevelTwo(), false, true},
        {"the map's last level: no move on", 30, CoinsOnLevelTwo(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readyCount = 0;
        view->Init(30, c.passed, true, c.rewards);
        view->SetInteractive(true);
        Run(0.95F);
        EXPECT_EQ(readyCount, c.walks ? 0 : 1);
        if (c.walks) {
            EXPECT_TRUE(Shows("Level " + std::to_string(c.passed) + " (current)" +
                              (c.collects ? " \xC2\xB7 +100 Coins" : "") + " (disabled)"))
                << "the level just won shows as current first\n"
                << ::testing::PrintToString(Slots());
            EXPECT_EQ(AvatarAt().y, AvatarOn(c.passed - 1).y);
        }
        Run(0.1F);
        EXPECT_EQ(readyCount, c.walks ? 0 : 1) << "ready once the next slot is back in";
        EXPECT_EQ(view->RewardCollect() != nullptr, c.collects);
        EXPECT_EQ(view->Avatar(), c.walks ? SagaMapView::AvatarState::Walking : SagaMapView::AvatarState::Standing);
        if (c.collects) {
            EXPECT_EQ(view->RewardCollect()->GetComponentInChildren<Engine::UI::TextLabel>(true)->Text(), "+100 Coins");
            EXPECT_FALSE(sparks->ActiveSelf());
            Run(0.2F);
            EXPECT_TRUE(sparks->ActiveSelf()) << "the sparks show as the move ends";
            EXPECT_GT(view->RewardCollect()->GetTransform()->LocalScale().x, 1.1F);
        }
        Run(1.0F);
        EXPECT_EQ(readyCount, 1);
        EXPECT_EQ(view->RewardCollect(), nullptr) << "collected and put away";
        EXPECT_FALSE(parts.rewardCollect->GetGameObject()->ActiveSelf());
        EXPECT_EQ(view->Avatar(), SagaMapView::AvatarState::Standing);
        // The marker stands on the level played next (on the last one once the map is done).
        const std::int32_t standing = c.walks ? c.passed : c.passed - 1;
        EXPECT_EQ(AvatarAt().x, AvatarOn(standing).x);
        EXPECT_EQ(AvatarAt().y, AvatarOn(standing).y);
        EXPECT_TRUE(Shows("Level " + std::to_string(c.passed) + " \xC2\xB7 done (disabled)"))
            << "a passed slot shows no reward and takes no tap\n"
            << ::testing::PrintToString(Slots());
        EXPECT_EQ(SparksOn(c.passed + 1), c.walks) << "the next level's slot came back with its sparks";
        EXPECT_FALSE(SparksOn(c.passed));
        clicks.clear();
        Press(c.passed);
        if (c.walks) {
            EXPECT_TRUE(Shows("Level " + std::to_string(c.passed + 1) + " (current)"))
                << ::testing::PrintToString(Slots());
            Press(c.passed + 1);
        }
        EXPECT_EQ(clicks, c.walks ? std::vector<std::int32_t>{c.passed + 1} : std::vector<std::int32_t>{});
    }
}

TEST_F(SagaMapViewTest, DuringTheTutorialOnlyTheFirstSlotAnswersAndItsSecondStepBringsItBackOnScreen) {
    view->Init(30, 0, false, CoinsOnLevelTwo());
    view->SetInteractive(true);
    Run(1.2F);
    view->ShowTutorial(0);
    Run(0.5F);
    EXPECT_TRUE(parts.tutorialDim->ActiveSelf());
    EXPECT_FLOAT_EQ(parts.tutorialDim->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 1) << "faded in";
    EXPECT_FALSE(view->SlotLifted(0)) << "under the dim during the first step";
    Press(1);
    EXPECT_TRUE(clicks.empty()) << "no slot answers while the tooltip shows";
    // The player scrolls the first slot away under the tooltip.
    content->SetAnchoredPosition({0, -2500});
    Run(0.1F);
    EXPECT_FALSE(Shows("Level 1 (current) (disabled)") || Shows("Level 1 (current)"));
    parts.tutorialButton->Press();
    Run(0.2F);
    EXPECT_FLOAT_EQ(Position(), 0);
    EXPECT_TRUE(parts.indicator->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shows("Level 1 (current)")) << ::testing::PrintToString(Slots());
    EXPECT_TRUE(Shows("Level 2 \xC2\xB7 +100 Coins (disabled)")) << ::testing::PrintToString(Slots());
    EXPECT_TRUE(view->SlotLifted(0)) << "the pointed slot above the dim";
    EXPECT_FALSE(view->SlotLifted(1));
    Press(1);
    EXPECT_EQ(clicks, std::vector<std::int32_t>{1});
    EXPECT_FALSE(view->TutorialShown());
    Run(0.4F);
    EXPECT_FALSE(parts.indicator->GetGameObject()->ActiveSelf()) << "scaled out and gone";
    EXPECT_FALSE(parts.tutorial->ActiveSelf());
    Run(0.2F);
    EXPECT_FALSE(parts.tutorialDim->ActiveSelf()) << "faded out and gone";
    EXPECT_FALSE(view->SlotLifted(0));
    Press(2);
    EXPECT_EQ(clicks, (std::vector<std::int32_t>{1, 2})) << "every incomplete slot answers after the tutorial";
}

TEST_F(SagaMapViewTest, TheScrollIndicatorPointsToTheCurrentSlotOffScreenAndItsButtonScrollsThere) {
    struct Case {
        const char* name;
        std::int32_t passed;
        bool toTop;
        float arrow;
        // Where the button's scroll ends: the bottom, the top or the current slot.
        const char* end;
    };
    const std::vector<Case> cases = {
        {"the current slot above the shown ones", 20, false, -1, "slot"},
        {"the current slot below the shown ones", 20, true, 1, "slot"},
        {"near the bottom: the button goes to the bottom", 6, true, 1, "bottom"},
        {"near the top: the button goes to the top", 54, false, -1, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->Init(60, c.passed, false, nullptr);
        Run(1.5F);
        EXPECT_FALSE(view->ScrollIndicatorShown());
        const float top = MapViewport - (LevelY(59) + SagaMapModel::Gap);
        content->SetAnchoredPosition({0, c.toTop ? top : 0});
        Run(0.3F);
        ASSERT_TRUE(view->ScrollIndicatorShown());
        EXPECT_TRUE(parts.scrollIndicator->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(parts.scrollIndicator->GetTransform()->LocalScale().x, 1);
        EXPECT_EQ(arrow->GetTransform()->LocalScale().y, c.arrow);
        parts.scrollIndicatorButton->Press();
        Run(1.4F);
        const std::string end = c.end;
        EXPECT_FLOAT_EQ(Position(), end == "bottom" ? 0 : end == "top" ? top : Middle(60, c.passed));
        EXPECT_FALSE(view->ScrollIndicatorShown());
        EXPECT_FALSE(parts.scrollIndicator->GetGameObject()->ActiveSelf()) << "scaled out once the slot is back";
        EXPECT_TRUE(Shows("Level " + std::to_string(c.passed + 1) + " (current) (disabled)"));
    }
}

TEST_F(SagaMapViewTest, TheHeaderFadesWhileTheMapIsFlungAndComesBackWhenItSlows) {
    view->Init(60, 30, false, nullptr);
    Run(1.5F);
    EXPECT_FALSE(view->HeaderFaded()) << "the map's own opening scroll leaves the header";
    EXPECT_EQ(header->Alpha(), 1);
    float position = Position();
    for (int frame = 0; frame < 20; ++frame) {
        position += 20; // 600 a second
        content->SetAnchoredPosition({0, position});
        view->Advance(MapFrame);
    }
    EXPECT_TRUE(view->HeaderFaded());
    EXPECT_FLOAT_EQ(header->Alpha(), 0);
    for (int frame = 0; frame < 20; ++frame) {
        position += 2; // 60 a second
        content->SetAnchoredPosition({0, position});
        view->Advance(MapFrame);
    }
    EXPECT_FALSE(view->HeaderFaded());
    EXPECT_FLOAT_EQ(header->Alpha(), 1);
}

TEST(SagaInfoDragTest, TheWayFromThePressToTheReleaseNamesTheDirection) {
    struct Case {
        Engine::Vector2 press;
        Engine::Vector2 release;
        DraggedDirection direction;
    };
    const std::vector<Case> cases = {
        {{100, 100}, {300, 150}, DraggedDirection::Right}, {{300, 100}, {100, 60}, DraggedDirection::Left},
        {{100, 100}, {120, 300}, DraggedDirection::Up},    {{100, 300}, {80, 100}, DraggedDirection::Down},
        {{100, 100}, {200, 200}, DraggedDirection::Up},    {{100, 100}, {100, 100}, DraggedDirection::Down},
        {{0, 0}, {0.000001F, 0}, DraggedDirection::Down},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SagaInfoDrag::DirectionOf(c.press, c.release), c.direction)
            << c.press.x << "," << c.press.y << " -> " << c.release.x << "," << c.release.y;
    }
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
