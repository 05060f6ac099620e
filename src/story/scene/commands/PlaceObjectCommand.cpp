/*
 * Settles the position when the command executes, then leaves the placement itself to the farm;
 * without a farm nothing happens.
 */
#include "story/scene/commands/PlaceObjectCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

PlaceObjectCommand::PlaceObjectCommand(std::string obj, float x, float y, std::int32_t layer)
    : BaseCommand("placeobj", false, true, true), obj_(std::move(obj)), x_(x), y_(y), layer_(layer) {}

// x_ and y_ stay 0 here, so a spot that is still unknown at the first execution puts the object at
// (0, 0).
PlaceObjectCommand::PlaceObjectCommand(std::string obj, std::string location, std::int32_t layer)
    : BaseCommand("placeobj", false, true, true), obj_(std::move(obj)), location_(std::move(location)), layer_(layer),
      useLocation_(true) {}

Engine::Routine PlaceObjectCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    IFarmController* farm = env->Vistara();
    if (farm == nullptr) {
        return {};
    }
    if (useLocation_) {
        // A missing location manager is treated like an unknown spot: the placement below still
        // goes ahead.
        if (ILocationManager* locations = env->LocationManager()) {
            if (std::optional<Location> spot = locations->GetLocation(location_)) {
                x_ = spot->camX;
                y_ = spot->camY;
            }
        }
    }
    farm->PlaceObject(obj_, x_, y_, layer_);
    return {};
}

} // namespace Corvella::Story
