// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QLabel>

namespace tickwerk {

// A picture box that sizes itself to its picture: a sunken edge around an
// icon, drawn from the icon's image that suits the screen's pixel density,
// so that it stays crisp when the screen is scaled. It shows when it has the
// keyboard focus.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    PictureBox(QIcon icon, QWidget* parent);

    // The picture's size in device-independent pixels.
    void setPictureSize(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};

} // namespace tickwerk
