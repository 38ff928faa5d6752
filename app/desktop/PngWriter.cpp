/*
 * Saves and loads RGBA pictures as PNG files through libpng's simplified API. Both directions
 * report failure through the return value and `error`, and release the png_image on failure so
 * that nothing libpng allocated is left behind.
 */
#include "desktop/PngWriter.h"

#include <png.h>

#include <cstring>

namespace bullride::desktop {

using render::Image;

bool writePng(const std::string& path, const Image& image, std::string& error) {
    // libpng gets a bare pointer with no length, so the buffer must hold exactly four bytes a
    // pixel: 3 by 2 needs 24. The cast comes first so that the product is not formed in int.
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Quick rather than small: a capture is written while the player waits (or a tool does),
    // and costs a quarter of the time at a slightly bigger file.
    png.flags = PNG_IMAGE_FLAG_FAST;
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr);
    if (!ok) {
        error = png.message[0] ? png.message : "cannot write the file";
        png_image_free(&png);
        return false;
    }
    png_image_free(&png);
    return true;
}

std::optional<Image> readPng(const std::string& path, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message[0] ? png.message : "cannot read the file";
        png_image_free(&png);
        return std::nullopt;
    }
    // Set between the two read calls: the first fills in the size, the second converts whatever
    // the file holds to this format.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = png.message[0] ? png.message : "cannot decode the file";
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

} // namespace bullride::desktop
