// SPDX-License-Identifier: MIT
#pragma once
// Every text the windows show goes through Qt's translations, with the designed Japanese text as
// the source text: without a translator the designed words show exactly as they are.
//
// A text set through setText() or setAccessibleName() keeps its source on the object, so a
// language switch can show it again in the other language (retext()). Texts that the logic
// makes (mode word, caption, messages) are translated where they are shown, from the logic's own
// Japanese text; the logic keeps comparing its designed words whatever the language.
#include <QCoreApplication>
#include <QString>

#include <string>

class QObject;
class QWidget;

namespace tessaron::texts {

// The designed text `source` (UTF-8) in the language now chosen.
inline QString tx(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}
inline QString tx(const char* context, const std::string& source) {
    return QCoreApplication::translate(context, source.c_str());
}

// Shows `source` on `target` (an action's or a button's or a label's text, a menu's title, a
// window's title) and remembers it for retext().
void setText(QObject* target, const char* context, const char* source);
void setAccessibleName(QWidget* target, const char* context, const char* source);
void setAccessibleDescription(QWidget* target, const char* context, const char* source);

// Shows every remembered text of `root` and of all its children again, in the language now chosen.
void retext(QObject* root);

}  // namespace tessaron::texts
