// SPDX-License-Identifier: MIT
#include "line_label.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tickwerk {
namespace {

// Where painting a glyph may change pixels: its outline's box, and a little
// more, as antialiasing and hinting reach a little past the outline.
QRectF inkOf(const QRawFont& font, quint32 glyph) {
    return font.boundingRect(glyph).adjusted(-2, -2, 2, 2);
}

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
        return true; // a disabled look; "&" marking a shortcut
    if (label.devicePixelRatioF() != 1)
        return true; // a scaled painter places glyphs otherwise than laid out here
    if (font.underline() || font.overline() || font.strikeOut())
        return true; // lines that the glyphs do not draw
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        // drawText breaks lines at "\n", turns "\r" into a space, expands tabs,
        // and splits at U+009C into texts of which it draws the first that fits.
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c);
    });
}

quint32 pairKey(QChar first, QChar next) {
    return quint32{first.unicode()} << 16 | next.unicode();
}

} // namespace

void LineLabel::setLine(const QString& line) {
    if (line == text())
        return;
    // QLabel repaints all of its contents for a new text; hold that back.
    // (setUpdatesEnabled(true) would repaint the whole label again.)
    const bool held = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(line);
    setAttribute(Qt::WA_UpdatesDisabled, held);
    // A hidden label is painted whole when shown; so is one whose font or
    // size changed, and painting lays it out anew.
    if (!isVisible())
        return;
    setAttribute(Qt::WA_OpaquePaintEvent); // it paints its background: the window need not
    QRectF ink;
    if (layout_ && swapDigits(*layout_, line, ink)) {
        if (!ink.isNull()) // painted now: update() would wake the event loop again
            repaint(ink.toAlignedRect() & layout_->textArea);
        return;
    }
    layout_.reset();
    update(contentsRect());
}

// Where only digits changed, puts the new digits' glyphs where the old ones
// were and moves the glyphs after a changed advance by as much, the line
// centred anew, `ink` where the glyphs were and are; else false, `layout`
// as it was. A character's advance is its advance before the one that
// follows, with kerning; the last glyph, whose ink also decides where the
// line is centred, stays.
bool LineLabel::swapDigits(Layout& layout, const QString& text, QRectF& ink) {
    const QString& was = layout.text;
    const qsizetype size = text.size();
    if (size != was.size() || layout.glyphs.size() != std::size_t(size))
        return false;
    // A tick changes a few digits side by side: only the characters from the
    // first to the last that differ, and the pairs they are in, are looked at.
    qsizetype first = 0;
    while (first < size && text[first] == was[first])
        ++first;
    if (first == size)
        return true;
    qsizetype last = size - 1;
    while (text[last] == was[last])
        --last;
    // How far each glyph from the first to the last changed one moves: by
    // the changes of the advances before it. Those before stay, those after
    // move by all of them, `shift`.
    QVarLengthArray<qreal, 16> offsets;
    qreal shift = 0;
    for (qsizetype i = std::max<qsizetype>(first - 1, 0); i <= last; ++i) {
        if (i >= first)
            offsets.append(shift);
        if (text[i] != was[i] &&
            (!text[i].isDigit() || !was[i].isDigit() || i + 1 == size ||
             pairedGlyph(was[i], was[i + 1]).glyph != layout.glyphs[std::size_t(i)].index))
            return false;
        if (i + 1 < size && (text[i] != was[i] || text[i + 1] != was[i + 1])) {
            const qreal now = pairedGlyph(text[i], text[i + 1]).advance;
            const qreal before = pairedGlyph(was[i], was[i + 1]).advance;
            if (std::isnan(now) || std::isnan(before))
                return false;
            shift += now - before;
        }
    }
    const QSizeF bounds(layout.bounds.width() + shift, layout.bounds.height());
    const QRectF room(layout.textArea);
    if (!room.contains(QRectF(room.center() - QPointF(bounds.width(), bounds.height()) / 2,
                              bounds)) != layout.clipped)
        return false; // clipped now, or no longer
    layout.bounds = bounds;
    // A changed advance centres the whole line anew.
    const bool allMove = shift != 0;
    for (qsizetype i = allMove ? 0 : first; i < (allMove ? size : last + 1); ++i) {
        Glyph& glyph = layout.glyphs[std::size_t(i)];
        const qreal offset = i < first ? 0 : i > last ? shift : offsets[i - first];
        const QPointF moved(offset - shift / 2, 0);
        if (text[i] == was[i] && moved.isNull())
            continue;
        const QPointF at = glyph.position + moved;
        ink |= glyph.ink;
        if (text[i] == was[i]) {
            glyph = {glyph.index, at, glyph.ink.translated(moved)};
        } else {
            const PairedGlyph now = pairedGlyph(text[i], text[i + 1]);
            glyph = {now.glyph, at, now.ink.translated(at)};
        }
        ink |= glyph.ink;
    }
    layout.text = text;
    return true;
}

LineLabel::PairedGlyph LineLabel::pairedGlyph(QChar first, QChar next) {
    const quint32 key = pairKey(first, next);
    if (const auto known = pairedGlyphs_.constFind(key); known != pairedGlyphs_.cend())
        return *known;
    pairedGlyphs_.insert(key, {0, std::numeric_limits<qreal>::quiet_NaN(), {}}); // unless laid out
    learnPairedGlyphs(QString(first) + next);
    return pairedGlyphs_.value(key);
}

// Lays `text` out in the font of `pairedGlyphs_` and notes, for each character,
// its glyph and its advance before the next one.
void LineLabel::learnPairedGlyphs(const QString& text) {
    QTextLayout layout(text, pairsFont_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size())
        return;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        pairedGlyphs_.insert(pairKey(text[i], text[i + 1]), {glyphs[i], at[i + 1].x() - at[i].x(),
                                                             inkOf(runs[0].rawFont(), glyphs[i])});
}

// Learns, in one go, each digit before and after each character that stands
// beside a digit in `text` and is none: the pairs that a new digit there
// is looked up in, learnt before the ticks that need them.
void LineLabel::learnDigitNeighbours(const QString& text) {
    QString pairs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool besideDigit =
            (i > 0 && text[i - 1].isDigit()) || (i + 1 < text.size() && text[i + 1].isDigit());
        if (c.isDigit() || !besideDigit || pairs.contains(c) ||
            pairedGlyphs_.contains(pairKey(u'0', c)))
            continue;
        pairs.append(c);
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            pairs.append(QChar(digit)).append(c);
    }
    if (!pairs.isEmpty())
        learnPairedGlyphs(pairs);
}

QRect LineLabel::textArea() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

// Lays the text out as QLabel has QPainter::drawText do it: one line in the
// contents, as wide as the contents for word wrap, centred both ways.
std::unique_ptr<LineLabel::Layout> LineLabel::layOut() {
    const QFont shown(font(), this); // the font a painter on this label draws with
    if (leftToQLabel(*this, text(), shown))
        return nullptr;
    if (pairsFont_ != shown) { // every digit before every digit, in one go
        pairsFont_ = shown;
        pairedGlyphs_.clear();
        QString digits;
        for (int n = 0; n < 100; ++n)
            digits.append(QChar(u'0' + n / 10)).append(QChar(u'0' + n % 10));
        learnPairedGlyphs(digits);
    }
    learnDigitNeighbours(text());

    const QRectF room(this->textArea());
    QTextLayout layout(text(), shown);
    QTextOption option(Qt::AlignLeft); // one line from the left, whatever the text's direction
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::max<qreal>(0, room.width()));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!oneLine || runs.size() != 1)
        return nullptr; // a line break, or glyphs from more than one font

    // As drawText does: the line's bounds, which take in the ink of a last
    // glyph that reaches past its advance, decide whether the text is
    // clipped; its advance alone, where the line starts.
    const QSizeF bounds(line.naturalTextWidth(), line.ascent() + line.descent());
    const QPointF topLeft(room.center() - QPointF(bounds.width(), bounds.height()) / 2);
    const QPointF origin(room.x() + (room.width() - line.horizontalAdvance()) / 2, topLeft.y());
    const bool clipped = !room.contains(QRectF(topLeft, bounds));
    auto result = std::make_unique<Layout>(
        Layout{text(), this->textArea(), shown, runs[0].rawFont(), bounds, clipped, {}});
    const QList<quint32> indexes = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const QPointF at = origin + positions[i];
        result->glyphs.push_back({indexes[i], at, inkOf(result->raw, indexes[i]).translated(at)});
    }
    return result;
}

void LineLabel::paintEvent(QPaintEvent* event) {
    if (!layout_ || layout_->text != text() || layout_->textArea != textArea() ||
        layout_->font != QFont(font(), this))
        layout_ = layOut();
    // The background of the nearest widget beneath that fills its own.
    const QWidget* beneath = this;
    while (!beneath->isWindow() && !beneath->autoFillBackground())
        beneath = beneath->parentWidget();
    QPainter painter(this);
    painter.fillRect(event->rect(), beneath->palette().brush(beneath->backgroundRole()));
    if (!layout_) {
        painter.end();
        return QLabel::paintEvent(event);
    }

    // What QLabel::paintEvent and drawItemText paint, from the layout made once
    // for this text: just the glyphs that reach into the part repainted.
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (layout_->clipped)
        painter.setClipRect(layout_->textArea, Qt::IntersectClip);
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(qsizetype(layout_->glyphs.size()));
    positions.reserve(qsizetype(layout_->glyphs.size()));
    const QRectF area(event->rect());
    for (const Glyph& glyph : layout_->glyphs) {
        // As QRectF::intersects, for the boxes of ink, which are never empty.
        if (glyph.ink.left() < area.right() && area.left() < glyph.ink.right() &&
            glyph.ink.top() < area.bottom() && area.top() < glyph.ink.bottom()) {
            indexes.append(glyph.index);
            positions.append(glyph.position);
        }
    }
    QGlyphRun run;
    run.setRawFont(layout_->raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(), run);
}

} // namespace tickwerk
