// The weekly bonus's views outside its popup over the feature on a manual clock: the letter of a WeeklyBonusLetter
// item in the collect popup's grid (its shipped template) and the level screen's switcher with its counter, toggle
// and letter background, both read through the game's WeeklyBonusLetters; the lobby button's remote picture.

#include "RewardPopupsTestSupport.h"

#include "features/framework/FrameworkTestSupport.h"

#include "rewards/WeeklyBonusGameSwitcherController.h"
#include "rewards/WeeklyBonusSkuItemController.h"
#include "rewards/popups/WeeklyBonusButtonController.h"
#include "rewards/popups/WeeklyBonusLetters.h"
#include "rewards/popups/WelcomeBackGiftPopup.h"
#include "support/AnsweredImages.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/frontend/ScreenReader.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::WelcomeBackGiftPopup;

// Start puts this path in the campaign, and the tests expect it as the picture of a letter without
// an icon of its own, which means ids 3 to 9 and the placeholder.
constexpr const char* WeeklyLettersBackground = "weekly/word_game_letter_bg.png";
constexpr const char* WeeklyButtonIcon = "https://cdn.test/weekly/icon.png";

// Counts the toggle's state effect plays by their value.
class RecordedWeeklyEffect final : public Effects::BoolEffectVariants {
public:
    // Keeps each value in order instead of animating, so a test can compare a whole run of
    // presses, such as false then true.
    void Play(bool forward) override { played.push_back(forward); }
    std::vector<bool> played;
};

// Joins two halves: the popup scene of the base class and, in weekly, the feature's own services,
// clock, player and task queue. A test calls Start first, then awards letters or changes the
// segments, and reads the result from the views. The views never get the feature itself; they
// reach it through letters, which looks it up again at each call.
class WeeklyLetterViewsTest : public RewardPopupsTest {
protected:
    // The records and segments have to be in the services before Start, because the feature built
    // there initializes from them. The feature's segment is what LeaveWeeklySegment later takes
    // out, while segment 0 stays.
    WeeklyLetterViewsTest() {
        AppCatalog();
        weekly.services->Add<Data::IDataProvider>(weekly.records);
        weekly.segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}};
    }
    // The shared letters are static and hold a lambda over this fixture, so they would outlive the
    // test. Clearing them here, before the members go, keeps a later test from calling into a
    // destroyed object.
    ~WeeklyLetterViewsTest() override { WeeklyBonusSkuItemController::SetSharedLetters(nullptr); }

    // Nine letters to collect, W E B H O T S U N; B and O have icons of their own.
    void Start() {
        WeeklyBonusConfig config;
        config.letters.emplace();
        // Ids follow the order of the list and start at 1: B 1, O 2, N 3, U 4, S 5, T 6, H 7, E 8,
        // W 9. The tests use these numbers directly, so reordering the list changes what they
        // expect.
        std::int32_t id = 0;
        for (const char* letter : {"B", "O", "N", "U", "S", "T", "H", "E", "W"}) {
            ++id;
            config.letters->push_back(
                {id, letter,
                 id <= 2 ? std::optional<std::string>("weekly/letter_" + std::to_string(id) + ".png") : std::nullopt});
        }
        WeeklyBonusCampaignDto campaign;
        campaign.id = 1;
        campaign.s = std::vector<std::int32_t>{0};
        // One minute before the manual clock's present, so the campaign is already running when
        // the feature initializes.
        campaign.st = DateTimeUtility::ToUnixTimestamp(weekly.clock->UtcNow()) - 60;
        campaign.et = 0;
        campaign.ldp = std::vector<std::int32_t>{100};
        // The language comes first, then the sentence. All nine of its letters differ, which gives
        // the 9 in counters such as 4/9; a repeated letter would make the number of cells differ
        // from the number of distinct letters.
        campaign.set = {"en", "WEB HOT SUN"};
        campaign.wgb = WeeklyLettersBackground;
        campaign.iimg = WeeklyButtonIcon;
        config.c.emplace();
        config.c->push_back(campaign);
        weekly.records->Set("weeklyBonus", config);
        // Built only after the config is in the records, since initialization is what picks the
        // campaign up.
        feature = std::make_shared<WeeklyBonusFeature>(std::make_shared<FeatureContext>(weekly.services),
                                                       SkuCatalog::Default(), "");
        weekly.Pump(feature->InitializeAsync({}));
        // A failed assertion here ends Start only; the calling test goes on without a campaign.
        ASSERT_TRUE(feature->CurrentCampaign());
    }
    // The player leaves or joins the weekly bonus's players: the feature stops or runs again.
    void LeaveWeeklySegment() { weekly.segments->members = {{0, 0}}; }
    void JoinWeeklySegment() { weekly.segments->members = {{0, 0}, {WeeklyBonusFeature::FeatureSegment, 0}}; }
    // The amount given to WithAmount says which letter it is, not how many: Award(5) adds the one
    // letter S. Going through the inventory lets the feature learn of the letter as it does from a
    // level's reward.
    void Award(std::int32_t id) {
        weekly.player->Inventory().Add(SkusExtensions::WithAmount(SkuId::WeeklyBonusLetter, id),
                                       SkuTransactionContext("InGameReward", "Level", nullptr));
    }

    Features::Testing::FrameworkFixture weekly;
    // Dropping this pointer is how a test plays a game that holds no feature: the lambda in
    // letters then returns null.
    std::shared_ptr<WeeklyBonusFeature> feature;
    // What the game's views read: the feature held now (none once the test drops it).
    std::shared_ptr<const IWeeklyBonusLetters> letters =
        std::make_shared<Presentation::WeeklyBonusLetters>([this] { return feature; });
};

// --- the letter of a reward item

class WeeklySkuLetterTest : public WeeklyLetterViewsTest {
protected:
    // The grid item layouts and the popup's layout are registered on one loader before the manager
    // gets it, because the shipped template is built from both.
    WeeklySkuLetterTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        GridItemLayouts::Register(*loader);
        WelcomeBackGiftPopup::RegisterLayout(*loader, [this] {
            Presentation::WelcomeBackGiftPopupServices services;
            services.Assets = std::make_shared<SkuAssetData_SO>(
                std::vector<SkuAsset>{{SkuId::Hammer, "sku/Hammer", "Hammer"},
                                      {SkuId::WeeklyBonusLetter, "sku/WeeklyBonusLetter", "WeeklyBonusLetter"}},
                nullptr);
            services.Inventory = balances;
            return services;
        });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::welcome_back_gift, "welcome_back_gift_popup.json");
    }
    // The collect popup showing the bundle; its first grid item's letter controller.
    WeeklyBonusSkuItemController* ShowLetter(std::int64_t id) {
        EXPECT_TRUE(manager->Show(Popups::PopupID::welcome_back_gift,
                                  std::make_shared<WelcomeBackGiftPopupInData>(
                                      SkuBundle{Item(SkuId::Hammer, 1), Item(SkuId::WeeklyBonusLetter, id)})));
        // Gives the popup half a second to appear and fill its grid before its items are looked
        // up.
        RunFor(0.5);
        auto* popup =
            dynamic_cast<WelcomeBackGiftPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::welcome_back_gift));
        // Fatal assertions need a void function, so this one records the failure and returns null.
        // Callers have to check the pointer before they use it.
        if (popup == nullptr) {
            ADD_FAILURE() << "no collect popup";
            return nullptr;
        }
        for (const auto& item : popup->SkuGrid()) {
            // The hammer is in the same grid, so the letter is found by its SKU and not by its
            // position. An item may hold no SKU, which is why that is tested first.
            if (item->CurrentSku() && item->CurrentSku()->sku == SkuId::WeeklyBonusLetter) {
                return dynamic_cast<WeeklyBonusSkuItemController*>(
                    item->_genericUISkuItem->_weeklyBonusSkuItemController.Get());
            }
        }
        ADD_FAILURE() << "no letter item in the grid";
        return nullptr;
    }
    std::vector<std::string> Screen() const { return Engine::Frontend::ScreenReader::Read(*ui).lines; }
};

TEST_F(WeeklySkuLetterTest, ALetterItemShowsItsLetterOnItsPictureAndAnUnknownIdHidesTheView) {
    // The letter and picture are compared only when shown is true; reads is compared for every
    // case and has to equal a whole line of the screen.
    struct Case {
        const char* name;
        std::int64_t id;
        bool shown;
        const char* letter;
        const char* picture;
        const char* reads;
    };
    // Id 2 has an icon of its own, while id 9 has none and falls back to the campaign's
    // background. The placeholder shows a blank letter, so it reads the same line as the unknown
    // ids, and only the view's active flag tells them apart.
    const Case cases[] = {
        {"a letter with its own icon", 2, true, "O", "weekly/letter_2.png", "WeeklyBonusLetter O"},
        {"a letter without one: the in-level background", 9, true, "W", WeeklyLettersBackground, "WeeklyBonusLetter W"},
        {"the level reward's placeholder", WeeklyBonusFeature::PlaceholderLetter, true, " ", WeeklyLettersBackground,
         "WeeklyBonusLetter"},
        {"an unknown id", 99, false, "", "", "WeeklyBonusLetter"},
        {"another negative id", -1, false, "", "", "WeeklyBonusLetter"},
    };
    Start();
    WeeklyBonusSkuItemController::SetSharedLetters(letters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeeklyBonusSkuItemController* controller = ShowLetter(c.id);
        ASSERT_NE(controller, nullptr);
        // The holder and the view inside it are separate. The holder is active for any letter SKU,
        // even with id 99; the view is the part that goes when no letter is found.
        EXPECT_TRUE(controller->GetGameObject()->ActiveInHierarchy()) << "the item shows its letter holder";
        EXPECT_EQ(controller->WeeklyBonusItemId(), c.id);
        WeeklyBonusSkuItemView* view = controller->_view.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetGameObject()->ActiveSelf(), c.shown);
        EXPECT_THAT(Screen(), ::testing::Contains(c.reads)) << "the player reads the letter in the grid";
        if (c.shown) {
            EXPECT_EQ(view->_letterText->Text(), c.letter);
            EXPECT_EQ(controller->_imageLoader->ImageUrl(), c.picture);
        }
        // The same popup id is shown again in the next round, so this showing is closed and given
        // a second to finish first.
        manager->HidePopupByID(Popups::PopupID::welcome_back_gift, false);
        RunFor(1);
    }
}

TEST_F(WeeklySkuLetterTest, WithoutTheFeatureOrForAnotherSkuTheLetterStaysAway) {
    Start();
    // No letters handed to the views: the game's composition has not run or is gone.
    WeeklyBonusSkuItemController* controller = ShowLetter(2);
    ASSERT_NE(controller, nullptr);
    // Id 2 is a letter the running feature knows, so the missing shared letters are the only
    // reason for the hidden view.
    EXPECT_FALSE(controller->_view->GetGameObject()->ActiveSelf());
    manager->HidePopupByID(Popups::PopupID::welcome_back_gift, false);
    RunFor(1);

    WeeklyBonusSkuItemController::SetSharedLetters(letters);
    // The letters stay handed over from here on; only the player's segment changes, which
    // separates a stopped feature from one that was never connected.
    LeaveWeeklySegment();
    controller = ShowLetter(1);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->_view->GetGameObject()->ActiveSelf()) << "a disabled feature shows no letter";
    manager->HidePopupByID(Popups::PopupID::welcome_back_gift, false);
    RunFor(1);

    // The same feature object runs again without a new initialization, and id 1 reads B. This
    // shows that the segment alone had hidden the letter.
    JoinWeeklySegment();
    controller = ShowLetter(1);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->_view->_letterText->Text(), "B");
    // The same item drawn again for a hammer: the letter holder goes with the SKU.
    Engine::GameObject* item = controller->GetGameObject()->Parent()->Parent();
    // The item was reached by climbing two parents from the letter holder. If the template nests
    // the holder at another depth, that climb has to change with it.
    item->GetComponent<GenericUISkuItem>()->SetFromSkuAssets(SkuId::Hammer, 2, nullptr);
    EXPECT_FALSE(controller->GetGameObject()->ActiveSelf());
}

// --- the level screen's switcher

class WeeklySwitcherTest : public WeeklyLetterViewsTest {
protected:
    // Builds by hand what a level screen would hold. The view, button, icon, effect and counter
    // are on or under Toggle, while the controller later goes on the host. The view's object gets
    // switched off when the feature stops, and the controller must stay outside it to switch it on
    // again.
    WeeklySwitcherTest() {
        host = Engine::GameObject::Create("Switcher", canvasObject);
        host->AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject* toggle = Engine::GameObject::Create("Toggle", host);
        toggle->AddComponent<Engine::UI::RectTransform>();
        auto* image = toggle->AddComponent<Engine::UI::Image>();
        view = toggle->AddComponent<WeeklyGameSwitcherView>();
        view->_buttonSwitcher.Reset(toggle->AddComponent<Engine::UI::Button>());
        auto* icon = toggle->AddComponent<Presentation::ImageLoader>();
        // The loader and the image are on the same object, but the loader is still told which
        // image to fill.
        icon->SetImage(image);
        view->_buttonIconLoader.Reset(icon);
        effect = toggle->AddComponent<RecordedWeeklyEffect>();
        view->_stateEffect.Reset(effect);
        Engine::GameObject* counter = Engine::GameObject::Create("Counter", toggle);
        counter->AddComponent<Engine::UI::RectTransform>();
        view->_counterText.Reset(counter->AddComponent<Engine::UI::TextLabel>());
    }
    // Kept out of the constructor so that a test can start the feature and award letters first;
    // the first fill then counts them. The view and letters are set before any frame runs, and the
    // short run lets the controller do that fill.
    WeeklyBonusGameSwitcherController* Attach() {
        auto* controller = host->AddComponent<WeeklyBonusGameSwitcherController>();
        controller->_view.Reset(view);
        controller->letters = letters;
        RunFor(0.1);
        return controller;
    }
    std::string Counter() const { return view->_counterText->Text(); }

    Engine::GameObject* host = nullptr;
    WeeklyGameSwitcherView* view = nullptr;
    RecordedWeeklyEffect* effect = nullptr;
};

TEST_F(WeeklySwitcherTest, TheCounterCountsALandingLetterAfterTheDelayAndIgnoresOneReceivedBefore) {
    struct Case {
        const char* name;
        std::int64_t letter;
        std::int32_t amount;
        const char* later;
    };
    // Four of nine letters are in the inventory. Letter 5 is not among them, so it counts on top,
    // 4 + 1 = 5. Letter 2 is already one of the four and must not count twice. The last case names
    // no letter and adds nothing.
    const Case cases[] = {
        {"a new letter still flying", 5, 1, "5/9"},
        {"a letter received before", 2, 1, "4/9"},
        {"no letter", -1, 0, "4/9"},
    };
    Start();
    for (const std::int32_t id : {1, 2, 3, 4}) {
        Award(id);
    }
    WeeklyBonusGameSwitcherController* controller = Attach();
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Counter(), "4/9") << "filled at start";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves 5/9 on the label although letter 5 never enters the inventory, so
        // each case starts again from the true count.
        view->SetCounterText("4/9");
        // The delay is 0.5 s. The checks fall on both sides of it, at 0.3 s and at 0.7 s, while
        // the state turns on at once.
        controller->UpdateCounter(c.letter, 0.5f, c.amount);
        EXPECT_TRUE(view->State()) << "a landing letter turns the switcher on";
        RunFor(0.3);
        EXPECT_EQ(Counter(), "4/9") << "not before the delay";
        RunFor(0.4);
        EXPECT_EQ(Counter(), c.later);
    }
}

TEST_F(WeeklySwitcherTest, ShownOnlyWhileTheFeatureRunsAndItsToggleFlipsTheState) {
    Start();
    WeeklyBonusGameSwitcherController* controller = Attach();
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Counter(), "0/9");
    EXPECT_FALSE(effect->played.empty());
    // The first fill has already played the effect, so the record is emptied to leave just the two
    // presses.
    effect->played.clear();

    view->_buttonSwitcher->OnClick().Invoke();
    view->_buttonSwitcher->OnClick().Invoke();
    EXPECT_EQ(effect->played, (std::vector<bool>{false, true})) << "each press plays the state it flips to";
    EXPECT_TRUE(view->State());

    controller->LoadLetterBackground();
    // First means first in the config's list, which is B with its own icon. The sentence begins
    // with W, which has no icon and would have given the background.
    EXPECT_EQ(view->_buttonIconLoader->ImageUrl(), "weekly/letter_1.png") << "the first letter's picture";

    LeaveWeeklySegment();
    // Longer than the second within which the controller notices a change, so the result does not
    // depend on where in that interval the segment changed.
    RunFor(1.2);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "hidden within a second once the feature stops";
    const std::string before = Counter();
    // No letter has been received, so a running feature would count this one at once and read 1/9.
    controller->UpdateCounter(5, 0, 1);
    EXPECT_EQ(Counter(), before) << "no counter without the feature";

    JoinWeeklySegment();
    RunFor(1.2);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    // Differs from leaving the segment: there a feature is held but does not run, here the lookup
    // finds none.
    feature.reset();
    RunFor(1.2);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "no feature held";
}

// --- the lobby button's picture

class WeeklyButtonPictureTest : public WeeklyLetterViewsTest {
protected:
    // The lobby's button as the game makes it: caption, timer and the hidden icon.
    Presentation::WeeklyBonusButtonController* Attach() {
        holder = Engine::GameObject::Create("Holder", canvasObject);
        holder->AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject* view = Engine::GameObject::Create("WeeklyBonusButton", holder);
        view->AddComponent<Engine::UI::RectTransform>();
        view->AddComponent<Engine::UI::Button>();
        Engine::GameObject* caption = Engine::GameObject::Create("Caption", view);
        Engine::GameObject::Create("Label", caption)->AddComponent<Engine::UI::TextLabel>()->SetText("Weekly bonus");
        Engine::GameObject::Create("Timer", view)->AddComponent<Engine::UI::TextLabel>();
        icon = Engine::GameObject::Create("Icon", view);
        icon->AddComponent<Engine::UI::RectTransform>();
        // The icon starts with another sprite and hidden, so a test can tell the campaign's
        // picture from what was there before.
        icon->AddComponent<Engine::UI::Image>()->SetSprite("sku/Coins");
        icon->SetActive(false);
        auto* controller = holder->AddComponent<Presentation::WeeklyBonusButtonController>();
        Presentation::WeeklyBonusButtonServices services;
        services.Feature = [this] { return feature; };
        services.Images = images;
        // The services go in before the view. The tests count one request right after Attach, with
        // no frame in between, so the load has to start inside these calls.
        controller->SetServices(std::move(services));
        controller->SetView(view);
        return controller;
    }
    // Frames, and the loads' continuations on the main thread's queue.
    void Settle() {
        // A continuation run from the queue may need a frame, or queue a further step, before the
        // icon changes. Several rounds let such a chain finish.
        for (int round = 0; round < 3; ++round) {
            weekly.queue.Pump();
            RunFor(0.05);
        }
    }
    std::string Picture() const { return icon->GetComponent<Engine::UI::Image>()->Sprite(); }

    // Requests stay open until the test calls Answer or Fail with their index, which lets it look
    // at the button while a load is still running.
    std::shared_ptr<Testing::AnsweredImages> images =
        std::make_shared<Testing::AnsweredImages>(Testing::AnsweredImages::EndsWhenCancelled::Yes);
    Engine::GameObject* holder = nullptr;
    Engine::GameObject* icon = nullptr;
};

TEST_F(WeeklyButtonPictureTest, TheCampaignsPictureLoadsInTheBackgroundOnceAndAFailedReloadKeepsIt) {
    Start();
    Presentation::WeeklyBonusButtonController* controller = Attach();
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(images->requests.size(), 1u) << "asked for as the button finds the feature";
    EXPECT_EQ(images->requests[0]->id.Id(), "weekly_bonus_icon");
    EXPECT_EQ(images->requests[0]->id.GetUrl(), WeeklyButtonIcon);
    EXPECT_EQ(images->requests[0]->priority, AsyncActionPriority::Background);
    EXPECT_EQ(images->requests[0]->timeout, std::chrono::nanoseconds::zero()) << "no time-out";
    EXPECT_FALSE(icon->ActiveSelf()) << "nothing shows before the picture arrives";
    feature->Changed().Raise();
    EXPECT_EQ(images->requests.size(), 1u) << "a change while it loads asks for nothing more";

    const auto first = images->Answer(0, "weekly_icon_first");
    Settle();
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(Picture(), images->requests[0]->answer.Task().Result()->Sprite()->CatalogName());
    const std::string shown = Picture();
    feature->Changed().Raise();
    EXPECT_EQ(images->requests.size(), 1u) << "held: a change asks for nothing more";

    // Released (the button goes): a later change loads it again; that load fails and the picture stays.
    controller->ReleaseImage();
    // One disposal shows that the button owned the picture and gave it back exactly once; the
    // change raised next then has nothing held and must ask again.
    EXPECT_EQ(first->disposals, 1) << "the held picture is given back";
    feature->Changed().Raise();
    ASSERT_EQ(images->requests.size(), 2u);
    images->Fail(1);
    Settle();
    EXPECT_EQ(Picture(), shown) << "a failed load keeps the previous picture";
    EXPECT_TRUE(icon->ActiveSelf());
}

TEST_F(WeeklyButtonPictureTest, TheButtonsEndGivesUpARunningLoadOrReleasesTheHeldPicture) {
    Start();
    Attach();
    // Request 0 has not been answered yet, so the button goes in the middle of its load.
    Engine::Object::Destroy(holder);
    Settle();
    EXPECT_TRUE(images->requests[0]->wasCancelled) << "the running load is given up";

    // A new holder and button over the same image source. The request list keeps growing, so this
    // button's load has index 1.
    Attach();
    ASSERT_EQ(images->requests.size(), 2u);
    const auto held = images->Answer(1, "weekly_icon");
    Settle();
    // Still held while the button lives, so the single disposal below can come only from
    // destroying it.
    EXPECT_EQ(held->disposals, 0);
    Engine::Object::Destroy(holder);
    Settle();
    EXPECT_EQ(held->disposals, 1) << "released with the button";
}

} // namespace
} // namespace Corvella::Tillora::Testing
