#include "reports/gui/listing.h"
