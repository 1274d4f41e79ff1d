#pragma once
// Binds a notice button to its description.
#include "screens/ButtonContent.h"

namespace engine {
class Button;
}

class ButtonExtension {
public:
    // Clears the listeners; with a description its action and caption, without one the caption
    // "OK"; shows the button. The caption is the first label among the button's children.
    static void RegisterButtion(engine::Button* btn, const ButtonContent* buttonContent);
};
