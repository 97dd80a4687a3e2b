// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QRawFont>
#include <QRectF>

#include <memory>
#include <vector>

namespace tickwerk {

// A plain-text label for a line that is rewritten ten times a second and
// changes a few digits at a time. It is a QLabel in all that shows: text(),
// what a screen reader hears and every pixel. It only works less for a new
// text: it lays a line out only when the line's shape may have changed, puts
// the glyphs of new digits where the old digits were, and repaints just
// those, not the whole label with its frame. What its own painting does not
// cover (more than one line, right-to-left text, other alignments, style
// sheets, a disabled label) it leaves to QLabel.
class LineLabel : public QLabel {
    Q_OBJECT

public:
    explicit LineLabel(QWidget* parent = nullptr);
    ~LineLabel() override;

    // Shows `line`, as setText() does.
    void setLine(const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Glyph {
        int font; // into Layout::fonts
        quint32 index;
        QPointF position;
        QRectF ink;
    };
    // One line laid out as QPainter::drawText lays out a label's text.
    struct Layout {
        QString text;
        QFont font;
        QRect room;
        bool clipped = false;
        bool glyphEach = false; // one glyph of one font for each character
        QList<QRawFont> fonts;
        std::vector<Glyph> glyphs;
    };
    // A character laid out before another in the font of `pairs_`: its
    // glyph, and how far on the next one starts (NaN if they do not make
    // two glyphs of one font).
    struct Pair {
        quint32 glyph;
        qreal advance;
    };

    std::unique_ptr<Layout> layOut();
    bool swapDigits(Layout& layout, const QString& text, QRectF& ink);
    Pair pair(QChar first, QChar next) const;
    void learnPairs(const QString& text);
    void learnDigitPairs(const QString& text);
    QRect room() const;
    bool isCurrent(const Layout& layout) const;

    std::unique_ptr<Layout> layout_; // of the text painted, or about to be
    QFont pairsFont_;
    QHash<quint32, Pair> pairs_;
};

} // namespace tickwerk
