#pragma once
// A sprite (or a flat colour when it has none) stretched over its rect, optionally filled only
// in part: horizontally, vertically, or radially around a corner, an edge or the centre.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values, read according to the fill method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Origin180Bottom = 0, Origin180Left = 1, Origin180Top = 2, Origin180Right = 3 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    // The material of locked cards and greyed buttons.
    static constexpr const char* kGreyMaterial = "Grey";

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    // Empty is the default material.
    const std::string& material() const { return material_; }
    void SetMaterial(std::string name) { material_ = std::move(name); }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }

    // Besides the colour, clips animate "fillAmount".
    bool SetAnimatedProperty(std::string_view property, float value) override;

    // Sizes the rect to the sprite's pixels (nothing when the sprite is unknown).
    void SetNativeSize();

    // Simple and straight fills give one quad with the matching part of the sprite; radial fills
    // give triangles (the fourth corner repeats the third) whose uvRect spans their bounding box.
    void AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const override;

private:
    DrawItem Base(const UiDrawContext& ctx) const;
    void AppendRadial(const UiDrawContext& ctx, std::vector<DrawItem>& out) const;

    std::string sprite_;
    std::string material_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
