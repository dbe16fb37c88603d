// Every scale against values computed independently: tests/lattice/pressure_reference.py evaluates the same
// formulas in Python (the tables by Neville's scheme over the four bracketing nodes instead of the Lagrange form)
// and printed the table below; rerun it to regenerate.
#include "lattice/Checked.h"
#include "lattice/PressScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

using namespace lattice;

namespace {

struct Reference {
    const char* scale;
    double a; // x, V/V0, c or y
    double b; // temperature
    double p;
};

const Reference References[] = {
    {"PressPt", 1.05, 300.0, -11.2350347375},
    {"PressAu", 1.05, 300.0, -7.11286845136},
    {"PressNaCl", 1.05, 300.0, -1.0185421329},
    {"PressPt", 1.05, 1000.0, -6.66645875},
    {"PressAu", 1.05, 1000.0, -1.72210762979},
    {"PressNaCl", 1.05, 1000.0, 1.00758994603},
    {"PressPt", 1.05, 2000.0, -0.021965},
    {"PressAu", 1.05, 2000.0, 5.97897925815},
    {"PressNaCl", 1.05, 2000.0, 3.92895953967},
    {"PressPt", 1.0, 300.0, 0.0491882752},
    {"PressAu", 1.0, 300.0, 0},
    {"PressNaCl", 1.0, 300.0, 0.00729835906027},
    {"PressPt", 1.0, 1000.0, 4.61623528},
    {"PressAu", 1.0, 1000.0, 4.998},
    {"PressNaCl", 1.0, 1000.0, 2.03655863913},
    {"PressPt", 1.0, 2000.0, 11.23491312},
    {"PressAu", 1.0, 2000.0, 12.138},
    {"PressNaCl", 1.0, 2000.0, 4.9671162585},
    {"PressPt", 0.97, 300.0, 8.9555580773},
    {"PressAu", 0.97, 300.0, 5.51799127574},
    {"PressNaCl", 0.97, 300.0, 0.7854688272},
    {"PressPt", 0.97, 1000.0, 13.51883397},
    {"PressAu", 0.97, 1000.0, 10.2707946555},
    {"PressNaCl", 0.97, 1000.0, 2.81646318971},
    {"PressPt", 0.97, 2000.0, 20.13449888},
    {"PressAu", 0.97, 2000.0, 17.0605137694},
    {"PressNaCl", 0.97, 2000.0, 5.75274950445},
    {"PressPt", 0.93, 300.0, 23.7922028886},
    {"PressAu", 0.93, 300.0, 14.7550267584},
    {"PressNaCl", 0.93, 300.0, 2.0629522499},
    {"PressPt", 0.93, 1000.0, 28.34884554},
    {"PressAu", 0.93, 1000.0, 19.1688326811},
    {"PressNaCl", 0.93, 1000.0, 4.09606687567},
    {"PressPt", 0.93, 2000.0, 34.96959416},
    {"PressAu", 0.93, 2000.0, 25.4742697135},
    {"PressNaCl", 0.93, 2000.0, 7.04018771343},
    {"PressPt", 0.9, 300.0, 37.6556948579},
    {"PressAu", 0.9, 300.0, 23.4353409101},
    {"PressNaCl", 0.9, 300.0, 3.241082492},
    {"PressPt", 0.9, 1000.0, 42.20536831},
    {"PressAu", 0.9, 1000.0, 27.5851887591},
    {"PressNaCl", 0.9, 1000.0, 5.27561777477},
    {"PressPt", 0.9, 2000.0, 48.82223124},
    {"PressAu", 0.9, 2000.0, 33.513542829},
    {"PressNaCl", 0.9, 2000.0, 8.22574826073},
    {"PressPt", 0.85, 300.0, 67.5492200158},
    {"PressAu", 0.85, 300.0, 42.2758005369},
    {"PressNaCl", 0.85, 300.0, 5.74233353896},
    {"PressPt", 0.85, 1000.0, 72.08224362},
    {"PressAu", 0.85, 1000.0, 45.9655231545},
    {"PressNaCl", 0.85, 1000.0, 7.77883451431},
    {"PressPt", 0.85, 2000.0, 78.71373648},
    {"PressAu", 0.85, 2000.0, 51.2365554653},
    {"PressNaCl", 0.85, 2000.0, 10.739484066},
    {"PressPt", 0.82, 300.0, 90.728290689},
    {"PressAu", 0.82, 300.0, 56.9608622681},
    {"PressNaCl", 0.82, 300.0, 7.65065799813},
    {"PressPt", 0.82, 1000.0, 95.2522141},
    {"PressAu", 0.82, 1000.0, 60.3613322113},
    {"PressNaCl", 0.82, 1000.0, 9.68806974695},
    {"PressPt", 0.82, 2000.0, 101.8900824},
    {"PressAu", 0.82, 2000.0, 65.219146416},
    {"PressNaCl", 0.82, 2000.0, 12.6552496715},
    {"PressMgO", 1.2, 300.0, -13.2910600484},
    {"PressMgO", 1.2, 1000.0, -4.99606839999},
    {"PressMgO", 1.2, 2000.0, -318.2167624},
    {"PressMgO", 1.0, 300.0, 0.0455778047},
    {"PressMgO", 1.0, 1000.0, 3.7785926},
    {"PressMgO", 1.0, 2000.0, 10.0390506},
    {"PressMgO", 0.95, 300.0, 8.93339398909},
    {"PressMgO", 0.95, 1000.0, 12.6247189},
    {"PressMgO", 0.95, 2000.0, 18.9300344},
    {"PressMgO", 0.9, 300.0, 20.6806571598},
    {"PressMgO", 0.9, 1000.0, 24.3205812},
    {"PressMgO", 0.9, 2000.0, 30.7838964},
    {"PressMgO", 0.8, 300.0, 57.232451063},
    {"PressMgO", 0.8, 1000.0, 60.7554992},
    {"PressMgO", 0.8, 2000.0, 67.1584784},
    {"PressMgO", 0.75, 300.0, 85.7523773032},
    {"PressMgO", 0.75, 1000.0, 89.2094711},
    {"PressMgO", 0.75, 2000.0, 95.7001002},
    {"PressMgO", 0.7, 300.0, 124.818276188},
    {"PressMgO", 0.7, 1000.0, 128.1505811},
    {"PressMgO", 0.7, 2000.0, 141.6561802},
    {"PressPtB", 1.0, 300.0, 0},
    {"PressPtB", 1.0, 1000.0, 4.60894200094},
    {"PressPtB", 1.0, 2000.0, 11.082273309},
    {"PressPtB", 0.95, 300.0, 15.8790540392},
    {"PressPtB", 0.95, 1000.0, 20.4846621132},
    {"PressPtB", 0.95, 2000.0, 26.9901494623},
    {"PressPtB", 0.9, 300.0, 37.6393916617},
    {"PressPtB", 0.9, 1000.0, 42.2234989208},
    {"PressPtB", 0.9, 2000.0, 48.7457300431},
    {"PressPtB", 0.85, 300.0, 67.5607891062},
    {"PressPtB", 0.85, 1000.0, 72.1053784842},
    {"PressPtB", 0.85, 2000.0, 78.6322183061},
    {"PressPtH", 1.0, 0.0, 0},
    {"PressPtH", 1.0, 26.85, 0.18640881},
    {"PressPtH", 1.0, 800.0, 5.55408},
    {"PressPtH", 0.98, 0.0, 19.2039771805},
    {"PressPtH", 0.98, 26.85, 19.3903859905},
    {"PressPtH", 0.98, 800.0, 24.7580571805},
    {"PressPtH", 0.95, 0.0, 63.4305945174},
    {"PressPtH", 0.95, 26.85, 63.6170033274},
    {"PressPtH", 0.95, 800.0, 68.9846745174},
    {"PressPtH", 0.92, 0.0, 134.354733462},
    {"PressPtH", 0.92, 26.85, 134.541142272},
    {"PressPtH", 0.92, 800.0, 139.908813462},
    {"PressHbn", 6.6562, 26.85, 0},
    {"PressHbn", 6.6562, 500.0, 0.520461970649},
    {"PressHbn", 6.6562, 726.85, 0.757707246063},
    {"PressHbn", 6.5, 26.85, 0.751141737672},
    {"PressHbn", 6.5, 500.0, 1.34605992246},
    {"PressHbn", 6.5, 726.85, 1.60753910644},
    {"PressHbn", 6.3, 26.85, 2.10539898891},
    {"PressHbn", 6.3, 500.0, 2.78981392357},
    {"PressHbn", 6.3, 726.85, 3.07630315714},
    {"PressHbn", 6.0, 26.85, 5.22642342674},
    {"PressHbn", 6.0, 500.0, 6.0230363148},
    {"PressHbn", 6.0, 726.85, 6.32790910593},
    {"DebyeFunc", 0.05, 0.0, 0.981375},
    {"DebyeFunc", 0.5, 0.0, 0.824936157534},
    {"DebyeFunc", 1.0, 0.0, 0.674402788096},
    {"DebyeFunc", 3.0, 0.0, 0.283576549429},
    {"DebyeFunc", 10.0, 0.0, 0.0192954987725},
    {"DebyeFunc", 20.0, 0.0, 0.00243522725},
};

const std::map<std::string, std::function<double(double, double)>> Scales = {
    {"PressPt", PressPt},
    {"PressMgO", PressMgO},
    {"PressNaCl", PressNaCl},
    {"PressAu", PressAu},
    {"PressPtB", [](double x, double t) { return PressPtB(x * 60.38, 60.38, t); }},
    {"PressPtH", PressPtH},
    {"PressHbn", PressHbn},
    {"DebyeFunc", [](double y, double) { return DebyeFunc(y); }},
};

TEST(PressScale, AgreeWithTheIndependentReference)
{
    for (const auto& r : References) {
        SCOPED_TRACE(std::string(r.scale) + " at " + std::to_string(r.a) + ", " + std::to_string(r.b));
        EXPECT_NEAR(Scales.at(r.scale)(r.a, r.b), r.p, 1e-9 * std::max(1.0, std::fabs(r.p)));
    }
}

TEST(PressScale, TableNodesAreTheirPolynomialsAtZeroKelvin)
{
    // x = 1 is node 13 of Pt and node 21 of MgO.
    EXPECT_NEAR(PressPt(1, 0), -1.891472, 1e-12);
    EXPECT_NEAR(PressMgO(1, 0), -0.9456394, 1e-12);
    // First, last and some inner nodes of both grids.
    EXPECT_NEAR(PressPt(1.06 - 1e-12, 0), -14.91422, 1e-8);
    EXPECT_NEAR(PressPt(1 - 0.18, 0), 88.82037, 1e-9);
    EXPECT_NEAR(PressPt(1 - 0.1, 0), 35.72654, 1e-9);
    EXPECT_NEAR(PressMgO(1.1, 0), -12.79562, 1e-9);
    EXPECT_NEAR(PressMgO(1 - 0.26, 0), 92.13864, 1e-9);
    EXPECT_NEAR(PressMgO(1 - 0.09, 0), 17.2051, 1e-9);
}

TEST(PressScale, PtAnswersZeroOutsideItsRange)
{
    for (double x : {0.819, 0.5, 1.061, 1.2, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(PressPt(x, 300), 0.0) << x;
        EXPECT_FALSE(PressPtCovers(x)) << x;
        EXPECT_THROW(PressPtOrFault(x, 300), ArithmeticFault) << x;
    }
    EXPECT_NEAR(PressPt(std::nextafter(0.819, 1.0), 300), 91.5798394679, 1e-8);
    EXPECT_EQ(PressPt(0.9, 1e160), 0.0); // an overflow inside is caught
    EXPECT_THROW(PressPtOrFault(0.9, 1e160), ArithmeticFault);
}

TEST(PressScale, ExactZeros)
{
    EXPECT_EQ(PressAu(1, 300), 0.0);
    EXPECT_EQ(PressPtB(60.38, 60.38, 300), 0.0);
    EXPECT_EQ(PressPtH(1, 0), 0.0);
    EXPECT_EQ(PressHbn(6.6562, 26.85), 0.0);
}

TEST(PressScale, DebyeFunctionBranches)
{
    EXPECT_EQ(DebyeFunc(0), 1.0);
    EXPECT_EQ(DebyeFunc(-3), 1.0);
    EXPECT_DOUBLE_EQ(DebyeFunc(0.07), 1 - (0.375 - 0.05 * 0.07) * 0.07);
    // The branches do not meet at their bounds.
    EXPECT_NEAR(DebyeFunc(0.07) - DebyeFunc(std::nextafter(0.07, 1.0)), 1.9e-4, 0.2e-4);
    EXPECT_NEAR(DebyeFunc(std::nextafter(11.0, 12.0)) - DebyeFunc(11), 6.7e-5, 0.3e-5);
    EXPECT_NEAR(DebyeFunc(1), 0.674, 0.001);
}

TEST(PressScale, FaultsOfTheClosedForms)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(PressNaCl(0, 300), ArithmeticFault);
    EXPECT_THROW(PressNaCl(-0.9, 300), ArithmeticFault);
    EXPECT_THROW(PressNaCl(0.9, 0), ArithmeticFault);
    EXPECT_TRUE(std::isfinite(PressNaCl(0.9, -300))); // θ/T < 0 gives D = 1
    EXPECT_THROW(PressAu(0, 300), ArithmeticFault);
    EXPECT_THROW(PressAu(-0.9, 300), ArithmeticFault);
    EXPECT_THROW(PressPtB(50, 60, 0), ArithmeticFault);
    EXPECT_THROW(PressPtB(0, 60, 300), ArithmeticFault);
    EXPECT_THROW(PressPtB(-50, 60, 300), ArithmeticFault);
    EXPECT_THROW(PressPtH(0, 25), ArithmeticFault);
    EXPECT_THROW(PressHbn(0, 25), ArithmeticFault);
    EXPECT_THROW(PressHbn(-6.5, 25), ArithmeticFault);
    EXPECT_THROW(PressMgO(nan, 300), ArithmeticFault);
    EXPECT_THROW(DebyeFunc(1e200), ArithmeticFault);
}

} // namespace
