#pragma once

#include "desktop/Image.h"

#include <string_view>

namespace bullride::desktop {

// Drawings of our own, white on clear unless they have colours of their own (the padlocks),
// so an image's colour tints them.
enum class Art {
    None,
    Padlock,
    OpenPadlock,
    Grip, // a fist closed round the rope
    Bolt, // stamina
    Pause,
    Play,
    Retry,
    Home,
    Cross,
    Coin,
    Flag, // the finish flag, chequered
    BullHead,
    Star,
};

// Which drawing a picture name gets: the lock pictures ("...lock...", "...Lock...") are
// padlocks, "unlock" ones open; "Icon" + a name gets that icon ("IconGrip", "IconCoin", ...);
// other pictures are their flat colour.
Art artFor(std::string_view pictureName);

// The drawing, `size` pixels square on a clear background, its edges smoothed.
Image drawArt(Art art, int size);

} // namespace bullride::desktop
