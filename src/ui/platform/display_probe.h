// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>

#include <chrono>

namespace tickwerk {

enum class DisplayKind { X11, Wayland };

// What a display said when asked to start talking.
enum class DisplayReply {
    Answers, // within the time allowed
    Refuses, // no such display, or it turned the connection down
    Silent   // it took the connection and never answered: a stopped
             // server, a hung compositor, a socket left behind by one
};

struct DisplayAnswer {
    DisplayReply reply = DisplayReply::Refuses;
    QSize screenPixels; // X11: the size of the screen windows open on
    int xftDpi = 0;     // X11: the desktop's Xft.dpi resource; 0 where unset
};

// Connects to the X server or compositor of that name (empty: the one the
// environment names) as the toolkit would, and waits at most `patience` for
// its first answer; the toolkit itself would wait for ever. The connection
// is closed again before it returns.
DisplayAnswer askDisplay(DisplayKind kind, const QByteArray& name,
                         std::chrono::milliseconds patience);

// The platforms the toolkit picks by itself on this system when none is
// asked for, in the order it tries them.
QByteArrayList platformsChosenByDefault();

} // namespace tickwerk
