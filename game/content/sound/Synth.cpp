/*
 * Synthesises mono sound by adding tones and noise bursts, sample by sample, into one float
 * buffer. Each Add turns seconds into sample counts, shapes its own signal and hands every value
 * to Put, which alone decides what happens outside the buffer. Sums may pass 1.0 while mixing, so
 * Normalise belongs after the last Add. Take moves the buffer out, so it comes last.
 */
#include "game/content/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game::Sound {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A sine of a phase in turns (0..1) from a table with linear interpolation: far quicker than
// std::sin, and cleaner than the ear can tell (the error is below -100 dB).
double SineTurns(double turns) {
    constexpr int kSize = 4096;
    // The table has one entry more than a turn needs, so that i + 1 can still be read when i is
    // 4095.
    static const std::vector<double> table = [] {
        std::vector<double> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[i] = std::sin(kTwoPi * i / kSize);
        return t;
    }();
    const double x = (turns - std::floor(turns)) * kSize;
    const int i = static_cast<int>(x);
    const double f = x - i;
    return table[i] + (table[i + 1] - table[i]) * f;
}

double Oscillator(Wave wave, double phase) {  // phase in turns
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return SineTurns(p);
        case Wave::Triangle: return 1 - 4 * std::fabs(p - 0.5);
        // Dividing by tanh(3) brings the flattened peaks back to exactly 1 and -1.
        case Wave::SoftSquare: return std::tanh(3 * SineTurns(p)) / std::tanh(3.0);
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// Shapes noise only; tones compute theirs incrementally. The factors multiply, so a release longer
// than the sound lowers its start too: length 0.006 with release 0.01 begins from 0.6.
double Envelope(double t, double length, double attack, double decay, double release) {
    double e = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0 && t > attack) e *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > length - release) e *= std::max(0.0, (length - t) / release);
    return e;
}

}  // namespace

double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Track::Track(double seconds, bool loop, int rate)
    : rate_(rate), loop_(loop), samples_(static_cast<size_t>(std::llround(seconds * rate)), 0.0f) {}

void Track::Put(long index, float value) {
    const long n = static_cast<long>(samples_.size());
    // An empty track must leave here, or the modulo below would divide by zero.
    if (n == 0) return;
    if (loop_) {
        index %= n;
        // The remainder keeps the sign of a negative index: with n = 100, -3 stays -3 and becomes
        // 97.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

void Track::Add(const Tone& tone) {
    const long first = std::lround(tone.start * rate_);
    const long count = std::lround(tone.length * rate_);
    // Glide and decay run as per-sample factors, so a steady note costs a sine or two per sample.
    const double glideStep = tone.hzEnd > 0 ? std::exp(std::log(tone.hzEnd / tone.hz) / std::max(1L, count)) : 1.0;
    // Multiplied in once per sample, this falls to 1/e after `decay` seconds.
    const double decayStep = tone.decay > 0 ? std::exp(-1.0 / (tone.decay * rate_)) : 1.0;
    const long attackEnd = std::lround(tone.attack * rate_);
    const long releaseStart = count - std::lround(tone.release * rate_);
    double hz = tone.hz, decay = 1, phase = 0;
    // Phases are kept within one turn (sines of small angles are the quick ones), one per partial.
    std::vector<double> partialPhase(tone.partials.size(), 0.0);
    for (long i = 0; i < count; ++i) {
        double step = hz;
        if (tone.vibratoHz > 0) {
            const double t = static_cast<double>(i) / rate_;
            step *= std::exp2(tone.vibratoSemitones / 12 * SineTurns(tone.vibratoHz * t));
        }
        step /= rate_;
        // Adding up steps, instead of computing hz * t, keeps the wave continuous while the pitch
        // moves.
        phase += step;
        phase -= std::floor(phase);
        hz *= glideStep;
        double v = Oscillator(tone.wave, phase);
        for (size_t k = 0; k < tone.partials.size(); ++k) {
            double& p = partialPhase[k];
            // Partials share the vibrato and glide through `step`, so their ratios to the main
            // tone hold.
            p += step * tone.partials[k].first;
            p -= std::floor(p);
            v += tone.partials[k].second * SineTurns(p);
        }
        double e = decay;
        // The decay factor stays 1 until the attack ends, so the fall starts from full level. A
        // zero attack never reaches the division.
        if (i < attackEnd) e *= static_cast<double>(i) / attackEnd;
        else decay *= decayStep;
        if (i >= releaseStart && count > releaseStart) e *= static_cast<double>(count - i) / (count - releaseStart);
        Put(first + i, static_cast<float>(v * tone.amp * e));
    }
}

void Track::Add(const Noise& noise) {
    const long first = std::lround(noise.start * rate_);
    const long count = std::lround(noise.length * rate_);
    // Zero would stay zero through the xorshift below, giving a constant instead of noise.
    uint32_t state = noise.seed ? noise.seed : 1;
    double low = 0, lowForHigh = 0;
    const bool sweeping = noise.lowpassHz > 0 && noise.lowpassEndHz > 0;
    double lowK = 1 - std::exp(-kTwoPi * noise.lowpassHz / rate_);
    const double highK = 1 - std::exp(-kTwoPi * noise.highpassHz / rate_);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits map to -1 up to just under 1.
        double v = (state & 0xffffff) / static_cast<double>(0x800000) - 1.0;
        if (noise.lowpassHz > 0) {
            if (sweeping) lowK = 1 - std::exp(-kTwoPi * noise.lowpassHz *
                                              std::pow(noise.lowpassEndHz / noise.lowpassHz, t / noise.length) / rate_);
            low += lowK * (v - low);
            v = low;
        }
        if (noise.highpassHz > 0) {
            // Tracks the low part of the signal; subtracting it leaves the high part.
            lowForHigh += highK * (v - lowForHigh);
            v -= lowForHigh;
        }
        Put(first + i,
            static_cast<float>(v * noise.amp * Envelope(t, noise.length, noise.attack, noise.decay, noise.release)));
    }
}

void Track::Normalise(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent track has no peak to scale by and stays as it is.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& s : samples_) s *= k;
}

void Track::FadeOut(double seconds) {
    const size_t n = samples_.size();
    const size_t count = std::min(n, static_cast<size_t>(std::llround(seconds * rate_)));
    // Counts back from the end: with count 4, the last samples are scaled by 0.75, 0.5, 0.25 and
    // 0.
    for (size_t i = 0; i < count; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / count;
}

}  // namespace Game::Sound
