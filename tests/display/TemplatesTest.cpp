// The templates the level scene's pools copy: what the board relies on in each piece (its
// component and kind, a sprite on the "Game" layer, a collider and the tag "Block" exactly when
// the player may tap it, the animation states it triggers) and in each effect (particles to play,
// the fragments of a break, a lifetime after which it returns to its pool); and that a reused
// piece never keeps the pose an animation left it in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/LevelSceneFixture.h"
#include "game/content/GameSceneContent.h"
#include "game/puzzle/Booster.h"
#include "game/puzzle/GamePools.h"
#include "game/puzzle/TileEntity.h"
#include "game/puzzle/TileParticles.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SortingLayer.h"
#include "platform/render/Sprites.h"

namespace {

using namespace DisplayTest;
using namespace Ostrevan::Game::Common;
using Game::Content::GameSceneTemplate;

// Picks which component a piece must carry, and with it the enum its type number belongs to.
enum class Kind { Block, Blocker, Bomb, Dynamite, ColorBomb };

// What one piece template must look like; each row of kPieces is checked by the same test.
struct PieceCase {
    std::string_view templateName;
    Kind kind;
    int type;  // BlockType, BlockerType or BoosterType
    std::string_view sprite;
    // Stands for two things at once: a collider and the tag "Block" must both be there, or both be
    // missing.
    bool tappable;
    bool animated;
    // Read only for Kind::Bomb; the other rows leave it at -1.
    int direction = -1;  // Bomb::Direction
};

// Type numbers start afresh with each enum, so 0 is Block1 among the blocks and HorizontalBomb
// among the boosters. The numbers are compared through a cast, so reordering an enum breaks the
// rows here. Ice is the one row without an animator.
const PieceCase kPieces[] = {
    {"Pieces/Block1", Kind::Block, 0, "Game/Block1", true, true},
    {"Pieces/Block2", Kind::Block, 1, "Game/Block2", true, true},
    {"Pieces/Block3", Kind::Block, 2, "Game/Block3", true, true},
    {"Pieces/Block4", Kind::Block, 3, "Game/Block4", true, true},
    {"Pieces/Block5", Kind::Block, 4, "Game/Block5", true, true},
    {"Pieces/Block6", Kind::Block, 5, "Game/Block6", true, true},
    {"Pieces/Empty", Kind::Block, 7, "Game/Empty", false, true},
    {"Pieces/Ball", Kind::Block, 8, "Game/Ball", true, true},
    {"Pieces/Stone", Kind::Block, 9, "Game/Stone", true, true},
    {"Pieces/Stone2", Kind::Block, 10, "Game/Stone2", true, true},
    {"Pieces/Collectable", Kind::Block, 11, "Game/Collectable", false, true},
    {"Pieces/Ice", Kind::Blocker, 1, "Game/Ice", false, false},
    {"Pieces/HorizontalBomb", Kind::Bomb, 0, "Game/HorizontalBomb", true, true, 0},
    {"Pieces/VerticalBomb", Kind::Bomb, 1, "Game/VerticalBomb", true, true, 1},
    {"Pieces/Dynamite", Kind::Dynamite, 2, "Game/Dynamite", true, true},
    {"Pieces/ColorBomb", Kind::ColorBomb, 3, "Game/ColorBomb", true, true},
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { f.Boot(1, {{1, 1, 9, 9, CollectGoal("Block1", 10)}}); }
    LevelSceneFixture f;
};

TEST_F(TemplatesTest, EveryPieceCarriesWhatTheBoardRelies) {
    for (const PieceCase& c : kPieces) {
        SCOPED_TRACE(std::string(c.templateName));
        // Copies the template directly, without a pool, so the test sees what the template itself
        // carries.
        Engine::Object* piece = Engine::Instantiate(GameSceneTemplate(c.templateName));
        ASSERT_NE(piece, nullptr);

        auto* sprite = piece->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite(), Engine::Sprites::Find(c.sprite));
        EXPECT_EQ(sprite->sortingLayerName(), "Game");

        // Each case asserts its component before reading the type; a missing one ends the whole
        // test rather than moving on to the next row.
        switch (c.kind) {
            case Kind::Block: {
                auto* block = piece->GetComponent<Block>();
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(static_cast<int>(block->type), c.type);
                break;
            }
            case Kind::Blocker: {
                auto* blocker = piece->GetComponent<Blocker>();
                ASSERT_NE(blocker, nullptr);
                EXPECT_EQ(static_cast<int>(blocker->type), c.type);
                break;
            }
            case Kind::Bomb: {
                auto* bomb = piece->GetComponent<Bomb>();
                ASSERT_NE(bomb, nullptr);
                EXPECT_EQ(static_cast<int>(bomb->type), c.type);
                EXPECT_EQ(static_cast<int>(bomb->direction), c.direction);
                break;
            }
            // Dynamite and ColorBomb are looked up by their own class, then their type is read
            // through Booster.
            case Kind::Dynamite:
                ASSERT_NE(piece->GetComponent<Dynamite>(), nullptr);
                EXPECT_EQ(static_cast<int>(piece->GetComponent<Booster>()->type), c.type);
                break;
            case Kind::ColorBomb:
                ASSERT_NE(piece->GetComponent<ColorBomb>(), nullptr);
                EXPECT_EQ(static_cast<int>(piece->GetComponent<Booster>()->type), c.type);
                break;
        }

        auto* collider = piece->GetComponent<Engine::Collider2D>();
        // Checked both ways: a tappable piece without a collider fails, and so does a collider on
        // a piece that must not be tapped.
        EXPECT_EQ(collider != nullptr, c.tappable);
        EXPECT_EQ(piece->CompareTag("Block"), c.tappable);
        if (collider) {
            // The whole piece answers a tap.
            const Engine::Rect outline = collider->bounds();
            EXPECT_NEAR(outline.width, sprite->sprite()->SizeInUnits().x, 1e-4);
            // A point 0.55 right of and 0.55 below the piece's position, towards a corner. A
            // collider covering only the middle would miss it.
            EXPECT_TRUE(collider->OverlapPoint(piece->transform().position().xy() + Engine::Vec2{0.55f, -0.55f}));
        }

        auto* animator = piece->GetComponent<Engine::Animator>();
        EXPECT_EQ(animator != nullptr, c.animated);
        if (animator) {
            // The triggers are fired by name, so each name must exist as a state in the piece's
            // animator.
            for (std::string_view state : Game::Content::kPieceTriggers)
                EXPECT_TRUE(animator->HasState(std::string(state))) << state;
        }
        Engine::Destroy(piece);
    }
}

TEST_F(TemplatesTest, EveryEffectPlaysBrieflyAndGoesBackToItsPool) {
    using Game::Content::EffectTemplateName;
    // The breaks of the blocks and the ice, the blasts of the special blocks and the sparkle of a new one.
    std::vector<std::string> breaks, blasts;
    // The list of effects comes from the game's own table, so a new kind with effects is checked
    // too once the counts below are raised. Kinds without effects are skipped.
    for (const PieceKindPools& entry : kPieceKinds) {
        if (!entry.effects) continue;
        (IsSpecial(entry.kind) ? blasts : breaks).push_back(EffectTemplateName(entry.name));
    }
    // The ice and the sparkle are added by name, apart from the loop over the table.
    breaks.push_back(EffectTemplateName(kIceName));
    blasts.push_back(EffectTemplateName(kBoosterSpawnName));
    // Ten breaks from the table plus the ice make 11; four blasts plus the sparkle make 5. Without
    // these counts, a table that lost rows would simply check fewer effects and pass.
    ASSERT_EQ(breaks.size(), 11u);
    ASSERT_EQ(blasts.size(), 5u);

    // Runs one effect through its whole life: taken from a pool, played, then returned. A failed
    // ASSERT leaves only this lambda, so the remaining effects are still checked.
    auto check = [&](std::string_view name, bool isBreak) {
        SCOPED_TRACE(std::string(name));
        // A pool of its own for each effect, so the effect has somewhere to return to and other
        // effects do not mix in.
        Engine::Object* poolObject = Engine::Object::Create("TestPool");
        auto* pool = poolObject->AddComponent<Ostrevan::Core::ObjectPool>();
        // The template must be set before GetObject, which hands out copies of it.
        pool->template_ = GameSceneTemplate(name);
        Engine::Object* effect = pool->GetObject();
        ASSERT_NE(effect, nullptr);
        auto* particles = effect->GetComponent<Ostrevan::Game::UI::TileParticles>();
        // A break carries TileParticles and is played through its fragments; a blast must not
        // carry it and has all its particle systems played.
        EXPECT_EQ(particles != nullptr, isBreak);
        if (particles) {
            ASSERT_TRUE(particles->fragmentParticles);
            particles->fragmentParticles->Play();
        } else {
            Engine::ParticleSystem::PlayAll(effect);
        }
        auto* life = effect->GetComponent<Ostrevan::Core::AutoKillPooled>();
        ASSERT_NE(life, nullptr);
        EXPECT_GE(life->time, 0.5f);
        EXPECT_LE(life->time, 1.5f) << "lively but brief";
        // Gives the particles a couple of frames to appear before they are counted.
        f.h.Step(2);
        int alive = 0;
        for (auto* ps : effect->GetComponentsInChildren<Engine::ParticleSystem>()) {
            EXPECT_EQ(ps->sortingLayerName(), "Game");
            // A particle living longer than the effect would be cut off in sight when the effect
            // is switched off.
            EXPECT_LE(ps->lifetime, life->time) << "every particle is gone before the effect returns";
            alive += ps->particleCount();
        }
        EXPECT_GT(alive, 0);
        // Runs the full lifetime and 0.1 s more, on top of the two frames already stepped, so the
        // effect's time is surely up.
        f.h.RunFor(life->time + 0.1);
        // The effect is switched off, not destroyed, so it can still be read here. The pool is
        // destroyed only after this check.
        EXPECT_FALSE(effect->activeSelf()) << "back in its pool";
        Engine::Destroy(poolObject);
    };
    for (const std::string& name : breaks) check(name, true);
    for (const std::string& name : blasts) check(name, false);
}

TEST_F(TemplatesTest, TheLevelScenesPoolsCopyTheTemplates) {
    GamePools& pools = *f.scene->gamePools;
    ASSERT_EQ(pools.blockPools.size(), 6u);
    // The index in blockPools must equal the BlockType of the pieces it hands out: pool 0 gives
    // type 0, pool 5 gives type 5.
    for (int colour = 0; colour < 6; ++colour) {
        ASSERT_TRUE(pools.blockPools[colour]);
        Engine::Object* piece = pools.blockPools[colour]->GetObject();
        EXPECT_EQ(static_cast<int>(piece->GetComponent<Block>()->type), colour);
        // Gives the piece back, so the pool is left as it was found.
        pools.blockPools[colour]->ReturnObject(piece);
    }
    // Holds the addresses of the scene's own references, so one that was never set fails by itself
    // in the loop below.
    const GamePools::PoolRef* all[] = {&pools.emptyTilePool,
                                       &pools.ballPool,
                                       &pools.stonePool,
                                       &pools.stone2Pool,
                                       &pools.collectablePool,
                                       &pools.horizontalBombPool,
                                       &pools.verticalBombPool,
                                       &pools.dynamitePool,
                                       &pools.colorBombPool,
                                       &pools.icePool,
                                       &pools.block1ParticlesPool,
                                       &pools.block6ParticlesPool,
                                       &pools.ballParticlesPool,
                                       &pools.stoneParticlesPool,
                                       &pools.stone2ParticlesPool,
                                       &pools.collectableParticlesPool,
                                       &pools.horizontalBombParticlesPool,
                                       &pools.verticalBombParticlesPool,
                                       &pools.dynamiteParticlesPool,
                                       &pools.colorBombParticlesPool,
                                       &pools.iceParticlesPool,
                                       &pools.boosterSpawnParticlesPool};
    for (const auto* pool : all) {
        ASSERT_TRUE(*pool);
        EXPECT_TRUE((*pool)->template_) << (*pool)->name();
        // No piece was taken from these pools here, so any instances come from the pool filling
        // itself at the start.
        EXPECT_GT((*pool)->instances.size(), 0u) << (*pool)->name() << " fills when it starts";
    }
    EXPECT_TRUE(f.scene->scoreTextPool);
    EXPECT_TRUE(f.scene->goalTemplate);

    // The board's sounds travel with the scene.
    ASSERT_EQ(f.scene->gameSounds.size(), Game::Content::kLevelSounds.size());
    // The order counts as well as the names: sound i must be entry i of kLevelSounds. The sizes
    // were asserted equal first, so the index stays within both lists.
    for (size_t i = 0; i < f.scene->gameSounds.size(); ++i)
        EXPECT_EQ(f.scene->gameSounds[i]->name(), Game::Content::kLevelSounds[i]);
}

// A piece's pose after every state the board triggers, cut short or played out: the reused
// piece shows opaque, upright and at its own size.
TEST_F(TemplatesTest, AReusedPieceKeepsNoPoseFromItsAnimations) {
    Ostrevan::Core::ObjectPool& pool = *f.scene->gamePools->block3Pool;
    // At rest means scale 1 in x and y, no turn about z and full alpha. The text names the trigger
    // and moment in a failure.
    auto expectRest = [](Engine::Object* piece, const std::string& when) {
        const Engine::Vec3 s = piece->transform().localScale();
        EXPECT_NEAR(s.x, 1, 1e-5) << when;
        EXPECT_NEAR(s.y, 1, 1e-5) << when;
        EXPECT_NEAR(piece->transform().localEulerAngles().z, 0, 1e-4) << when;
        EXPECT_FLOAT_EQ(piece->GetComponent<Engine::SpriteRenderer>()->color().a, 1) << when;
    };
    for (std::string_view trigger : Game::Content::kPieceTriggers) {
        // 3 frames return the piece in the middle of its animation, 60 let it run on much longer.
        for (int frames : {3, 60}) {
            const std::string when = std::string(trigger) + " after " + std::to_string(frames) + " frames";
            Engine::Object* piece = pool.GetObject();
            auto* sprite = piece->GetComponent<Engine::SpriteRenderer>();
            // Fades the piece by hand, so a lost alpha shows up even for a trigger whose animation
            // leaves the colour alone.
            sprite->SetColor(sprite->color().WithAlpha(0.3f));
            piece->GetComponent<Engine::Animator>()->SetTrigger(std::string(trigger));
            f.h.Step(frames);
            pool.ReturnObject(piece);
            Engine::Object* again = pool.GetObject();
            // Relies on the pool handing out the piece returned last. With another piece the
            // checks below would say nothing about reuse.
            ASSERT_EQ(again, piece);
            expectRest(again, when);
            // Checks again after a frame, since an animator still in its old state would write its
            // pose back only when it next updates.
            f.h.Step();
            expectRest(again, when + ", a frame later");
            pool.ReturnObject(again);
        }
    }

    // Played out on the board: the pulse and the shake end at rest once "Reset" comes.
    Engine::Object* piece = pool.GetObject();
    auto* animator = piece->GetComponent<Engine::Animator>();
    animator->SetTrigger("SuggestedMatch");
    f.h.RunFor(0.3);
    // Shows that the animation does move the piece, so the later checks for rest mean something.
    EXPECT_GT(piece->transform().localScale().x, 1.01f) << "the suggestion pulses";
    animator->SetTrigger("NoMatches");
    f.h.Step(5);
    // Comes five frames into the shake, so the fall has to undo whatever tilt or offset in scale
    // the shake left behind.
    animator->SetTrigger("Falling");
    f.h.RunFor(0.5);
    expectRest(piece, "a fall that cut a shake short");
    animator->SetTrigger("SuggestedMatch");
    f.h.RunFor(1.0);
    // The suggestion has run for a second by now; the Reset, with 0.3 s to settle, must bring the
    // piece to rest and to "Idle".
    animator->SetTrigger("Reset");
    f.h.RunFor(0.3);
    expectRest(piece, "reset after a suggestion");
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

}  // namespace
