// The non-blocking reward popup laying out a 6-item reward (copies of the item template in the grid's cells, each
// item's target, flight and counter call, the showing's sequence) when shown (goal: under 200 us), and a fly
// target looked up in the registry (goal: under 50 ns). The hide and its frames run outside the timing.

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "rewards/popups/NonBlockingRewardPopup.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Corvella;
using Tillora::SkuId;
using Tillora::SkuItem;

// The step for the untimed frames that settle the scene and finish a hide.
constexpr float FrameSeconds = 1.0f / 60.0f;

SkuItem Item(SkuId sku, std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(sku), amount);
}

// A canvas with a popup manager, the reward popup and one fly target, built in code. The
// constructor wires the popup fully before the manager's Init, and both benchmarks build their own
// scene outside the timed loop.
struct RewardScene {
    RewardScene() {
        // The runtime comes first because the UI system and the tweens are both set up on it,
        // before any game object is created.
        runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("rewards_popups"));
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        Engine::EngineTweens::Install(*runtime);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        manager = Engine::GameObject::Create("PopupManager", canvas)->AddComponent<Popups::PopupManager>();
        auto services = std::make_shared<Popups::PopupServices>();
        services->popupManager.Reset(manager);
        // The environment is installed through a static call and so outlives this scene unless
        // cleared; the destructor installs null for that reason.
        Popups::PopupEnvironment::Install(services);

        Engine::GameObject* go = Engine::GameObject::Create("Reward", manager->GetGameObject());
        go->AddComponent<Engine::UI::RectTransform>()->Stretch();
        // The popup object is inactive while its component is added and its fields are filled, and
        // the scene does not activate it afterwards; showing it is left to the manager.
        go->SetActive(false);
        go->AddComponent<Engine::UI::CanvasGroup>();
        popup = go->AddComponent<Tillora::Presentation::NonBlockingRewardPopup>();
        popup->animType = Popups::AnimType::Fade;
        // With no animation time to wait for, a few frames after each hide are enough, and the
        // fade adds nothing to the figures.
        popup->animDuration = 0;
        auto* grid = Engine::GameObject::Create("Grid", go)->AddComponent<Tillora::CustomGrid>();
        // One cell for each of the six items in the timed reward. A larger reward in the benchmark
        // needs this count, the sku list and the check on the item count changed together.
        for (int i = 0; i < 6; ++i) {
            Engine::GameObject* cell = Engine::GameObject::Create("Cell", grid->GetGameObject());
            cell->AddComponent<Engine::UI::RectTransform>();
            grid->_cells.emplace_back(cell);
        }
        popup->_defaultGrid.Reset(grid);
        Engine::GameObject* item = Engine::GameObject::Create("Item", go);
        item->AddComponent<Engine::UI::RectTransform>();
        // The template stays inactive, as it serves only as the source for the items laid out in
        // the cells.
        item->SetActive(false);
        Engine::GameObject* amount = Engine::GameObject::Create("Amount", item);
        amount->AddComponent<Engine::UI::RectTransform>();
        auto* templateItem = item->AddComponent<Tillora::Presentation::SimpleSKUGridItem>();
        templateItem->_amountText.Reset(amount->AddComponent<Engine::UI::TextLabel>());
        Tillora::Presentation::SkuAmountDisplaySettings settings;
        settings.ForSkus = skus;
        templateItem->_amountDisplaySettings.push_back(settings);
        popup->_universalSkuItemPrefab.Reset(templateItem);
        std::vector<Tillora::SkuAsset> assets;
        for (const SkuId sku : skus) {
            assets.push_back({sku, "sku", "sku"});
        }
        popup->services.Assets = std::make_shared<Tillora::SkuAssetData_SO>(std::move(assets), nullptr);
        // A reference into the manager's list: it is filled at once, as another entry added to the
        // list could leave it dangling. The entry must be complete before the manager's Init.
        Popups::PopupInfo& entry = manager->popupInfos.emplace_back();
        entry.popupId = Popups::PopupID::non_blocking_reward_popup;
        entry.popup.Reset(popup);
        popup->Initialize(Popups::PopupID::non_blocking_reward_popup);
        manager->Init();

        Engine::GameObject* hud = Engine::GameObject::Create("Hud", canvas);
        hud->AddComponent<Engine::UI::RectTransform>();
        // The target is added while its object is inactive, so its sku list is already set when
        // the object is activated below.
        hud->SetActive(false);
        target = hud->AddComponent<Tillora::SKUFlyTargetUI>();
        target->_skuTypes = skus;
        hud->SetActive(true);
        for (int i = 0; i < 3; ++i) {
            runtime->RunFrame(FrameSeconds);
        }
    }
    // The order matters: the popup services are withdrawn first, then the UI system goes before
    // the runtime it was built on, and the tweens are uninstalled last. Members would be destroyed
    // only after this body, so leaving the resets to them would put the uninstall ahead of both.
    ~RewardScene() {
        Popups::PopupEnvironment::Install(nullptr);
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // Declared first, so it is constructed before the other members and destroyed after them;
    // console output stays silenced through the whole setup and teardown.
    Engine::LogHandlerScope console{std::make_shared<Bench::SilentConsole>()};
    // Shared by the amount settings, the asset list and the fly target, and the same six skus as
    // in the timed reward. An item added to that reward belongs here as well.
    std::vector<SkuId> skus{SkuId::Coins, SkuId::Shovel, SkuId::Lives, SkuId::Hammer, SkuId::BombH, SkuId::Fireworks};
    std::unique_ptr<Engine::EngineRuntime> runtime;
    std::unique_ptr<Engine::UI::UISystem> ui;
    // Plain pointers to objects made through the engine; the scene does not delete them, and they
    // must not be used once the runtime has been reset.
    Engine::GameObject* canvas = nullptr;
    Popups::PopupManager* manager = nullptr;
    Tillora::Presentation::NonBlockingRewardPopup* popup = nullptr;
    Tillora::SKUFlyTargetUI* target = nullptr;
};

void BM_NonBlockingRewardPopupLaysOutSixItems(benchmark::State& state) {
    RewardScene scene;
    for (auto _ : state) {
        // Built anew for each pass because Show takes it by move, so its construction is part of
        // the measured time.
        auto inData = std::make_shared<Tillora::NonBlockingRewardPopupInData>(
            Tillora::SkuBundle{Item(SkuId::Coins, 10), Item(SkuId::Shovel, 1), Item(SkuId::Lives, 30),
                               Item(SkuId::Hammer, 1), Item(SkuId::BombH, 2), Item(SkuId::Fireworks, 3)},
            false);
        const bool shown = scene.manager->Show(Popups::PopupID::non_blocking_reward_popup, std::move(inData));
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        // Checked with the timer stopped. A popup that was refused or laid out incompletely would
        // look faster than it is, so the run ends with an error instead.
        if (!shown || scene.popup->Items().size() != 6) {
            state.SkipWithError("the popup did not lay the six items out");
            break;
        }
        // The popup has to be hidden again before the next pass can show it; the three frames let
        // the hide run through.
        scene.popup->Hide(true);
        for (int i = 0; i < 3; ++i) {
            scene.runtime->RunFrame(FrameSeconds);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NonBlockingRewardPopupLaysOutSixItems)->Unit(benchmark::kMicrosecond);

void BM_FlyTargetRegistryLookup(benchmark::State& state) {
    RewardScene scene;
    SkuId sku = SkuId::Hammer;
    for (auto _ : state) {
        // Makes the compiler treat the key as unknown on every pass, so the lookup cannot be
        // folded or moved out of the loop. Hammer is one of the skus the scene's target lists.
        benchmark::DoNotOptimize(sku);
        Tillora::SKUFlyTargetUI* found = Tillora::SKUFlyTargetUI::Find(sku);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FlyTargetRegistryLookup);

} // namespace
