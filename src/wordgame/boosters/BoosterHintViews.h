#pragma once

// The three booster buttons with views of their own. The fireworks view plays the fireworks when its booster
// announces them and hands the reveal back after the volley (37 frames at 30 frames a second), freeing the
// button when it ends (68 frames). The magic-wand view flies the wand to the board and hands the reveal back when
// it lands (after `_wandFlyDuration`; a cancel drops the flight). The woodpecker view keeps the scene object its
// booster's bird flies from.

#include "wordgame/boosters/UIHint.h"

#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace Corvella::Lexiweave {

class UIFireworksHint : public UIHint {
public:
    static constexpr float FrameRate = 30;
    static constexpr float RevealFrame = 37;
    static constexpr float EndFrame = 68;

    UIFireworksHint() = default;
    UIFireworksHint(const UIFireworksHint& other) : UIHint(other), _speed(other._speed) {}

    float _speed = 1;

    void OnAnimStarted(std::function<void()> continuation);

protected:
    void OnHintSetUp() override;
    void OnDestroy() override;

private:
    EventSubscription animStarted_;
    Engine::Tween reveal_;
    Engine::Tween end_;
};

class UIMagicWandHint : public UIHint {
public:
    UIMagicWandHint() = default;
    UIMagicWandHint(const UIMagicWandHint& other) : UIHint(other), _wandFlyDuration(other._wandFlyDuration) {}

    float _wandFlyDuration = 2;

    void OnAnimStarted(std::function<void()> continuation, std::vector<Tillora::WordBoardCell*> cells);
    void OnHintUsed(Tillora::SkuId sku) override;
    void OnHintCanceled() override;
    void KillAndClear() override;

protected:
    void OnHintSetUp() override;
    void OnDestroy() override;

private:
    EventSubscription animStarted_;
    Engine::Tween animWait_;
};

class UIPeckerHint : public UIHint {
public:
    UIPeckerHint() = default;
    UIPeckerHint(const UIPeckerHint& other) : UIHint(other), _peckerObjectParent(other._peckerObjectParent) {}

    Engine::ObjectPtr<Engine::GameObject> _peckerObjectParent;

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Lexiweave
