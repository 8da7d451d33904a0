/*
 * Opens popups over a backdrop and closes them again. CreatePopupOnCanvas puts the backdrop and
 * the popup on the scene's two stacks; Close takes them off and destroys the popup, after a delay
 * if it has an animator.
 */
#include "game/core/Popup.h"

#include "game/core/BaseScene.h"
#include "game/core/CountDownMeterManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Ostrevan::Core {

void Popup::Awake() { animator = GetComponent<Engine::Animator>(); }

void Popup::Start() { onOpen.Invoke(); }

void Popup::Close() {
    if (closing_) return;
    // Set before onClose is raised, so a listener that calls Close again returns at once.
    closing_ = true;
    onClose.Invoke();
    // Done before the animation, so the popup is off the stacks while it is still visible.
    if (BaseScene* scene = parentScene.get()) CountDownMeterManager::TakeOffStacks(*scene, *this);
    if (Engine::Animator* a = animator.get()) {
        a->Play("Close");
        StartCoroutine(DestroyPopup());
    } else {
        Engine::Destroy(gameObject());
    }
}

Engine::Routine Popup::DestroyPopup() {
    co_await Engine::Wait::RealSeconds(kPopupCloseDelay);
    Engine::Destroy(gameObject());
}

Engine::Object* CreatePopupOnCanvas(const Engine::Template& popupTemplate, const std::string& name,
                                    const std::function<void(Engine::Object*)>& onOpened, PopupStack& panels,
                                    BaseScene* scene, PopupStack& popups, Engine::UI::Canvas& canvas) {
    // The backdrop: made transparent, placed, then shown at once (it does not fade in).
    Engine::Object* backdrop = Engine::UI::CreateObject(name + "_Dark_BG");
    auto* rect = Engine::UI::RectTransform::Of(backdrop);
    // Anchors on opposite corners with a zero size delta make the backdrop fill the canvas at any
    // size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    auto* image = backdrop->AddComponent<Engine::UI::Image>();
    image->SetColor(Engine::Color::Clear());
    backdrop->SetParent(canvas.gameObject(), false);
    panels.emplace_back(backdrop);
    image->SetColor({0, 0, 0, kPopupBackdropAlpha});

    // The popup, drawn above its backdrop (added after it).
    Engine::Object* copy = Engine::Instantiate(popupTemplate, canvas.gameObject());
    if (!copy) {
        // A builder that made nothing leaves no backdrop behind.
        panels.pop_back();
        Engine::Destroy(backdrop);
        return nullptr;
    }
    // Filled in before onOpened, so the callback sees a popup that knows its scene and backdrop. A
    // copy without a Popup component is still shown and stacked.
    if (Popup* popup = copy->GetComponent<Popup>()) {
        popup->parentScene = scene;
        popup->myDarkBg = backdrop;
    }
    if (onOpened) onOpened(copy);
    // While onOpened runs, the backdrop is already on its stack but the popup is not.
    popups.emplace_back(copy);
    return copy;
}

}  // namespace Ostrevan::Core
