#pragma once
// Screen-space overlay canvases. A root canvas fills the screen: its rectangle is the screen size
// divided by the scale factor, and its world space is the screen in profile pixels (origin
// bottom-left), so everything under it has world corners in screen pixels. Each root canvas
// draws its graphics into the render pipeline at its sort order (later siblings on top); a
// higher sort order draws above a lower one and is hit first by presses.
//
// A canvas nested under another draws as part of the root canvas.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class CanvasScaler;

class Canvas : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Canvas units to screen pixels. Set by the canvas scaler when there is one.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);

    // Pixels per unit of a sprite that is drawn one sprite pixel per canvas unit.
    float referencePixelsPerUnit = 100.0f;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    // Size of the root rectangle in canvas units.
    Vec2 size() const;

    // Brings every canvas up to date with the screen and its scaler, then runs pending layouts.
    static void ForceUpdateCanvases();
    // Enabled root canvases, the one drawn on top first.
    static std::vector<Canvas*> CanvasesTopFirst();

    // Appends this canvas's batches (what its render pipeline provider does).
    void Draw(DrawList& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasScaler;
    void Register();
    void Unregister();
    void RefreshRoot();
    float EffectiveScale() const;

    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    DrawProviderId provider_ = 0;
    bool registered_ = false;
    uint64_t sequence_ = 0;  // registration order: among equal sort orders the later is on top
    // What the root rectangle was last set to.
    int appliedWidth_ = -1, appliedHeight_ = -1;
    float appliedScale_ = -1;
};

// Scales a canvas with the screen: the reference resolution is the layout's design size, and the
// match blends between fitting the width (0) and the height (1) on a logarithmic scale, so that a
// match of 0.5 on a screen twice as wide and equally tall scales by the square root of 2.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // The scale factor for a screen of this size.
    float ScaleFor(float screenWidth, float screenHeight) const;

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    void Apply();
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0;
};

// Makes a root canvas object with a canvas, a canvas scaler and a graphic raycaster.
Object* CreateCanvas(std::string name, int sortingOrder = 0, Object* parent = nullptr);

}  // namespace Engine::UI
