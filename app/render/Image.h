/*
 * Holds a picture in CPU memory as packed bytes, four to a pixel, with at and set sharing one
 * offset calculation.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bullride::render {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// An RGBA picture, top row first, as files store it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    Image() = default;
    // Widening before the multiplication keeps large sizes from overflowing int. The zero fill
    // makes a new picture fully transparent.
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Coordinates are not checked here or in set; they must satisfy inside().
    Rgba at(int x, int y) const {
        const std::uint8_t* p = &pixels[index(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Rgba c) {
        std::uint8_t* p = &pixels[index(x, y)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

private:
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               4;
    }
};

} // namespace bullride::render
