#include <sys/stat.h>
#include <QtCore/QString>
#include <xcb/xcb.h>
#include "budgetfiles/budget_names.h"
#include <ledger/ledger.h>
#include "reports/year_view.h"
