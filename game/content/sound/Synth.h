#pragma once
// A small synthesiser for the game's sounds: tones (sine, triangle, soft square, saw) with pitch
// glides, vibrato, bell-like partials and an attack / decay / release envelope, and noise bursts
// through simple low- and high-pass filters, mixed into a mono track. A looping track wraps what
// runs past its end back to its start, so the loop has no seam.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Game::Sound {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, SoftSquare, Saw };

// The frequency of a MIDI note number (60 is middle C, 69 is A 440).
double NoteHz(int midiNote);

struct Tone {
    double start = 0;        // seconds into the track
    double length = 0.2;     // seconds until the release has ended
    double hz = 440;
    double hzEnd = 0;        // glides exponentially to this by the end (0: no glide)
    Wave wave = Wave::Sine;
    double amp = 0.5;
    double attack = 0.004;   // seconds
    double decay = 0;        // time constant of an exponential fall after the attack (0: none)
    double release = 0.02;   // linear fade at the end of the length
    double vibratoHz = 0, vibratoSemitones = 0;
    std::vector<std::pair<double, double>> partials = {};  // extra sine partials: frequency ratio, amplitude
};

struct Noise {
    double start = 0, length = 0.1;
    double amp = 0.5;
    double attack = 0.001, decay = 0, release = 0.01;
    double lowpassHz = 0, lowpassEndHz = 0;  // 0: open; the cut-off glides to the end value
    double highpassHz = 0;
    uint32_t seed = 1;
};

class Track {
public:
    explicit Track(double seconds, bool loop = false, int rate = kSampleRate);
    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales so that the loudest sample reaches `peak`.
    void Normalise(float peak);
    // Fades the last seconds to silence (a one-shot ends without a click).
    void FadeOut(double seconds);
    int rate() const { return rate_; }
    std::vector<float> Take() { return std::move(samples_); }

private:
    void Put(long index, float value);
    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace Game::Sound
