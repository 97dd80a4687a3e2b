// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QByteArray;
class QMessageLogContext;
class QString;

// Whatever stops the program from starting is said in one German line on
// stderr, "tickwerk: …", and it ends with status 1.
namespace tickwerk {

void sayLine(const QByteArray& line);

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
