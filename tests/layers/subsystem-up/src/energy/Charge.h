#pragma once

// The energy reaching up into the ride: what the include check must refuse.
#include "ride/Bull.h"
