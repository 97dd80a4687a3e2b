// SPDX-License-Identifier: MIT
#include "display_probe.h"

namespace tickwerk {

// Window systems without X11 or Wayland: the toolkit says itself what fails.
DisplayAnswer askDisplay(DisplayKind, const QByteArray&, std::chrono::milliseconds) {
    return {DisplayReply::Answers, {}, 0};
}

QByteArrayList platformsChosenByDefault() {
    return {};
}

} // namespace tickwerk
