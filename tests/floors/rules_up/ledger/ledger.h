#pragma once
#include "platform/canvas.h"
