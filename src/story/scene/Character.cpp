/*
 * Draws one speaker with two images: a new impression goes onto the hidden one, the two
 * cross-fade, and the pointers to them trade places. Say lights and enlarges the portrait and
 * hands the line to the printer of its dialogue box; ScaleBack returns it to the resting look.
 * Mirroring is held in the sign of an image's scale, so the scaling code keeps signs and changes
 * sizes only. SetDialogController has to run before Say, which writes through the name field and
 * printer taken there.
 */
#include "story/scene/Character.h"

#include "story/scene/DialogManager.h"
#include "story/scene/SceneTweens.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

#include <cmath>

namespace Corvella::Story {
namespace {

float WithSign(float value, float sign) {
    return std::copysign(std::fabs(value), sign);
}

Engine::Color Faded(CharacterRgba rgba, float alpha) {
    return Engine::Color(rgba.r, rgba.g, rgba.b, alpha);
}

} // namespace

// nextImageInfo is left out: it came from the other portrait's info, so the copy has an empty
// ImpressionName until its own first impression.
Character::Character(const Character& other)
    : Behaviour(other), info(other.info), image1(other.image1), image2(other.image2), activeImage(other.activeImage),
      nonActiveImage(other.nonActiveImage), scaleWhenTalking(other.scaleWhenTalking),
      scaleDuration(other.scaleDuration), normalScale(other.normalScale), natixeXScale(other.natixeXScale),
      nameText(other.nameText), printer(other.printer), dialogController(other.dialogController),
      dialogManager_(other.dialogManager_) {}

// The pointers copied from the template are passed through the map to reach the clone's own
// objects. dialogManager_ is left as copied, so clones share one manager.
void Character::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    image1.Reset(map.Remap(image1.Get()));
    image2.Reset(map.Remap(image2.Get()));
    activeImage.Reset(map.Remap(activeImage.Get()));
    nonActiveImage.Reset(map.Remap(nonActiveImage.Get()));
    nameText.Reset(map.Remap(nameText.Get()));
    printer.Reset(map.Remap(printer.Get()));
    dialogController.Reset(map.Remap(dialogController.Get()));
}

void Character::LogError(const std::string& message) const {
    Engine::Debug::LogError(message, this);
}

// Sizes are compared without sign and within 0.0001, so mirroring and float rounding do not
// matter: with scaleWhenTalking 1.05 and normalScale 1, an x of -1.05 counts as enlarged.
bool Character::IsTalking() const {
    const auto* image = activeImage.Get();
    return image != nullptr &&
           std::fabs(std::fabs(image->GetTransform()->LocalScale().x) - std::fabs(scaleWhenTalking * normalScale)) <
               1e-4f &&
           image->GetColor().r == CharacterInfo::talkingColor.r && image->GetColor().b == CharacterInfo::talkingColor.b;
}

void Character::Show(const std::string& impression, bool flipx, bool flipy, float duration, bool nativeFlip) {
    // Set before ChangeImpression, which takes the new image's facing from it.
    natixeXScale = nativeFlip ? -1.0f : 1.0f;
    ResetPrinter(false);
    for (auto* image : {image1.Get(), image2.Get()}) {
        if (image != nullptr) {
            image->SetEnabled(true);
        }
    }
    ChangeImpression(impression, flipx, flipy, duration);
}

void Character::Hide() {
    for (auto* image : {image1.Get(), image2.Get()}) {
        if (image != nullptr) {
            image->SetEnabled(false);
        }
    }
}

// The hidden image gets its sprite, size and facing before the fades start. Without data, or
// without an entry for the impression, the picture and ImpressionName stay as they were.
void Character::ChangeImpression(const std::string& impression, bool flipx, bool flipy, float duration) {
    if (impression.empty()) {
        LogError("impression null or empty");
    }
    if (!info) {
        return;
    }
    const CharacterImageInfo* found = info->GetImageInfo(impression);
    if (found == nullptr) {
        return;
    }
    Engine::UI::Image* next = nonActiveImage.Get();
    Engine::UI::Image* current = activeImage.Get();
    if (next == nullptr) {
        LogError("nonActiveImage is null");
    } else {
        next->SetSprite(found->sprite);
    }
    nextImageInfo = found;
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    if (current == nullptr) {
        LogError("ActiveImage is null");
    } else {
        scale = current->GetTransform()->LocalScale();
    }
    // flipx turns the facing only while the current image is not mirrored: with natixeXScale 1 and
    // a current x of 1.05, flipx gives the next image -1.05.
    float sign = natixeXScale;
    if (flipx && !(scale.x < 0.0f)) {
        sign = -sign;
    }
    if (next != nullptr) {
        next->GetTransform()->SetLocalScale(
            {WithSign(scale.x, sign), flipy ? -std::fabs(scale.y) : std::fabs(scale.y), scale.z});
    }
    if (current == nullptr || next == nullptr) {
        LogError("ActiveImage or//and nonActiveImage is null");
        return;
    }
    SceneTweens::FadeGraphic(*current, 0.0f, duration);
    SceneTweens::FadeGraphic(*next, 1.0f, duration);
    // The image fading in is now the active one; without the swap the next change would draw on
    // the picture in view.
    std::swap(activeImage, nonActiveImage);
}

// Box, name and tint change even when there is no printer; false then tells the caller that
// completing the line is still its own task.
bool Character::Say(const std::string& text, bool waitForUserClick, std::shared_ptr<ICompletionAware> completion) {
    if (auto* manager = dialogManager_.Get()) {
        manager->ShowPrinterDialog(dialogController.Get());
    }
    if (auto* field = nameText.Get()) {
        field->SetText(CharacterName());
    }
    if (auto* image = activeImage.Get()) {
        image->SetColor(Faded(CharacterInfo::talkingColor, 1.0f));
    }
    if (auto* image = nonActiveImage.Get()) {
        // Setting the tint sets the alpha too, so the hidden image gets 0 to stay out of sight.
        image->SetColor(Faded(CharacterInfo::talkingColor, 0.0f));
    }
    TextPrinter* box = printer.Get();
    if (box == nullptr) {
        return false;
    }
    box->SetText(text, waitForUserClick, std::move(completion));
    if (auto* image = activeImage.Get(); image && image->GetTransform()->LocalScale().x != scaleWhenTalking) {
        ScaleImages(scaleWhenTalking * normalScale, scaleDuration);
    }
    return true;
}

void Character::ScaleBack() {
    if (auto* image = activeImage.Get(); image && image->GetTransform()->LocalScale().x != 1.0f) {
        ScaleImages(normalScale, scaleDuration);
    }
    if (auto* image = activeImage.Get()) {
        image->SetColor(Faded(CharacterInfo::normalColor, 1.0f));
    }
    if (auto* image = nonActiveImage.Get()) {
        image->SetColor(Faded(CharacterInfo::normalColor, 0.0f));
    }
}

void Character::ScaleImages(float size, float duration) {
    const Engine::Vector3 target = ScaleVector(size);
    for (auto* image : {image1.Get(), image2.Get()}) {
        if (image != nullptr) {
            SceneTweens::ScaleLocal(*image->GetTransform(), target, duration);
        }
    }
}

// Size 1.05 with an active image at (-1, 1, 1) gives (-1.05, 1.05, 1.05), so a mirrored portrait
// grows without turning round. Without an active image both signs are positive.
Engine::Vector3 Character::ScaleVector(float size) const {
    Engine::Vector3 current{1.0f, 1.0f, 1.0f};
    if (const auto* image = activeImage.Get()) {
        current = image->GetTransform()->LocalScale();
    }
    return {WithSign(size, current.x < 0.0f ? -1.0f : 1.0f), WithSign(size, current.y < 0.0f ? -1.0f : 1.0f), size};
}

void Character::Fade(float alpha, float duration) {
    for (auto* image : {image1.Get(), image2.Get()}) {
        if (image != nullptr) {
            SceneTweens::FadeGraphic(*image, alpha, duration);
        }
    }
}

void Character::ChangePosition(float x, float y) {
    if (std::isnan(x) || std::isnan(y)) {
        return;
    }
    GetTransform()->SetLocalPosition({x, y, 0.0f});
}

void Character::ChangeScale(float sx, float sy, float sz) {
    if (std::isnan(sx) || std::isnan(sy)) {
        return;
    }
    // Also the base for the sizes of the images: at 0.8, Say scales them to 1.05 * 0.8 = 0.84 and
    // ScaleBack to 0.8.
    normalScale = sx;
    GetTransform()->SetLocalScale({sx, sy, sz});
}

// Only the side is taken from x: 300 gives 1470, while 0 and -300 give -1470.
void Character::ResetPosition(float x, float, bool nativeFlip) {
    natixeXScale = nativeFlip ? -1.0f : 1.0f;
    GetTransform()->SetLocalPosition({x > 0.0f ? OffStageX : -OffStageX, OffStageY, 0.0f});
}

void Character::SetDialogController(DialogController* box) {
    dialogController.Reset(box);
    if (box != nullptr) {
        nameText = box->nameText;
        printer = box->printer;
    }
}

// The empty text carries no completion object. Show keeps the name in its field; removal from the
// stage clears it as well.
void Character::ResetPrinter(bool resetName) {
    if (auto* box = printer.Get()) {
        box->SetText(std::string(), false, nullptr);
    }
    if (auto* field = nameText.Get(); field && resetName) {
        field->SetText(std::string());
    }
}

} // namespace Corvella::Story
