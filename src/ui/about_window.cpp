// SPDX-License-Identifier: MIT
#include "about_window.h"

#include "icons.h"
#include "layout/fonts.h"
#include "layout/screen_follower.h"
#include "layout/twips.h"
#include "layout/whole_text.h"
#include "platform/destroyed_window.h"
#include "platform/dialog_frame.h"
#include "tickwerk_version.h"
#include "widgets/label_factory.h"
#include "widgets/line_painter.h"
#include "widgets/line_shape.h"
#include "widgets/picture_box.h"
#include "widgets/spaced_text_label.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

namespace tickwerk {
namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Twips, as the window is drawn at 96 DPI.
constexpr QSize kClientArea{5265, 3015};
constexpr QPoint kHomePosition{2340, 1935};

// A label with a fixed text; it takes no focus.
template <typename Label = QLabel>
Label* createTextLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = createLabel<Label>(parent, name, font, alignment);
    label->setText(text);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The black texts and the white-and-grey separator need a light window. A
// dark theme's palette is replaced by Windows' dialog grey with black text
// (the other shades derived from it). A palette that is light already is
// left alone: a palette of the window's own would make the style cache its
// buttons and frames once more for this window. Returns whether the palette
// was replaced.
bool keepLight(QWidget& window) {
    const QPalette& inherited = window.palette();
    if (inherited.color(QPalette::Window).lightness() >= 200 &&
        inherited.color(QPalette::WindowText) == QColor(Qt::black))
        return false;
    static const QPalette light(QColor(240, 240, 240));
    window.setPalette(light);
    return true;
}

// A dark style may paint a button's face in its own dark colour and its
// caption in the light palette's black. Fusion paints both from the palette.
void drawFromPalette(QPushButton& button) {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return;
    fusion->setParent(&button);
    button.setStyle(fusion);
}

// The author credit and the website note, the two texts built from settings.
QString aboutDisclaimerText() {
    return QStringLiteral("Dieses Programm wurde von ") + QString::fromUtf8(TICKWERK_AUTHOR) +
           QStringLiteral(" programmiert.");
}

QString aboutWebsiteText() {
    return QStringLiteral("Besuche doch mal meine Website ") + QString::fromUtf8(TICKWERK_WEBSITE) +
           QString(16, QLatin1Char(' ')) +
           QStringLiteral("Dort findest du noch weitere interessante Programme");
}

} // namespace

QPoint frmAbout::homePosition() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return origin + TwipsScale::of(screen).point(kHomePosition.x(), kHomePosition.y());
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, fixedDialogType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    closeWhenDestroyedOutside(this);
    setWindowTitle(QStringLiteral("Info zu " TICKWERK_PRODUCT_NAME));
    setWindowIcon(aboutWindowIcon());
    setSizeGripEnabled(false);
    const bool lightened = keepLight(*this);
    setAutoFillBackground(true);
    setFont(msSansSerif());

    lblTitle = createTextLabel(this, "lblTitle", QStringLiteral(TICKWERK_PRODUCT_NAME),
                               msSansSerif(9.75, QFont::Bold), Qt::AlignHCenter | Qt::AlignTop);
    lblVersion = createTextLabel(this, "lblVersion", QStringLiteral("Version: " TICKWERK_VERSION),
                                 msSansSerif(), Qt::AlignHCenter | Qt::AlignTop);

    // The picture box fits itself around the program icon and its sunken edge.
    picIcon = new PictureBox(programIcon(), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QStringLiteral("Programmsymbol"));
    picIcon->setFocusPolicy(Qt::TabFocus);

    lblDescription = createTextLabel(
        this, "lblDescription",
        QStringLiteral("Dieses Programm liest aus, wie lange der Computer schon an ist. Und gibt "
                       "diese Zeit dann in Millisekunden und umgerechnet in Stunden und Minuten "
                       "aus."),
        arial());

    // Two lines at one height make an etched separator.
    Line1[0] = new LineShape({}, {}, 0, QColor(255, 255, 255), this);
    Line1[0]->setObjectName(QStringLiteral("Line1_0"));
    Line1[1] = new LineShape({}, {}, 0, QColor(128, 128, 128), this);
    Line1[1]->setObjectName(QStringLiteral("Line1_1"));
    // The white line first, the grey one over its lower half.
    for (LineShape* line : Line1)
        line->setThickness(LineShape::Thickness::Raised);
    new LinePainter(this, {Line1[0], Line1[1]});

    lblDisclaimer = createTextLabel(this, "lblDisclaimer", aboutDisclaimerText(),
                                    msSansSerif(kDefaultPointSize, QFont::Bold));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true); // Enter; Esc rejects the dialog, which closes it too
    if (lightened)
        drawFromPalette(*cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    // Its run of spaces puts the second sentence on the second line.
    Label1 = createTextLabel<SpacedTextLabel>(this, "Label1", aboutWebsiteText(), timesNewRoman());
    // A screen reader pauses where the eye sees the line break.
    Label1->setAccessibleName(SpacedTextLabel::laidOutText(Label1->text()));

    scale_ = TwipsScale::of(this);
    layOut();
    setGeometry(QRect(homePosition(), size()));
    // On a screen of another DPI the layout follows it; on one of another
    // scale the window keeps its size in the screen's device-independent
    // pixels, where the window system would keep its size in device pixels.
    new ScreenFollower(this, [this](QSize) {
        const TwipsScale before = scale_;
        scale_ = TwipsScale::of(this);
        if (scale_ != before)
            layOut();
        // Its fixed size is held by the window system in device pixels: ask
        // for it anew.
        if (QWindow* window = windowHandle()) {
            window->setMinimumSize({});
            window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            window->setMinimumSize(fixedSize());
            window->setMaximumSize(fixedSize());
        }
        fitSizeLimitsToFrame();
        holdFixedSize();
    });

    setTabOrder(cmdOK, picIcon);
    cmdOK->setFocus();
}

void frmAbout::layOut() {
    const TwipsScale& scale = scale_;
    setFixedSize(fixedSize());

    lblTitle->setGeometry(scale.rect(120, 120, 5085, 240));
    lblVersion->setGeometry(scale.rect(120, 480, 4965, 225));
    picIcon->setPictureSize(scale.size(480, 480));
    picIcon->setLineWidth(scale.x(30));
    picIcon->move(scale.point(120, 840));
    picIcon->resize(picIcon->sizeHint());
    lblDescription->setGeometry(scale.rect(960, 960, 4125, 690));
    Line1[0]->setEnds(scale.point(120, 1920), scale.point(5175, 1920), scale.y(30));
    Line1[1]->setEnds(scale.point(120, 1920), scale.point(5190, 1920), scale.y(15));
    lblDisclaimer->setGeometry(scale.rect(120, 2040, 3870, 465));
    cmdOK->setGeometry(scale.rect(3960, 2040, 1260, 345));
    Label1->setGeometry(scale.rect(120, 2520, 5055, 495));

    const QFont title = msSansSerif(9.75, QFont::Bold);
    lblTitle->setFont(wholeTextFont(*lblTitle, title, {lblTitle->text()}));
    lblVersion->setFont(wholeTextFont(*lblVersion, msSansSerif(), {lblVersion->text()}));
    lblDescription->setFont(wholeTextFont(*lblDescription, arial(), {lblDescription->text()}));
    lblDisclaimer->setFont(wholeTextFont(
        *lblDisclaimer, msSansSerif(kDefaultPointSize, QFont::Bold), {lblDisclaimer->text()}));
    Label1->setFont(
        wholeTextFont(*Label1, timesNewRoman(), {SpacedTextLabel::laidOutText(Label1->text())}));
}

QSize frmAbout::fixedSize() const {
    return scale_.size(kClientArea.width(), kClientArea.height());
}

void frmAbout::showAndActivate() {
    // A minimised window still counts as shown, and some window managers
    // give it no taskbar entry to come back from: it comes back here.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else if (minimisedByFrame_)
        hide(); // Wayland has no request to bring it back: shown anew, it is
    else if (isVisible())
        askForNormalState(this);
    minimisedByFrame_ = false;
    show();
    raise();
    activateWindow();
}

void frmAbout::showEvent(QShowEvent* event) {
    askForFixedDialogFrame(this);
    QDialog::showEvent(event);
    // Qt makes the frame once the window is shown.
    QMetaObject::invokeMethod(this, &frmAbout::fitSizeLimitsToFrame, Qt::QueuedConnection);
}

// Qt keeps a window within its minimum and maximum size, on Wayland also
// against a compositor's maximised or full-screen configure, which the
// window must fill or have the connection ended. Where Qt draws the frame
// itself, with minimise and maximise buttons whatever the window's hints,
// the window takes any size that large and is asked back to its own
// (changeEvent); compositors that draw the frame read the fixed size.
void frmAbout::fitSizeLimitsToFrame() {
    QWindow* window = windowHandle();
    if (!window || !onWayland() || window->frameMargins().isNull())
        return;
    window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Its minimise button asks the compositor, and Qt takes the window for
    // a normal one again at once.
    if (!watchingFrame_) {
        watchingFrame_ = true;
        connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMinimized)
                minimisedByFrame_ = true;
        });
    }
}

// A Wayland window that the compositor has maximised or made full screen
// must keep the size it was given until the compositor configures it anew:
// asked back to the normal state, it waits for its normal size.
bool frmAbout::sizedByCompositor() const {
    return onWayland() &&
           (awaitingNormalSize_ || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
}

// Some window managers maximise, enlarge or fill the screen with a window
// of fixed size all the same, on a request of their own or of another
// program. Enlarged, it goes back to its size. Maximised or full screen,
// which moves it too, it is asked back to the normal state, then back to
// its size at its place; for a moment after that, while a window manager
// may still put it somewhere of its own, it is asked back there again.
// Moved by the user later, it stays where it was put.
void frmAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        homeRequestsLeft_ = kHomeRequests;
        QTimer::singleShot(kSettling, this, [this] { homeRequestsLeft_ = 0; });
        awaitingNormalSize_ = onWayland();
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            },
            Qt::QueuedConnection);
    } else {
        askForHomeIfAway();
    }
}

void frmAbout::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    askForHomeIfAway();
}

void frmAbout::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitSizeLimitsToFrame();
    if (event->size() == fixedSize())
        awaitingNormalSize_ = false;
    else
        QMetaObject::invokeMethod(this, &frmAbout::holdFixedSize, Qt::QueuedConnection);
    askForHomeIfAway();
}

void frmAbout::askForHomeIfAway() {
    if (homeRequestsLeft_ == 0 || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
        sizedByCompositor())
        return;
    const QRect home(homePosition(), fixedSize());
    if (geometry() == home)
        return;
    --homeRequestsLeft_;
    QMetaObject::invokeMethod(
        this,
        [this, home] {
            if (!sizedByCompositor())
                setGeometry(home);
        },
        Qt::QueuedConnection);
}

void frmAbout::holdFixedSize() {
    if (sizedByCompositor())
        return;
    if (QWindow* window = windowHandle(); window && window->size() != fixedSize())
        window->resize(fixedSize());
}

} // namespace tickwerk
