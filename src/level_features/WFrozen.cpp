#include "level_features/WFrozen.h"
