#include "level_features/WSwapColor.h"
