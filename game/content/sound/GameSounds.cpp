#include "game/content/sound/GameSounds.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/content/sound/Synth.h"
#include "platform/engine/Audio.h"

namespace Game::Sound {
namespace {

constexpr float kEffectPeak = 0.85f, kMusicPeak = 0.5f;

// A bell: a sine with the inharmonic partials of a struck bar.
Tone Bell(double start, int note, double decay, double amp) {
    Tone t;
    t.start = start;
    t.hz = NoteHz(note);
    t.length = decay * 5;
    t.decay = decay;
    t.amp = amp;
    t.attack = 0.002;
    t.release = 0.03;
    t.partials = {{2.76, 0.35}, {5.4, 0.15}};
    return t;
}

// A sprinkle of short high bells, for sparkle.
void Sparkles(Track& track, double from, double to, int count, double amp, uint32_t seed) {
    uint32_t s = seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / static_cast<double>(1 << 24);
    };
    const int notes[] = {96, 98, 100, 103, 105, 108};
    for (int i = 0; i < count; ++i) {
        Tone t = Bell(from + (to - from) * next(), notes[static_cast<int>(next() * 6) % 6], 0.05 + 0.05 * next(),
                      amp * (0.6 + 0.4 * next()));
        track.Add(t);
    }
}

std::vector<float> Finish(Track& track, float peak = kEffectPeak) {
    track.Normalise(peak);
    track.FadeOut(0.012);
    return track.Take();
}

// A soft pop: a quick falling sine.
std::vector<float> ButtonSound() {
    Track t(0.09);
    t.Add(Tone{.length = 0.09, .hz = 1100, .hzEnd = 480, .amp = 0.8, .attack = 0.002, .decay = 0.025});
    t.Add(Noise{.length = 0.006, .amp = 0.25, .lowpassHz = 5000, .seed = 3});
    return Finish(t);
}

// A pop and two bright dings: bought.
std::vector<float> BuyPopButtonSound() {
    Track t(0.32);
    t.Add(Tone{.length = 0.06, .hz = 760, .hzEnd = 380, .amp = 0.6, .attack = 0.002, .decay = 0.02});
    t.Add(Bell(0.05, 88, 0.05, 0.45));
    t.Add(Bell(0.12, 93, 0.07, 0.5));
    return Finish(t);
}

// Coins: two bell strikes a fourth apart and a glint.
std::vector<float> CoinsPopButtonSound() {
    Track t(0.5);
    t.Add(Bell(0, 83, 0.07, 0.5));
    t.Add(Bell(0.08, 88, 0.1, 0.55));
    t.Add(Noise{.start = 0.08, .length = 0.08, .amp = 0.08, .decay = 0.03, .highpassHz = 6000, .seed = 5});
    return Finish(t);
}

// A fanfare: a rising arpeggio into a held major chord, a drum and sparkles.
std::vector<float> WinSound() {
    Track t(1.5);
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        Tone n{.start = i * 0.11, .length = 0.16, .hz = NoteHz(run[i]), .wave = Wave::SoftSquare, .amp = 0.22,
               .attack = 0.01, .decay = 0.12, .release = 0.04};
        n.partials = {{1.0, 0.6}};
        t.Add(n);
    }
    for (int note : {72, 76, 79, 84}) {
        Tone c{.start = 0.46, .length = 1.02, .hz = NoteHz(note), .wave = Wave::SoftSquare, .amp = 0.13,
               .attack = 0.02, .decay = 0.5, .release = 0.3, .vibratoHz = 5, .vibratoSemitones = 0.12};
        c.partials = {{1.0, 0.8}, {2.0, 0.2}};
        t.Add(c);
    }
    t.Add(Tone{.start = 0.46, .length = 0.4, .hz = 120, .hzEnd = 60, .amp = 0.5, .attack = 0.002, .decay = 0.12});
    t.Add(Noise{.start = 0.46, .length = 0.2, .amp = 0.2, .decay = 0.05, .lowpassHz = 3000, .seed = 9});
    Sparkles(t, 0.5, 1.2, 10, 0.12, 77);
    return Finish(t);
}

// Blocks popping: a round bloop with a soft burst.
std::vector<float> CubePressSound() {
    Track t(0.16);
    Tone b{.length = 0.16, .hz = 560, .hzEnd = 190, .amp = 0.8, .attack = 0.002, .decay = 0.05};
    b.partials = {{2.0, 0.2}};
    t.Add(b);
    t.Add(Noise{.length = 0.03, .amp = 0.35, .decay = 0.01, .lowpassHz = 2500, .seed = 11});
    return Finish(t);
}

// A lone block tapped: a low, beating buzz, twice.
std::vector<float> CubePressErrorSound() {
    Track t(0.32);
    for (double at : {0.0, 0.16}) {
        t.Add(Tone{.start = at, .length = 0.13, .hz = 156, .hzEnd = 140, .wave = Wave::SoftSquare, .amp = 0.35,
                   .attack = 0.005, .release = 0.04});
        t.Add(Tone{.start = at, .length = 0.13, .hz = 166, .hzEnd = 150, .wave = Wave::Saw, .amp = 0.15,
                   .attack = 0.005, .release = 0.04});
    }
    return Finish(t);
}

// Ice cracking: two sharp cracks and falling splinters.
std::vector<float> IceBreakSound() {
    Track t(0.45);
    t.Add(Noise{.length = 0.1, .amp = 0.9, .decay = 0.025, .highpassHz = 1500, .seed = 21});
    t.Add(Noise{.start = 0.035, .length = 0.08, .amp = 0.6, .decay = 0.02, .highpassHz = 2500, .seed = 22});
    uint32_t s = 23;
    for (int i = 0; i < 7; ++i) {
        s = s * 1664525u + 1013904223u;
        double r = (s >> 8) / static_cast<double>(1 << 24);
        Tone k{.start = 0.02 + 0.3 * r, .length = 0.12, .hz = 2400 + 2600 * r, .amp = 0.2, .attack = 0.001,
               .decay = 0.03 + 0.04 * r};
        k.partials = {{2.7, 0.3}};
        t.Add(k);
    }
    return Finish(t);
}

// A ball: a springy boing.
std::vector<float> BallSound() {
    Track t(0.4);
    t.Add(Tone{.length = 0.4, .hz = 210, .hzEnd = 290, .amp = 0.7, .attack = 0.004, .decay = 0.14, .release = 0.05,
               .vibratoHz = 14, .vibratoSemitones = 1.4});
    t.Add(Tone{.length = 0.08, .hz = 130, .hzEnd = 60, .amp = 0.5, .attack = 0.002, .decay = 0.03});
    return Finish(t);
}

// A stone: a dull thump with crumbling grit.
std::vector<float> StoneSound() {
    Track t(0.38);
    t.Add(Tone{.length = 0.3, .hz = 110, .hzEnd = 45, .amp = 0.9, .attack = 0.002, .decay = 0.07});
    t.Add(Noise{.length = 0.3, .amp = 0.5, .decay = 0.1, .lowpassHz = 900, .seed = 31});
    for (int i = 0; i < 4; ++i)
        t.Add(Noise{.start = 0.06 + i * 0.055, .length = 0.04, .amp = 0.18, .decay = 0.01, .lowpassHz = 2800,
                    .seed = static_cast<uint32_t>(32 + i)});
    return Finish(t);
}

// An item collected: three quick rising notes.
std::vector<float> CollectableSound() {
    Track t(0.35);
    const int notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        Tone n{.start = i * 0.07, .length = 0.14, .hz = NoteHz(notes[i]), .wave = Wave::Triangle, .amp = 0.5,
               .attack = 0.003, .decay = 0.06};
        n.partials = {{2.0, 0.15}};
        t.Add(n);
    }
    return Finish(t);
}

// A special block awarded: a rising whoosh into chimes.
std::vector<float> BoosterAwardSound() {
    Track t(0.85);
    t.Add(Noise{.length = 0.55, .amp = 0.5, .attack = 0.35, .release = 0.2, .lowpassHz = 500, .lowpassEndHz = 7000,
                .highpassHz = 300, .seed = 41});
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) t.Add(Bell(0.3 + i * 0.07, notes[i], i == 3 ? 0.12 : 0.06, 0.4));
    Sparkles(t, 0.45, 0.7, 5, 0.1, 43);
    return Finish(t);
}

// A boom: a falling low sine, a crack and a rumble.
std::vector<float> BombSound() {
    Track t(1.0);
    t.Add(Tone{.length = 1.0, .hz = 140, .hzEnd = 32, .amp = 1.0, .attack = 0.002, .decay = 0.22, .release = 0.1});
    t.Add(Noise{.length = 1.0, .amp = 0.8, .decay = 0.28, .release = 0.1, .lowpassHz = 700, .lowpassEndHz = 140,
                .seed = 51});
    t.Add(Noise{.length = 0.06, .amp = 0.5, .decay = 0.015, .highpassHz = 800, .seed = 52});
    return Finish(t);
}

// The colour bomb: a shimmering chord sweeping up, with sparkles.
std::vector<float> ColorBombSound() {
    Track t(0.95);
    for (int note : {72, 76, 79, 83}) {
        Tone c{.length = 0.7, .hz = NoteHz(note), .hzEnd = NoteHz(note + 12), .amp = 0.2, .attack = 0.01,
               .decay = 0.3, .release = 0.1, .vibratoHz = 7, .vibratoSemitones = 0.3};
        c.partials = {{2.0, 0.25}};
        t.Add(c);
    }
    t.Add(Noise{.length = 0.4, .amp = 0.22, .attack = 0.05, .decay = 0.12, .highpassHz = 2000, .seed = 61});
    Sparkles(t, 0.15, 0.8, 12, 0.12, 62);
    return Finish(t);
}

// Dynamite: a fizzing fuse, then a heavy boom with crackling debris.
std::vector<float> DynamiteSound() {
    Track t(1.2);
    t.Add(Noise{.length = 0.2, .amp = 0.3, .attack = 0.02, .release = 0.02, .highpassHz = 3000, .seed = 71});
    const double boom = 0.18;
    t.Add(Tone{.start = boom, .length = 1.0, .hz = 120, .hzEnd = 28, .amp = 1.0, .attack = 0.002, .decay = 0.28,
               .release = 0.1});
    t.Add(Noise{.start = boom, .length = 1.0, .amp = 0.9, .decay = 0.32, .release = 0.1, .lowpassHz = 1200,
                .lowpassEndHz = 120, .seed = 72});
    for (int i = 0; i < 6; ++i)
        t.Add(Noise{.start = boom + 0.12 + i * 0.1, .length = 0.03, .amp = 0.2 - i * 0.025, .decay = 0.008,
                    .highpassHz = 1500, .seed = static_cast<uint32_t>(73 + i)});
    return Finish(t);
}

// A goal reached: a fast rising run of bells and a glint.
std::vector<float> ReachedGoalSound() {
    Track t(0.75);
    const int notes[] = {84, 86, 88, 91, 96};
    for (int i = 0; i < 5; ++i) t.Add(Bell(i * 0.06, notes[i], i == 4 ? 0.13 : 0.05, 0.4));
    t.Add(Tone{.start = 0.0, .length = 0.35, .hz = 1000, .hzEnd = 3200, .amp = 0.06, .attack = 0.05, .release = 0.1});
    t.Add(Noise{.start = 0.2, .length = 0.4, .amp = 0.06, .decay = 0.12, .highpassHz = 5000, .seed = 81});
    return Finish(t);
}

// The wheel's tick: a short wooden-plastic click.
std::vector<float> WheelTickSound() {
    Track t(0.05);
    t.Add(Noise{.length = 0.03, .amp = 0.6, .decay = 0.004, .highpassHz = 2000, .seed = 91});
    t.Add(Tone{.length = 0.04, .hz = 2200, .hzEnd = 1600, .amp = 0.5, .attack = 0.0005, .decay = 0.006});
    return Finish(t);
}

// The music: a gentle eight-bar loop at 96 beats a minute (20 s): a soft pad, a plucked
// arpeggio, a round bass, a simple bell tune and a light shaker, in C major
// (C, A minor, F, G, C, A minor, D minor, G). Notes that ring past the end wrap to the start.
constexpr double kBeat = 60.0 / 96;
constexpr double kMusicLength = 32 * kBeat;

std::vector<float> BackgroundMusicSound() {
    Track t(kMusicLength, true);
    const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                              {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
    const int arpOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    // The tune, one entry per beat: a note or 0 for rest.
    const int tune[32] = {76, 0, 79, 0, 76, 0, 72, 0, 77, 0, 76, 74, 72, 0, 74, 0,
                          76, 0, 79, 0, 81, 0, 79, 76, 74, 0, 72, 74, 71, 0, 0, 0};
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * 4 * kBeat;
        for (int note : chords[bar]) {
            Tone pad{.start = at, .length = 4 * kBeat + 0.6, .hz = NoteHz(note), .wave = Wave::Triangle, .amp = 0.07,
                     .attack = 0.35, .release = 0.6};
            t.Add(pad);
        }
        Tone bass{.length = 2 * kBeat, .hz = NoteHz(chords[bar][0] - 12), .amp = 0.28, .attack = 0.01,
                  .decay = 0.35, .release = 0.08};
        bass.partials = {{2.0, 0.25}};
        for (int half = 0; half < 2; ++half) {
            bass.start = at + half * 2 * kBeat;
            t.Add(bass);
        }
        for (int step = 0; step < 8; ++step) {
            Tone pluck{.start = at + step * kBeat / 2, .length = 0.5, .hz = NoteHz(chords[bar][arpOrder[step]] + 12),
                       .amp = 0.1, .attack = 0.003, .decay = 0.16};
            pluck.partials = {{2.0, 0.2}};
            t.Add(pluck);
        }
        for (int beat = 0; beat < 4; ++beat)
            t.Add(Noise{.start = at + (beat + 0.5) * kBeat, .length = 0.06, .amp = 0.035, .decay = 0.015,
                        .highpassHz = 6000, .seed = static_cast<uint32_t>(100 + bar * 4 + beat)});
    }
    for (int beat = 0; beat < 32; ++beat)
        if (tune[beat]) t.Add(Bell(beat * kBeat, tune[beat], 0.22, 0.16));
    t.Normalise(kMusicPeak);
    return t.Take();
}

struct ClipDef {
    std::string_view name;
    double length;
    std::vector<float> (*make)();
};

const ClipDef kClips[] = {
    {kButton, 0.09, ButtonSound},
    {kBuyPopButton, 0.32, BuyPopButtonSound},
    {kCoinsPopButton, 0.5, CoinsPopButtonSound},
    {kWin, 1.5, WinSound},
    {kCubePress, 0.16, CubePressSound},
    {kCubePressError, 0.32, CubePressErrorSound},
    {kIceBreak, 0.45, IceBreakSound},
    {kBall, 0.4, BallSound},
    {kStone, 0.38, StoneSound},
    {kCollectable, 0.35, CollectableSound},
    {kBoosterAward, 0.85, BoosterAwardSound},
    {kBomb, 1.0, BombSound},
    {kColorBomb, 0.95, ColorBombSound},
    {kDynamite, 1.2, DynamiteSound},
    {kReachedGoal, 0.75, ReachedGoalSound},
    {kWheelTick, 0.05, WheelTickSound},
    {kBackgroundMusic, kMusicLength, BackgroundMusicSound},
};

}  // namespace

Engine::Result<void> RegisterGameSounds() {
    for (const ClipDef& def : kClips) Engine::AudioClips::Unregister(def.name);
    std::string failures;
    for (const ClipDef& def : kClips) {
        auto clip = Engine::AudioClip::Lazy(std::string(def.name), def.length, kSampleRate, def.make);
        if (auto added = Engine::AudioClips::Register(std::move(clip)); !added) failures += added.error() + "; ";
    }
    if (!failures.empty()) return Engine::Err(failures);
    return Engine::Ok();
}

}  // namespace Game::Sound
