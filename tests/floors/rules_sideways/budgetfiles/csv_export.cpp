#include "budgetfiles/budget_format.h"
#include "reports/amount_format.h"
