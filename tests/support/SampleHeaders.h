// The header of the made-up sample measurement that the file-format tests write and compare byte for byte,
// with the few values in which the formats' fixtures differ given by the test.
#pragma once

#include "store/Records.h"
#include "store/Units.h"

#include <cstdint>
#include <string>

namespace testsupport {

// The values in which the sample runs of the fixtures differ. The defaults are the run of the own format's
// fixtures; every field not named here is the same for all.
struct SampleRun {
    std::string msuName = "run1.xbm";
    std::string sampName = "MgO";
    std::string opName = "Tanaka";
    std::string opTime = "123456";
    int16_t measMode = 2;
    store::EneCoef calibration{0.5, 0.03, 1e-7};
    double pressure = 12.5;
    double temperature = 800;
    // Real and dead time, beam, count rate, stage Y, Z and tilt, the other slits, collimator and the heater's
    // voltage, power and resistance: the foreign formats print them; the own format's fixture leaves them zero.
    bool allConditions = false;
};

// A fresh header (text fields NUL where not set, as at program start) of the run, measured on 2024-03-15 at
// 2θ 6° for 299.5 s live with the stage at X -1.25, a load of 300, the entrance slit 0.05 high and the
// heater at 42, smoothed, memo "first run".
store::MeasHeader SampleHeader(const SampleRun& run = {});

} // namespace testsupport
