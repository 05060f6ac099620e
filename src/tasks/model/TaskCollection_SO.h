/*
 * Holds a farm's tasks in the order given to the constructor and offers them by index, by range
 * loop or as the whole vector.
 */
#pragma once

// One farm's task assets, as a read-only indexed list in authored order.

#include "tasks/model/TaskData_SO.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

class TaskCollection_SO {
public:
    using TaskPtr = std::shared_ptr<const TaskData_SO>;

    TaskCollection_SO() = default;
    explicit TaskCollection_SO(std::vector<TaskPtr> tasks) : tasks_(std::move(tasks)) {}

    // Throws std::out_of_range for an index of Count() or more. The reference lives as long as the
    // collection.
    const TaskPtr& Item(std::size_t index) const { return tasks_.at(index); }
    std::size_t Count() const { return tasks_.size(); }
    auto begin() const { return tasks_.begin(); }
    auto end() const { return tasks_.end(); }
    const std::vector<TaskPtr>& Tasks() const { return tasks_; }

private:
    std::vector<TaskPtr> tasks_;
};

} // namespace Corvella::Tillora
