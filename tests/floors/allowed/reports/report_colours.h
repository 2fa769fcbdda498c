#pragma once
#include "ledger/ledger.h"
#include "platform/packed_colour.h"
