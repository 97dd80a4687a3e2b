// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tickwerk {

// A word-wrapped plain-text label in which a long run of spaces ends the
// line, as on the classic Windows label the texts were written for: the
// words after the run always start the next line, however short the words
// before it are. text() and what a screen reader hears stay unchanged.
class SpacedTextLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as it is laid out: a line break after each run of spaces
    // at least this long.
    static constexpr int kBreakingRun = 8;
    static QString laidOutText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tickwerk
