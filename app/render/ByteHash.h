#pragma once

#include <cstddef>
#include <cstdint>

namespace bullride::render {

// FNV-1a over the bytes of what a kept picture was drawn from: equal bytes, the same picture.
struct ByteHash {
    std::uint64_t value = 1469598103934665603ull;
    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
};

} // namespace bullride::render
