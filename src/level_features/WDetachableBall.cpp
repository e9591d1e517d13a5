#include "level_features/WDetachableBall.h"
