#pragma once

#include "desktop/Image.h"

#include <string_view>

namespace bullride::desktop {

enum class Art { None, Padlock, OpenPadlock };

// Which drawing of our own a picture name gets: the lock pictures ("...lock...", "...Lock...")
// are padlocks, "unlock" ones open; other pictures are their flat colour.
Art artFor(std::string_view pictureName);

// The drawing, `size` pixels square on a clear background.
Image drawArt(Art art, int size);

} // namespace bullride::desktop
