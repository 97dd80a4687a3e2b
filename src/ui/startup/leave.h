// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// Whatever stops the program from starting is said in one German line on
// stderr, "tickwerk: …", and it ends with status 1.
namespace tickwerk {

void sayLine(const QByteArray& line);

// One of tickwerk_messages.h's texts with its %1, %2, … filled in, in one go:
// a value is never read for placeholders itself.
template <typename... Values> QByteArray filledIn(const char* text, const Values&... values) {
    return QString::fromUtf8(text).arg(QString::fromUtf8(values)...).toUtf8();
}

// The toolkit's messages, in its own format (QT_MESSAGE_PATTERN; by default
// the category and the text), written as the program's own lines are: never
// waiting for stderr.
void writeToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
// First thing: the toolkit's messages are written so from then on.
void writeToolkitMessagesWithoutWaiting();
[[noreturn]] void leaveWithLine(const QByteArray& line);

// The system refused the toolkit a thread: the toolkit would wait for ever
// on what that thread was to do.
[[noreturn]] void leaveForWantOfAThread();

// Before anything else: raises the limit of open files as far as the
// program needs, where only the soft limit is lower; where the hard limit is
// lower too, leaves. The toolkit would fail for want of them at random places.
void leaveUnlessEnoughFileHandles();

} // namespace tickwerk
