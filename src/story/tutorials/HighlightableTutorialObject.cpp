/*
 * Fades an image in or out through an optional tween, with its game object switched on before a
 * fade-in and off after a fade-out.
 */
#include "story/tutorials/HighlightableTutorialObject.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Story {

namespace {

void SetImageActive(Engine::UI::Image& image, bool active) {
    if (Engine::GameObject* go = image.GetGameObject()) {
        go->SetActive(active);
    }
}

bool IsImageActive(const Engine::UI::Image& image) {
    const Engine::GameObject* go = image.GetGameObject();
    return go != nullptr && go->ActiveSelf();
}

} // namespace

void HighlightableTutorialObject::Start() {
    if (highlightImage != nullptr) {
        SetImageActive(*highlightImage, false);
    }
}

void HighlightableTutorialObject::SetHighlight(bool isOn) {
    isObjectActive_ = isOn;
    if (highlightImage == nullptr) {
        return;
    }
    Engine::UI::Image& image = *highlightImage;
    if (isOn && !IsImageActive(image)) {
        SetImageActive(image, true);
    }
    const float alpha = isOn ? 1.0f : 0.0f;
    // Reads the flag when the fade ends, not the isOn of this call: if SetHighlight(true) arrives
    // during a fade-out, the older callback leaves the image on. It captures this and the image by
    // address, so both must outlive the tween.
    auto done = [this, &image] {
        if (!isObjectActive_) {
            SetImageActive(image, false);
        }
    };
    // The tween goes to white; only the alpha moves.
    Engine::Color white = Engine::Color::White();
    // Keeping the present alpha lets a fade that is reversed halfway, say at 0.4, go on from 0.4
    // without a jump.
    white.a = image.Alpha();
    image.SetColor(white);
    if (tween) {
        tween(image, alpha, effectTime, done);
    } else {
        image.SetAlpha(alpha);
        done();
    }
}

} // namespace Corvella::Story
