#pragma once

#include "render/Image.h"

#include <optional>
#include <string>

namespace bullride::desktop {

using render::Image;

// Writes an RGBA PNG; false with the reason in `error`. Never throws.
bool writePng(const std::string& path, const Image& image, std::string& error);
// Reads any PNG as RGBA (tests and tools).
std::optional<Image> readPng(const std::string& path, std::string& error);

} // namespace bullride::desktop
