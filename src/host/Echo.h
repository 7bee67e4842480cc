#pragma once

#include "base/Echo.h"

namespace host {

/// The host's messages echo what comes from outside as every other layer's do.
using base::Echo;

}  // namespace host
