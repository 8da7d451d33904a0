// The templates the level scene's pools copy: pieces with their sprite, component, collider and
// animations; break effects, blasts and sparkles; the floating score; the goal element.
#include <functional>
#include <string>
#include <vector>

#include "game/content/EffectFlash.h"
#include "game/content/GameSceneContent.h"
#include "game/content/art/ArtPaths.h"
#include "game/core/ObjectPool.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/ScoreText.h"
#include "game/puzzle/TileEntity.h"
#include "game/puzzle/TileParticles.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticles.h"

namespace Game::Content {

namespace {

using Engine::Color;
using Engine::Object;
using Engine::Vec2;
using Engine::Vec3;
using namespace Ostrevan::Game::Common;

// ---- colours ----

constexpr Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The six block colours (the bodies of the block art) and their highlights.
constexpr Color kBlockColors[6] = {Rgb(0x3F, 0x8F, 0xF5), Rgb(0x45, 0xC2, 0x37), Rgb(0xFF, 0x9A, 0x22),
                                   Rgb(0xA3, 0x5C, 0xEB), Rgb(0xF0, 0x45, 0x3E), Rgb(0xFF, 0xD5, 0x26)};
// Shares its index with kBlockColors: entry 0 is the highlight of body colour 0. BlockBreak reads
// both arrays with one index, so a reordering or an added colour has to be made in both.
constexpr Color kBlockLights[6] = {Rgb(0xA8, 0xD6, 0xFF), Rgb(0xB4, 0xF2, 0x7C), Rgb(0xFF, 0xD8, 0x86),
                                   Rgb(0xDD, 0xB2, 0xFF), Rgb(0xFF, 0xA3, 0x94), Rgb(0xFF, 0xF6, 0xA8)};
constexpr Color kGold = Rgb(0xFF, 0xC2, 0x1A);
constexpr Color kPaleGold = Rgb(0xFF, 0xF0, 0xA0);
constexpr Color kStoneGrey = Rgb(0xA4, 0xAB, 0xB8);
constexpr Color kDust = Rgb(0xE4, 0xE8, 0xEF, 0.7f);
constexpr Color kBrick = Rgb(0x9A, 0x64, 0x3C);
constexpr Color kIceBlue = Rgb(0xBF, 0xEF, 0xFF);
constexpr Color kBerry = Rgb(0x6A, 0x3F, 0xB8);
constexpr Color kFlameOrange = Rgb(0xFF, 0x8A, 0x1E);
constexpr Color kSmoke = Rgb(0x8A, 0x84, 0x92, 0.4f);
constexpr Color kInk = Rgb(0x3D, 0x29, 0x73);
// White with no alpha rather than black with no alpha. The tint of a burst starts at opaque white,
// so between the two ends only the alpha changes and the particle's own hue does not darken as it
// fades.
constexpr Color kClear{1, 1, 1, 0};

// ---- pieces ----

// Back to rest: whatever a state cut short (a shake, a squash, a pulse) is undone first, so a
// piece never keeps a tilt or a stretch when another state takes over.
void RestPose(Object& o) {
    o.transform().SetLocalScale({1, 1, 1});
    o.transform().SetLocalEulerAngles({0, 0, 0});
}

Engine::TweenHandle ResetClip(Object& o) {
    // Unlike the other clips this one does not snap to rest through RestPose: it eases there from
    // whatever pose the piece has. Join runs the rotation beside the scale, so the whole clip
    // takes 0.1 seconds, not 0.2.
    return Engine::Tweens::CreateSequence(&o)
        .Append(Engine::Tweens::Scale(o.transform(), 1.0f, 0.1f).SetEase(Engine::Ease::OutQuad))
        .Join(Engine::Tweens::LocalRotate(o.transform(), Vec3{0, 0, 0}, 0.1f));
}

// A lone tap: the piece shakes its head.
Engine::TweenHandle NoMatchesClip(Object& o) {
    RestPose(o);
    return Engine::Tweens::ShakeRotation(o.transform(), 0.35f, 16.0f, 18, 0, true);
}

// Landing after a fall: squashed, stretched, settled.
Engine::TweenHandle FallingClip(Object& o) {
    RestPose(o);
    // Width and height change in opposite directions, so the piece seems to keep its bulk: 1.12 x
    // 0.86 is about 0.96 and 0.95 x 1.06 about 1.01. The three steps last 0.06 + 0.08 + 0.1 = 0.24
    // seconds and end at scale 1, the pose Idle expects.
    return Engine::Tweens::CreateSequence(&o)
        .Append(Engine::Tweens::Scale(o.transform(), Vec3{1.12f, 0.86f, 1}, 0.06f).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::Tweens::Scale(o.transform(), Vec3{0.95f, 1.06f, 1}, 0.08f).SetEase(Engine::Ease::InOutQuad))
        .Append(Engine::Tweens::Scale(o.transform(), 1.0f, 0.1f).SetEase(Engine::Ease::OutQuad));
}

// The hint: the suggested group breathes until the next press resets it.
Engine::TweenHandle SuggestedMatchClip(Object& o) {
    RestPose(o);
    // One breath takes 0.4 + 0.4 = 0.8 seconds and ends at the scale it started from. The state
    // loops, so a different end scale would show as a jump on each repeat.
    return Engine::Tweens::CreateSequence(&o)
        .Append(Engine::Tweens::Scale(o.transform(), 1.13f, 0.4f).SetEase(Engine::Ease::InOutSine))
        .Append(Engine::Tweens::Scale(o.transform(), 1.0f, 0.4f).SetEase(Engine::Ease::InOutSine));
}

void AddPieceAnimator(Object* piece) {
    auto* animator = piece->AddComponent<Engine::Animator>();
    // Idle has no clip, so it does nothing to bring a piece back to rest. The clips that lead into
    // it must therefore finish at scale 1 and without a tilt.
    animator->AddState("Idle");
    animator->AddState("Reset", Engine::AnimationClip{.build = ResetClip});
    animator->AddState("NoMatches", Engine::AnimationClip{.build = NoMatchesClip});
    animator->AddState("Falling", Engine::AnimationClip{.build = FallingClip});
    // The only looping state of a piece, and the only triggered one without a transition back to
    // Idle: it runs until another trigger takes over.
    animator->AddState("SuggestedMatch", Engine::AnimationClip{.build = SuggestedMatchClip, .loop = true});
    animator->SetDefaultState("Idle");
    // The trigger and the state it leads to share one name, so a name added to kPieceTriggers also
    // needs a state of that name above. No source state is given, because a trigger may arrive
    // while another clip is still running.
    for (std::string_view trigger : kPieceTriggers)
        animator->AddTransition({.to = std::string(trigger), .trigger = std::string(trigger)});
    // These clips play once and hand over to Idle at their end. SuggestedMatch is left out on
    // purpose of its loop: it has no end to leave from.
    for (const char* passing : {"Reset", "NoMatches", "Falling"})
        animator->AddTransition({.from = passing, .to = "Idle", .atEnd = true});
}

// The recipe BuildPiece turns into an object. The registered template builder keeps its own copy,
// so a spec must own what it holds, which is why the names are strings and not views.
struct PieceSpec {
    std::string name;
    std::string sprite;  // "Game/<name>" when empty
    // Must be set: BuildPiece calls it without a check, and calling an empty std::function throws.
    std::function<void(Object*)> component;
    // Decides both the collider and the "Block" tag, so the two are present or absent together.
    bool tappable = true;
    bool animated = true;
};

// The sprite goes on before the collider, since the collider's size comes from it. The animator is
// added last, when the piece's own component is already in place.
Object* BuildPiece(const PieceSpec& spec, Object* parent) {
    Object* piece = Object::Create(spec.name, parent);
    auto* sprite = piece->AddComponent<Engine::SpriteRenderer>();
    // With no sprite given, the name "Block1" leads to the art "Game/Block1". Ice passes its art
    // path explicitly instead.
    sprite->SetSprite(Engine::Sprites::Get(spec.sprite.empty() ? "Game/" + spec.name : spec.sprite));
    sprite->SetSortingLayerName(kGameLayer);
    spec.component(piece);
    if (spec.tappable) {
        // The collider takes the sprite's outline: a tap anywhere on the piece picks it.
        piece->AddComponent<Engine::BoxCollider2D>();
        piece->SetTag("Block");
    }
    if (spec.animated) AddPieceAnimator(piece);
    return piece;
}

// A piece of a kind of the game's table: its art (registered under "Game/<name>"), its
// component, and a collider with the tag "Block" unless it is a gap or an item, which the player
// never taps.
PieceSpec PieceSpecOf(const Ostrevan::Game::Common::PieceKindPools& entry) {
    // Copied out so that the lambda below captures a plain value and not a reference to the table
    // entry; the lambda lives on inside the registered template.
    const PieceKind kind = entry.kind;
    // The sprite is left empty to take the default path, and `animated` is not given, so it stays
    // true: even a gap gets the animator and can take the same triggers as other pieces.
    return {std::string(entry.name), {}, [kind](Object* o) { AddPieceComponent(o, kind); },
            kind != PieceKind::Empty && kind != PieceKind::Collectable};
}

// ---- effects ----

struct Burst {
    // Becomes the name of the child object that carries the particles. Bursts are written with
    // designated initializers, so fields must be named in the order declared here, and those left
    // out keep the defaults below, such as a full circle for the spread.
    std::string name;
    std::string_view sprite;
    Color color;
    int count = 10;
    float lifetime = 0.5f;
    float speed = 4.0f;
    float spread = 360.0f;
    float size = 0.3f;
    float sizeEnd = 0.3f;  // multiplier at the end of life
    Vec2 gravity{0, 0};
    float direction = 0;  // degrees: the cone's axis turned from straight up
    // Particles per second on top of the burst, for as long as `duration` lasts. Zero leaves just
    // the burst.
    float emissionRate = 0;
    float duration = 0.1f;
    // The tint reached at the end of life; the default fades the particle out.
    Color tintEnd = kClear;
};

// Gives the burst a child object of its own, so that its cone can be turned without turning the
// rest of the effect. The system is returned for callers that need more: BreakEffect stores it,
// DynamiteBlast lowers its sorting order.
Engine::ParticleSystem* AddBurst(Object* effect, const Burst& b) {
    Object* holder = Object::Create(b.name, effect);
    holder->transform().SetLocalEulerAngles({0, 0, b.direction});
    auto* ps = holder->AddComponent<Engine::ParticleSystem>();
    ps->sprite = Engine::Sprites::Get(b.sprite);
    ps->startColor = b.color;
    ps->burstCount = b.count;
    ps->lifetime = b.lifetime;
    ps->startSpeed = b.speed;
    ps->spreadAngle = b.spread;
    ps->startSize = b.size;
    // The size runs as a multiplier from 1 to sizeEnd. Dust of size 0.6 with sizeEnd 1.8 grows to
    // 1.08 units, while a shard of 0.42 with 0.35 shrinks to about 0.15.
    ps->sizeOverLifetimeStart = 1;
    ps->sizeOverLifetimeEnd = b.sizeEnd;
    ps->gravity = b.gravity;
    ps->emissionRate = b.emissionRate;
    ps->duration = b.duration;
    ps->colorOverLifetimeStart = Color::White();
    ps->colorOverLifetimeEnd = b.tintEnd;
    // Each use replays from where the board put the effect; the board also plays it by name.
    ps->playOnAwake = true;
    ps->SetSortingLayerName(kGameLayer);
    ps->SetSortingOrder(kEffectOrder);
    return ps;
}

// A bright core that grows and fades each time the effect is used.
void AddFlash(Object* effect, const std::string& name, Color color, Vec3 from, Vec3 to, float grow, float fade,
              float angle = 0) {
    Object* core = Object::Create(name, effect);
    // Turning the object lets a caller give the scales for a flash lying along x and reuse them
    // unchanged for a vertical one, as LineSweep does.
    core->transform().SetLocalEulerAngles({0, 0, angle});
    auto* sprite = core->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(Engine::Sprites::Get(Art::kParticleDot));
    sprite->SetColor(color);
    sprite->SetSortingLayerName(kGameLayer);
    // One below the bursts: at 39 the flash lies behind the particles of its effect, which draw at
    // 40, yet still above the pieces.
    sprite->SetSortingOrder(kEffectOrder - 1);
    auto* flash = core->AddComponent<EffectFlash>();
    flash->fromScale = from;
    flash->toScale = to;
    flash->growTime = grow;
    flash->fadeTime = fade;
    // The same alpha as the sprite's colour, so the glow keeps its intended strength: the beam of
    // a line sweep starts at 0.95, its softer halo at 0.6.
    flash->startAlpha = color.a;
}

// An effect object that goes back to its pool by itself after `life` seconds of game time.
Object* EffectRoot(const std::string& name, Object* parent, float life) {
    Object* effect = Object::Create(name, parent);
    // The life has to outlast the slowest particle, or the effect vanishes from view halfway.
    // Dynamite's smoke can last 0.1 + 0.9 = 1.0 seconds, and its effect lives 1.1. Check this sum
    // when lengthening a burst.
    effect->AddComponent<Ostrevan::Core::AutoKillPooled>()->time = life;
    return effect;
}

// A piece's break effect: the fragments the board plays, and what flies with them.
Object* BreakEffect(const std::string& name, Object* parent, const Burst& fragments, const std::vector<Burst>& extras,
                    float life = 1.0f) {
    Object* effect = EffectRoot(name, parent, life);
    auto* particles = effect->AddComponent<Ostrevan::Game::UI::TileParticles>();
    // TileParticles is told of the fragments alone. The extras are not stored anywhere; they rely
    // on playOnAwake to start with the effect.
    particles->fragmentParticles = AddBurst(effect, fragments);
    for (const Burst& extra : extras) AddBurst(effect, extra);
    return effect;
}

// The common base of the block, ball, stone and ice breaks. It is returned by value, so a caller
// may change its copy freely, as StoneBreak and IceBreak do.
Burst Shards(Color color, int count = 9) {
    return {.name = "Fragments",
            .sprite = Art::kParticleShard,
            .color = color,
            .count = count,
            .lifetime = 0.55f,
            .speed = 5.5f,
            .size = 0.42f,
            .sizeEnd = 0.35f,
            .gravity = {0, -16}};
}

Object* BlockBreak(int colour, Object* parent) {
    // Colour indices count from 0 but the names from 1: index 0 builds "Block1Particles", in the
    // same style as the name EffectTemplateName makes from "Block1".
    return BreakEffect("Block" + std::to_string(colour + 1) + "Particles", parent, Shards(kBlockColors[colour]),
                       {{.name = "Glints",
                         .sprite = Art::kParticleDot,
                         .color = kBlockLights[colour],
                         .count = 6,
                         .lifetime = 0.35f,
                         .speed = 3.0f,
                         .size = 0.32f,
                         .sizeEnd = 0.1f}});
}

Object* BallBreak(Object* parent) {
    // Confetti in the ball's three colours, falling as they fade.
    const auto confetti = [](const char* name, Color color) {
        // Five dots per colour, so the three calls below add 15 dots to the 6 white shards.
        return Burst{.name = name,
                     .sprite = Art::kParticleDot,
                     .color = color,
                     .count = 5,
                     .lifetime = 0.6f,
                     .speed = 5,
                     .size = 0.26f,
                     .sizeEnd = 0.5f,
                     .gravity = {0, -12}};
    };
    // The indices pick from the block colours: 4 is the red, 0 the blue and 5 the yellow, so a
    // reordering of kBlockColors would recolour the confetti too.
    return BreakEffect("BallParticles", parent, Shards(Color::White(), 6),
                       {confetti("Red", kBlockColors[4]), confetti("Blue", kBlockColors[0]),
                        confetti("Yellow", kBlockColors[5])});
}

Object* StoneBreak(const std::string& name, Color chunks, Object* parent) {
    // Slower and pulled down harder than plain shards, which makes the chunks look heavy. One
    // thrown straight up rises 4.5 x 4.5 / (2 x 22), about 0.46 units, against about 0.95 for a
    // shard at speed 5.5 under gravity 16.
    Burst rocks = Shards(chunks, 10);
    rocks.speed = 4.5f;
    rocks.gravity = {0, -22};
    rocks.size = 0.5f;
    // The dust does the reverse of the rocks: its gravity points up and its size grows, so it
    // drifts and spreads while the chunks drop.
    return BreakEffect(name, parent, rocks,
                       {{.name = "Dust",
                         .sprite = Art::kParticleDot,
                         .color = kDust,
                         .count = 7,
                         .lifetime = 0.7f,
                         .speed = 1.4f,
                         .size = 0.6f,
                         .sizeEnd = 1.8f,
                         .gravity = {0, 0.8f}}});
}

Object* CollectableBreak(Object* parent) {
    // The stars leave in a 120 degree cone, which points up because no direction is set, and their
    // upward gravity keeps them rising while the fragments fall. They last 0.8 seconds, longer
    // than the fragments, hence the life of 1.2 in place of the default 1.
    return BreakEffect("CollectableParticles", parent,
                       {.name = "Fragments",
                        .sprite = Art::kParticleDot,
                        .color = kBerry,
                        .count = 10,
                        .lifetime = 0.55f,
                        .speed = 4.5f,
                        .size = 0.3f,
                        .sizeEnd = 0.4f,
                        .gravity = {0, -10}},
                       {{.name = "Stars",
                         .sprite = Art::kParticleStar,
                         .color = kGold,
                         .count = 8,
                         .lifetime = 0.8f,
                         .speed = 3.2f,
                         .spread = 120,
                         .size = 0.45f,
                         .sizeEnd = 0.2f,
                         .gravity = {0, 1.5f}}},
                       1.2f);
}

Object* IceBreak(Object* parent) {
    // More but smaller pieces than a block gives: 12 of size 0.36 against 9 of 0.42.
    Burst ice = Shards(kIceBlue, 12);
    ice.size = 0.36f;
    ice.gravity = {0, -18};
    return BreakEffect("IceParticles", parent, ice,
                       {{.name = "Frost",
                         .sprite = Art::kParticleSpark,
                         .color = Color::White(),
                         .count = 6,
                         .lifetime = 0.4f,
                         .speed = 2.5f,
                         .size = 0.5f,
                         .sizeEnd = 0.1f}});
}

// A line bomb's sweep across the board (placed on the board's middle line by the board): a beam
// grows along the line while sparks race both ways.
Object* LineSweep(const std::string& name, bool vertical, Object* parent) {
    Object* effect = EffectRoot(name, parent, 0.9f);
    // For the flashes only, whose long side lies along x: 90 degrees stands them upright. The
    // spark cones start from another axis and get their own angle below.
    const float along = vertical ? 90.0f : 0.0f;
    AddFlash(effect, "Beam", Rgb(0xFF, 0xF4, 0xC8, 0.95f), {0.6f, 0.5f, 1}, {18, 1.1f, 1}, 0.16f, 0.45f, along);
    // Wider and longer than the beam and slower to grow and fade, so a warm halo still shows
    // around the beam as it goes.
    AddFlash(effect, "Glow", Rgb(0xFF, 0xB8, 0x30, 0.6f), {1, 1.4f, 1}, {20, 2.2f, 1}, 0.2f, 0.5f, along);
    // For a horizontal line the two directions come out as -90 and 90 degrees, for a vertical one
    // as 0 and 180. A spark covers about 16 x 0.45 = 7.2 units along its way.
    for (int side = 0; side < 2; ++side) {
        // The cone points up by default: turn it to run along the line, one way then the other.
        const float direction = (vertical ? 0.0f : -90.0f) + side * 180.0f;
        AddBurst(effect, {.name = side == 0 ? "SparksA" : "SparksB",
                          .sprite = Art::kParticleSpark,
                          .color = kPaleGold,
                          .count = 10,
                          .lifetime = 0.45f,
                          .speed = 16,
                          .spread = 14,
                          .size = 0.55f,
                          .sizeEnd = 0.2f,
                          .direction = direction});
    }
    // Adds a short stream to the burst: 60 a second over 0.2 seconds is about 12 more embers after
    // the first 16, so the line goes on glowing behind the racing sparks.
    AddBurst(effect, {.name = "Embers",
                      .sprite = Art::kParticleDot,
                      .color = kFlameOrange,
                      .count = 16,
                      .lifetime = 0.5f,
                      .speed = 2.2f,
                      .size = 0.3f,
                      .sizeEnd = 0.05f,
                      .emissionRate = 60,
                      .duration = 0.2f});
    return effect;
}

Object* DynamiteBlast(Object* parent) {
    // The blast is stacked by sorting order and not just by the order of creation: smoke at 38,
    // the two flashes at 39, sparks and flames at 40.
    Object* effect = EffectRoot("DynamiteParticles", parent, 1.1f);
    // Smoke first, so the fire draws over it.
    AddBurst(effect, {.name = "Smoke",
                      .sprite = Art::kParticleDot,
                      .color = kSmoke,
                      .count = 10,
                      .lifetime = 0.9f,
                      .speed = 2.2f,
                      .size = 0.9f,
                      .sizeEnd = 2.2f,
                      .gravity = {0, 1.2f}})
        ->SetSortingOrder(kEffectOrder - 2);
    // The fireball is the smaller and brighter of the two flashes. The glow reaches scale 8
    // against 6.5 and takes longer over it, so it shows as a rim.
    AddFlash(effect, "Fireball", Rgb(0xFF, 0xD0, 0x50, 0.95f), {0.5f, 0.5f, 1}, {6.5f, 6.5f, 1}, 0.18f, 0.4f);
    AddFlash(effect, "Glow", Rgb(0xFF, 0x6A, 0x20, 0.6f), {1, 1, 1}, {8, 8, 1}, 0.25f, 0.55f);
    AddBurst(effect, {.name = "Sparks",
                      .sprite = Art::kParticleSpark,
                      .color = kPaleGold,
                      .count = 26,
                      .lifetime = 0.45f,
                      .speed = 9,
                      .size = 0.5f,
                      .sizeEnd = 0.15f,
                      .gravity = {0, -6}});
    AddBurst(effect, {.name = "Flames",
                      .sprite = Art::kParticleDot,
                      .color = kFlameOrange,
                      .count = 18,
                      .lifetime = 0.5f,
                      .speed = 5,
                      .size = 0.7f,
                      .sizeEnd = 0.2f});
    return effect;
}

Object* ColorBombBurst(Object* parent) {
    Object* effect = EffectRoot("ColorBombParticles", parent, 1.2f);
    AddFlash(effect, "Ring", Rgb(0xFF, 0xFF, 0xFF, 0.9f), {0.5f, 0.5f, 1}, {9, 9, 1}, 0.25f, 0.5f);
    // One burst per block colour, since a burst has a single start colour: 6 x 6 = 36 stars, with
    // 14 white sparks of glitter added below.
    for (int colour = 0; colour < 6; ++colour)
        AddBurst(effect, {.name = "Stars" + std::to_string(colour + 1),
                          .sprite = Art::kParticleStar,
                          .color = kBlockColors[colour],
                          .count = 6,
                          .lifetime = 0.8f,
                          .speed = 7,
                          .size = 0.5f,
                          .sizeEnd = 0.2f,
                          .gravity = {0, -3}});
    AddBurst(effect, {.name = "Glitter",
                      .sprite = Art::kParticleSpark,
                      .color = Color::White(),
                      .count = 14,
                      .lifetime = 0.6f,
                      .speed = 3.5f,
                      .size = 0.45f,
                      .sizeEnd = 0.1f});
    return effect;
}

Object* BoosterSpawnSparkle(Object* parent) {
    // No burst here has gravity, so stars and twinkles spread evenly around the new piece instead
    // of falling off it.
    Object* effect = EffectRoot("BoosterSpawnParticles", parent, 0.9f);
    AddFlash(effect, "Glow", Rgb(0xFF, 0xF0, 0xA0, 0.85f), {0.3f, 0.3f, 1}, {2.4f, 2.4f, 1}, 0.2f, 0.45f);
    AddBurst(effect, {.name = "Stars",
                      .sprite = Art::kParticleStar,
                      .color = kGold,
                      .count = 10,
                      .lifetime = 0.6f,
                      .speed = 3,
                      .size = 0.45f,
                      .sizeEnd = 0.15f});
    AddBurst(effect, {.name = "Twinkles",
                      .sprite = Art::kParticleSpark,
                      .color = Color::White(),
                      .count = 6,
                      .lifetime = 0.5f,
                      .speed = 1.5f,
                      .size = 0.5f,
                      .sizeEnd = 0.1f});
    return effect;
}

// The effect of a kind of piece: the break of a block, the blast of a special block (a gap has none).
Engine::TemplateBuilder EffectOf(PieceKind kind) {
    // Colours are settled before the switch because they share one builder that differs only by
    // index.
    if (IsColour(kind)) {
        // Used unchecked as an index into kBlockColors and kBlockLights, so the block types of
        // colour kinds must have the values 0 to 5 in the arrays' order.
        const int colour = static_cast<int>(BlockTypeOf(kind));
        return [colour](Object* parent) { return BlockBreak(colour, parent); };
    }
    switch (kind) {
        case PieceKind::Ball:
            return BallBreak;
        case PieceKind::Stone:
            return [](Object* parent) { return StoneBreak("StoneParticles", kStoneGrey, parent); };
        case PieceKind::Stone2:
            return [](Object* parent) { return StoneBreak("Stone2Particles", kBrick, parent); };
        case PieceKind::Collectable:
            return CollectableBreak;
        case PieceKind::HorizontalBomb:
            return [](Object* parent) { return LineSweep("HorizontalBombParticles", false, parent); };
        case PieceKind::VerticalBomb:
            return [](Object* parent) { return LineSweep("VerticalBombParticles", true, parent); };
        case PieceKind::Dynamite:
            return DynamiteBlast;
        case PieceKind::ColorBomb:
            return ColorBombBurst;
        default:
            // An empty builder means "no effect". RegisterGameSceneTemplates tests for it and
            // registers nothing, so a new kind without a case above simply has no effect template.
            return {};
    }
}

// ---- interface ----

Engine::UI::RectTransform* Part(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax) {
    // With both offsets at zero the part fills exactly the fraction of its parent between the
    // anchors. The centred pivot matters for the animations: a part scales around its middle and
    // not from a corner.
    Engine::UI::RectTransform* rect = Engine::UI::CreateRect(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

Engine::TweenHandle Bump(Object& o) {
    // A bump may cut off an earlier one halfway. Starting from scale 1 keeps the punch from
    // building on a leftover size when goals are hit in quick succession.
    o.transform().SetLocalScale({1, 1, 1});
    return Engine::Tweens::PunchScale(o.transform(), Vec3{0.3f, 0.3f, 0}, 0.35f, 6, 0.6f);
}

Engine::TweenHandle PopIn(Object& o) {
    // Starts from nothing, and OutBack carries the scale a little past 1 before it settles. The z
    // scale stays 1, as the part is flat.
    o.transform().SetLocalScale({0, 0, 1});
    return Engine::Tweens::Scale(o.transform(), 1.0f, 0.35f).SetEase(Engine::Ease::OutBack);
}

// The bump of the goal element's parts; real time, so it plays in popups over a paused level.
void AddBump(Object* part, bool popIn) {
    auto* animator = part->AddComponent<Engine::Animator>();
    animator->SetRealTime(true);
    // Here Idle does have a clip, unlike on the pieces: it brings the part to scale 1 within 0.05
    // seconds, whatever size it was left at.
    animator->AddState("Idle", Engine::AnimationClip{.build = [](Object& o) {
                           return Engine::Tweens::Scale(o.transform(), 1.0f, 0.05f);
                       }});
    Engine::TweenHandle (*bump)(Object&) = popIn ? PopIn : Bump;
    // The name comes from GoalUiElement's own constant, so the trigger the element uses and the
    // state registered here cannot drift apart.
    animator->AddState(std::string(Ostrevan::Game::UI::GoalUiElement::kAchievedTrigger),
                       Engine::AnimationClip{.build = bump});
    animator->SetDefaultState("Idle");
    const std::string achieved(Ostrevan::Game::UI::GoalUiElement::kAchievedTrigger);
    animator->AddTransition({.to = achieved, .trigger = achieved});
    // Back to Idle once the clip is over, ready for the next trigger.
    animator->AddTransition({.from = achieved, .to = "Idle", .atEnd = true});
}

Engine::ParticleSystem* AddUiBurst(Object* parent, const std::string& name, std::string_view sprite, Color color,
                                   int count, float speed, float size) {
    // Both anchors are the same point, a little above the middle of the element, so the rectangle
    // has no size until the next line gives it 10 by 10.
    Engine::UI::RectTransform* rect = Part(name, parent, {0.5f, 0.62f}, {0.5f, 0.62f});
    rect->SetSizeDelta({10, 10});
    auto* ps = rect->gameObject()->AddComponent<Engine::ParticleSystem>();
    ps->sprite = Engine::Sprites::Get(sprite);
    ps->startColor = color;
    ps->burstCount = count;
    ps->lifetime = 0.7f;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->sizeOverLifetimeEnd = 0.2f;
    // Speeds, sizes and gravity here are in interface units, hence numbers far larger than those
    // of the board's effects.
    ps->gravity = {0, -180};
    ps->colorOverLifetimeEnd = kClear;
    // Matches the real-time animators of AddBump: the burst has to run in popups while game time
    // stands still.
    ps->useUnscaledTime = true;
    // The opposite of the board's bursts: building or showing a goal element must not set off its
    // sparkle, so the burst waits to be played through the pointers kept on the element.
    ps->playOnAwake = false;
    rect->gameObject()->AddComponent<Engine::UI::UIParticles>();
    return ps;
}

}  // namespace

Object* BuildScoreText(Object* parent) {
    Object* root = Engine::UI::CreateObject("ScoreText", parent);
    auto* rect = Engine::UI::RectTransform::Of(root);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({420, 130});
    auto* text = root->AddComponent<Engine::UI::Text>();
    // A placeholder until the real score is set on a copy.
    text->SetText("+0");
    text->SetFontSize(80);
    text->SetFontStyle(Engine::UI::FontStyle::Bold);
    text->SetColor(Rgb(0xFF, 0xFB, 0xE8));
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // Lets a long number run past the 420 units of the box instead of wrapping onto a second line.
    text->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
    // The score floats over the level, so it must not catch touches meant for what lies beneath.
    text->raycastTarget = false;
    root->AddComponent<Ostrevan::Game::UI::ScoreText>();
    // The number is done after its rise; it goes back to its pool by itself.
    root->AddComponent<Ostrevan::Core::AutoKillPooled>()->time = 1.1f;
    return root;
}

Object* BuildGoalElement(Object* parent) {
    Object* root = Engine::UI::CreateObject("GoalUiElement", parent);
    auto* rect = Engine::UI::RectTransform::Of(root);
    rect->SetSizeDelta({110, 130});
    // The component goes on first and its references are filled in as the parts are made below. A
    // part added without being assigned here is out of the element's reach.
    auto* element = root->AddComponent<Ostrevan::Game::UI::GoalUiElement>();

    // Of the root's 110 by 130 units the picture takes 0.9 x 110 = 99 by 0.7 x 130 = 91, with the
    // strip below left to the amount and the marks.
    Engine::UI::RectTransform* picture = Part("Picture", root, {0.05f, 0.3f}, {0.95f, 1.0f});
    auto* image = picture->gameObject()->AddComponent<Engine::UI::Image>();
    image->SetPreserveAspect(true);
    image->raycastTarget = false;
    AddBump(picture->gameObject(), false);
    element->image = image;

    Engine::UI::RectTransform* amountRect = Part("Amount", root, {0, 0}, {1, 0.34f});
    auto* amount = amountRect->gameObject()->AddComponent<Engine::UI::Text>();
    amount->SetText("0");
    amount->SetFontStyle(Engine::UI::FontStyle::Bold);
    amount->SetColor(kInk);
    amount->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // The size adapts between 18 and 64, so a goal of several digits still fits into the strip of
    // about 110 by 44 units.
    amount->SetResizeTextForBestFit(true);
    amount->SetResizeTextMinSize(18);
    amount->SetResizeTextMaxSize(64);
    amount->SetFontSize(40);
    amount->raycastTarget = false;
    AddBump(amountRect->gameObject(), false);
    element->amountText = amount;

    // Lies over the amount's strip, and the cross below uses the very same rectangle. The builder
    // hides none of the three; which of them shows is left to the code that uses the element.
    Engine::UI::RectTransform* tickRect = Part("Tick", root, {0.28f, 0}, {0.72f, 0.36f});
    auto* tick = tickRect->gameObject()->AddComponent<Engine::UI::Image>();
    tick->SetSprite(Engine::Sprites::Get(Art::kTick));
    tick->SetPreserveAspect(true);
    tick->raycastTarget = false;
    // The tick grows from nothing where picture and amount punch, since it first appears when the
    // goal is reached. The cross gets no animator at all.
    AddBump(tickRect->gameObject(), true);
    element->tickImage = tick;

    Engine::UI::RectTransform* crossRect = Part("Cross", root, {0.28f, 0}, {0.72f, 0.36f});
    auto* cross = crossRect->gameObject()->AddComponent<Engine::UI::Image>();
    cross->SetSprite(Engine::Sprites::Get(Art::kCross));
    cross->SetPreserveAspect(true);
    cross->raycastTarget = false;
    element->crossImage = cross;

    // Two separate systems, so the element can play them independently: larger gold stars that fly
    // fast, and fewer, smaller white sparks that stay closer.
    element->shineParticles = AddUiBurst(root, "Shine", Art::kParticleStar, kGold, 14, 260, 30);
    element->starParticles = AddUiBurst(root, "Stars", Art::kParticleSpark, Color::White(), 8, 140, 24);
    return root;
}

Engine::Result<void> RegisterGameSceneTemplates() {
    // Comes first because the builders below put their sprites and particles on the "Game" layer
    // by name; the layers are defined before a builder can run.
    DefineSortingLayers();
    std::vector<std::pair<std::string, Engine::TemplateBuilder>> all;
    // The name is turned into an owned string at once and the spec is captured by value, since the
    // builder outlives this function and its locals.
    auto piece = [&all](std::string_view name, PieceSpec spec) {
        all.emplace_back(PieceTemplateName(name), [spec](Object* parent) { return BuildPiece(spec, parent); });
    };
    for (const PieceKindPools& entry : kPieceKinds) piece(entry.name, PieceSpecOf(entry));
    // Ice covers a piece and is not one itself: it gets a Blocker, no collider or tag, so it takes
    // no taps of its own, and no animator.
    piece(kIceName, {"Ice", std::string(Art::kIce),
                     [](Object* o) { o->AddComponent<Blocker>()->type = BlockerType::Ice; }, false, false});

    // The declaration inside the condition is also the test: kinds for which EffectOf returns an
    // empty builder, such as a gap, are passed over.
    for (const PieceKindPools& entry : kPieceKinds)
        if (Engine::TemplateBuilder effect = EffectOf(entry.kind)) all.emplace_back(EffectTemplateName(entry.name), effect);
    all.emplace_back(EffectTemplateName(kIceName), IceBreak);
    all.emplace_back(EffectTemplateName(kBoosterSpawnName), BoosterSpawnSparkle);
    all.emplace_back(std::string(kScoreTextTemplate), BuildScoreText);
    all.emplace_back(std::string(kGoalElementTemplate), BuildGoalElement);

    std::string failures;
    // Goes on after a failure, so one call reports every name that was refused, joined with "; ".
    // Templates registered before or after a refused one stay registered. The builders are moved
    // out, so the list is spent after this loop.
    for (auto& [name, builder] : all)
        if (auto added = Engine::Templates::Register(name, std::move(builder)); !added)
            failures += added.error() + "; ";
    if (!failures.empty()) return Engine::Err(failures);
    return Engine::Ok();
}

// Looks up the full registered name, so pass the result of PieceTemplateName or
// EffectTemplateName, not the bare kind name.
Engine::Template GameSceneTemplate(std::string_view name) { return Engine::Templates::Find(std::string(name)); }

// "Ice" gives "Pieces/Ice". Registration and lookup both have to go through this function to agree
// on the prefix.
std::string PieceTemplateName(std::string_view name) { return "Pieces/" + std::string(name); }

// Adds a prefix and a suffix: "Ball" gives "Effects/BallParticles".
std::string EffectTemplateName(std::string_view name) { return "Effects/" + std::string(name) + "Particles"; }

bool IsLevelSound(std::string_view name) {
    // An exact, case-sensitive comparison: "Bomb" matches, while "bomb" and an empty name do not.
    // With 11 entries a plain scan is enough.
    for (std::string_view sound : kLevelSounds)
        if (sound == name) return true;
    return false;
}

}  // namespace Game::Content
