// SPDX-License-Identifier: MIT
#include "line_label.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>

namespace tickwerk {
namespace {

// Antialiasing and hinting reach a little past a glyph's outline.
constexpr int kInkMargin = 2;

QEvent::Type settleEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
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
    // A hidden label is repainted whole when it is shown. A visible one
    // works out what to repaint once the texts of this turn of the event
    // loop are set: many texts in a row cost one layout.
    if (isVisible() && !settling_) {
        settling_ = true;
        QCoreApplication::postEvent(this, new QEvent(settleEvent()));
    }
}

bool LineLabel::event(QEvent* event) {
    if (event->type() == settleEvent()) {
        settle();
        return true;
    }
    return QLabel::event(event);
}

void LineLabel::settle() {
    if (!settling_)
        return;
    settling_ = false;
    std::unique_ptr<Layout> next = layOut(text());
    const QRegion changed =
        layout_ && next && layout_->font == next->font && layout_->room == next->room
            ? changedRegion(*layout_, *next)
            : QRegion(contentsRect());
    layout_ = std::move(next);
    if (!changed.isEmpty())
        update(changed);
}

QRect LineLabel::room() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

// Lays the text out as QLabel has QPainter::drawText do it: one line in the
// contents, as wide as the contents for word wrap, centred both ways.
std::unique_ptr<LineLabel::Layout> LineLabel::layOut(const QString& text) const {
    const QFont shown(font(), this); // the font a painter on this label draws with
    if (text.isEmpty() || textFormat() != Qt::PlainText || alignment() != Qt::AlignCenter ||
        !wordWrap() || !isEnabled() || buddy() || testAttribute(Qt::WA_StyleSheet) ||
        text.isRightToLeft() || shown.underline() || shown.overline() || shown.strikeOut())
        return nullptr;
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c))
            return nullptr;

    auto result = std::make_unique<Layout>();
    result->text = text;
    result->font = shown;
    result->room = room();
    const QRectF room(result->room);

    result->layout = std::make_unique<QTextLayout>(text, shown);
    QTextLayout& layout = *result->layout;
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::max<qreal>(0, room.width()));
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return nullptr;

    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    const QPointF topLeft(room.x() + (room.width() - width) / 2,
                          room.y() + (room.height() - height) / 2);
    result->clipped = !room.contains(QRectF(topLeft, QSizeF(width, height)));
    result->origin = QPointF(room.x() + (room.width() - line.horizontalAdvance()) / 2, topLeft.y());

    const QList<QGlyphRun> runs = layout.glyphRuns();
    result->glyphs.reserve(static_cast<std::size_t>(text.size()));
    for (const QGlyphRun& run : runs) {
        const int font = static_cast<int>(result->fonts.size());
        result->fonts.append(run.rawFont());
        const QRawFont& raw = result->fonts.last();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF at = result->origin + positions[i];
            result->glyphs.push_back(
                {font, indexes[i], at, raw.boundingRect(indexes[i]).translated(at)});
        }
    }
    return result;
}

bool LineLabel::isCurrent(const Layout& layout) const {
    return layout.text == text() && layout.room == room() && layout.font == QFont(font(), this);
}

// Where the glyphs of the two layouts differ, between the runs of glyphs
// that both begin and both end with.
QRegion LineLabel::changedRegion(const Layout& before, const Layout& after) const {
    const auto same = [&](const Glyph& a, const Glyph& b) {
        return a.index == b.index && a.position == b.position &&
               before.fonts[a.font] == after.fonts[b.font];
    };
    const auto& was = before.glyphs;
    const auto& is = after.glyphs;
    const std::size_t common = std::min(was.size(), is.size());
    std::size_t head = 0;
    while (head < common && same(was[head], is[head]))
        ++head;
    std::size_t tail = 0;
    while (tail < common - head && same(was[was.size() - 1 - tail], is[is.size() - 1 - tail]))
        ++tail;

    QRectF ink;
    for (std::size_t i = head; i < was.size() - tail; ++i)
        ink |= was[i].ink;
    for (std::size_t i = head; i < is.size() - tail; ++i)
        ink |= is[i].ink;
    if (ink.isNull())
        return {};
    return ink.toAlignedRect().adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin) &
           after.room;
}

void LineLabel::paintEvent(QPaintEvent* event) {
    settle(); // a text set since the last turn of the event loop
    if (!layout_ || !isCurrent(*layout_))
        layout_ = layOut(text());
    if (!layout_) {
        QLabel::paintEvent(event);
        return;
    }

    // What QLabel::paintEvent and the style's drawItemText paint, from the
    // layout made once for this text.
    QPainter painter(this);
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    if (layout_->clipped)
        painter.setClipRect(layout_->room, Qt::IntersectClip);

    // Only the glyphs that reach into the repainted part; the painter would
    // clip the others away.
    const QRectF repainted =
        QRectF(event->rect()).adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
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
