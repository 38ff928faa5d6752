#include "menus/PageInformations.h"

#include "engine/GameObject.h"
#include "menus/SelectionState.h"
#include "widgets/UIImage.h"

namespace bullride {

void PageInformations::start() {
    isTexted = text != nullptr;
}

void PageInformations::update(float /*dt*/) {
    static const PictureRef kNoPicture;
    const UIImage* image = object().get<UIImage>();
    // Looked at, not held: a copy would count a reference up and down on every page each frame.
    const PictureRef& picture = image ? image->picture : kNoPicture;
    if (isChar) {
        if (text)
            text->setActive(selection::isNamedLikeRiderLock(picture));
        return;
    }
    if (!isTexted || !text)
        return;
    // The label of a locked page is left as the scene made it.
    if (!selection::isLockPicture(picture))
        text->setActive(false);
}

} // namespace bullride
