#pragma once
// The game screen as the floating texts over units see it: its two overlay canvases and the camera
// that films the board. The game screen derives from it; the screens depend on units, so units
// reach the screen only through this.
namespace engine {
class Camera;
class Canvas;
class Component;
}  // namespace engine

class IGameScene {
public:
    virtual engine::Canvas* sceneOverlayCanvas() const = 0;
    virtual engine::Canvas* sceneOverlayCanvas2() const = 0;
    virtual engine::Camera* GameCamera() const = 0;

    // The live game screen of the running scene, or null in any other scene.
    static IGameScene* Current();

protected:
    // Counted, so a scene that has none never searches for one.
    IGameScene();
    IGameScene(const IGameScene&);
    IGameScene& operator=(const IGameScene&) = default;
    virtual ~IGameScene();
    // The screen announces itself on creation, so the lookup needs no scene search.
    static void Register(IGameScene* scene, engine::Component* component);
};
