#pragma once
// Draws a named mesh; the model layer knows it only by name and local bounds (board cells, skeletons).
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string name) { mesh_ = std::move(name); }
    const std::string& material() const { return material_; }
    void SetMaterial(std::string name) { material_ = std::move(name); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Box around the mesh in the object's space; a unit cube unless set.
    const Bounds& localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& b) { localBounds_ = b; }

    // The local bounds carried to world space (box around its eight transformed corners).
    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;

protected:
    // An item with the mesh's pose, colour and the front face of its bounds as quad.
    DrawItem MakeMeshItem(DrawKind kind) const;

private:
    std::string mesh_;
    std::string material_;
    Color color_;
    Bounds localBounds_{glm::vec3(0.0f), glm::vec3(1.0f)};
};

}  // namespace engine
