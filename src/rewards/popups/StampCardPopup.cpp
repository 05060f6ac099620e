/*
 * Plays one showing of a card as a chain of steps, each started by the completion of the one
 * before: intro, TryGetStampCard, PlayGoldenAnimation, AfterPlayGolden. OnShowing first splits the
 * stamps into those already there and those still to arrive, kept in collectedCards_ and
 * newCards_, and fills the slots from that split. Where an effect or slot is missing, the next
 * step is called directly, so the chain still reaches its end. That end sets
 * allAnimationFinished_, which Hide and the button wait for.
 */
#include "rewards/popups/StampCardPopup.h"

#include "player/tools/AppTools.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <algorithm>
#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

using Effect = StampItem::AnimatiomEffects;

template <typename T> void RemapPopupPart(const Engine::CloneMap& map, Engine::ObjectPtr<T>& part) {
    part.Reset(map.Remap(part.Get()));
}

void ShowPopupPart(Engine::ObjectPtr<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

void SayOnPopup(Engine::ObjectPtr<Engine::UI::TextLabel>& label, std::string text) {
    if (Engine::UI::TextLabel* l = label.Get()) {
        l->SetText(std::move(text));
    }
}

} // namespace

// The copied pointers still lead to the template's parts, so each is exchanged for the clone's
// own. The card and golden slot belong to one showing and are cleared; OnShowing sets them.
void StampCardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    RemapPopupPart(map, _timer_Text);
    RemapPopupPart(map, _stampCardCounter_Text);
    for (auto& slot : _stampsCollection) {
        RemapPopupPart(map, slot);
    }
    RemapPopupPart(map, _okButton);
    RemapPopupPart(map, _okButtonText);
    RemapPopupPart(map, _intro);
    RemapPopupPart(map, _receive_golden);
    RemapPopupPart(map, _coinsReward);
    RemapPopupPart(map, _chestReward);
    RemapPopupPart(map, _skuReward);
    card_.reset();
    goldCard_.Reset(nullptr);
}

// Serves both as the number of normal slots and as the index of the golden one. A negative value,
// or no card, counts as 0.
std::int32_t StampCardPopup::Need() const {
    return card_ ? std::max(card_->CardsNeed(), 0) : 0;
}

void StampCardPopup::OnShowing(std::shared_ptr<StampCardPopupData> inData,
                               std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    if (!inData || !inData->Card) {
        return;
    }
    card_ = inData->Card;
    allAnimationFinished_ = false;
    goldenStarted_ = false;
    const std::int32_t need = Need();
    const float multiplier = card_->MultiplierCoins();
    const auto slots = static_cast<std::int32_t>(_stampsCollection.size());

    StampItem::ShowSlots(_stampsCollection, need, _stampCardItemScale);
    // The bound is i <= need because the golden slot sits at index need: with 5 stamps needed,
    // slots 0 to 5 get effects. OnHiding detaches them again.
    for (std::int32_t i = 0; i < slots && i <= need; ++i) {
        if (StampItem* slot = _stampsCollection[static_cast<std::size_t>(i)].Get()) {
            slot->AttachEffects();
        }
    }

    const std::vector<SkuItem>& stamps = card_->StampCards();
    // The cap keeps the cast to 32 bits in range and also bounds the sum computed for the golden
    // slot below.
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(stamps.size(), 1000000));
    const std::int32_t arrived = inData->NewStampcardCounter;
    // Stamps beyond the need have no slot, so they are taken off the arrivals. With 5 needed, 7
    // held and 3 just arrived, 2 are over and 1 still lands, in the last slot. A surplus of
    // exactly one gives one arrival whatever the count says. The result can be negative, for
    // example 1 arrived with 3 over gives -2; TryGetStampCard then skips the arrivals.
    if (count > need) {
        const std::int32_t over = count - need;
        newCards_ = over == 1 ? 1 : arrived - over;
        collectedCards_ = need;
    } else {
        newCards_ = arrived;
        collectedCards_ = count;
    }

    // A negative arrival count must not raise this above the collected stamps, hence the max.
    const std::int32_t shownBefore = collectedCards_ - std::max(newCards_, 0);
    for (std::int32_t idx = 0; idx < need && idx < slots; ++idx) {
        StampItem* slot = _stampsCollection[static_cast<std::size_t>(idx)].Get();
        if (slot == nullptr) {
            continue;
        }
        if (idx < collectedCards_) {
            // The flag marks the arriving stamps, which are the last newCards_ of the collected
            // ones: with 3 collected and 1 new, only index 2. The index stays inside the list
            // because collectedCards_ never exceeds count.
            slot->SetStampData(stamps[static_cast<std::size_t>(idx)], idx >= collectedCards_ - newCards_, multiplier);
        } else {
            slot->PlayAnimation(Effect::Idle_empty);
            slot->SetAdsButton(false, false);
        }
    }

    // With too few slots there is no golden one; PlayGoldenAnimation then goes straight to its
    // last step.
    goldCard_.Reset(need < slots ? _stampsCollection[static_cast<std::size_t>(need)].Get() : nullptr);
    if (StampItem* gold = goldCard_.Get()) {
        std::int64_t sum = 0;
        std::int64_t positive = 0;
        // The golden slot starts from the average of the stamps shown before the arrivals, and
        // PlayGoldenAnimation later moves it to RewardCoins. Amounts of zero or less are left out
        // of both sum and divisor: 100, 200 and 0 give 300 / 2 = 150. Each amount is capped at
        // 2^40, so a million of them stay below 2^60 and cannot overflow.
        for (std::int32_t i = 0; i < shownBefore && i < count; ++i) {
            const std::int64_t amount = stamps[static_cast<std::size_t>(i)].Amount;
            if (amount > 0) {
                sum += std::min<std::int64_t>(amount, std::int64_t{1} << 40);
                ++positive;
            }
        }
        gold->SetGoldenText(positive > 0 ? sum / positive : 0, card_->RewardBundle(), multiplier);
        gold->PlayAnimation(Effect::Idle_golden);
    }

    // One of the three objects is shown: coins for an empty bundle, the chest for several items or
    // a single timer item, and the sku object for any other single item. An item the catalog does
    // not find counts as a non-timer.
    const SkuBundle& reward = card_->RewardBundle();
    ShowPopupPart(_coinsReward, reward.IsEmpty());
    ShowPopupPart(_chestReward, false);
    ShowPopupPart(_skuReward, false);
    if (!reward.IsEmpty()) {
        const SkuCatalogItem* item =
            reward.Catalog() ? reward.Catalog()->FindItem(reward.FirstOrDefault().Sku) : nullptr;
        const bool chest = reward.Count() > 1 || (item != nullptr && item->IsTimer());
        ShowPopupPart(_chestReward, chest);
        ShowPopupPart(_skuReward, !chest);
    }

    // The counter starts one below the collected number, not below zero, and PlayGoldenAnimation
    // raises it: 3 of 5 reads "2/5" first, then "3/5".
    SayOnPopup(_stampCardCounter_Text, std::to_string(std::max(collectedCards_ - 1, 0)) + "/" + std::to_string(need));

    // An earlier showing may have left a subscription, and its last press hid the button, so both
    // are renewed here.
    okClick_.Dispose();
    if (Engine::UI::Button* button = _okButton.Get()) {
        button->GetGameObject()->SetActive(true);
        Engine::ObjectPtr<StampCardPopup> self(this);
        okClick_ = button->OnClick().Subscribe([self] {
            if (StampCardPopup* popup = self.Get()) {
                popup->OnOkClicked();
            }
        });
    }
    UpdateTimer();
    if (Effects::BaseEffect* intro = _intro.Get()) {
        Engine::ObjectPtr<StampCardPopup> self(this);
        // The completion is set before Play so that it is in place however soon the intro ends.
        intro->SetOnCompleteAction([self] {
            if (StampCardPopup* popup = self.Get()) {
                popup->TryGetStampCard();
            }
        });
        intro->Play();
    } else {
        TryGetStampCard();
    }
}

// Clears the intro's callback first, so a later completion of the same effect cannot start the
// arrivals again.
void StampCardPopup::TryGetStampCard() {
    if (Effects::BaseEffect* intro = _intro.Get()) {
        intro->SetOnCompleteAction(nullptr);
    }
    if (newCards_ <= 0) {
        PlayGoldenAnimation();
        return;
    }
    Engine::ObjectPtr<StampCardPopup> self(this);
    const auto slots = static_cast<std::int32_t>(_stampsCollection.size());
    // Walks from the oldest new stamp to the newest: with 5 collected and 2 new, indexes 3 and 4.
    // The loop keeps its own counter a, since newCards_ is counted down inside it. Only the last
    // stamp carries the callback that starts the golden step.
    for (std::int32_t a = newCards_; a >= 1; --a) {
        const std::int32_t idx = collectedCards_ - a;
        StampItem* slot = idx >= 0 && idx < slots ? _stampsCollection[static_cast<std::size_t>(idx)].Get() : nullptr;
        if (slot == nullptr) {
            // No slot to land on: the golden step starts now, so that the popup can be closed.
            PlayGoldenAnimation();
            return;
        }
        std::function<void()> last;
        if (a == 1) {
            last = [self] {
                if (StampCardPopup* popup = self.Get()) {
                    popup->PlayGoldenAnimation();
                }
            };
        }
        slot->TryToGetStamp(std::move(last));
        --newCards_;
    }
}

void StampCardPopup::PlayGoldenAnimation() {
    // goldenStarted_ lets the step run once per showing; OnShowing clears it.
    if (goldenStarted_ || !card_) {
        return;
    }
    goldenStarted_ = true;
    SayOnPopup(_stampCardCounter_Text, std::to_string(collectedCards_) + "/" + std::to_string(Need()));
    StampItem* gold = goldCard_.Get();
    if (gold == nullptr) {
        AfterPlayGolden();
        return;
    }
    Engine::ObjectPtr<StampCardPopup> self(this);
    gold->PlayAnimation(Effect::Receive_goldeny, [self] {
        if (StampCardPopup* popup = self.Get()) {
            popup->AfterPlayGolden();
        }
    });
    gold->UpdateText(card_->RewardCoins());
}

void StampCardPopup::AfterPlayGolden() {
    // Equality is enough for a complete card, because OnShowing limits collectedCards_ to the
    // need.
    if (card_ && collectedCards_ == Need()) {
        if (Effects::BaseEffect* golden = _receive_golden.Get()) {
            golden->Play();
        }
        const std::int64_t coins = card_->RewardCoinsWithMultiplier();
        SayOnPopup(_okButtonText, coins < 1 ? std::string("Claim") : "Claim " + std::to_string(coins));
    }
    // Set outside the condition: an incomplete card must become closable as well.
    allAnimationFinished_ = true;
}

void StampCardPopup::OnOkClicked() {
    // Until the golden step has run the popup cannot close: a press then keeps the button for the later claim
    // (hidden, it would leave the player a popup without a way out).
    if (!allAnimationFinished_) {
        return;
    }
    // Hide(false) reports a close that was not cancelled. Dropping the subscription and hiding the
    // button then keeps a second press from asking again.
    Hide(false);
    okClick_.Dispose();
    if (Engine::UI::Button* button = _okButton.Get()) {
        button->GetGameObject()->SetActive(false);
    }
}

// While the animations run the request is dropped, not queued: the base is not called, and neither
// outData nor the close callback is used. A caller has to ask again later.
void StampCardPopup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                          Popups::PopupCloseCompleted customCloseCompleted) {
    if (!allAnimationFinished_) {
        return;
    }
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
}

void StampCardPopup::OnHiding() {
    GenericPopup::OnHiding();
    for (auto& slot : _stampsCollection) {
        if (StampItem* item = slot.Get()) {
            item->DetachEffects();
        }
    }
    // An intro that completes after the hide must not start arrivals in a closing popup.
    if (Effects::BaseEffect* intro = _intro.Get()) {
        intro->SetOnCompleteAction(nullptr);
    }
}

void StampCardPopup::OnDisable() {
    GenericPopup::OnDisable();
    okClick_.Dispose();
}

void StampCardPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    UpdateTimer();
}

// Only updates the text; unlike the store panel, the popup stays open when the time is up.
void StampCardPopup::UpdateTimer() {
    SayOnPopup(_timer_Text, card_ ? AppTools::GetLocalizedTimerString(
                                        std::chrono::duration_cast<SkuDuration>(card_->TimeLeft()), nullptr)
                                  : std::string("N/A"));
}

void StampCardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    StampItem::RegisterLayout(loader);
    using Popups::PopupLayouts;
    PopupLayouts::Register<StampCardPopup>(
        loader, "StampCardPopup",
        [](StampCardPopup& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_timer_Text", later, popup._timer_Text);
            PopupLayouts::Reference(go, c, "_stampCardCounter_Text", later, popup._stampCardCounter_Text);
            PopupLayouts::Reference(go, c, "_okButton", later, popup._okButton);
            PopupLayouts::Reference(go, c, "_okButtonText", later, popup._okButtonText);
            PopupLayouts::Reference(go, c, "_intro", later, popup._intro);
            PopupLayouts::Reference(go, c, "_receive_golden", later, popup._receive_golden);
            PopupLayouts::Object(go, c, "_coinsReward", later,
                                 [&popup](Engine::GameObject& object) { popup._coinsReward.Reset(&object); });
            PopupLayouts::Object(go, c, "_chestReward", later,
                                 [&popup](Engine::GameObject& object) { popup._chestReward.Reset(&object); });
            PopupLayouts::Object(go, c, "_skuReward", later,
                                 [&popup](Engine::GameObject& object) { popup._skuReward.Reset(&object); });
            // A scale that is not a number is ignored here and the default stays.
            if (const auto scale = c.find("_stampCardItemScale"); scale != c.end() && scale->is_number()) {
                popup._stampCardItemScale = scale->get<float>();
            }
            if (const auto slots = c.find("_stampsCollection"); slots != c.end()) {
                if (!slots->is_array()) {
                    PopupLayouts::Fail("_stampsCollection", "is not a list of paths");
                }
                // The list gets its full size before any reference is taken, since growing it
                // later would move the elements those references point to.
                popup._stampsCollection.resize(slots->size());
                for (std::size_t i = 0; i < slots->size(); ++i) {
                    // Reference reads a path by key, so each list entry is wrapped in a small
                    // object under "slot".
                    const nlohmann::json one = {{"slot", (*slots)[i]}};
                    PopupLayouts::Reference(go, one, "slot", later, popup._stampsCollection[i]);
                }
            }
        });
}

} // namespace Corvella::Tillora::Presentation
