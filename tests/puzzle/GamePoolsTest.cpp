// The level scene's pools: which pool a level tile's piece and a destroyed piece's effect come
// from, the colour draw of random blocks, and the board bounds of special blocks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/puzzle/Booster.h"
#include "game/puzzle/GamePools.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "support/Harness.h"

namespace {

using namespace Ostrevan::Game::Common;
using Ostrevan::Core::ObjectPool;

// A GamePools whose every pool makes pieces named after the pool.
class GamePoolsTest : public ::testing::Test {
protected:
    // The scope object lives until SetUp returns, so every field below is assigned inside it. A
    // pool assigned after the scope ends would come too late for whatever GamePools does with its
    // fields on waking.
    void SetUp() override {
        Engine::BuildScope scope;  // the pools' fields are set before GamePools wakes
        Engine::Object* root = Engine::Object::Create("GameScene");
        pools = root->AddComponent<GamePools>();
        GamePools& p = *pools;
        // The outer lambda borrows SetUp's locals because it runs only here. The inner one copies
        // type, since the pool keeps it and calls it when a test asks for a piece, after SetUp has
        // returned.
        auto block = [&](const char* name, BlockType type) {
            return Pool(root, name, [type](Engine::Object* o) { o->AddComponent<Block>()->type = type; });
        };
        // T appears in no parameter and cannot be deduced, so the calls below name it through
        // operator(). Both line bombs share the Bomb component and differ only in their type
        // value.
        auto booster = [&]<class T>(const char* name, BoosterType type) {
            return Pool(root, name, [type](Engine::Object* o) { o->AddComponent<T>()->type = type; });
        };
        // Effect pieces stay bare objects without a TileEntity, as the tests ask nothing of them
        // but the name of their parent.
        auto effect = [&](const char* name) { return Pool(root, name, [](Engine::Object*) {}); };
        p.block1Pool = block("block1Pool", BlockType::Block1);
        p.block2Pool = block("block2Pool", BlockType::Block2);
        p.block3Pool = block("block3Pool", BlockType::Block3);
        p.block4Pool = block("block4Pool", BlockType::Block4);
        p.block5Pool = block("block5Pool", BlockType::Block5);
        p.block6Pool = block("block6Pool", BlockType::Block6);
        p.emptyTilePool = block("emptyTilePool", BlockType::Empty);
        p.ballPool = block("ballPool", BlockType::Ball);
        p.stonePool = block("stonePool", BlockType::Stone);
        p.stone2Pool = block("stone2Pool", BlockType::Stone2);
        p.collectablePool = block("collectablePool", BlockType::Collectable);
        p.horizontalBombPool = booster.template operator()<Bomb>("horizontalBombPool", BoosterType::HorizontalBomb);
        p.verticalBombPool = booster.template operator()<Bomb>("verticalBombPool", BoosterType::VerticalBomb);
        p.dynamitePool = booster.template operator()<Dynamite>("dynamitePool", BoosterType::Dynamite);
        p.colorBombPool = booster.template operator()<ColorBomb>("colorBombPool", BoosterType::ColorBomb);
        p.block1ParticlesPool = effect("block1ParticlesPool");
        p.block2ParticlesPool = effect("block2ParticlesPool");
        p.block3ParticlesPool = effect("block3ParticlesPool");
        p.block4ParticlesPool = effect("block4ParticlesPool");
        p.block5ParticlesPool = effect("block5ParticlesPool");
        p.block6ParticlesPool = effect("block6ParticlesPool");
        p.ballParticlesPool = effect("ballParticlesPool");
        p.stoneParticlesPool = effect("stoneParticlesPool");
        p.stone2ParticlesPool = effect("stone2ParticlesPool");
        p.collectableParticlesPool = effect("collectableParticlesPool");
        p.horizontalBombParticlesPool = effect("horizontalBombParticlesPool");
        p.colorBombParticlesPool = effect("colorBombParticlesPool");
    }

    // Builds a pool on its own child object of root and gives that object the pool's name. PoolOf
    // later reads this name back from a piece's parent, so a pool has to hand its own object to
    // the template function as the parent.
    Engine::Ref<ObjectPool> Pool(Engine::Object* root, const std::string& name,
                                 std::function<void(Engine::Object*)> dress) {
        auto* pool = Engine::Object::Create(name, root)->AddComponent<ObjectPool>();
        // The name and dress are captured by value because the template function outlives this
        // call. The piece is called "block1Pool piece", so its own name cannot be mistaken for
        // that of its pool.
        pool->template_ = Engine::Template{name, [name, dress](Engine::Object* parent) {
                                               Engine::Object* o = Engine::Object::Create(name + " piece", parent);
                                               dress(o);
                                               return o;
                                           }};
        return pool;
    }

    // The pool a piece came from.
    static std::string PoolOf(const TileEntity* piece) {
        // A null piece becomes "nothing", which lets the case tables state a missing piece in the
        // same column as a pool name.
        return piece ? piece->gameObject()->parent()->name() : "nothing";
    }
    // The static type of the argument picks the overload: GetTileEntity's result goes to the one
    // above, GetParticles' result comes here. A null pointer is therefore not ambiguous.
    static std::string PoolOf(const Engine::Object* effect) { return effect ? effect->parent()->name() : "nothing"; }

    TestSupport::Harness h;
    GamePools* pools = nullptr;
};

// SetUp never fills blockPools, so this shows that GamePools builds the list itself from its six
// fields. The list counts from 0: entry 0 is block1Pool and entry 5 is block6Pool.
TEST_F(GamePoolsTest, BlockPoolsAreListedByColour) {
    ASSERT_EQ(pools->blockPools.size(), 6u);
    EXPECT_EQ(pools->blockPools[0].get(), pools->block1Pool.get());
    EXPECT_EQ(pools->blockPools[5].get(), pools->block6Pool.get());
}

TEST_F(GamePoolsTest, EachTileTakesItsPiecesPool) {
    Level level;
    // With a single colour the random draw has one possible outcome, so the RandomBlock row can
    // expect block4Pool without seeding the generator.
    level.availableColors = {ColorBlockType::ColorBlock4};
    auto blockTile = [](BlockType t) {
        auto tile = std::make_shared<BlockTile>();
        tile->type = t;
        return tile;
    };
    auto boosterTile = [](BoosterType t) {
        auto tile = std::make_shared<BoosterTile>();
        tile->type = t;
        return tile;
    };
    // The shared pointer keeps each tile alive for the whole loop, while GetTileEntity is given
    // just the raw pointer.
    struct Case {
        const char* name;
        std::shared_ptr<LevelTile> tile;
        const char* pool;
    };
    // The last four rows must yield null: no tile, a plain LevelTile that is neither block nor
    // booster, and a value outside each enum's list, 42 for blocks and -1 for boosters.
    const Case cases[] = {
        {"Block1", blockTile(BlockType::Block1), "block1Pool"},
        {"Block6", blockTile(BlockType::Block6), "block6Pool"},
        {"RandomBlock of the only colour", blockTile(BlockType::RandomBlock), "block4Pool"},
        {"Empty", blockTile(BlockType::Empty), "emptyTilePool"},
        {"Ball", blockTile(BlockType::Ball), "ballPool"},
        {"Stone", blockTile(BlockType::Stone), "stonePool"},
        {"Stone2", blockTile(BlockType::Stone2), "stone2Pool"},
        {"Collectable", blockTile(BlockType::Collectable), "collectablePool"},
        {"HorizontalBomb", boosterTile(BoosterType::HorizontalBomb), "horizontalBombPool"},
        {"VerticalBomb", boosterTile(BoosterType::VerticalBomb), "verticalBombPool"},
        {"Dynamite", boosterTile(BoosterType::Dynamite), "dynamitePool"},
        {"ColorBomb", boosterTile(BoosterType::ColorBomb), "colorBombPool"},
        {"no tile", nullptr, "nothing"},
        {"a tile of no kind", std::make_shared<LevelTile>(), "nothing"},
        {"a block type outside the list", blockTile(static_cast<BlockType>(42)), "nothing"},
        {"a booster type outside the list", boosterTile(static_cast<BoosterType>(-1)), "nothing"},
    };
    for (const Case& c : cases) {
        TileEntity* piece = pools->GetTileEntity(level, c.tile.get());
        EXPECT_EQ(PoolOf(piece), c.pool) << c.name;
        if (piece) {
            EXPECT_TRUE(piece->gameObject()->activeSelf()) << c.name << ": the pool activates it";
        }
    }
    // An empty colour list leaves a random block nothing to draw from, and the expected answer is
    // null. The temporary tile lives until the full expression ends, so its raw pointer stays
    // valid during the call.
    level.availableColors.clear();
    EXPECT_EQ(pools->GetTileEntity(level, blockTile(BlockType::RandomBlock).get()), nullptr) << "no colours";
}

TEST_F(GamePoolsTest, RandomBlocksDrawTheirColourPerCell) {
    Level level;
    level.availableColors = {ColorBlockType::ColorBlock2, ColorBlockType::ColorBlock5, ColorBlockType::ColorBlock6};
    // Indexed by the colour's enum value, which counts from 0: ColorBlock2 has the value 1 and
    // lands on block2Pool.
    const char* poolOfColour[] = {"block1Pool", "block2Pool", "block3Pool", "block4Pool", "block5Pool", "block6Pool"};
    // A board of random blocks with fixed blocks between them: only the random ones draw.
    std::vector<std::shared_ptr<BlockTile>> board;
    // Every fourth cell, 3, 7 and so on up to 39, is a stone. That gives 10 stones and 30 random
    // blocks.
    for (int cell = 0; cell < 40; ++cell) {
        auto tile = std::make_shared<BlockTile>();
        tile->type = cell % 4 == 3 ? BlockType::Stone : BlockType::RandomBlock;
        board.push_back(tile);
    }
    // Asks for the pieces in board order and does not seed the generator, so each run continues
    // from wherever the random sequence stands.
    auto build = [&] {
        std::vector<std::string> got;
        for (const auto& tile : board) got.push_back(PoolOf(pools->GetTileEntity(level, tile.get())));
        return got;
    };

    // Works out the expected pools first by making the same draws by hand from a known seed.
    Engine::Random::InitState(777);
    std::vector<std::string> expected;
    for (const auto& tile : board) {
        if (tile->type == BlockType::Stone) {
            expected.push_back("stonePool");
        } else {
            // The result indexes three colours, so it has to be 0, 1 or 2, with the upper bound
            // left out. Stones skip the draw: cells 0 to 2 take the first three numbers and cell 4
            // takes the fourth. One extra draw for a stone would shift every colour after it.
            const int r = Engine::Random::Range(0, 3);
            expected.push_back(poolOfColour[static_cast<int>(level.availableColors[r])]);
        }
    }
    // The loop above used up 30 numbers. Seeding again with the same value rewinds the sequence,
    // so that build draws the same ones.
    Engine::Random::InitState(777);
    const std::vector<std::string> first = build();
    EXPECT_EQ(first, expected);
    int colours[6] = {};
    // Each comparison adds 1 on a match and 0 otherwise. Stones match no entry of the table and
    // stay out of the counts.
    for (const auto& pool : first)
        for (int c = 0; c < 6; ++c) colours[c] += pool == poolOfColour[c];
    EXPECT_GT(colours[1], 0);
    EXPECT_GT(colours[4], 0);
    EXPECT_GT(colours[5], 0);
    EXPECT_EQ(colours[0] + colours[2] + colours[3], 0) << "only the level's colours";

    // Starting the level again draws again.
    EXPECT_NE(build(), first);
}

// The pieces here are made directly instead of being taken from a pool, so the effect can depend
// on nothing but the piece passed in.
TEST_F(GamePoolsTest, EffectsComeForBlocksObstaclesAndItemsOnly) {
    auto piece = [&](BlockType t) {
        auto* b = Engine::Object::Create("piece")->AddComponent<Block>();
        b->type = t;
        return b;
    };
    // SetUp does fill horizontalBombParticlesPool and colorBombParticlesPool, so the null expected
    // for these two comes from the kind of piece and not from an empty field.
    auto* bomb = Engine::Object::Create("bomb")->AddComponent<Bomb>();
    auto* colorBomb = Engine::Object::Create("colour bomb")->AddComponent<ColorBomb>();
    auto* ice = Engine::Object::Create("ice")->AddComponent<Blocker>();
    struct Case {
        const char* name;
        const TileEntity* piece;
        const char* pool;
    };
    const Case cases[] = {
        {"Block1", piece(BlockType::Block1), "block1ParticlesPool"},
        {"Block3", piece(BlockType::Block3), "block3ParticlesPool"},
        {"Block6", piece(BlockType::Block6), "block6ParticlesPool"},
        {"Ball", piece(BlockType::Ball), "ballParticlesPool"},
        {"Stone", piece(BlockType::Stone), "stoneParticlesPool"},
        {"Stone2", piece(BlockType::Stone2), "stone2ParticlesPool"},
        {"Collectable", piece(BlockType::Collectable), "collectableParticlesPool"},
        {"RandomBlock", piece(BlockType::RandomBlock), "nothing"},
        {"Empty", piece(BlockType::Empty), "nothing"},
        {"a line bomb has its own effects", bomb, "nothing"},
        {"a colour bomb too", colorBomb, "nothing"},
        {"ice", ice, "nothing"},
        {"no piece", nullptr, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(PoolOf(pools->GetParticles(c.piece)), c.pool) << c.name;
}

TEST(Booster, ValidTilesLieOnTheBoard) {
    TestSupport::Harness h;
    auto* bomb = Engine::Object::Create("bomb")->AddComponent<Bomb>();
    Level level;
    level.width = 9;
    level.height = 7;
    // On a 9 by 7 board x runs from 0 to 8 and y from 0 to 6. Each rejected case has one
    // coordinate just outside and the other inside, so a missing check on any of the four sides
    // shows up by itself.
    struct Case {
        int x, y;
        bool valid;
    };
    for (Case c : {Case{0, 0, true}, Case{8, 6, true}, Case{9, 0, false}, Case{0, 7, false}, Case{-1, 3, false},
                   Case{4, -1, false}})
        EXPECT_EQ(bomb->IsValidTile(level, c.x, c.y), c.valid) << c.x << "," << c.y;
}

// There is no pool in this test: switching the object off and on is enough to trigger the reset.
TEST(TileEntity, AReusedPieceComesBackUntouched) {
    TestSupport::Harness h;
    Engine::Object* object = Engine::Object::Create("piece");
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    auto* block = object->AddComponent<Block>();
    int spawned = 0, exploded = 0;
    // The counters are subscribed before the object is switched off and on, so an event raised by
    // that switching would be counted too.
    block->onSpawn.Subscribe([&] { ++spawned; });
    block->onExplode.Subscribe([&] { ++exploded; });

    // An animation left it faded, shrunk and turned; going back to the pool resets it.
    sprite->SetColor(Engine::Color(1, 0.5f, 0.5f, 0.2f));
    object->transform().SetLocalScale({0.3f, 0.3f, 1});
    object->transform().SetLocalEulerAngles({0, 0, 45});
    object->SetActive(false);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    // Alpha goes from 0.2 back to 1 while green keeps its 0.5, so a tint survives the reset.
    EXPECT_FLOAT_EQ(sprite->color().g, 0.5f) << "only the alpha";
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(object->transform().localEulerAngles().z, 0.0f);

    // And coming out again.
    object->transform().SetLocalScale({2, 2, 1});
    // The scale was changed to 2 while the object was inactive, after the first reset had run.
    // Getting 1 back shows that activation resets it as well.
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->transform().localScale().y, 1.0f);

    block->Spawn();
    block->Explode();
    // A second call raises the event again, so the piece keeps no record of having exploded. The
    // spawn count of 1 also shows that activation alone does not raise onSpawn.
    block->Explode();
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(exploded, 2);
}

}  // namespace
