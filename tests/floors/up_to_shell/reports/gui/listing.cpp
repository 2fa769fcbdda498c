#include "shell/gui/main_screen.h"
