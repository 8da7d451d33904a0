// The prize wheels: the set-up (angles, layout, weights), the weighted pick over many seeded
// draws, where a spin comes to rest for each piece, the ticks, the callbacks, the spin screen's
// cap on the last piece, and the wheel tables the win popup ships with.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/content/Boot.h"
#include "game/core/PlayerKeys.h"
#include "game/features/PickerWheel.h"
#include "game/features/PickerWheelGame.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace {

using Ostrevan::PickerWheelUI::PickerWheel;
using Ostrevan::PickerWheelUI::PickerWheelBase;
using Ostrevan::PickerWheelUI::PickerWheelGame;
using Ostrevan::PickerWheelUI::WheelPiece;

// Counts the sounds started, by clip name.
class CountingAudio final : public Engine::AudioBackend {
public:
    // Points at the fixture's `sounds` map and does not own it, so the map has to outlive the time
    // this backend is in use.
    std::map<std::string, int>* started;
    explicit CountingAudio(std::map<std::string, int>* counts) : started(counts) {}
    std::string name() const override { return "counting"; }
    bool audible() const override { return false; }
    Engine::VoiceId Start(const Engine::AudioClipPtr& clip, const Engine::VoiceSettings&) override {
        // A null clip is left out of the count but still gets a voice id below. A clip's first
        // start creates its entry at 0 and raises it to 1.
        if (clip) ++(*started)[clip->name()];
        // The increment comes first, so the first voice is 1 and the field's initial 0 is not
        // handed out until the counter wraps.
        return ++next_;
    }
    void Stop(Engine::VoiceId) override {}
    void Release(Engine::VoiceId) override {}
    void SetPaused(Engine::VoiceId, bool) override {}
    void SetVolume(Engine::VoiceId, float) override {}
    // No voice is kept after `Start`, so the count stays 0 and the stop, pause and volume calls
    // have nothing to act on.
    size_t voiceCount() const override { return 0; }

private:
    Engine::VoiceId next_ = 0;
};

// A piece: a root whose body holds an image, a caption and an amount.
Engine::Object* BuildPiece(Engine::Object* parent) {
    // The order of children matters: the tests reach them by position, with the body as child 0 of
    // the piece and the icon, caption and amount as children 0, 1 and 2 of the body.
    Engine::Object* piece = Engine::UI::CreateObject("Piece", parent);
    Engine::Object* body = Engine::UI::CreateObject("Body", piece);
    Engine::UI::CreateObject("Icon", body)->AddComponent<Engine::UI::Image>();
    Engine::UI::CreateObject("Label", body)->AddComponent<Engine::UI::Text>();
    Engine::UI::CreateObject("Amount", body)->AddComponent<Engine::UI::Text>();
    return piece;
}

// A bare object is enough for a separator, since the tests only count the lines and read their
// rotation.
Engine::Object* BuildLine(Engine::Object* parent) { return Engine::UI::CreateObject("Line", parent); }

// Builds one piece per chance. Only the first gets a caption, which gives the layout test both a
// captioned piece and pieces without one.
std::vector<WheelPiece> Pieces(std::vector<float> chances, std::vector<int> amounts = {}) {
    std::vector<WheelPiece> pieces;
    for (size_t i = 0; i < chances.size(); ++i) {
        WheelPiece p;
        p.Chance = chances[i];
        // An index past the end of `amounts` falls back to 10 times its place counted from one:
        // with no amounts given, three pieces hold 10, 20 and 30.
        p.Amount = i < amounts.size() ? amounts[i] : static_cast<int>(10 * (i + 1));
        p.Label = i == 0 ? "First" : "";
        pieces.push_back(p);
    }
    return pieces;
}

// The angle between two directions, -180..180.
float AngleBetween(float a, float b) {
    // `fmod` keeps the sign of its first argument and gives a result strictly between -360 and
    // 360, so one correction below is enough. For 309 against -51 the difference is 360, which
    // becomes 0: the same direction.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Runs each wheel in its own harness with a sound backend that only counts. `Make` builds a wheel
// and steps one frame so that it sets itself up. The tests then either let a spin play out frame
// by frame through `SpinToTheEnd`, or use `SpinAtOnce`, which completes the turn's tween
// immediately and so makes thousands of spins affordable. Both set the end callback before calling
// `Spin`, because a callback serves one spin only.
class PickerWheelTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Audio::Use(std::make_unique<CountingAudio>(&sounds)); }
    // Takes the counting backend out of use while `sounds`, which it points at, still exists; the
    // members are destroyed after this.
    void TearDown() override { Engine::Audio::Use(nullptr); }

    // A wheel of the given pieces, set up (its first frame has run).
    template <class W = PickerWheelGame>
    W* Make(std::vector<WheelPiece> pieces, int spinRotate = 0, int spinDuration = 1) {
        Engine::Object* root = Engine::UI::CreateObject("Wheel");
        Engine::Object* circle = Engine::UI::CreateObject("Circle", root);
        auto* source = root->AddComponent<Engine::AudioSource>();
        W* wheel = root->AddComponent<W>();
        wheel->audioSource = source;
        // The clip's name is the key under which the tick test looks up its count in `sounds`.
        wheel->tickAudioClip = Engine::AudioClip::FromSamples("WheelTick", 1000, std::vector<float>(50, 0.f));
        wheel->wheelCircle = circle;
        wheel->wheelPiecesParent = Engine::UI::CreateObject("Pieces", circle);
        wheel->linesParent = Engine::UI::CreateObject("Lines", circle);
        wheel->wheelPieceTemplate = Engine::Template{"Piece", BuildPiece};
        wheel->lineTemplate = Engine::Template{"Line", BuildLine};
        wheel->wheelPieces = std::move(pieces);
        wheel->spinRotate = spinRotate;
        wheel->spinDuration = spinDuration;
        // Every field above must be set before this step, because the wheel reads its pieces,
        // templates and parents when it sets itself up in its first frame.
        h.Step();
        return wheel;
    }

    // Spins and lets the turn run to its end; the piece handed over (null for none).
    const WheelPiece* SpinToTheEnd(PickerWheelBase* wheel) {
        // Both locals are written by the callback. `ended` is kept apart from `landed` because a
        // null piece is also a possible result of a spin that ended.
        const WheelPiece* landed = nullptr;
        bool ended = false;
        wheel->OnSpinEnd([&](const WheelPiece* piece) {
            landed = piece;
            ended = true;
        });
        wheel->Spin();
        // The limit is 60 steps per second of spin plus 60 spare, 120 for a duration of 1, so a
        // spin that never ends fails the check below instead of hanging the test.
        for (int frame = 0; frame < 60 * (wheel->spinDuration + 1) && !ended; ++frame) h.Step();
        EXPECT_TRUE(ended) << "the spin ends";
        return landed;
    }

    // The pick of one spin, its turn completed at once.
    int SpinAtOnce(PickerWheelBase* wheel) {
        // -1 remains if the end callback did not run, while -2 means that it ran without a piece,
        // so neither can be mistaken for a real index.
        int index = -1;
        wheel->OnSpinEnd([&](const WheelPiece* piece) { index = piece ? piece->Index : -2; });
        wheel->Spin();
        // The turn is a tween on the circle. Passing true completes it rather than dropping it, so
        // the end callback runs inside this call and `index` is set before the return.
        Engine::Tweens::Kill(wheel->wheelCircle.get(), true);
        return index;
    }

    TestSupport::Harness h;
    std::map<std::string, int> sounds;
};

// The expected numbers follow from the piece count. For 7 pieces, 360 / 7 is cut to 51, half is
// 25.5, and three quarters of that is 19.125. The body shrinks evenly from 144 x 213 at 2 pieces
// to 81 x 146 at 12, so 7 pieces sit halfway at 112.5 x 179.5.
TEST_F(PickerWheelTest, SetUpDividesTheCircleInWholeDegreesAndLaysThePiecesOut) {
    struct Case {
        int pieces;
        float pieceAngle, half, padded, bodyW, bodyH;
    } cases[] = {
        {2, 180, 90, 67.5f, 144, 213},
        {7, 51, 25.5f, 19.125f, 81 + 63 * 0.5f, 146 + 67 * 0.5f},
        {8, 45, 22.5f, 16.875f, 81 + 63 * 0.4f, 146 + 67 * 0.4f},
        {12, 30, 15, 11.25f, 81, 146},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.pieces) + " pieces";
        std::vector<float> chances(static_cast<size_t>(c.pieces), 100.0f);
        // One piece without a chance makes the list of winnable pieces one shorter than the wheel
        // and makes a running total repeat.
        chances[1] = 0;
        PickerWheelGame* wheel = Make(Pieces(chances));
        EXPECT_EQ(wheel->pieceAngle, c.pieceAngle) << name;
        EXPECT_EQ(wheel->halfPieceAngle, c.half) << name;
        EXPECT_FLOAT_EQ(wheel->halfPieceAngleWithPaddings, c.padded) << name;

        const auto& pieces = wheel->wheelPiecesParent->children();
        const auto& lines = wheel->linesParent->children();
        ASSERT_EQ(pieces.size(), static_cast<size_t>(c.pieces)) << name;
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.pieces)) << name;
        double total = 0;
        for (int i = 0; i < c.pieces; ++i) {
            const WheelPiece& p = wheel->wheelPieces[static_cast<size_t>(i)];
            total += p.Chance;
            EXPECT_EQ(p.Index, i) << name;
            // `_weight` is the running total up to and including the piece: chances of 100, 0 and
            // 100 give 100, 100 and 200.
            EXPECT_DOUBLE_EQ(p._weight, total) << name << " piece " << i;
            // Clockwise from the top: piece i at -pieceAngle * i, the separator after it half a
            // piece further.
            EXPECT_NEAR(AngleBetween(pieces[i]->transform().eulerAngles().z, -c.pieceAngle * i), 0, 1e-3)
                << name << " piece " << i;
            // With 7 pieces the first separator stands at -25.5 degrees and the second at -76.5,
            // each midway between two neighbouring pieces.
            EXPECT_NEAR(AngleBetween(lines[i]->transform().eulerAngles().z, -(c.half + c.pieceAngle * i)), 0, 1e-3)
                << name << " line " << i;
            Engine::Object* body = pieces[i]->children()[0];
            const Engine::Vec2 size = Engine::UI::RectTransform::Of(body)->sizeDelta();
            EXPECT_NEAR(size.x, c.bodyW, 1e-3) << name;
            EXPECT_NEAR(size.y, c.bodyH, 1e-3) << name;
            EXPECT_EQ(body->children()[1]->activeSelf(), i == 0) << name << ": a caption shows only when given";
            EXPECT_EQ(body->children()[2]->GetComponent<Engine::UI::Text>()->text(), "+" + std::to_string(10 * (i + 1)));
        }
        EXPECT_DOUBLE_EQ(wheel->accumulatedWeight, total) << name;
        EXPECT_EQ(wheel->nonZeroChancesIndices.size(), static_cast<size_t>(c.pieces - 1)) << name;
        // 7 pieces leave 3 degrees empty after the last.
        EXPECT_EQ(360 - c.pieces * static_cast<int>(c.pieceAngle), 360 % c.pieces) << name;
    }
}

TEST_F(PickerWheelTest, AnAmountOfZeroIsNotShown) {
    PickerWheelGame* wheel = Make(Pieces({1, 1}, {0, 5}));
    const auto& pieces = wheel->wheelPiecesParent->children();
    // The path goes from the piece to its body and then to the body's third child, the amount
    // text.
    EXPECT_FALSE(pieces[0]->children()[0]->children()[2]->activeSelf());
    EXPECT_TRUE(pieces[1]->children()[0]->children()[2]->activeSelf());
}

TEST_F(PickerWheelTest, TheWeightedPickFollowsTheChancesOverManySeededDraws) {
    struct Case {
        const char* name;
        std::vector<float> chances;
    } cases[] = {
        {"even", {1, 1, 1, 1}},
        {"skewed", {50, 25, 15, 7, 2, 1}},
        {"a zero chance among them", {30, 0, 40, 30}},
        {"the first win's shape", {18, 8, 16, 22, 10, 2, 14, 10}},
    };
    // With 40000 draws the standard deviation of a share is at most 0.0025, reached at a chance of
    // one half, so the tolerance of 0.01 is at least four deviations wide.
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 77u}) {
            // A fixed seed repeats the same draws on every run, so a failure here can be
            // reproduced.
            Engine::Random::InitState(seed);
            PickerWheelGame* wheel = Make(Pieces(c.chances));
            std::vector<int> wins(c.chances.size(), 0);
            for (int d = 0; d < kDraws; ++d) ++wins[static_cast<size_t>(wheel->GetRandomPieceIndex())];
            double sum = 0;
            for (float chance : c.chances) sum += chance;
            for (size_t i = 0; i < c.chances.size(); ++i) {
                const double expected = c.chances[i] / sum;
                EXPECT_NEAR(static_cast<double>(wins[i]) / kDraws, expected, 0.01)
                    << c.name << " seed " << seed << " piece " << i;
                // The tolerance alone would let a zero chance win up to 400 of the 40000 draws,
                // hence the exact check.
                if (c.chances[i] == 0) {
                    EXPECT_EQ(wins[i], 0) << c.name << ": a chance of 0 is never drawn";
                }
            }
            // The wheel is destroyed and a frame is run before the next one is built, so that
            // wheels do not pile up over the cases.
            Engine::Destroy(wheel->gameObject());
            h.Step();
        }
    }
}

TEST_F(PickerWheelTest, AZeroChancePieceNeverWinsASpinWhileAnotherCan) {
    // Piece 0 has chance 0, so a draw of r = 0 lands its running total (0 >= 0): the spin moves
    // on to a piece that can win.
    PickerWheelGame* wheel = Make(Pieces({0, 5, 0, 5}));
    std::map<int, int> wins;
    for (int spin = 0; spin < 2000; ++spin) ++wins[SpinAtOnce(wheel)];
    EXPECT_EQ(wins[0] + wins[2], 0);
    // Two equal chances give about 1000 wins each in 2000 spins, with a deviation near 22, so 800
    // leaves a wide margin while still showing that both pieces win.
    EXPECT_GT(wins[1], 800);
    EXPECT_GT(wins[3], 800);
}

TEST_F(PickerWheelTest, EverySpinComesToRestWithItsPieceUnderThePointer) {
    // One winnable piece at a time, on wheels of 7 and 8 pieces and with the pointer turned.
    for (int pieces : {7, 8}) {
        for (int spinRotate : {0, 90}) {
            for (int chosen = 0; chosen < pieces; ++chosen) {
                // With a single nonzero chance the winner is known beforehand, so the resting
                // angle can be checked for each index in turn.
                std::vector<float> chances(static_cast<size_t>(pieces), 0.0f);
                chances[static_cast<size_t>(chosen)] = 1;
                const std::string name = std::to_string(pieces) + " pieces, pointer at " + std::to_string(spinRotate) +
                                         ", piece " + std::to_string(chosen);
                PickerWheelGame* wheel = Make(Pieces(chances), spinRotate);
                // Read before the spin, so that the distance turned can be measured from it
                // afterwards.
                const float start = wheel->wheelCircle->transform().eulerAngles().z;
                const WheelPiece* landed = SpinToTheEnd(wheel);
                ASSERT_NE(landed, nullptr) << name;
                EXPECT_EQ(landed->Index, chosen) << name;
                EXPECT_FALSE(wheel->IsSpinning()) << name;
                const float end = wheel->wheelCircle->transform().eulerAngles().z;
                // The piece's direction on screen is the circle's turn plus its place on it.
                const float pieceAt = end - wheel->pieceAngle * static_cast<float>(chosen);
                // For 7 pieces, piece 2 and the pointer at 0, the circle rests near 102 degrees
                // modulo a full turn, and 102 - 51 x 2 = 0 puts the piece under the pointer. The
                // limit is the padded half, narrower than the half piece, so a stop on a separator
                // fails too.
                EXPECT_LE(std::fabs(AngleBetween(pieceAt, static_cast<float>(spinRotate))),
                          wheel->halfPieceAngleWithPaddings + 1e-3f)
                    << name;
                // Two turns per second of spin, clockwise.
                EXPECT_GE(start - end, 720.0f * wheel->spinDuration - 360) << name;
                Engine::Destroy(wheel->gameObject());
                h.Step();
            }
        }
    }
}

TEST_F(PickerWheelTest, TheLandingAngleStaysWithinThePaddedPieceForEveryIndex) {
    // A duration of 8 gives 5760 degrees of full turns, the amount taken off again below to
    // recover the landing angle.
    PickerWheelGame* wheel = Make(Pieces({1, 1, 1, 1, 1, 1, 1}), 0, 8);
    for (int index = 0; index < 7; ++index) {
        for (int draw = 0; draw < 200; ++draw) {
            // The target is computed without spinning. It is drawn afresh on each call, so 200
            // draws per index probe the spread within the piece.
            const Engine::Vec3 target = wheel->TargetAngles(index);
            // target = spinRotate - (landing + 720 x 8), landing within the padding of -51 x index.
            const float landing = -target.z - 720.0f * 8;
            // For index 3 the landing has to lie between -172.125 and -133.875, that is -153 plus
            // or minus 19.125.
            EXPECT_LE(std::fabs(landing + 51.0f * index), 19.125f + 1e-3f) << "piece " << index;
        }
    }
}

TEST_F(PickerWheelTest, AllChancesZeroLogsAndTheFirstPieceWins) {
    PickerWheelGame* wheel = Make(Pieces({0, 0, 0}));
    EXPECT_TRUE(h.Logged("You can't set all pieces chance to zero"));
    // The result is 0 and not -2, so the callback receives the first piece itself rather than
    // null.
    for (int spin = 0; spin < 20; ++spin) EXPECT_EQ(SpinAtOnce(wheel), 0);
}

TEST_F(PickerWheelTest, AWheelWithoutPiecesEndsItsSpinAtOnceWithNothing) {
    PickerWheelGame* wheel = Make({});
    bool started = false, ended = false;
    // Starts as a non-null marker that is never dereferenced, so the null check below passes only
    // if the callback really handed over null.
    const WheelPiece* landed = reinterpret_cast<const WheelPiece*>(1);
    wheel->OnSpinStart([&] { started = true; });
    wheel->OnSpinEnd([&](const WheelPiece* piece) {
        ended = true;
        landed = piece;
    });
    wheel->Spin();
    // No frame is stepped between `Spin` and these checks, so both callbacks must have run inside
    // the call.
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended) << "the owner hears the end at once";
    EXPECT_EQ(landed, nullptr) << "and no piece";
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(h.Logged("The wheel has no pieces"));
    EXPECT_EQ(wheel->wheelPiecesParent->childCount(), 0u);
}

TEST_F(PickerWheelTest, ASpinIsIgnoredWhileOneRunsAndItsCallbacksServeOneSpinOnly) {
    PickerWheelGame* wheel = Make(Pieces({1, 1, 1}));
    int starts = 0, ends = 0;
    wheel->OnSpinStart([&] { ++starts; });
    wheel->OnSpinEnd([&](const WheelPiece*) { ++ends; });
    wheel->Spin();
    EXPECT_TRUE(wheel->IsSpinning());
    wheel->Spin();
    EXPECT_EQ(starts, 1) << "a second spin while one runs is ignored";
    // A spin lasts 1 second here, so 1.5 seconds see it through to its end.
    h.RunFor(1.5);
    EXPECT_EQ(ends, 1);
    // Both callbacks are empty once the spin is over, which is why the next spin below leaves the
    // counters unchanged.
    EXPECT_FALSE(wheel->onSpinStartEvent);
    EXPECT_FALSE(wheel->onSpinEndEvent);
    wheel->Spin();
    h.RunFor(1.5);
    EXPECT_EQ(starts, 1) << "callbacks set for one spin do not fire for the next";
    EXPECT_EQ(ends, 1);
}

TEST_F(PickerWheelTest, TheNextSpinsCallbacksMaySetFromTheEndOfOne) {
    PickerWheelGame* wheel = Make(Pieces({1, 1}));
    int ends = 0;
    // The lambda refers to itself through this variable, so the variable has to live until the
    // last spin has ended.
    std::function<void(const WheelPiece*)> again = [&](const WheelPiece*) {
        if (++ends < 3) {
            // Set from inside the end callback of the spin before. The wheel must therefore clear
            // its old callbacks before it calls this one, or the new one would be lost and `ends`
            // would stop at 1.
            wheel->OnSpinEnd(again);
            wheel->Spin();
        }
    };
    wheel->OnSpinEnd(again);
    wheel->Spin();
    // Three spins of 1 second each fit into 4 seconds with some to spare.
    h.RunFor(4.0);
    EXPECT_EQ(ends, 3);
}

TEST_F(PickerWheelTest, TicksSoundOnEveryOtherCrossingAndTheSpinScreensObeysTheSoundSwitch) {
    struct Case {
        const char* name;
        bool spinScreen;
        int soundEnabled;
        bool heard;
    } cases[] = {
        {"win popup, sound off", false, 0, true},
        {"win popup, sound on", false, 1, true},
        {"spin screen, sound off", true, 0, false},
        {"spin screen, sound on", true, 1, true},
    };
    for (const Case& c : cases) {
        Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::sound_enabled, c.soundEnabled);
        // The counts are kept for the whole test, so each case starts by emptying them.
        sounds.clear();
        // The two wheel classes are handled through their common base. The cast on one branch
        // gives the conditional a single type.
        PickerWheelBase* wheel =
            c.spinScreen ? static_cast<PickerWheelBase*>(Make<PickerWheel>(Pieces({1, 1, 1, 1, 1, 1, 1, 1}), 0, 2))
                         : Make<PickerWheelGame>(Pieces({1, 1, 1, 1, 1, 1, 1, 1}), 0, 2);
        const float start = wheel->wheelCircle->transform().eulerAngles().z;
        int frames = 0;
        wheel->OnSpinEnd([](const WheelPiece*) {});
        wheel->Spin();
        while (wheel->IsSpinning() && frames < 400) {
            h.Step();
            ++frames;
        }
        const float turned = start - wheel->wheelCircle->transform().eulerAngles().z;
        // Indexing creates a missing entry at 0, so a silent spin reads as no ticks.
        const int ticks = sounds["WheelTick"];
        if (!c.heard) {
            EXPECT_EQ(ticks, 0) << c.name;
        } else {
            // One tick per two crossings of a third of half a piece (7.5 degrees), at most one
            // crossing per update.
            EXPECT_GE(ticks, static_cast<int>(turned / wheel->pieceAngle) / 2) << c.name << ": a rattle, not a tick or two";
            // A tick needs two crossings of 7.5 degrees, hence 15 degrees per tick: 1440 degrees
            // would allow 1440 / 15 + 1 = 97.
            EXPECT_LE(ticks, static_cast<int>(turned / 15.0f) + 1) << c.name;
            // The frame count limits the ticks as well: 120 frames hold at most 120 crossings, so
            // at most 61 ticks with the spare one.
            EXPECT_LE(ticks, frames / 2 + 1) << c.name;
        }
        Engine::Destroy(wheel->gameObject());
        h.Step();
    }
}

TEST_F(PickerWheelTest, TheSpinScreensWheelCapsTheLastPiecesWins) {
    // The last piece almost always wins its draw.
    PickerWheel* wheel = Make<PickerWheel>(Pieces({1, 1, 1000000}));
    EXPECT_GE(wheel->maxTimeXAllowed, 2);
    EXPECT_LE(wheel->maxTimeXAllowed, 4);
    std::map<int, int> capsSeen;
    for (int round = 0; round < 40; ++round) {
        // Copied first, because reaching the cap draws a new one and overwrites the field. With a
        // cap of 3, three spins give piece 2, the fourth gives piece 0, and the count returns to
        // 0.
        const int cap = wheel->maxTimeXAllowed;
        ++capsSeen[cap];
        for (int win = 0; win < cap; ++win) ASSERT_EQ(SpinAtOnce(wheel), 2) << "round " << round;
        EXPECT_EQ(wheel->noOfTimeGotX, cap);
        EXPECT_EQ(SpinAtOnce(wheel), 0) << "the cap reached: the first piece";
        EXPECT_EQ(wheel->noOfTimeGotX, 0) << "the count starts again";
        EXPECT_GE(wheel->maxTimeXAllowed, 2);
        EXPECT_LE(wheel->maxTimeXAllowed, 4);
    }
    // If the three caps are equally likely, 40 rounds miss one of them less than once in a million
    // runs.
    EXPECT_EQ(capsSeen.size(), 3u) << "caps of 2, 3 and 4 are drawn";
}

TEST_F(PickerWheelTest, TheCapCountsTheLastPiecesWinsInTotalNotInARow) {
    PickerWheel* wheel = Make<PickerWheel>(Pieces({1, 1, 1}));
    // The loop stops at 3 wins of the last piece, so a cap of 4 is not reached and the count is
    // not reset midway.
    wheel->maxTimeXAllowed = 4;
    int last = 0, spins = 0;
    // The limit of 500 only guards against an endless loop; with even chances three wins take
    // about 9 spins.
    while (last < 3 && spins < 500) {
        const int index = SpinAtOnce(wheel);
        ++spins;
        if (index == 2) ++last;
        EXPECT_EQ(wheel->noOfTimeGotX, last) << "other pieces' wins leave the count alone";
    }
}

// The wheel is built by hand instead of through `Make`, because `itemPanel` must be in place
// before the first frame and the templates are not needed.
TEST_F(PickerWheelTest, TheSpinScreensChancePanelShowsEachPiecesChance) {
    Engine::Object* panel = Engine::UI::CreateObject("ItemPanel");
    for (int i = 0; i < 4; ++i) {
        Engine::Object* item = Engine::UI::CreateObject("Item", panel);
        item->AddComponent<Engine::UI::Image>();
        // The items start hidden, so one found active afterwards was switched on by the wheel's
        // set-up.
        item->SetActive(false);
    }
    Engine::Object* root = Engine::UI::CreateObject("Wheel");
    auto* wheel = root->AddComponent<PickerWheel>();
    wheel->itemPanel = panel;
    wheel->wheelCircle = Engine::UI::CreateObject("Circle", root);
    wheel->wheelPieces = Pieces({20, 30, 50});
    h.Step();
    for (int i = 0; i < 3; ++i) {
        Engine::Object* item = panel->children()[static_cast<size_t>(i)];
        EXPECT_TRUE(item->activeSelf()) << i;
        const float chance = wheel->wheelPieces[static_cast<size_t>(i)].Chance;
        // The chance serves directly as the side of the square: a chance of 20 gives an item of 20
        // x 20.
        EXPECT_EQ(Engine::UI::RectTransform::Of(item)->sizeDelta().x, chance) << i;
        EXPECT_EQ(Engine::UI::RectTransform::Of(item)->sizeDelta().y, chance) << i;
        EXPECT_EQ(item->GetComponent<Engine::UI::Image>()->color().a, 1.0f) << i;
    }
    EXPECT_FALSE(panel->children()[3]->activeSelf()) << "a child without a piece stays hidden";
}

TEST_F(PickerWheelTest, TheAuthoringCheckScalesTheWheelAndNamesTheLimits) {
    PickerWheelGame* wheel = Make(Pieces({1}));
    // The object to be scaled is the wheel's own, so the new scale can be read from
    // `wheel->transform()` below.
    wheel->PickerWheelTransform = wheel->gameObject();
    wheel->wheelSize = 1.5f;
    // Called directly, with a single piece, which is below the minimum of 2 and brings up the
    // message about the limits.
    wheel->OnValidate();
    EXPECT_EQ(wheel->transform().localScale().x, 1.5f);
    EXPECT_TRUE(h.Logged("[ PickerWheelwheel ]  pieces length must be between 2 and 12"));
}

// The win popup's tables, as shipped.
TEST(WheelTables, TheWinTablesLoadAndAreMoreGenerousOnAFirstWin) {
    TestSupport::Harness h;
    ASSERT_TRUE(Game::RegisterGame().ok());
    // Index 0 holds the mean payout of the first-win table and index 1 that of the replay table.
    double expected[2] = {0, 0};
    const char* tables[] = {"Wheels/WinFirst", "Wheels/WinReplay"};
    for (int t = 0; t < 2; ++t) {
        auto pieces = Ostrevan::PickerWheelUI::LoadWheelTable(tables[t]);
        ASSERT_TRUE(pieces.ok()) << pieces.error();
        // The disc is drawn in eight wedges.
        ASSERT_EQ(pieces->size(), 8u) << tables[t];
        double sum = 0;
        for (const WheelPiece& p : *pieces) {
            EXPECT_GT(p.Chance, 0) << tables[t];
            EXPECT_GT(p.Amount, 0) << tables[t];
            EXPECT_NE(p.Icon, nullptr) << tables[t];
            sum += p.Chance;
            // Sums chance times amount, which the division by the total chance turns into the mean
            // prize of one spin. Chances of 1 and 3 with amounts of 10 and 20 give 70 / 4 = 17.5.
            expected[t] += p.Chance * p.Amount;
        }
        expected[t] /= sum;
    }
    EXPECT_GT(expected[0], 1.5 * expected[1]) << "a first win pays more than a replay";
}

TEST(WheelTables, ATableWithAFaultIsRefusedNamingThePiece) {
    TestSupport::Harness h;
    ASSERT_TRUE(Game::RegisterGame().ok());
    // The faulty tables are written to the harness's temporary folder, so the shipped assets stay
    // untouched.
    const std::filesystem::path assets = h.tempDir() / "assets";
    std::filesystem::create_directories(assets / "Wheels");
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    } cases[] = {
        {"negative chance", R"({"pieces": [{"Icon": "UI/Coin", "Amount": 5, "Chance": -1}]})", "/pieces/0/Chance"},
        {"negative amount", R"({"pieces": [{"Icon": "UI/Coin", "Amount": 5}, {"Icon": "UI/Coin", "Amount": -5}]})",
         "/pieces/1/Amount"},
        {"unknown picture", R"({"pieces": [{"Icon": "UI/NoSuchThing", "Amount": 5}]})", "/pieces/0/Icon"},
        {"no pieces list", R"({"items": []})", "pieces"},
    };
    // Switched only after the game has been registered, since the new folder holds nothing but the
    // test's table.
    Engine::Paths::SetAssetsFolder(assets.string());
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it. Each case overwrites the same file, so the table
        // must be read anew on every call.
        std::ofstream(assets / "Wheels" / "Test.json") << c.json;
        auto pieces = Ostrevan::PickerWheelUI::LoadWheelTable("Wheels/Test");
        ASSERT_FALSE(pieces.ok()) << c.name;
        EXPECT_NE(pieces.error().find("Wheels/Test"), std::string::npos) << c.name << ": " << pieces.error();
        // The expected text is the path of the faulty value, with pieces counted from 0: a fault
        // in the second piece is reported under `/pieces/1`.
        EXPECT_NE(pieces.error().find(c.error), std::string::npos) << c.name << ": " << pieces.error();
    }
    // A table that does not exist comes back as a failed result too, not as an empty list.
    EXPECT_FALSE(Ostrevan::PickerWheelUI::LoadWheelTable("Wheels/Missing").ok());
}

}  // namespace
