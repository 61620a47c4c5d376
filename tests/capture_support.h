#pragma once

// Printing to the real CUPS capture queue (LORVANTA_CAPTURE_PRINTER, LORVANTA_CAPTURE_DIR; see
// tools/test.sh) and proving what did and did not reach it.

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "common/printer/printer.h"
#include "common/printer/pdfprinterbackend.h"
#include "pdf_support.h"
#include "testsupport.h"

namespace lorvanta::test {

struct CaptureQueue {
    QString name = qEnvironmentVariable("LORVANTA_CAPTURE_PRINTER");
    QString dir = qEnvironmentVariable("LORVANTA_CAPTURE_DIR");

    // Why the queue cannot be used here, "" when it can.
    QString missing() const
    {
        if (name.isEmpty() || dir.isEmpty())
            return QStringLiteral("no capture printer (LORVANTA_CAPTURE_PRINTER, LORVANTA_CAPTURE_DIR)");
        if (!havePoppler())
            return QStringLiteral("poppler-utils not installed");
        return {};
    }
};

// A word that no other job of the queue holds.
inline QString uniqueWord(const QString& stem)
{
    return stem + QString::number(QRandomGenerator::global()->bounded(100'000'000, 999'999'999));
}

// Prints a one-line document holding `word` on the printer's current printer and returns the id of
// its job.
inline int printControlJob(Printer& printer, const PdfPrinterBackend& backend, const QString& word)
{
    printer.setScaleMode(Printer::ScaleMillimetres);
    printer.setCurrentX(20);
    printer.setCurrentY(20);
    printer.print(word);
    printer.endDoc();
    return backend.lastJobId();
}

// Once the control job has landed, no job of the queue since `jobs` was made holds `discarded`: the
// queue prints in order, so a document sent before the control job would be among them.
inline void expectNeverPrinted(const CaptureJobs& jobs, int controlJob, const QString& control,
                               const QString& discarded)
{
    const QString controlFile = jobs.job(controlJob);
    ASSERT_FALSE(controlFile.isEmpty()) << "control job " << controlJob << " did not arrive";
    ASSERT_TRUE(pdfText(controlFile).contains(control));
    for (const QString& job : jobs.landedUpTo(controlJob))
        EXPECT_FALSE(pdfText(job).contains(discarded))
            << discarded.toStdString() << " printed in " << job.toStdString();
}

}  // namespace lorvanta::test
