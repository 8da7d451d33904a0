#include "game/content/Boot.h"

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace Game {
namespace {
LaunchRequest g_launch;

// Until the loading scene's managers exist, it only moves on to the next scene.
class LoadingStep : public Engine::Component {
public:
    void Start() override {
        const LaunchRequest& r = GetLaunchRequest();
        std::string next = !r.scene.empty() ? r.scene : r.level > 0 ? "GameScene" : "HomeScene";
        Engine::SceneManager::LoadScene(next);
    }
};
}  // namespace

void SetLaunchRequest(LaunchRequest request) { g_launch = std::move(request); }
const LaunchRequest& GetLaunchRequest() { return g_launch; }

void RegisterGame() {
    Engine::SceneManager::Register("LoadingScene", 0, [] {
        Engine::Object::Create("Loading")->AddComponent<LoadingStep>();
    });
    Engine::SceneManager::Register("HomeScene", 1, [] { Engine::Object::Create("HomeScene"); });
    Engine::SceneManager::Register("LevelScene", 2, [] { Engine::Object::Create("LevelScene"); });
    Engine::SceneManager::Register("GameScene", 3, [] { Engine::Object::Create("GameScene"); });
}

}  // namespace Game
