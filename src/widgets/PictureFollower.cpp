/*
 * Copies the source's picture to the object's own image when they differ; without either image
 * nothing happens.
 */
#include "widgets/PictureFollower.h"

#include "engine/GameObject.h"
#include "widgets/UIImage.h"

namespace bullride {

void PictureFollower::follow() {
    UIImage* own = object().get<UIImage>();
    if (own && source && own->picture != source->picture)
        own->picture = source->picture;
}

} // namespace bullride
