#pragma once
// Runs the layout of a subtree now: content size fitters from the leaves up, then layout groups
// from the root down. The canvas update pass does this for every active canvas each frame.
namespace engine {

class GameObject;
class RectTransform;
class Transform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void Rebuild(GameObject* root);
    // Makes every rect below re-read its parent (rects created under a parent, or whose parent
    // was resized through Transform code).
    static void SyncRects(Transform* root);
};

}  // namespace engine
