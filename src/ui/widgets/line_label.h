// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <QRectF>

#include <memory>
#include <vector>

namespace tickwerk {

// A plain-text label for a line that is rewritten ten times a second and
// changes a few digits at a time. It is a QLabel in all that shows: text(),
// what a screen reader hears and every pixel. It only works less for a new
// text: it lays a line out only when the line's shape may have changed,
// puts the glyphs of new digits where the old digits were (moving those
// after them by the advances it has learned, where a digit's advance
// changes), and repaints just those, not the whole label with its frame. It fills its background
// as the widget beneath it would, in that widget's plain background brush.
// What its own painting does not cover (more than one line, right-to-left
// text, other alignments, style sheets, a disabled label) it leaves to QLabel.
class LineLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows `line`, as setText() does.
    void setLine(const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Glyph {
        quint32 index;
        QPointF position;
        QRectF ink;
    };
    // One line laid out as QPainter::drawText lays out a label's text, in
    // glyphs of one font.
    struct Layout {
        QString text;
        QRect textArea;
        QFont font;
        QRawFont raw;
        QSizeF bounds; // what decides whether it is clipped
        bool clipped;
        std::vector<Glyph> glyphs;
    };
    // A character before another in `pairsFont_`: its glyph, how far on the
    // next one starts (NaN unless the two make two glyphs of one font), and
    // the glyph's ink from where it starts.
    struct PairedGlyph {
        quint32 glyph;
        qreal advance;
        QRectF ink;
    };

    bool swapDigits(Layout& layout, const QString& text, QRectF& ink);
    PairedGlyph pairedGlyph(QChar first, QChar next);
    void learnPairedGlyphs(const QString& text);
    void learnDigitNeighbours(const QString& text);
    QRect textArea() const;
    std::unique_ptr<Layout> layOut();

    std::unique_ptr<Layout> layout_; // of the text painted, or about to be
    QFont pairsFont_;
    QHash<quint32, PairedGlyph> pairedGlyphs_;
};

} // namespace tickwerk
