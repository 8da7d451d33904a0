#pragma once
// The single-instance rule of the game's long-lived managers: the first copy becomes the instance
// and is kept across scene loads; a copy made while an instance lives (a scene that holds the
// manager loaded again) takes its object out at once and does nothing else.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Core {

// Returns true when `self` is (now) the instance; false when its object is on its way out.
template <class T>
bool ClaimSingleInstance(Engine::Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        // Deactivated first, so that none of its components starts before the end of the frame.
        self->gameObject()->SetActive(false);
        Engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    Engine::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace Ostrevan::Core
