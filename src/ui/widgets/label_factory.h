// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

namespace tickwerk {

// A label as both windows use them: plain text, which keeps runs of spaces
// that rich text would collapse, wrapped within its box, and no indent. The
// window's layout gives it its place.
template <typename Label = QLabel>
Label* createLabel(QWidget* parent, const char* name, const QFont& font, Qt::Alignment alignment) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setIndent(0);
    return label;
}

} // namespace tickwerk
