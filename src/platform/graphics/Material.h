#pragma once

// A material: float and colour parameters by name and textures by name ("_MainTex" the main texture), as
// the shaders of world renderers read them. Materials are shared objects (`std::shared_ptr`): every renderer
// that holds one draws with the same values, and a change shows on all of them; a copy (Instance) is a
// material of its own. Main thread only.

#include "platform/engine/Color.h"
#include "platform/graphics/Texture2D.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {

class Material {
public:
    static constexpr const char* ColorProperty = "_Color";
    static constexpr const char* MainTextureProperty = "_MainTex";

    explicit Material(std::string name = "Material") : name_(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name = "Material") {
        return std::make_shared<Material>(std::move(name));
    }
    // A material of its own with the same values, named "<name> (Instance)".
    std::shared_ptr<Material> Instance() const;

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetFloat(const std::string& property, float value) {
        floats_[property] = value;
        ++version_;
    }
    // 0 when the material has no such float.
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.contains(property); }
    void SetColor(const std::string& property, Color value) {
        colors_[property] = value;
        ++version_;
    }
    // White when the material has no such colour.
    Color GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const { return colors_.contains(property); }
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
        textures_[property] = std::move(texture);
        ++version_;
    }
    // Null when the material has no such texture.
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    bool HasTexture(const std::string& property) const { return textures_.contains(property); }
    // Whether the material has a parameter of any kind by that name.
    bool HasProperty(const std::string& property) const {
        return HasFloat(property) || HasColor(property) || HasTexture(property);
    }

    // The main colour ("_Color") and main texture ("_MainTex").
    Color MainColor() const { return GetColor(ColorProperty); }
    void SetMainColor(Color value) { SetColor(ColorProperty, value); }
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(MainTextureProperty, std::move(texture)); }

    // Changes of any value so far (a renderer's drawing can tell that its material changed).
    std::uint64_t Version() const noexcept { return version_; }

private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
    std::uint64_t version_ = 0;
};

// Per-renderer overrides of material parameters: the renderer draws these values in place of its material's,
// and the material itself stays as it is (objects that share it keep their look).
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    std::optional<float> GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    std::optional<Color> GetColor(const std::string& property) const;
    bool IsEmpty() const noexcept { return floats_.empty() && colors_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
    }

    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

} // namespace Corvella::Engine
