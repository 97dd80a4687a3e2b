// SPDX-License-Identifier: MIT
#include "main_window.h"

#include "about_window.h"
#include "clock_line.h"
#include "icons.h"
#include "layout/fonts.h"
#include "layout/screen_follower.h"
#include "layout/twips.h"
#include "main_window_layout.h"
#include "module1.h"
#include "platform/destroyed_window.h"
#include "tickwerk_version.h"
#include "uptime_lines.h"
#include "widgets/label_factory.h"
#include "widgets/line_label.h"
#include "widgets/line_painter.h"
#include "widgets/line_shape.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace tickwerk {
namespace {

using namespace main_window_layout;

constexpr int kRefreshIntervalMs = 100;

LineLabel* createLineLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* label = createLabel<LineLabel>(parent, name, font, Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(0);
    return label;
}

} // namespace

TickCounter systemTickCounter() {
    return Module1::ReadTickCount;
}

WallClock systemWallClock() {
    return WallTime::now;
}

Form1::Form1(TickCounter readTickCount, WallClock readClock, QWidget* parent)
    : QMainWindow(parent)
    , readTickCount_(std::move(readTickCount))
    , readClock_(std::move(readClock)) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    closeWhenDestroyedOutside(this);
    setWindowTitle(QStringLiteral(TICKWERK_PRODUCT_NAME));
    setWindowIcon(programIcon());
    setFont(msSansSerif());

    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(clientArea);
    createLabels(clientArea);
    createFrame(clientArea);
    createMenu();
    scale_ = TwipsScale::of(this);
    layOut();
    laidOutSize_ = laidOutSize();
    resize(laidOutSize_);
    expectLongestLines();

    // On a screen of another DPI the layout follows it, and the window keeps
    // its size in the screen's device-independent pixels, whatever its
    // scale: the window system would keep its size in device pixels. What
    // the user made it larger or smaller it keeps too.
    new ScreenFollower(this, [this](QSize sizeBefore) {
        const QSize resizedByUser = sizeBefore - laidOutSize_;
        const TwipsScale before = scale_;
        scale_ = TwipsScale::of(this);
        if (scale_ != before)
            layOut();
        laidOutSize_ = laidOutSize();
        if (isMaximized() || isFullScreen())
            return;
        const QSize size = laidOutSize_ + resizedByUser;
        resize(size);
        // When the screen's scale changes under it, the widget keeps its
        // size and takes the request for nothing, while the window system
        // still holds the old size in device pixels: ask the window itself.
        if (QWindow* window = windowHandle(); window && window->size() != size)
            window->resize(size);
    });

    // The first refresh comes one interval after start; until then the
    // labels stay blank.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRefreshIntervalMs);
    Timer1->setTimerType(Qt::CoarseTimer);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer1->start();
}

Form1::~Form1() = default;

void Form1::createLabels(QWidget* clientArea) {
    Label1 = createLineLabel(clientArea, "Label1", msSansSerif());
    Label2 = createLineLabel(clientArea, "Label2", msSansSerif(kDefaultPointSize, QFont::Bold));
    Label3 = createLineLabel(clientArea, "Label3", msSansSerif());
    wholeLine1_ = std::make_unique<WholeLine>(Label1, Label1->font());
    wholeLine2_ = std::make_unique<WholeLine>(Label2, Label2->font());
    wholeLine3_ = std::make_unique<WholeLine>(Label3, Label3->font());
}

void Form1::createFrame(QWidget* clientArea) {
    for (std::size_t i = 0; i < Line1.size(); ++i) {
        Line1[i] = new LineShape({}, {}, 0, QColor(), clientArea);
        Line1[i]->setObjectName(QStringLiteral("Line1_%1").arg(i));
    }
    for (std::size_t i = 0; i < Line2.size(); ++i) {
        Line2[i] = new LineShape({}, {}, 0, QColor(), clientArea);
        Line2[i]->setObjectName(QStringLiteral("Line2_%1").arg(i));
    }
    new LinePainter(clientArea, {Line1[0], Line1[1], Line1[2], Line2[0], Line2[1]});
}

void Form1::layOut() {
    const TwipsScale& scale = scale_;
    const std::array labels{Label1, Label2, Label3};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRect geometry =
            scale.rect(kLabelLeft, kLabelTops[i], kLabelSize.width(), kLabelSize.height());
        labels[i]->setGeometry(geometry);
        // Nothing lays the labels out; with a fixed size a new text no longer
        // posts its parent a request to lay them out again.
        labels[i]->setFixedSize(geometry.size());
        labels[i]->setLineWidth(scale.x(kLabelBorderWidth));
    }
    // Three stacked cells; the sides run past the bottom edge and there is
    // no bottom line.
    const int width = scale.x(kFrameLineWidth);
    for (std::size_t i = 0; i < Line1.size(); ++i)
        Line1[i]->setEnds(scale.point(kFrameLeft, kFrameRows[i]),
                          scale.point(kFrameRight, kFrameRows[i]), width);
    for (std::size_t i = 0; i < Line2.size(); ++i)
        Line2[i]->setEnds(scale.point(kFrameColumns[i], kFrameTop),
                          scale.point(kFrameColumns[i], kFrameBottom), width);
    for (WholeLine* whole : {wholeLine1_.get(), wholeLine2_.get(), wholeLine3_.get()})
        whole->refit();
}

QSize Form1::laidOutSize() const {
    // The menu bar's height as the window's layout gives it: with Windows'
    // style a pixel more than its size hint.
    const QSize clientArea = scale_.size(kClientArea.width(), kClientArea.height());
    return clientArea + QSize(0, menuBar()->heightForWidth(clientArea.width()));
}

void Form1::expectLongestLines() {
    // Over three years of running: eleven digits, five of them hours.
    constexpr std::uint64_t kLongRunning = 99'999'999'999;
    wholeLine1_->foresee(
        [] { return QStringList{QString::fromUtf8(MillisecondsLine(kLongRunning))}; });
    wholeLine2_->foresee([] {
        return QStringList{QString::fromUtf8(HoursMinutesLine(kLongRunning, kLongRunning))};
    });
    // Every hour, in winter and in summer time: a.m. and p.m., one and two
    // digits, and each name of the time zone where the format shows it.
    wholeLine3_->foresee([] {
        using namespace std::chrono;
        QStringList lines;
        for (const sys_days day : {sys_days{2026y / January / 15}, sys_days{2026y / July / 15}})
            for (int hour = 0; hour < 24; ++hour)
                lines.append(
                    QString::fromUtf8(ClockLine(LocalTimeOfDay(day + hours(hour) + 59min + 59s))));
        return lines;
    });
}

void Form1::createMenu() {
    // Inside the window: an exported global menu drops a top-level command
    // that has no drop-down, and "Info" would vanish.
    menuBar()->setNativeMenuBar(false);

    mnuDatei = menuBar()->addMenu(QStringLiteral("&Datei"));
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    mnuDatei->setFont(font()); // a drop-down is a window of its own and inherits no font
    mnuEnd = mnuDatei->addAction(QStringLiteral("&Beenden"));
    mnuEnd->setObjectName(QStringLiteral("mnuEnd"));
    connect(mnuEnd, &QAction::triggered, this, &Form1::mnuEnd_Click);

    mnuInfo = menuBar()->addAction(QStringLiteral("&Info"));
    mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
    connect(mnuInfo, &QAction::triggered, this, &Form1::mnuInfo_Click);
}

void Form1::Timer1_Timer() {
    showLine(Label1, *wholeLine1_, MillisecondsLine(readTickCount_()));
    const std::uint64_t t2 = readTickCount_();
    const std::uint64_t t3 = readTickCount_();
    showLine(Label2, *wholeLine2_, HoursMinutesLine(t2, t3));
    showLine(Label3, *wholeLine3_, ClockLine(LocalTimeOfDay(readClock_())));
}

void Form1::showLine(LineLabel* label, WholeLine& whole, const std::string& line) {
    const QString text = QString::fromUtf8(line);
    whole.fitTo(text); // a line longer than any foreseen, or a new time zone
    label->setLine(text);
}

void Form1::mnuEnd_Click() {
    // Nothing to save and nothing to ask: close every window and leave.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Form1::mnuInfo_Click() {
    // One About window at most: a second "Info" brings the open one forward.
    // A closed one is only waiting to be deleted (a close and an "Info" can
    // come in one turn of the event loop): showing it again would not stop
    // its deletion, so it takes a new one.
    if (!about_ || !about_->isVisible())
        about_ = new frmAbout;
    about_->showAndActivate();
}

} // namespace tickwerk
