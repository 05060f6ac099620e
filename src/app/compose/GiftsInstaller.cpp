/*
 * Puts the gifts offered around a word-game level into the game: the reward placement, the two
 * gift popups, and the gift that flies over the board. GiftSourceServices gathers what a gift
 * source needs, and AttachLevelScreen builds three sources from it, draws their views in code and
 * hands both to a controller run by a component under the level screen. The level's HUD reaches
 * that component through a shared holder, which is filled when a screen is attached and emptied
 * when it is released. The callbacks hold the game weakly and look up its features when called, so
 * they give nothing, or do nothing, once the game has gone.
 */
#include "app/compose/GiftsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IGamePopups.h"

#include "app/CodeBuiltUi.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/PopupTemplates.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "backend/images/IImageLoader.h"
#include "events/gifts/screens/GiftPopups.h"
#include "events/gifts/screens/InGameFlyingGiftController.h"
#include "events/gifts/screens/InLevelGiftSources.h"
#include "events/gifts/screens/InstallGiftRewardAction.h"
#include "events/gifts/screens/LevelGiftRunner.h"
#include "events/gifts/screens/LevelGiftViews.h"
#include "platform/android/AppStoreSheet.h"
#include "platform/engine/Color.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemBrowser.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "save/SaveManager.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/game/ForwardingWordGameHud.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/hints/HintController.h"

#include <cstdio>

namespace Corvella::App {

namespace {

using CodeBuiltUi::Box;
using CodeBuiltUi::Label;

// ListPopups lists these keys beside the popup IDs they belong to, so a changed key has to match
// the layout that popup is registered under.
constexpr const char* X2PopupLayoutKey = "rv_gift_x2_popup";
constexpr const char* InstallPopupLayoutKey = "install_for_reward_popup";

std::shared_ptr<FeatureComposition> FeaturesOf(const std::weak_ptr<PlayGame>& weak) {
    // The lock holds the game for the length of the lookup. The result is null once the game has
    // gone and may be null while it stands, so callers test it before use.
    const auto game = weak.lock();
    return game ? game->Features()->ComposedFeatures() : nullptr;
}

// The generic reward popup over the reward: the common reward text, no body, collected by itself, no delays.
Tillora::UiActionPtr RewardPresentation(const Tillora::SkuBundle& reward, std::shared_ptr<Tillora::Placement> placement,
                                        Tillora::FunnelPtr funnel) {
    return std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
        reward, std::move(placement), std::move(funnel), std::string(), std::string(), true, 0.0f, -1.0f);
}

// The same presentation as RewardPresentation, but with no placement behind it, for rewards handed
// straight to RunNow.
std::shared_ptr<Tillora::PlacementAction> RewardAction(const Tillora::SkuBundle& reward, Tillora::FunnelPtr funnel) {
    return std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
        reward, nullptr, std::move(funnel), std::string(), std::string(), true, 0.0f, -1.0f);
}

// Runs an action at once on the game's placements (nothing once the game has gone).
void RunNow(const std::weak_ptr<PlayGame>& weak, std::shared_ptr<Tillora::PlacementAction> action) {
    // The game is locked for the whole call, so it can't be destroyed while the action is being
    // invoked. Without placements the action is dropped, not queued for later.
    if (const auto game = weak.lock(); game && game->Data()->Placements()) {
        game->Data()->Placements()->InvokeImmediate(std::move(action));
    }
}

// The gift sources' services over the composed features; `started`: the session's start.
Tillora::InLevelGiftServices GiftSourceServices(GameInstall& install, MonotonicTime started) {
    const auto features = FeaturesOf(install.Game());
    // The conditional yields a temporary shared pointer, and binding it to a const reference keeps
    // it alive to the end of the function. It is null without composed features, and then Ads
    // below is null as well.
    const auto& videoGift = features ? features->InGameRVGiftFeature() : nullptr;
    const std::weak_ptr<PlayGame> weak = install.Game();
    Tillora::InLevelGiftServices services;
    services.VideoGift = videoGift;
    services.InstallGift = features ? features->InGameInstallGiftFeature() : nullptr;
    services.Ads = videoGift ? videoGift->Ads() : nullptr;
    services.Clock = install.Facts().Clock;
    services.Analytics = install.Game() ? install.Game()->Data()->Analytics() : nullptr;
    // RunNow gets the weak pointer, so a source that outlives the game presents nothing instead of
    // holding the game alive.
    services.PresentReward = [weak](const Tillora::SkuBundle& reward) {
        RunNow(weak, RewardAction(reward, Funnel::Create("InGameRVGift", "watch_button",
                                                         std::string(Tillora::InGameRVGiftFeature::FeatureTag))));
    };
    // The answer for a source used outside a level, as the farm's is. AttachLevelScreen replaces
    // it before it builds the level's sources.
    services.OutsideLevel = [] { return true; };
    services.SecondsFromStart = [clock = install.Facts().Clock, started] {
        // Monotonic time does not jump when the device's date is changed. With a start at 100 s
        // and a reading of 160 s the answer is 60.0; without a clock it stays 0.
        return clock ? std::chrono::duration<double>(clock->Monotonic() - started).count() : 0.0;
    };
    services.OpenInstallPopup = [weak](std::shared_ptr<Tillora::InGameInstallGiftCampaign> campaign) {
        auto inData = std::make_shared<Tillora::InstallForRewardPopupInData>(std::move(campaign));
        RunNow(weak, std::make_shared<Popups::PopupAction>(
                         Popups::PopupID::install_for_reward_popup, std::move(inData), nullptr,
                         Funnel::Create("WordGame", "button_clicked",
                                        std::string(Tillora::InGameInstallGiftFeature::FeatureTag)),
                         true));
    };
    services.NewEventId = [random = install.Facts().Random] {
        // Room for 32 hexadecimal digits and the terminating null.
        char text[33];
        // Two separate statements fix the order of the draws, which function arguments would leave
        // open. Without a random source both halves are 0, and the id is then 32 zeros each time.
        const std::uint64_t high = random ? random->NextUInt64() : 0;
        const std::uint64_t low = random ? random->NextUInt64() : 0;
        // Zero padding keeps each half at 16 digits, so the length never varies: high 1 and low
        // 255 give "000000000000000100000000000000ff". The casts make the arguments match %llx
        // whatever type std::uint64_t is on the platform.
        std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                      static_cast<unsigned long long>(low));
        return std::string(text);
    };
    // The mode of the level's sources; MakeFarmVideoGiftSource puts its own in its place.
    services.GameMode = [] { return std::string("WordGame"); };
    return services;
}

// The level HUD's flying gift handed to the gift runner of the level screen that stands.
class FlyingGiftHud final : public Tillora::ForwardingWordGameHud {
public:
    FlyingGiftHud(std::shared_ptr<Tillora::IWordGameHud> inner,
                  std::shared_ptr<Engine::ObjectPtr<Tillora::InLevelGiftRunner>> runner)
        : ForwardingWordGameHud(std::move(inner)), runner_(std::move(runner)) {}

    void RunFlyingGift() override {
        // The wrapped HUD does its own part first, whether or not a gift runner stands.
        Inner().RunFlyingGift();
        if (Tillora::InLevelGiftRunner* runner = runner_ ? runner_->Get() : nullptr) {
            runner->RunFlyingGift();
        }
    }

private:
    // The holder is shared with the installer, not the runner itself. A HUD made before the screen
    // is attached therefore finds the runner set later, and sees it gone as soon as the installer
    // clears the holder.
    std::shared_ptr<Engine::ObjectPtr<Tillora::InLevelGiftRunner>> runner_;
};

// Keeps two things between the phases: the holder of the current level screen's gift runner, and
// the session's start, which InitFeatures sets and AttachLevelScreen passes on to the sources.
class GiftsInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        registrations.Add("InstallGiftRewardAction", [weak](Tillora::PlacementCollection& collection) {
            Tillora::InstallGiftRewardServices services;
            // Looked up when asked, so the placement can be registered without the features being
            // composed yet.
            services.Feature = [weak]() -> std::shared_ptr<Tillora::InGameInstallGiftFeature> {
                const auto features = FeaturesOf(weak);
                return features ? features->InGameInstallGiftFeature() : nullptr;
            };
            services.Presentation = RewardPresentation;
            Tillora::InstallGiftRewardAction::RegisterPlacements(collection, std::move(services));
        });
    }

    void InitFeatures(GameInstall& install) override {
        // Taken before the early return below, because the level's sources count from it even when
        // there is no install gift feature.
        started_ = install.Facts().Clock ? install.Facts().Clock->Monotonic() : MonotonicTime{};
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto& feature = features ? features->InGameInstallGiftFeature() : nullptr;
        if (!feature) {
            return;
        }
        const std::weak_ptr<PlayGame> weak = game;
        // The feature is reached through the game, so its callback holds the game weakly; a strong
        // pointer here could keep the game alive through its own feature. Without a save manager
        // the call does nothing.
        feature->SetSaveNow([weak] {
            if (const auto held = weak.lock(); held && held->Data()->Saves()) {
                held->Data()->Saves()->SaveLocal({}, true);
            }
        });
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        auto services = std::make_shared<Tillora::InstallForRewardPopupServices>();
        services->Feature = [weak]() -> std::shared_ptr<Tillora::InGameInstallGiftFeature> {
            const auto features = FeaturesOf(weak);
            return features ? features->InGameInstallGiftFeature() : nullptr;
        };
        services->Clock = install.Facts().Clock;
        services->Messenger = install.Facts().Messenger;
        // The image loader is asked of the root at each call and not kept, so the popup services
        // do not prolong its life.
        services->Images = []() -> std::shared_ptr<Assets::IImageLoader> {
            AM* root = AM::AliveInstance();
            return root ? root->GetService<Assets::IImageLoader>() : nullptr;
        };
        services->OpenLink = [](const std::string& link, const std::string& package) {
            // The device's store takes its own links (its sheet); any other opens in the browser.
            if (!Engine::AppStoreSheet::Open(link, package)) {
                Engine::SystemBrowser::OpenURL(link);
            }
        };
        services->PresentReward = [weak](const Tillora::SkuBundle& reward) {
            RunNow(weak,
                   RewardAction(reward, Funnel::Create("install_for_reward_popup", "app_installed",
                                                       std::string(Tillora::InGameInstallGiftFeature::FeatureTag))));
        };
        // Wraps the listing handed in instead of replacing it. The old function is moved into the
        // capture before the new one is assigned, and it runs first, so popups listed earlier keep
        // their place ahead of these two. It may be empty, hence the check.
        popups = [inner = std::move(popups), services](Engine::UI::UILayoutLoader& loader,
                                                       std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::RvGiftX2Popup::Register(loader);
            Tillora::InstallForRewardPopup::Register(loader, services);
            listed.push_back({Popups::PopupID::rv_gift_x2_popup, X2PopupLayoutKey});
            listed.push_back({Popups::PopupID::install_for_reward_popup, InstallPopupLayoutKey});
        };
    }

    void AddLevelScreenServices(GameInstall&, Tillora::WordGameServices& services) override {
        // The HUD already in the services becomes the inner one, so whatever was wrapped around it
        // before stays in the chain.
        services.Hud = std::make_shared<FlyingGiftHud>(services.Hud, runner_);
    }

    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        Engine::GameObject* root = view ? view->Root() : nullptr;
        const auto features = FeaturesOf(install.Game());
        // Everything below relies on this check: the balloon's hide time, for one, is read from
        // the clock without another test. When it returns here the holder is left as it was.
        if (root == nullptr || !features || !install.Facts().Clock) {
            return;
        }
        const auto& videoGift = features->InGameRVGiftFeature();
        const std::weak_ptr<PlayGame> weak = install.Game();
        // The callbacks below end up in objects that hang under this view's own root, so a strong
        // pointer would let the level screen keep itself alive.
        const std::weak_ptr<LevelScreenView> level = view;

        Tillora::InLevelGiftServices services = GiftSourceServices(install, started_);
        // These two answers must be set before the three sources are built from the struct.
        services.OutsideLevel = [] { return false; };
        services.LevelConfigId = [level]() -> std::optional<std::string> {
            const auto held = level.lock();
            const Tillora::WordGame* game = held ? held->Game() : nullptr;
            // The level is read at each call, so the id follows the level being played: configId
            // 417 gives "417", and between levels, or with the view gone, there is none.
            const auto running = game != nullptr ? game->CurrentLevel() : std::nullopt;
            if (!running) {
                return std::nullopt;
            }
            return std::to_string(running->configId);
        };
        const auto balloon = std::make_shared<Tillora::BalloonGiftSource>(services);
        const auto popup = std::make_shared<Tillora::X2PopupGiftSource>(services);
        const auto installSource = std::make_shared<Tillora::InstallGiftSource>(services);

        // The views: the gift that flies over the board and the sticky balloon's button.
        Engine::GameObject* area = Box("FlyingGift", root, {0.5f, 0.5f}, {0, 0}, {1080, 900});
        // The area stays inactive while its views and the runner are put together; the last line
        // of this method turns it on.
        area->SetActive(false);
        auto* giftView = area->AddComponent<Tillora::InGameRVGiftView>();
        Engine::GameObject* gift = Box("Gift", area, {0.5f, 0.5f}, {0, 0}, {240, 200});
        gift->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1.0f, 0.55f, 0.75f, 1.0f});
        giftView->gift.Reset(gift);
        giftView->kindText.Reset(Label("Kind", gift, "Gift", 30, {0, 60}, {240, 50}));
        Engine::GameObject* timer = Box("Timer", gift, {0.5f, 0.5f}, {0, 10}, {240, 50});
        giftView->timer.Reset(timer);
        giftView->timerText.Reset(Label("Time", timer, "", 30, {0, 0}, {240, 50}));
        Engine::GameObject* watch = Box("Watch", gift, {0.5f, 0.5f}, {0, -55}, {200, 70});
        watch->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.3f, 0.68f, 0.33f, 1.0f});
        auto* watchButton = watch->AddComponent<Engine::UI::Button>();
        giftView->button.Reset(watchButton);
        Engine::UI::TextLabel* watchText = Label("Label", watch, "Watch", 30, {0, 0}, {200, 70});
        // Hides the gift but not the area, because the runner's component sits on the area and has
        // to remain on an active object while no gift is showing.
        gift->SetActive(false);

        Engine::GameObject* stickyHost = Box("StickyGift", area, {1, 0.5f}, {-140, -300}, {200, 120});
        auto* sticky = stickyHost->AddComponent<Tillora::InGameRVGiftStickyView>();
        Engine::GameObject* stickyObject = Box("Button", stickyHost, {0.5f, 0.5f}, {0, 0}, {200, 120});
        stickyObject->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1.0f, 0.55f, 0.75f, 1.0f});
        auto* stickyButton = stickyObject->AddComponent<Engine::UI::Button>();
        sticky->button.Reset(stickyButton);
        Label("Label", stickyObject, "Gift", 30, {0, 0}, {200, 120});
        stickyHost->SetActive(false);

        const auto drawn = std::make_shared<Tillora::LevelFlyingGiftView>(
            giftView, sticky, watchText, [installSource]() -> std::string {
                // Asked when the text is needed, since the install source's campaign may change or
                // be absent; without one the name is empty.
                const auto& campaign = installSource->Campaign();
                return campaign ? campaign->ApplicationName() : std::string();
            });

        Tillora::FlyingGiftHost host;
        host.IsBoardQuiet = [level] {
            const auto held = level.lock();
            Tillora::WordGame* game = held ? held->Game() : nullptr;
            Tillora::BoardQuietFacts facts;
            facts.LevelInProgress = game != nullptr && game->IsLevelInProgress();
            // Leaving here also guards the rest: past this point the game, and the view that holds
            // it, are known to be present.
            if (!facts.LevelInProgress) {
                return false;
            }
            const Tillora::Presentation::LetterWheel* wheel = game->GetLetterWheel();
            facts.WheelDragged =
                wheel != nullptr && wheel->CurrentState() == Tillora::Presentation::LetterWheel::State::Selecting;
            if (const Tillora::TouchTimeTracker* touches = game->GetTouchTimeTracker()) {
                // With the scaled time at 50.0 and the last touch at 47.5 this is 2.5 seconds.
                // Without a touch tracker the struct's default stands.
                facts.SecondsSinceLastTouch = Engine::Time::ScaledTime() - touches->LastTouchTime;
            }
            if (const Lexiweave::HintController* hints = held->HintController()) {
                facts.HintAimed = hints->IfHintUsing();
            }
            IGamePopups* popups = FoundGamePopups();
            facts.PopupOpen = popups != nullptr && popups->HasActivePopups();
            return Tillora::IsBoardQuiet(facts);
        };
        host.OpenX2Popup = [weak, popup, messenger = install.Facts().Messenger](Tillora::IInLevelGiftSource&) {
            // The popup's data refers to the source weakly, so an open popup doesn't keep the
            // source of a released level alive. The source passed in is ignored: this popup works
            // with the X2 source made above.
            auto inData =
                std::make_shared<Tillora::RvGiftX2PopupInData>(std::weak_ptr<Tillora::IFlyingGiftController>(popup));
            auto funnel = Funnel::Create("WordGame", "RVGift", std::string(Tillora::InGameRVGiftFeature::FeatureTag));
            inData->Funnel = funnel;
            // The funnel was copied into the popup's data first, so moving it here leaves the
            // data's copy intact.
            RunNow(weak, std::make_shared<Tillora::RvGiftX2PopupAction>(std::move(inData), nullptr, std::move(funnel),
                                                                        messenger));
        };
        // Stored in the player preferences because the controller is made anew with each attached
        // level screen, while the priority has to carry over from one level to the next; it is 0
        // until first set.
        host.Priority = [] { return Engine::PlayerPrefs::GetInt(Tillora::InGameFlyingGiftController::PriorityKey, 0); };
        host.SetPriority = [](std::int32_t value) {
            Engine::PlayerPrefs::SetInt(Tillora::InGameFlyingGiftController::PriorityKey, value);
        };
        host.StickyDelay = [videoGift] { return videoGift ? videoGift->GetStickyDelay() : 0; };
        host.BalloonHidden = [videoGift, clock = install.Facts().Clock] {
            if (videoGift) {
                videoGift->SetBalloonHideTime(clock->UtcNow());
            }
        };
        const auto controller = std::make_shared<Tillora::InGameFlyingGiftController>(
            drawn, install.Facts().Clock, std::move(host), balloon, popup, installSource);
        auto* runner = area->AddComponent<Tillora::InLevelGiftRunner>();
        // The runner gets its controller before the holder publishes it and before the area goes
        // active, so a flying gift asked for through the HUD never meets a runner that is not set
        // up.
        runner->Setup(controller, install.Facts().Messenger, watchButton, stickyButton);
        runner_->Reset(runner);
        area->SetActive(true);
    }

    // Empties the holder but keeps it: HUDs already made share it, and the next screen's runner
    // goes into the same one.
    void ReleaseLevelScreen(GameInstall&) override { runner_->Reset(nullptr); }

    // Covers a game that ends while a level screen is still attached; clearing an empty holder
    // again changes nothing.
    void Release(GameInstall&) override { runner_->Reset(nullptr); }

private:
    std::shared_ptr<Engine::ObjectPtr<Tillora::InLevelGiftRunner>> runner_ =
        std::make_shared<Engine::ObjectPtr<Tillora::InLevelGiftRunner>>();
    MonotonicTime started_{};
};

} // namespace

std::shared_ptr<Tillora::IFlyingGiftController> MakeFarmVideoGiftSource(GameInstall& install) {
    Tillora::InLevelGiftServices services = GiftSourceServices(install, MonotonicTime{});
    // The source keeps the shared default of being outside a level and has no level to name, so
    // the mode is the one answer replaced here.
    services.GameMode = [] { return std::string("Vistara"); };
    return std::make_shared<Tillora::X2PopupGiftSource>(std::move(services));
}

std::unique_ptr<GameInstaller> MakeGiftsInstaller() {
    return std::make_unique<GiftsInstaller>();
}

} // namespace Corvella::App
