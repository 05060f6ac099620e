#pragma once

// The daily word puzzle popup ("dailyword_popup", 88), its view: the grid of guess rows (cells from a pool,
// row-major), the keyboard (keys from a pool, one row object a line, the last line on its own anchor), the
// check, backspace, hammer, claim, once-more, timer and calendar controls; it raises one event per control and
// draws what its controller asks. Its board ("_board") describes itself to the text front end: the header, a
// line per row with its marks, the legend and the keyboard's judged keys, and it takes a typed line of
// letters as key presses. Main thread only.

#include "dailypuzzle/model/DailyWordItem.h"
#include "dailypuzzle/model/DailyWordLocalizationAssets.h"
#include "dailypuzzle/screens/DailyWordWordCellView.h"
#include "dailypuzzle/screens/DailyWordWordKeyView.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/ObjectPool.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class DailyWordPopupInData : public Popups::PopupData {
public:
    DailyWordPopupInData() = default;
    explicit DailyWordPopupInData(Popups::FunnelPtr funnel) : PopupData(std::move(funnel)) {}
    DailyWordPopupInData(Popups::FunnelPtr funnel, std::shared_ptr<DailyWordItem> puzzle)
        : PopupData(std::move(funnel)), DailyWordToPlay(std::move(puzzle)) {}

    // The puzzle to play; none for the current one.
    std::shared_ptr<DailyWordItem> DailyWordToPlay;
};

class DailyWordPopupOutData : public Popups::IPopupData {
public:
    bool IsDailyWordPlayed = false;
    bool GoToCalendar = false;
    std::shared_ptr<SkuBundle> Reward;
};

// One word length the grid can show.
struct DailyWordCellsFieldSettings {
    std::int32_t wordLenght = 0;
    float cellsFieldWidth = 0;
    float cellsFieldHeight = 0;
    float cellWidth = 0;
    float cellHeight = 0;
};

class DailyWordPopup : public Popups::GenericPopup<DailyWordPopupInData, DailyWordPopupOutData> {
public:
    static constexpr std::int32_t KeyPoolSize = 20;
    static constexpr std::int32_t CellPoolSize = 30;
    static constexpr float ChestStep = 155.0f;
    static constexpr const char* CheckKey = "dailyword.game.check";
    static constexpr const char* CheckText = "Check";
    static constexpr const char* NotValidKey = "dailyword.game.not_valid";
    static constexpr const char* NotValidText = "Not a valid word";

    DailyWordPopup() = default;
    DailyWordPopup(const DailyWordPopup& other);

    // --- grid and keyboard ---
    Engine::ObjectPtr<Engine::GameObject> _cellTemplate; // with a DailyWordWordCellView
    Engine::ObjectPtr<Engine::GameObject> _cellsAnchor;
    Engine::ObjectPtr<Engine::GameObject> _cellsPool;
    std::vector<DailyWordCellsFieldSettings> _cellsFieldSettings;
    Engine::ObjectPtr<Engine::GameObject> _keyTemplate; // with a DailyWordWordKeyView
    Engine::ObjectPtr<Engine::GameObject> _keyboardRows;
    Engine::ObjectPtr<Engine::GameObject> _lastRowAnchor;
    Engine::ObjectPtr<Engine::GameObject> _keysPool;
    // The object that describes the board to the text front end (it holds the grid and the keyboard).
    Engine::ObjectPtr<Engine::GameObject> _board;
    // --- controls ---
    Engine::ObjectPtr<Engine::UI::TextLabel> _maxHammersText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _hammersLeftText;
    Engine::ObjectPtr<Engine::UI::Button> _hammerUseButton;
    Engine::ObjectPtr<Engine::UI::Button> _hammerBuyButton;
    Engine::ObjectPtr<Engine::UI::Button> _backspaceButton;
    Engine::ObjectPtr<Engine::UI::Button> _checkButton;
    Engine::ObjectPtr<Engine::UI::Image> _checkImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _checkText;
    std::string _notCompleteEnterSprite;
    std::string _notWordEnterSprite;
    std::string _correctEnterSprite;
    // Shown by the reward view: it holds the claim button.
    Engine::ObjectPtr<Engine::GameObject> _rewardEffect;
    Engine::ObjectPtr<Engine::UI::Button> _claimButton;
    Engine::ObjectPtr<Engine::GameObject> _timer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::Button> _closeTimerButton;
    Engine::ObjectPtr<Engine::GameObject> _durationTimerView;
    Engine::ObjectPtr<Engine::UI::TextLabel> _durationTimer;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Engine::GameObject> _infoPanel;
    Engine::ObjectPtr<Engine::UI::Button> _infoOkButton;
    Engine::ObjectPtr<Engine::GameObject> _tryOnceMoreButtonPanel;
    Engine::ObjectPtr<Engine::UI::Button> _tryOnceMoreButton;
    Engine::ObjectPtr<Engine::GameObject> _tryOnceMorePanel;
    Engine::ObjectPtr<Engine::UI::Button> _coinsOnceMoreButton;
    Engine::ObjectPtr<Engine::UI::Button> _rvOnceMoreButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _priceText;
    Engine::ObjectPtr<Engine::GameObject> _chestPanel;
    Engine::ObjectPtr<Engine::GameObject> _selectingBackground;
    // While a hammer picks its cell: a button per cell that can take it ("Cell 3", 1 the row's first), made from
    // the template in the panel; pressing one picks that cell as a tap on it does.
    Engine::ObjectPtr<Engine::GameObject> _cellPickPanel;
    Engine::ObjectPtr<Engine::GameObject> _cellPickTemplate;
    Engine::ObjectPtr<Engine::UI::Button> _calendarButton;
    Engine::ObjectPtr<Engine::UI::Button> _closeButton;
    // The game's language, handed to keys and cells ("ar" adapts their labels).
    std::string gameLanguage;
    // "DW:<id> <word>" first on the board's text (debug builds and --debug).
    bool showDebugLine = false;

    // --- events, one per control ---
    Event<char16_t>& KeyPressed() { return keyPressed_; }
    Event<>& BackspacePressed() { return backspacePressed_; }
    Event<>& ValidatePressed() { return validatePressed_; }
    Event<>& ClaimPressed() { return claimPressed_; }
    Event<>& CloseTimerPressed() { return closeTimerPressed_; }
    Event<>& InfoPressed() { return infoPressed_; }
    Event<>& CoinsOnceMorePressed() { return coinsOnceMorePressed_; }
    Event<>& RvOnceMorePressed() { return rvOnceMorePressed_; }
    Event<>& HammerUsePressed() { return hammerUsePressed_; }
    Event<>& HammerBuyPressed() { return hammerBuyPressed_; }
    Event<std::int32_t>& CellSelected() { return cellSelected_; }
    Event<>& CalendarPressed() { return calendarPressed_; }

    // --- drawing ---
    bool ShowLevel(const DailyWordLevelData& levelData);
    bool ShowKeyboard(const DailyWordKeyboardData* keyboardData);
    void UpdateAttempt(const DailyWordAttemptData& row, const std::string& languageCode) {
        UpdateAttemptView(row, languageCode);
    }
    void UpdateAttemptView(const DailyWordAttemptData& row, const std::string& languageCode);
    void UpdateValidationView(const DailyWordAttemptData& row);
    void UpdateCellView(std::int32_t cellIndex, const std::optional<DailyWordCharData>& cell);
    void UpdateKeyView(const DailyWordCharData& cell);
    void MoveChest(std::int32_t rowIndex);
    void RevealSymbol(std::int32_t rowIndex, std::int32_t cellIndex, const std::optional<DailyWordCharData>& cell);
    void SetAttemptCellsSelectable(std::int32_t rowIndex, bool selectable);
    void UpdateHammer(std::int64_t owned, std::int32_t left, std::int32_t max);
    void SetHammerInteractable(bool interactable);
    void UpdateCoins(std::int64_t amount);
    void UpdatePrice(std::int64_t amount);
    void SetTimerVisible(bool visible);
    void SetTimerText(const std::string& text);
    void SetDurationText(const std::string& text);
    void ShowRewardView();
    void SetCloseButtonActive(bool active);
    void SetValidateButtonActive(bool active);
    void SetCalendarButtonActive(bool active);
    void SetCalendarButtonVisibility(bool visible);
    void SetOnceMorePanelActive(bool active);
    void SetTryOnceMoreButtonActive(bool active);
    void SetInteractableOnceMoreButtons(bool interactable);
    void SetGoToCalendar() { outData_->GoToCalendar = true; }
    void SetOutDataReward(std::shared_ptr<SkuBundle> reward) { outData_->Reward = std::move(reward); }
    void ResetView();
    // Hides cancelled with the out-data.
    void OnHideButton() override;
    // Hides cancelled without out-data: nothing follows.
    void HideWithoutOutData();

    const std::shared_ptr<DailyWordPopupOutData>& OutData() const noexcept { return outData_; }
    const std::vector<DailyWordWordCellView*>& Cells() const noexcept { return cells_; }
    const std::vector<DailyWordWordKeyView*>& Keys() const noexcept { return keys_; }
    std::int32_t WordSize() const noexcept { return wordSize_; }
    std::int32_t KeyboardRowObjects() const noexcept { return static_cast<std::int32_t>(rowObjects_.size()); }
    // The board's lines for the text front end.
    std::vector<std::string> BoardLines() const;
    // The buttons of the cells a hammer can take, while it picks.
    std::vector<Engine::UI::Button*> CellPickButtons() const;
    // The header's puzzle: "DW:<id> <word>" and the hammers.
    void SetBoardPuzzle(std::int32_t id, std::string word, std::int32_t hammersLeft, std::int32_t maxHammers);

protected:
    void Awake() override;
    void OnDestroy() override;

    // A cell of the row a hammer is picking for that can take it.
    bool IsPickable(const DailyWordWordCellView& cell) const;
    // Makes the pick buttons of the cells that can take the hammer now (none while no hammer picks).
    void RefreshCellPicks();
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnButton(Engine::UI::Button* button, std::function<void(DailyWordPopup&)> action);

    std::shared_ptr<DailyWordPopupOutData> outData_ = std::make_shared<DailyWordPopupOutData>();
    std::unique_ptr<Larkspire::ObjectPool> cellPool_;
    std::unique_ptr<Larkspire::ObjectPool> keyPool_;
    std::vector<DailyWordWordCellView*> cells_;
    std::vector<DailyWordWordKeyView*> keys_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> rowObjects_;
    std::int32_t wordSize_ = 0;
    std::int32_t attempts_ = 0;
    Engine::Vector3 chestStart_{};
    bool chestKnown_ = false;
    std::int32_t boardId_ = 0;
    std::string boardWord_;
    std::int32_t boardHammersLeft_ = 0;
    std::int32_t boardMaxHammers_ = 0;
    bool validWordLook_ = true;
    // The row whose cells a hammer is picking from; -1 while none is.
    std::int32_t pickingRow_ = -1;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> pickButtons_;

    Event<char16_t> keyPressed_;
    Event<> backspacePressed_;
    Event<> validatePressed_;
    Event<> claimPressed_;
    Event<> closeTimerPressed_;
    Event<> infoPressed_;
    Event<> coinsOnceMorePressed_;
    Event<> rvOnceMorePressed_;
    Event<> hammerUsePressed_;
    Event<> hammerBuyPressed_;
    Event<std::int32_t> cellSelected_;
    Event<> calendarPressed_;
};

// The board's face in the text front end, on the popup's "_board" object.
class DailyWordBoardText final : public Engine::Behaviour,
                                 public Engine::UI::ITextPresentable,
                                 public Engine::UI::ITextCommandTarget {
public:
    Engine::ObjectPtr<DailyWordPopup> popup;

    std::vector<std::string> PresentText() const override;
    // A line of letters, each a key of the keyboard.
    bool TakesTextCommand(const std::string& line) const override;
    bool RunTextCommand(const std::string& line) override;
};

} // namespace Corvella::Tillora::Presentation
