// SPDX-License-Identifier: MIT
#include "spaced_text_label.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace tickwerk {

// Draws the label's text with each long run of spaces replaced by one line break, leaving text()
// itself as it was.
QString SpacedTextLabel::laidOutText(const QString& text) {
    // Seven spaces stay as they are; eight or more become one break.
    static const QRegularExpression run(QStringLiteral(" {%1,}").arg(kBreakingRun));
    QString laidOut = text;
    laidOut.replace(run, QStringLiteral("\n"));
    return laidOut;
}

void SpacedTextLabel::paintEvent(QPaintEvent* event) {
    // Not QLabel's, which would draw the unbroken text too.
    QFrame::paintEvent(event); // the frame, if any
    QPainter painter(this);
    const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                      (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(),
                          laidOutText(text()), foregroundRole());
}

} // namespace tickwerk
