#include "reports/year_view.h"
#include "budgetfiles/budget_names.h"
#include <QtCore/QString>
#include <ledger/ledger.h>
#include <sys/stat.h>
#include <xcb/xcb.h>
