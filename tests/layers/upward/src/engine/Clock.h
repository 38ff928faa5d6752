#pragma once

// The engine reaching up into the game: what the include check must refuse.
#include "ride/Bull.h"
