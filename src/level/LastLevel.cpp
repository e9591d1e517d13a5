#include "level/LastLevel.h"
