#include "LatticeTestData.h"

#include "lattice/Checked.h"
#include "lattice/LtcCon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace lattice;
using latticetest::Cell;
using latticetest::Hkl;

namespace {

class LtcCon : public testing::Test {
protected:
    LtcWorkData LtcWork; // the lattice least squares' work record

    void SetUp() override { latticetest::resetLatticeState(); }

    // The rows of the assignment as the peak assignment leaves them, d from the true cell times (1 + noise).
    void assign(const Cell& cell, const std::vector<Hkl>& lines, const std::vector<double>& noise = {})
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            auto& row = CurLattice.PeakHklTbl[i];
            row.H = int16_t(lines[i].h);
            row.K = int16_t(lines[i].k);
            row.L = int16_t(lines[i].l);
            row.DObs = latticetest::dSpacing(cell, lines[i]) * (1 + (i < noise.size() ? noise[i] : 0));
            row.Angle = 10;
            row.Use = store::BoolTrue;
        }
        PkWork.PkCount = int16_t(lines.size());
    }

    int16_t refine(int16_t type)
    {
        LtcSetUp(LtcWork, type);
        return LtcRefine(LtcWork, 1, coef, coefSd, cell, cellSd,
                         [this](const std::string& m) { messages.push_back(m); });
    }

    void expectCell(const Cell& truth, double lengthTol = 2e-5, double angleTol = 2e-3)
    {
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(cell[j + 1], truth[j], lengthTol * truth[j]) << "length " << j;
        for (int j = 3; j < 6; ++j)
            EXPECT_NEAR(cell[j + 1], truth[j], angleTol) << "angle " << j;
    }

    LtcArray coef{}, coefSd{}, cell{}, cellSd{};
    std::vector<std::string> messages;
};

const std::vector<Hkl> CubicLines = {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}, {2, 2, 2}, {4, 0, 0}, {3, 3, 1}, {4, 2, 0}};

struct SystemCase {
    const char* name;
    int16_t type;
    Cell cell;
    std::vector<Hkl> lines;
};

const SystemCase Systems[] = {
    {"cubic", LatticeCubic, {5.6402, 5.6402, 5.6402, 90, 90, 90}, CubicLines},
    {"tetragonal", LatticeTetragonal, {4.5937, 4.5937, 2.9587, 90, 90, 90},
     {{1, 1, 0}, {1, 0, 1}, {2, 0, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1}, {2, 2, 0}, {0, 0, 2}, {3, 1, 0}, {3, 0, 1}}},
    {"hexagonal", LatticeHexagonal, {2.5040, 2.5040, 6.6562, 90, 90, 120},
     {{0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 0, 4}, {1, 0, 3}, {1, 0, 4}, {1, 1, 0}, {1, 1, 2}}},
    {"orthorhombic", LatticeOrthorhombic, {4.7540, 10.1971, 5.9806, 90, 90, 90},
     {{0, 2, 0}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1}, {1, 3, 0}, {1, 3, 1}, {1, 1, 2}, {2, 0, 0},
      {2, 1, 1}, {1, 4, 0}, {2, 2, 2}}},
    {"monoclinic", LatticeMonoclinic, {9.7460, 8.9990, 5.2510, 90, 105.63, 90},
     {{1, 1, 0}, {2, 0, 0}, {0, 2, 0}, {-1, 1, 1}, {0, 2, 1}, {2, 2, 0}, {-2, 2, 1}, {3, 1, 0}, {-3, 1, 1},
      {1, 3, 1}, {0, 0, 2}, {-2, 0, 2}, {2, 0, 1}, {-1, 3, 2}}},
    {"triclinic", LatticeTriclinic, {7.1200, 8.0300, 9.2100, 82.5, 101.3, 94.7},
     {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, -1}, {0, 1, 1}, {0, 1, -1},
      {1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {2, 1, 0}, {1, 2, -1}, {0, 2, 1}, {2, 0, -1}, {1, 1, 2}}},
};

// Relative errors of the observed d-spacings, within ±3e-4.
std::vector<double> deterministicNoise(size_t count)
{
    std::vector<double> noise;
    for (size_t i = 0; i < count; ++i)
        noise.push_back(((i * 7919) % 11 - 5.0) * 6e-5);
    return noise;
}

TEST_F(LtcCon, ExactReflectionsRecoverEveryCrystalSystem)
{
    for (const auto& s : Systems) {
        SCOPED_TRACE(s.name);
        latticetest::resetLatticeState();
        coef = coefSd = cell = cellSd = LtcArray{};
        assign(s.cell, s.lines);
        ASSERT_EQ(refine(s.type), LtcOk);
        EXPECT_TRUE(messages.empty());
        expectCell(s.cell);
        const double a = s.cell[0], b = s.cell[1], c = s.cell[2];
        const double pi = std::acos(-1.0);
        const double ca = std::cos(s.cell[3] * pi / 180), cb = std::cos(s.cell[4] * pi / 180),
                     cg = std::cos(s.cell[5] * pi / 180);
        const double volume = a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
        EXPECT_NEAR(cell[7], volume, 5e-5 * volume);
        // Exact lines leave only float rounding: small, never negative deviations.
        for (int j = 1; j <= 7; ++j) {
            EXPECT_GE(cellSd[j], 0.0f);
            EXPECT_LT(cellSd[j], j >= 4 && j <= 6 ? 0.01f : 1e-3f * cell[j]);
        }
    }
}

TEST_F(LtcCon, NoisyReflectionsGiveDeviationsThatCoverTheError)
{
    for (const auto& s : Systems) {
        SCOPED_TRACE(s.name);
        latticetest::resetLatticeState();
        assign(s.cell, s.lines, deterministicNoise(s.lines.size()));
        ASSERT_EQ(refine(s.type), LtcOk);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_GT(cellSd[j], 1e-5f * cell[j]) << j;
            EXPECT_LT(cellSd[j], 2e-3f * cell[j]) << j;
        }
        for (int j = 1; j <= 6; ++j) {
            const double error = std::fabs(cell[j] - s.cell[j - 1]);
            const bool fixedAngle = j >= 4 && (s.type < LatticeMonoclinic || (s.type == LatticeMonoclinic && j != 5));
            if (fixedAngle) {
                EXPECT_LT(cellSd[j], 1e-3f) << j;
                EXPECT_LT(error, 1e-3) << j;
            } else {
                EXPECT_LT(error, 6 * cellSd[j]) << j;
            }
        }
    }
}

// Coefficients, cells and every standard deviation of the noisy fits against tests/lattice/lsq_reference.py,
// which emulates the least squares and the cell conversion step by step in 32-bit floats.
struct Emulated {
    const char* name;
    std::array<float, 6> coef, coefSd;
    std::array<float, 7> cell, cellSd;
};

const Emulated EmulatedFits[] = {
    {"cubic", {0.0314305723, 0, 0, 0, 0, 0}, {4.24280915e-06, 0, 0, 0, 0, 0}, {5.64058113, 5.64058113, 5.64058113, 90, 90, 90, 179.461609}, {0.00038071064, 0.00038071064, 0.00038071064, 0, 0, 0, 0.0363382511}},
    {"tetragonal", {0.0473901331, 0.114206016, 0, 0, 0, 0}, {7.60602461e-06, 3.31410156e-05, 0, 0, 0, 0}, {4.59363031, 4.59363031, 2.95907187, 90, 90, 90, 62.4406738}, {0.000368634355, 0.000368634355, 0.000429340987, 0, 0, 0, 0.0135096628}},
    {"hexagonal", {0.212597653, 0.0225741491, 0, 0, 0, 0}, {3.79959674e-05, 5.14859266e-06, 0, 0, 0, 0}, {2.50432181, 2.50432181, 6.65570879, 90, 90, 120, 36.1497383}, {0.000223789189, 0.000223789189, 0.000758999493, 0, 0, 5.99334971e-10, 0.00766393403}},
    {"orthorhombic", {0.0442530885, 0.00961971283, 0.0279372707, 0, 0, 0}, {1.21806779e-05, 2.48010497e-06, 1.31280785e-05, 0, 0, 0}, {4.75366116, 10.1957445, 5.98284864, 90, 90, 90, 289.971405}, {0.000654223433, 0.00131430733, 0.00140570814, 0, 0, 0, 0.0873590633}},
    {"monoclinic", {0.0113507099, 0.0123463357, 0.0391075611, 0.0113434531, 0, 0}, {3.21061884e-06, 3.85908834e-06, 1.22840784e-05, 1.18706303e-05, 0, 0}, {9.74594784, 8.99975967, 5.25055504, 90, 105.616608, 90, 443.531677}, {0.00169043581, 0.00140652538, 0.000988976215, 0, 0.0170978475, 0, 0.127803713}},
    {"triclinic", {0.0205860678, 0.0158263557, 0.0124297738, -0.00328317191, 0.00600311067, 0.00208171364}, {4.08623737e-06, 3.55744532e-06, 3.60991862e-06, 5.20371941e-06, 5.78460322e-06, 6.08576647e-06}, {7.11948299, 8.03075695, 9.21033573, 82.507782, 101.306763, 94.6821518, 511.118469}, {0.000791309634, 0.000950289774, 0.00147065974, 0.0112284347, 0.0109591959, 0.0102968551, 0.113765515}},
};

TEST_F(LtcCon, NoisyFitsMatchAFloatEmulation)
{
    static_assert(std::size(EmulatedFits) == std::size(Systems));
    auto near = [](float got, float want) { return std::fabs(got - want) <= 1e-5f * std::fabs(want) + 1e-8f; };
    for (size_t i = 0; i < std::size(Systems); ++i) {
        const auto& s = Systems[i];
        const auto& want = EmulatedFits[i];
        SCOPED_TRACE(s.name);
        ASSERT_STREQ(s.name, want.name);
        latticetest::resetLatticeState();
        coef = coefSd = cell = cellSd = LtcArray{};
        assign(s.cell, s.lines, deterministicNoise(s.lines.size()));
        ASSERT_EQ(refine(s.type), LtcOk);
        for (int j = 0; j < 6; ++j) {
            EXPECT_PRED2(near, coef[j + 1], want.coef[j]) << "coefficient " << j + 1;
            EXPECT_PRED2(near, coefSd[j + 1], want.coefSd[j]) << "coefficient " << j + 1;
        }
        for (int j = 0; j < 7; ++j) {
            EXPECT_PRED2(near, cell[j + 1], want.cell[j]) << "cell " << j + 1;
            EXPECT_PRED2(near, cellSd[j + 1], want.cellSd[j]) << "cell " << j + 1;
        }
    }
}

TEST_F(LtcCon, FixedAnglesAreExact)
{
    for (const auto& s : Systems) {
        if (s.type == LatticeTriclinic)
            continue;
        SCOPED_TRACE(s.name);
        latticetest::resetLatticeState();
        assign(s.cell, s.lines);
        ASSERT_EQ(refine(s.type), LtcOk);
        EXPECT_EQ(cell[4], 90.0f);
        if (s.type != LatticeMonoclinic) {
            EXPECT_EQ(cell[5], 90.0f);
        }
        if (s.type != LatticeHexagonal) {
            EXPECT_EQ(cell[6], 90.0f);
        }
    }
}

TEST_F(LtcCon, HexagonalTiesBAndFToA)
{
    assign(Systems[2].cell, Systems[2].lines);
    ASSERT_EQ(refine(LatticeHexagonal), LtcOk);
    EXPECT_EQ(LtcWork.LtcCoefMap[1], 1);
    EXPECT_EQ(LtcWork.LtcCoefMap[2], -1);
    EXPECT_EQ(LtcWork.LtcCoefMap[3], 2);
    EXPECT_EQ(LtcWork.LtcCoefMap[6], -1);
    EXPECT_NEAR(cell[6], 120.0f, 1e-3);
}

// Deviations of noisy data against the same least squares done independently in double precision.
TEST_F(LtcCon, CubicDeviationsFollowTheResiduals)
{
    const Cell truth{4.0786, 4.0786, 4.0786, 90, 90, 90};
    const std::vector<double> noise{3e-4, -2e-4, 1e-4, -4e-4, 2e-4, 0, -1e-4, 3e-4};
    assign(truth, CubicLines, noise);
    ASSERT_EQ(refine(LatticeCubic), LtcOk);

    double sx = 0, sxx = 0;
    std::vector<double> x;
    for (size_t i = 0; i < CubicLines.size(); ++i) {
        const auto& r = CubicLines[i];
        const double d = CurLattice.PeakHklTbl[i].DObs;
        x.push_back(d * d * (r.h * r.h + r.k * r.k + r.l * r.l));
        sx += x.back();
        sxx += x.back() * x.back();
    }
    const double u = sx / sxx;
    double rss = 0;
    for (double xi : x)
        rss += (1 - xi * u) * (1 - xi * u);
    const double sigmaU = std::sqrt(rss / (x.size() - 1) / sxx);
    const double a = 1 / std::sqrt(u);
    const double sigmaA = 0.5 * a * a * a * sigmaU;

    EXPECT_NEAR(coef[1], u, 1e-6 * u);
    EXPECT_NEAR(coefSd[1], sigmaU, 1e-3 * sigmaU);
    EXPECT_NEAR(cell[1], a, 1e-5);
    EXPECT_NEAR(cellSd[1], sigmaA, 2e-3 * sigmaA);
    EXPECT_NEAR(cellSd[7], 3 * a * a * sigmaA, 2e-3 * 3 * a * a * sigmaA);
    EXPECT_GT(cellSd[1], 1e-4f); // the noise shows
    EXPECT_LT(std::fabs(cell[1] - truth[0]), 5 * cellSd[1]);
}

TEST_F(LtcCon, HexagonalLengthDeviationUsesThreeEighths)
{
    const auto& s = Systems[2];
    assign(s.cell, s.lines, {2e-4, -1e-4, 3e-4, 0, -2e-4, 1e-4, -3e-4, 2e-4, 0});
    ASSERT_EQ(refine(LatticeHexagonal), LtcOk);
    const double a = cell[1];
    EXPECT_NEAR(cellSd[1], 0.375 * coefSd[1] * a * a * a, 2e-3 * cellSd[1]);
    const double c = cell[3];
    EXPECT_NEAR(cellSd[3], 0.5 * coefSd[2] * c * c * c, 2e-3 * cellSd[3]);
}

TEST_F(LtcCon, AsManyLinesAsVariablesGiveZeroDeviations)
{
    assign({5.0, 5.0, 5.0, 90, 90, 90}, {{1, 1, 1}});
    ASSERT_EQ(refine(LatticeCubic), LtcOk);
    EXPECT_NEAR(cell[1], 5.0f, 1e-5);
    EXPECT_EQ(coefSd[1], 0.0f);
    for (int j = 1; j <= 7; ++j)
        EXPECT_EQ(cellSd[j], 0.0f) << j;
}

TEST_F(LtcCon, TooFewLinesShowTheMessageAndWriteNothing)
{
    cell[1] = 123;
    // Three lines for four monoclinic variables.
    assign(Systems[4].cell, {{1, 1, 0}, {2, 0, 0}, {0, 2, 0}});
    EXPECT_EQ(refine(LatticeMonoclinic), LtcTooFewLines);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "計算するための回折線の数が少なすぎます。");
    EXPECT_EQ(cell[1], 123);

    // No used row at all, or none with a positive d.
    messages.clear();
    latticetest::resetLatticeState();
    assign({4, 4, 4, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}});
    CurLattice.PeakHklTbl[0].Excluded = store::BoolTrue;
    CurLattice.PeakHklTbl[1].DObs = 0;
    EXPECT_EQ(refine(LatticeCubic), LtcTooFewLines);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LtcCon, LineThatCuKαCannotDiffractStillCounts)
{
    assign({4.0786, 4.0786, 4.0786, 90, 90, 90}, {{1, 1, 1}, {6, 0, 0}});
    CurLattice.PeakHklTbl[1].Angle = 0; // d = 0.68 Å: no Cu Kα angle
    ASSERT_EQ(refine(LatticeCubic), LtcOk);
    EXPECT_EQ(LtcWork.LtcLineFlag[2], 1);
}

TEST_F(LtcCon, SingularSystemShowsTheMessage)
{
    // Orthorhombic lines that all have l = 0: the column of c*² is zero.
    assign({4.0, 5.0, 6.0, 90, 90, 90}, {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    cell[1] = 7;
    coef[1] = 9;
    EXPECT_EQ(refine(LatticeOrthorhombic), LtcNotSolvable);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "最小二乗が計算できません");
    EXPECT_EQ(LtcWork.LtcStatus, LtcNotSolvable);
    EXPECT_EQ(cell[1], 7);
    EXPECT_EQ(coef[1], 9);
}

TEST_F(LtcCon, PivotAtTheToleranceFails)
{
    const float tol = 1.0e-4f;
    // A float whose square, as a float, is the tolerance itself.
    float root = std::sqrt(tol);
    for (int i = 0; i < 64 && root * root != tol; ++i)
        root = std::nextafter(root, root * root < tol ? 1.0f : 0.0f);
    ASSERT_EQ(root * root, tol);

    auto status = [&](float second) {
        // N = diag(1, second²): the last pivot is second².
        LtcMatrix design{};
        LtcLineVec rhs{};
        rhs[1] = rhs[2] = 1;
        design[1][1] = 1;
        design[2][2] = second;
        LtcWork.LtcStatus = 0;
        LtcArray sol{}, sd{};
        LtcLsqSolve(LtcWork, tol, 2, 2, rhs, design, sol, sd, {});
        return LtcWork.LtcStatus;
    };
    EXPECT_EQ(status(root), LtcNotSolvable);
    float above = root;
    while (above * above <= tol)
        above = std::nextafter(above, 1.0f);
    EXPECT_EQ(status(above), LtcOk);
}

TEST_F(LtcCon, PivotTieKeepsTheUpperRow)
{
    // N(1,1) = |N(2,1)| = 2 exactly. Swapping to the lower row would give the same solution in exact
    // arithmetic but moves the first coefficient by two float steps (both orders emulated in floats).
    const float x = 1.722569465637207f, y = 0.15812097489833832f;
    LtcMatrix design{};
    LtcLineVec rhs{};
    for (int k = 1; k <= 3; ++k)
        rhs[k] = 1;
    design[1][1] = design[1][2] = 1;
    design[2][1] = x;
    design[2][2] = 2.0f - x;
    design[2][3] = y;
    LtcArray sol{}, sd{};
    LtcLsqSolve(LtcWork, 1.0e-4f, 2, 3, rhs, design, sol, sd, {});
    ASSERT_EQ(LtcWork.LtcStatus, LtcOk);
    EXPECT_EQ(sol[1], 0.8521149158477783f); // 0.8521151542663574 with the lower row as pivot
    EXPECT_EQ(sol[2], 0.14788496494293213f);
}

TEST_F(LtcCon, NegativeMetricFailsTheCellConversion)
{
    // (1 0 1) wider than (1 0 0) asks for a negative c*².
    assign({4.0, 4.0, 3.0, 90, 90, 90}, {{1, 0, 0}, {1, 0, 1}});
    CurLattice.PeakHklTbl[1].DObs = 5.0;
    cell[1] = 55;
    cellSd[1] = 66;
    EXPECT_EQ(refine(LatticeTetragonal), LtcCellFailed);
    EXPECT_EQ(LtcWork.LtcStatus, LtcCellFailed);
    EXPECT_EQ(cell[1], 55);
    EXPECT_EQ(cellSd[1], 66);
    EXPECT_NEAR(coef[2], 1.0 / 25 - 1.0 / 16, 1e-7); // the solution itself is kept
}

TEST_F(LtcCon, LinesStopAtTheWindowsPeakCountAndSkipUnusedRows)
{
    assign({4.0, 4.0, 4.0, 90, 90, 90}, {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}});
    CurLattice.PeakHklTbl[1].Use = 0;
    CurLattice.PeakHklTbl[5] = CurLattice.PeakHklTbl[0]; // beyond the peak count
    LtcSetUp(LtcWork, LatticeCubic);
    EXPECT_EQ(LtcWork.LtcHkl[1][1], 1);
    EXPECT_EQ(LtcWork.LtcHkl[1][2], 2); // (2 2 0) moves up, no gap
    EXPECT_EQ(LtcWork.LtcHkl[2][2], 2);
    EXPECT_EQ(LtcWork.LtcHkl[1][3], 0);
    EXPECT_EQ(LtcWork.LtcSysNo, 1);
    LtcSetUp(LtcWork, 9); // an unknown type keeps the system
    EXPECT_EQ(LtcWork.LtcSysNo, 1);
}

TEST_F(LtcCon, UnknownTypeBeforeAnyValidOneTakesTheCubicForm)
{
    assign({4.0786, 4.0786, 4.0786, 90, 90, 90}, CubicLines);
    ASSERT_EQ(LtcWork.LtcSysNo, 0);
    ASSERT_EQ(refine(7), LtcOk);
    EXPECT_EQ(LtcWork.LtcCoefMap[2], -1);
    EXPECT_EQ(LtcWork.LtcCoefMap[3], -1);
    EXPECT_NEAR(cell[1], 4.0786f, 1e-4);
}

TEST_F(LtcCon, ObservedSpacingBeyondTheFloatRangeFaults)
{
    assign({4.0, 4.0, 4.0, 90, 90, 90}, {{1, 1, 1}});
    CurLattice.PeakHklTbl[0].DObs = 1e300;
    EXPECT_THROW(LtcSetUp(LtcWork, LatticeCubic), ArithmeticFault);
}

// A failing assignment of the cell conversion keeps its target and the conversion goes on with the next.
TEST_F(LtcCon, CellConversionPassesOverTheFailingStep)
{
    LtcArray coef{0, 1.0f / 16, 1.0f / 16, -1.0f / 9, 0, 0, 0, 0};
    const LtcArray coefSd{0, 1e-6f, 0, 0, 0, 0, 0, 0};
    LtcArray cell{}, cellSd{};
    LtcCellConst(LtcWork, coef, coefSd, cell, cellSd, {0, 1, -1, 2, 0, 0, 0}, 2);
    EXPECT_EQ(LtcWork.LtcStatus, LtcCellFailed);
    EXPECT_EQ(coef[3], -1.0f / 9); // √C failed: C stays
    EXPECT_EQ(coef[1], 0.25f);     // the steps around it ran
    EXPECT_NEAR(cell[1], 4.0f, 1e-6);
    EXPECT_EQ(cell[4], 90.0f);
}

TEST_F(LtcCon, HundredLinesAreAllFitted)
{
    std::vector<Hkl> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back(CubicLines[i % CubicLines.size()]);
    assign({3.9231, 3.9231, 3.9231, 90, 90, 90}, lines);
    ASSERT_EQ(refine(LatticeCubic), LtcOk);
    EXPECT_EQ(LtcWork.LtcLineFlag[100], 1);
    EXPECT_NEAR(cell[1], 3.9231f, 1e-4);
}

} // namespace
