#pragma once

// The grid picture lives in the render library, shared with polychar; the window's code and
// tests still name it from here.
#include "render/grid_picture.h"
