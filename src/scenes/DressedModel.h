#pragma once

#include "engine/Component.h"
#include "scenes/ChosenLooks.h"

#include <functional>
#include <memory>

namespace bullride {

class GameObject;

// A menu model in the looks the shops' selections choose: built in them, and built again when
// it is shown after a selection changed them, so the rider and bull pages, the main menu's
// bull and the arena previews wear what the ride will. The new build waits for the end of the
// frame: a showing is announced while the objects around are being walked.
class DressedModel : public Component {
    BULLRIDE_COMPONENT(DressedModel)
public:
    // Builds the model under `figure` in those looks.
    using Dress = std::function<void(GameObject& figure, const ChosenLooks& looks)>;

    // Builds the model under a child of its own, in the stored looks.
    void dressIn(Dress dress);
    const ChosenLooks& worn() const { return worn_; }
    GameObject* figure() const { return figure_; }

    void shown() override;

private:
    void redress();

    Dress dress_;
    GameObject* figure_ = nullptr;
    ChosenLooks worn_;
    bool pending_ = false;
    // Posted work outlives nothing: it checks that the model is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bullride
