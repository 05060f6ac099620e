/*
 * Shows the daily word puzzle: a grid of letter cells and a keyboard, both drawn from object
 * pools, with the buttons around them. Presses and picks go out as events, and whoever listens
 * answers through the Update, Set and Show methods. The cells lie in one list, row after row, so a
 * cell's index is its row times the word size plus its column. ShowLevel sets that word size and
 * has to succeed before any row or cell is updated, and ResetView has to run before another level
 * or keyboard is shown. The same state is also written out as text lines, and typed letters are
 * turned into key clicks.
 */
#include "dailypuzzle/screens/DailyWordPopup.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include "framework/globalization/Culture.h"

namespace Corvella::Tillora::Presentation {

namespace {

// A link that is not set is skipped, so a layout may leave parts out.
void ShowPart(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) {
        go->SetActive(shown);
    }
}

void ShowButton(const Engine::ObjectPtr<Engine::UI::Button>& button, bool shown) {
    if (Engine::UI::Button* b = button.Get()) {
        b->GetGameObject()->SetActive(shown);
    }
}

void Write(const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
    if (Engine::UI::TextLabel* l = label.Get()) {
        l->SetText(text);
    }
}

// An unknown language code counts as left to right.
bool IsRightToLeft(const std::string& languageCode) {
    std::shared_ptr<const Globalization::Culture> culture;
    return Globalization::Culture::TryGet(languageCode, culture) && culture && culture->IsRightToLeft();
}

// The mark of a judged letter on the text screen: G right place, y elsewhere, . not in it.
char Mark(DailyWordCharState state) {
    switch (state) {
    case DailyWordCharState::ExistInThisPlace:
        return 'G';
    case DailyWordCharState::ExistNotInThisPlace:
        return 'y';
    case DailyWordCharState::NonExist:
        return '.';
    // Any other state, the initial one included, gives a space, which BoardLines reads as "not
    // judged".
    default:
        return ' ';
    }
}

} // namespace

// Copies the editor links and settings only. Pools, cells, keys and the out-data are left out,
// because Awake and the Show methods build them for each popup. A new link has to be added here
// and, if it points to an object, in OnCloned too.
DailyWordPopup::DailyWordPopup(const DailyWordPopup& other)
    : GenericPopup(other), _cellTemplate(other._cellTemplate), _cellsAnchor(other._cellsAnchor),
      _cellsPool(other._cellsPool), _cellsFieldSettings(other._cellsFieldSettings), _keyTemplate(other._keyTemplate),
      _keyboardRows(other._keyboardRows), _lastRowAnchor(other._lastRowAnchor), _keysPool(other._keysPool),
      _board(other._board), _maxHammersText(other._maxHammersText), _hammersLeftText(other._hammersLeftText),
      _hammerUseButton(other._hammerUseButton), _hammerBuyButton(other._hammerBuyButton),
      _backspaceButton(other._backspaceButton), _checkButton(other._checkButton), _checkImage(other._checkImage),
      _checkText(other._checkText), _notCompleteEnterSprite(other._notCompleteEnterSprite),
      _notWordEnterSprite(other._notWordEnterSprite), _correctEnterSprite(other._correctEnterSprite),
      _rewardEffect(other._rewardEffect), _claimButton(other._claimButton), _timer(other._timer),
      _timerText(other._timerText), _closeTimerButton(other._closeTimerButton),
      _durationTimerView(other._durationTimerView), _durationTimer(other._durationTimer),
      _infoButton(other._infoButton), _infoPanel(other._infoPanel), _infoOkButton(other._infoOkButton),
      _tryOnceMoreButtonPanel(other._tryOnceMoreButtonPanel), _tryOnceMoreButton(other._tryOnceMoreButton),
      _tryOnceMorePanel(other._tryOnceMorePanel), _coinsOnceMoreButton(other._coinsOnceMoreButton),
      _rvOnceMoreButton(other._rvOnceMoreButton), _coinsText(other._coinsText), _priceText(other._priceText),
      _chestPanel(other._chestPanel), _selectingBackground(other._selectingBackground),
      _cellPickPanel(other._cellPickPanel), _cellPickTemplate(other._cellPickTemplate),
      _calendarButton(other._calendarButton), _closeButton(other._closeButton), gameLanguage(other.gameLanguage),
      showDebugLine(other.showDebugLine) {}

// After the copy the links still point at the source's objects; each is replaced with its
// counterpart from the clone map. Sprite names, field settings and the language are plain values
// and need no remapping.
void DailyWordPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_cellTemplate);
    remap(_cellsAnchor);
    remap(_cellsPool);
    remap(_keyTemplate);
    remap(_keyboardRows);
    remap(_lastRowAnchor);
    remap(_keysPool);
    remap(_board);
    remap(_maxHammersText);
    remap(_hammersLeftText);
    remap(_hammerUseButton);
    remap(_hammerBuyButton);
    remap(_backspaceButton);
    remap(_checkButton);
    remap(_checkImage);
    remap(_checkText);
    remap(_rewardEffect);
    remap(_claimButton);
    remap(_timer);
    remap(_timerText);
    remap(_closeTimerButton);
    remap(_durationTimerView);
    remap(_durationTimer);
    remap(_infoButton);
    remap(_infoPanel);
    remap(_infoOkButton);
    remap(_tryOnceMoreButtonPanel);
    remap(_tryOnceMoreButton);
    remap(_tryOnceMorePanel);
    remap(_coinsOnceMoreButton);
    remap(_rvOnceMoreButton);
    remap(_coinsText);
    remap(_priceText);
    remap(_chestPanel);
    remap(_selectingBackground);
    remap(_cellPickPanel);
    remap(_cellPickTemplate);
    remap(_calendarButton);
    remap(_closeButton);
}

// Adds a click listener that looks the popup up through an ObjectPtr at the time of the click
// instead of keeping a bare pointer. A null button gets no listener.
void DailyWordPopup::OnButton(Engine::UI::Button* button, std::function<void(DailyWordPopup&)> action) {
    if (button == nullptr) {
        return;
    }
    Engine::ObjectPtr<DailyWordPopup> self(this);
    button->OnClick().AddListener([self, action = std::move(action)] {
        if (DailyWordPopup* popup = self.Get()) {
            action(*popup);
        }
    });
}

void DailyWordPopup::Awake() {
    GenericPopup::Awake();
    outData_ = std::make_shared<DailyWordPopupOutData>();
    // Without both links no pool is made, and ShowLevel then logs an error and returns false; the
    // key pool and ShowKeyboard work the same way.
    if (Engine::GameObject* pool = _cellsPool.Get(); pool && _cellTemplate.Get()) {
        cellPool_ = std::make_unique<Larkspire::ObjectPool>(*_cellTemplate.Get(), CellPoolSize, *pool->GetTransform(),
                                                            Larkspire::PoolBehaviour::GameObject);
    }
    if (Engine::GameObject* pool = _keysPool.Get(); pool && _keyTemplate.Get()) {
        keyPool_ = std::make_unique<Larkspire::ObjectPool>(*_keyTemplate.Get(), KeyPoolSize, *pool->GetTransform(),
                                                           Larkspire::PoolBehaviour::GameObject);
    }
    // The start position is taken before any move, since MoveChest measures each row's position
    // from it.
    if (Engine::GameObject* chest = _chestPanel.Get()) {
        chestStart_ = chest->GetTransform()->LocalPosition();
        chestKnown_ = true;
    }
    // The board's text component is reused when the object already has one and added otherwise,
    // then linked to this popup.
    if (Engine::GameObject* board = _board.Get()) {
        auto* text = board->GetComponent<DailyWordBoardText>();
        if (text == nullptr) {
            text = board->AddComponent<DailyWordBoardText>();
        }
        text->popup.Reset(this);
    }
    OnButton(_checkButton.Get(), [](DailyWordPopup& p) { p.validatePressed_.Raise(); });
    OnButton(_backspaceButton.Get(), [](DailyWordPopup& p) { p.backspacePressed_.Raise(); });
    OnButton(_claimButton.Get(), [](DailyWordPopup& p) { p.claimPressed_.Raise(); });
    OnButton(_closeTimerButton.Get(), [](DailyWordPopup& p) { p.closeTimerPressed_.Raise(); });
    // The info panel and the switch to the once-more panel are handled inside the view and raise
    // no event.
    OnButton(_infoButton.Get(), [](DailyWordPopup& p) { ShowPart(p._infoPanel, true); });
    OnButton(_infoOkButton.Get(), [](DailyWordPopup& p) { ShowPart(p._infoPanel, false); });
    OnButton(_tryOnceMoreButton.Get(), [](DailyWordPopup& p) {
        ShowPart(p._tryOnceMoreButtonPanel, false);
        ShowPart(p._tryOnceMorePanel, true);
    });
    OnButton(_coinsOnceMoreButton.Get(), [](DailyWordPopup& p) { p.coinsOnceMorePressed_.Raise(); });
    OnButton(_rvOnceMoreButton.Get(), [](DailyWordPopup& p) { p.rvOnceMorePressed_.Raise(); });
    OnButton(_hammerUseButton.Get(), [](DailyWordPopup& p) { p.hammerUsePressed_.Raise(); });
    OnButton(_hammerBuyButton.Get(), [](DailyWordPopup& p) { p.hammerBuyPressed_.Raise(); });
    OnButton(_calendarButton.Get(), [](DailyWordPopup& p) { p.calendarPressed_.Raise(); });
    OnButton(_closeButton.Get(), [](DailyWordPopup& p) { p.OnHideButton(); });
}

// Cells and keys go back while the pools still exist, and the base class is torn down last. The
// list matches the buttons wired in Awake, so a button added there belongs here as well.
void DailyWordPopup::OnDestroy() {
    ResetView();
    for (auto* button :
         {_checkButton.Get(), _backspaceButton.Get(), _claimButton.Get(), _closeTimerButton.Get(), _infoButton.Get(),
          _infoOkButton.Get(), _tryOnceMoreButton.Get(), _coinsOnceMoreButton.Get(), _rvOnceMoreButton.Get(),
          _hammerUseButton.Get(), _hammerBuyButton.Get(), _calendarButton.Get(), _closeButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().RemoveAllListeners();
        }
    }
    GenericPopup::OnDestroy();
}

// All checks come before the first cell is taken, so a false result leaves the view as it was.
// Cells are appended to cells_: without a ResetView in between, a second level's cells would
// follow the old ones and the row arithmetic would hit the wrong level.
bool DailyWordPopup::ShowLevel(const DailyWordLevelData& levelData) {
    if (levelData.word.empty()) {
        Engine::Debug::LogError("Can't show level! Check levelData!");
        return false;
    }
    const auto length = static_cast<std::int32_t>(levelData.word.size());
    // The settings serve here as the list of allowed lengths: with entries for 4, 5 and 6, a word
    // of 7 is refused.
    const bool supported =
        std::any_of(_cellsFieldSettings.begin(), _cellsFieldSettings.end(),
                    [length](const DailyWordCellsFieldSettings& s) { return s.wordLenght == length; });
    if (!supported) {
        Engine::Debug::LogError("Can't show level for word length " + std::to_string(length) +
                                "! Check cellsFieldSettings!");
        return false;
    }
    if (!_cellTemplate.Get() || !_cellsAnchor.Get() || !cellPool_) {
        Engine::Debug::LogError("Can't show level! Check component links!");
        return false;
    }
    Engine::ObjectPtr<DailyWordPopup> self(this);
    // Rows outside, columns inside gives the order that the index arithmetic relies on: 6 attempts
    // at a word of 5 make 30 cells, and row 2, column 3 is cell 13.
    for (std::int32_t r = 0; r < levelData.attemptsCount; ++r) {
        for (std::int32_t c = 0; c < length; ++c) {
            Engine::GameObject* go = cellPool_->GetObject(_cellsAnchor->GetTransform());
            go->SetActive(true);
            auto* cell = go->GetComponent<DailyWordWordCellView>();
            if (cell == nullptr) {
                continue;
            }
            cell->gameLanguage = gameLanguage;
            cell->Init(r, c, [self](std::int32_t index) {
                if (DailyWordPopup* popup = self.Get()) {
                    popup->cellSelected_.Raise(index);
                }
            });
            // Every cell starts blank, whatever it showed when it was last in use.
            cell->SetState(DailyWordCharState::InitialState, DailyWordCharData::Empty, true);
            cells_.push_back(cell);
        }
    }
    ShowButton(_checkButton, true);
    ShowButton(_backspaceButton, true);
    ShowPart(_durationTimerView, false);
    // Every later index calculation and BoardLines depend on these two values, which outlive
    // ResetView; an empty cells_ is what tells that no level is shown.
    wordSize_ = length;
    attempts_ = levelData.attemptsCount;
    // The close button hands this out-data over, so closing after a level was shown reports the
    // puzzle as played.
    outData_->IsDailyWordPlayed = true;
    return true;
}

// Takes one key from the pool for each symbol and puts it in its line's row. Null data, no lines
// or a line without keys is refused before anything is created.
bool DailyWordPopup::ShowKeyboard(const DailyWordKeyboardData* keyboardData) {
    const bool linesOk = keyboardData != nullptr && !keyboardData->keyLines.empty() &&
                         std::all_of(keyboardData->keyLines.begin(), keyboardData->keyLines.end(),
                                     [](const DailyWordKeysLine& line) { return !line.keys.empty(); });
    if (!_keyTemplate.Get() || !_lastRowAnchor.Get() || !_keyboardRows.Get() || !keyPool_ || !linesOk) {
        Engine::Debug::LogError("Can't show keyboard! Check keyboardData!");
        return false;
    }
    Engine::ObjectPtr<DailyWordPopup> self(this);
    const std::size_t lines = keyboardData->keyLines.size();
    for (std::size_t i = 0; i < lines; ++i) {
        Engine::Transform* row = nullptr;
        if (i + 1 < lines) {
            Engine::GameObject* go = Engine::GameObject::Create("Row_" + std::to_string(i), _keyboardRows.Get());
            auto* rect = go->AddComponent<Engine::UI::RectTransform>();
            go->GetTransform()->SetLocalScale({1, 1, 1});
            go->GetTransform()->SetLocalPosition({1, 1, 1});
            // A line of keys as tall as the last line and as wide as its keys, centred by the keyboard.
            if (auto* last = _lastRowAnchor->GetComponent<Engine::UI::RectTransform>()) {
                rect->SetSizeDelta({last->SizeDelta().x, last->SizeDelta().y});
            }
            auto* layout = go->AddComponent<Engine::UI::HorizontalLayoutGroup>();
            layout->SetSpacing(-6);
            layout->SetChildControlWidth(true);
            layout->SetChildControlHeight(true);
            go->AddComponent<Engine::UI::ContentSizeFitter>()->SetHorizontalFit(Engine::UI::FitMode::PreferredSize);
            rowObjects_.emplace_back(go);
            row = go->GetTransform();
        } else {
            row = _lastRowAnchor->GetTransform();
            // The new rows were added after the anchor's parent, so it is moved to the end to keep
            // the last line last.
            if (Engine::Transform* parent = row->Parent()) {
                parent->SetAsLastSibling();
            }
        }
        const auto& keys = keyboardData->keyLines[i].keys;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            Engine::GameObject* go = keyPool_->GetObject(row);
            auto* key = go->GetComponent<DailyWordWordKeyView>();
            if (key == nullptr) {
                continue;
            }
            key->gameLanguage = gameLanguage;
            // The index restarts at 0 in each line, so it does not identify a key on its own; the
            // event therefore carries the symbol.
            key->Init(static_cast<std::int32_t>(k), [self](char16_t symbol) {
                if (DailyWordPopup* popup = self.Get()) {
                    popup->keyPressed_.Raise(symbol);
                }
            });
            key->SetState(DailyWordCharState::InitialState, keys[k].symbol);
            key->SetFillState(false, key->_initialColor);
            key->SetText(keys[k].symbol);
            // Activated once its state, fill and text are set, so it does not show up with an
            // earlier look.
            go->SetActive(true);
            keys_.push_back(key);
        }
    }
    return true;
}

// Redraws a whole row from its attempt data, passes each letter's state on to the keyboard and
// moves the chest to that row. For a letter that occurs twice, the key is given the states in word
// order, the last occurrence last.
void DailyWordPopup::UpdateAttemptView(const DailyWordAttemptData& row, const std::string& languageCode) {
    if (cells_.empty()) {
        Engine::Debug::LogError("DailyWord view is null!");
        return;
    }
    const std::int32_t first = row.AttemptIndex * wordSize_;
    const bool rtl = IsRightToLeft(languageCode);
    for (std::int32_t j = 0; j < wordSize_; ++j) {
        // Right-to-left words fill the row from its far end: in row 1 of a 5-letter word first is
        // 5, so letter 0 goes to cell 9 and letter 4 to cell 5.
        const std::int32_t index = rtl ? first + wordSize_ - 1 - j : first + j;
        // Positions past the attempt's length are blanked like empty ones, so letters that were
        // deleted disappear.
        if (static_cast<std::size_t>(j) >= row.Length() || row.DailyWordChars[j].IsEmpty()) {
            UpdateCellView(index, std::nullopt);
        } else {
            UpdateCellView(index, row.DailyWordChars[j]);
            UpdateKeyView(row.DailyWordChars[j]);
        }
    }
    MoveChest(row.AttemptIndex);
}

// Picks the look of the check button from three cases: an unfinished word keeps the normal text
// with the "not complete" sprite, a full row that is no word gets its own sprite and text, and a
// real word gets the "correct" sprite with the normal text. validWordLook_ is false only in the
// second case, and BoardLines repeats the message then.
void DailyWordPopup::UpdateValidationView(const DailyWordAttemptData& row) {
    const std::string* sprite = &_notCompleteEnterSprite;
    std::string text = CheckText;
    validWordLook_ = true;
    if (row.IsWordComplete && !row.IsWord) {
        sprite = &_notWordEnterSprite;
        text = NotValidText;
        validWordLook_ = false;
    } else if (row.IsWordComplete) {
        sprite = &_correctEnterSprite;
    }
    if (Engine::UI::Image* image = _checkImage.Get()) {
        image->SetSprite(*sprite);
    }
    Write(_checkText, text);
}

// No value blanks the cell. An index outside the grid is logged and ignored.
void DailyWordPopup::UpdateCellView(std::int32_t cellIndex, const std::optional<DailyWordCharData>& cell) {
    if (cellIndex < 0 || static_cast<std::size_t>(cellIndex) >= cells_.size()) {
        Engine::Debug::Log("Can't find cell " + std::to_string(cellIndex));
        return;
    }
    if (cell) {
        cells_[cellIndex]->SetState(cell->State, cell->Symbol, true);
    } else {
        cells_[cellIndex]->SetState(DailyWordCharState::InitialState, DailyWordCharData::Empty, true);
    }
}

// Only the first key with the symbol is updated; a letter that has no key is logged and nothing
// else happens.
void DailyWordPopup::UpdateKeyView(const DailyWordCharData& cell) {
    for (DailyWordWordKeyView* key : keys_) {
        if (key->Symbol() == cell.Symbol) {
            key->SetState(cell.State, cell.Symbol);
            return;
        }
    }
    Engine::Debug::Log("Can't find key of " + DailyWordToUtf8(std::u16string(1, cell.Symbol)));
}

// The target is counted from the start position, not from the current one, so repeated calls for a
// row do not add up. The chest moves only towards a lower y: once at row 2, a redraw of row 0
// leaves it there.
void DailyWordPopup::MoveChest(std::int32_t rowIndex) {
    Engine::GameObject* chest = _chestPanel.Get();
    if (chest == nullptr || !chestKnown_) {
        return;
    }
    const float y = chestStart_.y - ChestStep * static_cast<float>(rowIndex);
    if (chest->GetTransform()->LocalPosition().y > y) {
        chest->GetTransform()->SetLocalPosition({chestStart_.x, y, chestStart_.z});
    }
}

// Shows one letter opened by a hammer, plays the cell's hammer animation and updates the key.
// cellIndex is the column on the board and is not mirrored for right-to-left languages. It has to
// stay below the word size: with 5 letters, column 7 of row 0 would pass the range check and land
// in row 1.
void DailyWordPopup::RevealSymbol(std::int32_t rowIndex, std::int32_t cellIndex,
                                  const std::optional<DailyWordCharData>& cell) {
    const std::int32_t index = rowIndex * wordSize_ + cellIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) {
        Engine::Debug::Log("Can't find cell " + std::to_string(index));
        return;
    }
    if (cell) {
        cells_[index]->SetState(cell->State, cell->Symbol, false);
    } else {
        cells_[index]->SetState(DailyWordCharState::InitialState, DailyWordCharData::Empty, false);
    }
    cells_[index]->ShowHammerAnimation();
    if (cell) {
        UpdateKeyView(*cell);
    }
}

// Turns the picking of a cell in one row on or off. The check button and the chest are hidden
// meanwhile and return afterwards.
void DailyWordPopup::SetAttemptCellsSelectable(std::int32_t rowIndex, bool selectable) {
    pickingRow_ = selectable ? rowIndex : -1;
    ShowButton(_checkButton, !selectable);
    ShowPart(_chestPanel, !selectable);
    ShowPart(_selectingBackground, selectable);
    const std::int32_t from = rowIndex * wordSize_;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (selectable) {
            const auto index = static_cast<std::int32_t>(i);
            // For row 1 of a 5-letter word, cells 5 to 9 become selectable and all others get the
            // view for cells that cannot be chosen.
            cells_[i]->SetSelectableView(index >= from && index < from + wordSize_);
        } else {
            cells_[i]->SetNormalView();
        }
    }
    // Comes after the loop because IsPickable reads the cells' buttons, which the new views may
    // have changed.
    RefreshCellPicks();
}

// Rebuilds the row of pick buttons, one for each cell that can be picked now. The old ones are
// removed first, so with no row being picked the call just clears them.
void DailyWordPopup::RefreshCellPicks() {
    for (auto& made : pickButtons_) {
        if (Engine::GameObject* go = made.Get()) {
            // Hidden first, so the old button is out of sight whenever the engine carries out the
            // destruction.
            go->SetActive(false);
            Engine::Object::Destroy(go);
        }
    }
    pickButtons_.clear();
    Engine::GameObject* panel = _cellPickPanel.Get();
    const Engine::GameObject* pattern = _cellPickTemplate.Get();
    if (pickingRow_ < 0 || panel == nullptr || pattern == nullptr) {
        return;
    }
    std::vector<DailyWordWordCellView*> pickable;
    for (DailyWordWordCellView* cell : cells_) {
        if (IsPickable(*cell)) {
            pickable.push_back(cell);
        }
    }
    constexpr float Spacing = 150.0f;
    for (std::size_t i = 0; i < pickable.size(); ++i) {
        Engine::GameObject* made = Engine::GameObject::Instantiate(*pattern, panel);
        made->SetActive(true);
        pickButtons_.emplace_back(made);
        if (auto* rect = made->GetComponent<Engine::UI::RectTransform>()) {
            // Centres the buttons around x = 0: three of them get offsets -1, 0 and 1, so -150, 0
            // and 150; four stand at -225, -75, 75 and 225.
            const float offset = static_cast<float>(i) - static_cast<float>(pickable.size() - 1) / 2.0f;
            rect->SetAnchoredPosition({offset * Spacing, rect->AnchoredPosition().y});
        }
        if (auto* label = made->GetComponentInChildren<Engine::UI::TextLabel>()) {
            // Cells count from 0 and labels from 1, so cell 0 reads "Cell 1".
            label->SetText("Cell " + std::to_string(pickable[i]->CellIndex() + 1));
        }
        if (auto* button = made->GetComponent<Engine::UI::Button>()) {
            Engine::ObjectPtr<DailyWordWordCellView> cell(pickable[i]);
            button->OnClick().AddListener([cell] {
                if (DailyWordWordCellView* picked = cell.Get(); picked != nullptr && picked->_button.Get()) {
                    // Clicking the cell's own button makes a pick here run the same listeners as a
                    // tap on the cell.
                    picked->_button->OnClick().Invoke();
                }
            });
        }
    }
}

std::vector<Engine::UI::Button*> DailyWordPopup::CellPickButtons() const {
    std::vector<Engine::UI::Button*> buttons;
    for (const auto& made : pickButtons_) {
        if (Engine::GameObject* go = made.Get()) {
            if (auto* button = go->GetComponent<Engine::UI::Button>()) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

// The buy button shows only when the player owns no hammer but may still use one in this puzzle:
// owned 0 and left 2 shows it, owned 0 and left 0 does not. The counts are also kept for
// BoardLines.
void DailyWordPopup::UpdateHammer(std::int64_t owned, std::int32_t left, std::int32_t max) {
    Write(_hammersLeftText, std::to_string(left));
    Write(_maxHammersText, std::to_string(max));
    boardHammersLeft_ = left;
    boardMaxHammers_ = max;
    ShowButton(_hammerBuyButton, owned <= 0 && left >= 1);
    if (Engine::UI::Button* use = _hammerUseButton.Get()) {
        use->SetEnabled(owned >= 1);
    }
}

// Interactable is a separate switch from the enabled flag that UpdateHammer sets on the use
// button, so neither call overwrites the other's value.
void DailyWordPopup::SetHammerInteractable(bool interactable) {
    for (auto* button : {_hammerUseButton.Get(), _hammerBuyButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(interactable);
        }
    }
}

void DailyWordPopup::UpdateCoins(std::int64_t amount) {
    Write(_coinsText, std::to_string(amount));
}

void DailyWordPopup::UpdatePrice(std::int64_t amount) {
    Write(_priceText, std::to_string(amount));
}

// The two timer displays exclude each other: showing one hides the other.
void DailyWordPopup::SetTimerVisible(bool visible) {
    ShowPart(_timer, visible);
    ShowPart(_durationTimerView, !visible);
}

void DailyWordPopup::SetTimerText(const std::string& text) {
    Write(_timerText, text);
}

// An empty text hides the duration display instead of leaving an empty frame.
void DailyWordPopup::SetDurationText(const std::string& text) {
    Write(_durationTimer, text);
    ShowPart(_durationTimerView, !text.empty());
}

void DailyWordPopup::ShowRewardView() {
    ShowPart(_durationTimerView, false);
    ShowPart(_rewardEffect, true);
}

void DailyWordPopup::SetCloseButtonActive(bool active) {
    ShowButton(_closeButton, active);
}
void DailyWordPopup::SetValidateButtonActive(bool active) {
    ShowButton(_checkButton, active);
}
void DailyWordPopup::SetCalendarButtonActive(bool active) {
    ShowButton(_calendarButton, active);
}
void DailyWordPopup::SetCalendarButtonVisibility(bool visible) {
    ShowButton(_calendarButton, visible);
}
void DailyWordPopup::SetOnceMorePanelActive(bool active) {
    ShowPart(_tryOnceMorePanel, active);
}
void DailyWordPopup::SetTryOnceMoreButtonActive(bool active) {
    ShowPart(_tryOnceMoreButtonPanel, active);
}

void DailyWordPopup::SetInteractableOnceMoreButtons(bool interactable) {
    for (auto* button : {_coinsOnceMoreButton.Get(), _rvOnceMoreButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(interactable);
        }
    }
}

// Returns the view to the state before ShowLevel and ShowKeyboard so that both can run again. It
// can be called with nothing shown; the lists are then empty.
void DailyWordPopup::ResetView() {
    // With no row being picked, the refresh removes the pick buttons and makes no new ones.
    pickingRow_ = -1;
    RefreshCellPicks();
    for (DailyWordWordKeyView* key : keys_) {
        // Reset comes before the return, so the pool does not hold a key with the last puzzle's
        // state.
        key->Reset();
        if (auto* pooled = key->GetGameObject()->GetComponent<Larkspire::PoolObject>(); pooled && keyPool_) {
            keyPool_->ReturnObjectToPool(pooled);
        }
    }
    for (DailyWordWordCellView* cell : cells_) {
        cell->Reset();
        if (auto* pooled = cell->GetGameObject()->GetComponent<Larkspire::PoolObject>(); pooled && cellPool_) {
            cellPool_->ReturnObjectToPool(pooled);
        }
    }
    // The created rows go after their keys have been handed back, because the keys were placed
    // under them. The anchor row belongs to the layout and is not in this list.
    for (auto& row : rowObjects_) {
        if (Engine::GameObject* go = row.Get()) {
            Engine::Object::Destroy(go);
        }
    }
    rowObjects_.clear();
    keys_.clear();
    cells_.clear();
    ShowButton(_closeButton, true);
    ShowButton(_backspaceButton, false);
}

void DailyWordPopup::OnHideButton() {
    Hide(true, outData_, Popups::PopupCloseCompleted());
}

// Passes null instead of the out-data, so the close handler cannot read from it that the puzzle
// was played.
void DailyWordPopup::HideWithoutOutData() {
    Hide(true, std::shared_ptr<DailyWordPopupOutData>(), Popups::PopupCloseCompleted());
}

// These values feed BoardLines only and do not touch the grid. An id of 0 means that no debug line
// is written.
void DailyWordPopup::SetBoardPuzzle(std::int32_t id, std::string word, std::int32_t hammersLeft,
                                    std::int32_t maxHammers) {
    boardId_ = id;
    boardWord_ = std::move(word);
    boardHammersLeft_ = hammersLeft;
    boardMaxHammers_ = maxHammers;
}

// Writes the board as text: a header, one line per attempt, the legend, the judged keys and, if it
// applies, the "not valid" message. A judged row reads like "CRANE  G . y . .", while a row with a
// single revealed letter reads "__A__" without marks.
std::vector<std::string> DailyWordPopup::BoardLines() const {
    std::vector<std::string> lines;
    // Without cells the row loop would read past the list, since attempts_ and wordSize_ keep
    // their values after ResetView.
    if (cells_.empty()) {
        return lines;
    }
    if (showDebugLine && boardId_ != 0) {
        lines.push_back("DW:" + std::to_string(boardId_) + " " + boardWord_);
    }
    lines.push_back("Daily puzzle \xC2\xB7 " + std::to_string(attempts_) + " tries \xC2\xB7 Hammers " +
                    std::to_string(boardHammersLeft_) + "/" + std::to_string(boardMaxHammers_));
    for (std::int32_t r = 0; r < attempts_; ++r) {
        std::u16string letters;
        std::string marks;
        // A checked row has every letter judged (a revealed letter alone is not a check).
        bool judged = true;
        for (std::int32_t c = 0; c < wordSize_; ++c) {
            const DailyWordWordCellView* cell = cells_[static_cast<std::size_t>(r * wordSize_ + c)];
            // Letters are read in cell order, so a right-to-left word comes out with its last
            // letter first.
            letters.push_back(cell->State() == DailyWordCharState::InitialState ? u'_' : cell->Key());
            const char mark = Mark(cell->State());
            judged = judged && mark != ' ';
            marks += (c == 0 ? "" : " ");
            marks += mark == ' ' ? '_' : mark;
        }
        lines.push_back(DailyWordToUtf8(letters) + (judged ? "  " + marks : std::string()));
    }
    lines.push_back("G right place \xC2\xB7 y in the word, elsewhere \xC2\xB7 . not in it");
    std::string judgedKeys;
    // Keys follow in keyboard order, for example "A:y C:G"; those not judged yet are left out.
    for (const DailyWordWordKeyView* key : keys_) {
        const char mark = Mark(key->State());
        if (mark != ' ') {
            judgedKeys +=
                (judgedKeys.empty() ? "" : " ") + DailyWordToUtf8(std::u16string(1, key->Symbol())) + ":" + mark;
        }
    }
    if (!judgedKeys.empty()) {
        lines.push_back(judgedKeys);
    }
    if (!validWordLook_) {
        lines.push_back(NotValidText);
    }
    return lines;
}

std::vector<std::string> DailyWordBoardText::PresentText() const {
    const DailyWordPopup* view = popup.Get();
    return view ? view->BoardLines() : std::vector<std::string>{};
}

// A cell can be picked when picking is on, it lies in the picked row, its button accepts clicks
// and it is active on screen. RefreshCellPicks offers exactly these cells.
bool DailyWordPopup::IsPickable(const DailyWordWordCellView& cell) const {
    const Engine::UI::Button* button = cell._button.Get();
    return pickingRow_ >= 0 && cell.AttemptIndex() == pickingRow_ && button != nullptr && button->IsInteractable() &&
           cell.GetGameObject()->ActiveInHierarchy();
}

// Takes a line only if every character equals a key's symbol exactly: with keys in capitals, "CAB"
// is taken and "cab" is not. One foreign character refuses the whole line, so no part of it is
// typed.
bool DailyWordBoardText::TakesTextCommand(const std::string& line) const {
    const DailyWordPopup* view = popup.Get();
    if (view == nullptr || view->Keys().empty() || line.empty()) {
        return false;
    }
    const std::u16string letters = DailyWordToUtf16(line);
    return std::all_of(letters.begin(), letters.end(), [view](char16_t c) {
        return std::any_of(view->Keys().begin(), view->Keys().end(),
                           [c](const DailyWordWordKeyView* key) { return key->Symbol() == c; });
    });
}

bool DailyWordBoardText::RunTextCommand(const std::string& line) {
    DailyWordPopup* view = popup.Get();
    // This check also covers a popup that is gone, so view is not null below.
    if (!TakesTextCommand(line)) {
        return false;
    }
    for (const char16_t c : DailyWordToUtf16(line)) {
        for (DailyWordWordKeyView* key : view->Keys()) {
            if (key->Symbol() == c && key->_button.Get()) {
                key->_button->OnClick().Invoke();
                // One click per typed letter, even if two keys carry the same symbol.
                break;
            }
        }
    }
    return true;
}

} // namespace Corvella::Tillora::Presentation
