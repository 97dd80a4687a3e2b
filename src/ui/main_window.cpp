// SPDX-License-Identifier: MIT
#include "main_window.h"

#include "about_window.h"
#include "clock_line.h"
#include "fonts.h"
#include "line_label.h"
#include "line_shape.h"
#include "module1.h"
#include "tickwerk_version.h"
#include "twips.h"
#include "uptime_lines.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace tickwerk {
namespace {

constexpr QSize kClientArea{twips(4515), twips(1530)};
constexpr int kRefreshIntervalMs = 100;
constexpr int kFrameLineWidth = 2;

LineLabel* createLineLabel(QWidget* parent, const char* name, QRect geometry, const QFont& font) {
    auto* label = new LineLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    // Nothing lays the labels out; with a fixed size a new text no longer
    // posts its parent a request to lay them out again.
    label->setFixedSize(geometry.size());
    label->setFont(font);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setIndent(0);
    label->setMargin(0);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TickCounter systemTickCounter() {
    return Module1::ReadTickCount;
}

WallClock systemWallClock() {
    return [] {
        return std::chrono::system_clock::now();
    };
}

Form1::Form1(TickCounter readTickCount, WallClock readClock, QWidget* parent)
    : QMainWindow(parent)
    , readTickCount_(std::move(readTickCount))
    , readClock_(std::move(readClock)) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(TICKWERK_PRODUCT_NAME));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tickwerk-32.png")));
    setFont(msSansSerif());

    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(clientArea);
    createLabels(clientArea);
    createFrame(clientArea);
    createMenu();
    resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height());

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
    Label1 = createLineLabel(clientArea, "Label1", twipsRect(240, 240, 4095, 255), msSansSerif());
    Label2 = createLineLabel(clientArea, "Label2", twipsRect(240, 720, 4095, 255),
                             msSansSerif(8.25, QFont::Bold));
    Label3 = createLineLabel(clientArea, "Label3", twipsRect(240, 1200, 4095, 255), msSansSerif());
}

void Form1::createFrame(QWidget* clientArea) {
    // Three stacked cells; the sides run past the bottom edge and there is
    // no bottom line.
    const std::array<int, 3> rows{120, 600, 1080};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Line1[i] = new LineShape(twipsPoint(120, rows[i]), twipsPoint(4440, rows[i]),
                                 kFrameLineWidth, QColor(), clientArea);
        Line1[i]->setObjectName(QStringLiteral("Line1_%1").arg(i));
    }
    const std::array<int, 2> columns{4440, 120};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Line2[i] = new LineShape(twipsPoint(columns[i], 120), twipsPoint(columns[i], 1560),
                                 kFrameLineWidth, QColor(), clientArea);
        Line2[i]->setObjectName(QStringLiteral("Line2_%1").arg(i));
    }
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
    Label1->setLine(QString::fromUtf8(MillisecondsLine(readTickCount_())));
    const std::uint64_t t2 = readTickCount_();
    const std::uint64_t t3 = readTickCount_();
    Label2->setLine(QString::fromUtf8(HoursMinutesLine(t2, t3)));
    Label3->setLine(QString::fromUtf8(ClockLine(LocalTimeOfDay(readClock_()))));
}

void Form1::mnuEnd_Click() {
    // Nothing to save and nothing to ask: close every window and leave.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Form1::mnuInfo_Click() {
    // One About window at most: a second "Info" brings the open one forward.
    if (!about_)
        about_ = new frmAbout;
    about_->showAndActivate();
}

} // namespace tickwerk
