#pragma once
// Scenes by name and build index. Loading is deferred to the end of the frame (phase 10): every
// object not kept across loads is destroyed, then the new scene's builder runs.
#include <functional>
#include <string>

#include "platform/engine/Event.h"

namespace Engine {

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    static void Register(const std::string& name, int buildIndex, SceneBuilder builder);
    static bool Exists(const std::string& name);
    static bool Exists(int buildIndex);
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static const std::string& GetActiveSceneName();
    static int GetActiveSceneIndex();
    static std::string SceneNameAt(int buildIndex);
    static bool IsLoadPending();
    // Raised after a scene was built, with its name.
    static Event<std::string>& sceneLoaded();
};

}  // namespace Engine
