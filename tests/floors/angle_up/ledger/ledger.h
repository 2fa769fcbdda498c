#pragma once
#include <stage/globals.h>
