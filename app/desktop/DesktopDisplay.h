#pragma once

#include "engine/Display.h"
#include "render/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {
class Log;
}

namespace bullride::desktop {

using render::Image;

// Where captures go: $XDG_PICTURES_DIR/bullride when that is an absolute path, else
// $HOME/Pictures/bullride, else ./bullride (null or empty counts as unset).
std::string captureFolderFrom(const char* xdgPicturesDir, const char* home);
std::string defaultCaptureFolder();

// A capture's name is a plain file name: letters, digits, '-', '_' and '.', not starting
// with a dot, ending in ".png". Anything that could name another folder is refused.
bool isPlainCaptureName(std::string_view name);

// The desktop window as the game sees it. Requests wait for the end of the frame: then the
// window is resized and each capture drawn and written into the capture folder.
class DesktopDisplay : public Display {
public:
    using Resize = std::function<void(int width, int height, bool fullScreen)>;
    using Draw = std::function<std::optional<Image>(int width, int height, std::string& error)>;

    DesktopDisplay(Log& log, std::string folder);

    void requestResolution(int width, int height, bool fullScreen) override;
    void captureScreen(const std::string& fileName, int superSize) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    // The drawable size as the window reports it, kept up to date every frame.
    void setSize(int width, int height);
    // After the frame: every capture in order, then the last resolution request.
    void afterFrame(const Resize& resize, const Draw& draw);

    const std::string& folder() const { return folder_; }
    // The last window size the game asked for, as asked (the window may have been fitted).
    std::optional<RecordingDisplay::ResolutionRequest> lastRequest() const { return lastRequest_; }
    // Paths written so far.
    const std::vector<std::string>& written() const { return written_; }

    static constexpr int kMaxSuperSize = 4;

private:
    struct Pending {
        std::string fileName;
        int superSize;
    };
    Log& log_;
    std::string folder_;
    int width_ = 540;
    int height_ = 960;
    std::optional<RecordingDisplay::ResolutionRequest> resolution_, lastRequest_;
    std::vector<Pending> captures_;
    std::vector<std::string> written_;
};

} // namespace bullride::desktop
