// SPDX-License-Identifier: MIT
#include "display_probe.h"

namespace tickwerk {

// Window systems without X11 or Wayland: no such display to ask.
bool displayAnswers(QByteArrayView) {
    return false;
}

DisplayReply askDisplay(QByteArrayView, std::chrono::milliseconds) {
    return DisplayReply::NoDisplay;
}

QByteArrayList platformsChosenByDefault() {
    return {};
}

} // namespace tickwerk
