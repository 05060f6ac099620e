#pragma once

// The saved state of one farm task: which task of which group (location) of which farm, its batch, and
// whether it is available, completed and collected. The profile saves the statuses as the JSON array
// "taskStatuses" of its save object.
//
// JSON: written in the short form {"t","g","f","ia","ic","b","icl"} (every member, in that order; FullName is
// never written). Read in either the short form (recognised by "g"; a missing "f" means DefaultFarmId) or the
// long form of older saves {"task","group","batch","isAvailable","isCompleted","isCollected"} (always
// DefaultFarmId). A missing collected flag follows the completed flag; other missing members read as empty
// text, 0 or false.

#include "framework/core/OrderedMap.h"
#include "framework/json/JsonText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Json {
struct ReadOptions;
template <typename T> struct Converter;
} // namespace Corvella::Json

namespace Corvella::Tillora {

// The farm of task statuses saved before farms had ids.
inline constexpr std::string_view DefaultFarmId = "Venice";

class TaskStatus {
public:
    TaskStatus() = default;
    // isCollected, isAvailable and isCompleted start false; FullName is "<farm>.<group>.<task>".
    TaskStatus(std::string group, std::string task, std::int32_t batch, std::string farm);

    std::string task;
    std::string group;
    std::string farm;
    std::int32_t batch = 0;
    bool isAvailable = false;
    bool isCompleted = false;
    bool isCollected = false;
    std::string FullName;

    // The task id.
    const std::string& ToString() const noexcept { return task; }

    // One status of "taskStatuses". FormatException for a member of the wrong JSON type or a batch that is no
    // 32-bit integer, and for a value that is not an object.
    static TaskStatus Read(const Json::JsonValue& json);

    // Compares every member.
    bool operator==(const TaskStatus&) const = default;
};

// A farm's statuses in their saved order, and every farm's by farm id.
using TaskStatusList = std::vector<TaskStatus>;
using TaskStatusesByFarmMap = OrderedMap<std::string, TaskStatusList>;

// Writes task statuses in the short form; it cannot read (the profile's save reader uses TaskStatus::Read).
class TaskStatusConverter {
public:
    bool CanRead() const noexcept { return false; }
    // JSON null for no status.
    static Json::JsonValue Write(const TaskStatus* status);
    // Hands the members of the short form, in their order, to a writer with Text(key, text), Flag(key, bool)
    // and Integer(key, int32) (for writers that produce JSON text directly).
    template <typename Writer> static void WriteMembers(const TaskStatus& status, Writer&& writer) {
        writer.Text("t", status.task);
        writer.Text("g", status.group);
        writer.Text("f", status.farm);
        writer.Flag("ia", status.isAvailable);
        writer.Flag("ic", status.isCompleted);
        writer.Integer("b", status.batch);
        writer.Flag("icl", status.isCollected);
    }
    // NotSupportedException.
    [[noreturn]] static TaskStatus Read(const Json::JsonValue& json);
};

} // namespace Corvella::Tillora

// The record mapping writes task statuses through the converter wherever they appear (and refuses to read
// them). Defined in TaskStatus.cpp, so that the files that only hold statuses do not compile the mapping.
template <> struct Corvella::Json::Converter<Corvella::Tillora::TaskStatus> {
    static JsonValue Write(const Corvella::Tillora::TaskStatus& value);
    static void Read(const JsonValue& json, Corvella::Tillora::TaskStatus& value, const ReadOptions& options);
};
