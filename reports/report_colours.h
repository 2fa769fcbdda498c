#pragma once
// The reports' colours are the program's packed 24-bit numbers.

#include "colours/packed_colour.h"
