#pragma once

// The strip of letter tiles above the letter wheel: it shows the word being spelled and then the outcome the
// level screen asks for: the correct letters fly one by one to their cells (0.04 s apart), a wrong word
// shakes the strip and blanks its tiles, a word already found fades it, a bonus word sends coins out of the
// tiles (0.08 s apart), and in Chinese levels the whole strip flies to the word on the board.
//
// Refilling (SetSelectedLetters) cancels a running shake, the Chinese flight and the strip's tweens, shows
// the panel, sends SelectedLettersMessage(true) and gives tile i the i-th UTF-16 unit of the text (reversed
// for a right-to-left language; characters beyond the tiles are not shown); an empty text hides the tiles
// and fades the strip out (SelectedLettersMessage(false)).
//
// Missing references skip the steps that need them. Delays: the wrong-word shake, the tiles' vanishing and
// the bonus clearing run as routines of their components (they end with them); the fade-outs after a
// correct word are delayed calls of the tween layer on game time that a refill does not cancel; the Chinese
// flight starts 0.4 s later on unscaled time. Main thread only.

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IMessenger.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/BaseEffect.h"
#include "ui/widgets/DefaultFlySystem.h"
#include "wordgame/screen/ISoundPlayer.h"
#include "wordgame/screen/SelectedLetterUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class SelectedLetters : public Engine::UI::UIBehaviour, public Engine::UI::ITextPresentable {
public:
    static constexpr float ShakeAmount = 10;
    static constexpr float ShakeAnimDuration = 0.05f;
    static constexpr float FlightStagger = 0.04f;
    static constexpr float CoinStagger = 0.08f;
    static constexpr float WrongPanelFadeDelay = 0.245f;
    static constexpr float ChineseFlightDelay = 0.4f;

    SelectedLetters() = default;
    SelectedLetters(const SelectedLetters&) = delete;
    SelectedLetters& operator=(const SelectedLetters&) = delete;

    // Scene references and settings.
    Engine::ObjectPtr<Engine::GameObject> container;
    Engine::ObjectPtr<Engine::UI::RectTransform> animationContainer;
    Engine::ObjectPtr<Engine::UI::Canvas> CanvasGrid;
    // The bonus-word piggy, shaken by the piggy shakes.
    Engine::ObjectPtr<Engine::GameObject> ExtraWords;
    Engine::ObjectPtr<Engine::UI::Image> panel;
    Engine::ObjectPtr<Widgets::DefaultFlySystem> bonusCoins;
    Engine::ObjectPtr<Effects::BaseEffect> LettersPiggyPath;
    Engine::ObjectPtr<Effects::BaseEffect> LettersContainerFade;
    float TimeToShowCorrect = 1;
    float ChineseMoveTime = 1.5f;
    std::vector<Engine::ObjectPtr<SelectedLetterUI>> LetterObjects;
    // Instead of listing the tiles, a scene may give a template and a count: when the strip wakes without
    // tiles, it makes `tileCount` inactive copies of the template in `container`.
    Engine::ObjectPtr<SelectedLetterUI> tileTemplate;
    std::int32_t tileCount = 0;

    // Services (each may be absent: no message, left-to-right, silent).
    void SetMessenger(std::shared_ptr<IMessenger> messenger) { messenger_ = std::move(messenger); }
    void SetLocalization(std::shared_ptr<const Localization::ILocalizationProvider> localization) {
        localization_ = std::move(localization);
    }
    void SetSoundPlayer(std::shared_ptr<ISoundPlayer> sounds) { sounds_ = std::move(sounds); }

    void SetSelectedLetters(const std::string& text);
    // Records the board's cell height (0 is recorded as 1).
    void SetSelectedLettersScale(float height);
    // Tile i prepares its flying copy towards targets[i] (targets beyond the tiles are ignored).
    void SetCorrectCharacterTargets(const std::vector<Engine::Transform*>& targets, float sizeY);
    void PlayCorrectCharactersToBoard();
    // `position` is the world centre of the word on the board.
    void SetCorrectChinese(const std::string& text, Engine::Vector3 position);
    void SetWrong();
    void SetAlreadyFound(bool shake);
    void ClearSelectedLetters();
    void ShowBonusWordFoundEffect();
    void SetCorrect();
    void SetExtraWordCoin() { SetExtraWord(0, true); }
    void SetExtraWord(std::int32_t lettersCount, bool playCoinAnim);
    void ShakePigHorizontal();
    void ShakePigUp();
    void PlayExtraWordFoundSound();
    void FadeOutContainer();
    void FadePanel(bool enable, float delay);
    void DestroySelected();
    // Lays out CanvasGrid's rectangle and the animation holder at once (the holder with the grid when it lies
    // inside the grid's tree). A rebuild that finds the screen's layout and structure as the previous one left
    // them does nothing: the layout is already what it would make.
    void UiRebuild();
    void KillAndClear();

    float LetterHeightStored() const noexcept { return letterHeightStored_; }
    bool NeedClearAfterAnimation() const noexcept { return needClearAfterAnimation_; }
    void SetNeedClearAfterAnimation(bool value) noexcept { needClearAfterAnimation_ = value; }
    Engine::GameObject* ChineseSelectedObject() const { return chineseSelectedObject_.Get(); }
    const Engine::Tween& ShakeTween() const noexcept { return shakeTween_; }

    // For a text-only screen: the visible tiles' characters as one line (nothing while none is visible).
    std::vector<std::string> PresentText() const override;

protected:
    void Awake() override;
    void OnDestroy() override { KillAndClear(); }

private:
    std::vector<std::string> SplitForDisplay(const std::string& text, bool allowRightToLeft) const;
    bool IsRightToLeftLanguage() const;
    void ClearTiles();
    void StopStripAnimations();
    void SendShown(bool shown);
    void InvokeFadeOutContainer(float delay);
    void ShakePiggy(Engine::Vector3 strength);
    void PlaySound(Audio::AudioIndex id);

    // The screen's layout as one moment saw it: the root canvas's count of layout changes, the changes made
    // under no canvas and the scene's structure version. Two equal valid marks mean that nothing laid out
    // changed between them.
    struct LayoutMark {
        bool valid = false;
        const Engine::UI::Canvas* root = nullptr;
        std::uint64_t layoutChanges = 0;
        std::uint64_t detachedChanges = 0;
        std::uint64_t hierarchyVersion = 0;
        bool operator==(const LayoutMark&) const = default;
    };
    LayoutMark CurrentLayoutMark() const;
    static bool IsInTree(const Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& root);

    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
    std::shared_ptr<ISoundPlayer> sounds_;
    bool needClearAfterAnimation_ = false;
    Engine::ObjectPtr<Engine::GameObject> chineseSelectedObject_;
    Engine::Tween chineseDelay_;
    Engine::Tween canvasGroupTween_;
    float letterHeightStored_ = 0;
    Engine::Tween shakeTween_;
    std::vector<Engine::Tween> invokes_;
    // Right after the last immediate rebuild (invalid when it met layout parts that do not report changes).
    LayoutMark lastLayout_;
};

} // namespace Corvella::Tillora::Presentation
