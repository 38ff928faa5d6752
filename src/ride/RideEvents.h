#pragma once

namespace bullride {

// The ride's moments, published on the engine's events (Engine::events(), see
// engine/EventBus.h) as they happen in the rules, for any front end: a renderer's feel, a
// shell, the runner's printers. Times are the engine's scaled time, in seconds. A front end
// takes what it draws from these and never reads a ride component's fields; the rules run the
// same with or without anyone listening.
//
//     Subscription landed = engine.events().subscribe<RideLanded>(
//         [](const RideLanded& e) { shake(e.gripBefore - e.gripAfter); });

// The bull stops its spin and sinks into a jerk; it lands at `landsAt`.
struct RideJerkBegan {
    double at = 0.0;
    double landsAt = 0.0;
};

// The bull snaps back up: the landing took the rider's grip from `gripBefore` to `gripAfter`
// (0..1). Whether the rider holds on is decided a moment later.
struct RideLanded {
    double at = 0.0;
    float gripBefore = 1.0f;
    float gripAfter = 1.0f;
    // The snap back up ends and the blow is felt.
    double settlesAt = 0.0;
};

// The landing's check found the rider holding with grip left.
struct RideHeldOn {
    double at = 0.0;
};

// The rider is thrown: the ride is over, lost.
struct RideThrown {
    double at = 0.0;
};

// The level is completed: the ride is over, won.
struct RideCompleted {
    double at = 0.0;
};

// A pause screen stops the game's time, and resuming starts it again; no ride time passes in
// between. Only a change is announced: a second pause, or a resume of running time, is not.
struct RidePaused {
    double at = 0.0;
};
struct RideResumed {
    double at = 0.0;
};

} // namespace bullride
