#pragma once

// What the fuzz targets share. Each target is one LLVMFuzzerTestOneInput; a failed promise
// aborts, so that libFuzzer (or the corpus replay) keeps the input that broke it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace bullride::fuzz {

[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Takes the input apart front to back; reads past the end give zeros and empty parts.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size)
        : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? static_cast<std::uint8_t>(data_[pos_++]) : 0; }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return v;
    }
    std::uint64_t u64() { return u32() | static_cast<std::uint64_t>(u32()) << 32; }
    // A part of `length` bytes, cut short at the end of the input.
    std::string_view part(std::size_t length) {
        length = std::min(length, size_ - pos_);
        std::string_view out(data_ + pos_, length);
        pos_ += length;
        return out;
    }
    std::string_view rest() { return part(size_ - pos_); }

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace bullride::fuzz
