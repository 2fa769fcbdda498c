#include "files/file_list.h"

#include "budgetfiles/budget_format.h"
