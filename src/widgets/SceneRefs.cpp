/*
 * Helpers that tolerate missing scene references: with a null object, component or list entry,
 * writes do nothing and queries answer null or false.
 */
#include "widgets/SceneRefs.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

namespace bullride {

bool showing(const GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

void setShown(GameObject* o, bool shown) {
    if (o)
        o->setActive(shown);
}

UIImage* imageOf(const GameObject* o) {
    return o ? o->get<UIImage>() : nullptr;
}

void setInteractable(GameObject* o, bool interactable) {
    if (o == nullptr)
        return;
    if (auto* button = o->get<UIButton>())
        button->interactable = interactable;
}

// An object without a button does not count as blocked; only a button that is not interactable
// does.
bool buttonBlocked(const GameObject* o) {
    if (o == nullptr)
        return false;
    const UIButton* button = o->get<UIButton>();
    return button != nullptr && !button->interactable;
}

// An empty picture leaves the present one in place, so this cannot be used to clear an image.
void setPicture(UIImage* image, const PictureRef& picture) {
    if (image && picture)
        image->picture = picture;
}

void writeTexts(const std::vector<UIText*>& texts, const std::string& value) {
    for (UIText* t : texts)
        if (t)
            t->text = value;
}

// Null covers both a tag that yields no object and an object without an audio source.
AudioSource* taggedSource(const Engine& engine, std::string_view tag) {
    GameObject* o = engine.findWithTag(tag);
    return o ? o->get<AudioSource>() : nullptr;
}

} // namespace bullride
