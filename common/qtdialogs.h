/*
 * Shows modal dialogs over the owner window, then gives it back its focus; only ask() returns
 * before the user answers.
 */
#pragma once

#include "common/dialogs.h"

namespace lorvanta {

// The real dialogs: QMessageBox, QPrintDialog and QFileDialog, with Hungarian button captions.
class QtDialogs : public Dialogs {
public:
    // Esc answers Cancel if offered, else the last button: No for YesNo.
    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      bool systemModal = false, MsgDefault defaultButton = MsgDefault::First) override;
    // Focus returns before answered runs; the box deletes itself on closing, after which setText()
    // does nothing.
    std::shared_ptr<OpenQuestion> ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                      MsgDefault defaultButton, std::function<void(MsgAnswer)> answered) override;
    // Cancelling returns false and applies no choice to printer.
    bool choosePrinter(Printer& printer, const QString& shown) override;
    std::optional<QString> showOpen(const QString& title, const QString& filter,
                                    const QString& startFolder = {}) override;
    std::optional<QString> showSave(const QString& title, const QString& filter,
                                    const QString& startFolder = {}) override;
};

}  // namespace lorvanta
