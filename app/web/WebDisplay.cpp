/*
 * Takes capture requests and carries them out after a frame: captureScreen checks and queues the
 * name, then afterFrame draws each at a multiple of the canvas size and writes the PNG. A failed
 * capture is logged and the rest go on.
 */
#include "web/WebDisplay.h"

#include "base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

namespace bullride::web {

namespace {
bool isPlainPngName(const std::string& name) {
    // Five characters is the shortest name, as in a.png. No slash is allowed, so the name cannot
    // lead out of /captures; shot.PNG is refused because the ending is compared exactly.
    if (name.size() < 5 || name.size() > 200 || name.front() == '.' ||
        name.substr(name.size() - 4) != ".png")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}
} // namespace

bool writePng(const std::string& path, const render::Image& image, std::string& error) {
    if (image.empty()) {
        error = "nothing was drawn";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void WebDisplay::requestResolution(int width, int height, bool) {
    log_.info("window size " + std::to_string(width) + " x " + std::to_string(height) +
              " left: a page fills its screen");
}

void WebDisplay::captureScreen(const std::string& fileName, int superSize) {
    if (!isPlainPngName(fileName)) {
        log_.warning("capture name refused: \"" + fileName + "\" is not a plain .png file name");
        return;
    }
    captures_.emplace_back(fileName, std::clamp(superSize, 1, 4));
}

void WebDisplay::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void WebDisplay::afterFrame(const Draw& draw) {
    // Taken off the queue first, so a capture asked for while drawing waits for the next call
    // instead of changing the list being walked.
    auto captures = std::move(captures_);
    captures_.clear();
    for (const auto& [name, superSize] : captures) {
        std::error_code ec;
        std::filesystem::create_directories("/captures", ec);
        const std::string path = "/captures/" + name;
        std::string error;
        // A superSize of 2 on a 540 x 960 canvas draws 1080 x 1920; error then holds the reason
        // from whichever of drawing and writing failed.
        std::optional<render::Image> image = draw(width_ * superSize, height_ * superSize, error);
        if (image && writePng(path, *image, error)) {
            written_.push_back(path);
            log_.info("screen captured to " + path);
        } else {
            log_.warning("screen capture " + path + " not written: " + error);
        }
    }
}

} // namespace bullride::web
