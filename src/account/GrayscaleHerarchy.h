#pragma once

// The grey look of a subtree of views (the offline look of a screen part): the first time Grayscale is set, it walks
// the subtree below its own object depth first (each child, then that child's subtree; its own object is left out),
// records every image with its material, except an image with a mask on its object or the IgnoreNoInternetGrayscale
// marker, and gives every text label without the marker a GrayscaleLabel companion. The marker and the mask keep
// out only their own object: the walk goes on into its children. Each setting then gives the recorded images the
// grayscale material, or their recorded one back, and turns each companion grey or back. Images and labels added
// after the first setting are not part of it. Main thread only.

#include "account/GrayscaleLabel.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

// Keeps the object it sits on (only that one) out of a GrayscaleHerarchy.
class IgnoreNoInternetGrayscale : public Engine::Behaviour {};

class GrayscaleHerarchy : public Engine::Behaviour {
public:
    // The material the images take while grey, and the face texture their labels' companions are given.
    std::string _grayscaleMaterial;
    std::string _grayscaleFaceTexture;

    bool Grayscale() const noexcept { return grayscale_; }
    void SetGrayscale(bool grayscale);

    bool Initialized() const noexcept { return initialized_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    struct RecordedImage {
        Engine::ObjectPtr<Engine::UI::Image> image;
        std::string material;
    };

    void Initialize();
    void Record(Engine::GameObject& object);

    std::vector<RecordedImage> images_;
    std::vector<Engine::ObjectPtr<GrayscaleLabel>> labels_;
    bool initialized_ = false;
    bool grayscale_ = false;
};

} // namespace Corvella::Tillora
