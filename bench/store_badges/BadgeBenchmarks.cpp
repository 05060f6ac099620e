// One refresh of the lobby's badges (goal: under 20 µs): the store button's badge watching the store page with
// the personal offer as additional page (six options each, none marked for the lobby, so that every page is
// read to its end) and a rolling shop of four slots without a free offer.

#include "common/BenchRuntime.h"
#include "store/badges/BadgeSupport.h"
#include "store/badges/UIBadgeMenuController.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using Corvella::Tillora::Testing::BadgePage;
using Corvella::Tillora::Testing::BadgeSourcesFixture;

void BM_LobbyBadgeRefresh(benchmark::State& state) {
    auto runtime = std::make_unique<Engine::EngineRuntime>(Bench::RuntimeOptions("store_badges"));
    BadgeSourcesFixture sources;
    sources.SetPages(
        {BadgePage(100, PaymentPageTypes::Store, false, 6), BadgePage(102, PaymentPageTypes::PO, false, 6)});
    sources.SetRollingSlots({MultiPromotionOfferType::Soft, MultiPromotionOfferType::Hard,
                             MultiPromotionOfferType::VideoReward, MultiPromotionOfferType::Soft});
    Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
    Engine::GameObject* button = Engine::GameObject::Create("StoreButton", lobby);
    auto* badge = button->AddComponent<UIBadge>();
    badge->saleBadgeObject.Reset(Engine::GameObject::Create("Sale", button));
    badge->saleBudgeText.Reset(
        Engine::GameObject::Create("Text", badge->saleBadgeObject.Get())->AddComponent<Engine::UI::TextLabel>());
    badge->_freeBadge.Reset(Engine::GameObject::Create("Free", button));
    badge->_additionalPageTypes = {PaymentPageTypes::PO};
    badge->sources = sources.sources;
    auto* menu = lobby->AddComponent<UIBadgeMenuController>();
    menu->uiBadges = {Engine::ObjectPtr<UIBadge>(badge)};
    for (auto _ : state) {
        menu->UpdateBadges();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LobbyBadgeRefresh);

} // namespace
