#pragma once

#include "common/Commands.h"
#include "common/Configuration.h"
#include "common/DeviceStates.h"
#include "common/DisplayValues.h"
#include "common/ErrorLog.h"
#include "common/Printer.h"
#include "common/RunState.h"
#include "common/Text.h"
#include "support/Held.h"
#include "support/Printing.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedOperator.h"
#include "support/TestClock.h"

#include <QRectF>
#include <optional>

namespace dv::test {

/// The ground floor in an empty program folder, with the factory configuration. A floor's fixture derives from it.
struct Rig {
    Rig();
    ~Rig();

    /// A file of the program folder as text; empty when it is missing.
    QString ReadText(const QString& path) const { return FromBytes(ReadBytes(path)); }
    QByteArray ReadBytes(const QString& path) const;
    /// Makes the folders on the way, and returns the full path.
    QString Write(const QString& path, const QByteArray& bytes) const;
    QString LoggedErrors() const { return ReadText("Errors.TXT"); }
    /// The full paths of what `printer` has printed, oldest first.
    QStringList Printouts() const;

    ScratchFolder scratch;
    ProgramFolder folder{ToQString(scratch.Path().native())};
    TestClock clock;
    ScriptedOperator user;
    ErrorLog errors{folder, clock, user};
    Settings settings;
    Configuration config = FactoryConfiguration();
    RunState runState;
    Commands commands{user};
    DeviceStates deviceStates;
    DisplayValues displays;
    PdfPrinter printer{folder.File("Reports")};
};

/// The text of each page of a PDF, laid out as it is printed. With DV_PICTURES set, the PDF is copied to that folder.
QStringList PdfPages(const QString& path);

struct PdfWord {
    int Page = 0;
    /// In fractions of its sheet.
    QRectF Box;
    QString Text;
};

/// The words of a PDF in the order they were printed.
std::vector<PdfWord> PdfWords(const QString& path);

/// The box of the first run of words that reads `text`, in fractions of its sheet; null if there is none.
std::optional<QRectF> FindWords(const std::vector<PdfWord>& words, const QString& text);

} // namespace dv::test
