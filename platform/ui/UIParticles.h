#pragma once
// Draws the particle system on its own object as part of a canvas, so that interface effects
// (a goal's shine, coins bursting from a button) draw in the canvas's order, above the panels
// around them, instead of through the world camera. The system simulates as usual; under a
// canvas its world space is the screen, so its sizes, speeds and gravity are in pixels.
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Engine {
class ParticleSystem;
}

namespace Engine::UI {

class UIParticles : public Graphic {
public:
    UIParticles();

protected:
    void BuildMesh(std::vector<MeshPart>& parts, const Rect& rect, float scaleFactor) override;
    // Asks for a new mesh while particles are alive (and once more when the last has gone).
    void LateUpdate() override;

private:
    int drawnParticles_ = 0;
};

}  // namespace Engine::UI
