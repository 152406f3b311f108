// Compiled as part of the game layer by the layer test, which expects the include below to fail: the
// director must not see the application that sits on top of it.
#include "frontend/app/Application.hpp"
