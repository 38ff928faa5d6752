#pragma once

#include "engine/Picture.h"

namespace bullride {
class GameObject;
}

// What the selection pages share with the scene's UIManager: the page in view and the lock
// pictures, which its selection group holds. Every page component goes through here, so the
// pages know one place of UIManager. Without a UIManager in the scene the reads give "page 0,
// nothing locked" and writes do nothing.
namespace bullride::selection {

// The page the selection operations act on (UIManager's pagNo).
int pageNumber();
void setPageNumber(int page);
// The page object in view (UIManager's activePage).
void setActivePage(GameObject* page);

// The picture marks a locked page: it is the environment or the level lock picture itself.
bool isLockPicture(const PictureRef& picture);
// The picture has the environment lock picture's name (how a rider page is told locked).
bool isNamedLikeRiderLock(const PictureRef& picture);

} // namespace bullride::selection
