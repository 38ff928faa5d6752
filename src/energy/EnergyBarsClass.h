#pragma once

#include "dates/Calendar.h"
#include "energy/EnergyStock.h"
#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <vector>

namespace bullride {

class GameObject;

// The first energy component, kept for scenes built before TimeSpanEnergyBars: a fixed stock
// of five bars refilled hourly after a catch-up, with no charge, notice, texts or fill image.
// Rides are charged by TimeSpanEnergyBars alone.
class EnergyBarsClass : public Component {
    BULLRIDE_COMPONENT(EnergyBarsClass)
public:
    EnergyBarsClass();

    static constexpr int kMaxEnergies = 5;

    // --- settings ---
    std::vector<GameObject*> EnergyBars;
    // 1 hidden at a count of 1 to 4, 2 the countdown (a text); both hidden at a full stock.
    std::array<GameObject*, 3> EnergyGOs{nullptr, nullptr, nullptr};
    int mintuesBetweenFills = 1;

    // --- run-time state ---
    int energy = 0;
    LocalTime lastEnergyFill;
    std::int64_t timeSinceEnergyFill_update = 0; // ticks
    int timeDifference_update = 0;

    void start() override;
    void update(float dt) override;
    void UpdateEnergyBars();

private:
    EnergyStock stock();
    void catchUp(LocalTime now);
};

} // namespace bullride
