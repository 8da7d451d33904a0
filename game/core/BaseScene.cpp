/*
 * Opens popups through the shared host and closes them from this scene's two stacks. Opening by
 * name hands the host both stacks to fill; closing pops the top of each and starts a fade on the
 * backdrop. CloseCurrentPopup instead asks the top popup to close itself, which comes back through
 * ClosePopup. LoadPopupAsync waits a frame, then creates the popup on the canvas without going
 * through OpenPopupByName.
 */
#include "game/core/BaseScene.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace Ostrevan::Core {

void BaseScene::OpenPopupByName(const std::string& popupName, std::function<void(Engine::Object*)> onOpened,
                                bool darkenBackground) {
    CountDownMeterManager* host = CountDownMeterManager::instance.get();
    if (!host) {
        // The popup host lives in the first scene: a scene started on its own goes there first.
        Engine::SceneManager::LoadScene(0);
        return;
    }
    host->ShowPopUpObject(popupName, std::move(onOpened), darkenBackground, currentPanels, this, currentPopups,
                          canvas.get());
}

void BaseScene::ClosePopup() {
    if (!currentPopups.empty()) currentPopups.pop_back();
    if (currentPanels.empty()) return;
    Engine::Ref<Engine::Object> backdrop = currentPanels.back();
    currentPanels.pop_back();
    if (backdrop) StartCoroutine(FadeOutBackdrop(backdrop));
}

void BaseScene::CloseCurrentPopup() {
    if (currentPopups.empty()) return;
    Engine::Object* top = currentPopups.back().get();
    if (!top) return;
    // No entry is popped here, since Popup::Close leads to ClosePopup; popping here as well would
    // take two.
    if (Popup* popup = top->GetComponent<Popup>()) popup->Close();
}

Engine::Routine BaseScene::FadeOutBackdrop(Engine::Ref<Engine::Object> backdrop) {
    Engine::UI::Image* image = backdrop ? backdrop->GetComponent<Engine::UI::Image>() : nullptr;
    if (!image) {
        if (backdrop) Engine::Destroy(backdrop.get());
        co_return;
    }
    // Held as a Ref because the image can be destroyed while the routine waits; it is tested after
    // every wait.
    Engine::Ref<Engine::UI::Image> fading = image;
    const float start = image->color().a;
    double elapsed = 0;
    while (true) {
        co_await Engine::Wait::NextFrame();
        if (!fading) co_return;
        elapsed += Engine::Time::deltaTime();
        // Capped at 1 so that alpha ends at exactly 0. From a start of 0.8, 0.05 seconds gives
        // fraction 0.25 and alpha 0.6.
        const float fraction = static_cast<float>(std::min(elapsed / kBackdropFadeTime, 1.0));
        Engine::Color c = fading->color();
        c.a = start * (1 - fraction);
        fading->SetColor(c);
        if (fraction >= 1) {
            Engine::Destroy(fading->gameObject());
            co_return;
        }
    }
}

// The arguments are taken by value because the routine goes on after the caller has returned. When
// the template or canvas is not found, onOpened is not called.
Engine::Routine BaseScene::LoadPopupAsync(std::string path, std::function<void(Engine::Object*)> onOpened) {
    co_await Engine::Wait::NextFrame();
    // Every popup is registered once, in the host's registry: the path names it there.
    CountDownMeterManager* host = CountDownMeterManager::instance.get();
    const size_t slash = path.find_last_of('/');
    // Takes the piece after the last slash, "WinPopup" from "Popups/WinPopup"; a path without a
    // slash is used whole.
    const std::string templateName = slash == std::string::npos ? path : path.substr(slash + 1);
    Engine::Template popupTemplate = host && host->popUps ? host->popUps->Find(templateName) : Engine::Template{};
    if (!popupTemplate) {
        Engine::Log::Error("no popup template at \"" + path + "\"");
        co_return;
    }
    Engine::UI::Canvas* onCanvas = canvas.get();
    if (!onCanvas) {
        Engine::Log::Error("the scene '" + name() + "' has no canvas for the popup \"" + path + "\"");
        co_return;
    }
    CreatePopupOnCanvas(popupTemplate, templateName, onOpened, currentPanels, this, currentPopups, *onCanvas);
}

}  // namespace Ostrevan::Core
