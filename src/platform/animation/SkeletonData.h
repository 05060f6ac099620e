#pragma once

// The shared, read-only data of a skeleton: its animations (name and duration) and its skins. Read from a small
// JSON file: {"animations": {"<name>": <seconds>, ...}, "skins": ["default", ...]}.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;
};

class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(std::string name, std::vector<SkeletonAnimationInfo> animations, std::vector<std::string> skins);

    // Bad JSON or bad values fail with InvalidDataException naming `name`.
    static std::shared_ptr<const SkeletonData> FromJson(std::string_view json, std::string name);
    // Reads a file; a missing file fails with IOException.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);

    const std::string& Name() const noexcept { return name_; }
    const std::vector<SkeletonAnimationInfo>& Animations() const noexcept { return animations_; }
    const std::vector<std::string>& Skins() const noexcept { return skins_; }
    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;

private:
    std::string name_;
    std::vector<SkeletonAnimationInfo> animations_;
    std::vector<std::string> skins_;
};

} // namespace Corvella::Engine
