#pragma once

// SKU item views on the UI stand-in with the engine's tween layer, for the tooltips and item grids: the item
// views of the SKU item tests plus probe effects.

#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/BoolEffectVariants.h"
#include "ui/effects/EffectTestSupport.h"
#include "ui/items/sku/SkuItemTestSupport.h"

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class TooltipTest : public SkuItemTest {
protected:
    TooltipTest() : tweens(Engine::EngineTweens::Install(*runtime)) {}
    ~TooltipTest() override {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    Effects::Testing::ProbeEffect* Probe(const std::string& tag, Engine::GameObject* parent) {
        return Engine::GameObject::Create(tag, parent)->AddComponent<Effects::Testing::ProbeEffect>(&journal, tag);
    }
    // A show/hide pair whose variants are the probes "show" and "hide".
    Effects::BoolEffectVariants* ShowHide(Engine::GameObject* parent) {
        auto* variants = Engine::GameObject::Create("ShowHide", parent)->AddComponent<Effects::BoolEffectVariants>();
        variants->trueEffect.Reset(Probe("show", parent));
        variants->falseEffect.Reset(Probe("hide", parent));
        return variants;
    }
    std::size_t Count(const std::string& entry) const {
        std::size_t n = 0;
        for (const auto& line : journal) {
            n += line.rfind(entry + "@", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            Frame(0.01f);
        }
    }
    static SkuItem Item(SkuId sku, std::int64_t amount) { return SkuItem(static_cast<std::uint16_t>(sku), amount); }

    Engine::TweenManager& tweens;
    std::vector<std::string> journal;
};

} // namespace Corvella::Tillora::Testing
