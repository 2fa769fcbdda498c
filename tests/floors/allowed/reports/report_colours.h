#pragma once
#include "colours/packed_colour.h"
#include "ledger/ledger.h"
