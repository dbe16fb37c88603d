// The lattice-fit log: the file "crystalfit.csv" (or "crystalfit2.csv") of the program folder, kept open while
// the lattice window is, and the records written to it. Each record is a block of "Write #" lines (UTF-8 here,
// code page 932 with CR LF in the file) built from plain values, so the records are tested without a window.
#pragma once

#include "lattice/CrystalTable.h"
#include "store/MessageSink.h"
#include "lattice/MarkerPressure.h"
#include "store/Records.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lattice {

inline constexpr const char* LogOpenErrorText = "LatticeFit Temp File Open Error";
inline constexpr const char* LogWriteErrorText = "LatticeFit Temp File Write Error";

// "crystalfit.csv" for choice 0, "crystalfit2.csv" for 1.
std::string LogFileName(int16_t fileSel);

// The open log file. Blocks are written whole and flushed; the first failure is reported once and the log
// writes nothing more.
class LatticeLogFile {
public:
    // Opens the program-folder file of fileSel, emptying it. A permission failure switches fileSel to the
    // other name and tries that once; when neither opens, sink hears LogOpenErrorText and false is returned.
    bool Open(int16_t& fileSel, const store::MessageSink& sink);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes the UTF-8 block as code page 932 and flushes it; false (after one LogWriteErrorText to sink) once
    // a block failed. Nothing happens while the file is not open.
    bool Write(std::string_view utf8Block, const store::MessageSink& sink);
    void Close();

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // The check of one written block; the one place that decides whether the log still works.
    bool BlockWritten(std::string_view bytes);

    std::unique_ptr<std::FILE, Closer> file_;
    bool failed_ = false;
};

// count lines of one empty text item each: how every blank line of the log and the report reads.
std::string EmptyLines(int count);

// Start banner with the measurement name (already trimmed), and the end banner.
std::string LogStartText(const std::string& name);
std::string LogEndText(const std::string& name);

// The lines "EV(0)" to "EV(2)" of a calibration, as the property block and the fixed report write them: A and B
// with six decimals, C too where six decimals hold its significant digits and in exponent form otherwise
// ("1.60000E-007"), so that a small quadratic term every energy used is not recorded as 0.
std::string CalibrationLines(const store::MeasureCondition& cond);

// The property block of a measurement record: 2θ, the energy calibration, load and temperature.
std::string LogPropertyText(const store::MeasureCondition& cond);

// One row of the peak list as the peak grid shows it.
struct LogPeakRow {
    double Ch = 0, KeV = 0, D = 0, Intensity = 0, Amplitude = 0, FwhmCh = 0, FwhmKeV = 0, Angle = 0;
    std::string FitType;
};
std::string LogPeakListText(const std::vector<LogPeakRow>& rows);

// The crystal marker, with the crystal's reference block when there is one.
std::string LogElementChangedText(const CrystalRec* crystal);
std::string LogLatticeTypeChangedText();
std::string LogFitModeChangedText();
std::string LogNewSeedText();
// The 2θ marker: no empty line follows, the property block and the peak list do.
std::string Log2ThetaChangedText();

// One row of the assignment grid. Angle is the 2θ column, read in the angle variant instead of KeV.
struct LogCompareRow {
    bool Used = true;
    std::string Hkl;
    double Ch = 0, KeV = 0, Angle = 0, DObs = 0, DCal = 0, DR = 0, DDef = 0;
    std::string FitType;
};
std::string LogCompareText(const std::vector<LogCompareRow>& rows, bool angleVariant);

// The result boxes as shown: a, b, c, α, β, γ, V and V/V0.
struct LogResultBoxes {
    std::array<std::string, 6> Lattice;
    std::string Vol, VolPerVol0;
};
// The result block for the lattice type of the last Execute; empty for a type outside 0..5.
std::string LogResultText(const LogResultBoxes& boxes, int16_t latticeType, double twoTheta);

// The pressure block: the header and the scale line name the scale that computed the pressure (None: no
// header), then the pressure box split at its first "+".
std::string LogPressureText(MarkerScale computed, const std::string& tempText, int16_t unitIndex,
                            const std::string& pressureText);

// "value+-error" at the first "+": the text before it and the text from the second character after it
// (empty without a "+").
struct SplitText {
    std::string Value, Error;
    bool HasPlus = false;
};
SplitText SplitAtPlus(const std::string& text);

// The scale as the pressure lines name it ("DECKER PRESSURE", "JAMIESON SCALE", "ANDERSON SCALE", "Burch_m
// SCALE", "VINET SCALE"); empty for None.
std::string ScaleLabel(MarkerScale scale);

// The temperature line's ending: "℃ ***" for unit index 0, "Ｋ ***" otherwise.
std::string TemperatureSuffix(int16_t unitIndex);

// The three-letter word of a lattice type code ("CUB" .. "TRI", "UNK" otherwise).
std::string LatticeTypeWord(int16_t latticeType);

} // namespace lattice
