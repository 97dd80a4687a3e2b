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
// nothing cut off, puts all of its ink inside the label's room. The font's
// metrics tell that for one line whose ink is clearly inside or clearly
// not; only where they cannot (ink within a few pixels of the room's edge,
// wrapped or several lines, glyphs from another face) is the text painted.
bool inkStaysInside(const QLabel& label, const QFont& font, const QString& text);

} // namespace tickwerk
