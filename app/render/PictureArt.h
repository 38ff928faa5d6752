#pragma once

#include "render/Image.h"

#include <string_view>
#include <vector>

namespace bullride::render {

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
    Sound,   // a speaker with its waves
    Mute,    // a speaker crossed out
    Vibrate, // a phone shaking
    Still,   // a phone crossed out
    Left,    // a chevron
    Right,
    Bag,   // the shop
    Power, // quit
    Grid,  // every level
};

// Which drawing a picture name gets: the lock pictures ("...lock...", "...Lock...") are
// padlocks, "unlock" ones open; "Icon" + a name gets that icon ("IconGrip", "IconCoin", ...);
// other pictures are their flat colour.
Art artFor(std::string_view pictureName);

// The drawing, `size` pixels square on a clear background, its edges smoothed.
Image drawArt(Art art, int size);

// Pictures of the world (a menu's backdrop) drawn as a few flat shapes rather than an image:
// filling the screen with plain colours costs a software rasteriser far less than a picture.
// A band is a rectangle in fractions of the picture (x0, y0 to x1, y1, y up), its colour running
// from `top` to `bottom`, rounded by `corner` (in fractions of the picture's width); a disc is
// centred on (x0, y0) with the radius x1, in fractions of the width. Opaque shapes go first,
// the rest over them. Names without scenery give none.
struct SceneryShape {
    enum class Kind { Band, Disc } kind = Kind::Band;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgba top, bottom;
    float corner = 0.0f;
    bool opaque = true;
    // Shows only above this height (a fraction of the picture's): a sun behind the horizon.
    float above = 0.0f;
};
std::vector<SceneryShape> sceneryShapes(std::string_view pictureName);

} // namespace bullride::render
