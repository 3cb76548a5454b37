// A high library's header, which may include the low library's.
#pragma once
#include "low/Low.h"
