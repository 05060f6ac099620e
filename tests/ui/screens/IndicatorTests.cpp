/*
 * Checks when the seasonal map badge is shown, how it disappears for good and how its bobbing
 * animation moves. IndicatorsController decides from the player, the seasonal rooms, the list of
 * seasonal farms and a stored preference, and badges follow its answer and its change signal. The
 * fakes are shared with the controller, so a test alters their fields and the next query sees the
 * new state. A badge needs a frame after its creation before its view can be relied on.
 */
#include "ScreenTestSupport.h"

#include "platform/engine/PlayerPrefs.h"
#include "ui/screens/Indicator.h"
#include "ui/screens/IndicatorsController.h"

#include <gtest/gtest.h>

namespace Corvella::Screens {
namespace {

using Engine::PlayerPrefs;

// Its values are fixed at construction, so a test changes the state of a room by replacing the
// room list.
class FakeRoom final : public Tillora::SeasonalRoom {
public:
    FakeRoom(std::string farm, bool active) : farm_(std::move(farm)), active_(active) {}
    std::string FarmId() const override { return farm_; }
    bool IsActive() const override { return active_; }

private:
    std::string farm_;
    bool active_;
};

class FakeSeasonalRooms final : public Tillora::SeasonalRoomsFeature {
public:
    bool inited = true;
    std::int32_t minLevel = 10;
    bool tabEnabled = true;
    std::vector<std::shared_ptr<const Tillora::SeasonalRoom>> rooms;

    bool IsInitializedAndEnabled() const override { return inited; }
    std::int32_t MinLevel() const override { return minLevel; }
    bool SeasonalTabEnabled() const override { return tabEnabled; }
    std::vector<std::shared_ptr<const Tillora::SeasonalRoom>> SeasonalRooms() const override { return rooms; }
};

class FakeFarms final : public IFarmDataSet {
public:
    // "autumn" is deliberately absent, which lets the tests build an active room that belongs to
    // no seasonal farm.
    std::vector<std::string> seasonals{"winter", "spring"};
    std::vector<std::string> SeasonalFarmTypes() const override { return seasonals; }
};

class IndicatorTest : public Testing::ScreenTest {
protected:
    // The starting state fulfils each condition: level 11 is one above the minimum of 10, and a
    // seasonal farm has an active room. A test then needs to break only the rule it is about.
    IndicatorTest() {
        player->lastLevelWon = 11;
        rooms->rooms = {std::make_shared<FakeRoom>("winter", true)};
    }
    // The Indicator sits on the holder and switches a child object, so hiding the dot does not
    // disable the component that has to show it again. The dot starts hidden, so seeing it later
    // proves that a decision was made.
    Indicator* Badge(Engine::GameObject* parent = nullptr) {
        Engine::GameObject* holder = Engine::GameObject::Create("MapButton", parent ? parent : canvasObject);
        Engine::GameObject* view = Engine::GameObject::Create("Dot", holder);
        view->SetActive(false);
        auto* badge = holder->AddComponent<Indicator>();
        // These fields are filled after the component was added to an active object, so callers
        // run a frame before they expect a decision.
        badge->indicatorView.Reset(view);
        badge->currentIndicatorType = IndicatorType::NewMapSeasonal;
        badge->SetController(controller);
        return badge;
    }
    bool Shown(const Indicator* badge) const { return badge->indicatorView->ActiveSelf(); }

    std::shared_ptr<FakeSeasonalRooms> rooms = std::make_shared<FakeSeasonalRooms>();
    std::shared_ptr<FakeFarms> farms = std::make_shared<FakeFarms>();
    // Members are initialised in order of declaration, so rooms and farms must stay above the
    // controller that takes them.
    std::shared_ptr<IndicatorsController> controller = std::make_shared<IndicatorsController>(player, rooms, farms);
};

TEST_F(IndicatorTest, TheSeasonalBadgeNeedsEveryRuleToHold) {
    struct Case {
        const char* name;
        // Applied to the fulfilled starting state, so a false result can be traced to this one
        // change.
        std::function<void(Testing::FakePlayer&, FakeSeasonalRooms&)> change;
        bool available;
    };
    const Case cases[] = {
        {"every rule holds", [](Testing::FakePlayer&, FakeSeasonalRooms&) {}, true},
        {"last won level equal to the minimum",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) { p.lastLevelWon = 10; },
         false},
        {"the badge was seen (any value)",
         [](Testing::FakePlayer&, FakeSeasonalRooms&) { PlayerPrefs::SetString("NewMapSeasonal", "x"); }, false},
        {"no seasonal tab",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) { r.tabEnabled = false; },
         false},
        {"the room is not active and was not played",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) {
             r.rooms = {std::make_shared<FakeRoom>("winter", false)};
         },
         false},
        {"the room is not active but was played",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) {
             r.rooms = {std::make_shared<FakeRoom>("winter", false)};
             // Tasks on the winter farm make up for its inactive room: either an active room or
             // earlier play is enough.
             p.farmsWithTasks = {"winter"};
         },
         true},
        {"an active room of no seasonal farm",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) {
             r.rooms = {std::make_shared<FakeRoom>("autumn", true)};
         },
         false},
        {"played tasks of a farm without a room",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) {
             r.rooms = {std::make_shared<FakeRoom>("winter", false)};
             // The played farm and the farm with the room differ, and the two halves do not add up
             // to a match.
             p.farmsWithTasks = {"spring"};
         },
         false},
        {"a later farm's room",
         []([[maybe_unused]] Testing::FakePlayer& p, [[maybe_unused]] FakeSeasonalRooms& r) {
             // The autumn room matches no seasonal farm and must be passed over rather than end
             // the search; the spring room then decides.
             r.rooms = {std::make_shared<FakeRoom>("autumn", true), std::make_shared<FakeRoom>("spring", true)};
         },
         true},
    };
    for (const Case& c : cases) {
        // Preferences outlive a single case, so without this the case that marks the badge as seen
        // would turn the later ones false. The lines below undo the other changes that cases make.
        PlayerPrefs::DeleteAll();
        player->lastLevelWon = 11;
        player->farmsWithTasks.clear();
        rooms->tabEnabled = true;
        rooms->rooms = {std::make_shared<FakeRoom>("winter", true)};
        c.change(*player, *rooms);
        EXPECT_EQ(controller->IsSeasonalIndicatorAvailable(), c.available) << c.name;
        EXPECT_EQ(controller->IsEnabled(IndicatorType::NewMapSeasonal), c.available) << c.name;
        EXPECT_FALSE(controller->IsEnabled(IndicatorType::None)) << c.name;
    }
    EXPECT_TRUE(controller->IsInited(IndicatorType::NewMapSeasonal));
    EXPECT_FALSE(controller->IsInited(IndicatorType::None));
    // With none of its sources the controller answers that it is neither ready nor enabled, and
    // does not dereference them.
    IndicatorsController without(nullptr, nullptr, nullptr);
    EXPECT_FALSE(without.IsInited(IndicatorType::NewMapSeasonal));
    EXPECT_FALSE(without.IsEnabled(IndicatorType::NewMapSeasonal));
}

TEST_F(IndicatorTest, CompletingTheBadgeHidesEveryBadgeForGood) {
    Indicator* first = Badge();
    Indicator* second = Badge();
    Frame();
    ASSERT_TRUE(Shown(first));
    ASSERT_TRUE(Shown(second));
    int changes = 0;
    auto counting = controller->Changed().Subscribe([&] { ++changes; });
    controller->CompleteIndicator(IndicatorType::NewMapSeasonal);
    // One signal serves both badges; it is not sent once per badge.
    EXPECT_EQ(changes, 1);
    // 99 is what the call returns when nothing is stored, so 0 proves that a value was written.
    // The value itself does not matter, as the case that stores "x" shows: the presence of the key
    // marks the badge as seen.
    EXPECT_EQ(PlayerPrefs::GetInt("NewMapSeasonal", 99), 0);
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(Shown(second));
    // What the next run's controller reads from the stored preferences.
    IndicatorsController nextRun(player, rooms, farms);
    EXPECT_FALSE(nextRun.IsSeasonalIndicatorAvailable());
}

TEST_F(IndicatorTest, UntilTheFeatureIsReadyTheBadgeKeepsItsLookAndIsDecidedInTheFirstFrameAfter) {
    rooms->inited = false;
    Indicator* badge = Badge();
    // The view is switched on by hand because the correct answer will be hidden. A decision taken
    // too early, or none at all, can then be told apart from the right one.
    badge->indicatorView->SetActive(true);
    Frames(5);
    EXPECT_TRUE(Shown(badge));
    rooms->rooms = {std::make_shared<FakeRoom>("autumn", true)}; // the badge would hide
    rooms->inited = true;
    // Readiness is noticed by the badge in its next frame; setting the flag does not notify it.
    EXPECT_TRUE(Shown(badge));
    Frame();
    EXPECT_FALSE(Shown(badge));
}

TEST_F(IndicatorTest, AnInactiveOrDestroyedBadgeIgnoresChangesAndLooksAgainWhenEnabled) {
    Engine::GameObject* popup = Engine::GameObject::Create("Popup", canvasObject);
    Indicator* hiddenBadge = Badge(popup);
    Indicator* destroyed = Badge();
    Frame();
    popup->SetActive(false);
    Engine::Object::DestroyImmediate(destroyed->GetGameObject());
    controller->CompleteIndicator(IndicatorType::NewMapSeasonal);
    // The view's own flag is still on because the inactive badge did not handle the signal. Only
    // the popup above it keeps it off the screen.
    EXPECT_TRUE(Shown(hiddenBadge));
    // A signal delivered to the destroyed badge would touch dead objects, so the log must stay
    // free of errors.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);
    popup->SetActive(true);
    // No frame runs in between: enabling alone makes the badge ask the controller again, so it
    // does not flash up with its old state.
    EXPECT_FALSE(Shown(hiddenBadge));
}

TEST_F(IndicatorTest, TheAnimatorBobsTheBadgeDownAndBackWithoutEnd) {
    Engine::UI::RectTransform* rect = Rect("Badge", nullptr, {40, 200}, {30, 30});
    // The object stays inactive until curve, distance and duration are set, so the animation
    // starts with complete settings on activation.
    rect->GetGameObject()->SetActive(false);
    auto* animator = rect->GetGameObject()->AddComponent<IndicatorAnimator>();
    animator->indicator.Reset(rect);
    animator->animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    animator->SetDistance(20);
    animator->SetDuration(2);
    rect->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(animator->InitialPosition().y, 200);
    // The duration of 2 seconds covers the way down and back. At 0.5 seconds the linear curve is
    // halfway down, 200 - 20 * 0.5 = 190, and at 1 second it reaches 180. Second 9 is four full
    // rounds plus 1, so it is at 180 again.
    for (const auto& [at, y] : std::vector<std::pair<double, float>>{
             {0.5, 190}, {1, 180}, {1.5, 190}, {2, 200}, {3, 180}, {9, 180}, {10, 200}}) {
        // The table holds absolute times while Run takes a span, so the time already passed is
        // subtracted.
        Run(at - Now());
        // Time advances in frames that need not land exactly on the listed moment, hence the
        // tolerance for y. The x value must not move at all.
        EXPECT_NEAR(rect->AnchoredPosition().y, y, 0.3f) << at;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 40);
    }
}

} // namespace
} // namespace Corvella::Screens
