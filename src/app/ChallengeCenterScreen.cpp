/*
 * Builds the challenge window in code, opens it from a lobby button and keeps a badge there with
 * the number of rewards to collect. Build must run first, since it creates the panel and list that
 * the other methods work on; AttachButton then adds the lobby part. Rebuild redraws the whole list
 * from the campaign and records a signature of what it drew. Update compares that signature with
 * the current one and redraws an open window when they differ. The collect buttons change the
 * campaign, save, and redraw through the same Rebuild.
 */
#include "app/ChallengeCenterScreen.h"

#include "app/CodeBuiltUi.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <cctype>

namespace Corvella::App {

namespace {

using CodeBuiltUi::Box;
using CodeBuiltUi::Label;
using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;

// Above the lobby and its HUD, below the popups (500) and the reward overlay.
constexpr std::int32_t ChallengeWindowSortingOrder = 400;
// The distance from one row to the next. AddRow makes the row's box 10 shorter, which leaves the
// gap between rows.
constexpr float ChallengeRowHeight = 150;
constexpr float ChallengeBarWidth = 360;

Engine::UI::Button* ChallengeButton(const char* name, Engine::GameObject* parent, const std::string& text,
                                    Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                    Engine::Color color) {
    Engine::GameObject* go = Box(name, parent, anchor, position, size);
    go->AddComponent<Engine::UI::Image>()->SetColor(color);
    auto* button = go->AddComponent<Engine::UI::Button>();
    Label("Label", go, text, 30, {0, 0}, size);
    return button;
}

// "coins" for the coins, else the SKU's name in lower case.
std::string SkuNameOf(std::uint16_t sku) {
    if (sku == static_cast<std::uint16_t>(Tillora::SkuId::Coins)) {
        return "coins";
    }
    std::string name = Tillora::ToString(static_cast<Tillora::SkuId>(sku));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace

// The screen component sits on the root, and the visible panel is a child of it. Open and Close
// switch just the panel, so the component's own object is not deactivated with the window. The
// window starts hidden and empty; its rows are first made by Open.
ChallengeCenterScreen* ChallengeCenterScreen::Build(Engine::GameObject& parent,
                                                    ChallengeCenterScreenServices services) {
    Engine::GameObject* root = Engine::GameObject::Create("ChallengeCenterWindow", &parent);
    root->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* screen = root->AddComponent<ChallengeCenterScreen>();
    screen->services_ = std::move(services);

    Engine::GameObject* window = Engine::GameObject::Create("ChallengeCenterPanel", root);
    window->AddComponent<Engine::UI::RectTransform>()->Stretch();
    auto* canvas = window->AddComponent<Engine::UI::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(ChallengeWindowSortingOrder);
    window->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.1f, 0.12f, 0.2f, 0.96f});
    window->AddComponent<Engine::UI::InputBlocker>();
    Label("Title", window, Title, 54, {0, 820}, {900, 90});
    ChallengeButton("Close", window, "Close", {0.5f, 0.5f}, {0, -820}, {260, 90}, Engine::Color{0.85f, 0.35f, 0.3f, 1})
        ->OnClick()
        .AddListener([screen] { screen->Close(); });
    Engine::GameObject* list = Box("List", window, {0.5f, 0.5f}, {0, 0}, {1000, 1500});
    screen->window_.Reset(window);
    screen->list_.Reset(list);
    window->SetActive(false);
    return screen;
}

void ChallengeCenterScreen::AttachButton(Engine::GameObject& lobby) {
    Engine::UI::Button* button = ChallengeButton("ChallengesButton", &lobby, ButtonLabel, {0, 0.5f}, {130, 260},
                                                 {230, 90}, Engine::Color{0.3f, 0.55f, 0.85f, 1});
    button->OnClick().AddListener([this] { Open(); });
    // Beside the button, not in it: the button reads "Challenges" whatever waits.
    Engine::GameObject* badge = Box("Waiting", &lobby, {0, 0.5f}, {130, 195}, {230, 40});
    badge->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.95f, 0.75f, 0.2f, 1});
    // Holds the label inside the badge box, not the box itself; Update reaches the box as the
    // label's parent when it shows or hides it.
    badge_.Reset(Label("Count", badge, "", 26, {0, 0}, {230, 40}));
    badge->SetActive(false);
    // No real count is negative, so the first Update after this sees a change, writes the text and
    // decides whether the badge shows.
    shownWaiting_ = -1;
}

// Gives the campaign for drawing and collecting, or null when the feature is gone or offers none.
// The checks made on each Update read ActiveCampaign instead of coming through here.
std::shared_ptr<Tillora::ChallengeCenterCampaign> ChallengeCenterScreen::Campaign() const {
    const auto feature = services_.Feature.lock();
    Tillora::ChallengeCenterFeature::CampaignPtr campaign;
    if (!feature || !feature->TryGetCampaign(campaign)) {
        return nullptr;
    }
    return campaign;
}

// Counts the collectable challenges of both lists, plus one for an uncollected daily bonus. Two
// collectable daily challenges, one general one and a ready bonus make 4. A list that is not there
// counts as nothing.
std::int32_t ChallengeCenterScreen::RewardsWaiting() const {
    const auto feature = services_.Feature.lock();
    const auto& campaign = feature ? feature->ActiveCampaign() : nullptr;
    if (!campaign || !feature->IsInitializedAndEnabled()) {
        return 0;
    }
    std::int32_t waiting = 0;
    for (const auto* list : {&campaign->DailyChallenges(), &campaign->GeneralChallenges()}) {
        if (*list) {
            waiting += static_cast<std::int32_t>(std::count_if(
                (*list)->begin(), (*list)->end(), [](const ChallengePtr& c) { return c->CanCollectReward(); }));
        }
    }
    // Matches the case in which Rebuild offers the bonus button, so the badge and the window
    // agree. Change both together.
    if (campaign->CompletedDailyChallengesCount() >= campaign->AmountOfDailyChallengesForReward() &&
        !campaign->IsAdditionalRewardCollected() && campaign->DailyChallenges()) {
        ++waiting;
    }
    return waiting;
}

// Describes what can change while the window is up: the completed daily count, then each
// challenge's id and progress, with "!" once its reward can be collected. For example "1 a:5! b:2"
// means one completed, a at 5 and collectable, b at 2. Texts and the bonus's collected flag are
// not part of it, so a change in those alone causes no redraw by Update; CollectBonus redraws by
// itself.
std::string ChallengeCenterScreen::Signature() const {
    const auto feature = services_.Feature.lock();
    const auto& campaign = feature ? feature->ActiveCampaign() : nullptr;
    if (!campaign) {
        return {};
    }
    std::string signature = std::to_string(campaign->CompletedDailyChallengesCount());
    for (const auto* list : {&campaign->DailyChallenges(), &campaign->GeneralChallenges()}) {
        if (*list) {
            for (const ChallengePtr& challenge : **list) {
                signature += " " + challenge->UniqueId() + ":" + std::to_string(challenge->Progress().Value()) +
                             (challenge->CanCollectReward() ? "!" : "");
            }
        }
    }
    return signature;
}

void ChallengeCenterScreen::Update() {
    // An open window follows what changes while it is up (the minutes played, a challenge that ends).
    if (IsOpen() && Signature() != shownSignature_) {
        Rebuild();
    }
    // The badge exists only after AttachButton; without it the counting below is skipped.
    if (!badge_) {
        return;
    }
    const std::int32_t waiting = RewardsWaiting();
    if (waiting == shownWaiting_) {
        return;
    }
    shownWaiting_ = waiting;
    badge_->SetText(std::to_string(waiting) + " to collect");
    badge_->GetGameObject()->Parent()->SetActive(waiting > 0);
}

void ChallengeCenterScreen::Open() {
    if (!window_) {
        return;
    }
    // Redrawn while still hidden, so rows from the last opening are not shown again.
    Rebuild();
    window_->SetActive(true);
}

void ChallengeCenterScreen::Close() {
    if (window_) {
        window_->SetActive(false);
    }
}

bool ChallengeCenterScreen::IsOpen() const {
    return window_ && window_->ActiveSelf();
}

// Fills the challenge's target into its description: "Win {0} levels" with a target of 5 reads
// "Win 5 levels". An empty description falls back to the id. Each search resumes after the
// inserted digits, so repeated placeholders are all replaced.
std::string ChallengeCenterScreen::TextOf(const Features::ChallengeCenterChallenge& challenge) {
    std::string text = challenge.Description();
    if (text.empty()) {
        text = challenge.Id();
    }
    const std::string target = std::to_string(challenge.MaxProgress());
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + target.size())) {
        text.replace(at, 3, target);
    }
    return text;
}

std::string ChallengeCenterScreen::TextOf(const Tillora::SkuBundle& reward) {
    std::string text;
    const std::int32_t count = reward.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const Tillora::SkuItem item = reward.ElementAt(i);
        if (!text.empty()) {
            // The last item is joined by "and", those between by commas: "A, B and C". A single
            // item gets no separator, and an empty bundle gives an empty text.
            text += i + 1 == count ? " and " : ", ";
        }
        text += std::to_string(item.Amount) + " " + SkuNameOf(item.Sku);
    }
    return text;
}

// Here y is the row's centre measured from the list's top edge, so it is negative and falls with
// each row. The right side of the row shows one thing at most: Collect first, then Done, then Go.
void ChallengeCenterScreen::AddRow(Engine::GameObject& list, const ChallengePtr& challenge, float y) {
    Engine::GameObject* row = Box("Challenge", &list, {0.5f, 1}, {0, y}, {980, ChallengeRowHeight - 10});
    row->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.2f, 0.24f, 0.36f, 1});
    Label("Text", row, TextOf(*challenge), 34, {-170, 35}, {620, 50});
    const auto progress = challenge->Progress();
    // At least 1, because it divides below and because std::clamp needs its upper bound not to lie
    // under its lower one. Progress past the target is cut to it, so 7 of 5 shows as "5/5".
    const std::int32_t target = std::max(challenge->MaxProgress(), 1);
    const std::int32_t value = std::clamp(progress.Value(), 0, target);
    // The bar: its track and its fill, with the count over it.
    Engine::GameObject* track = Box("Bar", row, {0.5f, 0.5f}, {-200, -30}, {ChallengeBarWidth, 34});
    track->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.1f, 0.1f, 0.14f, 1});
    const float filled = ChallengeBarWidth * static_cast<float>(value) / static_cast<float>(target);
    // Anchored at the track's left edge and placed by its centre, so half the width as offset
    // keeps the left ends together. With 3 of 4, the fill is 270 wide and centred at 135, covering
    // 0 to 270. At zero progress the width stays 1 and the colour is made transparent instead.
    Engine::GameObject* fill = Box("Fill", track, {0, 0.5f}, {filled / 2, 0}, {std::max(filled, 1.0f), 34});
    fill->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.35f, 0.75f, 0.35f, value > 0 ? 1.0f : 0.0f});
    Label("Count", track, std::to_string(value) + "/" + std::to_string(target), 28, {0, 0}, {ChallengeBarWidth, 34});
    if (challenge->Reward()) {
        Label("Reward", row, TextOf(*challenge->Reward()), 30, {100, -30}, {220, 40});
    }
    if (challenge->CanCollectReward()) {
        // The listener holds the challenge weakly, so a button does not keep a replaced challenge
        // alive. The lock in the press keeps it alive through Collect, whose redraw may refresh
        // the lists.
        std::weak_ptr<Features::ChallengeCenterChallenge> weak = challenge;
        ChallengeButton("Collect", row, "Collect", {1, 0.5f}, {-110, 0}, {190, 80},
                        Engine::Color{0.3f, 0.68f, 0.33f, 1})
            ->OnClick()
            .AddListener([this, weak] {
                if (const auto held = weak.lock()) {
                    Collect(held);
                }
            });
    } else if (challenge->IsCompleted()) {
        Label("Done", row, "Done", 30, {380, 0}, {190, 80});
    } else if (services_.RunLink && !challenge->CtaDeeplink().empty()) {
        const std::string link = challenge->CtaDeeplink();
        ChallengeButton("Go", row, "Go", {1, 0.5f}, {-110, 0}, {190, 80}, Engine::Color{0.3f, 0.5f, 0.8f, 1})
            ->OnClick()
            .AddListener([this, link] {
                // The link's callback may run after the screen has gone, so it holds an object
                // pointer and tests it before closing.
                const Engine::ObjectPtr<ChallengeCenterScreen> self(this);
                services_.RunLink(link, [self] {
                    if (self) {
                        self->Close();
                    }
                });
            });
    }
}

// Clears the list, refreshes the campaign's challenges, and lays out the daily rows, the bonus bar
// and the general rows from top to bottom. It can run with the window open or hidden and does not
// change which.
void ChallengeCenterScreen::Rebuild() {
    if (!list_) {
        return;
    }
    // Hidden now and gone at the frame's end: a row's own button may be the one being pressed.
    for (std::size_t i = list_->ChildCount(); i-- > 0;) {
        Engine::GameObject* child = list_->GetChild(i);
        child->SetActive(false);
        Engine::Object::Destroy(child);
    }
    const auto campaign = Campaign();
    // Without a campaign this stays empty, equal to what Signature returns when none is active, so
    // Update does not redraw the empty message again and again.
    shownSignature_.clear();
    if (!campaign) {
        Label("None", list_.Get(), "No challenges today. Come back later!", 34, {0, 0}, {900, 60});
        return;
    }
    // The screens bring the lists up to date whenever they open.
    const auto& daily = campaign->RefreshDailyChallenges();
    const auto& general = campaign->RefreshGeneralChallenges();
    // The running offset from the list's top edge. The first daily row has its top at -110 and its
    // centre at -185, the second its centre at -335.
    float y = -40;
    Engine::GameObject& list = *list_;
    Label("Daily", &list, "Daily challenges", 40, {0, 700}, {900, 60});
    y -= 70;
    if (daily) {
        for (const ChallengePtr& challenge : *daily) {
            AddRow(list, challenge, y - ChallengeRowHeight / 2);
            y -= ChallengeRowHeight;
        }
    }
    // The daily bar.
    Engine::GameObject* bar = Box("DailyBonus", &list, {0.5f, 1}, {0, y - 50}, {980, 90});
    const std::int32_t needed = std::max(campaign->AmountOfDailyChallengesForReward(), 0);
    // Capped for display: 5 completed with 3 needed shows "3/3".
    const std::int32_t done = std::min(campaign->CompletedDailyChallengesCount(), needed);
    Label("Text", bar, "Daily bonus " + std::to_string(done) + "/" + std::to_string(needed), 32, {-250, 0}, {400, 50});
    if (campaign->AdditionalReward()) {
        Label("Reward", bar, TextOf(*campaign->AdditionalReward()), 30, {50, 0}, {220, 50});
    }
    if (campaign->IsAdditionalRewardCollected()) {
        Label("Done", bar, "Collected", 30, {360, 0}, {220, 50});
    } else if (campaign->CompletedDailyChallengesCount() >= needed && daily) {
        ChallengeButton("CollectBonus", bar, "Collect bonus", {1, 0.5f}, {-130, 0}, {240, 80},
                        Engine::Color{0.3f, 0.68f, 0.33f, 1})
            ->OnClick()
            .AddListener([this] { CollectBonus(); });
    }
    campaign->SetAdditionalRewardProgressViewed();
    // Taken after both refreshes and the drawing, so the next Update compares with the refreshed
    // state; an earlier signature could differ at once and cause a needless redraw.
    shownSignature_ = Signature();
    y -= 120;
    if (general && !general->empty()) {
        // Labels are placed from the list's centre while y counts from its top, and half the
        // list's height of 1500 converts between them. With two daily rows y is -530 here, which
        // puts this heading at 220.
        Label("General", &list, "Challenges", 40, {0, 750 + y}, {900, 60});
        y -= 70;
        for (const ChallengePtr& challenge : *general) {
            AddRow(list, challenge, y - ChallengeRowHeight / 2);
            y -= ChallengeRowHeight;
        }
    }
}

// Redraws on failure too, so a button whose reward can no longer be collected gives way to the
// current state. Only a successful collection is saved.
void ChallengeCenterScreen::Collect(const ChallengePtr& challenge) {
    const auto campaign = Campaign();
    std::shared_ptr<const Tillora::SkuBundle> reward;
    if (!campaign || !campaign->TryCollectChallengeReward(*challenge, nullptr, reward)) {
        Rebuild();
        return;
    }
    // The grant and the collected flag are in the player's stores together: the save keeps both.
    if (services_.SaveNow) {
        services_.SaveNow();
    }
    Rebuild();
}

void ChallengeCenterScreen::CollectBonus() {
    const auto campaign = Campaign();
    std::shared_ptr<const Tillora::SkuBundle> reward;
    // The collecting stands before the SaveNow test, so the bonus is still granted when no save
    // function was supplied. A refused collection skips the save, and the redraw follows either
    // way.
    if (campaign && campaign->TryCollectAdditionalDailyChallengesReward(nullptr, reward) && services_.SaveNow) {
        services_.SaveNow();
    }
    Rebuild();
}

} // namespace Corvella::App
