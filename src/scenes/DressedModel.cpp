/*
 * Builds a figure through the stored callback, and rebuilds it once the saved looks differ from
 * the worn ones.
 */
#include "scenes/DressedModel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/SceneKit.h"

namespace bullride {

void DressedModel::dressIn(Dress dress) {
    dress_ = std::move(dress);
    redress();
}

void DressedModel::shown() {
    if (!dress_ || pending_ || storedLooks(engine().store()) == worn_)
        return;
    // Further showings before the posted work runs queue nothing more; redress() reads the store
    // anew, so the latest selection wins.
    pending_ = true;
    engine().post([alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock())
            redress();
    });
}

void DressedModel::redress() {
    pending_ = false;
    if (figure_)
        figure_->destroy();
    worn_ = storedLooks(engine().store());
    figure_ = &kit::node(engine(), "Figure", &object());
    dress_(*figure_, worn_);
}

} // namespace bullride
