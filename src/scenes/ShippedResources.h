#pragma once

namespace bullride {

class ResourceShelf;

// Puts what ships with the game on the run's shelf: the catalogue items "Car_0" to "Car_9",
// each a template of a small prop model.
void shipGameResources(ResourceShelf& shelf);

} // namespace bullride
