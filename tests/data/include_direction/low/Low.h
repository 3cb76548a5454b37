// A low library's header that reaches up into a library above it: the include direction check
// names this file and line.
#pragma once

#include "high/High.h"
