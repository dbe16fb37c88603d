// The PDF file proposed for a printout where no printer is set up.
#include "store/PrintOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Proposal {
    std::string graph;
    std::vector<std::string> opened;
    QString expected;
};

// The spectrum a graph stands for names the proposal, less a read format's extension only, and it goes beside
// that file when the last Open chose it; a derived graph's name or none keeps the proposal after the last
// Open's first file.
TEST(PdfFileProposal, NamedAfterTheGraphPrintedElseAfterTheLastOpen)
{
    const std::vector<std::string> lastOpen{"/d/one/a.xbm", "/d/two/b.xba"};
    const QString folder = QStringLiteral("/last");
    const std::vector<Proposal> cases{
        {"b.xba", lastOpen, "/d/two/b.pdf"},
        {"a.xbm", lastOpen, "/d/one/a.pdf"},
        {"c.xbm", lastOpen, "/d/one/c.pdf"}, // opened before the last Open: where that Open was
        {"c.xbm", {}, "/last/c.pdf"},
        {"run.01.npd", {"/x/run.01.npd"}, "/x/run.01.pdf"},
        {"run.001.xbm", {"/x/run.001.xbm", "/x/run.002.xbm"}, "/x/run.001.pdf"},
        {"RUN.002.XBM", {"/x/run.001.xbm", "/y/RUN.002.XBM"}, "/y/RUN.002.pdf"},
        {"run.002", {"/x/run.001", "/x/run.002"}, "/x/run.002.pdf"},
        {"Smooth", lastOpen, "/d/one/a.pdf"},
        {"Fit", lastOpen, "/d/one/a.pdf"},
        {"BackRemv", lastOpen, "/d/one/a.pdf"},
        {"BackGraund", lastOpen, "/d/one/a.pdf"},
        {"", lastOpen, "/d/one/a.pdf"},
        {"", {"/x/run.003"}, "/x/run.003.pdf"}, // the calibration curve's print: the numbered name whole
        {"", {}, "/last/Print.pdf"},
        {"Smooth", {}, "/last/Print.pdf"},
    };
    for (const Proposal& c : cases) {
        SCOPED_TRACE(c.graph + " after " + std::to_string(c.opened.size()) + " opened");
        EXPECT_EQ(store::DefaultPdfFile(c.opened, folder, c.graph), c.expected);
    }
}

} // namespace
