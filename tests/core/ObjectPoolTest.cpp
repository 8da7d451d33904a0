// Object pools: the warm-up at start, growth on demand, last-returned-first-served reuse, Reset
// returning only the pool's active copies, tweens stopped on return, and copies that send
// themselves back after a time in use.
#include <gtest/gtest.h>

#include "game/core/ObjectPool.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "support/Harness.h"

namespace {

using Ostrevan::Core::AutoKillPooled;
using Ostrevan::Core::ObjectPool;
using Ostrevan::Core::PooledObject;

// The template counts each copy it makes in made, which is how the tests tell a new copy from a
// reused one.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The pool fills itself in its start, on the first step after this, so the template and the
    // size must be set before then; nothing is made yet when this returns.
    ObjectPool* MakePool(int initialSize) {
        auto* pool = Engine::Object::Create("Pool")->AddComponent<ObjectPool>();
        pool->template_ = Engine::Template{"Piece", [this](Engine::Object* parent) {
                                               ++made;
                                               return Engine::Object::Create("Piece", parent);
                                           }};
        pool->initialSize = initialSize;
        return pool;
    }
    TestSupport::Harness h;
    int made = 0;
};

TEST_F(ObjectPoolTest, StartMakesTheInitialCopiesInactiveUnderThePool) {
    ObjectPool* pool = MakePool(3);
    h.Step();
    EXPECT_EQ(made, 3);
    // instances holds the copies waiting for use, not those handed out.
    ASSERT_EQ(pool->instances.size(), 3u);
    for (const auto& copy : pool->instances) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), pool->gameObject());
        // The template makes bare objects, so it is the pool that adds this component, the copy's
        // link back to it.
        EXPECT_EQ(copy->GetComponent<PooledObject>()->pool.get(), pool);
    }
    Engine::Object* first = pool->GetObject();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(made, 3) << "a warm pool makes nothing";
}

// The pool works as a stack: a, b and c go back in that order and come out as c, b, a, with made
// still at 3.
TEST_F(ObjectPoolTest, AnEmptyPoolGrowsAndReusesTheLastReturnedFirst) {
    ObjectPool* pool = MakePool(0);
    h.Step();
    EXPECT_EQ(made, 0);
    Engine::Object* a = pool->GetObject();
    Engine::Object* b = pool->GetObject();
    Engine::Object* c = pool->GetObject();
    EXPECT_EQ(made, 3);
    pool->ReturnObject(a);
    pool->ReturnObject(b);
    pool->ReturnObject(c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool->GetObject(), c);
    EXPECT_EQ(pool->GetObject(), b);
    EXPECT_EQ(pool->GetObject(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(made, 3);
}

TEST_F(ObjectPoolTest, ResetReturnsEveryActiveCopyAndLeavesTheStackAlone) {
    ObjectPool* pool = MakePool(2);
    h.Step();
    // Two warm copies and five made on demand, which leaves the stack empty and seven children
    // under the pool.
    for (int i = 0; i < 7; ++i) pool->GetObject();
    ASSERT_TRUE(pool->instances.empty());
    // Two go back by hand; five stay active.
    pool->ReturnObject(pool->gameObject()->GetChild(0));
    pool->ReturnObject(pool->gameObject()->GetChild(1));
    // An active object under the pool that it did not make is not its to return.
    Engine::Object* stranger = Engine::Object::Create("Stranger", pool->gameObject());
    pool->Reset();
    // Two returned by hand plus five by Reset. Pushing the first two again would give 9, and the
    // same copy could then be handed out twice.
    EXPECT_EQ(pool->instances.size(), 7u);
    EXPECT_TRUE(stranger->activeSelf());
    // Children 0 to 6 are the pool's own copies; the stranger was added after them.
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(pool->gameObject()->GetChild(i)->activeSelf()) << i;
}

// The stack still refers to the dead copy, so GetObject has to pass over it and make another, the
// second in all.
TEST_F(ObjectPoolTest, ACopyDestroyedOnTheStackIsNotHandedOut) {
    ObjectPool* pool = MakePool(1);
    h.Step();
    Engine::Destroy(pool->instances.back().get());
    h.Step();
    Engine::Object* fresh = pool->GetObject();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(made, 2);
}

TEST_F(ObjectPoolTest, AReturnedCopyStopsItsTweensSoItsNextUseStartsStill) {
    ObjectPool* pool = MakePool(0);
    h.Step();
    Engine::Object* piece = pool->GetObject();
    bool completed = false;
    Engine::Tweens::Move(piece->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    // Stops halfway, with half a second of the move left; the full second run after reuse would
    // finish it and call the callback if it had survived the return.
    h.RunFor(0.5);
    pool->ReturnObject(piece);
    ASSERT_EQ(pool->GetObject(), piece);
    piece->transform().SetLocalPosition({0, 0, 0});
    h.RunFor(1.0);
    EXPECT_EQ(piece->transform().localPosition().x, 0.0f) << "the old move is gone";
    EXPECT_FALSE(completed);
}

class AutoKillPooledTest : public ObjectPoolTest {
protected:
    ObjectPool* MakeEffectPool() {
        auto* pool = Engine::Object::Create("Effects")->AddComponent<ObjectPool>();
        pool->template_ = Engine::Template{"Effect", [](Engine::Object* parent) {
                                               Engine::Object* o = Engine::Object::Create("Effect", parent);
                                               // The copy sends itself back after one second; the
                                               // tests never call ReturnObject on it.
                                               o->AddComponent<AutoKillPooled>()->time = 1.0f;
                                               return o;
                                           }};
        return pool;
    }
};

// The checks at 0.9 s and 1.05 s close in on the 1.0 s limit from both sides, with room for the
// length of a frame.
TEST_F(AutoKillPooledTest, ACopyGoesBackAfterItsTimeOfGameTimeInEachUse) {
    ObjectPool* pool = MakeEffectPool();
    h.Step();
    Engine::Object* effect = pool->GetObject();
    h.Step();  // it starts
    h.RunFor(0.9);
    EXPECT_TRUE(effect->activeSelf());
    h.RunFor(0.15);
    EXPECT_FALSE(effect->activeSelf());
    // The effect must be the copy on the stack, so that the next GetObject reuses it and shows its
    // timer starting over; a timer left at its end would send it back at once.
    ASSERT_EQ(pool->instances.size(), 1u);

    // The next use counts afresh.
    ASSERT_EQ(pool->GetObject(), effect);
    h.RunFor(0.9);
    EXPECT_TRUE(effect->activeSelf());
    h.RunFor(0.15);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(AutoKillPooledTest, ACopyStaysOutWhileTheGameIsPaused) {
    ObjectPool* pool = MakeEffectPool();
    h.Step();
    Engine::Object* effect = pool->GetObject();
    h.Step();
    // With a time scale of 0 the five seconds add nothing to the copy's time, and after the pause
    // it still needs its whole second.
    Engine::Time::SetTimeScale(0);
    h.RunFor(5.0);
    EXPECT_TRUE(effect->activeSelf());
    Engine::Time::SetTimeScale(1);
    h.RunFor(1.05);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
