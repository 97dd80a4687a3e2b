// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tickwerk {

PictureBox::PictureBox(QIcon icon, QWidget* parent)
    : QLabel(parent)
    , icon_(std::move(icon)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setPictureSize(QSize(32, 32));
}

void PictureBox::setPictureSize(QSize size) {
    // The label's own pixmap says what is shown, to a screen reader too.
    setPixmap(icon_.pixmap(size, 1.0));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    // The icon picks the image drawn for the painter's device pixel ratio.
    icon_.paint(&painter, contentsRect());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace tickwerk
