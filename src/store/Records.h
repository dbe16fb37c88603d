// The shared record types of the store. Field order and widths are also the order of the own spectrum file,
// so they are binding; RecordCodec.h reads and writes them field by field. Unnamed fields are called Reserved
// followed by their byte offset in the record and are only carried, never interpreted.
#pragma once

#include "store/FixedText.h"

#include <array>
#include <cstdint>
#include <string>

namespace store {

// Boolean values of the records and tables are 16-bit: -1 true, 0 false.
inline constexpr int16_t BoolTrue = -1;
inline constexpr int16_t BoolFalse = 0;

inline constexpr int DataSlotCount = 14; // data slots 0..13
inline constexpr int GraphSlotCount = 10; // slots 0..9 are handed to graphs; 10..13 are only reset
inline constexpr int MaxGraphs = 10;      // entries of the graph list
inline constexpr int MaxChannels = 8192;  // channels 0..8191 of a spectrum
inline constexpr int MaxPeaks = 100;      // peaks 0..99 of a data slot
inline constexpr int MaxRois = 10;        // regions of interest 0..9
inline constexpr int CommentLineCount = 11;

// Derived-graph marks in ProcFlags.
inline constexpr int16_t ProcSmooth = 0x02;
inline constexpr int16_t ProcBackGraund = 0x04;
inline constexpr int16_t ProcBackRemv = 0x08;
inline constexpr int16_t ProcFit = 0x10;

// The DataType of angle-dispersive data, whose d-spacing comes from the angle calibration.
inline constexpr int16_t DataTypeAngleDispersive = 5;

struct CommonCondition {
    int16_t Flag0 = 0; // 1 = header valid (set before a save)
    FixedText<64> MsuName;
    FixedText<64> SampName;
    FixedText<8> OpDate; // yyyymmdd
    FixedText<6> OpTime; // hhmmss
    FixedText<6> Reserved144;
    FixedText<30> OpName;
    FixedText<100> Memo;
    int16_t DataType = 0; // 1 own format, 3 report, 4 high-pressure data, 5 angle-dispersive
    std::array<int16_t, 10> Reserved282{};
    std::array<FixedText<100>, CommentLineCount> CommentLine{};
};

struct MeasureCondition {
    int16_t MeasMode = 0;
    double Reserved2 = 0;
    double Reserved10 = 0;
    std::array<uint8_t, 4> Reserved18{};
    double PresetCount = 0;
    double EneCalA = 0; // E(keV) = A + B*ch + C*ch^2
    double EneCalB = 0;
    double EneCalC = 0;
    double TwoTheta = 0; // degrees
    double HeatVolt = 0;
    double RingCurrent = 0;
    double Pressure = 0;
    double Temperature = 0;
    double IonChamber = 0;
    double CountRate = 0;
    int16_t Reserved110 = 0;
    double RealTime = 0;
    double LiveTime = 0;
    int16_t ProcFlags = 0; // ProcSmooth | ProcBackGraund | ProcBackRemv | ProcFit
    double PressX = 0;
    double PressY = 0;
    double PressZ = 0;
    double PressTZ = 0;
    double HGonioX = 0;
    double HGonioY = 0;
    double HGonioZ = 0;
    double Reserved186 = 0;
    double VGonioX = 0;
    double VGonioY = 0;
    double VGonioZ = 0;
    double VGonioDAngle = 0;
    double PressLoad = 0;
    double RamStroke = 0;
    double HeatPower = 0;
    double HeatResistance = 0;
    double Reserved258 = 0; // the high-pressure data reader puts a second copy of the ring current here
    double DeadTime = 0;
    double InSlitV = 0;
    double InSlitH = 0;
    double InSlitX = 0;
    double InSlitZ = 0;
    double InSlitTY = 0;
    double ReSlitV = 0;
    double ReSlitH = 0;
    double ReSlitX = 0;
    double ReSlitZ = 0;
    double ReSlitTY = 0;
    double CollimatorSize = 0;
    double HeatCurrent = 0;
    std::array<uint8_t, 212> Reserved370{};
    int16_t Reserved582 = 0;
    std::array<uint8_t, 80> Reserved584{};
};

// The header of one data slot. Both parts are bases so that fields read as GrpInfo[s].TwoTheta and the
// header passes wherever a MeasureCondition (a calibration) is expected.
struct MeasHeader : CommonCondition, MeasureCondition {};

struct GrpSpectRec {
    int16_t ChCount = 0; // valid channels, at most MaxChannels
    std::array<int32_t, MaxChannels> Count{};
};

struct PkRec {
    int16_t FitValid = 0; // -1 once fit results are stored
    int16_t FuncType = 0; // 0 none, 1 Gauss, 2 Lorentz, 3 Mix
    double Height = 0;
    double GaussFrac = 0;
    double HalfWidth = 0; // half width at half maximum, channels
    double PosCh = 0;     // centre channel, 0-based; the sort key
    double BgConst = 0;
    double BgSlope = 0;
    int16_t StartCh = 0;
    int16_t EndCh = 0;
    double Area = 0;
    std::array<uint8_t, 4> Reserved64{};
    int16_t FitEngine = 0; // nonzero the single-peak engine, 0 the multi-peak engine
};

struct PkBlock {
    int16_t PkCount = 0; // 0..MaxPeaks, records sorted by PosCh
    std::array<store::PkRec, MaxPeaks> PkRec{};
};

struct RoiRec {
    int16_t DataNo = 0;
    int16_t StartCh = 0; // inclusive, 0-based
    int16_t EndCh = 0;
    double MaxCount = 0;
    double PeakCh = 0;
    double SumCount = 0;
    int32_t Colour = 0;
};

struct RoiBlock {
    int16_t RoiCount = 0; // 0..MaxRois, records sorted by StartCh
    std::array<store::RoiRec, MaxRois> RoiRec{};
};

struct GrpListRec {
    int16_t State = 0; // 0 free, 1 in use, 2 in use and not saved
    int16_t WinNo = 0;
    int16_t DataNo = 0;
    int16_t Visible = BoolFalse;
    std::string Name; // file name with extension, or "Smooth", "BackGraund", "BackRemv", "Fit"
    int32_t Color = 0;
    std::string RootName{}; // a derived graph's: the file name of the spectrum it was made from, at the chain's root
};

// Range checks for indexes that arrive from outside (files, windows, other subsystems).
constexpr bool isDataSlot(int slot) { return slot >= 0 && slot < DataSlotCount; }
constexpr bool isGraphSlot(int slot) { return slot >= 0 && slot < GraphSlotCount; }
constexpr bool isGraphNo(int grp) { return grp >= 0 && grp < MaxGraphs; }
constexpr bool isChannel(int ch) { return ch >= 0 && ch < MaxChannels; }
constexpr bool isChannelCount(int n) { return n >= 0 && n <= MaxChannels; }
constexpr bool isPeakIndex(int n) { return n >= 0 && n < MaxPeaks; }
constexpr bool isPeakCount(int n) { return n >= 0 && n <= MaxPeaks; }

} // namespace store
