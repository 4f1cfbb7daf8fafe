// The desktop build's entry: a window, real input and sound. Returns the exit status.
#pragma once
#include "app/startup/Options.h"

int RunDesktop(const Options& options);
