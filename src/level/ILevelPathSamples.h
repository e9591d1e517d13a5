// What a level path object offers the objects placed along it: its sample array, each
// sample [x, y, angle in degrees], from the path's start (where balls enter) to the hole.
#pragma once

#include "level/WMaths.h"

namespace tamrik {

class ILevelPathSamples {
public:
    virtual ~ILevelPathSamples() = default;
    virtual const PathSamples& GetPathCordinatesArray() const = 0;
};

}  // namespace tamrik
