#pragma once
// Small helpers for writing the game's vector art as SVG text: numbers, documents, gradients and
// the few shapes the pieces share (stars, hearts, rounded polygons). Every picture is one SVG
// document whose view box is its size in phone pixels; the registry rasterises it at the
// profile's resolution.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Game::Art {

// A colour family of the palette: highlight, body, shade and the darker outline.
struct Hue {
    const char* light;
    const char* base;
    const char* dark;
    const char* outline;
};

// The palette's six block colours and the shared tones.
namespace Palette {
inline constexpr Hue Blue{"#A8D6FF", "#3F8FF5", "#1F58C8", "#12307A"};
inline constexpr Hue Green{"#B4F27C", "#45C237", "#228A22", "#12521A"};
inline constexpr Hue Orange{"#FFD886", "#FF9A22", "#D8620C", "#7E3606"};
inline constexpr Hue Purple{"#DDB2FF", "#A35CEB", "#6A2FB2", "#3C1878"};
inline constexpr Hue Red{"#FFA394", "#F0453E", "#B41F28", "#6C0E16"};
inline constexpr Hue Yellow{"#FFF6A8", "#FFD526", "#E09E00", "#7E5200"};
inline constexpr Hue Gold{"#FFF0A0", "#FFC21A", "#D88A00", "#7A4600"};
inline constexpr Hue Grey{"#E4E8EF", "#A4ABB8", "#6C7482", "#343A46"};
inline constexpr Hue Ice{"#F2FDFF", "#BFEFFF", "#7FCBEA", "#3E8DB8"};
inline constexpr Hue Violet{"#9D90FF", "#6A5AE6", "#4536B8", "#241A6E"};
inline constexpr Hue Cream{"#FFFBF2", "#FFF0D6", "#F2D6A8", "#B48A58"};
}  // namespace Palette

// A number as short SVG text ("12", "3.5").
std::string N(double v);

// An SVG document of w x h view-box units (phone pixels) with the given definitions and body.
// `aspect` is the preserveAspectRatio value (full-screen pictures use "xMidYMid slice").
std::string Document(double w, double h, const std::string& defs, const std::string& body,
                     const char* aspect = "xMidYMid meet");

struct Stop {
    double offset;
    const char* colour;
    double opacity = 1;
};
// Gradients in the box of the shape that uses them (0..1); x1,y1 -> x2,y2 for linear ones.
std::string LinearGradient(const std::string& id, double x1, double y1, double x2, double y2,
                           std::initializer_list<Stop> stops);
std::string RadialGradient(const std::string& id, double cx, double cy, double r, std::initializer_list<Stop> stops,
                           double fx = -1, double fy = -1);
// A white gloss fading downward from `top` opacity, for the shine on buttons, coins and badges.
std::string Gloss(const std::string& id = "gloss", double top = 0.75);
// The classic body shading of a hue: highlight at the top, body, shade at the bottom.
std::string BodyGradient(const std::string& id, const Hue& hue);

// Paths.
std::string CirclePath(double cx, double cy, double r);
std::string StarPath(double cx, double cy, double outer, double inner, int points = 5, double rotationDeg = 0);
std::string HeartPath(double cx, double cy, double size);  // size: about the heart's width
std::string RoundedRectPath(double x, double y, double w, double h, double r);

// A deterministic random sequence for scenery (stars in a night sky, berries on a bush).
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed ? seed : 1) {}
    double Next();  // 0..1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

}  // namespace Game::Art
