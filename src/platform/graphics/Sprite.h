#pragma once

// A sprite: a rectangle of a texture with a pivot, drawn at so many pixels per unit. UI images name their
// sprite; a sprite made here is entered in the UI's sprite catalog under CatalogName() for as long as it lives,
// so that images can show it and size themselves to it. Shared objects (`std::shared_ptr`); Object::Destroy
// ends one at once. Main thread only.

#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/graphics/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Engine {

enum class SpriteMeshType : std::int32_t { FullRect = 0, Tight = 1 };

class Sprite final : public Object {
public:
    // ArgumentNullException "texture" for none; ArgumentException when the texture is destroyed or the
    // rectangle does not lie inside it; ArgumentOutOfRangeException "pixelsPerUnit" unless it is above 0.
    // The pivot is relative to the rectangle ((0, 0) its lower-left corner).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Engine::Rect rect, Vector2 pivot,
                                          float pixelsPerUnit, std::uint32_t extrude, SpriteMeshType meshType);
    ~Sprite() override;

    const std::shared_ptr<Texture2D>& Texture() const noexcept { return texture_; }
    const Engine::Rect& Rect() const noexcept { return rect_; }
    Vector2 Pivot() const noexcept { return pivot_; }
    float PixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    std::uint32_t Extrude() const noexcept { return extrude_; }
    SpriteMeshType MeshType() const noexcept { return meshType_; }

    // The name under which UI images show this sprite.
    const std::string& CatalogName() const noexcept { return catalogName_; }
    void SetName(std::string name) override;

protected:
    void DestroyImmediateCore() override;

private:
    Sprite(std::shared_ptr<Texture2D> texture, Engine::Rect rect, Vector2 pivot, float pixelsPerUnit,
           std::uint32_t extrude, SpriteMeshType meshType);
    void Register() const;
    void Unregister() const;

    std::shared_ptr<Texture2D> texture_;
    Engine::Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    std::uint32_t extrude_;
    SpriteMeshType meshType_;
    std::string catalogName_;
};

} // namespace Corvella::Engine
