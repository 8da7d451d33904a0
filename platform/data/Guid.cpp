/*
 * Draws sixteen random bytes from the kernel, or from std::random_device if that fails, and stamps
 * the version and variant bits over them.
 */
#include "platform/data/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace Engine {

Guid Guid::NewGuid() {
    Guid g;
    size_t filled = 0;
    while (filled < g.bytes_.size()) {
        // May return fewer bytes than asked, so the next call continues after those already
        // filled.
        ssize_t n = getrandom(g.bytes_.data() + filled, g.bytes_.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        filled += static_cast<size_t>(n);
    }
    if (filled < g.bytes_.size()) {
        std::random_device device;
        for (uint8_t& b : g.bytes_) b = static_cast<uint8_t>(device());
    }
    // Comes after both ways of filling, which would overwrite these bits: 0xAB becomes 0x4B.
    g.bytes_[6] = static_cast<uint8_t>((g.bytes_[6] & 0x0F) | 0x40);  // version 4
    g.bytes_[8] = static_cast<uint8_t>((g.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return g;
}

std::string Guid::ToString() const {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // 32 digits and 4 hyphens.
    out.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[bytes_[i] >> 4]);
        out.push_back(hex[bytes_[i] & 15]);
    }
    return out;
}

// False for every NewGuid result, whose byte 6 is at least 0x40.
bool Guid::IsEmpty() const {
    for (uint8_t b : bytes_)
        if (b != 0) return false;
    return true;
}

}  // namespace Engine
