/*
 * Prepares a reward card and plays how it shows duplicates turned into currency. SetupItemData
 * fills the labels, returns the card to its starting look and hands back the Data that
 * PlayMultiplierAnimation later uses to choose between two animations; both finish with the
 * duplicate text popping in and out. The functions keep no state of their own: everything lives in
 * the card's named child parts and in tweens aimed at their transforms, which is how Stop can end
 * them. Without an installed tween engine the steps jump straight to their end state.
 */
#include "challenges/collections/views/CollectionRewardFlyItem.h"

#include "challenges/collections/views/CollectionsViewParts.h"

#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Image.h"
#include "ui/widgets/AnimationsUtils.h"

namespace Corvella::Tillora {

namespace {

using CardParts = CollectionsViewParts;

// Runs the step on the card after the delay, or inside this very call when no tween engine is
// installed, so callers must not count on it running later.
void PlayCardLater(Engine::GameObject& card, float seconds, std::function<void(Engine::GameObject&)> step) {
    if (!Engine::EngineTweens::IsInstalled()) {
        step(card);
        return;
    }
    // The delayed call may outlive the card, so it holds a checked pointer and does nothing once
    // the card is gone.
    Engine::ObjectPtr<Engine::GameObject> held(&card);
    // Aimed at the card's transform: hiding the card (its tweens killed) ends its steps too.
    Engine::EngineTweens::Manager()
        .DelayedCall(seconds,
                     [held, step = std::move(step)] {
                         if (Engine::GameObject* alive = held.Get()) {
                             step(*alive);
                         }
                     })
        .SetTarget(card.GetTransform());
}

} // namespace

CollectionRewardFlyItem::Data CollectionRewardFlyItem::SetupItemData(Engine::GameObject& card,
                                                                     std::int32_t itemsReceived, bool isGold,
                                                                     std::int32_t duplicatesCount,
                                                                     std::int32_t duplicateCurrencyValue, bool isNew) {
    Data data;
    data.Gold = isGold;
    data.DuplicatesCount = duplicatesCount;
    // True only for a mix of kept items and duplicates: 1 duplicate of 3 received gives true,
    // while 3 of 3 or 0 of 3 gives false.
    data.ReceivedItemsAndDuplicateCurrency = 0 < duplicatesCount && duplicatesCount < itemsReceived;
    CardParts::SetText(&card, "Count", "x" + std::to_string(itemsReceived));
    CardParts::SetShown(&card, "Duplicate/Golden", isGold);
    CardParts::SetShown(&card, "Duplicate/Regular", !isGold);
    // Only the variant made visible above gets the text; 2 duplicates at 50 each read "2x50".
    CardParts::SetText(&card, isGold ? "Duplicate/Golden" : "Duplicate/Regular",
                       std::to_string(duplicatesCount) + "x" + std::to_string(duplicateCurrencyValue));
    CardParts::SetShown(&card, "New", isNew);
    // The parts that the animations reveal start hidden, and the icon regains full scale because a
    // turn or HideIconImageByScale may have left it shrunk on a reused card.
    CardParts::SetShown(&card, "Duplicate", false);
    CardParts::SetShown(&card, "DuplicateText", false);
    CardParts::SetShown(&card, "Sparks", false);
    if (Engine::GameObject* icon = CardParts::Find(&card, "Icon")) {
        CardParts::SetScale(icon, 1);
    }
    return data;
}

void CollectionRewardFlyItem::PlayMultiplierAnimation(Engine::GameObject& card, const Data& data) {
    // Some items were kept, so the icon stays as it is and the currency pops in beside it.
    if (data.ReceivedItemsAndDuplicateCurrency) {
        Engine::GameObject* duplicate = CardParts::Find(&card, "Duplicate");
        if (duplicate == nullptr) {
            return;
        }
        duplicate->SetActive(true);
        CardParts::SetShown(&card, "Sparks", true);
        CardParts::SetScale(duplicate, 0);
        Engine::ObjectPtr<Engine::GameObject> held(&card);
        if (!Engine::EngineTweens::IsInstalled()) {
            CardParts::SetScale(duplicate, 1);
            PlayDublicateAnimationText(card);
            return;
        }
        Widgets::AnimationsUtils::PlayScalarShow(*duplicate->GetTransform(), 0.33f, 1, 0, [held] {
            if (Engine::GameObject* shown = held.Get()) {
                PlayDublicateAnimationText(*shown);
            }
        });
        return;
    }
    // The card turns: the icon's width to nothing, then the currency comes in.
    if (Engine::GameObject* icon = CardParts::Find(&card, "Icon");
        icon != nullptr && Engine::EngineTweens::IsInstalled()) {
        // Only x goes to zero; y and z keep their current values, so the icon narrows like a
        // turning card instead of shrinking.
        const Engine::Vector3 scale = icon->GetTransform()->LocalScale();
        Engine::TransformTweens::ScaleTo(*icon->GetTransform(), {0, scale.y, scale.z}, TurnSeconds)
            .SetDelay(TurnDelaySeconds);
    }
    PlayCardLater(card, CurrencyInSeconds, [](Engine::GameObject& turned) {
        CardParts::SetShown(&turned, "Sparks", true);
        Engine::GameObject* duplicate = CardParts::Find(&turned, "Duplicate");
        if (duplicate == nullptr) {
            return;
        }
        duplicate->SetActive(true);
        if (!Engine::EngineTweens::IsInstalled()) {
            CardParts::SetScale(duplicate, 1);
            PlayDublicateAnimationText(turned);
            return;
        }
        Engine::Transform& grown = *duplicate->GetTransform();
        // A tween still running on this part would overwrite the zero scale set next, so it is
        // ended first.
        Engine::TransformTweens::Kill(grown);
        CardParts::SetScale(duplicate, 0);
        Engine::ObjectPtr<Engine::GameObject> held(&turned);
        Engine::Sequence sequence = Engine::EngineTweens::Manager().CreateSequence();
        // Overshoots to 1.2 in 0.33 s and settles to 1 in 0.1 s, so the text starts about 0.43 s
        // after the currency appears.
        sequence.Append(Engine::TransformTweens::ScaleTo(grown, {1.2f, 1.2f, 1.2f}, 0.33f));
        sequence.Append(Engine::TransformTweens::ScaleTo(grown, {1, 1, 1}, 0.1f));
        sequence.AppendCallback([held] {
            if (Engine::GameObject* shown = held.Get()) {
                PlayDublicateAnimationText(*shown);
            }
        });
        // Aimed at the Duplicate transform, so Stop ends the whole sequence along with its closing
        // callback.
        sequence.SetTarget(&grown);
    });
}

// Pops the text in, then chains its hiding from the first tween's callback. Without tweens the
// text simply stays visible until SetupItemData hides it again.
void CollectionRewardFlyItem::PlayDublicateAnimationText(Engine::GameObject& card) {
    Engine::GameObject* text = CardParts::Find(&card, "DuplicateText");
    if (text == nullptr) {
        return;
    }
    text->SetActive(true);
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    CardParts::SetScale(text, 0);
    Engine::ObjectPtr<Engine::GameObject> held(text);
    Widgets::AnimationsUtils::PlayScalarShow(*text->GetTransform(), TextPopSeconds, 1, 0, [held] {
        if (Engine::GameObject* shown = held.Get()) {
            Widgets::AnimationsUtils::PlayScalarHide(*shown->GetTransform(), TextPopSeconds, TextStaySeconds);
        }
    });
}

// Shrinks the icon on all axes but leaves its object active, so restoring the scale is enough to
// bring it back.
void CollectionRewardFlyItem::HideIconImageByScale(Engine::GameObject& card) {
    if (Engine::GameObject* icon = CardParts::Find(&card, "Icon")) {
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::TransformTweens::ScaleTo(*icon->GetTransform(), {0, 0, 0}, IconHideSeconds);
        } else {
            CardParts::SetScale(icon, 0);
        }
    }
}

// Tweens are ended per transform: the card's own carries the delayed steps, and each listed part
// carries its own scaling. A newly animated part must be added to this list, or its tweens would
// run on after Stop.
void CollectionRewardFlyItem::Stop(Engine::GameObject& card) {
    Engine::TransformTweens::Kill(*card.GetTransform());
    for (const char* part : {"Icon", "Duplicate", "DuplicateText"}) {
        if (Engine::GameObject* found = CardParts::Find(&card, part)) {
            Engine::TransformTweens::Kill(*found->GetTransform());
        }
    }
}

// SetupItemData does not touch the trail, so its visibility carries over until this is called.
void CollectionRewardFlyItem::SetTrailVisible(Engine::GameObject& card, bool visible) {
    CardParts::SetShown(&card, "Trail", visible);
}

void CollectionRewardFlyItem::SetupCollectionItemIconImage(Engine::GameObject& card, const std::string& sprite) {
    // An empty sprite name leaves the icon's present picture in place.
    if (auto* icon = CardParts::Get<Engine::UI::Image>(&card, "Icon"); icon != nullptr && !sprite.empty()) {
        icon->SetSprite(sprite);
    }
}

void CollectionRewardFlyItem::SetupMultiplierIconImage(Engine::GameObject& card, const std::string& url,
                                                       const std::shared_ptr<Assets::IImageLoader>& images) {
    CardParts::LoadPicture(&card, "Duplicate/Icon", url, images);
}

} // namespace Corvella::Tillora
