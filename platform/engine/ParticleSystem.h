#pragma once
// A simple particle emitter for the board's effects (a piece breaking, a bomb going off, coins
// bursting). Playing it emits a burst at once and, when a rate is set, a stream for `duration`
// seconds (again and again when looping). Particles leave from the object's world position in a
// cone around the object's up direction, fly with their start speed under gravity, and grow,
// shrink, tint and fade from their start to their end values over their lifetime. They live in
// world space: moving the emitter does not drag particles already out.
//
// The simulation runs in game time (so it freezes with the game's time scale), or in real time
// when `useUnscaledTime` is set. With `playOnAwake` the system plays at its first step each time
// it becomes active, so a pooled effect replays on every use; deactivating the object clears it.
#include <cstdint>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/render/Sprite.h"

namespace Engine {

class ParticleSystem final : public Renderer {
public:
    // Settings; changes apply to particles emitted afterwards.
    int burstCount = 10;          // particles emitted at once when playing starts (and each loop)
    float emissionRate = 0;       // particles per second while emitting; 0 for bursts only
    float duration = 1.0f;        // seconds the stream runs per cycle
    bool loop = false;            // start a new cycle (with its burst) when one ends
    float lifetime = 1.0f;        // seconds each particle lives
    float startSpeed = 2.0f;      // world units per second
    float spreadAngle = 360.0f;   // width of the cone of directions, degrees (360: every way)
    Vec2 gravity{0, 0};           // world units per second squared
    float startSize = 0.2f;       // world units (the width; the height keeps the sprite's aspect)
    float sizeOverLifetimeStart = 1.0f, sizeOverLifetimeEnd = 1.0f;  // size multipliers
    Color startColor = Color::White();
    Color colorOverLifetimeStart = Color::White(), colorOverLifetimeEnd = Color::White();  // tints
    SpritePtr sprite;             // null draws plain squares of the particle's colour
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;      // emission beyond this many live particles is dropped

    // Starts emitting (the burst goes out at the next step); does nothing while already playing.
    void Play();
    // Stops playing: no more emission; the particles already out live to the end of their lifetime.
    void Stop();
    // Removes every particle at once (a playing system goes on emitting).
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);

    // True from Play until Stop, or until emission has ended and the last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Plays every active particle system on the object and below it.
    static void PlayAll(Object* root);
    // Stops (and optionally clears) every particle system on the object and below it.
    static void StopAll(Object* root, bool clear = false);

    Rect bounds() const override;
    bool HasSomethingToDraw() const override;
    void Draw(DrawList& out, const RenderView& view) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f;
        Color color;
    };
    void Simulate(float dt);
    float NextRandom();  // 0..1

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false, burstPending_ = false, autoPlayPending_ = false;
    float cycleTime_ = 0, pendingEmission_ = 0;
    uint64_t randomState_ = 0;
};

}  // namespace Engine
