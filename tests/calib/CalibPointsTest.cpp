#include "calib/CalibPoints.h"

#include "store/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using calib::CalibPoint;
using calib::FitOrder;
using calib::PointRow;
using calib::PointRows;

// "ch/energy/name/source" per row, "-" for a blank row.
std::string Show(const PointRows& rows)
{
    std::string text;
    for (const PointRow& row : rows) {
        if (!text.empty())
            text += ' ';
        if (row.IsBlank()) {
            text += '-';
            continue;
        }
        auto number = [](const std::optional<double>& v) { return v ? std::to_string(static_cast<int>(*v)) : ""; };
        text += number(row.Channel) + '/' + number(row.Energy) + '/' + row.Character.toStdString() + '/'
                + row.SourceFile.toStdString();
    }
    return text;
}

PointRow Point(double ch, double energy, const char* source = "run1")
{
    return {ch, energy, QStringLiteral("L%1").arg(ch), QString::fromUtf8(source)};
}

// Three points and the blank entry row.
PointRows ThreePoints() { return {Point(10, 1), Point(20, 2), Point(30, 3), {}}; }

TEST(CalibPointRows, DeletingABlockKeepsOneBlankEntryRow)
{
    struct Case {
        const char* what;
        PointRows rows;
        int r1, r2;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"one middle row", ThreePoints(), 2, 2, "10/1/L10/run1 30/3/L30/run1 -"},
        {"every point", ThreePoints(), 1, 3, "-"},
        {"the blank entry row alone", ThreePoints(), 4, 4, "10/1/L10/run1 20/2/L20/run1 30/3/L30/run1 -"},
        {"a block reaching the entry row", ThreePoints(), 3, 4, "10/1/L10/run1 20/2/L20/run1 -"},
        {"a whole column", ThreePoints(), -1, -1, "10/1/L10/run1 20/2/L20/run1 30/3/L30/run1 -"},
        {"the only row", PointRows{{}}, 1, 1, "-"},
        {"a typed last row", PointRows{Point(10, 1), Point(20, 2)}, 1, 1, "20/2/L20/run1 -"},
    };
    for (Case c : cases) {
        calib::DeleteRowBlock(c.rows, c.r1, c.r2);
        EXPECT_EQ(Show(c.rows), c.expected) << c.what;
    }
}

TEST(CalibPointRows, DeleteKeyClearsTheCellAndDropsARowLeftBlank)
{
    struct Case {
        const char* what;
        PointRows rows;
        int c, r, r2;
        std::string expected;
    };
    PointRow lineOnly{std::nullopt, 8.0, QStringLiteral("Cu"), QString()};
    PointRow channelOnly{12.0, std::nullopt, QString(), QString()};
    const std::vector<Case> cases{
        {"energy clears the name too", ThreePoints(), 2, 1, 1, "10///run1 20/2/L20/run1 30/3/L30/run1 -"},
        {"name clears the energy too", ThreePoints(), 3, 2, 2, "10/1/L10/run1 20///run1 30/3/L30/run1 -"},
        {"a row left blank goes", PointRows{Point(10, 1), lineOnly, {}}, 3, 2, 2, "10/1/L10/run1 -"},
        {"a channel alone goes", PointRows{channelOnly, Point(10, 1), {}}, 1, 1, 1, "10/1/L10/run1 -"},
        {"whole rows", ThreePoints(), -1, 2, 2, "10/1/L10/run1 30/3/L30/run1 -"},
        {"a block goes with its blank first row", PointRows{channelOnly, Point(10, 1), Point(20, 2), {}}, 1, 1, 2,
         "20/2/L20/run1 -"},
        {"a block whose first row keeps cells", ThreePoints(), 4, 1, 3,
         "10/1/L10/ 20/2/L20/run1 30/3/L30/run1 -"},
        {"outside the rows", ThreePoints(), 1, 9, 9, "10/1/L10/run1 20/2/L20/run1 30/3/L30/run1 -"},
    };
    for (Case c : cases) {
        calib::DeleteKeyOnBlock(c.rows, c.c, c.r, c.r2);
        EXPECT_EQ(Show(c.rows), c.expected) << c.what;
    }
}

TEST(CalibPointRows, EntryRowAndSourceRemoval)
{
    PointRows rows;
    calib::KeepOneEntryRow(rows);
    EXPECT_EQ(Show(rows), "-");
    rows = {Point(10, 1), {}, {}, {}};
    calib::KeepOneEntryRow(rows);
    EXPECT_EQ(Show(rows), "10/1/L10/run1 -");
    rows = {{}, Point(10, 1)}; // a blank row inside stays; it ends the points
    calib::KeepOneEntryRow(rows);
    EXPECT_EQ(Show(rows), "- 10/1/L10/run1 -");

    rows = {Point(10, 1, "a"), Point(20, 2, "b"), Point(30, 3, "a"), Point(40, 4, "a"), Point(50, 5, "a")};
    calib::RemoveSourceRows(rows, {"A"}); // letter case counts
    EXPECT_EQ(rows.size(), 6U);
    calib::RemoveSourceRows(rows, {"a"}); // consecutive rows and the typed last row too
    EXPECT_EQ(Show(rows), "20/2/L20/b -");
    rows = {Point(10, 1, "a"), Point(20, 2, "b"), Point(30, 3, "c")};
    calib::RemoveSourceRows(rows, {"c", "a"}); // any of the names
    EXPECT_EQ(Show(rows), "20/2/L20/b -");
}

TEST(CalibPointRows, PointsEndAtTheFirstIncompleteRowAndAtThirtyRows)
{
    PointRows rows{Point(10, 1), Point(20, 2), {30.0, std::nullopt, {}, {}}, Point(40, 4), {}};
    const std::vector<CalibPoint> points = calib::ReadPoints(rows, calib::MaxFitPoints);
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[1].Channel, 20);
    EXPECT_EQ(points[1].Energy, 2);

    rows.clear();
    for (int i = 1; i <= 31; ++i)
        rows.push_back(Point(i, i));
    EXPECT_EQ(calib::ReadPoints(rows, calib::MaxFitPoints).size(), 30U);
}

// Points of a synthetic spectrum: the peak of each known line energy stands where the calibration reaches it.
std::vector<CalibPoint> PeaksAt(const std::array<double, 3>& cal, const std::vector<double>& energies)
{
    std::vector<CalibPoint> points;
    for (double e : energies)
        points.push_back({store::EneToCh(e, {cal[0], cal[1], cal[2]}), e}); // the 1-based position
    return points;
}

const std::vector<double> Lines{8.0478, 17.47934, 22.16317, 32.19383, 59.5409, 68.8062, 88.0336};

TEST(CalibFit, RecoversTheCalibrationOfTheOneBasedChannel)
{
    struct Case {
        const char* what;
        FitOrder order;
        std::array<double, 3> cal;
        std::vector<double> energies;
    };
    const std::vector<Case> cases{
        {"linear, three lines", FitOrder::Linear, {0.0213, 0.02451, 0}, {8.0478, 17.47934, 68.8062}},
        {"linear, seven lines", FitOrder::Linear, {-0.1371, 0.03002, 0}, Lines},
        {"quadratic, three lines", FitOrder::Quadratic, {-0.0412, 0.02448, 3.1e-7}, {8.0478, 32.19383, 88.0336}},
        {"quadratic, seven lines", FitOrder::Quadratic, {0.0935, 0.0251, -2.2e-7}, Lines},
        {"quadratic through collinear points", FitOrder::Quadratic, {0.0213, 0.02451, 0}, Lines},
    };
    for (const Case& c : cases) {
        const std::vector<CalibPoint> points = PeaksAt(c.cal, c.energies);
        const auto coef = calib::FitEnergy(points, c.order);
        ASSERT_TRUE(coef) << c.what;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR((*coef)[i], c.cal[i], 1e-9 * std::fabs(c.cal[i]) + 1e-15) << c.what << " coefficient " << i;
        // The stored calibration converts each point's channel back to its energy.
        store::MeasureCondition stored;
        stored.EneCalA = (*coef)[0];
        stored.EneCalB = (*coef)[1];
        stored.EneCalC = (*coef)[2];
        for (const CalibPoint& p : points)
            EXPECT_NEAR(store::ChToUnit(store::UnitKeV, p.Channel - 1, stored), p.Energy, 1e-9 * p.Energy) << c.what;
    }
}

TEST(CalibFit, TwoPointsOfTheExampleAndFitsThatCannotBeMade)
{
    const auto line = calib::FitEnergy({{10, 1.0}, {20, 2.0}}, FitOrder::Linear);
    ASSERT_TRUE(line);
    EXPECT_NEAR((*line)[0], 0.0, 1e-12);
    EXPECT_NEAR((*line)[1], 0.1, 1e-12);
    EXPECT_EQ((*line)[2], 0.0);

    struct Case {
        const char* what;
        FitOrder order;
        std::vector<CalibPoint> points;
    };
    const std::vector<Case> failing{
        {"no point", FitOrder::Linear, {}},
        {"one point", FitOrder::Linear, {{100.5, 3}}},
        {"one channel twice", FitOrder::Linear, {{100.25, 3}, {100.25, 3.1}}},
        {"two points, quadratic", FitOrder::Quadratic, {{10, 1}, {20, 2}}},
        {"two distinct channels, quadratic", FitOrder::Quadratic, {{10, 1}, {20, 2}, {20, 2.01}}},
    };
    for (const Case& c : failing)
        EXPECT_FALSE(calib::FitEnergy(c.points, c.order)) << c.what;
}

TEST(CalibDataFile, LinesFollowTheTableLayout)
{
    const std::vector<std::array<QString, 4>> rows{
        {"101.250", "8.04780", "Cu Ｋα１", "run1"},
        {"", "", "", ""},
        {"700.000", "", "", "run2"},
    };
    const std::array<QString, 3> coef{"0.021300", "0.024510", "0.000000"};
    const std::vector<std::string> linear{
        "101.250,  8.04780,  Cu Ｋα１,  run1,   ",
        ",  ,  ,  ,   ",
        "700.000,  ,  ,  run2,   ",
        "E = A + Bx",
        " ",
        "0.021300",
        "0.024510",
    };
    EXPECT_EQ(calib::CalibDataLines(rows, FitOrder::Linear, coef), linear);
    const std::vector<std::string> quadratic{"E = A + Bx + Cx^2", " ", "0.021300", "0.024510", "0.000000"};
    EXPECT_EQ(calib::CalibDataLines({}, FitOrder::Quadratic, coef), quadratic);
}

} // namespace
