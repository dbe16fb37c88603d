#include "calib/EnergyPicker.h"

namespace calib {

namespace {
EnergyPicker* installedPicker = nullptr;
}

EnergyPicker* energyPicker() { return installedPicker; }

void setEnergyPicker(EnergyPicker* picker) { installedPicker = picker; }

} // namespace calib
