// The test switch that turns the kernel's indexed searches back into their plain scans.
#include "kernel/ReferenceScans.h"

bool g_vessaReferenceScans = false;
