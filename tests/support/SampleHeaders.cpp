#include "support/SampleHeaders.h"

namespace testsupport {
namespace {

void SetAllConditions(store::MeasHeader& h)
{
    h.RealTime = 300;
    h.DeadTime = 0.16667;
    h.RingCurrent = 99.8;
    h.IonChamber = 12.34;
    h.CountRate = 4567;
    h.PressY = 2;
    h.PressZ = 3.5;
    h.PressTZ = 45;
    h.InSlitH = 0.1;
    h.ReSlitV = 0.2;
    h.ReSlitH = 0.3;
    h.CollimatorSize = 0.4;
    h.HeatVolt = 5.5;
    h.HeatPower = 231;
    h.HeatResistance = 130.952;
}

} // namespace

store::MeasHeader SampleHeader(const SampleRun& run)
{
    store::MeasHeader h;
    h.Flag0 = 1;
    h.MsuName.assign(run.msuName);
    h.SampName.assign(run.sampName);
    h.OpDate.assign("20240315");
    h.OpTime.assign(run.opTime);
    h.OpName.assign(run.opName);
    h.Memo.assign("first run");
    h.DataType = 1;
    h.MeasMode = run.measMode;
    h.PresetCount = 5000;
    h.EneCalA = run.calibration[0];
    h.EneCalB = run.calibration[1];
    h.EneCalC = run.calibration[2];
    h.TwoTheta = 6;
    h.Pressure = run.pressure;
    h.Temperature = run.temperature;
    h.LiveTime = 299.5;
    h.ProcFlags = store::ProcSmooth;
    h.PressX = -1.25;
    h.PressLoad = 300;
    h.InSlitV = 0.05;
    h.HeatCurrent = 42;
    if (run.allConditions)
        SetAllConditions(h);
    return h;
}

} // namespace testsupport
