// The farm records of the profile's save: task statuses ("taskStatuses", short and long forms) and
// farm-object states, read one value at a time (a top-level array: each element). What was read is written
// and read back as the same record.

#include "FuzzSupport.h"

#include "player/record/TaskStatus.h"
#include "player/tools/StateData.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <nlohmann/json.hpp>

using namespace Corvella;
using namespace Corvella::Tillora;
using Corvella::TilloraShared::Objects::StateData;

namespace {

// The player record's task status, not the framework's status of a task (framework/core/TaskState.h).
using Corvella::Tillora::TaskStatus;

void CheckValue(const Json::JsonValue& value) {
    try {
        const TaskStatus status = TaskStatus::Read(value);
        const TaskStatus again = TaskStatus::Read(TaskStatusConverter::Write(&status));
        Fuzz::Check(again == status, "a task status does not read back as written");
    } catch (const FormatException&) {
    }
    try {
        const StateData state(value);
        const StateData again(StateData::StateDataJsonConverter::Write(&state));
        Fuzz::Check(again == state, "a farm-object state does not read back as written");
    } catch (const FormatException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json::JsonValue value;
    try {
        value = Json::JsonText::Parse(Fuzz::AsText(data, size));
    } catch (const FormatException&) {
        return 0;
    }
    CheckValue(value);
    if (value.is_array()) {
        for (const auto& element : value) {
            CheckValue(element);
        }
    }
    return 0;
}
