/*
 * Runs the album screen: one tile for each collection, the wild-card bar and the mode in which a
 * card is spent on a tile. A showing resets what the last one left, builds and scales the tiles,
 * then collects a due reward and animates the bar from the last seen points to the current ones.
 * The handlers are wired once and find the popup again on each call. Timed steps go through
 * later_, which both showing and hiding clear, so none carries over into another showing.
 */
#include "challenges/collections/views/CollectionsAlbumPopup.h"

#include "challenges/collections/views/CollectionsAlbumDoubleCurrencyTutorialView.h"
#include "challenges/collections/views/CollectionsWildCardViews.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/widgets/AnimationsUtils.h"

#include <cmath>

namespace Corvella::Tillora {

namespace {

using Parts = CollectionsViewParts;

std::shared_ptr<CollectionsAlbumPopupInData> AlbumInData(bool runTutorial) {
    auto data = std::make_shared<CollectionsAlbumPopupInData>();
    data->RunDoubleCurrencyTutorial = runTutorial;
    return data;
}

// A max of 0 or less gives an empty bar instead of a division by zero.
float Fraction(std::int32_t value, std::int32_t max) {
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

// The view T on the part, added the first time.
template <typename T> T* AttachedView(Engine::GameObject* root, const std::string& path) {
    Engine::GameObject* part = CollectionsViewParts::Find(root, path);
    if (part == nullptr) {
        return nullptr;
    }
    // A component already on the part is reused, so its state and subscriptions stay in one place.
    T* view = part->GetComponent<T>();
    return view != nullptr ? view : part->AddComponent<T>();
}

} // namespace

CollectionsAlbumPopupAction::CollectionsAlbumPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                         bool runDoubleCurrencyTutorial)
    : PopupAction(Popups::PopupID::collections_album_popup, AlbumInData(runDoubleCurrencyTutorial),
                  std::move(placement), std::move(funnel), false) {}

// The wild-card feature makes the funnel when there is one, otherwise the album does. The result
// is null when neither exists, so callers must be ready to pass on a null funnel.
FunnelPtr CollectionsAlbumPopup::WildCardsFunnel(const char* source, const char* trigger) const {
    const auto cards = services_ && services_->WildCards ? services_->WildCards() : nullptr;
    if (cards) {
        return cards->CreateFunnel(source, trigger);
    }
    const auto album = services_ && services_->Album ? services_->Album() : nullptr;
    return album ? album->CreateFunnel(source, trigger) : nullptr;
}

std::shared_ptr<Assets::IImageLoader> CollectionsAlbumPopup::Images() const {
    return services_ && services_->Images ? services_->Images() : nullptr;
}

// Subscribing again at each showing would make one click run its handler several times, hence the
// flag. Parts missing from the layout are left unwired.
void CollectionsAlbumPopup::WireOnce() {
    if (wiredOnce_) {
        return;
    }
    wiredOnce_ = true;
    // The handlers hold this pointer and test it when they run, instead of capturing `this`, so a
    // late event finds null rather than a destroyed popup.
    Engine::ObjectPtr<CollectionsAlbumPopup> self(this);
    auto with = [self](void (CollectionsAlbumPopup::*step)()) {
        return [self, step] {
            if (CollectionsAlbumPopup* popup = self.Get()) {
                (popup->*step)();
            }
        };
    };
    wired_.push_back(Parts::OnClick(Root(), "Window/Info", [self] {
        CollectionsAlbumPopup* popup = self.Get();
        if (popup != nullptr && popup->services_ && popup->services_->ShowInfo) {
            popup->services_->ShowInfo();
        }
    }));
    // The wild-card views, each on its part of the layout, wired once.
    if (auto* tutorial = AttachedView<WildCardTutorialView>(Root(), "Window/WildCardTutorial")) {
        tutorial->Wire();
        wired_.push_back(Parts::OnClick(Root(), "Window/Bar/WildCardInfo", [self] {
            CollectionsAlbumPopup* popup = self.Get();
            if (auto* view =
                    popup != nullptr ? popup->View<WildCardTutorialView>("Window/WildCardTutorial") : nullptr) {
                view->Open();
            }
        }));
    }
    wired_.push_back(
        Parts::OnClick(Root(), "Window/UseWildCard", with(&CollectionsAlbumPopup::OnUseWildCardButtonClicked)));
    if (auto* receiver = AttachedView<CollectionsWildCardReceiverView>(Root(), "Window/Receiver")) {
        receiver->BarAnchor.Reset(Parts::Find(Root(), "Window/Bar/Icon"));
        receiver->Wire();
        wired_.push_back(
            receiver->InfoButtonClicked.Subscribe(with(&CollectionsAlbumPopup::OnUseWildCardButtonClicked)));
        wired_.push_back(receiver->WildCardReceived.Subscribe(with(&CollectionsAlbumPopup::OnWildCardReceived)));
    }
    if (auto* use = AttachedView<UseWildCardView>(Root(), "Window/UseView")) {
        use->Wire();
        wired_.push_back(use->UseButtonClicked.Subscribe([self] {
            if (CollectionsAlbumPopup* popup = self.Get()) {
                popup->EnterUseWildCardState();
            }
        }));
    }
    wired_.push_back(Parts::OnClick(Root(), "Window/Cancel", with(&CollectionsAlbumPopup::LeaveUseWildCardState)));
    if (auto* tutorial = AttachedView<CollectionsAlbumDoubleCurrencyTutorialView>(Root(), "Window/CurrencyTutorial")) {
        tutorial->Bar.Reset(Parts::Find(Root(), "Window/Bar"));
        tutorial->Wire();
        // The bar fills once the tutorial's currency has landed on it.
        wired_.push_back(tutorial->FlyItemEnd.Subscribe(with(&CollectionsAlbumPopup::StartBar)));
    }
    // The grid's own values, before any showing scales them.
    if (auto* grid = Parts::Get<Engine::UI::GridLayoutGroup>(Root(), "Window/Tiles")) {
        gridBase_ = GridBase{grid->Padding().top, grid->Spacing().y, grid->CellSize().y};
    }
    // OnShowing overwrites reverseAnimDuration, so the layout's own value is kept here. Otherwise
    // the tiles' time would be added again at each showing.
    reverseBase_ = reverseAnimDuration;
}

void CollectionsAlbumPopup::OnShowing(std::shared_ptr<CollectionsAlbumPopupInData> inData,
                                      std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // This must come before the tiles and the grid are handled: BuildTiles and ScaleGrid need
    // gridBase_, and the hiding time below needs reverseBase_, and both are taken here.
    WireOnce();
    // Pop-ins and bar steps booked by an earlier showing would otherwise act on the new tiles and
    // the new progress.
    later_.StopAll();
    useWildCard_ = false;
    leaving_ = false;
    reward_.Clear();
    for (const char* view : {"Window/UseView", "Window/Receiver", "Window/CurrencyTutorial", "Window/WildCardTutorial",
                             "Window/ModeBackground", "Locker"}) {
        Parts::SetShown(Root(), view, false);
    }
    // The choosing mode's title and cancel button stay away while the mode is off (nor does the screen list them).
    ++modeTurn_;
    // Raising modeTurn_ makes the check given to an earlier look fail, so that look no longer
    // counts as the latest.
    for (const char* part : {"Window/ModeTitle", "Window/Cancel"}) {
        if (Engine::GameObject* found = Parts::Find(Root(), part)) {
            // A tween still running on the part would write its own scale over the 0 set below.
            Engine::TransformTweens::Kill(*found->GetTransform());
        }
        Parts::SetScale(Parts::Find(Root(), part), 0);
        Parts::SetShown(Root(), part, false);
    }
    const float coefficient = services_ && services_->ScaleCoefficient ? services_->ScaleCoefficient() : 1.0f;
    BuildTiles(coefficient);
    ScaleGrid(coefficient);
    ShowWildCards(inData && inData->RunDoubleCurrencyTutorial);
    // OnHiding starts each tile's shrink one TileHideStepSeconds after the one before, so the
    // hiding time grows by one step per tile on top of the layout's value. A negative layout value
    // counts as 0. The tiles must already be built, as their number is used.
    const float outSeconds = reverseBase_ > 0 ? reverseBase_ : 0.0f;
    reverseAnimDuration = static_cast<float>(tiles_.size()) * TileHideStepSeconds + outSeconds;
}

// Replaces the tiles of the last showing. tiles_ and tileCampaigns_ are filled in step and share
// an index, which TryHighlightValidCampaigns relies on; tilePresses_ skips locked collections and
// does not line up with them. When the album or a layout part is missing, all three stay empty.
void CollectionsAlbumPopup::BuildTiles(float coefficient) {
    for (Engine::GameObject* tile : tiles_) {
        Engine::GameObject::Destroy(tile);
    }
    tiles_.clear();
    tileCampaigns_.clear();
    tilePresses_.clear();
    const auto album = services_ && services_->Album ? services_->Album() : nullptr;
    Engine::GameObject* container = Parts::Find(Root(), "Window/Tiles");
    Engine::GameObject* prototype = Parts::Find(Root(), "Window/TileTemplate");
    if (!album || container == nullptr || prototype == nullptr) {
        if (services_ && services_->Logger) {
            services_->Logger->LogWarning("The album has {What} to show its collections with",
                                          !album ? "no album feature" : "no tile template or grid");
        }
        return;
    }
    std::vector<std::shared_ptr<CollectionsCampaign>> campaigns;
    album->TryGetCampaigns(campaigns);
    // The sorting comes before the loop because a tile's name, place and pop-in delay all follow
    // from its index.
    campaigns = CollectionsAlbumLayout::SortedByOrdinal(std::move(campaigns));
    Engine::ObjectPtr<CollectionsAlbumPopup> self(this);
    for (std::size_t at = 0; at < campaigns.size(); ++at) {
        const auto& campaign = campaigns[at];
        Engine::GameObject* tile = Engine::GameObject::Instantiate(*prototype, container);
        tile->SetName("Tile" + std::to_string(at));
        tile->SetActive(true);
        CollectionsAlbumItemView::Bind(*tile, *campaign, Images());
        // The pop-in: at 0 at once, then up to its scale after its delay.
        const float delay = CollectionsAlbumLayout::TileDelay(at);
        Parts::SetScale(tile, 0);
        // The tile may be destroyed before its delay ends, so the call keeps a checked pointer
        // rather than the raw one.
        Engine::ObjectPtr<Engine::GameObject> held(tile);
        later_.Later(*this, delay, [held, coefficient](CollectionsAlbumPopup&) {
            if (Engine::GameObject* object = held.Get()) {
                Widgets::AnimationsUtils::PlayScalarShow(*object->GetTransform(), TilePopSeconds,
                                                         TileScale * coefficient);
            }
        });
        if (!campaign->IsLocked()) {
            // The press does not keep the campaign alive; once the campaign is gone, a click does
            // nothing.
            std::weak_ptr<CollectionsCampaign> weak = campaign;
            tilePresses_.push_back(Parts::OnClick(tile, "", [self, weak] {
                CollectionsAlbumPopup* popup = self.Get();
                if (const auto held = weak.lock(); popup != nullptr && held) {
                    popup->CollectionItemPressed(held);
                }
            }));
        }
        tiles_.push_back(tile);
        tileCampaigns_.push_back(campaign);
    }
    // The container's height follows the number of rows, and its width is kept. With a cell of 200
    // and a spacing of 20, five tiles make 3 rows of 220, so 660. Without collections the size
    // stays as it was.
    if (!campaigns.empty()) {
        auto* grid = container->GetComponent<Engine::UI::GridLayoutGroup>();
        auto* rect = container->GetComponent<Engine::UI::RectTransform>();
        if (grid != nullptr && rect != nullptr && gridBase_) {
            const float row = gridBase_->cellY + gridBase_->spacingY;
            const auto size = rect->SizeDelta();
            rect->SetSizeDelta({size.x, static_cast<float>(CollectionsAlbumLayout::TileRows(campaigns.size())) * row});
        }
    }
}

// Scales from the values saved in gridBase_, not from the grid's current ones, so showings do not
// add up: two showings at 0.5 give half the size, not a quarter. The horizontal values are left
// alone.
void CollectionsAlbumPopup::ScaleGrid(float coefficient) {
    auto* grid = Parts::Get<Engine::UI::GridLayoutGroup>(Root(), "Window/Tiles");
    if (grid == nullptr || !gridBase_) {
        return;
    }
    auto padding = grid->Padding();
    // The padding is a whole number and the fraction is cut off: 15 at 0.9 is 13.5 and becomes 13.
    padding.top = static_cast<std::int32_t>(static_cast<float>(gridBase_->top) * coefficient);
    grid->SetPadding(padding);
    grid->SetSpacing({grid->Spacing().x, gridBase_->spacingY * coefficient});
    grid->SetCellSize({grid->CellSize().x, gridBase_->cellY * coefficient});
}

// Settles the points and the reward at once and leaves only the display to later steps. The path
// then runs through the tutorial or straight to StartBar, and ends in
// WildCardsProgressUpdateComplete, which shows the reward if one was collected.
void CollectionsAlbumPopup::ShowWildCards(bool runTutorial) {
    const auto cards = services_ && services_->WildCards ? services_->WildCards() : nullptr;
    std::shared_ptr<CollectionsWildCardsCampaign> campaign;
    if (!cards || !cards->TryUpdateCampaign(campaign) || !campaign) {
        Parts::SetShown(Root(), "Window/Bar", false);
        return;
    }
    Parts::SetShown(Root(), "Window/Bar", true);
    Parts::LoadPicture(Root(), "Window/Bar/Icon", campaign->DuplicateCurrencyIconUrl(), Images());
    // The counter is written before the reward is collected, so the badge does not give the new
    // card away. OnWildCardReceived refreshes it later.
    UpdateWildCardCounter();
    // Both values are read before the reward takes its price and the progress is marked as viewed.
    // With 8 points last seen and 12 now at a price of 10, the bar can still run from 8 to 10 and
    // then from 0 to 2.
    lastSeen_ = campaign->LastSeenProgress();
    current_ = campaign->Progress();
    // The reward is collected now, before any animation: the feature adds it and takes the price in one change.
    std::shared_ptr<const SkuBundle> collected;
    if (campaign->TryCollectReward(cards->CreateFunnel("CollectionsAlbumPopup", "popup_opened"), collected) &&
        collected) {
        reward_.Add(*collected);
    }
    // Marking and saving come before the animation, so hiding the popup halfway through the bar
    // leaves the stored progress complete.
    campaign->SetProgressViewed();
    if (services_->Save) {
        services_->Save();
    }
    // Points that have not grown need no run: the bar is set directly, and a collected reward is
    // still presented.
    if (lastSeen_.Value() < current_.Value()) {
        SetProgressInstantly(lastSeen_);
        later_.Later(*this, animDuration, [runTutorial](CollectionsAlbumPopup& popup) {
            // A collected reward takes precedence over the tutorial. When the tutorial runs, this
            // call returns without starting the bar, because FlyItemEnd calls StartBar on landing;
            // without the tutorial's view the bar starts right here.
            if (runTutorial && popup.reward_.IsEmpty()) {
                if (popup.services_->MarkCurrencyTutorialWatched) {
                    popup.services_->MarkCurrencyTutorialWatched();
                }
                if (auto* tutorial =
                        popup.View<CollectionsAlbumDoubleCurrencyTutorialView>("Window/CurrencyTutorial")) {
                    const auto cards = popup.services_->WildCards ? popup.services_->WildCards() : nullptr;
                    std::shared_ptr<CollectionsWildCardsCampaign> campaign;
                    const std::string icon = cards && cards->TryGetCampaign(campaign) && campaign
                                                 ? campaign->DuplicateCurrencyIconUrl()
                                                 : std::string();
                    // The amount shown is the gain, which is positive in this branch: from 3 to 7
                    // points it is 4.
                    tutorial->ShowTutorial(icon, popup.current_.Value() - popup.lastSeen_.Value(), popup.Images());
                    return;
                }
            }
            popup.StartBar();
        });
    } else {
        SetProgressInstantly(current_);
        WildCardsProgressUpdateComplete();
    }
}

// Books the whole bar run in advance, one BarStepSeconds for each entry of the sequence. With 8
// points last seen, 12 now and a price of 10, the entries are (10, 10) and (2, 10): the first bar
// runs from 8 to 10, the second from 0 to 2.
void CollectionsAlbumPopup::StartBar() {
    const auto sequence = CollectionsAlbumLayout::WildCardProgressSequence(
        current_, services_ && services_->Logger ? services_->Logger.get() : nullptr);
    constexpr int Steps = 10;
    for (std::size_t entry = 0; entry < sequence.size(); ++entry) {
        // Named copies: a lambda may not capture a structured binding here.
        const auto& [value, barMax] = sequence[entry];
        const std::int32_t max = barMax;
        // Only the first bar continues from the last seen points; the min keeps it from starting
        // beyond its end and running backwards.
        const std::int32_t from = entry == 0 ? std::min(lastSeen_.Value(), value) : 0;
        const float start = static_cast<float>(entry) * BarStepSeconds;
        const bool last = entry + 1 == sequence.size();
        // Both ends are included, so a bar takes eleven calls: step 0 shows its start and step 10
        // its exact end.
        for (int step = 0; step <= Steps; ++step) {
            const float at = start + BarStepSeconds * static_cast<float>(step) / Steps;
            // From 8 to 10, step 3 adds 0.6, which rounds to 1 and shows 9. At step 10 the full
            // difference is added, so no rounding error is left.
            const std::int32_t shown =
                from + static_cast<std::int32_t>(std::lround(static_cast<double>(value - from) * step / Steps));
            later_.Later(*this, at, [shown, max, step, last](CollectionsAlbumPopup& popup) {
                popup.SetWildCardProgressText(shown, max);
                Parts::SetSlider(popup.Root(), "Window/Bar/Fill", Fraction(shown, max));
                // A full bar that is not the last is emptied for the next one. Completion waits
                // for the last bar, so the reward does not appear while the bar is still filling.
                if (step == Steps) {
                    if (last) {
                        popup.WildCardsProgressUpdateComplete();
                    } else {
                        Parts::SetSlider(popup.Root(), "Window/Bar/Fill", 0);
                    }
                }
            });
        }
    }
}

void CollectionsAlbumPopup::SetProgressInstantly(IntProgress progress) {
    Parts::SetSlider(Root(), "Window/Bar/Fill", Fraction(progress.Value(), progress.MaxValue()));
    SetWildCardProgressText(progress.Value(), progress.MaxValue());
}

void CollectionsAlbumPopup::SetWildCardProgressText(std::int32_t value, std::int32_t max) {
    Parts::SetText(Root(), "Window/Bar/Value", std::to_string(value));
    Parts::SetText(Root(), "Window/Bar/Max", "/" + std::to_string(max));
}

// Reached after the last bar step, or directly when the points have not grown. Without a collected
// reward nothing follows.
void CollectionsAlbumPopup::WildCardsProgressUpdateComplete() {
    if (!reward_.IsEmpty()) {
        ReceiveWildCard();
    }
}

void CollectionsAlbumPopup::ReceiveWildCard() {
    // Without the receiver nothing would bring the badge back, so this return comes before the
    // badge is hidden.
    if (Parts::Find(Root(), "Window/Receiver") == nullptr) {
        return;
    }
    // The badge still holds the count from before the reward, so it is hidden while the card is
    // presented.
    Parts::SetShown(Root(), "Window/UseWildCard/Badge", false);
    Parts::SetShown(Root(), "Window/Receiver", true);
    if (auto* receiver = View<CollectionsWildCardReceiverView>("Window/Receiver")) {
        // Its WildCardReceived, once the card is back on the bar, brings the count back.
        receiver->PlayWildCardReceiver();
    }
}

void CollectionsAlbumPopup::OnWildCardReceived() {
    UpdateWildCardCounter();
}

void CollectionsAlbumPopup::UpdateWildCardCounter() {
    if (Parts::Find(Root(), "Window/UseWildCard/Badge") == nullptr) {
        return;
    }
    // A missing counter service reads as 0 cards, which hides the badge.
    const std::int64_t count = services_ && services_->WildCardCount ? services_->WildCardCount() : 0;
    Parts::SetShown(Root(), "Window/UseWildCard/Badge", count > 0);
    Parts::SetText(Root(), "Window/UseWildCard/Badge/Count", std::to_string(count));
}

// Serves both the bar's own button and the receiver's InfoButtonClicked. It does nothing while the
// mode is on, without cards or without the view's part.
void CollectionsAlbumPopup::OnUseWildCardButtonClicked() {
    const std::int64_t count = services_ && services_->WildCardCount ? services_->WildCardCount() : 0;
    if (useWildCard_ || count <= 0 || Parts::Find(Root(), "Window/UseView") == nullptr) {
        return;
    }
    if (auto* view = View<UseWildCardView>("Window/UseView")) {
        view->Open();
    } else {
        Parts::SetShown(Root(), "Window/UseView", true);
    }
    // services_ needs no check here: a count above 0 can only have come from it.
    const auto cards = services_->WildCards ? services_->WildCards() : nullptr;
    std::shared_ptr<CollectionsWildCardsCampaign> campaign;
    if (cards && cards->TryGetCampaign(campaign) && campaign && cards->AnalyticsAdapter()) {
        cards->AnalyticsAdapter()->SendIconClicked(*campaign,
                                                   cards->CreateFunnel("CollectionsAlbumPopup", "button_clicked"));
    }
}

// The mode starts only if at least one collection can take a card. When none can, the highlight
// call has set the tiles just as the unhighlighted state does, so there is nothing to undo.
bool CollectionsAlbumPopup::EnterUseWildCardState() {
    if (!TryHighlightValidCampaigns(true)) {
        return false;
    }
    useWildCard_ = true;
    SetUseWildCardStateVisible(true);
    return true;
}

// The check keeps a second cancel from playing the closing look again.
void CollectionsAlbumPopup::LeaveUseWildCardState() {
    if (!useWildCard_) {
        return;
    }
    useWildCard_ = false;
    SetUseWildCardStateVisible(false);
    TryHighlightValidCampaigns(false);
}

// A collection is valid when it is neither completed nor locked. The result is true only when
// highlighting found one, so a call with false returns false even though it did its work.
bool CollectionsAlbumPopup::TryHighlightValidCampaigns(bool highlight) {
    if (tiles_.empty()) {
        return false;
    }
    bool anyValid = false;
    for (std::size_t at = 0; at < tiles_.size(); ++at) {
        const auto& campaign = tileCampaigns_[at];
        const bool valid = campaign && !campaign->IsCompleted() && !campaign->IsLocked();
        anyValid = anyValid || valid;
        // A valid tile gives up its own sorting while highlighted; in all other cases the override
        // is set. Calling this with false therefore restores all tiles, whichever were valid
        // before.
        if (auto* canvas = tiles_[at]->GetComponent<Engine::UI::Canvas>()) {
            canvas->SetOverrideSorting(!(highlight && valid));
        }
    }
    return highlight && anyValid;
}

void CollectionsAlbumPopup::SetUseWildCardStateVisible(bool visible) {
    // Each turn of the mode's look replaces the one before: a part turned off is hidden only by the latest turn.
    static const CollectionsModeLook look{
        ModeBackgroundAlpha, 0.44f, 0.4f, {{1.15f, 0.24f}, {1.0f, 0.12f}}, {{1.1f, 0.08f}, {0.0f, 0.16f}}, 0.33f};
    // If leaving the mode is turn 5 and entering it again is turn 6, the check from turn 5 fails
    // from then on and cannot allow the parts to be hidden under the new look.
    const std::uint32_t turn = ++modeTurn_;
    Engine::ObjectPtr<CollectionsAlbumPopup> self(this);
    look.Play(Root(), visible, [self, turn] {
        const CollectionsAlbumPopup* popup = self.Get();
        return popup != nullptr && popup->modeTurn_ == turn;
    });
}

// Accepts one press per showing: leaving_ stays set until OnShowing clears it, so a second tile
// pressed during the hide opens nothing.
void CollectionsAlbumPopup::CollectionItemPressed(const std::shared_ptr<CollectionsCampaign>& campaign) {
    if (leaving_ || !campaign) {
        return;
    }
    leaving_ = true;
    Parts::SetShown(Root(), "Locker", true);
    // The services and the mode are copied before OpenCollection and Hide run, so the steps below
    // work with the state at the time of the press.
    const auto services = services_;
    const bool mode = useWildCard_;
    const auto funnel = WildCardsFunnel("CollectionsAlbumPopup", "icon_clicked");
    if (services && services->OpenCollection) {
        services->OpenCollection(campaign, mode, funnel);
    }
    Hide(true);
    if (mode) {
        SetUseWildCardStateVisible(false);
    }
}

// The delayed calls stop first, since a pop-in still pending would grow a tile that is already
// shrinking. The tutorial is stopped explicitly because its timing is in its own later_, not in
// the popup's.
void CollectionsAlbumPopup::OnHiding() {
    later_.StopAll();
    if (auto* tutorial = View<CollectionsAlbumDoubleCurrencyTutorialView>("Window/CurrencyTutorial")) {
        tutorial->Stop();
    }
    // The tiles shrink away from the last to the first.
    for (std::size_t at = 0; at < tiles_.size(); ++at) {
        // The index runs backwards while the delay runs forwards: of three tiles, tile 2 starts at
        // once, tile 1 after one step and tile 0 after two.
        Engine::GameObject* tile = tiles_[tiles_.size() - 1 - at];
        Widgets::AnimationsUtils::PlayScalarHide(*tile->GetTransform(), 0.14f,
                                                 static_cast<float>(at) * TileHideStepSeconds);
    }
    // A kept instance opens unlocked next time.
    Parts::SetShown(Root(), "Locker", false);
    GenericPopup::OnHiding();
}

// The registered function shares ownership of the services, so they live as long as the
// registration does, and popups built from this layout receive the same instance.
void CollectionsAlbumPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                           std::shared_ptr<const CollectionsAlbumPopupServices> services) {
    Popups::PopupLayouts::Register<CollectionsAlbumPopup>(
        loader, "CollectionsAlbumPopup",
        [services](CollectionsAlbumPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
