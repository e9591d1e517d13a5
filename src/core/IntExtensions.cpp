#include "core/IntExtensions.h"

#include "core/Format.h"

namespace tamrik {

std::string IntExtensions::FormatInt(int value) { return Format("{0:n0}", value); }

}  // namespace tamrik
