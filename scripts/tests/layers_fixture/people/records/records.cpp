#include "people/records/records.h"
