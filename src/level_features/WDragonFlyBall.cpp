#include "level_features/WDragonFlyBall.h"
