#include "level_features/WGummy.h"
