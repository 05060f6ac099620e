// UI layout files as the screens load them: read and built into a template tree (with the effects, the scene
// parts they drive, the farm location effects, the widgets, the SKU item views, the store cards and their pass
// items, the reward item pieces and grid items, the stamp card popup and its slots, tooltips, small popups, the choices
// popup with its tiles, the design points views, the location reward popup, the story layer and its popups, the booster
// bar and its popups, the boosters-purchasing popup and its offers, the daily chase's, the three-parted promotion's,
// the saga's and the challenge center's popups as components), copied into a live canvas, laid out and run for a
// few frames (effects that start by themselves play). A layout that is refused leaves nothing behind in the scene.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "ads/presentation/AdsPopups.h"
#include "challenges/center/views/ChallengeMainPopup.h"
#include "challenges/center/views/ChallengeNotificationPopup.h"
#include "challenges/center/views/ChallengeTutorialPopup.h"
#include "challenges/collections/views/CollectebleMessagePopup.h"
#include "challenges/collections/views/CollectionEventRewardPopup.h"
#include "challenges/collections/views/CollectionPopup.h"
#include "challenges/collections/views/CollectionRewardPopup.h"
#include "challenges/collections/views/CollectionsAlbumPopup.h"
#include "challenges/collections/views/CollectionsInfoPopup.h"
#include "dailypuzzle/screens/DailyWordCalendarLayouts.h"
#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/gifts/screens/GiftPopups.h"
#include "events/saga/screens/SagaLockScreenPopup.h"
#include "events/saga/screens/SagaMainPopup.h"
#include "events/views/EventViewLayouts.h"
#include "farm/popups/FarmNavigationPopup.h"
#include "farm/popups/FarmPopupsLayouts.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "promotions/popups/RollingPuzzlePopup.h"
#include "promotions/popups/ThreePartedPromotionPopup.h"
#include "promotions/popups/XPartedPromotionPopup.h"
#include "rewards/popups/NonBlockingRewardPopup.h"
#include "rewards/popups/StampCardPopup.h"
#include "rewards/popups/VipRewardPopup.h"
#include "rewards/popups/WeeklyBonusPopup.h"
#include "rewards/popups/WelcomeBackGiftPopup.h"
#include "store/boosters/BoostersPurchasingPopup.h"
#include "store/bundles/StoreBundleLayouts.h"
#include "store/popups/OpenStoreButton.h"
#include "store/popups/PiggyBank2Popup.h"
#include "store/popups/PiggyBankButtonView.h"
#include "store/popups/StorePopup.h"
#include "store/popups/SubscriptionOfferPopup.h"
#include "story/scene/StoryLayouts.h"
#include "support/BuildPaths.h"
#include "tasks/choices/ChoicesLayouts.h"
#include "tasks/choices/DesignPointsLayouts.h"
#include "tasks/choices/LocationRewardLayouts.h"
#include "tasks/lobby/LobbyTaskPopupLayouts.h"
#include "tasks/seasonal/SeasonalLayouts.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/location/LocationEffectLayouts.h"
#include "ui/items/bundles/ItemLayouts.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/items/popups/SmallPopupLayouts.h"
#include "ui/items/tooltips/TooltipLayouts.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/widgets/WidgetLayouts.h"
#include "wordgame/boosters/BoosterBarLayout.h"
#include "wordgame/boosters/Boosters_Tooltip_Popup.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/dailychase/DailyChaseLayouts.h"
#include "wordgame/endlevel/EndLevelCelebrationPopup.h"
#include "wordgame/endlevel/EndLevelPopupLayouts.h"
#include "wordgame/endlevel/LevelCompletedPopup.h"
#include "wordgame/levelrush/LevelRushLayouts.h"
#include "wordgame/popups/LevelFailedPopupLayouts.h"
#include "wordgame/popups/StartLevelPopupLayouts.h"
#include "wordgame/screen/NewTilePopup.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace Corvella;
using namespace Corvella::Engine;

namespace {

// One engine world shared by all inputs of the process: the runtime, the UI system, a canvas to
// hang copies on and a loader with its layout components registered. Building it is far more work
// than running one input, so it is built once. The price is that each input has to leave the scene
// as it found it, because whatever stays behind is still there for the next one.
struct Scene {
    Scene() {
        const std::filesystem::path folder = Fuzz::ScratchFolder();
        EngineRuntimeOptions options;
        // Time and randomness come from a manual clock and a fixed seed, so they do not vary from
        // one process to the next. The generator is seeded once for the scene and not per input,
        // so draws made for one input move the sequence on for those after it.
        options.clock = std::make_shared<ManualClock>();
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder / "data";
        options.temporaryCachePath = folder / "cache";
        options.streamingAssetsPath = folder / "shipped";
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        // The order matters: the UI system is built on the runtime and the tweens are installed
        // into it, so the runtime has to exist first.
        runtime = std::make_unique<EngineRuntime>(options);
        ui = std::make_unique<UI::UISystem>(*runtime);
        EngineTweens::Install(*runtime);
        // The loader is a member with no initializer here, so it is already constructed when this
        // body starts. Registrations belong in this constructor, before the first template is
        // loaded; a new layout component needs its line here for inputs to reach it. Where a
        // registration takes collaborators, it mostly gets nullptr or an empty value, so the
        // components have to cope without the game's services.
        Effects::EffectLayouts::Register(loader);
        Widgets::WidgetLayouts::Register(loader);
        Effects::LocationEffectLayouts::Register(loader);
        Tillora::ItemLayouts::Register(loader, nullptr);
        Tillora::TooltipLayouts::Register(loader);
        Tillora::GridItemLayouts::Register(loader);
        Tillora::EventViewLayouts::Register(loader);
        Tillora::SmallPopupLayouts::Register(loader);
        Tillora::DesignPointsLayouts::Register(loader);
        Tillora::LocationRewardLayouts::Register(loader);
        Tillora::ChoicesLayouts::Register(loader, {});
        Story::StoryLayouts::Register(loader);
        Lexiweave::BoosterBarLayout::Register(loader);
        Lexiweave::BuyBoostersByCoinsPopup::Register(loader, {});
        Tillora::BoostersPurchasingPopup::Register(loader, {});
        Lexiweave::Boosters_Tooltip_Popup::Register(loader, nullptr);
        Tillora::LevelFailedPopupLayouts::Register(loader, nullptr);
        Tillora::StartLevelPopupLayouts::Register(loader, nullptr, nullptr);
        Tillora::Presentation::NonBlockingRewardPopup::RegisterLayout(loader, nullptr);
        Tillora::Presentation::WelcomeBackGiftPopup::RegisterLayout(loader, nullptr);
        Tillora::Presentation::VipRewardPopup::RegisterLayout(loader, nullptr);
        Tillora::Presentation::StampCardPopup::RegisterLayout(loader);
        Tillora::Presentation::WeeklyBonusPopup::RegisterLayout(loader);
        Tillora::StoreBundleLayouts::Register(loader, nullptr);
        // The one registration given a real folder: it points at the resources directory set by
        // the build, not at the scratch folder that holds the other paths.
        Tillora::StorePopup::RegisterLayout(loader, std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts");
        Tillora::PiggyBank2Popup::RegisterLayout(loader);
        Tillora::PiggyBankButtonView::RegisterLayout(loader);
        Tillora::SubscriptionOfferPopup::RegisterLayout(loader);
        Tillora::OpenStoreButton::RegisterLayout(loader);
        Tillora::SeasonalLayouts::Register(loader, nullptr);
        Tillora::SharedPopupLayouts::RegisterAll(loader, nullptr);
        Tillora::FarmPopupsLayouts::Register(loader, {}, {});
        Tillora::Presentation::EndLevelPopupLayouts::Register(loader, {});
        Tillora::LevelCompletedPopup::RegisterLayout(loader, nullptr);
        Tillora::EndLevelCelebrationPopup::RegisterLayout(loader, nullptr);
        Tillora::Presentation::NewTilePopup::Register(loader, nullptr);
        Tillora::LobbyTaskPopupLayouts::Register(loader, nullptr);
        Tillora::LobbyTaskPopupLayouts::RegisterTaskPopups(loader, nullptr);
        Tillora::FarmNavigationPopup::RegisterFarmsTab(loader, nullptr);
        Tillora::Presentation::DailyWordCalendarLayouts::Register(loader, nullptr);
        Tillora::Presentation::DailyChaseLayouts::Register(loader, nullptr, nullptr);
        Tillora::Presentation::BeesForRvPopup::RegisterLayout(loader, {});
        Tillora::Presentation::LevelRushLayouts::Register(loader, nullptr, nullptr, nullptr);
        Tillora::ThreePartedPromotionPopup::RegisterLayout(loader);
        Tillora::XPartedPromotionPopup::RegisterLayout(loader);
        Tillora::RollingPuzzlePopup::RegisterLayout(loader);
        Tillora::SagaMainPopup::RegisterLayout(loader);
        Tillora::SagaLockScreenPopup::RegisterLayout(loader);
        Tillora::CollectionRewardPopup::RegisterLayout(loader, nullptr);
        Tillora::CollectionsInfoPopup::RegisterLayout(loader, nullptr);
        Tillora::CollectebleMessagePopup::RegisterLayout(loader);
        Tillora::CollectionsAlbumPopup::RegisterLayout(loader, nullptr);
        Tillora::CollectionPopup::RegisterLayout(loader, nullptr);
        Tillora::CollectionEventRewardPopup::RegisterLayout(loader, nullptr);
        Tillora::Presentation::PuzzleAdventureLayouts::Register(loader);
        Tillora::ChallengeMainPopup::Register(loader, nullptr);
        Tillora::ChallengeNotificationPopup::Register(loader);
        Tillora::ChallengeTutorialPopup::Register(loader, nullptr);
        Tillora::RvGiftX2Popup::Register(loader);
        // Made before the first count of root objects, so the canvas is part of every baseline and
        // never looks like a leftover.
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<UI::Canvas>();
        // A single path that each input overwrites, so the scratch folder does not grow with the
        // number of runs.
        layoutFile = folder / "layout.json";
    }

    // The UI system goes before the runtime it was built on. Member order alone would give that
    // too, but the tweens are uninstalled last, after the runtime is gone, and that needs the
    // explicit resets.
    ~Scene() {
        ui.reset();
        runtime.reset();
        EngineTweens::Uninstall();
    }

    // The measure for leftovers: compared before and after an input. It counts top-level objects,
    // so something parented to the canvas does not change it.
    std::size_t Roots() const { return runtime->RootObjects().size(); }

    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UI::UISystem> ui;
    // Not owned: the destructor does not delete it, and it must not be used once the runtime is
    // reset.
    GameObject* canvasObject = nullptr;
    std::filesystem::path layoutFile;
    UI::UILayoutLoader loader;
};

} // namespace

// Takes one input through the whole path: file, template, copy, frames, removal. Only the load
// sits in a try block, so a framework exception is an accepted answer there and nowhere else; one
// thrown while copying, laying out or running frames leaves this function and counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Comes before the scene, so it is already in effect while the registrations run on the first
    // input.
    Fuzz::QuietConsole();
    static Scene scene;
    {
        // The braces close the stream, and so flush it, before the loader opens the file.
        // Truncating matters because the path is reused: 10 bytes written after a 500-byte input
        // must leave 10 bytes, not the old tail. Binary mode keeps the bytes unchanged on every
        // platform.
        std::ofstream out(scene.layoutFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Taken before the load, so the template itself counts as a leftover if it survives to the
    // end.
    const std::size_t roots = scene.Roots();
    GameObject* layoutTemplate = nullptr;
    try {
        layoutTemplate = scene.loader.LoadTemplate(scene.layoutFile);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        // One frame passes before the count, so that removals which wait for a frame can take
        // place.
        scene.runtime->RunFrame(0.1f);
        Fuzz::Check(scene.Roots() == roots, "a refused layout left objects in the scene");
        return 0;
    }
    // The null test comes first, which keeps IsTemplate from being called on a null pointer.
    Fuzz::Check(layoutTemplate != nullptr && layoutTemplate->IsTemplate(), "a layout built into no template");
    // The copy goes under the canvas while the template stays a separate object, so both have to
    // be destroyed below.
    GameObject* live = GameObject::Instantiate(*layoutTemplate, scene.canvasObject);
    // Lays the copy out once before the first of the frames below.
    scene.ui->UpdateLayout();
    // Eight steps of 0.1 advance the engine by 0.8 in all while the copy is alive.
    for (int frame = 0; frame < 8; ++frame) {
        scene.runtime->RunFrame(0.1f);
    }
    // Destroyed at once, not at a later frame, so the frames below already run without the copy
    // and the template.
    Object::DestroyImmediate(live);
    Object::DestroyImmediate(layoutTemplate);
    // What the effects left pending must not reach the destroyed objects.
    for (int frame = 0; frame < 8; ++frame) {
        // Eight steps of 0.5 make 4.0, five times what the copy lived through, so delayed work due
        // within that span comes up here and not during the next input.
        scene.runtime->RunFrame(0.5f);
    }
    // The baseline is read afresh for each input, so a leftover is reported for the input that
    // caused it.
    Fuzz::Check(scene.Roots() == roots, "a copied layout was not removed with its objects");
    return 0;
}
