#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QString>
// clang-format on

#include "shell/support/window_layout.h"

#include <string>

namespace vlm::accounts {

// The names of the two entries of a form that keeps a code and a name.
enum CodeNameControl { CodeNameSheet = FirstControlName, CodeEntry, NameEntry };

// What sets one code-and-name form apart: its window title and its entries.
struct CodeNameTexts {
    QString title;
    QString codePrompt;
    std::string codeUse; // the code's field ("BAN:CODBAN")
    QString namePrompt;
    std::string nameUse;
    QString nameTip;
};

// One tab "General" with the code and the name, and the form's buttons.
WindowLayout codeNameLayout(const CodeNameTexts& texts);

} // namespace vlm::accounts
