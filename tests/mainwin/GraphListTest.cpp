#include "mainwin/GraphList.h"

#include "MainWindowFixture.h"
#include "files/FileIo.h"
#include "files/SpectrumFormats.h"
#include "store/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <gtest/gtest.h>

namespace {

using namespace mainwin;
using namespace store;
using files::ReadSpectrumFile;
using files::WriteSpectrumFile;

void list(int16_t entry, const std::string& name, int16_t slot)
{
    GrpList[entry].Name = name;
    GrpList[entry].State = 1;
    GrpList[entry].DataNo = slot;
}

class GraphListTest : public testing::Test {
protected:
    void SetUp() override { testsupport::resetStore(); }
};

TEST_F(GraphListTest, SlotsAreHandedOutLowestFirstAndGivenBack)
{
    EXPECT_EQ(ReserveDataSlot(), 0);
    EXPECT_EQ(ReserveDataSlot(), 1);
    EXPECT_EQ(ReserveDataSlot(), 2);
    ReleaseDataSlot(1);
    EXPECT_EQ(GrpCount, 2);
    EXPECT_EQ(DataSlotUsed[1], BoolFalse);
    EXPECT_EQ(ReserveDataSlot(), 1) << "the lowest free slot, not the next one";

    ReleaseDataSlot(1);
    ReleaseDataSlot(1); // a slot given back twice counts off once
    EXPECT_EQ(GrpCount, 2);

    for (int16_t s = 0; s < GraphSlotCount; ++s)
        DataSlotUsed[s] = BoolTrue;
    const int16_t count = GrpCount;
    EXPECT_EQ(ReserveDataSlot(), -1);
    EXPECT_EQ(GrpCount, count);
    EXPECT_FALSE(HasFreeDataSlot());
}

TEST_F(GraphListTest, EntriesMoveUpAndDownWithTheirSlots)
{
    list(0, "a.xbm", 0);
    list(1, "b.xbm", 1);
    GrpCount = 2;
    ShiftEntriesUp(0);
    EXPECT_EQ(GrpList[0].State, 0);
    EXPECT_EQ(GrpList[0].Name, "a.xbm") << "the freed entry keeps the copied fields";
    EXPECT_EQ(GrpList[1].Name, "a.xbm");
    EXPECT_EQ(GrpList[1].DataNo, 0);
    EXPECT_EQ(GrpList[2].Name, "b.xbm");
    EXPECT_EQ(GrpList[2].DataNo, 1);

    ShiftEntriesDown(0, 2);
    EXPECT_EQ(GrpList[0].Name, "a.xbm");
    EXPECT_EQ(GrpList[1].Name, "b.xbm");
    EXPECT_EQ(GrpList[2].State, 0);
    EXPECT_EQ(GrpList[2].Name, "");
}

TEST_F(GraphListTest, OnlyEntriesBelowTheCountInUseAreListed)
{
    list(0, "a.xbm", 0);
    GrpCount = 1;
    EXPECT_TRUE(IsListedGraph(0));
    EXPECT_FALSE(IsListedGraph(1));
    EXPECT_FALSE(IsListedGraph(-1));
    EXPECT_FALSE(IsListedGraph(10));
    GrpList[0].State = 0;
    EXPECT_FALSE(IsListedGraph(0));
}

TEST_F(GraphListTest, KindCodesFollowTheExactName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Fit", "FIT"},        {"Smooth", "SMT"}, {"BackRemv", "RMD"}, {"BackGraund", "BAK"},
        {"", ""},              {"fit", "RAW"},    {"run1.xbm", "RAW"}, {"Smooth ", "RAW"},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(GetGrpKind(name), kind) << name;
}

// A spectrum is proposed under its own name; a derived graph under the first listed spectrum's.
TEST_F(GraphListTest, DefaultSaveNameTakesTheSpectrumsOwnOrTheFirstRawNameAndTheKindOfTheGraph)
{
    list(0, "Smooth", 1);
    list(1, "run1.xbm", 0);
    list(2, "Fit", 2);
    list(3, "run2.v1.xba", 3);
    EXPECT_EQ(DefaultSaveName(0), "run1_SMT");
    EXPECT_EQ(DefaultSaveName(1), "run1_RAW");
    EXPECT_EQ(DefaultSaveName(2), "run1_FIT");
    EXPECT_EQ(DefaultSaveName(3), "run2_RAW") << "its own name, cut before the first dot";
    EXPECT_EQ(DefaultSaveName(5), "run1_") << "a free entry's empty name has no kind";

    list(1, "sample.v2.npd", 0);
    EXPECT_EQ(DefaultSaveName(2), "sample_FIT") << "cut before the first dot";

    GrpList[1] = GrpListRec{};
    EXPECT_EQ(DefaultSaveName(0), "") << "the first non-derived name is the free entry's empty one";
}

class FileDispatchTest : public GraphListTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(FileDispatchTest, ReadersAreChosenByNumericOrLowerCasedExtension)
{
    const std::string numbered = testwin::writeSpectrum("run1.001", {.channels = 100, .peakCh = 10});
    const std::string upper = testwin::writeSpectrum("RUN2.XBM", {.channels = 200, .peakCh = 20});
    EXPECT_EQ(ReadSpectrumFile(numbered, "001", 3), files::FileDone);
    EXPECT_EQ(GrpSpect[3].ChCount, 100);
    EXPECT_EQ(ReadSpectrumFile(upper, "XBM", 4), files::FileDone);
    EXPECT_EQ(GrpSpect[4].ChCount, 200);
    EXPECT_EQ(ReadSpectrumFile(upper, "txt", 5), std::nullopt) << "no reader: nothing read, nothing said";
    EXPECT_EQ(GrpSpect[5].ChCount, 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(FileDispatchTest, WritersAreChosenByLowerCasedExtension)
{
    GrpSpect[2].ChCount = 16;
    const std::string dir = testwin::folder("data") + "/";
    EXPECT_EQ(WriteSpectrumFile(dir + "out.CSV", "CSV", 2), files::FileDone);
    EXPECT_TRUE(files::FileExists(dir + "out.CSV"));
    EXPECT_EQ(WriteSpectrumFile(dir + "out.xta", "xta", 2), files::FileDone);
    EXPECT_EQ(WriteSpectrumFile(dir + "out.doc", "doc", 2), std::nullopt);
    EXPECT_FALSE(files::FileExists(dir + "out.doc"));
}

} // namespace
