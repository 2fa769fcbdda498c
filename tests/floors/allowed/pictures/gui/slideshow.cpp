#include "animation/gui/movpic.h"
#include "platform/file_lists.h"
#include "stage/gui/forms.h"
