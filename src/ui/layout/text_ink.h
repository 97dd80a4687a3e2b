// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QFont;
class QLabel;
class QString;

namespace tickwerk {

// Where the label paints its text, as QLabel lays it out.
QRect textRoom(const QLabel& label);

// Whether `text`, painted as the label paints it but in `font` and with
// nothing cut off, puts all of its ink inside the label's room, to the
// device pixel: the text is painted to tell.
bool inkStaysInside(const QLabel& label, const QFont& font, const QString& text);

} // namespace tickwerk
