// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QByteArrayView>

#include <chrono>

namespace tickwerk {

// Whether the display that a platform plugin would connect to answers: the
// X server named by DISPLAY for "xcb", the compositor named by
// WAYLAND_DISPLAY for "wayland". False for other platforms.
bool displayAnswers(QByteArrayView platform);

// What that display says when asked to start talking.
enum class DisplayReply {
    Answers,  // it answered within the time allowed
    Refuses,  // no such display, or it turned the connection down
    Silent,   // it took the connection and never answered: a stopped
              // server, a hung compositor, a socket left behind by one
    NoDisplay // not an X11 or Wayland platform: nothing to ask
};

// Connects to the display of "xcb" or "wayland" (or one of its variants,
// "wayland-egl" say) as the toolkit would, and waits at most `patience` for
// its first answer. The toolkit itself would wait for ever.
DisplayReply askDisplay(QByteArrayView platform, std::chrono::milliseconds patience);

// The platforms the toolkit picks by itself on this system when none is
// asked for, in the order it tries them.
QByteArrayList platformsChosenByDefault();

} // namespace tickwerk
