#pragma once
// Components whose values clips animate by name: the alpha of a canvas group, the colour of an
// interface graphic ("color.r" .. "color.a"), the fill of an image ("fillAmount").
#include <string_view>

namespace engine {

class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;
    // True when the property was known and set.
    virtual bool SetAnimatedProperty(std::string_view property, float value) = 0;
};

}  // namespace engine
