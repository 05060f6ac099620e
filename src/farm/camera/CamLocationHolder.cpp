/*
 * Keeps a list of spot objects and, built from it on demand, a dictionary of their settings by id.
 * Setting or collecting the list empties the dictionary, and the next lookup fills it again
 * through Init. The dictionary holds copies of id and zooms, so a spot edited later shows its new
 * values only after another Init.
 */
#include "farm/camera/CamLocationHolder.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

using Engine::Debug;

// The dictionary is left out on purpose: its settings anchor to the original's transforms, so the
// clone must build its own once OnCloned has remapped the list.
CamLocationHolder::CamLocationHolder(const CamLocationHolder& other)
    : Behaviour(other), camLocations_(other.camLocations_) {}

void CamLocationHolder::SetCamLocations(std::vector<CameraLocationObject*> locations) {
    // Even an empty argument creates a list, so HasList turns true and Init no longer warns that
    // there is none.
    camLocations_.emplace();
    for (CameraLocationObject* location : locations) {
        camLocations_->emplace_back(location);
    }
    camlocationDictionary_.clear();
}

void CamLocationHolder::CollectCamLocations(bool takeObjectNames) {
    std::vector<CameraLocationObject*> found = GetGameObject()->GetComponentsInChildren<CameraLocationObject>(true);
    for (CameraLocationObject* location : found) {
        // Ids are settled before the list is stored, so the rebuilt dictionary is keyed by the new
        // names.
        if (takeObjectNames) {
            location->SetName();
        }
    }
    SetCamLocations(std::move(found));
}

void CamLocationHolder::OnCloned(const Engine::CloneMap& map) {
    if (camLocations_) {
        for (auto& location : *camLocations_) {
            location.Reset(map.Remap(location.Get()));
        }
    }
}

void CamLocationHolder::Init() {
    if (!camLocations_) {
        Debug::LogWarning("<b><color=yellow>[CAM LOCATION WARNING] </color></b> There are no camera locations in the "
                          "current farm! ",
                          this);
        return;
    }
    camlocationDictionary_ = {};
    camlocationDictionary_.reserve(camLocations_->size());
    for (const auto& entry : *camLocations_) {
        const CameraLocationObject* location = entry.Get();
        // An empty entry costs only itself: the remaining spots are still registered.
        if (location == nullptr) {
            Debug::LogWarning("<b><color=red>[CAM LOCATION ERROR] </color></b> Empty camlocations present in [" +
                                  GetGameObject()->Name() + "] ",
                              this);
            continue;
        }
        // The first spot with an id wins: of two called "barn", the earlier in the list is kept.
        if (camlocationDictionary_.contains(location->ID())) {
            Debug::LogWarning("<b><color=yellow>[CAM LOCATION WARNING] </color></b> Cam Locations has a duplicate of " +
                                  location->ID() + " camlocation ",
                              this);
            continue;
        }
        camlocationDictionary_.emplace(location->ID(), location->ToSettings());
    }
}

bool CamLocationHolder::TryGetCamPosition(const std::string& id, CameraLocationObjectSettings& spot) {
    // Cleared first, so the caller never keeps a spot from an earlier lookup when this one fails.
    spot = {};
    // A dictionary that stays empty, as with no usable spots, is rebuilt on each lookup, and its
    // warnings are logged again each time.
    if (!camLocations_ || camlocationDictionary_.empty()) {
        Init();
    }
    if (id.empty()) {
        Debug::LogWarning(
            "<b><color=yellow>[CAM LOCATION WARNING] </color></b> Trying to get Empty camera location ID!", this);
        return false;
    }
    const auto it = camlocationDictionary_.find(id);
    if (it == camlocationDictionary_.end()) {
        Debug::LogWarning(
            "<b><color=yellow>[CAM LOCATION WARNING] </color></b> There is no " + id + " camera location!", this);
        return false;
    }
    spot = it->second;
    return true;
}

} // namespace Corvella::Tillora
