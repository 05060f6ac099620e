#pragma once

// One story portrait on stage: two images that cross-fade when the impression changes, the dialogue box the
// character speaks through, and its sizes (slightly larger and lit while speaking). Made by the character
// controller from its portrait template and pool. Main thread only.

#include "story/data/CharacterInfo.h"
#include "story/scene/DialogController.h"

#include "framework/core/ICompletionAware.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Story {

class DialogManager;

class Character : public Engine::Behaviour {
public:
    // Where a portrait waits off stage before it slides in.
    static constexpr float OffStageX = 1470.0f;
    static constexpr float OffStageY = -539.0f;

    Character() = default;
    Character(const Character& other);

    std::optional<CharacterInfo> info;
    Engine::ObjectPtr<Engine::UI::Image> image1;
    Engine::ObjectPtr<Engine::UI::Image> image2;
    Engine::ObjectPtr<Engine::UI::Image> activeImage;
    Engine::ObjectPtr<Engine::UI::Image> nonActiveImage;
    float scaleWhenTalking = 1.05f;
    float scaleDuration = 0.4f;
    float normalScale = 1.0f;
    // -1 for a character placed right of the centre, 1 otherwise.
    float natixeXScale = 1.0f;
    Engine::ObjectPtr<Engine::UI::TextLabel> nameText;
    Engine::ObjectPtr<TextPrinter> printer;
    Engine::ObjectPtr<DialogController> dialogController;
    const CharacterImageInfo* nextImageInfo = nullptr;

    std::string CharacterName() const { return info ? info->name : std::string(); }
    // The impression set last; empty before the first.
    std::string ImpressionName() const { return nextImageInfo ? nextImageInfo->imageName : std::string(); }
    // Whether the character looks like the speaker (lit and larger).
    bool IsTalking() const;

    void SetDialogManager(DialogManager* manager) { dialogManager_.Reset(manager); }

    void Show(const std::string& impression, bool flipx, bool flipy, float duration, bool nativeFlip);
    void Hide();
    void ChangeImpression(const std::string& impression, bool flipx, bool flipy, float duration);
    // False when the box has no printer (the completion object is then not told).
    bool Say(const std::string& text, bool waitForUserClick, std::shared_ptr<ICompletionAware> completion);
    void ScaleBack();
    void Fade(float alpha, float duration);
    void ChangePosition(float x, float y);
    void ChangeScale(float sx, float sy, float sz);
    void ResetPosition(float x, float y, bool nativeFlip);
    void SetDialogController(DialogController* box);
    void ResetPrinter(bool resetName);
    // (s with the sign of the active image's horizontal scale, s with the sign of its vertical scale, s).
    Engine::Vector3 ScaleVector(float size) const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ScaleImages(float size, float duration);
    void LogError(const std::string& message) const;

    Engine::ObjectPtr<DialogManager> dialogManager_;
};

} // namespace Corvella::Story
