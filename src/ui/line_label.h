// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QRawFont>
#include <QRectF>

#include <memory>
#include <vector>

class QTextLayout;

namespace tickwerk {

// A plain-text label for a line that is rewritten ten times a second and
// changes a few characters at a time. It is a QLabel in all that shows:
// text(), what a screen reader hears and every pixel. It only works less for
// a new text: it lays the text out once, not on every paint, and only when
// the label is about to be repainted; and it repaints just the glyphs that
// changed, not the whole label with its frame. What its own painting does
// not cover (more than one line, right-to-left text, other alignments, style
// sheets, a disabled label) it leaves to QLabel.
class LineLabel : public QLabel {
    Q_OBJECT

public:
    explicit LineLabel(QWidget* parent = nullptr);
    ~LineLabel() override;

    // Shows `line`, as setText() does.
    void setLine(const QString& line);

protected:
    bool event(QEvent* event) override;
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
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
        bool clipped = false;
        QList<QRawFont> fonts;
        std::vector<Glyph> glyphs;
    };

    std::unique_ptr<Layout> layOut(const QString& text) const;
    QRect room() const;
    bool isCurrent(const Layout& layout) const;
    QRegion changedRegion(const Layout& before, const Layout& after) const;
    void settle();

    std::unique_ptr<Layout> layout_; // of the text painted, or about to be
    bool settling_ = false;
};

} // namespace tickwerk
