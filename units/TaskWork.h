#pragma once
// The work routine of a running task, stepped by hand one yield at a time. Routines it yields run
// nested: they start at once and hand control back to their parent in the same step, so every
// frame-long wait inside them is still one step the controller can cut in after.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Zarnet {

class TaskWork {
public:
    void Begin(engine::Routine work);
    // Abandons the work: it is never resumed again.
    void Clear() { stack_.clear(); }
    bool active() const { return !stack_.empty(); }

    // Runs to the next yield of the innermost routine. False once the work has ended; otherwise
    // `yielded` is what it yielded (normally the next frame). Rethrows what escaped the work.
    bool Advance(engine::YieldInstruction& yielded);

private:
    std::vector<std::shared_ptr<engine::Routine>> stack_;
};

}  // namespace Zarnet
