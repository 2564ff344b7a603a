#pragma once

#include <QString>

class QWidget;

namespace vlm {

// Where the access dialogs and the start-up tell the user something or ask a yes-or-no question. The
// program shows message boxes; tests install their own messenger to read what was said and answer.
class AccessMessenger {
public:
    virtual ~AccessMessenger() = default;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;
};

AccessMessenger& accessMessenger();
// Not owned; nullptr goes back to message boxes.
void installAccessMessenger(AccessMessenger* messenger);

} // namespace vlm
