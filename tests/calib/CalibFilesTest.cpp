#include "calib/CalibFiles.h"

#include <gtest/gtest.h>

namespace {

using calib::CalibFiles;

QStringList Paths(int n, const QString& stem = QStringLiteral("/beam/s"))
{
    QStringList paths;
    for (int i = 1; i <= n; ++i)
        paths << stem + QString::number(i) + QStringLiteral(".xbm");
    return paths;
}

QStringList Shown(const CalibFiles& files)
{
    QStringList names;
    for (int row = 1; row <= files.Count(); ++row)
        names << files.DisplayName(row) + (files.Marked(row) ? QStringLiteral("*") : QString());
    return names;
}

TEST(CalibFiles, ASelectionPastTwentyIsCutAtTwenty)
{
    CalibFiles files;
    files.Add(Paths(18));
    files.Add(Paths(5, QStringLiteral("/beam/t")));
    EXPECT_EQ(files.Count(), 20);
    EXPECT_TRUE(files.Full());
    EXPECT_EQ(files.Path(20), QStringLiteral("/beam/t2.xbm"));
    EXPECT_EQ(files.Path(21), QString());
}

TEST(CalibFiles, RemovingABlockMovesTheRestUpWithTheirMarks)
{
    CalibFiles files;
    files.Add(Paths(4));
    ASSERT_TRUE(files.MarkOnly(4));
    // The measurement names a spectrum was read with leave with it; an empty one is no name.
    files.NoteMeasName(3, "foil3");
    files.NoteMeasName(3, "");
    files.NoteMeasName(3, "foil3");
    files.NoteMeasName(3, "foil3b");
    files.NoteMeasName(5, "none");
    const std::vector<calib::CalibFile> removed = files.Remove(2, 3);
    ASSERT_EQ(removed.size(), 2U);
    EXPECT_EQ(removed[0].path, "/beam/s2.xbm");
    EXPECT_TRUE(removed[0].measNames.isEmpty());
    EXPECT_EQ(removed[1].path, "/beam/s3.xbm");
    EXPECT_EQ(removed[1].measNames, (QStringList{"foil3", "foil3b"}));
    EXPECT_EQ(Shown(files), (QStringList{"s1.xbm", "s4.xbm*"}));

    for (auto [r1, r2] : {std::pair{0, 1}, {2, 3}, {2, 1}})
        EXPECT_TRUE(files.Remove(r1, r2).empty()) << r1 << ".." << r2;
    EXPECT_EQ(files.Count(), 2);
}

TEST(CalibFiles, OneMarkAtATimeAndNoneForRowsOutsideTheList)
{
    CalibFiles files;
    files.Add(Paths(3));
    files.MarkOnly(1);
    files.MarkOnly(3);
    EXPECT_FALSE(files.MarkOnly(4));
    EXPECT_FALSE(files.MarkOnly(0));
    EXPECT_EQ(Shown(files), (QStringList{"s1.xbm", "s2.xbm", "s3.xbm*"}));
}

} // namespace
