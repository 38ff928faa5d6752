#pragma once

#include "engine/SingleInstance.h"

namespace bullride {

// The offer of a free energy bar for a video, which the menu makes when a charged start is
// refused for want of a bar. The energy asks for it; the adverts above make it, through the
// scene's UIManager, which is the one FreeEnergyOffer::Instance() names.
class FreeEnergyOffer : public SingleInstance<FreeEnergyOffer> {
public:
    virtual void offerFreeEnergy() = 0;

protected:
    FreeEnergyOffer() = default;
    ~FreeEnergyOffer() = default;
};

} // namespace bullride
