// SPDX-License-Identifier: MIT
#pragma once

#include "clock_line.h"
#include "layout/twips.h"
#include "layout/whole_text.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenu;
class QTimer;

namespace tickwerk {

class LineLabel;
class LineShape;
class frmAbout;

// Where the main window takes its readings from; tests pass their own.
using TickCounter = std::function<std::uint64_t()>;
using WallClock = std::function<WallTime()>;

TickCounter systemTickCounter();
WallClock systemWallClock();

// The main window: three framed lines rewritten ten times a second.
// It deletes itself when closed.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(TickCounter readTickCount = systemTickCounter(),
                   WallClock readClock = systemWallClock(), QWidget* parent = nullptr);
    ~Form1() override;

public Q_SLOTS:
    // One refresh: t1 for the first line, then t2 and t3 for the second,
    // then the clock for the third.
    void Timer1_Timer();
    void mnuEnd_Click();
    void mnuInfo_Click();

private:
    void createLabels(QWidget* clientArea);
    void createFrame(QWidget* clientArea);
    void createMenu();
    // Places every control for the scale of the screen the window is on.
    void layOut();
    // The window's size for that layout: the client area and the menu bar.
    QSize laidOutSize() const;
    // What the labels may show, so that their fonts are chosen once.
    void expectLongestLines();
    void showLine(LineLabel* label, WholeLine& whole, const std::string& line);

    TickCounter readTickCount_;
    WallClock readClock_;

    LineLabel* Label1 = nullptr;
    LineLabel* Label2 = nullptr;
    LineLabel* Label3 = nullptr;
    std::array<LineShape*, 3> Line1{};
    std::array<LineShape*, 2> Line2{};
    QTimer* Timer1 = nullptr;
    QMenu* mnuDatei = nullptr;
    QAction* mnuEnd = nullptr;
    QAction* mnuInfo = nullptr;

    QPointer<frmAbout> about_;
    TwipsScale scale_;
    QSize laidOutSize_;
    std::unique_ptr<WholeLine> wholeLine1_;
    std::unique_ptr<WholeLine> wholeLine2_;
    std::unique_ptr<WholeLine> wholeLine3_;
};

} // namespace tickwerk
