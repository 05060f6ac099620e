#pragma once

// The result of one farm load, the error of a failed one, the component that frees a loaded asset with its
// scene object, and the handle of a location object the rest of the game keeps.

#include "farm/loading/IFarmAssets.h"

#include "farm/controller/IFarmController.h"
#include "farm/data/FarmData_SO.h"
#include "farm/data/ILocationBehaviour.h"

#include "story/tutorials/TutorialDataHolder.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

#include "framework/core/Exceptions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class TasksInfoData;

class IFarmLoadResult {
public:
    virtual ~IFarmLoadResult() = default;
    virtual const std::string& FarmId() const = 0;
    // The controller of the farm object; null once the object is gone (or when it never had one).
    virtual IFarmController* Farm() const = 0;
    virtual Engine::GameObject* FarmGo() const = 0;
    virtual const FarmDataPtr& FarmData() const = 0;
    virtual const std::shared_ptr<const TaskCollection_SO>& TaskData() const = 0;
    // In the order in which they were created.
    virtual const std::vector<LocationBehaviourPtr>& Locations() const = 0;
    virtual const std::shared_ptr<TasksInfoData>& Tasks() const = 0;
    virtual const std::shared_ptr<Story::TutorialDataHolder>& Tutorials() const = 0;
    // Some location could not be loaded or created.
    virtual bool IsIncomplete() const = 0;
};

class LoadFarmException : public Exception {
public:
    CORVELLA_EXCEPTION_KIND(LoadFarmException)
    explicit LoadFarmException(std::string farmId)
        : Exception("Failed to load " + farmId + "."), FarmId(std::move(farmId)) {}
    LoadFarmException(std::string farmId, const std::string& reason)
        : Exception("Failed to load " + farmId + " because " + reason), FarmId(std::move(farmId)) {}
    LoadFarmException(std::string farmId, std::exception_ptr inner)
        : Exception("Failed to load " + farmId + ".", std::move(inner)), FarmId(std::move(farmId)) {}

    const std::string FarmId;
};

// Holds the load handle of the asset its object was made from and releases it when the object is destroyed.
// A copy (an instance made of an object carrying one) holds nothing.
class AsyncReferenceHolder final : public Engine::Behaviour {
public:
    AsyncReferenceHolder() = default;
    AsyncReferenceHolder(const AsyncReferenceHolder& other) : Behaviour(other) {}
    void Hold(std::shared_ptr<IFarmAssets> assets, std::shared_ptr<Engine::OperationState> handle);
    const std::shared_ptr<Engine::OperationState>& AsyncOp() const noexcept { return handle_; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<IFarmAssets> assets_;
    std::shared_ptr<Engine::OperationState> handle_;
};

// The location component of a location object as the game keeps it: calls reach the component while its
// object lives and do nothing afterwards.
class SceneLocation final : public ILocationBehaviour {
public:
    // `component` is the same object as `location`.
    SceneLocation(ILocationBehaviour* location, Engine::Component* component);

    std::string Id() const override;
    bool IsAlive() const override { return static_cast<bool>(component_); }
    bool ContainsItem(const std::string& itemName) const override;
    void SetState(const TilloraShared::Objects::StateData& objectsStates, bool animated, bool crossfade,
                  std::shared_ptr<ICompletionAware> callback, float duration) override;
    void SetState(std::int32_t stateNum, const std::string& taskName) override;
    void ResetAllStatesUnsafe() override;
    LocationDataPtr LocationData() const override;
    void SetLocationData(LocationDataPtr data) override;

    // The component while its object lives.
    ILocationBehaviour* Target() const { return component_ ? location_ : nullptr; }
    Engine::GameObject* GameObject() const;

private:
    ILocationBehaviour* location_;
    Engine::ObjectPtr<Engine::Component> component_;
    std::string id_;
};

} // namespace Corvella::Tillora
