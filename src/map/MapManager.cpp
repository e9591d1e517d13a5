#include "map/MapManager.h"
