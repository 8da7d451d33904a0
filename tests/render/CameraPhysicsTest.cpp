// Camera conversions between screen, viewport and world, and the 2D point queries and ray casts
// that pick the piece under the pointer.
#include <gtest/gtest.h>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SortingLayer.h"
#include "support/Harness.h"
#include "tests/render/RenderScene.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// Each axis gets its own non-fatal check, so one run shows every axis that is off and the caller's
// loop still reaches its remaining cases. The tolerance is in the units of the values compared:
// world units, pixels or viewport fractions.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ": " << actual << " vs " << expected;
}

TEST(CameraTest, ConvertsBetweenScreenViewportAndWorldOnBothProfiles) {
    struct Case {
        const char* name;
        DeviceProfile profile;
        Vec2 cameraAt;
        float angle;
        // Half the visible height in world units: 5 shows 10 units, 10 shows 20. The width follows
        // from the profile's aspect ratio.
        float size;
        Vec2 screen;  // profile pixels, origin bottom-left
        // Worked from the screen centre. Phone corner: (1080 - 540) / 192 = 2.8125 and (1920 -
        // 960) / 192 = 5. Zoomed out to size 10, a unit is only 96 px, so 96 px right of centre is
        // x = 1. On the turned tablet, 204.8 px to the right is one unit along the camera's own
        // right, which points up in the world, so (1, 2) becomes (1, 3).
        Vec2 world;   // where that pixel is in the world
    };
    // Phone: 1920 px show 10 units (192 px per unit); tablet: 2048 px show 10 units (204.8).
    const Case cases[] = {
        {"phone centre", DeviceProfile::Phone(), {0, 0}, 0, 5, {540, 960}, {0, 0}},
        {"phone top-right corner", DeviceProfile::Phone(), {0, 0}, 0, 5, {1080, 1920}, {2.8125f, 5}},
        {"phone bottom-left, camera moved", DeviceProfile::Phone(), {1, -2}, 0, 5, {0, 0}, {1 - 2.8125f, -7}},
        {"phone, zoomed out", DeviceProfile::Phone(), {0, 0}, 0, 10, {540 + 96, 960}, {1, 0}},
        {"tablet centre", DeviceProfile::Tablet(), {3, 4}, 0, 5, {768, 1024}, {3, 4}},
        {"tablet bottom-left corner", DeviceProfile::Tablet(), {0, 0}, 0, 5, {0, 0}, {-3.75f, -5}},
        {"tablet, camera turned a quarter", DeviceProfile::Tablet(), {1, 2}, 90, 5, {768 + 204.8f, 1024}, {1, 3}},
    };
    for (const Case& c : cases) {
        // Built before the harness and so destroyed after it: the profile holds for the harness's
        // whole life. Both are made anew for each case, so no camera carries over.
        ProfileScope profile{c.profile};
        TestSupport::Harness harness;
        Camera* cam = MakeCamera(c.size, Color::Black(), c.cameraAt);
        cam->transform().SetLocalEulerAngles({0, 0, c.angle});
        // The camera stands at z = -10 and looks along +z. The plane z = 0 is therefore 10 units
        // in front of it, which is the depth passed and expected as z in the screen and viewport
        // points below.
        Vec3 camZ{0, 0, -10};
        ExpectNear(cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10}), {c.world.x, c.world.y, 0},
                   std::string(c.name) + ", screen to world");
        // This tolerance is in pixels: at 192 px per unit, 0.02 px is about 0.0001 world units, so
        // it is tighter than the default used for world points.
        ExpectNear(cam->WorldToScreenPoint({c.world.x, c.world.y, 0}), {c.screen.x, c.screen.y, 10},
                   std::string(c.name) + ", world to screen", 0.02f);
        // Viewport x and y are fractions of the screen, while z stays a depth in world units: the
        // phone's centre is (0.5, 0.5, 10).
        Vec3 viewport{c.screen.x / c.profile.width, c.screen.y / c.profile.height, 10};
        ExpectNear(cam->WorldToViewportPoint({c.world.x, c.world.y, 0}), viewport,
                   std::string(c.name) + ", world to viewport", 1e-4f);
        ExpectNear(cam->ViewportToWorldPoint(viewport), {c.world.x, c.world.y, 0},
                   std::string(c.name) + ", viewport to world");
        // The view is orthographic, so the ray starts beside the camera, at the pixel's own x and
        // y, and runs straight along z. The quarter turn is about z and leaves that direction
        // unchanged.
        Ray ray = cam->ScreenPointToRay({c.screen.x, c.screen.y, 0});
        ExpectNear(ray.origin, Vec3{c.world.x, c.world.y, 0} + camZ, std::string(c.name) + ", ray origin");
        ExpectNear(ray.direction, {0, 0, 1}, std::string(c.name) + ", ray direction");
    }
}

TEST(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    TestSupport::Harness harness;
    EXPECT_EQ(Camera::main(), nullptr);
    Object* a = Object::Create("A");
    auto* first = a->AddComponent<Camera>();
    Object* b = Object::Create("B");
    b->SetTag("MainCamera");
    auto* tagged = b->AddComponent<Camera>();
    // The tag outweighs creation order: the untagged camera was made first, yet the tagged one is
    // chosen.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // The tagged camera is still disabled here, so an inactive object has to rule out its camera
    // just as a disabled component does.
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    // A is still inactive, so once the tagged camera is gone there is nothing to fall back on.
    Destroy(b);
    harness.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

// A piece under a rotated, non-uniformly scaled parent: parent at (1, 1), turned 30 degrees,
// scaled 2 along its x and 0.5 along its y; the piece half a unit along the parent's x. Its unit
// box therefore spans 2 units along the 30-degree direction and 0.5 across it.
struct TiltedBoard {
    Object* parent;
    Object* piece;
    // The piece's local (0.5, 0) is scaled by 2 to one unit, turned by 30 degrees and added to the
    // parent's (1, 1): about (1.866, 1.5).
    Vec2 center{1 + std::cos(30 * kDeg2Rad), 1 + std::sin(30 * kDeg2Rad)};
    // Unit vectors of the turned axes, so that tests can give probe distances in world units;
    // across is along turned a further 90 degrees.
    Vec2 along{std::cos(30 * kDeg2Rad), std::sin(30 * kDeg2Rad)};
    Vec2 across{-std::sin(30 * kDeg2Rad), std::cos(30 * kDeg2Rad)};

    // Create it after the harness. The struct has no destructor and only points at the objects.
    TiltedBoard() {
        parent = Object::Create("Board");
        parent->transform().SetLocalPosition({1, 1, 0});
        parent->transform().SetLocalEulerAngles({0, 0, 30});
        parent->transform().SetLocalScale({2, 0.5f, 1});
        piece = Object::Create("Piece", parent);
        piece->transform().SetLocalPosition({0.5f, 0, 0});
    }
};

TEST(Physics2DTest, PointQueryFollowsRotatedScaledParentsOnBothProfiles) {
    for (const DeviceProfile& profile : {DeviceProfile::Phone(), DeviceProfile::Tablet()}) {
        ProfileScope scope{profile};
        TestSupport::Harness harness;
        // The camera is off the origin so that a conversion which ignored its position would move
        // the probes.
        Camera* cam = MakeCamera(5, Color::Black(), {0.5f, 0.5f});
        TiltedBoard board;
        auto* box = board.piece->AddComponent<BoxCollider2D>();
        box->SetSize({1, 1});
        struct Probe {
            const char* name;
            Vec2 world;
            bool hit;
        };
        // The box reaches 1 unit from its centre along and 0.25 across, so each pair of probes
        // straddles an edge. The last probe, 0.9 to the right, is about 0.78 along but 0.45
        // across, and so misses the turned box.
        const Probe probes[] = {
            {"centre", board.center, true},
            {"along, inside", board.center + board.along * 0.9f, true},
            {"along, outside", board.center + board.along * 1.1f, false},
            {"across, inside", board.center - board.across * 0.2f, true},
            {"across, outside", board.center - board.across * 0.3f, false},
            {"where an unrotated box would be", board.center + Vec2{0.9f, 0}, false},
        };
        for (const Probe& p : probes) {
            std::string what = profile.name + ", " + p.name;
            EXPECT_EQ(Physics2D::OverlapPoint(p.world) == box, p.hit) << what;
            // The tap path: the pointer's screen position back into the world, then a ray of
            // zero length there.
            Vec3 screen = cam->WorldToScreenPoint(p.world);
            // The screen point keeps its depth in z, so the way back lands on the plane the probe
            // came from.
            Vec3 world = cam->ScreenToWorldPoint(screen);
            RaycastHit2D hit = Physics2D::Raycast(world.xy(), Vec2::Zero());
            EXPECT_EQ(hit.collider == box, p.hit) << what << " (screen " << screen << ")";
            EXPECT_EQ(Physics2D::GetRayIntersection(cam->ScreenPointToRay(screen)).collider == box, p.hit) << what;
        }
    }
}

TEST(Physics2DTest, CircleGrowsWithTheLargerScaleAndOffsetsTurnWithTheObject) {
    TestSupport::Harness harness;
    TiltedBoard board;
    auto* circle = board.piece->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetOffset({0.5f, 0});  // another half unit along the parent's x: one world unit
    Vec2 c = board.center + board.along;
    // A circle stays round under uneven scale: 0.5 times the larger factor 2 gives 1.
    EXPECT_NEAR(circle->worldRadius(), 1.0f, 1e-5);
    EXPECT_NEAR(circle->worldCenter().x, c.x, 1e-5);
    EXPECT_NEAR(circle->worldCenter().y, c.y, 1e-5);
    // Probed across, where the parent's scale is 0.5: a circle squashed with its parent would
    // reach only 0.25 that way, and 0.95 would miss.
    EXPECT_EQ(Physics2D::OverlapPoint(c + board.across * 0.95f), circle);
    EXPECT_EQ(Physics2D::OverlapPoint(c + board.across * 1.05f), nullptr);
}

TEST(Physics2DTest, ColliderFitsTheSpriteUnlessItsSizeIsSet) {
    TestSupport::Harness harness;
    auto tex = SolidTexture("piece", kRed, 8, 4);  // 2 x 1 units at 4 px per unit
    Object* o = Object::Create("piece");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create("piece", tex, 4, {0, 0}));  // pivot bottom-left
    auto* fitted = o->AddComponent<BoxCollider2D>();
    EXPECT_EQ(fitted->size(), (Vec2{2, 1}));
    // With the pivot in the bottom-left corner the sprite spans (0, 0) to (2, 1), so the fitted
    // box must be shifted to the sprite's middle.
    EXPECT_EQ(fitted->offset(), (Vec2{1, 0.5f}));
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.9f}), fitted);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.1f, 0.5f}), nullptr);
    auto* round = o->AddComponent<CircleCollider2D>();
    // Half the sprite's longer side: 2 / 2, not 1 / 2.
    EXPECT_FLOAT_EQ(round->radius(), 1.0f);

    Object* set = Object::Create("sized");
    auto* box = set->AddComponent<BoxCollider2D>();
    // The size is set before the sprite arrives, and the later 2 x 1 sprite must not replace it.
    box->SetSize({0.2f, 0.2f});
    set->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create("piece", tex, 4));
    EXPECT_EQ(box->size(), (Vec2{0.2f, 0.2f}));
}

TEST(Physics2DTest, TopmostColliderWinsBySpriteLayerThenOrderThenCreation) {
    TestSupport::Harness harness;
    // Ranks Game above Default, which lets a piece at order -2 there beat one at order 11 in the
    // third case.
    ASSERT_TRUE(SortingLayer::Define("Game", 1).ok());
    struct Piece {
        const char* name;
        const char* layer;
        int order;
        // When false, layer and order are not applied to the piece.
        bool withRenderer;
    };
    struct Case {
        const char* name;
        Piece pieces[3];
        const char* expectedOrder[3];  // topmost first
    };
    const Case cases[] = {
        {"highest order",
         {{"a", "Default", 5, true}, {"b", "Default", 1, true}, {"c", "Default", 3, true}},
         {"a", "c", "b"}},
        {"same order: the last made",
         {{"a", "Default", 2, true}, {"b", "Default", 2, true}, {"c", "Default", 2, true}},
         {"c", "b", "a"}},
        {"layer before order",
         {{"a", "Game", -2, true}, {"b", "Default", 11, true}, {"c", "Default", 0, true}},
         {"a", "b", "c"}},
        {"no renderer counts as Default order 0",
         {{"a", "Default", 1, true}, {"b", "Default", 0, false}, {"c", "Default", -1, true}},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<Object*> made;
        // Pieces are made in list order, so in a full tie the later entry is on top.
        for (const Piece& p : c.pieces) {
            Object* o = Object::Create(p.name);
            if (p.withRenderer) {
                auto* sr = o->AddComponent<SpriteRenderer>();
                sr->SetSortingLayerName(p.layer);
                sr->SetSortingOrder(p.order);
            }
            // All three circles are centred on the origin with radius 1, so the probe at (0.1,
            // 0.1) is inside each and only the sorting decides.
            o->AddComponent<CircleCollider2D>()->SetRadius(1);
            made.push_back(o);
        }
        Collider2D* top = Physics2D::OverlapPoint({0.1f, 0.1f});
        ASSERT_NE(top, nullptr) << c.name;
        EXPECT_EQ(top->gameObject()->name(), c.expectedOrder[0]) << c.name;
        std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0.1f, 0.1f});
        // Fatal, because the loop below indexes three entries.
        ASSERT_EQ(all.size(), 3u) << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i]->gameObject()->name(), c.expectedOrder[i]) << c.name << " #" << i;
        EXPECT_EQ(Physics2D::Raycast({0.1f, 0.1f}, Vec2::Zero()).collider, top) << c.name;
        // The cases share one harness, so these pieces must be gone before the next case counts
        // its hits.
        for (Object* o : made) Destroy(o);
        harness.Step();
    }
}

TEST(Physics2DTest, HiddenCollidersAreNotHit) {
    TestSupport::Harness harness;
    Object* parent = Object::Create("Board");
    Object* piece = Object::Create("Piece", parent);
    auto* box = piece->AddComponent<BoxCollider2D>();
    // Fatal, since the misses below prove nothing unless the box can be hit to begin with.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->SetEnabled(true);
    // The piece itself stays active; its parent alone hides it.
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    parent->SetActive(true);
    // The point is still at the box's centre, but a box of zero width holds nothing.
    piece->transform().SetLocalScale({0, 1, 1});  // squashed flat
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Restored so that the last miss can only come from the destruction.
    piece->transform().SetLocalScale({1, 1, 1});
    Destroy(piece);
    harness.Step();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Physics2DTest, RayHitsTheNearestColliderAlongIt) {
    TestSupport::Harness harness;
    auto place = [](const char* name, Vec2 at) {
        Object* o = Object::Create(name);
        o->transform().SetLocalPosition(at);
        return o;
    };
    auto* nearBox = place("near", {3, 0})->AddComponent<BoxCollider2D>();  // x from 2.5 to 3.5
    auto* farCircle = place("far", {6, 0})->AddComponent<CircleCollider2D>();
    // As far from the origin as the near box, but on the other side: a cast must not look
    // backwards.
    place("behind", {-3, 0})->AddComponent<BoxCollider2D>();

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, nearBox);
    // Distance is in world units, not in multiples of the direction given, which would make it
    // 1.25.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));  // too short to reach
    nearBox->SetEnabled(false);
    hit = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_EQ(hit.collider, farCircle);
    // The circle's near edge: 6 - 0.5.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0}));  // passes above everything
    // Starting inside: a hit right there.
    hit = Physics2D::Raycast({6, 0.2f}, {1, 0});
    EXPECT_EQ(hit.collider, farCircle);
    // The start is 0.2 from the circle's centre, within its radius of 0.5, so the distance is zero
    // rather than that to the far edge.
    EXPECT_FLOAT_EQ(hit.distance, 0);
}

}  // namespace
