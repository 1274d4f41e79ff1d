#pragma once
// Scenes are built by code: a builder per scene name. Loading replaces the active scene at the
// end of the frame (or after a background operation polled once a frame), destroying its
// objects and keeping the persistent ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

// A background scene load. isDone turns true only once the frame loop has finished the load.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    bool done_ = false;
    float progress_ = 0;
    int framesWaited_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    // The scenes that hold objects now: the active one and the persistent one (if used).
    static std::vector<Scene*> loadedScenes();
    static void DontDestroyOnLoad(GameObject* go);

    // Raised with (previous, new) after a load made a new scene active.
    static Event<Scene*, Scene*>& activeSceneChanged();

    // Frame loop hooks.
    static void ProcessLoads();
    // Destroys the objects of every scene (world teardown).
    static void DestroyAll();

private:
    static void DoLoad(const std::string& name);
};

}  // namespace engine
