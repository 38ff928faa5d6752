#pragma once

#include "engine/Component.h"

namespace bullride {

enum class PLAYR_GENDER { girl = 0, boy = 1 };

// Carried by every rider object; says which rider it is.
class Player : public Component {
    BULLRIDE_COMPONENT(Player)
public:
    int playerType = static_cast<int>(PLAYR_GENDER::girl);
};

} // namespace bullride
