// SPDX-License-Identifier: MIT
#include "line_label.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace tickwerk {
namespace {

// Antialiasing and hinting reach a little past a glyph's outline.
constexpr int kInkMargin = 2;

// Whether QLabel must paint `text` itself, because QPainter::drawText would
// do more with it than lay out one line of glyphs and centre it.
bool leftToQLabel(const QLabel& label, const QString& text, const QFont& font) {
    if (text.isEmpty() || text.isRightToLeft())
        return true; // nothing to lay out; bidirectional reordering
    if (label.textFormat() != Qt::PlainText || label.testAttribute(Qt::WA_StyleSheet))
        return true; // a text document, or a style sheet, paints the text
    if (label.alignment() != Qt::AlignCenter || !label.wordWrap())
        return true; // the one placement written out here
    if (!label.isEnabled() || label.buddy())
        return true; // a disabled look; "&" marks a shortcut
    if (font.underline() || font.overline() || font.strikeOut())
        return true; // lines that the glyphs do not draw
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        // QPainter breaks lines at "\n", turns "\r" into a space, expands tabs,
        // and takes U+009C as the end of one of several texts of which it
        // draws the first that fits.
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c);
    });
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QTextOption leftToRight() {
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    return option;
}

quint32 pairKey(QChar first, QChar next) {
    return quint32{first.unicode()} << 16 | next.unicode();
}

QRectF withMargin(const QRectF& ink) {
    return ink.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
}

} // namespace

LineLabel::LineLabel(QWidget* parent)
    : QLabel(parent) {}

LineLabel::~LineLabel() = default;

void LineLabel::setLine(const QString& line) {
    if (line == text())
        return;
    {
        // QLabel repaints all of its contents for a new text; hold that back.
        // (setUpdatesEnabled(true) would repaint the whole label again.)
        const bool held = testAttribute(Qt::WA_UpdatesDisabled);
        setAttribute(Qt::WA_UpdatesDisabled, true);
        setText(line);
        setAttribute(Qt::WA_UpdatesDisabled, held);
    }
    if (!isVisible())
        return; // painted whole when shown
    QRectF ink;
    if (layout_ && swapDigits(*layout_, line, ink)) {
        if (!ink.isNull())
            update(withMargin(ink).toAlignedRect() & layout_->room);
        return;
    }
    layout_.reset(); // laid out anew when painted
    update(contentsRect());
}

// Where only digits changed and each keeps the glyphs around it in place,
// puts the new digits' glyphs where the old ones were and adds the ink of
// both to `ink`. False, and `layout` unchanged, where the line may change
// its shape.
bool LineLabel::swapDigits(Layout& layout, const QString& text, QRectF& ink) {
    const QString& was = layout.text;
    if (!layout.glyphEach || text.size() != was.size())
        return false;
    const qsizetype last = text.size() - 1;
    std::vector<qsizetype> changed;
    for (qsizetype i = 0; i <= last; ++i) {
        if (text[i] == was[i])
            continue;
        // The last glyph's ink decides the line's width, and with it where
        // the line is centred. A glyph stays in place while the advances of
        // the characters before it stay the same: here, with kerning, that
        // is each character's advance before the one that follows it.
        if (!isDigit(text[i]) || !isDigit(was[i]) || i == last ||
            pair(was[i], was[i + 1]).glyph != layout.glyphs[i].index)
            return false;
        for (qsizetype j = std::max<qsizetype>(i - 1, 0); j <= i; ++j)
            if (!(pair(text[j], text[j + 1]).advance == pair(was[j], was[j + 1]).advance))
                return false;
        changed.push_back(i);
    }
    const QRawFont& font = layout.fonts.first();
    for (const qsizetype i : changed) {
        Glyph& glyph = layout.glyphs[static_cast<std::size_t>(i)];
        ink |= glyph.ink;
        glyph.index = pair(text[i], text[i + 1]).glyph;
        glyph.ink = font.boundingRect(glyph.index).translated(glyph.position);
        ink |= glyph.ink;
    }
    layout.text = text;
    return true;
}

LineLabel::Pair LineLabel::pair(QChar first, QChar next) const {
    return pairs_.value(pairKey(first, next), {0, std::numeric_limits<qreal>::quiet_NaN()});
}

// Lays `text` out in the font of `pairs_` and notes, for each character,
// its glyph and its advance before the next one.
void LineLabel::learnPairs(const QString& text) {
    QTextLayout layout(text, pairsFont_);
    layout.setTextOption(leftToRight());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size())
        return;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        pairs_.insert(pairKey(text[i], text[i + 1]), {glyphs[i], at[i + 1].x() - at[i].x()});
}

// Learns each digit before each digit once for a font, and each digit next
// to the other characters that stand next to digits in `text`.
void LineLabel::learnDigitPairs(const QString& text) {
    const QFont shown(font(), this);
    if (pairsFont_ != shown) {
        pairsFont_ = shown;
        pairs_.clear();
        QString digits;
        for (char16_t a = u'0'; a <= u'9'; ++a)
            for (char16_t b = u'0'; b <= u'9'; ++b)
                digits.append(QChar(a)).append(QChar(b));
        learnPairs(digits);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool nextToDigit =
            (i > 0 && isDigit(text[i - 1])) || (i + 1 < text.size() && isDigit(text[i + 1]));
        if (isDigit(c) || !nextToDigit || pairs_.contains(pairKey(c, u'0')))
            continue;
        QString around(c);
        for (char16_t d = u'0'; d <= u'9'; ++d)
            around.append(QChar(d)).append(c);
        learnPairs(around);
    }
}

QRect LineLabel::room() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool LineLabel::isCurrent(const Layout& layout) const {
    return layout.room == room() && layout.font == QFont(font(), this);
}

// Lays the text out as QLabel has QPainter::drawText do it: one line in the
// contents, as wide as the contents for word wrap, centred both ways.
std::unique_ptr<LineLabel::Layout> LineLabel::layOut() {
    const QFont shown(font(), this); // the font a painter on this label draws with
    if (leftToQLabel(*this, text(), shown))
        return nullptr;
    learnDigitPairs(text());

    auto result = std::make_unique<Layout>();
    result->text = text();
    result->font = shown;
    result->room = room();
    const QRectF room(result->room);

    QTextLayout layout(result->text, shown);
    layout.setTextOption(leftToRight());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::max<qreal>(0, room.width()));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return nullptr;

    // Like drawText: the line's bounds, with the ink of a last glyph that
    // reaches past its advance, decide whether the text is clipped; its
    // advance alone, where the line starts.
    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    const QPointF topLeft(room.x() + (room.width() - width) / 2,
                          room.y() + (room.height() - height) / 2);
    result->clipped = !room.contains(QRectF(topLeft, QSizeF(width, height)));
    const QPointF origin(room.x() + (room.width() - line.horizontalAdvance()) / 2, topLeft.y());

    for (const QGlyphRun& run : layout.glyphRuns()) {
        const int font = static_cast<int>(result->fonts.size());
        result->fonts.append(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF at = origin + positions[i];
            result->glyphs.push_back(
                {font, indexes[i], at, run.rawFont().boundingRect(indexes[i]).translated(at)});
        }
    }
    result->glyphEach = result->fonts.size() == 1 &&
                        result->glyphs.size() == static_cast<std::size_t>(result->text.size());
    return result;
}

void LineLabel::paintEvent(QPaintEvent* event) {
    if (!layout_ || layout_->text != text() || !isCurrent(*layout_))
        layout_ = layOut();
    if (!layout_) {
        QLabel::paintEvent(event);
        return;
    }

    // What QLabel::paintEvent and the style's drawItemText paint, from the
    // layout made once for this text.
    QPainter painter(this);
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (layout_->clipped)
        painter.setClipRect(layout_->room, Qt::IntersectClip);

    // Only the glyphs that reach into the repainted part; the painter would
    // clip the others away.
    const QRectF repainted = withMargin(event->rect());
    QList<quint32> indexes;
    QList<QPointF> positions;
    int font = -1;
    const auto draw = [&] {
        if (indexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(layout_->fonts[font]);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(), run);
        indexes.clear();
        positions.clear();
    };
    for (const Glyph& glyph : layout_->glyphs) {
        if (!glyph.ink.intersects(repainted))
            continue;
        if (glyph.font != font) {
            draw();
            font = glyph.font;
        }
        indexes.append(glyph.index);
        positions.append(glyph.position);
    }
    draw();
}

} // namespace tickwerk
