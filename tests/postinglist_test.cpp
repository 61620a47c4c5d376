/*
 * Runs the posting list print of the main window against a recording printer backend and compares
 * the recorded texts, positions, pages and messages with what the records call for. ListFixture
 * supplies the window, the numbered payers and the stored layout; a test selects record numbers,
 * starts the print and reads the documents sent. Between them the tests cover page breaks, row
 * order, rows without a record, the choice of printer and failed prints.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "formsettings.h"
#include "misc_support.h"
#include "print/printframe.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {


// The layout is written by the callback handed to the base class, so a test needs no set-up of its
// own before it prints.
struct ListFixture : MiscWindowFixture {
    explicit ListFixture(int payers = 16) : MiscWindowFixture(numberedPayers(payers), [] { writeSettings(postingListLayout()); })
    {
    }

    // Record numbers start at 1, so a count of 3 gives 1, 2, 3.
    QList<qint32> firstRecords(int count)
    {
        QList<qint32> records;
        for (int n = 1; n <= count; ++n)
            records.append(n);
        return records;
    }

    void print() { w().mnuCimzettekNyomtatasa_Click(); }
};

// Name, town and postcode of one row, as stored, the town printed before the postcode.
std::vector<ExpectedItem> row(const TestPayer& p, double y)
{
    const QString font = QStringLiteral("Times New Roman");
    // The items stand in print order, not from left to right: the postcode at x 65 follows the
    // town at x 82. The padding is part of the expected text.
    return {{padded(p.name, 36), 20, y, font, 8},
            {padded(p.town, 40), 82, y, font, 8},
            {padded(p.postcode, 6), 65, y, font, 8}};
}

}  // namespace

TEST(PostingList, FourteenRowsAPageFromTheStoredLayout)
{
    struct Case {
        int selected;
        int pages;
    };
    // 15 is one row more than a page holds, 14 fills a page exactly and must not start an empty
    // second one, and 1 is the smallest list.
    for (const Case c : {Case{15, 2}, Case{14, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.selected);
        ListFixture f;
        f.select(f.firstRecords(c.selected));
        f.print();

        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), c.pages);
        EXPECT_EQ(document.pages[0].orientation, 2);
        EXPECT_EQ(document.pages[0].paperSize, 9);
        const QList<qint32> order = f.inListOrder(f.firstRecords(c.selected));
        const std::vector<TestPayer> payers = numberedPayers(16);
        for (int page = 1; page <= c.pages; ++page) {
            std::vector<ExpectedItem> expected;
            // Stops at a full page or at the end of the list. With 15 rows, page 2 takes index 14
            // for r = 0 and stops at 15.
            for (int r = 0; r < 14 && (page - 1) * 14 + r < order.size(); ++r) {
                // Record n is at index n - 1 of the payers. Rows are 8 mm apart from 30, so the
                // fourteenth (r = 13) is at 134, and the next page starts at 30 again.
                const std::vector<ExpectedItem> one = row(payers[size_t(order[(page - 1) * 14 + r] - 1)], 30 + 8 * r);
                expected.insert(expected.end(), one.begin(), one.end());
            }
            SCOPED_TRACE(page);
            expectItems(document.itemsOnPage(page), expected);
        }
        // The print also leaves its mark on the shared state: the layout stays loaded and the
        // current payer is the last one printed.
        EXPECT_EQ(kozos().FjBeall, postingListLayout());
        EXPECT_EQ(kozos().AktNevek, payerRecord(payers[size_t(order.last() - 1)]));
    }
}

TEST(PostingList, RowsComeFromTheRecordsInListOrderNotFromTheScreen)
{
    ListFixture f;
    f.list().setSortKey(2);
    f.list().setAscending(false);
    f.list().setSorted(true);
    f.click(3);
    // Changes the name on the screen without saving, so the row of record 3 must still show the
    // stored name.
    f.w().setText(QStringLiteral("txNev3"), QStringLiteral("Átírt név"));
    f.select({3, 12, 7});
    f.print();
    ASSERT_EQ(f.sent().size(), 1);
    const QStringList texts = f.sent()[0].texts();
    // Three rows of three items, so the names are at 0, 3 and 6. The descending sort puts them as
    // 12, 7, 3, whatever the order of selection.
    ASSERT_EQ(texts.size(), 9);
    EXPECT_EQ(texts[0].trimmed(), QStringLiteral("Címzett 12"));
    EXPECT_EQ(texts[3].trimmed(), QStringLiteral("Címzett 07"));
    EXPECT_EQ(texts[6].trimmed(), QStringLiteral("Címzett 03"));
}

TEST(PostingList, NothingSelectedPrintsNothingAndAStaleRowIsSkippedWithAMessage)
{
    ListFixture none;
    none.print();
    EXPECT_TRUE(none.backend->documents().isEmpty());
    EXPECT_TRUE(none.dialogs.messages().isEmpty());

    ListFixture f;
    // A list row for record 40, while the fixture has 16 payers: it can be selected but not read.
    f.list().addRow({QStringLiteral("Törölt"), {}, QStringLiteral("    40")});
    f.select({40, 2});
    f.print();
    ASSERT_EQ(f.sent().size(), 1);
    const QVector<RecordedItem> items = f.sent()[0].items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text.trimmed(), QStringLiteral("Címzett 02"));
    // The skipped row takes up no line, so record 2 is at the height of the first row.
    EXPECT_NEAR(items[0].y, 30, ItemTolerance);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    printframe::SkippedPayers skipped;
    skipped.unreadable(40);
    EXPECT_EQ(f.dialogs.messages()[0].text, skipped.messageText());
}

TEST(PostingList, TheMenuItemPrintsOnTheChosenPrinterOrSaysWhyItCannot)
{
    ListFixture f;
    f.select({1, 2});
    // With no system default the print is expected on the first installed printer instead of
    // failing.
    f.backend->setSystemDefault(QString());
    f.w().menuItem(QStringLiteral("mnuCimzettekNyomtatasa"))->trigger();
    ASSERT_EQ(f.sent().size(), 1);
    EXPECT_EQ(f.sent()[0].items.size(), 6);
    EXPECT_EQ(f.sent()[0].printer, QStringLiteral("Teszt nyomtató 1"));  // the first installed one

    // The printer chosen in the printer dialog, with no system default printer.
    f.backend->clearDocuments();
    // The answer is queued before the dialog is shown, as showPrinter() uses it at once.
    f.dialogs.queuePrinterOk(QStringLiteral("Teszt nyomtató 3"));
    ASSERT_TRUE(f.dialogs.showPrinter(*f.printer));
    f.w().menuItem(QStringLiteral("mnuCimzettekNyomtatasa"))->trigger();
    ASSERT_EQ(f.sent().size(), 1);
    EXPECT_EQ(f.sent()[0].printer, QStringLiteral("Teszt nyomtató 3"));
    EXPECT_TRUE(f.dialogs.messages().isEmpty());

    struct Case {
        const char* what;
        std::function<void(RecordingPrinterBackend&)> breakIt;
        AppError error;
    };
    const std::vector<Case> cases = {
        {"printer out of reach", [](RecordingPrinterBackend& b) { b.refusePrinter(QStringLiteral("Teszt nyomtató 3")); },
         AppError(ErrorNumber::PrinterError)},
        // The printer dialog's choice stands: a print goes to it or nowhere.
        {"chosen printer no longer installed", [](RecordingPrinterBackend& b) { b.setPrinters({}); },
         printfailure::notInstalled(QStringLiteral("Teszt nyomtató 3"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.backend->clearDocuments();
        // Drops the messages of earlier prints, so that the checks below see this case's own.
        f.dialogs.clearCalls();
        c.breakIt(*f.backend);
        f.w().menuItem(QStringLiteral("mnuCimzettekNyomtatasa"))->trigger();
        expectCancelledPrint(f);
        expectErrorNumberMessage(f.dialogs, c.error, MsgIcon::Exclamation);
        // A print that fails must still have closed the payer file.
        EXPECT_EQ(openHandles(f.folder.file(QStringLiteral("nevek1.dat"))), 0);
        // Lifts the refusal, so that the next case fails for its own reason and not for this one.
        f.backend->clearRefusals();
    }
}
