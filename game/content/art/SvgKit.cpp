/*
 * Writes SVG as plain strings: shape and gradient helpers return fragments, and Document wraps
 * them in one svg element. Coordinates pass through N, which keeps the text short. Path helpers
 * return only the data for a d attribute, while gradient helpers return elements for the defs
 * argument, to be used as url(#id) with the same id. Text is inserted as given, so ids and colours
 * must already be valid inside an attribute. Scatter stands apart and yields repeatable numbers
 * from its seed.
 */
#include "game/content/art/SvgKit.h"

#include <cmath>
#include <cstdio>

namespace Game::Art {

std::string N(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    // The format prints a point and two decimals, so stripping zeros cannot eat into the whole
    // part: 100 goes from 100.00 to 100, and 3.5 from 3.50 to 3.5.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // -0.001 prints as -0.00 and is stripped to -0.
    if (s == "-0") s = "0";
    return s;
}

std::string Document(double w, double h, const std::string& defs, const std::string& body, const char* aspect) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(w) + "\" height=\"" + N(h) +
                      "\" viewBox=\"0 0 " + N(w) + " " + N(h) + "\" preserveAspectRatio=\"" + aspect + "\">";
    if (!defs.empty()) out += "<defs>" + defs + "</defs>";
    out += body;
    out += "</svg>";
    return out;
}

namespace {
std::string Stops(std::initializer_list<Stop> stops) {
    std::string out;
    for (const Stop& s : stops) {
        out += "<stop offset=\"" + N(s.offset) + "\" stop-color=\"" + s.colour + "\"";
        if (s.opacity < 1) out += " stop-opacity=\"" + N(s.opacity) + "\"";
        out += "/>";
    }
    return out;
}
}  // namespace

std::string LinearGradient(const std::string& id, double x1, double y1, double x2, double y2,
                           std::initializer_list<Stop> stops) {
    return "<linearGradient id=\"" + id + "\" x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" +
           N(y2) + "\">" + Stops(stops) + "</linearGradient>";
}

std::string RadialGradient(const std::string& id, double cx, double cy, double r, std::initializer_list<Stop> stops,
                           double fx, double fy) {
    std::string out = "<radialGradient id=\"" + id + "\" cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\"";
    // A negative fx, the default, leaves the focal point at the centre; fy is not tested, so pass
    // both.
    if (fx >= 0) out += " fx=\"" + N(fx) + "\" fy=\"" + N(fy) + "\"";
    return out + ">" + Stops(stops) + "</radialGradient>";
}

std::string Gloss(const std::string& id, double top) {
    return LinearGradient(id, 0, 0, 0, 1, {{0, "#FFFFFF", top}, {1, "#FFFFFF", 0}});
}

std::string BodyGradient(const std::string& id, const Hue& hue) {
    return LinearGradient(id, 0, 0, 0, 1, {{0, hue.light}, {0.42, hue.base}, {1, hue.dark}});
}

std::string CirclePath(double cx, double cy, double r) {
    // Two half circles, because an SVG arc whose start and end coincide draws nothing.
    return "M " + N(cx - r) + " " + N(cy) + " A " + N(r) + " " + N(r) + " 0 1 0 " + N(cx + r) + " " + N(cy) + " A " +
           N(r) + " " + N(r) + " 0 1 0 " + N(cx - r) + " " + N(cy) + " Z";
}

std::string StarPath(double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    std::string d;
    const double step = M_PI / points;
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        // Starts at the top, since y grows downward; five points give ten vertices 36 degrees
        // apart, outer and inner in turn.
        double a = -M_PI / 2 + i * step + rotationDeg * M_PI / 180;
        d += (i == 0 ? "M " : " L ") + N(cx + r * std::cos(a)) + " " + N(cy + r * std::sin(a));
    }
    return d + " Z";
}

std::string HeartPath(double cx, double cy, double size) {
    // Drawn on a 100-wide heart centred on (cx, cy), then scaled.
    const double k = size / 100;
    auto P = [&](double x, double y) { return N(cx + x * k) + " " + N(cy + y * k); };
    return "M " + P(0, 40) + " C " + P(-30, 20) + " " + P(-52, 2) + " " + P(-50, -18) + " C " + P(-48, -40) + " " +
           P(-16, -48) + " " + P(0, -24) + " C " + P(16, -48) + " " + P(48, -40) + " " + P(50, -18) + " C " +
           P(52, 2) + " " + P(30, 20) + " " + P(0, 40) + " Z";
}

std::string RoundedRectPath(double x, double y, double w, double h, double r) {
    // The radius must not exceed half of either side, or the straight runs turn back on
    // themselves.
    return "M " + N(x + r) + " " + N(y) + " H " + N(x + w - r) + " A " + N(r) + " " + N(r) + " 0 0 1 " + N(x + w) +
           " " + N(y + r) + " V " + N(y + h - r) + " A " + N(r) + " " + N(r) + " 0 0 1 " + N(x + w - r) + " " +
           N(y + h) + " H " + N(x + r) + " A " + N(r) + " " + N(r) + " 0 0 1 " + N(x) + " " + N(y + h - r) + " V " +
           N(y + r) + " A " + N(r) + " " + N(r) + " 0 0 1 " + N(x + r) + " " + N(y) + " Z";
}

double Scatter::Next() {
    // xorshift32: plenty for placing scenery, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits over 2^24 give 0 up to but not including 1.
    return (state_ & 0xffffff) / static_cast<double>(0x1000000);
}

}  // namespace Game::Art
