/*
 * Looks up the image once at start, then adds to its fill each update; without an image it does
 * nothing.
 */
#include "menus/LoadingImage.h"

#include "engine/GameObject.h"
#include "widgets/UIImage.h"

namespace bullride {

void LoadingImage::start() {
    img = object().get<UIImage>();
}

void LoadingImage::update(float dt) {
    if (img)
        img->setFillAmount(img->fillAmount() + dt * kFillPerSecond);
}

} // namespace bullride
