// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

namespace tickwerk {

// Whether the display that a platform plugin would connect to answers: the
// X server named by DISPLAY for "xcb", the compositor named by
// WAYLAND_DISPLAY for "wayland". False for other platforms.
bool displayAnswers(QByteArrayView platform);

} // namespace tickwerk
