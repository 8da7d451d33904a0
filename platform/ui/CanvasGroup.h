#pragma once
// Fades and locks a whole branch of the interface: alpha multiplies every graphic below, a
// non-interactable group makes the controls below refuse clicks, and a group that does not block
// raycasts lets presses pass through its graphics to what lies under them. Groups multiply down
// the hierarchy until one that ignores its parent groups.
#include "platform/engine/Object.h"

namespace Engine::UI {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // The combined values of the enabled groups from the object up.
    static float AlphaAt(const Object* object);
    static bool InteractableAt(const Object* object);
    static bool BlocksRaycastsAt(const Object* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI
