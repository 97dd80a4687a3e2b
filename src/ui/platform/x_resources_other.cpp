// SPDX-License-Identifier: MIT
#include "x_resources.h"

namespace tickwerk {

// No X resources to read.
std::optional<int> xftDpi() {
    return std::nullopt;
}

} // namespace tickwerk
