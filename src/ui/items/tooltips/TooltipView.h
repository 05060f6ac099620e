#pragma once

// The gift tooltip bubble: a two-way effect shows and hides it (its true variant shows), and Setup hands the
// bundle to its grid. TooltipView refreshes the grid's layout after showing; SeasonalItemTooltipView (the
// farm map's farm and seasonal-room entries) does not.
//
// Layout components "TooltipView" and "SeasonalItemTooltipView": paths tooltipShowBool (a BoolEffectVariants),
// gridView (the grid of the same kind).

#include "ui/items/tooltips/TooltipGridView.h"

#include "platform/engine/Behaviour.h"
#include "ui/effects/BoolEffectVariants.h"

namespace Corvella::Tillora {

template <typename TGrid> class TooltipViewBase : public Engine::Behaviour {
public:
    Engine::ObjectPtr<Effects::BoolEffectVariants> tooltipShowBool;
    Engine::ObjectPtr<TGrid> gridView;

    void Setup(const SkuBundle* giftBundle) {
        if (TGrid* grid = gridView.Get()) {
            grid->Setup(giftBundle);
        }
    }
    virtual void Transition(bool show) = 0;
    virtual void Show() = 0;
    void Hide() { Play(false); }

protected:
    void Play(bool show) {
        if (Effects::BoolEffectVariants* effect = tooltipShowBool.Get()) {
            effect->Play(show);
        }
    }
    void OnCloned(const Engine::CloneMap& map) override {
        Behaviour::OnCloned(map);
        tooltipShowBool.Reset(map.Remap(tooltipShowBool.Get()));
        gridView.Reset(map.Remap(gridView.Get()));
    }
};

class TooltipView : public TooltipViewBase<TooltipGridView> {
public:
    // The true variant, then the grid's layout refresh.
    void Show() override {
        Play(true);
        if (TooltipGridView* grid = gridView.Get()) {
            grid->UpdateUI();
        }
    }
    void Transition(bool show) override {
        if (show) {
            Show();
        } else {
            Play(false);
        }
    }
};

class SeasonalItemTooltipView : public TooltipViewBase<SeasonalItemTooltipGridView> {
public:
    void Show() override { Play(true); }
    void Transition(bool show) override { Play(show); }
};

} // namespace Corvella::Tillora
