/*
 * Greys out the images and labels below an object and brings their look back, by swapping image
 * material names and switching a GrayscaleLabel beside each text label. The first SetGrayscale
 * walks the tree and records what it finds; later calls only go through those lists. After a
 * clone, OnCloned points the lists at the copy's objects.
 */
#include "account/GrayscaleHerarchy.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Tillora {

void GrayscaleHerarchy::SetGrayscale(bool grayscale) {
    grayscale_ = grayscale;
    // Recording has to precede the first swap, or the grey material would be stored as the one to
    // restore. Objects added later are not picked up.
    if (!initialized_) {
        Initialize();
    }
    for (const RecordedImage& recorded : images_) {
        if (Engine::UI::Image* image = recorded.image.Get()) {
            image->SetMaterialName(grayscale ? _grayscaleMaterial : recorded.material);
        }
    }
    for (const auto& held : labels_) {
        if (GrayscaleLabel* label = held.Get()) {
            label->SetGrayscale(grayscale);
        }
    }
}

void GrayscaleHerarchy::Initialize() {
    initialized_ = true;
    Engine::GameObject* root = GetGameObject();
    // Starts at the children: the root's own image and label are left alone.
    for (std::size_t at = 0; root != nullptr && at < root->ChildCount(); ++at) {
        if (Engine::GameObject* child = root->GetChild(at)) {
            Record(*child);
        }
    }
}

void GrayscaleHerarchy::Record(Engine::GameObject& object) {
    // The marker exempts this object only; its children are still walked below.
    if (object.GetComponent<IgnoreNoInternetGrayscale>() == nullptr) {
        if (auto* image = object.GetComponent<Engine::UI::Image>();
            image != nullptr && object.GetComponent<Engine::UI::RectMask>() == nullptr) {
            images_.push_back({Engine::ObjectPtr<Engine::UI::Image>(image), image->MaterialName()});
        }
        if (object.GetComponent<Engine::UI::TextLabel>() != nullptr) {
            // A companion the label already has (from another grey-out) is shared, not doubled.
            GrayscaleLabel* label = object.GetComponent<GrayscaleLabel>();
            if (label == nullptr) {
                label = object.AddComponent<GrayscaleLabel>();
                label->InitMaterial(_grayscaleFaceTexture);
            }
            labels_.emplace_back(label);
        }
    }
    for (std::size_t at = 0; at < object.ChildCount(); ++at) {
        if (Engine::GameObject* child = object.GetChild(at)) {
            Record(*child);
        }
    }
}

void GrayscaleHerarchy::OnCloned(const Engine::CloneMap& map) {
    // Only the pointers change. The recorded material names stay, so a copy made while grey can
    // still return to its own look.
    for (RecordedImage& recorded : images_) {
        recorded.image.Reset(map.Remap(recorded.image.Get()));
    }
    for (auto& label : labels_) {
        label.Reset(map.Remap(label.Get()));
    }
}

} // namespace Corvella::Tillora
