/*
 * Records requests and captures in lists instead of acting on a window; a request changes the
 * reported size only through applyPendingRequest.
 */
#include "engine/Display.h"

namespace bullride {

void RecordingDisplay::requestResolution(int width, int height, bool fullScreen) {
    requests_.push_back({width, height, fullScreen});
    if (applyRequests)
        applyPendingRequest();
}

void RecordingDisplay::captureScreen(const std::string& fileName, int superSize) {
    captures_.push_back({fileName, superSize});
}

void RecordingDisplay::setSize(int width, int height) {
    // Neither side drops below 1: 0 by 960 becomes 1 by 960.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void RecordingDisplay::applyPendingRequest() {
    if (!requests_.empty())
        setSize(requests_.back().width, requests_.back().height);
}

} // namespace bullride
