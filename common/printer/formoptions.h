#pragma once

#include <QByteArray>

#include <span>

namespace lorvanta {

// An option of the print service that the program decides on every job, whatever the queue, an instance, the
// user's own defaults or the printer dialog say: where and how the form's pages lie (turned, scaled, placed,
// repeated or selected), and the job's own attributes that the program sets itself (the sheet, one side,
// copies and their order). Every other option (tray, manual feed, quality, colour mode, ...) goes with the job.
struct DecidedOption {
    const char* name;  // as CUPS or a PPD names it
    // The value that leaves the pages as drawn: sent where the queue has a default of its own for the option
    // that CUPS would apply to the job. None where the program sets the option itself on every job, or where no
    // default changes a PDF job.
    const char* neutral;
    // The controls of Qt's printer dialog (and of its properties window) that offer the option, separated by
    // blanks, and the one chosen in their place.
    const char* dialogControls;
    const char* dialogChoiceInstead;
};

std::span<const DecidedOption> decidedOptions();

// Whether the program decides the option (by its CUPS or PPD name, in any letter case).
bool decidedByTheProgram(const QByteArray& option);

}  // namespace lorvanta
