#pragma once
// Clipping for scroll views and panels: everything below a mask is drawn only inside the mask's
// rectangle (its screen bounds), and presses outside it do not reach the graphics below.
// `Mask` also decides whether the graphic on its own object is shown; `RectMask2D` clips without
// needing a graphic.
#include "platform/engine/Object.h"
#include "platform/engine/Math.h"

namespace Engine::UI {

class ClipArea : public Component {
public:
    // Screen-space bounds of the clip.
    Rect ClipRect() const;
    // True when the screen point lies inside the clipping rectangle.
    bool Allows(Vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Mask : public ClipArea {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show);

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public ClipArea {};

}  // namespace Engine::UI
