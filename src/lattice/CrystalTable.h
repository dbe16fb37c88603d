// The crystal table: reference crystals with their lattice type, cell constants and the reflections the peak
// assignment tries, read from "crystal.dat" in the program folder each time the lattice window loads.
#pragma once

#include "store/MessageSink.h"

#include <array>
#include <cstdint>
#include <string>

namespace lattice {

using store::MessageSink;
using store::tell;

inline constexpr int16_t MaxCrystals = 31;     // entries 0..30
inline constexpr int16_t MaxReflections = 101; // reflections 0..100 of a crystal
inline constexpr const char* CrystalFileName = "crystal.dat";

// Lattice type codes.
inline constexpr int16_t LatticeCubic = 0;
inline constexpr int16_t LatticeTetragonal = 1;
inline constexpr int16_t LatticeHexagonal = 2;
inline constexpr int16_t LatticeOrthorhombic = 3;
inline constexpr int16_t LatticeMonoclinic = 4;
inline constexpr int16_t LatticeTriclinic = 5;

struct CrystalRec {
    std::string Name; // UTF-8; its first word names the pressure scale of a marker
    double A = 0, B = 0, C = 0;             // Å
    double Alpha = 0, Beta = 0, Gamma = 0;  // degrees
    int16_t LatticeType = 0;
    int16_t NRefl = 0; // reflections read, 0..MaxReflections
    std::array<int16_t, MaxReflections> H{};
    std::array<int16_t, MaxReflections> K{};
    std::array<int16_t, MaxReflections> L{};
    std::array<double, MaxReflections> DCalc{}; // Å, filled by CalDSpaceAll
};

inline std::array<CrystalRec, MaxCrystals> CrystalTbl{};
inline int16_t CrystalCount = 0;

// Reads crystal.dat from the program folder into CrystalTbl and CrystalCount.
void CrystalFileRead(const MessageSink& sink);

// The same from the file at path. The table is emptied first. A missing or malformed file gives one message
// naming the file (and the line) and keeps the complete crystals read before the fault; more than 31 crystals
// or 101 reflections of one crystal are cut to those limits with a message. Returns false when the file could
// not be read to its end.
bool CrystalFileReadFrom(const std::string& path, const MessageSink& sink);

} // namespace lattice
