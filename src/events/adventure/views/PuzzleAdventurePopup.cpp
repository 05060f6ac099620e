/*
 * Runs the picture puzzle's main popup, where offered pieces fly onto the covers of a picture once
 * they are bought or their video is watched. A press goes from PuzzleBottomPiece's event to the
 * popup, which locks the screen and asks the flow; on success the bar animates and a flight
 * starts. The popup counts flights down in Update, apart from the tweens that draw them, and
 * FlightEnded then reports to the flow and redraws covers and row. The flow answers through host
 * callbacks that OnShowing builds, so nothing works before OnShowing.
 */
#include "events/adventure/views/PuzzleAdventurePopup.h"

#include "events/adventure/views/PuzzleAdventureCompletionPopups.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "placements/PlacementArgs.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvella::Tillora::Presentation {

using Engine::GameObject;
using Widgets::UISafeTool;

namespace {

// Does nothing without the object or its label, so a layout may leave out a text.
void SetText(GameObject* object, const std::string& text) {
    if (object == nullptr) {
        return;
    }
    if (auto* label = object->GetComponent<Engine::UI::TextLabel>()) {
        label->SetText(text);
    }
}

GameObject* Child(GameObject* parent, const char* path) {
    return parent != nullptr ? parent->FindChild(path) : nullptr;
}

} // namespace

// Adds an ImageLoader on the first call and reuses it afterwards, so a picture keeps one loader
// however often its address changes. An object without an Image is left alone.
void LoadPicture(GameObject* picture, const std::string& url) {
    auto* image = picture != nullptr ? picture->GetComponent<Engine::UI::Image>() : nullptr;
    if (image == nullptr) {
        return;
    }
    auto* loader = picture->GetComponent<ImageLoader>();
    if (loader == nullptr) {
        loader = picture->AddComponent<ImageLoader>();
        loader->SetImage(image);
    }
    loader->SetImageUrl(url);
}

namespace {} // namespace

// --- the action

PuzzleAdventureAction::PuzzleAdventureAction(std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel,
                                             std::shared_ptr<PuzzleAdventureInData> inData)
    : PopupAction(
          Popups::PopupID::puzzle_adventure_main_popup,
          [&] {
              // Runs at once, while the base class is being constructed, so the captures by
              // reference are still valid. Without inData the popup data keeps its default Open.
              auto data = std::make_shared<PuzzleAdventurePopupData>(funnel);
              if (inData) {
                  data->Open = *inData;
              }
              return data;
          }(),
          std::move(placement), funnel, false) {}

// --- the palette

void PuzzlePalleteView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzlePallete", [](GameObject& go, const nlohmann::json& c,
                                                 const std::function<void(std::function<void()>)>&) {
        auto* view = go.AddComponent<PuzzlePalleteView>();
        // The key is optional: without it the view keeps the type it was constructed with. A given
        // number must be 1 to 4, because it is cast straight to the enum below.
        if (const auto found = c.find("paletteType"); found != c.end()) {
            const std::int32_t type = Engine::UI::UILayoutLoader::Integer(*found, go.Name() + ".paletteType");
            if (type < 1 || type > 4) {
                Popups::PopupLayouts::Fail(go.Name() + ".paletteType", "not a palette type (1 to 4)");
            }
            view->type = static_cast<PuzzlePalleteType>(type);
        }
    });
}

// Children are counted from the end: with 6 covers, position 0 is child 5 and position 5 is child
// 0. An extra child in the palette therefore shifts the covers. A position outside the range gives
// null.
GameObject* PuzzlePalleteView::Cover(std::int32_t position) const {
    GameObject* self = GetGameObject();
    const std::int32_t count = self != nullptr ? static_cast<std::int32_t>(self->ChildCount()) : 0;
    if (position < 0 || position >= count) {
        return nullptr;
    }
    return self->GetChild(static_cast<std::size_t>(count - 1 - position));
}

// Brings the covers in line with the model. It can run repeatedly, since it sets a cover's IDs and
// visibility afresh, and positions the layout has no cover for are passed over.
void PuzzlePalleteView::Apply(const PuzzlePaletteModel& model) {
    for (std::int32_t position = 0; position < model.PiecesAmount(); ++position) {
        GameObject* cover = Cover(position);
        if (cover == nullptr) {
            continue;
        }
        PuzzlePiece& piece = PuzzlePiece::Of(*cover);
        piece.SetPieceID(model.CoverPieceID(position));
        // A cover no piece was given keeps its own position's number.
        piece.SetOrderID(model.CoverPieceID(position) >= 0 ? model.CoverOrderID(position) : position);
        // The sense is turned round here: IsCoverShown true becomes RevealPiece(false), which
        // keeps the cover active.
        piece.RevealPiece(!model.IsCoverShown(position));
    }
}

// --- a cover

void PuzzlePiece::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzlePiece",
                             [](GameObject& go, const nlohmann::json&,
                                const std::function<void(std::function<void()>)>&) { go.AddComponent<PuzzlePiece>(); });
}

// Adds the component where the layout did not give one, so a plain object can serve as a cover.
PuzzlePiece& PuzzlePiece::Of(GameObject& cover) {
    auto* piece = cover.GetComponent<PuzzlePiece>();
    return piece != nullptr ? *piece : *cover.AddComponent<PuzzlePiece>();
}

// Order numbers count from 0 and the label from 1, so order 0 reads "1".
void PuzzlePiece::SetOrderID(std::int32_t orderId) {
    orderId_ = orderId;
    if (auto* label = GetGameObject()->GetComponentInChildren<Engine::UI::TextLabel>(true)) {
        label->SetText(std::to_string(orderId + 1));
    }
}

// Revealing means hiding this cover, so that what lies under it can be seen.
void PuzzlePiece::RevealPiece(bool state) {
    Widgets::UISafeTool::SetSceneItemActive(GetGameObject(), !state);
}

// --- an offered piece

void PuzzleBottomPiece::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzleBottomPiece", [](GameObject& go, const nlohmann::json&,
                                                     const std::function<void(std::function<void()>)>&) {
        go.AddComponent<PuzzleBottomPiece>();
    });
}

// Subscribes once per piece. Show calls it each time, and without wired_ each redraw would
// subscribe again. The subscriptions last until OnDestroy, independent of the popup's showings.
void PuzzleBottomPiece::Wire() {
    if (wired_) {
        return;
    }
    wired_ = true;
    GameObject* self = GetGameObject();
    Engine::ObjectPtr<PuzzleBottomPiece> me(this);
    if (auto* buy = Child(self, "Buy") ? Child(self, "Buy")->GetComponent<Engine::UI::Button>() : nullptr) {
        buyClick_ = buy->OnClick().Subscribe([me] {
            if (PuzzleBottomPiece* piece = me.Get(); piece != nullptr && piece->data_ && piece->AcceptsPress()) {
                // A copy, because a subscriber can redraw this piece during Raise and so replace
                // data_ while it is being read.
                const PieceData data = *piece->data_;
                piece->buy_.Raise(data);
            }
        });
    }
    if (auto* video = Child(self, "Video") ? Child(self, "Video")->GetComponent<Engine::UI::Button>() : nullptr) {
        rvClick_ = video->OnClick().Subscribe([me] {
            if (PuzzleBottomPiece* piece = me.Get(); piece != nullptr && piece->data_ && piece->AcceptsPress()) {
                const PieceData data = *piece->data_;
                piece->rv_.Raise(data);
            }
        });
    }
}

// Puts data into the slot. A piece that has flown (home_ is set) and is active switches with a
// fade; in other cases, such as the first drawing, the slot changes at once.
void PuzzleBottomPiece::Show(const std::optional<PieceData>& data, const PuzzleVideoState& video) {
    Wire();
    GameObject* self = GetGameObject();
    if (home_ && Engine::EngineTweens::IsInstalled() && self->ActiveInHierarchy()) {
        // Flown onto its cover: it fades out there, and a moment later it is back in its slot with the next piece
        // fading in, or gone when none is left.
        data_ = data;
        // Stops a switch still pending from an earlier Show, which would otherwise draw its older
        // data later.
        switching_.Kill();
        auto* group = self->GetComponent<Engine::UI::CanvasGroup>();
        if (group == nullptr) {
            group = self->AddComponent<Engine::UI::CanvasGroup>();
        }
        Engine::ObjectPtr<Engine::UI::CanvasGroup> fading(group);
        Engine::ObjectPtr<PuzzleBottomPiece> me(this);
        // Reads and writes go through the object pointer, so a tween that outlives the group does
        // nothing.
        const auto fade = [fading](float to, float seconds) {
            return Engine::EngineTweens::Manager()
                .To<float>([fading] { return fading ? fading->Alpha() : 0.0f; },
                           [fading](const float& alpha) {
                               if (fading) {
                                   fading->SetAlpha(alpha);
                               }
                           },
                           to, seconds)
                .SetUpdate(true)
                .SetTarget(fading.Get());
        };
        fade_ = fade(0.0f, SwitchSeconds);
        // The new data and video state travel in the callback by value and are drawn when the old
        // piece has had its time to fade out.
        switching_ = Engine::EngineTweens::Manager().DelayedCall(SwitchSeconds, [me, data, video, fade] {
            PuzzleBottomPiece* piece = me.Get();
            if (piece == nullptr) {
                return;
            }
            // PutBack stops fade_ and sets the alpha to 1, so it has to come before the new fade,
            // which starts again from 0.
            piece->PutBack();
            piece->SetLocker(false);
            piece->Draw(data, video);
            if (data) {
                if (auto* shown = piece->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()) {
                    shown->SetAlpha(0);
                }
                piece->fade_ = fade(1.0f, SwitchInSeconds);
            }
        });
        return;
    }
    // PutBack comes first here too: it stops a running flight, fade or pending switch that would
    // go on changing the slot after Draw.
    PutBack();
    SetLocker(false);
    Draw(data, video);
}

// Fills the slot without animation. Empty data hides the whole piece and leaves its texts as they
// were.
void PuzzleBottomPiece::Draw(const std::optional<PieceData>& data, const PuzzleVideoState& video) {
    data_ = data;
    GameObject* self = GetGameObject();
    Widgets::UISafeTool::SetSceneItemActive(self, data.has_value());
    if (!data) {
        return;
    }
    // IDs count from 0, so the piece with ID 4 is labelled "Piece 5".
    SetText(Child(self, "Label"), "Piece " + std::to_string(data->BottomPieceID + 1));
    SetText(Child(self, "Price"), std::to_string(data->Price));
    Widgets::UISafeTool::SetSceneItemActive(Child(self, "Reward"), data->PieceReward);
    Widgets::UISafeTool::SetSceneItemActive(Child(self, "Video"), video.ButtonShown);
    DrawVideo(video);
}

// Icon and loading sign exclude each other, as both follow the one VideoIcon flag. The timer
// restarts, so the next refresh comes a full interval after this drawing.
void PuzzleBottomPiece::DrawVideo(const PuzzleVideoState& video) {
    updateTimer_ = 0;
    GameObject* self = GetGameObject();
    SetText(Child(self, "Video/Text"), video.Label);
    Widgets::UISafeTool::SetSceneItemActive(Child(self, "Video/Icon"), video.VideoIcon);
    Widgets::UISafeTool::SetSceneItemActive(Child(self, "Video/Loading"), !video.VideoIcon);
}

// Missing services count as no video to show and none left until the cap, and the texts fall back
// to the English ones given here.
PuzzleVideoState PuzzleBottomPiece::VideoStateOf(const PieceData& data) {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    const auto text = [&services](const char* key, const char* fallback) {
        return services.Localize ? services.Localize(key, fallback) : std::string(fallback);
    };
    return PuzzleVideoState::Of(data, services.CanShowTaskVideo && services.CanShowTaskVideo(),
                                services.VideosLeftUntilCap ? services.VideosLeftUntilCap() : 0,
                                text(FreeTextKey, "FREE"), text(LoadingTextKey, "Loading..."));
}

// Pieces without a video requirement (RvProgress maximum 0) are not redrawn, but the timer
// restarts for them as well; otherwise Update would call this on every frame after the first
// timeout.
void PuzzleBottomPiece::UpdateRvButtonState() {
    if (data_ && data_->RvProgress.MaxValue() > 0) {
        DrawVideo(VideoStateOf(*data_));
    }
    updateTimer_ = 0;
}

// The video service's answers may change while the popup stands open, so the button's state is
// read again at intervals of UpdateTimeoutSeconds.
void PuzzleBottomPiece::Update() {
    updateTimer_ += Engine::Time::DeltaTime();
    if (updateTimer_ >= UpdateTimeoutSeconds) {
        UpdateRvButtonState();
    }
}

// The popup's lock is kept apart from the piece's own locker_, so releasing one leaves the other
// as it was.
void PuzzleBottomPiece::SetInputLocked(bool locked) {
    screenLocked_ = locked;
    RefreshInput();
}

// Locks this one piece, with its Locker part as the visible sign; the popup sets it on the piece
// that flies.
void PuzzleBottomPiece::SetLocker(bool locked) {
    locker_ = locked;
    Widgets::UISafeTool::SetSceneItemActive(Child(GetGameObject(), "Locker"), locked);
    RefreshInput();
}

// A piece disabled in mid-flight comes back without its own lock. screenLocked_ is not touched
// here.
void PuzzleBottomPiece::OnEnable() {
    SetLocker(false);
}

// Runs after either lock changes, so that both buttons follow AcceptsPress. A button the layout
// lacks is skipped.
void PuzzleBottomPiece::RefreshInput() {
    for (const char* name : {"Buy", "Video"}) {
        if (auto* button = Child(GetGameObject(), name)
                               ? Child(GetGameObject(), name)->GetComponent<Engine::UI::Button>()
                               : nullptr) {
            button->SetInteractable(AcceptsPress());
        }
    }
}

// Covers the arc and the settling, since Fly puts the second tween into flight_ when the first is
// done.
bool PuzzleBottomPiece::IsFlying() const {
    return flight_.IsActive();
}

// Draws the flight in two tweens: an arc over ArcShare of the time, then a swell and shrink over
// the rest. With a missing rect or no tween system nothing moves and home_ is not set, so the next
// Show changes the slot at once. The popup's own countdown goes on in that case.
void PuzzleBottomPiece::Fly(GameObject& cover, float seconds) {
    auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const auto* target = cover.GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr || target == nullptr || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    // Ends an earlier flight first, so that home_ records the slot and not a point on the way.
    PutBack();
    home_.emplace(rect->AnchoredPosition(), rect->LocalScale());
    // In the slot's parent's space, which the popup's own zoom scales as a whole.
    const Engine::Transform* parent = rect->Parent();
    const Engine::Vector3 from = rect->LocalPosition();
    const Engine::Vector3 to =
        parent != nullptr ? parent->InverseTransformPoint(target->Position()) : target->Position();
    // World widths are compared because piece and cover may sit under differently scaled parents.
    // A cover 60 wide and a piece 120 wide give 0.5; a piece without width gets 1, which also
    // avoids a division by zero.
    const float own = rect->WorldRect().width;
    const float shrink = own > 0 ? target->WorldRect().width / own : 1.0f;
    // Up by a quarter of the way at the arc's top.
    const float rise = 0.25f * std::hypot(to.x - from.x, to.y - from.y);
    const Engine::Vector3 scale = rect->LocalScale();
    const float arcSeconds = seconds * ArcShare;
    Engine::ObjectPtr<Engine::UI::RectTransform> moving(rect);
    Engine::ObjectPtr<PuzzleBottomPiece> me(this);
    StartParticles(arcSeconds);
    flight_ =
        Engine::EngineTweens::Manager()
            .To<float>(
                [] { return 0.0f; },
                [moving, from, to, rise](const float& t) {
                    if (!moving) {
                        return;
                    }
                    // A parabola that is 0 at both ends and equals rise at t = 0.5. For a way of
                    // 300 across and 400 up the distance is 500 and rise 125; halfway, 4 × 125 ×
                    // 0.5 × 0.5 gives 125.
                    const float up = 4.0f * rise * t * (1.0f - t);
                    moving->SetLocalPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + up, from.z});
                },
                1.0f, arcSeconds)
            .SetEase(Engine::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(rect)
            .OnComplete([me, moving, scale, shrink, rest = seconds - arcSeconds] {
                // The piece may be destroyed before the arc ends, so both pointers are checked
                // before the second tween is built.
                PuzzleBottomPiece* piece = me.Get();
                if (piece == nullptr || !moving) {
                    return;
                }
                // On the cover: the sparks go, and the piece swells a little before it settles at the cover's size.
                piece->StopParticles();
                // Kept in flight_ again, so PutBack and OnDestroy stop this half as well.
                piece->flight_ = Engine::EngineTweens::Manager()
                                     .To<float>([] { return 0.0f; },
                                                [moving, scale, shrink](const float& t) {
                                                    if (moving) {
                                                        moving->SetLocalScale(scale * ScaleCurve(t, shrink));
                                                    }
                                                },
                                                1.0f, rest)
                                     .SetEase(Engine::Ease::Linear)
                                     .SetUpdate(true)
                                     .SetTarget(moving.Get());
            });
}

// Gives a factor on the piece's own scale. It starts at 1, so the end of the arc and the swell
// join without a jump, and ends at shrink: with shrink 0.5, t = 2/3 gives the value halfway
// between ScalePeak and 0.5.
float PuzzleBottomPiece::ScaleCurve(float t, float shrink) {
    // Up to ScalePeak at the first third, then down to the cover's size.
    constexpr float swell = 1.0f / 3.0f;
    if (t <= swell) {
        return 1.0f + (ScalePeak - 1.0f) * (t / swell);
    }
    // The min keeps rounding near t = 1 from carrying the scale past the cover's size.
    const float fall = std::min(1.0f, (t - swell) / (1.0f - swell));
    return ScalePeak + (shrink - ScalePeak) * fall;
}

GameObject* PuzzleBottomPiece::Particles() const {
    return Child(GetGameObject(), "FlyParticles");
}

// The sparks show under the piece (they travel with it) and spread from its middle to their places, fading.
void PuzzleBottomPiece::StartParticles(float seconds) {
    // An optional part: in a layout without FlyParticles the piece flies without sparks.
    GameObject* particles = Particles();
    if (particles == nullptr) {
        return;
    }
    // The places are read once, before the first flight moves the sparks; read later, they would
    // be wherever the last flight left them. A child without a rect still gets an entry, so index
    // k means the same spark in both loops.
    if (sparkHomes_.empty()) {
        for (std::size_t k = 0; k < particles->ChildCount(); ++k) {
            const auto* spark = particles->GetChild(k)->GetComponent<Engine::UI::RectTransform>();
            sparkHomes_.push_back(spark != nullptr ? spark->AnchoredPosition() : Engine::Vector2());
        }
    }
    particles->SetActive(true);
    for (std::size_t k = 0; k < particles->ChildCount() && k < sparkHomes_.size(); ++k) {
        GameObject* spark = particles->GetChild(k);
        auto* rect = spark->GetComponent<Engine::UI::RectTransform>();
        auto* image = spark->GetComponent<Engine::UI::Image>();
        if (rect == nullptr) {
            continue;
        }
        // Position and opacity are reset because an earlier flight may have left the spark faded
        // and away from the middle.
        rect->SetAnchoredPosition({0, 0});
        if (image != nullptr) {
            Engine::Color color = image->GetColor();
            color.a = 1;
            image->SetColor(color);
        }
        Engine::ObjectPtr<Engine::UI::RectTransform> moving(rect);
        // May be null: a spark without an Image moves but does not fade.
        Engine::ObjectPtr<Engine::UI::Image> fading(image);
        sparks_.push_back(Engine::EngineTweens::Manager()
                              .To<float>([] { return 0.0f; },
                                         [moving, fading, to = sparkHomes_[k]](const float& t) {
                                             if (moving) {
                                                 moving->SetAnchoredPosition({to.x * t, to.y * t});
                                             }
                                             if (fading) {
                                                 Engine::Color color = fading->GetColor();
                                                 color.a = 1.0f - t;
                                                 fading->SetColor(color);
                                             }
                                         },
                                         1.0f, seconds)
                              .SetEase(Engine::Ease::OutCubic)
                              .SetUpdate(true)
                              .SetTarget(rect));
    }
}

// Called at the end of the arc and again by PutBack; with no sparks running it just hides the
// part.
void PuzzleBottomPiece::StopParticles() {
    for (Engine::Tween& spark : sparks_) {
        spark.Kill();
    }
    sparks_.clear();
    Widgets::UISafeTool::SetSceneItemActive(Particles(), false);
}

// Returns the piece to its slot from whatever state it is in: in flight, settled on a cover,
// fading or waiting for the switch. The tweens are stopped before the values are restored, or they
// would write over them. Calling it on a piece at rest moves nothing.
void PuzzleBottomPiece::PutBack() {
    flight_.Kill();
    StopParticles();
    switching_.Kill();
    fade_.Kill();
    if (auto* group = GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()) {
        group->SetAlpha(1);
    }
    // No recorded home means there is no flight to undo.
    if (!home_) {
        return;
    }
    if (auto* rect = GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetAnchoredPosition(home_->first);
        rect->SetLocalScale(home_->second);
        rect->SetLocalRotationZ(0);
    }
    // An empty home_ tells the next Show that there is no landed piece to fade out.
    home_.reset();
}

// Ends the tweens and button subscriptions but, unlike PutBack, restores nothing.
void PuzzleBottomPiece::OnDestroy() {
    flight_.Kill();
    for (Engine::Tween& spark : sparks_) {
        spark.Kill();
    }
    switching_.Kill();
    fade_.Kill();
    buyClick_.Dispose();
    rvClick_.Dispose();
}

// --- the popup

Popups::PopupEventDataPtr PuzzleAdventurePopup::FarmNavigationEventData() {
    auto data = std::make_shared<Popups::PopupEventData>();
    data->Name = "farm_navigation";
    data->IsInapp = false;
    data->TriggerPlace = "FarmNavigationButton";
    data->Trigger = "icon_clicked";
    return data;
}

GameObject* PuzzleAdventurePopup::Part(const char* path) const {
    return Child(GetGameObject(), path);
}

// The lock is read from the Locker part's own active flag. A layout without that part reads as
// unlocked.
bool PuzzleAdventurePopup::IsLocked() const {
    GameObject* locker = Part("Locker");
    return locker != nullptr && locker->ActiveSelf();
}

// Gives the IDs of the flights the popup still counts down, whether or not a piece is visibly
// moving.
std::vector<std::int32_t> PuzzleAdventurePopup::Flying() const {
    std::vector<std::int32_t> ids;
    for (const Flight& flight : flights_) {
        ids.push_back(flight.BottomPieceID);
    }
    return ids;
}

void PuzzleAdventurePopup::SetLocked(bool locked) {
    // A new lock cancels a release still counting down from an earlier flight; without this the
    // old countdown would unlock the screen in the middle of the new action.
    if (locked) {
        lockerReleaseIn_ = -1;
    }
    Widgets::UISafeTool::SetSceneItemActive(Part("Locker"), locked);
    // The offered pieces' buttons read as disabled while the screen is locked.
    for (PuzzleBottomPiece* piece : pieces_) {
        piece->SetInputLocked(locked);
    }
}

// The order matters: old state is cleared, the flow is built with its callbacks, buttons and
// pieces are wired, and SetUpPuzzle draws. Opening a requested piece comes after that, since it
// needs the flow's palette and currentPalette_.
void PuzzleAdventurePopup::OnShowing(std::shared_ptr<PuzzleAdventurePopupData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    funnel_ = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    // Anything left from an earlier showing goes, so that no press is handled twice and no old
    // flight lands in the new puzzle.
    subscriptions_.clear();
    flights_.clear();
    afterBarCompleted_ = nullptr;
    BindProgress();
    lockerReleaseIn_ = -1;
    SetLocked(false);
    ShowTooltip(false);
    Engine::ObjectPtr<PuzzleAdventurePopup> self(this);

    PuzzleAdventurePopupHost host;
    host.ShowOutOfShovels = [] {
        if (const auto& show = PuzzleAdventureViewServices::Current().ShowOutOfShovels) {
            show("PuzzleAdventure::OpenPuzzlePiece");
        }
    };
    // A slot shared by the two callbacks below: PresentPieceReward fills it and RunInterstitial
    // empties it, so a piece's reward waits until the flow gets to that step.
    auto pendingReward = std::make_shared<std::unique_ptr<SkuBundle>>();
    host.PresentPieceReward = [pendingReward](const SkuBundle& reward) {
        *pendingReward = std::make_unique<SkuBundle>(reward);
    };
    host.RunInterstitial = [self, pendingReward](bool afterReward) {
        PuzzleAdventurePopup* popup = self.Get();
        const auto funnel = popup != nullptr ? popup->funnel_ : Funnel::CreateDefault();
        const PuzzleAdventureViewServices& now = PuzzleAdventureViewServices::Current();
        // Moved out whatever afterReward says, so a reward cannot stay behind and appear with a
        // later piece.
        const std::unique_ptr<SkuBundle> reward = std::move(*pendingReward);
        // At most one of the two runs: a presented reward takes the place of the direct
        // interstitial call.
        if (afterReward && reward && now.PresentReward) {
            now.PresentReward(*reward, funnel, true);
        } else if (now.RunTaskInterstitial) {
            now.RunTaskInterstitial(funnel);
        }
    };
    host.ShowCongratulation = [self](const std::string& imageUrl, const SkuBundle&) {
        // Holds the image address by value and the popup by object pointer, because it may run
        // later, from OnHiding or after the bar's animation. The congratulation still opens when
        // this popup is gone.
        auto congratulate = [self, imageUrl] {
            if (PuzzleAdventurePopup* popup = self.Get()) {
                // OnHiding can run this too, and Hide is skipped when the popup no longer shows.
                if (popup->IsShowing()) {
                    popup->Hide(false);
                }
                popup->lastPieceCollected_.Raise();
            }
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                auto data = std::make_shared<PuzzleAdventureCongratulationsPopupInData>();
                data->LocationImageUrl = imageUrl;
                manager->Show(Popups::PopupID::puzzle_adventure_congratulation_popup, data);
            }
        };
        PuzzleAdventurePopup* popup = self.Get();
        if (popup != nullptr && popup->progress_.IsCompleting() && !popup->progress_.ShowsCompletedState()) {
            // The full bar shows its completed state before the popup goes.
            popup->afterBarCompleted_ = std::move(congratulate);
            return;
        }
        congratulate();
    };
    // Inside FlightEnded the release is put off by LockerReleaseSeconds and done in Update; at
    // other times the screen unlocks at once.
    host.ReleaseLocker = [self] {
        if (PuzzleAdventurePopup* popup = self.Get()) {
            if (popup->inFlightEnd_) {
                popup->lockerReleaseIn_ = LockerReleaseSeconds;
            } else {
                popup->SetLocked(false);
            }
        }
    };
    flow_ = std::make_unique<PuzzleAdventurePopupFlow>(services.Feature, std::move(host), funnel_);

    if (auto* close = PartOf<Engine::UI::Button>("Window/Close")) {
        subscriptions_.push_back(close->OnClick().Subscribe([self] {
            if (self) {
                self->Hide(false);
            }
        }));
    }
    if (auto* tooltip = PartOf<Engine::UI::Button>("Window/TooltipButton")) {
        subscriptions_.push_back(tooltip->OnClick().Subscribe([self] {
            if (self) {
                self->ShowTooltip(true);
            }
        }));
    }
    if (auto* blocker = PartOf<Engine::UI::Button>("Blocker")) {
        subscriptions_.push_back(blocker->OnClick().Subscribe([self] {
            if (self) {
                self->ShowTooltip(false);
            }
        }));
    }
    if (auto* map = PartOf<Engine::UI::Button>("Window/FarmNavigation")) {
        subscriptions_.push_back(map->OnClick().Subscribe([] {
            if (const auto& show = PuzzleAdventureViewServices::Current().ShowFarmNavigation) {
                show(FarmNavigationEventData());
            }
        }));
    }
    const auto& collection = services.Collection;
    // The first campaign decides. The checks stand in this order because front() needs a list that
    // is not empty.
    const bool collectionShown = collection && collection->IsInitializedAndEnabled() &&
                                 !collection->CurrentCampaigns().empty() &&
                                 collection->CurrentCampaigns().front()->IsbuttonEnabledInMainScreen();
    Widgets::UISafeTool::SetSceneItemActive(Part("Window/Collection"), collectionShown);
    if (auto* button = PartOf<Engine::UI::Button>("Window/Collection"); button != nullptr && collectionShown) {
        subscriptions_.push_back(button->OnClick().Subscribe([] {
            // The services are fetched again at the press, since they may have changed after the
            // popup opened.
            const PuzzleAdventureViewServices& now = PuzzleAdventureViewServices::Current();
            if (!now.Collection || !now.InvokePlacement) {
                return;
            }
            now.InvokePlacement("PuzzleAdventureCollection",
                                std::make_shared<PlacementArgs>(now.Collection->SendIconClicked(true)));
        }));
    }

    pieces_.clear();
    if (GameObject* row = Part("Window/Pieces")) {
        pieces_ = row->GetComponentsInChildren<PuzzleBottomPiece>(true);
    }
    for (PuzzleBottomPiece* piece : pieces_) {
        // A piece hidden in its flight or its switch starts again from its slot.
        piece->PutBack();
        piece->SetLocker(false);
        piece->SetInputLocked(false);
    }
    for (PuzzleBottomPiece* piece : pieces_) {
        subscriptions_.push_back(piece->BuyClicked().Subscribe([self](const PieceData& data) {
            // Locked before the flow is asked: if the flow releases the lock during the call, a
            // lock set afterwards would stay on.
            if (self && !self->IsLocked()) {
                self->SetLocked(true);
                self->OpenPuzzlePiece(data, false);
            }
        }));
        subscriptions_.push_back(piece->RVClicked().Subscribe([self](const PieceData& data) {
            if (self && !self->IsLocked()) {
                // WatchVideo sets the lock itself, once it knows that videos can be played.
                self->WatchVideo(data);
            }
        }));
    }

    SetUpPuzzle();

    // A PieceId of -1 means that no piece was asked for. A requested piece is opened as by a
    // press, but only while its bottom piece is alive; other requests are ignored.
    if (inData && flow_ && inData->Open.PieceId != -1) {
        PieceData data;
        if (flow_->Palette().TryGetPieceDataById(inData->Open.PieceId, data) && data.BottomPieceAlive) {
            SetLocked(true);
            OpenPuzzlePiece(data, inData->Open.RewardedVideo);
        }
    }

    GameObject* tutorial = Part("Tutorial");
    // Shown until recorded as watched, and recorded as soon as it shows, not when it is closed.
    // Without an IsTutorialWatched service it stays hidden.
    if (tutorial != nullptr && services.IsTutorialWatched && !services.IsTutorialWatched(MainTutorial)) {
        Widgets::UISafeTool::SetSceneItemActive(tutorial, true);
        if (auto* button = tutorial->GetComponentInChildren<Engine::UI::Button>(true)) {
            Engine::ObjectPtr<GameObject> shown(tutorial);
            subscriptions_.push_back(
                button->OnClick().Subscribe([shown] { Widgets::UISafeTool::SetSceneItemActive(shown.Get(), false); }));
        }
        if (services.RecordTutorial) {
            services.RecordTutorial(MainTutorial);
        }
    } else {
        Widgets::UISafeTool::SetSceneItemActive(tutorial, false);
    }
}

// Draws the whole puzzle from the flow: palette, picture, bar and offered row. When the flow has
// nothing to set up, the palettes are hidden and the slots emptied.
void PuzzleAdventurePopup::SetUpPuzzle() {
    currentPalette_ = nullptr;
    const auto& feature = PuzzleAdventureViewServices::Current().Feature;
    const bool ready = flow_ && flow_->SetUp();
    std::vector<PuzzlePalleteView*> palettes;
    if (GameObject* all = Part("Window/Palettes")) {
        palettes = all->GetComponentsInChildren<PuzzlePalleteView>(true);
    }
    for (PuzzlePalleteView* palette : palettes) {
        // ready is tested first, so the flow's palette is read only after a successful SetUp.
        const bool current = ready && palette->type == flow_->Palette().Type();
        Widgets::UISafeTool::SetSceneItemActive(palette->GetGameObject(), current);
        if (current) {
            currentPalette_ = palette;
        }
    }
    if (!ready) {
        progress_.ShowCompletedState(false);
        for (PuzzleBottomPiece* piece : pieces_) {
            piece->Show(std::nullopt, {});
        }
        return;
    }
    if (currentPalette_ != nullptr) {
        currentPalette_->Apply(flow_->Palette());
    }
    // Feature and campaign are used unchecked from here on, so SetUp may return true only if both
    // exist.
    const auto& campaign = feature->CurrentCampaign();
    LoadPicture(Part("Window/Picture"), campaign->LocationImageUrl());
    if (const auto& text = PuzzleAdventureViewServices::Current().RewardText) {
        SetText(Part("Window/Tooltip/Text"), text(*campaign->Reward()));
    }
    DrawProgress();
    const IntProgress progress = flow_->Progress();
    // The maximum must be above 0, otherwise an empty 0 of 0 would count as complete.
    progress_.ShowCompletedState(progress.MaxValue() > 0 && progress.Value() >= progress.MaxValue());
    DrawRow();
}

// Has to run before the bar is first drawn. Missing labels go to it as null.
void PuzzleAdventurePopup::BindProgress() {
    GameObject* score = Part("Window/Progress/Score");
    GameObject* max = Part("Window/Progress/Max");
    progress_.Bind(PartOf<Engine::UI::Slider>("Window/Progress"),
                   score != nullptr ? score->GetComponent<Engine::UI::TextLabel>() : nullptr,
                   max != nullptr ? max->GetComponent<Engine::UI::TextLabel>() : nullptr,
                   Part("Window/Progress/Completed"));
}

void PuzzleAdventurePopup::SetupProgressStateInstantly(std::int32_t maxValue, std::int32_t currentValue) {
    progress_.SetupInstantly(maxValue, currentValue);
}

void PuzzleAdventurePopup::SetupProgressStateAnimated(std::int32_t maxValue, std::int32_t currentValue,
                                                      std::int32_t toValue, std::function<void()> onAnimated) {
    progress_.SetupAnimated(maxValue, currentValue, toValue, std::move(onAnimated));
}

void PuzzleAdventurePopup::ResetProgressStateAnimated(std::function<void()> onAnimated) {
    progress_.ResetAnimated(std::move(onAnimated));
}

// Hooks two steps to the bar's completion: one runs the congratulation held in afterBarCompleted_,
// the other raises progressCompleted_.
void PuzzleAdventurePopup::PlayBarCompleted(bool autoFill) {
    Engine::ObjectPtr<PuzzleAdventurePopup> self(this);
    progress_.PlayBarCompleted(
        autoFill, true,
        [self] {
            if (PuzzleAdventurePopup* popup = self.Get()) {
                // Emptied before the call, because the congratulation hides the popup and OnHiding
                // takes afterBarCompleted_ too; left in place it would run twice.
                if (auto then = std::exchange(popup->afterBarCompleted_, nullptr)) {
                    then();
                }
            }
        },
        [self] {
            if (PuzzleAdventurePopup* popup = self.Get()) {
                popup->progressCompleted_.Raise();
            }
        });
}

void PuzzleAdventurePopup::SetScoreValues(std::int32_t currentValue, std::int32_t maxValue) {
    progress_.SetScoreValues(currentValue, maxValue);
}

void PuzzleAdventurePopup::SetupShovelsValue(std::int64_t value) {
    SetText(Part("Window/Shovels/Value"), std::to_string(value));
}

// Sets bar and shovel balance to the current values without animation. Without a feature the
// balance reads 0.
void PuzzleAdventurePopup::DrawProgress() {
    if (!flow_) {
        return;
    }
    const IntProgress progress = flow_->Progress();
    SetupProgressStateInstantly(progress.MaxValue(), progress.Value());
    const auto& feature = PuzzleAdventureViewServices::Current().Feature;
    SetupShovelsValue(feature ? feature->ShovelBalance() : 0);
}

// Plays the step for one newly opened piece. The flow's progress is taken to count it already, so
// the bar starts one lower: 5 of 9 animates from 4 to 5, while 9 of 9 is set to 8 and filled by
// PlayBarCompleted. DrawProgress runs first to update the shovels.
void PuzzleAdventurePopup::AnimateProgress() {
    DrawProgress();
    if (!flow_) {
        return;
    }
    const IntProgress progress = flow_->Progress();
    const std::int32_t to = progress.Value();
    const std::int32_t from = std::max(0, to - 1);
    if (progress.MaxValue() > 0 && to >= progress.MaxValue()) {
        // The last piece: the bar fills to its end and shows it is complete.
        SetupProgressStateInstantly(progress.MaxValue(), from);
        PlayBarCompleted(true);
        return;
    }
    SetupProgressStateAnimated(progress.MaxValue(), from, to);
}

// Slots are matched by index; pieces beyond PuzzleOfferedRow::Slots get no data, and Show then
// hides them.
void PuzzleAdventurePopup::DrawRow() {
    if (!flow_) {
        return;
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const std::optional<PieceData> data =
            i < PuzzleOfferedRow::Slots ? flow_->Row().Slot(i) : std::optional<PieceData>();
        pieces_[i]->Show(data, data ? PuzzleBottomPiece::VideoStateOf(*data) : PuzzleVideoState{});
    }
}

// The Blocker goes with the tooltip, because a press on it is what closes the tooltip again.
void PuzzleAdventurePopup::ShowTooltip(bool shown) {
    Widgets::UISafeTool::SetSceneItemActive(Part("Blocker"), shown);
    Widgets::UISafeTool::SetSceneItemActive(Part("Window/Tooltip"), shown);
}

void PuzzleAdventurePopup::OpenPuzzlePiece(const PieceData& data, bool isVideoRewarded) {
    if (!flow_ || !flow_->OpenPuzzlePiece(data, isVideoRewarded)) {
        return;
    }
    AnimateProgress();
    // The countdown is entered even if no cover or piece is found to animate, so the flow still
    // hears that the flight ended.
    flights_.push_back({data.BottomPieceID, FlightSeconds});
    StartFlight(data.BottomPieceID);
}

// Does only the drawing: it finds the offered piece by its ID and sends it to its cover. Without a
// current palette or a cover nothing moves, while the entry in flights_ runs on.
void PuzzleAdventurePopup::StartFlight(std::int32_t bottomPieceId) {
    GameObject* cover = currentPalette_ != nullptr ? currentPalette_->Cover(bottomPieceId) : nullptr;
    if (cover == nullptr) {
        return;
    }
    for (PuzzleBottomPiece* piece : pieces_) {
        if (piece->Shown() && piece->Shown()->BottomPieceID == bottomPieceId) {
            piece->SetLocker(true);
            piece->Fly(*cover, FlightSeconds);
        }
    }
}

void PuzzleAdventurePopup::WatchVideo(const PieceData& data) {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // Returns before locking when videos cannot be played, so the screen stays usable.
    if (!services.PlayTaskVideo) {
        return;
    }
    SetLocked(true);
    Engine::ObjectPtr<PuzzleAdventurePopup> self(this);
    services.PlayTaskVideo(PuzzleAdventureFeature::PopupSender, funnel_, [self, data] {
        // The popup or its flow may be gone by the time the video ends.
        PuzzleAdventurePopup* popup = self.Get();
        if (popup == nullptr || !popup->flow_) {
            return;
        }
        // True makes the piece fly like a bought one. With false the row is redrawn, so the piece
        // shows its current video state.
        if (popup->flow_->VideoWatched(data)) {
            popup->AnimateProgress();
            popup->flights_.push_back({data.BottomPieceID, FlightSeconds});
            popup->StartFlight(data.BottomPieceID);
        } else {
            popup->DrawRow();
        }
    });
}

void PuzzleAdventurePopup::FlightEnded(std::int32_t bottomPieceId) {
    if (!flow_) {
        return;
    }
    // Set just around the flow's call, so that ReleaseLocker can tell it is called from here and
    // delays the unlock.
    inFlightEnd_ = true;
    flow_->FlightEnded(bottomPieceId);
    inFlightEnd_ = false;
    if (currentPalette_ != nullptr) {
        // The covers are updated once the piece has landed. The row comes after, where Show fades
        // the landed piece out and brings in the next.
        currentPalette_->Apply(flow_->Palette());
    }
    DrawRow();
}

void PuzzleAdventurePopup::Update() {
    GenericPopup::Update();
    const float delta = Engine::Time::DeltaTime();
    if (!flights_.empty()) {
        for (Flight& flight : flights_) {
            flight.Left -= delta;
        }
        const auto landed =
            std::partition(flights_.begin(), flights_.end(), [](const Flight& f) { return f.Left > 0; });
        // Landed flights are copied and erased before they are reported, since FlightEnded can
        // lead to code that changes flights_. std::partition keeps no order, so flights landing in
        // the same frame are reported in no fixed order. With 0.02 s left and a frame of 0.03 s,
        // Left becomes -0.01 and the flight has landed.
        std::vector<Flight> ended(landed, flights_.end());
        flights_.erase(landed, flights_.end());
        for (const Flight& flight : ended) {
            FlightEnded(flight.BottomPieceID);
        }
    }
    // Negative means no release is pending. A countdown at 0.01 s less a frame of 0.02 s gives
    // -0.01, which unlocks once and leaves the value at rest. A countdown started by FlightEnded
    // above already loses this frame's time.
    if (lockerReleaseIn_ >= 0) {
        lockerReleaseIn_ -= delta;
        if (lockerReleaseIn_ < 0) {
            SetLocked(false);
        }
    }
}

void PuzzleAdventurePopup::OnHiding() {
    // A completion cut short by the popup going is over now.
    const bool completing = progress_.IsCompleting();
    // Stopped after the flag is read and before the event is raised, so listeners are called with
    // the animation ended.
    progress_.Stop();
    if (completing) {
        progressCompleted_.Raise();
    }
    // Closed before its bar showed complete, the last piece's congratulation still comes.
    const auto congratulate = std::exchange(afterBarCompleted_, nullptr);
    // Ends the button and piece handlers, so later presses no longer reach this popup.
    subscriptions_.clear();
    ShowTooltip(false);
    GenericPopup::OnHiding();
    // Comes last, after the base class has done its hiding, because it opens the next popup.
    if (congratulate) {
        congratulate();
    }
}

// The components a layout nests in this popup are registered with it, so one call covers the
// popup, its palettes, offered pieces and covers.
void PuzzleAdventurePopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    PuzzlePalleteView::RegisterLayout(loader);
    PuzzleBottomPiece::RegisterLayout(loader);
    PuzzlePiece::RegisterLayout(loader);
    Popups::PopupLayouts::Register<PuzzleAdventurePopup>(loader, "PuzzleAdventurePopup");
}

} // namespace Corvella::Tillora::Presentation
