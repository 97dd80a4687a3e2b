// SPDX-License-Identifier: MIT
// The window that the cost comparisons measure against: Tickwerk's size, menu
// bar and three bordered labels in the same fonts, built from plain Qt
// widgets with nothing else; only the layout's figures are Tickwerk's.
#pragma once

#include "layout/twips.h"
#include "main_window_layout.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <array>

namespace comparison {

struct Window {
    QMainWindow window;
    std::array<QLabel*, 3> labels{};

    explicit Window(const QString& title) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(8.25);
        window.setWindowTitle(title);
        window.setFont(font);
        window.menuBar()->setNativeMenuBar(false);
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
        file->addAction(QStringLiteral("&Beenden"), qApp, &QApplication::quit);
        window.menuBar()->addAction(QStringLiteral("&Info"));

        // Laid out from the same twips as Tickwerk's window, at 96 DPI.
        namespace layout = tickwerk::main_window_layout;
        constexpr tickwerk::TwipsScale scale;
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            auto* label = new QLabel(client);
            label->setGeometry(scale.rect(layout::kLabelLeft, layout::kLabelTops[i],
                                          layout::kLabelSize.width(), layout::kLabelSize.height()));
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::PlainText);
            if (i == 1) {
                QFont bold = font;
                bold.setBold(true);
                label->setFont(bold);
            }
            labels[i] = label;
        }
        const QSize clientArea =
            scale.size(layout::kClientArea.width(), layout::kClientArea.height());
        window.resize(clientArea + QSize(0, window.menuBar()->sizeHint().height()));
    }
};

} // namespace comparison
