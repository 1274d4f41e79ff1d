/*
 * Steps a stack of routines with the innermost on top. One that ends is popped and one that is
 * yielded is pushed, all within a single Advance, until a plain yield comes up.
 */
#include "units/TaskWork.h"

#include <variant>

namespace Zarnet {

void TaskWork::Begin(engine::Routine work) {
    stack_.clear();
    stack_.push_back(std::make_shared<engine::Routine>(std::move(work)));
}

bool TaskWork::Advance(engine::YieldInstruction& yielded) {
    while (!stack_.empty()) {
        // The copy holds the routine alive while it runs, even if its work clears this stack.
        std::shared_ptr<engine::Routine> top = stack_.back();
        if (!top->MoveNext()) {
            stack_.pop_back();
            continue;
        }
        const engine::YieldInstruction& current = top->Current();
        if (const auto* nested = std::get_if<std::shared_ptr<engine::Routine>>(&current)) {
            stack_.push_back(*nested);
            continue;
        }
        yielded = current;
        return true;
    }
    return false;
}

}  // namespace Zarnet
