#pragma once

// The piggy's button in the lobby and on the end-of-level screens: the empty or full look, the fill, the coins
// text, the sale or coins ribbon, the locker, the coin effects and the counter; a click raises Pressed (the
// feature button view's). Every piece may be missing.
//
// - SetFull(isFull, isSale): `_emptyState` when not full, `_fullState` and a fill of 1 when full; `_saleRibbon`
//   with sale, `_coinsRibbon` without.
// - SetProgressFill(value): the fill amount _minClamp + (_maxClamp - _minClamp) * value, at once.
// - TweenProgressFill(value): the fill runs from where it is to that amount over `_fillSeconds` (`_tweenFill`);
//   at once without the tween layer, with the view inactive in the scene or no seconds. Either stops a fill tween
//   still running, so the fill ends at the last value asked for; the view's destruction stops it too.
// - SetCoinsText(coins, capacity): `_textFormat` with {0} the coins and {1} the capacity, grouped ("1,200").
// - PlayDirector(effect, seconds): with the view active in the scene, the effect plays its named state (a
//   PiggyBankButtonEffect on the effect's object) for its seconds, then is rewound and hidden; an object without
//   one shows for its seconds.
// - PlayCounterEffect(start, add, onFinished): the counter counts from start by add and then calls onFinished;
//   without a counter onFinished is called at once. The counter writes its count in the coins text's words (the
//   capacity of the last SetCoinsText), so the text reads "Piggy 1,150/2,000" on its way and at rest alike.
// - `_lobbyView` shows, when the view is enabled, exactly in the lobby (Vistara).
//
// Layout component "PiggyBankButtonView": the paths button, text, _locker, _emptyState, _fullState,
// _normalCoinEffect, _fullCoinEffect, _coinsCounter, _progressImageFill, _lobbyView, _saleRibbon, _coinsRibbon and
// the numbers _minClamp, _maxClamp, _normalCoinEffectSeconds, _fullCoinEffectSeconds, _fillSeconds, the text
// _textFormat. FitOnButton puts the view on a button of the game's layouts (resources/layouts/lobby.json's and
// level_complete.json's "PiggyBankButton"), finding its pieces by their names. Main thread only.

#include "ui/effects/UITextCounterEffect.h"
#include "ui/widgets/FeatureButtonView.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvella::Tillora {

class PiggyBankButtonView final : public Widgets::FeatureButtonView {
public:
    PiggyBankButtonView() = default;
    PiggyBankButtonView(const PiggyBankButtonView& other);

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
    float _fillSeconds = 0.4f;
    Engine::Tween _tweenFill;

    void SetFull(bool isFull, bool isSale);
    void SetProgressFill(float value);
    void TweenProgressFill(float value);
    bool IsFillTweening() const { return _tweenFill.IsActive(); }
    void SetCoinsText(std::int64_t coins, std::int64_t capacity);
    void SetLocked(bool locked);
    void PlayDirector(Engine::GameObject* effect, float seconds);
    void PlayCounterEffect(std::int64_t start, std::int64_t add, std::function<void()> onFinished);
    // Stops a count where it is (nothing is called); the label no longer runs by itself.
    void StopCounterEffect();
    // The debug entries: the empty or the full look without sale, the locker on or off.
    void DebugSetEmpty() { SetFull(false, false); }
    void DebugSetFull() { SetFull(true, false); }

    // The fill amount now (0 without an image).
    float Fill() const;
    bool IsShowingFull() const;
    bool IsShowingSale() const;

    // The text SetCoinsText writes for these coins and the capacity.
    std::string CoinsText(std::int64_t coins, std::int64_t capacity) const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

    // The names of a game button's pieces under the button: the label (with its counter effect), the fill, the
    // empty and full looks, the ribbons, the locker, the lobby's own look and the two coin effects.
    struct Pieces {
        static constexpr const char* Label = "Label";
        static constexpr const char* Fill = "Fill";
        static constexpr const char* Empty = "Empty";
        static constexpr const char* Full = "Full";
        static constexpr const char* CoinsRibbon = "CoinsRibbon";
        static constexpr const char* SaleRibbon = "SaleRibbon";
        static constexpr const char* Locker = "Locker";
        static constexpr const char* LobbyView = "LobbyView";
        static constexpr const char* NormalCoinEffect = "NormalCoinEffect";
        static constexpr const char* FullCoinEffect = "FullCoinEffect";
    };
    // The view on `button` (a button of the game's layouts), its coin effects playing their named states and its
    // text reading "Piggy <coins>/<capacity>"; the pieces the button lacks stay unset.
    static PiggyBankButtonView* FitOnButton(Engine::GameObject& button);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowLobbyLook();

    // The capacity the coins text was last written with (the counter's words take it).
    std::int64_t shownCapacity_ = 0;
};

} // namespace Corvella::Tillora
