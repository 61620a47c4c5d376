#pragma once

#include <QObject>

namespace lorvanta {

// The user's input while the windows' thread waits (a print waits for CUPS), from construction to destruction. What
// goes to a dialog opened meanwhile passes. What is typed into a text box (its characters and its editing keys) is
// kept, and reaches that box, in order, once no print holds the program's work (duringprint) and no other dialog
// stands in front of the box, the window repainting as it lands. Every other input is dropped, so that nothing else
// starts in the middle of a print and nothing is done twice: clicks, keys to buttons and menus, Enter, Escape,
// shortcuts. A window's close is no input: it is answered at once.
class InputDuringWait : public QObject {
public:
    InputDuringWait();
    ~InputDuringWait() override;
    InputDuringWait(const InputDuringWait&) = delete;
    InputDuringWait& operator=(const InputDuringWait&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace lorvanta
