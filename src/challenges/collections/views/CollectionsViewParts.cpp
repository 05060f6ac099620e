/*
 * Holds the shared path-based helpers for the collections' popups and the two animated looks built
 * on them. A tile is bound in one go from its collection: names, picture, locked or unlocked
 * branch, completed look, progress. Its completion plays as one tween sequence, whose callbacks
 * start separate widget animations and whose intervals wait for them. The mode look fades one part
 * and scales two others, each hiding itself at its own end. Whatever runs later reaches objects
 * through handles and skips those that are gone, and where tweens are not installed the mode look
 * jumps to its end state while the completion does not play.
 */
#include "challenges/collections/views/CollectionsViewParts.h"

#include "challenges/collections/views/CollectionsAlbumLayout.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/widgets/AnimationsUtils.h"

#include "platform/tween/engine/TransformTweens.h"

#include <algorithm>

namespace Corvella::Tillora {

Engine::GameObject* CollectionsViewParts::Find(Engine::GameObject* root, const std::string& path) {
    if (root == nullptr) {
        return nullptr;
    }
    // An empty path names the root, so the helpers can also act on the root's own components.
    return path.empty() ? root : root->FindChild(path);
}

std::string CollectionsViewParts::Text(Engine::GameObject* root, const std::string& path) {
    auto* label = Get<Engine::UI::TextLabel>(root, path);
    return label != nullptr ? label->Text() : "<none>";
}

void CollectionsViewParts::SetText(Engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = Get<Engine::UI::TextLabel>(root, path)) {
        label->SetText(text);
    }
}

void CollectionsViewParts::SetSlider(Engine::GameObject* root, const std::string& path, float normalized) {
    if (auto* slider = Get<Engine::UI::Slider>(root, path)) {
        const float clamped = std::clamp(normalized, 0.0f, 1.0f);
        // The fraction is mapped onto the slider's own range: with a range of 2 to 10, 0.25 gives
        // 2 + 0.25 * 8 = 4, and 1.3 is first clamped to 1 and gives 10.
        slider->SetValueWithoutNotify(slider->MinValue() + clamped * (slider->MaxValue() - slider->MinValue()));
    }
}

void CollectionsViewParts::SetShown(Engine::GameObject* root, const std::string& path, bool shown) {
    // Compares with the part's own flag, not with its visibility in the hierarchy, so a part below
    // a hidden parent still gets its state. `IsShown` asks the hierarchy instead.
    if (Engine::GameObject* part = Find(root, path); part != nullptr && part->ActiveSelf() != shown) {
        part->SetActive(shown);
    }
}

bool CollectionsViewParts::IsShown(Engine::GameObject* root, const std::string& path) {
    Engine::GameObject* part = Find(root, path);
    return part != nullptr && part->ActiveInHierarchy();
}

void CollectionsViewParts::SetScale(Engine::GameObject* part, float scale) {
    if (part != nullptr) {
        part->GetTransform()->SetLocalScale({scale, scale, scale});
    }
}

EventSubscription CollectionsViewParts::OnClick(Engine::GameObject* root, const std::string& path,
                                                std::function<void()> handler) {
    // The caller must keep the returned subscription for as long as the handler should answer.
    auto* button = Get<Engine::UI::Button>(root, path);
    return button != nullptr ? button->OnClick().Subscribe(std::move(handler)) : EventSubscription();
}

void CollectionsViewParts::LoadPicture(Engine::UI::Image* image, const std::string& url,
                                       const std::shared_ptr<Assets::IImageLoader>& images) {
    if (image == nullptr || url.empty() || !images) {
        return;
    }
    auto& loader = Presentation::ImageLoader::AttachTo(*image);
    loader.SetImageLoader(images);
    loader.SetImageUrl(url);
}

void CollectionsViewParts::LoadPicture(Engine::GameObject* root, const std::string& path, const std::string& url,
                                       const std::shared_ptr<Assets::IImageLoader>& images) {
    LoadPicture(Get<Engine::UI::Image>(root, path), url, images);
}

void CollectionsAlbumItemView::Bind(Engine::GameObject& tile, const CollectionsCampaign& collection,
                                    const std::shared_ptr<Assets::IImageLoader>& images) {
    // Both branches get the name, whichever one is shown, so the text is right under either.
    CollectionsViewParts::SetText(&tile, "Unlocked/Name", collection.LocalizedName());
    CollectionsViewParts::SetText(&tile, "Locked/LockedName", collection.LocalizedName());
    CollectionsViewParts::LoadPicture(&tile, "Picture", collection.IconUrl(), images);
    CollectionsViewParts::SetShown(&tile, "Unlocked", !collection.IsLocked());
    CollectionsViewParts::SetShown(&tile, "Locked", collection.IsLocked());
    SetStateView(tile, collection.IsCompleted());
    UpdateProgressInstantly(tile, collection.Progress().Normalized());
}

// The look is switched by scale alone; active flags stay as they are. The bar is scaled to 0 when
// completed but still takes its value from `UpdateProgressInstantly`.
void CollectionsAlbumItemView::SetStateView(Engine::GameObject& tile, bool completed) {
    CollectionsViewParts::SetScale(CollectionsViewParts::Find(&tile, "Unlocked/Check"), completed ? 1.0f : 0.0f);
    CollectionsViewParts::SetScale(CollectionsViewParts::Find(&tile, "Unlocked/Completed"), completed ? 1.0f : 0.0f);
    CollectionsViewParts::SetScale(CollectionsViewParts::Find(&tile, "Unlocked/Fill"), completed ? 0.0f : 1.0f);
}

void CollectionsAlbumItemView::UpdateProgressInstantly(Engine::GameObject& tile, float fraction) {
    CollectionsViewParts::SetSlider(&tile, "Unlocked/Fill", fraction);
    CollectionsViewParts::SetText(&tile, "Unlocked/Percent", CollectionsAlbumLayout::PercentText(fraction));
}

// Builds the sequence on a timeline of 2.46 s: the fill runs from 0 to 1, the bar's shrinking to
// 1.4, the squash with the completed object's pop to 2.06 and the check mark to 2.46, when
// `completed` is called. Without a slider or installed tweens it returns an empty sequence before
// touching the tile. The other parts are optional, and their steps are skipped while the timing
// stays the same.
Engine::Sequence CollectionsAlbumItemView::PlayCompleted(Engine::GameObject& tile, const std::string& prefix,
                                                         std::function<void()> completed) {
    using Parts = CollectionsViewParts;
    Engine::GameObject* fill = Parts::Find(&tile, prefix + "Fill");
    auto* slider = fill != nullptr ? fill->GetComponent<Engine::UI::Slider>() : nullptr;
    if (slider == nullptr || !Engine::EngineTweens::IsInstalled()) {
        return {};
    }
    Engine::GameObject* done = Parts::Find(&tile, prefix + "Completed");
    Engine::GameObject* check = Parts::Find(&tile, prefix + "Check");
    // The tween below ends at the value 1, which is a full bar only in this range. `SetSlider`
    // reads the range each time, so it still works on the bar afterwards.
    slider->SetRange(0, 1);
    slider->SetValueWithoutNotify(0);
    Parts::SetScale(fill, 1);
    for (Engine::GameObject* part : {done, check}) {
        Parts::SetScale(part, 0);
    }
    Engine::GameObject* percentPart = Parts::Find(&tile, prefix + "Percent");
    auto* percent = percentPart != nullptr ? percentPart->GetComponent<Engine::UI::TextLabel>() : nullptr;
    if (percent != nullptr) {
        percent->SetText("0%");
    }
    Engine::ObjectPtr<Engine::UI::Slider> heldSlider(slider);
    Engine::ObjectPtr<Engine::UI::TextLabel> heldPercent(percent);
    Engine::ObjectPtr<Engine::GameObject> heldTile(&tile);
    Engine::ObjectPtr<Engine::GameObject> heldFill(fill);
    Engine::ObjectPtr<Engine::GameObject> heldDone(done);
    Engine::ObjectPtr<Engine::GameObject> heldCheck(check);
    auto& tweens = Engine::EngineTweens::Manager();
    // The getter and the setter of the count need the same number, and it has to outlive this
    // call, so both lambdas share it.
    auto counted = std::make_shared<float>(0.0f);
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.To<float>([counted] { return *counted; },
                                     [counted, heldPercent](float value) {
                                         *counted = value;
                                         if (Engine::UI::TextLabel* label = heldPercent.Get()) {
                                             // The cast cuts the fraction off: 57.9 shows as 57%,
                                             // and 100% appears only once the count has reached
                                             // its end.
                                             label->SetText(std::to_string(static_cast<int>(value)) + "%");
                                         }
                                     },
                                     100.0f, CompletionFillSeconds));
    // Joined, not appended, so the bar fills beside the count and both take the same second.
    sequence.Join(tweens.To<float>(
        [heldSlider] {
            const Engine::UI::Slider* bar = heldSlider.Get();
            return bar != nullptr ? bar->Value() : 0.0f;
        },
        [heldSlider](float value) {
            if (Engine::UI::Slider* bar = heldSlider.Get()) {
                bar->SetValueWithoutNotify(value);
            }
        },
        1.0f, CompletionFillSeconds));
    sequence.AppendCallback([heldFill, heldPercent] {
        // The count ends on 100% whatever the last frame wrote.
        if (Engine::UI::TextLabel* label = heldPercent.Get()) {
            label->SetText("100%");
        }
        if (Engine::GameObject* bar = heldFill.Get()) {
            Widgets::AnimationsUtils::PlayScalarHide(*bar->GetTransform(), CompletionBarHideSeconds);
        }
    });
    // The shrinking is a tween of its own that the sequence does not wait for; this interval of
    // equal length keeps the next step behind it.
    sequence.AppendInterval(CompletionBarHideSeconds);
    sequence.AppendCallback([heldTile, heldDone] {
        if (Engine::GameObject* squashed = heldTile.Get()) {
            Widgets::AnimationsUtils::PlayReactionAnimation(*squashed->GetTransform(), CompletionReactionSeconds);
        }
        if (Engine::GameObject* look = heldDone.Get()) {
            // The object may have been inactive in the layout. It was scaled to 0 above, so
            // activating it shows nothing until the pop grows it.
            look->SetActive(true);
            Widgets::AnimationsUtils::PlayScalarShow(*look->GetTransform(), CompletionPopSeconds, 1);
        }
    });
    // Waits for the squash, the longer of the two (0.66 s against 0.4 s), so the check mark comes
    // after both.
    sequence.AppendInterval(CompletionReactionSeconds);
    sequence.AppendCallback([heldCheck] {
        if (Engine::GameObject* mark = heldCheck.Get()) {
            mark->SetActive(true);
            Widgets::AnimationsUtils::PlayScalarShow(*mark->GetTransform(), CompletionPopSeconds, 1);
        }
    });
    sequence.AppendInterval(CompletionPopSeconds);
    if (completed) {
        sequence.AppendCallback(std::move(completed));
    }
    return sequence;
}

void CollectionsModeLook::FadeTo(Engine::GameObject* part, float alpha, float seconds, std::function<void()> done) {
    auto* image = part != nullptr ? part->GetComponent<Engine::UI::Image>() : nullptr;
    // Without an image or tweens, `done` still runs, inside this very call, so a caller's hiding
    // step is not lost. It may therefore run before `FadeTo` returns.
    if (image == nullptr || !Engine::EngineTweens::IsInstalled()) {
        if (image != nullptr) {
            image->SetAlpha(alpha);
        }
        if (done) {
            done();
        }
        return;
    }
    // Two fades on one image would both write its alpha each frame, so the running one is ended
    // first. `SetTarget` below is what lets a later call find this fade.
    Engine::EngineTweens::Manager().KillByTarget(image);
    Engine::ObjectPtr<Engine::UI::Image> held(image);
    Engine::EngineTweens::Manager()
        .To<float>(
            [held] {
                const Engine::UI::Image* faded = held.Get();
                return faded != nullptr ? faded->Alpha() : 0.0f;
            },
            [held](float value) {
                if (Engine::UI::Image* faded = held.Get()) {
                    faded->SetAlpha(value);
                }
            },
            alpha, seconds)
        .SetTarget(image)
        .OnComplete(std::move(done));
}

void CollectionsModeLook::ScaleThrough(Engine::GameObject* part, const std::vector<std::pair<float, float>>& steps,
                                       std::function<void()> done) {
    // A null part ends the call without `done`, since there is nothing left to hide.
    if (part == nullptr) {
        return;
    }
    Engine::Transform& moved = *part->GetTransform();
    Engine::TransformTweens::Kill(moved);
    if (!Engine::EngineTweens::IsInstalled() || steps.empty()) {
        if (!steps.empty()) {
            // Without tweens the part jumps to the last step's scale: steps (1.2, 0.2) and (1,
            // 0.1) leave it at 1. With no steps the scale stays as it is and only `done` runs.
            CollectionsViewParts::SetScale(part, steps.back().first);
        }
        if (done) {
            done();
        }
        return;
    }
    Engine::Sequence sequence = Engine::EngineTweens::Manager().CreateSequence();
    for (const auto& step : steps) {
        // Steps are appended, so their times add up and each starts from the scale the one before
        // reached.
        sequence.Append(Engine::TransformTweens::ScaleTo(moved, {step.first, step.first, step.first}, step.second));
    }
    sequence.SetTarget(&moved);
    if (done) {
        sequence.AppendCallback(std::move(done));
    }
}

// Turning the mode on shows the parts first and then animates them; turning it off animates first
// and hides each part in its own `done`, as the fade and the two scalings end at different times.
void CollectionsModeLook::Play(Engine::GameObject* root, bool visible,
                               const std::function<bool()>& stillCurrent) const {
    using Parts = CollectionsViewParts;
    // Gives no callback when turning on. When turning off, it asks `stillCurrent` at the end of
    // the animation, not now, so a mode turned on again meanwhile keeps its parts; an empty
    // `stillCurrent` counts as yes. `path` is kept as a bare pointer, so it must be a string
    // literal.
    auto hideAfter = [root, visible, stillCurrent](const char* path) -> std::function<void()> {
        if (visible) {
            return nullptr;
        }
        Engine::ObjectPtr<Engine::GameObject> held(root);
        return [held, path, stillCurrent] {
            Engine::GameObject* popup = held.Get();
            if (popup != nullptr && (!stillCurrent || stillCurrent())) {
                Parts::SetShown(popup, path, false);
            }
        };
    };
    Engine::GameObject* background = Parts::Find(root, "Window/ModeBackground");
    if (visible) {
        for (const char* part : {"Window/ModeBackground", "Window/ModeTitle", "Window/Cancel"}) {
            Parts::SetShown(root, part, true);
        }
        if (auto* image = background != nullptr ? background->GetComponent<Engine::UI::Image>() : nullptr) {
            if (Engine::EngineTweens::IsInstalled()) {
                // A fade-out still running could write over the 0 set next, so it is ended first.
                // The fade-in then starts from transparent, while the title and the button grow
                // from whatever scale they have.
                Engine::EngineTweens::Manager().KillByTarget(image);
            }
            image->SetAlpha(0);
        }
    }
    FadeTo(background, visible ? BackgroundAlpha : 0.0f, visible ? BackgroundInSeconds : BackgroundOutSeconds,
           hideAfter("Window/ModeBackground"));
    ScaleThrough(Parts::Find(root, "Window/ModeTitle"), visible ? TitleIn : TitleOut, hideAfter("Window/ModeTitle"));
    // The button needs a single step: to scale 1 when turning on, to 0 when turning off, in the
    // same time both ways.
    ScaleThrough(Parts::Find(root, "Window/Cancel"), {{visible ? 1.0f : 0.0f, CancelSeconds}},
                 hideAfter("Window/Cancel"));
}

} // namespace Corvella::Tillora
