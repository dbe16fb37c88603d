// The format table: the dialogs' filter texts byte for byte, and which extensions have no reader or writer
// (nothing happens for them: no file, no message, the slot unchanged).
#include "files/SpectrumFormats.h"

#include "store/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/SubsystemReset.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SpectrumFormats, FilterTexts)
{
    EXPECT_EQ(files::SpectrumOpenFilter(), "Nippon high Pressure Data File (*.npd)|*.npd|Gennie File (*.cnf;*.rpt)|"
                                           "*.cnf;*.rpt|Roduzur File (*.xbm)|*.xbm|DAC File (*.raw)|*.raw");
    EXPECT_EQ(files::SpectrumSaveFilter(), "Nippon high Pressure Data file (*.npd)|*.npd|Gennie File (*.rpt)|*.rpt|"
                                           "Roduzur File (*.xbm)|*.xbm|Excel File (*.csv)|*.csv|GSAS File (*.gsa)|*.gsa");
}

TEST(SpectrumFormats, ExtensionsWithoutReaderOrWriterDoNothing)
{
    testsupport::resetStore();
    ScriptedDialogs dialogs;
    store::GrpSpect[1].ChCount = 16;
    const std::string dir = QDir::tempPath().toStdString() + "/";
    for (const char* ext : {"csv", "gsa", "xta", "doc", ""})
        EXPECT_EQ(files::ReadSpectrumFile(dir + "none." + ext, ext, 1), std::nullopt) << ext;
    for (const char* ext : {"cnf", "raw", "chn", "doc", ""}) {
        const std::string path = dir + "out." + ext;
        EXPECT_EQ(files::WriteSpectrumFile(path, ext, 1), std::nullopt) << ext;
        EXPECT_FALSE(std::filesystem::exists(path)) << ext;
    }
    EXPECT_EQ(files::ReadSpectrumFile(dir + "none.xbm", "xbm", store::DataSlotCount), std::nullopt) << "no slot";
    EXPECT_EQ(store::GrpSpect[1].ChCount, 16);
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
