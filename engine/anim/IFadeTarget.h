#pragma once
// Anything with an alpha that fade tweens can drive: interface images, texts, canvas groups.
// Implementers that are scene objects (components) tie the tween's life to theirs.
namespace engine {

class IFadeTarget {
public:
    virtual ~IFadeTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
