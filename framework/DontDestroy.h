#pragma once
// Keeps the object it sits on alive across scene loads.
#include "engine/core/Component.h"

class DontDestroy : public engine::Component {
public:
    void Start() override;
};
