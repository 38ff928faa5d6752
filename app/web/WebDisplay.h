#pragma once

#include "engine/Display.h"
#include "render/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bullride {
class Log;
}

namespace bullride::web {

// The canvas as the game sees it. A page cannot size its window: a resolution asked for is
// logged and left. Captures are drawn after the frame and written as PNGs (stb_image_write)
// into /captures in the page's memory (a tool reads them there; the player is not offered them).
class WebDisplay : public Display {
public:
    using Draw =
        std::function<std::optional<render::Image>(int width, int height, std::string& error)>;
    explicit WebDisplay(Log& log) : log_(log) {}

    void requestResolution(int width, int height, bool fullScreen) override;
    void captureScreen(const std::string& fileName, int superSize) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    void setSize(int width, int height);
    void afterFrame(const Draw& draw);
    const std::vector<std::string>& written() const { return written_; }

private:
    Log& log_;
    int width_ = 540;
    int height_ = 960;
    std::vector<std::pair<std::string, int>> captures_;
    std::vector<std::string> written_;
};

// Writes an RGBA PNG; false with the reason in `error`.
bool writePng(const std::string& path, const render::Image& image, std::string& error);

} // namespace bullride::web
