#pragma once

// The drawing lives in the render library, shared with polychar; the window's code and tests
// still name it from here.
#include "render/character_renderer.h"
