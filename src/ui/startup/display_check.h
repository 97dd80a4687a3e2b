// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSize>

namespace tickwerk {

// A platform plugin that the toolkit will try, and what is known of it
// before the toolkit starts.
struct PlatformCheck {
    QByteArray name;        // "xcb", "wayland", "linuxfb", …
    bool installed = false; // its plugin is among the toolkit's
    QByteArray noAnswer;    // its display did not answer: "DISPLAY=:1 antwortet nicht"
};

struct DisplayCheck {
    QList<PlatformCheck> platforms; // in the toolkit's order
    QSize xScreenPixels;            // of the X server that answered, if one did
    int xftDpi = 0;                 // its desktop's Xft.dpi; 0 where unset
};

// The value of one of the toolkit's own options, "-display :1" or
// "--display :1", if given.
QByteArray toolkitOption(int argc, char* argv[], QByteArrayView name);

// Before the application object exists, asks the X11 and Wayland displays
// that the toolkit will try, in its order, to answer, up to the first one
// that does. One that takes the connection and does not answer within three
// seconds would keep the toolkit waiting for ever: then one line says which
// displays did not answer, and the program ends with status 1.
DisplayCheck leaveUnlessDisplayAnswers(int argc, char* argv[]);

} // namespace tickwerk
