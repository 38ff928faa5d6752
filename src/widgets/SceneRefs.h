#pragma once

#include "engine/Picture.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {

class AudioSource;
class Engine;
class GameObject;
class UIImage;
class UIText;

// Edits of scene objects and UI elements that a component holds as settings. A scene may leave
// any of them unset, so each of these does nothing with a null one.

// Element i of a list of settings, or null when the list has no such element.
template <class T> T* elementAt(const std::vector<T*>& list, long long i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

// The object is showing: set and active in its hierarchy.
bool showing(const GameObject* o);
void setShown(GameObject* o, bool shown);
// The image on the object, if it has one.
UIImage* imageOf(const GameObject* o);
// Switches the button on the object, if it has one.
void setInteractable(GameObject* o, bool interactable);
// The object carries a button that is switched off: its events start nothing.
bool buttonBlocked(const GameObject* o);
// A scene that gives no picture keeps the one the image was built with.
void setPicture(UIImage* image, const PictureRef& picture);
void writeTexts(const std::vector<UIText*>& texts, const std::string& value);
// The audio source of the first active object with the tag, if any.
AudioSource* taggedSource(const Engine& engine, std::string_view tag);

} // namespace bullride
