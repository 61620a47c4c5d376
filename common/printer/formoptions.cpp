/*
 * Keeps one constant table of print options and gives it out in two ways: whole, as a view for
 * callers that need the values and dialog controls, and as a yes-or-no lookup by name. Both read
 * the same rows, so an option added to the table counts for both at once.
 */
#include "common/printer/formoptions.h"

#include <algorithm>

namespace lorvanta {

namespace {

// A name is matched whole, so an option known by several names needs a row for each, as sides and
// Duplex have. Controls are an empty string where there are none, not null; a neutral value may be
// null.
constexpr DecidedOption DecidedOptions[] = {
    // Where and how the pages lie.
    {"orientation-requested", "3", "portrait landscape reversePortrait reverseLandscape", nullptr},
    {"landscape", "false", "", nullptr},
    {"mirror", "false", "", nullptr},
    {"number-up", "1", "pagesPerSheetCombo", nullptr},
    {"number-up-layout", "lrtb", "pagesPerSheetLayoutCombo", nullptr},
    {"page-border", "none", "", nullptr},
    {"page-set", "all", "pageSetCombo", nullptr},
    {"page-ranges", "1-2147483647", "printRange pagesRadioButton printCurrentPage printSelection", "printAll"},
    {"page-left", "0", "leftMargin", nullptr},
    {"page-right", "0", "rightMargin", nullptr},
    {"page-top", "0", "topMargin", nullptr},
    {"page-bottom", "0", "bottomMargin", nullptr},
    {"position", "center", "", nullptr},
    {"scaling", "100", "", nullptr},
    {"natural-scaling", "100", "", nullptr},
    {"ppi", nullptr, "", nullptr},
    {"fitplot", "false", "", nullptr},
    {"fit-to-page", "false", "", nullptr},
    {"fill", "false", "", nullptr},
    {"crop-to-fit", "false", "", nullptr},
    {"print-scaling", "none", "", nullptr},
    // The job's own attributes, and their PPD names.
    {"media", nullptr, "pageSizeCombo pageWidth pageHeight", nullptr},
    {"PageSize", nullptr, "", nullptr},
    {"PageRegion", nullptr, "", nullptr},
    {"sides", nullptr, "duplexLong duplexShort", "noDuplex"},
    {"Duplex", nullptr, "", nullptr},
    {"copies", nullptr, "", nullptr},
    {"Collate", nullptr, "", nullptr},
    {"outputorder", nullptr, "", nullptr},
    {"multiple-document-handling", nullptr, "", nullptr},
};

}  // namespace

// The view copies nothing and stays valid, as the table lasts as long as the program.
std::span<const DecidedOption> decidedOptions() { return DecidedOptions; }

bool decidedByTheProgram(const QByteArray& option)
{
    return std::any_of(std::begin(DecidedOptions), std::end(DecidedOptions), [&](const DecidedOption& decided) {
        // "pagesize" matches PageSize, but "page" matches no row.
        return option.compare(decided.name, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace lorvanta
