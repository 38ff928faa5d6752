#pragma once

#include <string>
#include <vector>

namespace bullride {

// The window the game is shown in, as far as the game asks anything of it: a resolution
// request and a screen capture. Both take effect after the frame, when the platform gets to
// them; width and height are what the platform reports right now.
class Display {
public:
    virtual ~Display() = default;
    virtual void requestResolution(int width, int height, bool fullScreen) = 0;
    // Writes a picture of the screen, `superSize` times the screen's size, to a file of that
    // name in the platform's own place for captures.
    virtual void captureScreen(const std::string& fileName, int superSize) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// For tests and the scenario runner: remembers every request; the size changes only when
// told to (or at once, with applyRequests set).
class RecordingDisplay : public Display {
public:
    struct ResolutionRequest {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
        bool operator==(const ResolutionRequest&) const = default;
    };
    struct Capture {
        std::string fileName;
        int superSize = 1;
        bool operator==(const Capture&) const = default;
    };

    RecordingDisplay(int width = 540, int height = 960) : width_(width), height_(height) {}

    void requestResolution(int width, int height, bool fullScreen) override;
    void captureScreen(const std::string& fileName, int superSize) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    void setSize(int width, int height);
    // Applies the last resolution request, as the platform does after the frame.
    void applyPendingRequest();

    bool applyRequests = false;
    const std::vector<ResolutionRequest>& requests() const { return requests_; }
    const std::vector<Capture>& captures() const { return captures_; }

private:
    int width_;
    int height_;
    std::vector<ResolutionRequest> requests_;
    std::vector<Capture> captures_;
};

} // namespace bullride
