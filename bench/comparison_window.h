// SPDX-License-Identifier: MIT
// The window that the cost comparisons measure against: Tickwerk's size, menu
// bar and three bordered labels in the same fonts, built from plain Qt
// widgets with nothing else.
#pragma once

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

        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(client);
            label->setGeometry(16, 16 + 32 * i, 273, 17);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::PlainText);
            if (i == 1) {
                QFont bold = font;
                bold.setBold(true);
                label->setFont(bold);
            }
            labels[static_cast<std::size_t>(i)] = label;
        }
        window.resize(301, 102 + window.menuBar()->sizeHint().height());
    }
};

} // namespace comparison
