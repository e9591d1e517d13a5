#include "level_features/TornadoBooster.h"
