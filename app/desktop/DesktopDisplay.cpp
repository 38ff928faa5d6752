/*
 * Holds the game's requests for a new window size or a screen capture until the frame is over,
 * then carries them out through two callbacks passed in by the caller. requestResolution() and
 * captureScreen() check and store; afterFrame() writes the waiting captures, then resizes.
 * Captures are scaled from the size given to setSize(), so that has to be current before
 * afterFrame() runs.
 */
#include "desktop/DesktopDisplay.h"

#include "base/Log.h"
#include "desktop/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bullride::desktop {

using render::Image;

std::string captureFolderFrom(const char* xdgPicturesDir, const char* home) {
    namespace fs = std::filesystem;
    // A relative value counts as unset: with XDG_PICTURES_DIR=pics and HOME=/home/a the result is
    // /home/a/Pictures/bullride.
    if (xdgPicturesDir && *xdgPicturesDir && fs::path(xdgPicturesDir).is_absolute())
        return (fs::path(xdgPicturesDir) / "bullride").string();
    if (home && *home)
        return (fs::path(home) / "Pictures" / "bullride").string();
    return (fs::path(".") / "bullride").string();
}

std::string defaultCaptureFolder() {
    return captureFolderFrom(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"));
}

bool isPlainCaptureName(std::string_view name) {
    // The shortest name that passes has five characters, as in "a.png". Testing the length first
    // also keeps front() and substr() away from an empty name.
    if (name.size() < 5 || name.size() > 200 || name.front() == '.')
        return false;
    if (name.substr(name.size() - 4) != ".png")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

DesktopDisplay::DesktopDisplay(Log& log, std::string folder)
    : log_(log), folder_(std::move(folder)) {}

void DesktopDisplay::requestResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log_.warning("window size " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused");
        return;
    }
    // A second request in the same frame replaces the first. lastRequest_ keeps its value when
    // afterFrame() clears resolution_.
    resolution_ = RecordingDisplay::ResolutionRequest{width, height, fullScreen};
    lastRequest_ = resolution_;
}

void DesktopDisplay::captureScreen(const std::string& fileName, int superSize) {
    if (!isPlainCaptureName(fileName)) {
        log_.warning("capture name refused: \"" + fileName + "\" is not a plain .png file name");
        return;
    }
    captures_.push_back({fileName, std::clamp(superSize, 1, kMaxSuperSize)});
}

void DesktopDisplay::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void DesktopDisplay::afterFrame(const Resize& resize, const Draw& draw) {
    // Captures first: they show the frame the key was pressed in, at the size it had.
    std::vector<Pending> captures = std::move(captures_);
    // The standard leaves a moved-from vector's contents unspecified, so it is emptied before new
    // requests are added.
    captures_.clear();
    for (const Pending& c : captures) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(folder_, ec);
        const std::string path = (fs::path(folder_) / c.fileName).string();
        std::string error;
        std::optional<Image> image = draw(width_ * c.superSize, height_ * c.superSize, error);
        if (image && writePng(path, *image, error)) {
            written_.push_back(path);
            log_.info("screen captured to " + path);
        } else {
            log_.warning("screen capture " + path + " not written: " + error);
        }
    }
    if (resolution_) {
        // Copied and cleared before the call, so a request made from inside resize() waits for the
        // next frame instead of being wiped.
        const auto r = *resolution_;
        resolution_.reset();
        if (resize)
            resize(r.width, r.height, r.fullScreen);
    }
}

} // namespace bullride::desktop
