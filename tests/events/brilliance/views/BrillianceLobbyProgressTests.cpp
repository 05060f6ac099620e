// The lobby's brilliance counter: hidden at 0 and without a campaign, the balance shown at once, held at what the
// player last saw after a won level, then counted up after the wait once the lobby is back; a lobby left during the
// wait is left alone and the wait starts again. The way back to the lobby ("BackToLobby") asks for that catch-up
// through the award action, or puts the VIP double popup over the points for a VIP player.

#include "events/brilliance/views/BrillianceLobbyAwardAction.h"
#include "events/brilliance/views/BrillianceLobbyProgress.h"

#include "features/framework/FrameworkTestSupport.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/EngineTestSupport.h"

#include "framework/logging/NullLogger.h"
#include "placements/PlacementArgs.h"
#include "platform/engine/GameObject.h"
#include "player/skus/SkuId.h"
#include "store/actions/VipDoubleRewardPopupAction.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"

#include "framework/app/MessengerExtensions.h"

#include <gtest/gtest.h>

#include <functional>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

constexpr auto Brilliance = static_cast<std::uint16_t>(SkuId::Brilliance);

// A VIP campaign with a brilliance multiplier, or none.
class VipBrillianceCampaign final : public IVipBenefits {
public:
    bool TryGetActiveCampaign(VipCampaignBenefits& campaign) const override {
        if (!multiplier) {
            return false;
        }
        campaign.brilliancePointsMultiplier = *multiplier;
        return true;
    }
    std::optional<float> multiplier;
};

// Keeps what is put at its head.
class HeadOfBrillianceQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t) override { others.push_back(std::move(action)); }
    void Add(const std::vector<UiActionPtr>& actions) override {
        others.insert(others.end(), actions.begin(), actions.end());
    }
    // Appends, so several actions put at the head would stand in the order of the calls.
    void AddFirst(UiActionPtr action) override { first.push_back(std::move(action)); }
    void Remove(const ActionType&) override {}
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(others.size() + first.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { others.push_back(std::move(action)); }
    void Clear() override {}
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return others; }

    std::vector<UiActionPtr> first;
    std::vector<UiActionPtr> others;
};

// Keeps each entry's text.
class BrilliancePressLog final : public Logging::ILogger {
public:
    // Every level is enabled, so an entry can't be missed because its level was filtered out
    // before Log.
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    void Log(Logging::LogLevel, Logging::EventId, const Logging::ILogState& state,
             const std::exception_ptr& exception) override {
        // The state is rendered here, while it and the exception are at hand; the level and event
        // id are dropped, since the tests only ask whether anything was logged.
        std::string text;
        state.FormatMessage(text, exception);
        entries.push_back(std::move(text));
    }
    std::vector<std::string> entries;
};

// Builds one counter with its view, controller, campaign and placement, all wired to flags that a
// test flips. Time moves only through controller->Advance, so a change to a flag or the balance
// reaches the text on the next Advance, not at once. The bases bring records, Context, Pump and
// messenger.
class BrillianceLobbyProgressTest : public Engine::Testing::EngineTest, public Features::Testing::FrameworkFixture {
protected:
    BrillianceLobbyProgressTest() {
        BrilliancePointsCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        // The amounts differ from each other so that a wrong one shows up in a balance: 10 for a
        // word of a level, 3 for a farm task, 4 for a choice and 7 for an expensive one.
        campaign.ppw = 10;
        campaign.si = 5;
        campaign.ppt = 3;
        campaign.ppcc = 4;
        campaign.ppec = 7;
        BrilliancePointsConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        // The config must be in the records before InitializeAsync is pumped, since the campaign
        // comes out of it. The check below is an EXPECT because gtest's fatal assertions can't be
        // used in a constructor.
        records->Set("brilliance_points", config);
        feature = Features::AbstractFeature::Create<BrilliancePointsFeature>(Context());
        Pump(feature->InitializeAsync({}));
        EXPECT_TRUE(feature->TryGetCampaign(campaign_));

        Engine::GameObject* host = Engine::GameObject::Create("Counter");
        // Enabled once made, as the lobby's counter is.
        host->SetActive(false);
        view = host->AddComponent<BrillianceLobbyProgressView>();
        Engine::GameObject* content = Engine::GameObject::Create("Content", host);
        view->_value.Reset(content->AddComponent<Engine::UI::TextLabel>());
        view->_content.Reset(content);
        Engine::GameObject* fly = Engine::GameObject::Create("Fly", host);
        view->_flyValue.Reset(fly->AddComponent<Engine::UI::TextLabel>());
        fly->SetActive(false);
        view->_fly.Reset(fly);
        Engine::GameObject* trail = Engine::GameObject::Create("Trail", host);
        trail->SetActive(false);
        view->_trail.Reset(trail);
        // The size starts at 300 by 110, a height the counter never uses itself, so a height of
        // 180 or 146 seen later must have been set by the controller.
        view->_progressRect.Reset(host->AddComponent<Engine::UI::RectTransform>());
        view->_progressRect->SetSizeDelta({300, 110});
        view->_fadeCanvasGroup.Reset(host->AddComponent<Engine::UI::CanvasGroup>());
        target = host->AddComponent<SKUFlyTargetUI>();
        target->_skuTypes = {SkuId::Brilliance};
        view->_skuFlyTarget.Reset(target);
        view->_button.Reset(content->AddComponent<Engine::UI::Button>());
        // The view's own animator, which it takes as it wakes.
        host->AddComponent<Engine::AnimatorComponent>()->GetAnimator().AddState(
            {.name = BrillianceLobbyProgressView::ReactState, .length = 0.34f});
        // The callbacks read the fixture's flags each time they are called, so a test changes the
        // lobby, the room, the campaign or the connection midway without building the counter
        // again.
        auto services = std::make_shared<BrillianceLobbyProgressServices>();
        services->Counter = counter;
        // Hands out a bare pointer that campaign_ keeps alive. With running false it is null
        // although the campaign object still exists, so a test can go on reading its balance.
        services->Campaign = [this] { return running ? campaign_.get() : nullptr; };
        services->IsLobbyShown = [this] { return lobby; };
        services->IsSeasonRoom = [this] { return seasonRoom; };
        services->Messenger = messenger;
        services->IsInternetReachable = [this] { return online; };
        services->ShowNoInternet = [this] { presses.push_back("no internet"); };
        services->GameModeId = [] { return std::string("Vistara"); };
        // This and the callbacks for the leaderboard and the lost connection write to the same
        // list, so a test can check their order as well as which of them ran.
        services->SendIconClicked = [this](const std::shared_ptr<const Funnel>& funnel) {
            presses.push_back("icon_clicked " + FunnelText(funnel));
        };
        services->OpenLeaderboard = [this](const std::shared_ptr<const Funnel>& funnel) {
            presses.push_back("leaderboard " + FunnelText(funnel));
        };
        services->Logger = pressLog;
        // Copied before the move below, which leaves services empty. Both pointers share one
        // struct, so a callback taken away through counterServices is gone for the controller too.
        counterServices = services;
        controller = host->AddComponent<BrillianceLobbyProgressController>(std::move(services));
        controller->_view.Reset(view);
        // Comes after the view's references, the animator and the controller's view are in place,
        // because the components wake here and take what they find.
        host->SetActive(true);
        // Follows the same running flag as the Campaign callback, so the counter and the
        // controller agree on whether there is a campaign. No campaign gives no balance, which is
        // not the same as a balance of 0.
        counter->SetBalanceSource([this]() -> std::optional<std::int64_t> {
            return running ? std::optional<std::int64_t>(campaign_->Balance()) : std::nullopt;
        });
        BrillianceLobbyAwardAction::RegisterPlacements(placements, counter, vip);
    }

    // Back to the lobby after a level: the head of the queue gets what the placement queues, which runs.
    void BackToLobby() {
        lobby = true;
        PlacementArgs args(Funnel::CreateDefault());
        Logging::NullLogger logger;
        std::shared_ptr<Placement> placement;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(placements.TryGetPlacement(BrillianceLobbyAwardAction::Placement, placement));
        // Emptied first, so that afterwards queue.first holds just what this way back has put
        // there.
        queue.first.clear();
        placement->Invoke(queue, args, logger);
        for (const UiActionPtr& action : queue.first) {
            if (dynamic_cast<BrillianceLobbyAwardAction*>(action.get()) != nullptr) {
                Pump(action->InvokeAsync({}));
            }
        }
    }

    // Looks at the content object and not the host: the host stays active while the counter is
    // hidden, so the controller can go on advancing and show it again.
    bool Shown() const { return view->_content->ActiveSelf(); }
    std::string Text() const { return view->_value->Text(); }
    // Raises the campaign's balance past the counter. The text follows on the next Advance, unless
    // a won level holds it.
    void Pay(std::int32_t points) {
        feature->AddPoints(SkuBundle(SkuItem(Brilliance, points)), Funnel::CreateDefault());
    }
    // A level won with one word of 10 points, as the level flow plays it.
    void WinALevel() {
        // The order matters. OnLobbyLeft comes before any points, so the gain is measured from the
        // old balance, and the hold is set before EndLevel, so the last Advance already runs held.
        // From 52 shown, the balance ends at 62 while the text stays at 52. The lobby flag is left
        // false for the caller to set.
        lobby = false;
        counter->OnLobbyLeft(campaign_.get());
        campaign_->BeginLevel(Funnel::CreateDefault());
        controller->Advance(0.1f);
        campaign_->AddPointsForWord(0, Funnel::CreateDefault());
        counter->SetDoNotUpdateCounter(true);
        campaign_->EndLevel(true, Funnel::CreateDefault());
        controller->Advance(0.1f);
    }

    static std::string FunnelText(const std::shared_ptr<const Funnel>& funnel) {
        // Joins source, trigger and type with slashes, as in
        // "Vistara/icon_clicked/BrilliancePoints". A part without a value gives an empty piece,
        // while a null funnel gives "none", so the two can't be mixed up.
        return funnel ? funnel->Source().value_or("") + "/" + funnel->Trigger().value_or("") + "/" +
                            funnel->Type().value_or("")
                      : "none";
    }

    // The services the counter holds (a case may take one away).
    std::shared_ptr<BrillianceLobbyProgressServices> counterServices;
    bool online = true;
    std::vector<std::string> presses;
    std::shared_ptr<BrilliancePressLog> pressLog = std::make_shared<BrilliancePressLog>();
    std::shared_ptr<BrilliancePointsFeature> feature;
    std::shared_ptr<BrilliancePointsCampaign> campaign_;
    // One object shared by the services, the placement and the tests. It carries the hold, the
    // last seen balance, the skip flag and the request for a catch-up from the level to the lobby.
    std::shared_ptr<BrillianceLobbyCounter> counter = std::make_shared<BrillianceLobbyCounter>();
    BrillianceLobbyProgressView* view = nullptr;
    BrillianceLobbyProgressController* controller = nullptr;
    SKUFlyTargetUI* target = nullptr;
    // The one switch for "there is a campaign"; it works on the controller's campaign and the
    // counter's balance together.
    bool running = true;
    bool lobby = true;
    bool seasonRoom = false;
    std::shared_ptr<VipBrillianceCampaign> vip = std::make_shared<VipBrillianceCampaign>();
    PlacementCollection placements;
    HeadOfBrillianceQueue queue;
};

// A campaign with 0 points and no campaign at all hide the counter alike, though the 52 points are
// still in the campaign object when running goes false.
TEST_F(BrillianceLobbyProgressTest, TheBalanceShowsAtOnceFromOnePointAndNotWithoutACampaign) {
    controller->Advance(0.1f);
    EXPECT_FALSE(Shown()) << "no points yet";
    Pay(52);
    controller->Advance(0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "Brilliance 52");
    running = false;
    controller->Advance(0.1f);
    EXPECT_FALSE(Shown());
}

// Walks through one catch-up with steps that add up to known moments. Counting from the action's
// request, the checks fall 0.1 s before the fly arrives, half a shrink after it, half way through
// the count, 0.05 s after the count and 0.05 s after the whole wait.
TEST_F(BrillianceLobbyProgressTest, AWonLevelIsCountedUpAfterTheWaitOnceTheLobbyIsBack) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    EXPECT_EQ(campaign_->Balance(), 62);
    lobby = true;
    // A full second with the lobby shown but nothing requested. Only the award action that
    // BackToLobby runs sets the catch-up going.
    controller->Advance(1.0f);
    EXPECT_FALSE(controller->IsCatchingUp()) << "the lobby alone plays no catch-up";
    EXPECT_EQ(Text(), "Brilliance 52");
    BackToLobby();
    // No multiplier is set here, so the placement queues the award and not the popup.
    ASSERT_EQ(queue.first.size(), 1u);
    EXPECT_NE(dynamic_cast<BrillianceLobbyAwardAction*>(queue.first[0].get()), nullptr);
    using Controller = BrillianceLobbyProgressController;
    controller->Advance(0.1f);
    EXPECT_TRUE(controller->IsCatchingUp());
    EXPECT_EQ(Text(), "Brilliance 52") << "held at what the player saw";
    EXPECT_TRUE(view->IsFlyShown());
    EXPECT_TRUE(view->IsTrailShown()) << "the trail goes with the fly";
    // The fly carries the gain and not the new balance: 62 - 52 = 10.
    EXPECT_EQ(view->_flyValue->Text(), "x10");
    controller->Advance(Controller::FlySeconds - 0.2f);
    EXPECT_EQ(Text(), "Brilliance 52") << "the value is still on its way";
    EXPECT_EQ(view->Reactions(), 0);
    EXPECT_FLOAT_EQ(view->_fly->GetTransform()->LocalScale().x, 1.0f);
    controller->Advance(0.1f + Controller::ShrinkSeconds / 2);
    EXPECT_FALSE(view->IsTrailShown()) << "arrived: the trail goes";
    EXPECT_TRUE(view->IsFlyShown());
    EXPECT_LT(view->_fly->GetTransform()->LocalScale().x, 0.75f) << "shrinking away";
    // Brings the time to FlySeconds + CountSeconds / 2, so 5 of the 10 points are counted and the
    // text reads 57. The shrink and the count both start when the fly arrives, which is why half a
    // shrink is taken off.
    controller->Advance(Controller::CountSeconds / 2 - Controller::ShrinkSeconds / 2);
    EXPECT_EQ(Text(), "Brilliance 57") << "half way through the count";
    EXPECT_FALSE(view->IsFlyShown()) << "shrunk away";
    // 0.8 of 62 is 49.6, which the old 52 is already past. The reaction therefore comes with the
    // count itself, and the check before arrival makes sure it doesn't come earlier.
    EXPECT_EQ(view->Reactions(), 1) << "past 0.8 of the new balance";
    controller->Advance(Controller::CountSeconds / 2 + 0.05f);
    EXPECT_EQ(Text(), "Brilliance 62");
    EXPECT_TRUE(counter->DoNotUpdateCounter()) << "held until 2.4 s after the start";
    // The count is over, but the hold ends with the wait. Together with the 0.05 s above, this
    // step ends just past CatchUpWaitSeconds.
    controller->Advance(Controller::CatchUpWaitSeconds - Controller::FlySeconds - Controller::CountSeconds);
    EXPECT_EQ(Text(), "Brilliance 62");
    EXPECT_EQ(view->Reactions(), 1) << "once";
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_FALSE(counter->DoNotUpdateCounter());
    EXPECT_EQ(counter->LastSeenBalance(), 62);

    // Back once more with nothing won: no count.
    lobby = false;
    // Marks the balance of 62 as the one to measure the next gain from. With nothing won the gain
    // is 0, so the action runs but leaves no request behind.
    counter->OnLobbyLeft(campaign_.get());
    controller->Advance(0.1f);
    BackToLobby();
    controller->Advance(0.1f);
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_FALSE(counter->CatchUpRequested());
    EXPECT_EQ(Text(), "Brilliance 62");
}

TEST_F(BrillianceLobbyProgressTest, ALobbyLeftDuringTheWaitIsNotTouchedAndTheWaitStartsAgain) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    BackToLobby();
    controller->Advance(BrillianceLobbyProgressController::FlySeconds - 0.5f);
    lobby = false;
    // Long enough to show that time outside the lobby isn't counted: the text stays at 52 and the
    // hold stays on. The fly is hidden, as it belongs to the catch-up that was broken off.
    controller->Advance(5.0f);
    EXPECT_EQ(Text(), "Brilliance 52");
    EXPECT_FALSE(view->IsFlyShown());
    EXPECT_TRUE(counter->DoNotUpdateCounter());
    // The lobby returns without a second BackToLobby. The first request still stands, so the next
    // Advance starts the catch-up by itself.
    lobby = true;
    controller->Advance(0.1f);
    // With the 0.1 s before it this comes to 0.1 s short of FlySeconds, counted from the return.
    // The fly is still out, so the time spent before the lobby was left isn't carried over.
    controller->Advance(BrillianceLobbyProgressController::FlySeconds - 0.2f);
    EXPECT_EQ(Text(), "Brilliance 52") << "a new catch-up";
    EXPECT_TRUE(view->IsFlyShown());
    // A single step over the arrival, the count and the end of the wait must land in the same
    // place as many small ones: 62 shown and the hold gone.
    controller->Advance(BrillianceLobbyProgressController::CatchUpWaitSeconds);
    EXPECT_EQ(Text(), "Brilliance 62");
    EXPECT_FALSE(counter->DoNotUpdateCounter());
}

TEST_F(BrillianceLobbyProgressTest, PointsTheLevelsVipRewardShowedAreTakenWithoutACount) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    // The skip wins over the multiplier set on the next line: even with a gain of 10 and a VIP
    // multiplier of 2, the placement queues nothing. The balance is then taken at the next
    // Advance.
    counter->SetSkipAwardAnimation(true);
    vip->multiplier = 2;
    BackToLobby();
    EXPECT_TRUE(queue.first.empty()) << "the level's own VIP popup showed them";
    controller->Advance(0.1f);
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_EQ(Text(), "Brilliance 62");
    EXPECT_FALSE(counter->DoNotUpdateCounter());

    // The next way back plays nothing either: the skip was used once, and nothing was gained since.
    BackToLobby();
    ASSERT_EQ(queue.first.size(), 1u);
    EXPECT_NE(dynamic_cast<BrillianceLobbyAwardAction*>(queue.first[0].get()), nullptr);
    controller->Advance(5.0f);
    EXPECT_EQ(Text(), "Brilliance 62");
}

// A farm task or choice while the counter is enabled pays the campaign's points at once (a choice beyond the second
// the expensive one's, a re-choice nothing) and ends a won level's hold; nothing without a campaign or once disabled.
TEST_F(BrillianceLobbyProgressTest, AFarmTaskOrChoicePaysItsPointsAndEndsTheHold) {
    // The expected points are the fixture's campaign amounts: 3 for the task, 4 for choice number
    // 2 and 7 for number 3. The last case differs from the third only in its flag for a choice
    // made again, which brings the points down to 0.
    const struct {
        const char* name;
        std::function<void(IMessenger&)> send;
        std::int64_t points;
    } cases[] = {
        {"a task",
         [](IMessenger& m) {
             MessengerExtensions::Send(m, VistaraTaskCompletedMessage("Venice", "Harbor", "pier", false));
         },
         3},
        {"the second choice",
         [](IMessenger& m) {
             MessengerExtensions::Send(
                 m, VistaraChoiceSelectedMessage("Venice", "Harbor", "pier", 12, 2, false, 0, 0, nullptr));
         },
         4},
        {"the third choice",
         [](IMessenger& m) {
             MessengerExtensions::Send(
                 m, VistaraChoiceSelectedMessage("Venice", "Harbor", "pier", 13, 3, false, 0, 50, nullptr));
         },
         7},
        {"a re-choice",
         [](IMessenger& m) {
             MessengerExtensions::Send(
                 m, VistaraChoiceSelectedMessage("Venice", "Harbor", "pier", 13, 3, true, 0, 50, nullptr));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh hold, as the message before it ended the last one. The level's
        // 10 points are in the balance before it is read below, so the difference holds the
        // message's points alone.
        WinALevel();
        lobby = true;
        ASSERT_TRUE(counter->DoNotUpdateCounter());
        const std::int64_t before = campaign_->Balance();
        // The balance and the hold change within the send itself, before any Advance; only the
        // text has to wait for the next one. The choice made again pays 0 but still ends the hold.
        c.send(*messenger);
        EXPECT_EQ(campaign_->Balance() - before, c.points);
        EXPECT_FALSE(counter->DoNotUpdateCounter()) << "the counter follows the balance again";
        controller->Advance(0.1f);
        EXPECT_EQ(Text(), "Brilliance " + std::to_string(campaign_->Balance()));
    }

    const std::int64_t before = campaign_->Balance();
    running = false;
    cases[0].send(*messenger);
    running = true;
    EXPECT_EQ(campaign_->Balance(), before) << "no points without a running campaign";
    // The counter listens only while it is enabled. Turning it off and on again must leave one
    // subscription: a second one left behind would pay 6 here and not 3.
    view->GetGameObject()->SetActive(false);
    cases[0].send(*messenger);
    EXPECT_EQ(campaign_->Balance(), before) << "a disabled counter hears nothing";
    view->GetGameObject()->SetActive(true);
    cases[0].send(*messenger);
    EXPECT_EQ(campaign_->Balance() - before, 3) << "once enabled again, once";
}

// A reward's brilliance items reaching the counter's fly target count it up to the balance in 1 s at once, also
// over a won level's hold (which ends); other items, and a counter without a campaign, play nothing.
TEST_F(BrillianceLobbyProgressTest, ABrillianceRewardReachingTheCounterCountsItUpToTheBalanceAndEndsTheHold) {
    Pay(52);
    controller->Advance(0.1f);
    WinALevel();
    lobby = true;
    controller->Advance(0.1f);
    ASSERT_EQ(Text(), "Brilliance 52") << "held at what the player saw";

    // A reward of 20 points, in the campaign before its items fly.
    Pay(20);
    target->OnReached(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 20));
    EXPECT_FALSE(controller->IsCatchingUp()) << "coins are not counted here";
    // The count runs from 82 - 20 = 62 up to 82. The level's own 10 points are therefore shown at
    // once, and only the reward's 20 are counted. The last seen balance is already 82 at the
    // start, which leaves later ways back nothing to count.
    target->OnReached(SkuItem(Brilliance, 20));
    EXPECT_TRUE(controller->IsCatchingUp());
    EXPECT_FALSE(counter->DoNotUpdateCounter());
    EXPECT_EQ(counter->LastSeenBalance(), 82);
    // A step of no time draws the count's first value without moving it on.
    controller->Advance(0.0f);
    EXPECT_EQ(Text(), "Brilliance 62") << "from the balance less the reward, with no wait";
    controller->Advance(BrillianceLobbyProgressController::RewardCountSeconds / 2);
    EXPECT_EQ(Text(), "Brilliance 72");
    controller->Advance(BrillianceLobbyProgressController::RewardCountSeconds / 2);
    EXPECT_EQ(Text(), "Brilliance 82");
    EXPECT_FALSE(controller->IsCatchingUp());

    // The way back to the lobby finds nothing more to count.
    BackToLobby();
    controller->Advance(0.1f);
    EXPECT_FALSE(controller->IsCatchingUp());
    EXPECT_EQ(Text(), "Brilliance 82");

    running = false;
    target->OnReached(SkuItem(Brilliance, 5));
    EXPECT_FALSE(controller->IsCatchingUp());
}

// A VIP campaign multiplying brilliance points by more than 1 shows the points gained since the lobby was left in
// its double popup, and the counter takes them without a count; a multiplier of 1, or no gain, gives the award.
TEST_F(BrillianceLobbyProgressTest, AVipPlayerGetsTheDoublePopupOverThePointsAndOthersTheAward) {
    struct Case {
        std::optional<float> multiplier;
        bool won;
        bool vipPopup;
    };
    // The cases share one fixture, so the balance grows from 0 to 10, 20 and 30 and stays there
    // for the last one. This is why the checks work from the balance read in each pass.
    for (const Case& c :
         {Case{2, true, true}, Case{1, true, false}, Case{std::nullopt, true, false}, Case{2, false, false}}) {
        // Gives each case its own number in the trace: 21, 11, 1 and 20.
        SCOPED_TRACE(c.multiplier.value_or(0) * 10 + (c.won ? 1 : 0));
        vip->multiplier = c.multiplier;
        // Lets the counter settle on the current balance, so that the next gain is this case's
        // alone.
        controller->Advance(0.1f);
        const std::int32_t before = campaign_->Balance();
        if (c.won) {
            WinALevel();
        } else {
            lobby = false;
            counter->OnLobbyLeft(campaign_.get());
        }
        BackToLobby();
        ASSERT_EQ(queue.first.size(), 1u);
        const auto* popup = dynamic_cast<VipDoubleRewardPopupAction*>(queue.first[0].get());
        EXPECT_EQ(popup != nullptr, c.vipPopup);
        if (popup != nullptr) {
            // The popup holds the points as they were earned, 10, with the multiplier beside them;
            // they aren't doubled beforehand.
            EXPECT_EQ(popup->Reward().GetSkuAmount(Brilliance), 10);
            EXPECT_EQ(popup->Multiplier(), 2.0F);
            EXPECT_FALSE(popup->BlockInput());
            controller->Advance(0.1f);
            EXPECT_FALSE(controller->IsCatchingUp()) << "the popup showed the points";
            EXPECT_FALSE(counter->DoNotUpdateCounter());
            EXPECT_EQ(Text(), "Brilliance " + std::to_string(before + 10));
        } else {
            EXPECT_NE(dynamic_cast<BrillianceLobbyAwardAction*>(queue.first[0].get()), nullptr);
            controller->Advance(0.1f);
            // Without VIP doubling a won level plays the catch-up, and a lobby left with nothing
            // won plays none, even with a multiplier of 2.
            EXPECT_EQ(controller->IsCatchingUp(), c.won);
            controller->Advance(BrillianceLobbyProgressController::CatchUpWaitSeconds +
                                BrillianceLobbyProgressController::CountSeconds);
            EXPECT_EQ(Text(), "Brilliance " + std::to_string(campaign_->Balance()));
        }
        EXPECT_FALSE(controller->IsCatchingUp());
    }
}

// The counter's place is 180 high with a running campaign and 146 without one (its width kept), and the counter
// fades out over 0.2 s in the seasonal room and back in outside it, also while a catch-up is held.
TEST_F(BrillianceLobbyProgressTest, ThePlaceFollowsTheFeatureAndTheCounterFadesInTheSeasonalRoom) {
    const auto height = [&] { return view->_progressRect->SizeDelta().y; };
    const auto alpha = [&] { return view->_fadeCanvasGroup->Alpha(); };
    controller->Advance(0.1f);
    EXPECT_EQ(height(), 180.0f);
    EXPECT_EQ(view->_progressRect->SizeDelta().x, 300.0f);
    running = false;
    controller->Advance(0.1f);
    EXPECT_EQ(height(), 146.0f);
    running = true;
    controller->Advance(0.1f);
    EXPECT_EQ(height(), 180.0f);

    Pay(52);
    EXPECT_EQ(alpha(), 1.0f);
    seasonRoom = true;
    lobby = false;
    // Half of the 0.2 s fade gives 0.5. The next 0.15 s would take it below 0, so it stops there,
    // and on the way back 0.05 s gives 0.25.
    controller->Advance(0.1f);
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f) << "half way";
    controller->Advance(0.15f);
    EXPECT_EQ(alpha(), 0.0f);
    seasonRoom = false;
    lobby = true;
    controller->Advance(0.05f);
    EXPECT_NEAR(alpha(), 0.25f, 1e-4f);
    controller->Advance(1.0f);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(Text(), "Brilliance 52");
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

struct CounterPressCase {
    std::string name;
    bool online;
    bool leaderboard;
    std::vector<std::string> presses;
    // True when the press must leave at least one log entry; the entry's text isn't checked.
    bool logged;
};

// Gives the whole counter fixture a parameter, so each case presses a newly built counter.
class BrillianceCounterPressTable : public BrillianceLobbyProgressTest,
                                    public ::testing::WithParamInterface<CounterPressCase> {};

TEST_P(BrillianceCounterPressTable, APressOfTheCounterOpensTheLeaderboardOnlyOnline) {
    const CounterPressCase& c = GetParam();
    if (!c.leaderboard) {
        // Taken away after the controller was built, which works because the services struct is
        // shared with it.
        counterServices->OpenLeaderboard = nullptr;
    }
    online = c.online;
    ASSERT_TRUE(view->_mainAnimator);
    EXPECT_EQ(view->_mainAnimator->GetAnimator().CurrentStateName(), "");
    // The press is handled within the call, so no Advance is needed before the checks.
    view->_button->Press();
    EXPECT_EQ(view->_mainAnimator->GetAnimator().CurrentStateName(), BrillianceLobbyProgressView::ReactState)
        << "every press reacts";
    // Compares the whole list, so an extra call, a missing one or a wrong order fails.
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(!pressLog->entries.empty(), c.logged);
}

// Offline, the press stops at the message about the connection and doesn't send icon_clicked.
// Online, icon_clicked goes out before the leaderboard opens; without a leaderboard callback it
// still goes out, and the lack is logged. The names become part of the test names, where gtest
// allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Presses, BrillianceCounterPressTable,
                         ::testing::Values(CounterPressCase{"Offline", false, true, {"no internet"}, false},
                                           CounterPressCase{"Online",
                                                            true,
                                                            true,
                                                            {"icon_clicked Vistara/icon_clicked/BrilliancePoints",
                                                             "leaderboard Vistara/icon_clicked/BrilliancePoints"},
                                                            false},
                                           CounterPressCase{"OnlineWithoutALeaderboard",
                                                            true,
                                                            false,
                                                            {"icon_clicked Vistara/icon_clicked/BrilliancePoints"},
                                                            true}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Corvella::Tillora
