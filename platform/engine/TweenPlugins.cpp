/*
 * Turns shake, punch and jump tweens into positions. ShakePath and PunchPath lay out offsets at
 * equal spacing with zero at both ends. OffsetPathPlugin::Apply finds the two offsets around the
 * eased fraction, blends them and adds the captured start. JumpPlugin::Apply needs no list and
 * works out a straight move plus a parabola along y. Both Apply methods build on the start read by
 * Capture, so Capture has to come first.
 */
#include "platform/engine/TweenPlugins.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"

namespace Engine {

namespace {

int SwingCount(float duration, float vibrato) {
    // A duration of 0.5 at a vibrato of 10 gives 5 swings. Negative input counts as zero and ends
    // up as the minimum of one.
    const double n = std::round(static_cast<double>(std::max(0.0f, vibrato)) * std::max(0.0f, duration));
    // At least one oscillation, and a bound that keeps a runaway vibrato from eating memory.
    return static_cast<int>(std::clamp(n, 1.0, 10000.0));
}

// Rotates v by `degrees` about a unit axis perpendicular to it.
Vec3 RotateAbout(Vec3 v, Vec3 axis, float degrees) {
    const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    // With v perpendicular to the axis, the term of the rotation formula along the axis is zero,
    // so cosine and cross product are enough.
    const Vec3 cross{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x};
    return v * c + cross * s;
}

// Directions of a shake, limited to the axes that move.
class ShakeDirections {
public:
    ShakeDirections(Vec3 strength, float randomness) : randomness_(std::clamp(randomness, 0.0f, 180.0f)) {
        const float s[3] = {strength.x, strength.y, strength.z};
        // Packs the moving axes to the front: strength {0, 2, 3} gives axes_ {1, 2} and count_ 2.
        for (int i = 0; i < 3; ++i)
            if (s[i] != 0.0f) axes_[count_++] = i;
    }

    Vec3 First() {
        if (count_ == 1) {
            dir_ = Axis(0, Random::value() < 0.5f ? -1.0f : 1.0f);
        } else if (count_ == 2) {
            angle_ = Random::Range(0.0f, 360.0f);
            dir_ = Plane(angle_);
        } else if (count_ == 3) {
            // An even z and an even angle spread directions evenly over the sphere. The max keeps
            // rounding from handing sqrt a negative number.
            const float z = Random::Range(-1.0f, 1.0f), a = Random::Range(0.0f, 360.0f) * kDeg2Rad;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir_ = {r * std::cos(a), r * std::sin(a), z};
        }
        return dir_;
    }

    // The way back, turned by up to `randomness` degrees.
    Vec3 Next() {
        const float turn = Random::Range(-randomness_, randomness_);
        if (count_ == 1) {
            dir_ = -dir_;
        } else if (count_ == 2) {
            // From 30 degrees with a turn of 20 the next direction is 230.
            angle_ += 180.0f + turn;
            dir_ = Plane(angle_);
        } else if (count_ == 3) {
            const Vec3 back = -dir_;
            // Any axis perpendicular to the way back, chosen at random.
            Vec3 helper = std::fabs(back.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            // The helper is never nearly parallel to `back`, so this cross product has a usable
            // length to normalise.
            Vec3 p{back.y * helper.z - back.z * helper.y, back.z * helper.x - back.x * helper.z,
                   back.x * helper.y - back.y * helper.x};
            p = RotateAbout(p.Normalized(), back, Random::Range(0.0f, 360.0f));
            dir_ = RotateAbout(back, p.Normalized(), turn).Normalized();
        }
        return dir_;
    }

private:
    Vec3 Axis(int which, float v) const {
        Vec3 out;
        (axes_[which] == 0 ? out.x : axes_[which] == 1 ? out.y : out.z) = v;
        return out;
    }
    Vec3 Plane(float degrees) const {
        const float a = degrees * kDeg2Rad;
        return Axis(0, std::cos(a)) + Axis(1, std::sin(a));
    }

    int axes_[3] = {0, 0, 0};
    int count_ = 0;
    float randomness_;
    float angle_ = 0;
    Vec3 dir_{};
};

}  // namespace

void OffsetPathPlugin::Apply(float eased, float) {
    if (path_.empty()) return setter_(start_);
    const float e = std::clamp(eased, 0.0f, 1.0f);
    if (e >= 1.0f || path_.size() == 1) return setter_(start_ + path_.back());
    const float x = e * static_cast<float>(path_.size() - 1);
    // For 6 waypoints and e = 0.5, x is 2.5, so i is 2 and f is 0.5. The min keeps i + 1 inside
    // the list.
    const size_t i = std::min(static_cast<size_t>(x), path_.size() - 2);
    const float f = x - static_cast<float>(i);
    setter_(start_ + Vec3::Lerp(path_[i], path_[i + 1], f));
}

std::vector<Vec3> OffsetPathPlugin::ShakePath(float duration, Vec3 strength, float vibrato, float randomness,
                                              bool fadeOut) {
    const int extremes = 2 * SwingCount(duration, vibrato);
    std::vector<Vec3> path(extremes + 2);  // starts and ends on the start value
    ShakeDirections dirs(strength, randomness);
    for (int k = 1; k <= extremes; ++k) {
        const Vec3 d = k == 1 ? dirs.First() : dirs.Next();
        // With 4 extremes the strengths are 1, 0.75, 0.5 and 0.25, and the last waypoint brings 0.
        const float amp = fadeOut ? 1.0f - static_cast<float>(k - 1) / extremes : 1.0f;
        path[k] = Vec3::Scale(d, strength) * amp;
    }
    return path;
}

std::vector<Vec3> OffsetPathPlugin::PunchPath(float duration, Vec3 punch, float vibrato, float elasticity) {
    const int extremes = 2 * SwingCount(duration, vibrato);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec3> path(extremes + 2);
    for (int k = 1; k <= extremes; ++k) {
        const float amp = 1.0f - static_cast<float>(k - 1) / extremes;
        // With 4 extremes and elasticity 0.5 the factors are 1, -0.375, 0.5 and -0.125.
        path[k] = k % 2 == 1 ? punch * amp : punch * (-amp * back);
    }
    return path;
}

void JumpPlugin::Apply(float eased, float passes) {
    // The straight move uses the unclamped fraction, so an overshooting ease carries past the end,
    // while the hops below use a clamped one.
    Vec3 at = start_ + (end_ - start_) * (passes + eased);
    const float e = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(jumps_);
    const float f = e - std::floor(e);
    // The parabola is 0 at f = 0 and 1 at f = 0.5. With 2 jumps, eased 0.25 is the top of the
    // first hop, and eased 1 gives f = 0, back on the line.
    at.y += height_ * 4.0f * f * (1.0f - f);
    setter_(at);
}

}  // namespace Engine
