#pragma once
// Sits beside the double-speed toggle: shows the time the unlock has left and, once it has run out
// and no battle runs, locks double speed again. A battle that started at double speed keeps it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class ScheduleTask;

class BtnSpeedTimer : public engine::Component {
public:
    engine::Ref<engine::Text> resetTimeText;
    // Taken from the timers on the first frame; none when the game has no timers.
    std::shared_ptr<ScheduleTask> x2SpeedTimer;

    void Start() override;
    void Update() override;
};
