#include "platform/ui/UIParticles.h"

#include <limits>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/render/DrawList.h"

namespace Engine::UI {

UIParticles::UIParticles() { raycastTarget = false; }

void UIParticles::LateUpdate() {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const int alive = system ? system->particleCount() : 0;
    if (alive > 0 || drawnParticles_ > 0) SetVerticesDirty();
    drawnParticles_ = alive;
}

void UIParticles::BuildMesh(std::vector<MeshPart>& parts, const Rect&, float) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    RectTransform* rt = rectTransform();
    if (!system || !rt || system->particleCount() == 0) return;
    // The particles live in screen pixels (the canvas's world space): draw them as the screen
    // sees them, then bring the corners back into this rectangle's local space.
    DrawList list;
    RenderView view;
    const float far = std::numeric_limits<float>::max() / 4;
    view.worldRect = {-far, -far, 2 * far, 2 * far};
    system->Draw(list, view);
    const Affine2D toLocal = rt->LocalToWorld().Inverse();
    for (const DrawBatch& batch : list.batches()) {
        MeshPart part;
        part.texture = system->sprite ? system->sprite->texture : nullptr;
        part.vertices = batch.vertices;
        for (DrawVertex& v : part.vertices) v.position = toLocal.Apply(v.position);
        part.indices = batch.indices;
        parts.push_back(std::move(part));
    }
}

}  // namespace Engine::UI
