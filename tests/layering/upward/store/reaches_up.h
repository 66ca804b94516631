#pragma once

// A store header that reaches up into the shell: the layer check must refuse it.
#include "shell/standardshellwindow.h"
