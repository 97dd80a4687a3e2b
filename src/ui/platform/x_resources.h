// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace tickwerk {

// The desktop's font DPI as its X resources set it (Xft.dpi), which Qt
// scales the windows by on X11; none elsewhere or where it is not set. Once
// the application object exists.
std::optional<int> xftDpi();

} // namespace tickwerk
