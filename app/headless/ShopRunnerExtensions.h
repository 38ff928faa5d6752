#pragma once

namespace bullride {

class ScenarioRunner;

// The shops' print forms: the two balances, the unlock keys and selections of both shops, and
// which shop items a ride scene is dressed in.
void extendRunnerForShops(ScenarioRunner& runner);

} // namespace bullride
