#pragma once

// The named camera spots of a farm scene, by id. Problems are logged with the "[CAM LOCATION WARNING]" and
// "[CAM LOCATION ERROR]" tags, never thrown.

#include "farm/camera/CameraLocationObject.h"
#include "farm/camera/CameraLocationObjectSettings.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

class CamLocationHolder : public Engine::Behaviour {
public:
    CamLocationHolder() = default;
    CamLocationHolder(const CamLocationHolder& other);

    // The listed spots (an entry may be empty); without a list the holder has none at all.
    void SetCamLocations(std::vector<CameraLocationObject*> locations);
    bool HasList() const noexcept { return camLocations_.has_value(); }
    // Collects every spot below the holder, inactive ones included; with `takeObjectNames` each takes its
    // object's name as id (the scene editor's set-up; templates name their spots themselves).
    void CollectCamLocations(bool takeObjectNames = true);

    void Init();
    // False (and an empty spot) when the id is empty or unknown.
    bool TryGetCamPosition(const std::string& id, CameraLocationObjectSettings& spot);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::optional<std::vector<Engine::ObjectPtr<CameraLocationObject>>> camLocations_;
    std::unordered_map<std::string, CameraLocationObjectSettings> camlocationDictionary_;
};

} // namespace Corvella::Tillora
