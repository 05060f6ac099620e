#pragma once

// The piggy's button in the lobby and on the end-of-level screens: the empty or full look, the fill, the coins
// text, the sale or coins ribbon, the locker, the coin effects and the counter; a click raises Pressed (the
// feature button view's). Every piece may be missing.
//
// - SetFull(isFull, isSale): `_emptyState` when not full, `_fullState` and a fill of 1 when full; `_saleRibbon`
//   with sale, `_coinsRibbon` without.
// - SetProgressFill(value): the fill amount _minClamp + (_maxClamp - _minClamp) * value.
// - SetCoinsText(coins, capacity): `_textFormat` with {0} the coins and {1} the capacity, grouped ("1,200").
// - PlayDirector(effect, seconds): with the view active in the scene, the effect's object shows and is hidden
//   again after its seconds.
// - PlayCounterEffect(start, add, onFinished): the counter counts from start by add and then calls onFinished;
//   without a counter onFinished is called at once.
// - `_lobbyView` shows, when the view is enabled, exactly in the lobby (Vistara).
//
// Layout component "PiggyBankButtonView": the paths button, text, _locker, _emptyState, _fullState,
// _normalCoinEffect, _fullCoinEffect, _coinsCounter, _progressImageFill, _lobbyView, _saleRibbon, _coinsRibbon and
// the numbers _minClamp, _maxClamp, _normalCoinEffectSeconds, _fullCoinEffectSeconds, the text _textFormat. Main
// thread only.

#include "ui/effects/UITextCounterEffect.h"
#include "ui/widgets/FeatureButtonView.h"

#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Tillora {

class PiggyBankButtonView final : public Widgets::FeatureButtonView {
public:
    PiggyBankButtonView() = default;
    PiggyBankButtonView(const PiggyBankButtonView& other) = default;

    Engine::ObjectPtr<Engine::GameObject> _locker;
    Engine::ObjectPtr<Engine::GameObject> _emptyState;
    Engine::ObjectPtr<Engine::GameObject> _fullState;
    Engine::ObjectPtr<Engine::GameObject> _normalCoinEffect;
    Engine::ObjectPtr<Engine::GameObject> _fullCoinEffect;
    float _normalCoinEffectSeconds = 1.0f;
    float _fullCoinEffectSeconds = 1.0f;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinsCounter;
    Engine::ObjectPtr<Engine::UI::Image> _progressImageFill;
    float _minClamp = 0.0f;
    float _maxClamp = 1.0f;
    Engine::ObjectPtr<Engine::GameObject> _lobbyView;
    Engine::ObjectPtr<Engine::GameObject> _saleRibbon;
    Engine::ObjectPtr<Engine::GameObject> _coinsRibbon;
    std::string _textFormat = "{0}";

    void SetFull(bool isFull, bool isSale);
    void SetProgressFill(float value);
    void SetCoinsText(std::int64_t coins, std::int64_t capacity);
    void SetLocked(bool locked);
    void PlayDirector(Engine::GameObject* effect, float seconds);
    void PlayCounterEffect(std::int64_t start, std::int64_t add, std::function<void()> onFinished);
    // The debug entries: the empty or the full look without sale, the locker on or off.
    void DebugSetEmpty() { SetFull(false, false); }
    void DebugSetFull() { SetFull(true, false); }

    // The fill amount now (0 without an image).
    float Fill() const;
    bool IsShowingFull() const;
    bool IsShowingSale() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
