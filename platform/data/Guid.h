#pragma once
// Random identifiers (version 4), written as 8-4-4-4-12 lower-case hex digits.
#include <array>
#include <cstdint>
#include <string>

namespace Engine {

class Guid {
public:
    Guid() = default;  // all zeros
    static Guid NewGuid();

    std::string ToString() const;
    bool IsEmpty() const;
    const std::array<uint8_t, 16>& Bytes() const { return bytes_; }
    bool operator==(const Guid&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace Engine
