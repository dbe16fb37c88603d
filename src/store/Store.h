// The store's module-level tables: the data slots, the graph list, the default measurement record and the
// settings values, with their resets and defaults. Every subsystem reads and writes these directly.
#pragma once

#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>

class QWidget;

namespace store {

// Data slots: header, counts and peak table of the same index belong together.
inline std::array<MeasHeader, DataSlotCount> GrpInfo{};
inline std::array<GrpSpectRec, DataSlotCount> GrpSpect{};
inline std::array<PkBlock, DataSlotCount> PkTable{};

// The graph list of both graph windows; a graph's number is its index.
inline std::array<GrpListRec, MaxGraphs> GrpList{};
inline int16_t GrpCount = 0;
inline std::array<int16_t, GraphSlotCount> DataSlotUsed{}; // Boolean per slot 0..9

// Whether a graph-list name is one of the graphs the commands derive ("Smooth", "Fit", "BackRemv",
// "BackGraund"), which name no file.
bool IsDerivedGraphName(const std::string& Name);

// The stem of the files proposed after a graph: FileName without its folder and without an extension the
// program reads (xbm, xba, chn, cnf, rpt, npd, raw, in any case); every other dot stays, so "run.001.xbm"
// and "run.001" both give "run.001".
std::string ProposalStem(const std::string& FileName);

// The file name of the spectrum a graph-list entry stands for: a spectrum's own name, a derived graph's
// RootName (empty when it was never recorded).
const std::string& SpectrumNameOf(const GrpListRec& Entry);

// SpectrumNameOf entry GrpNo when it lists a graph; empty otherwise.
std::string ListedSpectrumName(int16_t GrpNo);

// Records that the listed graph of data slot DerivedSlot was made from the listed graph of data slot
// SourceSlot (a spectrum, or a graph derived in turn): it stands for the same spectrum. Nothing when either
// slot has no listed graph.
void KeepRootSpectrum(int16_t DerivedSlot, int16_t SourceSlot);

inline RoiBlock RoiTable{};

// The default measurement record; its calibration serves every graph unless UseFileCal selects the graph's own.
inline MeasureCondition DefCal{};
inline int16_t UseFileCal = 0; // 0 DefCal, nonzero the graph's own header
// The fit engine of the automatic and area fits: 0 the multi-peak fitter, 1 the express engine. Not saved.
inline int16_t ExpressFitMode = 0;

// The calibration that serves data slot DataNo: its own header when UseFileCal is set and DataNo is a data
// slot, else DefCal.
const MeasureCondition& CalibrationInUse(int16_t DataNo);

// Settings values (settings file lines 1, 2, 3 and 5) and the angle-dispersive axis of the last such read.
inline double EACPS = 0;
inline double ISPPK = 0;
inline double Lambda = 0;
inline double JudgeRange = 0;
inline double DacTthSlope = 0;
inline double DacTthOffset = 0;

inline int16_t LastFileType = 0; // 1 own format, 3 report, 4 high-pressure data, 5 angle-dispersive

inline constexpr double DefaultEACPS = 0.2;
inline constexpr double DefaultISPPK = 20.0;
inline constexpr double DefaultLambda = 0.49576;
inline constexpr double DefaultJudgeRange = 0.03;

// Resets the text and the cleared numeric fields of slot's header; a negative slot resets all 14.
// A slot above 13 is ignored.
void ClearGrpInfo(int16_t slot);

// Empties slot's spectrum (ChCount and all counts 0); a negative slot empties all 14. A slot above 13 is ignored.
void ClearGrpSpec(int16_t slot);

// Copies the calibration (EneCalA, EneCalB, EneCalC, TwoTheta) of DefCal into slot's header.
// A slot outside 0..13 is ignored.
void SetDefaultCal(int16_t slot);

// EACPS, ISPPK, Lambda and JudgeRange to their defaults.
void SetDefaultPara();

// Empties slot's peak table: PkCount 0 and every record zeroed. A slot outside 0..13 is ignored.
void EmptyPkTable(int16_t slot);

// Marks as not saved (State 2) the listed graph of data slot slot, whose counts, peak table or record a
// command has just changed. A slot outside 0..13 or no listed graph's slot is ignored.
void MarkGraphChanged(int16_t slot);

// Every listed graph in State 2 counted as saved (State 1): the user has let its changes go, so the
// deletions that follow ask nothing about it.
void CountListedGraphsSaved();

// Removes every listed graph through the main window, empties the peak tables of slots 0..n-1 and of every
// slot a deleted graph used, and clears the peak marks, the drawing lists and both graph pictures.
void DeleteAllGrp();

// The hook that windows call with themselves when they load or activate; it has no effect.
void FormInit(QWidget* window);

} // namespace store
