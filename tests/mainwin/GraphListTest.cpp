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

// A spectrum is proposed under its own name less a read format's extension; a derived graph under the
// spectrum it was made from, never under the first one listed.
TEST_F(GraphListTest, DefaultSaveNameTakesTheSpectrumTheGraphStandsForAndItsKind)
{
    const struct {
        std::string name;
        std::string root;
        std::string proposal;
    } cases[] = {
        {"a.xbm", "", "a_RAW"},
        {"run.001.xbm", "", "run.001_RAW"},
        {"RUN.001.XBM", "", "RUN.001_RAW"},
        {"run.001", "", "run.001_RAW"},
        {"a.b.xba", "", "a.b_RAW"},
        {"Smooth", "b.xbm", "b_SMT"},
        {"Fit", "run.002.xbm", "run.002_FIT"},
        {"BackGraund", "b.npd", "b_BAK"},
        {"BackRemv", "run.002", "run.002_RMD"},
        {"Smooth", "", ""}, // no spectrum known: nothing proposed
    };
    list(0, "a.xbm", 0); // listed first: never the name of another's proposal
    for (const auto& c : cases) {
        list(1, c.name, 1);
        GrpList[1].RootName = c.root;
        EXPECT_EQ(DefaultSaveName(1), c.proposal) << c.name << " of " << c.root;
    }
    EXPECT_EQ(DefaultSaveName(5), "") << "a free entry";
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
