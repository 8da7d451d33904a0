#pragma once
// The base of every popup: a copy of a popup template shown on a scene's canvas over a dimmed
// backdrop (see BaseScene). It knows the scene that opened it, raises `onOpen` when it starts
// and `onClose` when it closes, and removes itself: with an animator it plays the "Close" state
// and goes 0.5 seconds of real time later (so it closes while the game is paused), without one
// it goes at once.
//
// A popup class with creation or start work of its own overrides Awake or Start and calls
// Popup::Awake() or Popup::Start() first.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace Engine::UI {
class Canvas;
}

namespace Ostrevan::Core {

class BaseScene;

// The open popups of a scene, or their backdrops: the newest at the back.
using PopupStack = std::vector<Engine::Ref<Engine::Object>>;

// The backdrop's black at 217/255.
inline constexpr float kPopupBackdropAlpha = 0.8509804f;
// How long a closing popup with an animator stays, in seconds of real time.
inline constexpr float kPopupCloseDelay = 0.5f;

class Popup : public Engine::Component {
public:
    // The scene that opened it.
    Engine::Ref<BaseScene> parentScene;
    // Listeners wired by the template: raised when the popup starts, and first thing in Close.
    Engine::Event<> onOpen;
    Engine::Event<> onClose;
    // The animator on the popup's own object, taken when it is created; may be absent.
    Engine::Ref<Engine::Animator> animator;
    // The popup's backdrop.
    Engine::Ref<Engine::Object> myDarkBg;

    // Closes the popup: raises onClose, takes the top entries off its scene's stacks (fading the
    // top backdrop), then plays "Close" and removes the popup. A popup closes once: a second call
    // (a second tap while it is closing) does nothing.
    void Close();

protected:
    void Awake() override;
    void Start() override;
    // Waits 0.5 seconds of real time and destroys the popup's object.
    virtual Engine::Routine DestroyPopup();

private:
    bool closing_ = false;
};

// An opened-callback taking a popup's object, made from one taking its component of type T (which
// gets null when the object has none).
template <class T>
std::function<void(Engine::Object*)> OnPopupObject(std::function<void(T*)> onOpened) {
    if (!onOpened) return {};
    return [onOpened = std::move(onOpened)](Engine::Object* popup) {
        onOpened(popup ? popup->GetComponent<T>() : nullptr);
    };
}

// Makes a popup from its template on a scene's canvas: a full-screen black backdrop named
// "<name>_Dark_BG" (pushed on `panels` and shown at kPopupBackdropAlpha), then the popup's copy
// above it, given its scene and backdrop, handed to `onOpened` and pushed on `popups`. Returns the
// popup's object.
Engine::Object* CreatePopupOnCanvas(const Engine::Template& popupTemplate, const std::string& name,
                                    const std::function<void(Engine::Object*)>& onOpened, PopupStack& panels,
                                    BaseScene* scene, PopupStack& popups, Engine::UI::Canvas& canvas);

}  // namespace Ostrevan::Core
