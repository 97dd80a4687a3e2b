// SPDX-License-Identifier: MIT
#include "about_window.h"

#include "fonts.h"
#include "line_shape.h"
#include "spaced_text_label.h"
#include "taskbar.h"
#include "tickwerk_version.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace tickwerk {
namespace {

constexpr QSize kClientArea{twips(5265), twips(3015)};

template <typename Label = QLabel>
Label* createTextLabel(QWidget* parent, const char* name, QRect geometry, const QString& text,
                       const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    // Plain text keeps runs of spaces that rich text would collapse.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setIndent(0);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

} // namespace

QString aboutDisclaimerText() {
    return QStringLiteral("Dieses Programm wurde von ") + QString::fromUtf8(TICKWERK_AUTHOR) +
           QStringLiteral(" programmiert.");
}

QString aboutWebsiteText() {
    return QStringLiteral("Besuche doch mal meine Website ") + QString::fromUtf8(TICKWERK_WEBSITE) +
           QString(16, QLatin1Char(' ')) +
           QStringLiteral("Dort findest du noch weitere interessante Programme");
}

QPoint frmAbout::homePosition() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return origin + twipsPoint(2340, 1935);
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Info zu " TICKWERK_PRODUCT_NAME));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tickwerk-about-64.png")));
    setSizeGripEnabled(false);
    // Black text and a white-and-grey separator need a light background,
    // also under a dark desktop theme.
    setPalette(style()->standardPalette());
    setAutoFillBackground(true);
    setFont(msSansSerif());
    setGeometry(QRect(homePosition(), kClientArea));
    setFixedSize(kClientArea);

    lblTitle = createTextLabel(this, "lblTitle", twipsRect(120, 120, 5085, 240),
                               QStringLiteral(TICKWERK_PRODUCT_NAME),
                               msSansSerif(9.75, QFont::Bold), Qt::AlignHCenter | Qt::AlignTop);
    lblVersion = createTextLabel(this, "lblVersion", twipsRect(120, 480, 4965, 225),
                                 QStringLiteral("Version: " TICKWERK_VERSION), msSansSerif(),
                                 Qt::AlignHCenter | Qt::AlignTop);

    // The picture box fits itself around the 32 x 32 icon and its sunken edge.
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setPixmap(QIcon(QStringLiteral(":/icons/tickwerk-32.png")).pixmap(QSize(32, 32)));
    picIcon->setFocusPolicy(Qt::TabFocus);
    picIcon->move(twipsPoint(120, 840));
    picIcon->resize(picIcon->sizeHint());

    lblDescription = createTextLabel(
        this, "lblDescription", twipsRect(960, 960, 4125, 690),
        QStringLiteral("Dieses Programm liest aus, wie lange der Computer schon an ist. Und gibt "
                       "diese Zeit dann in Millisekunden und umgerechnet in Stunden und Minuten "
                       "aus."),
        arial(8.25));

    // Two lines at one height make an etched separator.
    Line1[0] = new LineShape(twipsPoint(120, 1920), twipsPoint(5175, 1920), 2,
                             QColor(255, 255, 255), this);
    Line1[0]->setObjectName(QStringLiteral("Line1_0"));
    Line1[1] = new LineShape(twipsPoint(120, 1920), twipsPoint(5190, 1920), 1,
                             QColor(128, 128, 128), this);
    Line1[1]->setObjectName(QStringLiteral("Line1_1"));

    lblDisclaimer = createTextLabel(this, "lblDisclaimer", twipsRect(120, 2040, 3870, 465),
                                    aboutDisclaimerText(), msSansSerif(8.25, QFont::Bold));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(3960, 2040, 1260, 345));
    cmdOK->setDefault(true); // Enter; Esc rejects the dialog, which closes it too
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    // Its run of spaces puts the second sentence on the second line.
    Label1 = createTextLabel<SpacedTextLabel>(this, "Label1", twipsRect(120, 2520, 5055, 495),
                                              aboutWebsiteText(), timesNewRoman(8.25));

    setTabOrder(cmdOK, picIcon);
    cmdOK->setFocus();
}

void frmAbout::showAndActivate() {
    show();
    raise();
    activateWindow();
}

void frmAbout::showEvent(QShowEvent* event) {
    keepOutOfTaskbar(this);
    QDialog::showEvent(event);
}

} // namespace tickwerk
