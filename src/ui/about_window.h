// SPDX-License-Identifier: MIT
#pragma once

#include "layout/twips.h"

#include <QDialog>

#include <array>
#include <chrono>

class QLabel;
class QPushButton;

namespace tickwerk {

class LineShape;
class PictureBox;

// The fixed "Info zu Tickwerk" dialog. It is modeless and has no owner, so
// it outlives a closed main window; closing it deletes it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the window, or brings it to the front if it is already shown.
    void showAndActivate();

    // Where the client area's top-left corner goes every time it opens.
    static QPoint homePosition();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The client area's size for the scale of the screen it is on.
    QSize fixedSize() const;
    // Back to that size where the window manager changed it.
    void holdFixedSize();
    // Lets a frame of Qt's own make the window as large as it asks.
    void fitSizeLimitsToFrame();
    // Whether its size is the compositor's to give.
    bool sizedByCompositor() const;
    // Back to its size at its place, while home requests are left.
    void askForHomeIfAway();
    // Places every control for the scale of the screen it is on, each text
    // in a font that shows it whole.
    void layOut();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    PictureBox* picIcon = nullptr;
    QLabel* lblDescription = nullptr;
    std::array<LineShape*, 2> Line1{};
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;
    TwipsScale scale_;
    // Back from maximised or full screen, it asks for its place while the
    // window manager settles, but no more often than this.
    static constexpr int kHomeRequests = 5;
    static constexpr std::chrono::milliseconds kSettling{1000};
    int homeRequestsLeft_ = 0;
    bool awaitingNormalSize_ = false;
    // Minimised by the minimise button of a frame of Qt's own on Wayland.
    bool watchingFrame_ = false;
    bool minimisedByFrame_ = false;
};

} // namespace tickwerk
