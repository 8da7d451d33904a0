/*
 * Simulates short-lived sprites in world space and adds them to a draw list as quads. Play only
 * sets flags; the next Update passes its time step to Simulate, which ages and moves the live
 * particles, then releases a pending burst and the steady stream through Emit. Emission and
 * particle life are separate: after emission ends, the remaining particles live on until they
 * expire or Clear removes them. Draw and bounds only read the particles that the last step left.
 */
#include "platform/engine/ParticleSystem.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {
// Summed frame times carry rounding errors; a lifetime or cycle within this many seconds of its
// end counts as finished, instead of lasting one more frame.
constexpr float kTimeEpsilon = 1e-5f;
}

// The + 1 keeps the state from being zero for an id of 0; a zero state would stay zero and make
// every draw 0.
void ParticleSystem::Awake() {
    // Each system draws from its own sequence so that effects never disturb the game's random
    // draws; the seed follows creation order, so runs with the same seed look the same.
    randomState_ = 0x9E3779B97F4A7C15ull * (instanceId() + 1);
}

void ParticleSystem::OnEnable() {
    // Decided at the first step, so that settings made right after the system was added (or its
    // object taken from a pool) count.
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    autoPlayPending_ = false;
    Stop();
    Clear();
}

float ParticleSystem::NextRandom() {
    // xorshift64*: quality enough for scattering sparks.
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    uint64_t r = randomState_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    // Does nothing while playing_ is set, which includes the time after emission has ended but
    // particles remain. Call Stop first to restart at that point.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    burstPending_ = true;
    cycleTime_ = 0;
    pendingEmission_ = 0;
}

// Leaves the live particles alone: Update goes on simulating them, and Play may start a new run
// among them.
void ParticleSystem::Stop() {
    autoPlayPending_ = false;
    playing_ = false;
    emitting_ = false;
    burstPending_ = false;
}

void ParticleSystem::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    // A system that is still emitting stays in play and goes on filling up from empty.
    if (!emitting_) playing_ = false;
    Changed();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !gameObject()) return;
    const Affine2D m = transform().LocalToWorld();
    const Vec2 origin{m.tx, m.ty};
    // The cone is centred on the object's up direction in the world.
    Vec2 up = m.ApplyVector({0, 1});
    // An object scaled to nothing has no up direction; the cone then points straight up in the
    // world.
    float base = up.Length() > 1e-6f ? std::atan2(up.y, up.x) : kPi / 2;
    float spread = std::clamp(spreadAngle, 0.0f, 360.0f) * kDeg2Rad;
    // Particles beyond maxParticles are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // spreadAngle is the full width of the cone: 60 degrees scatters from -30 to just under
        // +30 around the base direction.
        float angle = base + (NextRandom() - 0.5f) * spread;
        Particle p;
        p.position = origin;
        // Position and velocity are in world space, so particles already released do not follow
        // the object when it moves.
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * startSpeed;
        p.lifetime = std::max(lifetime, 0.0f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
    Changed();
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playOnAwake) Play();
    }
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    // A pending burst gets through even when dt is 0, so an effect can appear while time stands
    // still.
    if (dt <= 0 && particles_.empty() && !burstPending_) return;
    bool hadParticles = !particles_.empty();
    // Age, move and retire.
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        // Survivors are packed towards the front in their old order. keep never passes i, so no
        // unread particle is overwritten.
        if (p.age + kTimeEpsilon >= p.lifetime) continue;
        // Velocity changes before position, so gravity acts within the same step: from rest, -10
        // over 0.1 s gives velocity -1 and a move of -0.1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles_[keep++] = p;
    }
    particles_.resize(keep);

    // The burst leaves from where the emitter is now: a pooled effect is placed after it is
    // taken (and so after it started playing), within the same frame.
    if (burstPending_) {
        burstPending_ = false;
        // Emitting after the ageing loop means new particles start at age 0 and first move in the
        // next step.
        Emit(burstCount);
    }
    // Stream and cycles.
    if (emitting_) {
        float left = dt;
        while (left > 0 && emitting_) {
            // Splits the frame at cycle ends. With duration 1, cycleTime_ 0.9 and dt 0.3, a step
            // of 0.1 ends the cycle and, when looping, 0.2 goes to the next one.
            float step = duration > 0 ? std::min(left, duration - cycleTime_) : left;
            if (emissionRate > 0) {
                pendingEmission_ += emissionRate * step;
                int n = static_cast<int>(pendingEmission_);
                // The fraction is carried over so that low rates still emit: 30 per second over
                // steps of 0.02 s gives 0.6, so none, then 1.2, so one with 0.2 kept.
                pendingEmission_ -= static_cast<float>(n);
                Emit(n);
            }
            cycleTime_ += step;
            left -= step;
            if (duration <= 0 || cycleTime_ + kTimeEpsilon >= duration) {
                if (loop && duration > 0) {
                    cycleTime_ = 0;
                    Emit(burstCount);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
    // hadParticles covers the step in which the last particle expires, when the list is already
    // empty but what is shown has changed.
    if (hadParticles || !particles_.empty()) Changed();
}

void ParticleSystem::PlayAll(Object* root) {
    if (!root) return;
    for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>())
        if (ps->isActiveAndEnabled()) ps->Play();
}

void ParticleSystem::StopAll(Object* root, bool clear) {
    if (!root) return;
    // Inactive objects are included, so systems under hidden children are stopped as well.
    for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->Stop();
        if (clear) ps->Clear();
    }
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    float aspect = sprite && sprite->region.width > 0 ? sprite->region.height / sprite->region.width : 1.0f;
    float x0 = particles_[0].position.x, x1 = x0, y0 = particles_[0].position.y, y1 = y0, reach = 0;
    for (const Particle& p : particles_) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
        // Size runs in a straight line between the two factors, so the larger one is an upper
        // limit for the whole life.
        float k = std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd);
        // One reach, the largest, pads every side. A particle of size 2 with factor 1 and a sprite
        // 1.5 times as high as wide reaches 1.5.
        reach = std::max(reach, p.size * k * std::max(1.0f, aspect) * 0.5f);
    }
    return {x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach};
}

bool ParticleSystem::HasSomethingToDraw() const { return !particles_.empty(); }

void ParticleSystem::Draw(DrawList& out, const RenderView& view) const {
    Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    Rect uv{0, 0, 1, 1};
    float aspect = 1.0f;
    if (tex && tex->width() > 0 && tex->height() > 0) {
        const Rect& r = sprite->region;
        float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // Turns the sprite's region from texture units into fractions: x = 32 in a texture 128
        // wide gives 0.25.
        uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
        aspect = r.width > 0 ? r.height / r.width : 1.0f;
    }
    const Affine2D& m = view.worldToScreen;
    for (const Particle& p : particles_) {
        // A particle with no lifetime is drawn as at the end of its life, which avoids dividing by
        // zero.
        float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        float size = p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
        Color c = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        if (size <= 0 || c.a <= 0) continue;
        float hw = size * 0.5f, hh = size * aspect * 0.5f;
        // The offsets are added in world space before the view transform, so quads ignore the
        // emitter's own rotation. The corners run round the quad, starting from the minimum
        // corner.
        Vec2 corners[4] = {m.Apply(p.position + Vec2{-hw, -hh}), m.Apply(p.position + Vec2{hw, -hh}),
                           m.Apply(p.position + Vec2{hw, hh}), m.Apply(p.position + Vec2{-hw, hh})};
        out.AddQuad(tex, corners, uv, c);
    }
}

}  // namespace Engine
