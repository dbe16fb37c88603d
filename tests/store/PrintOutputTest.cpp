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

// A graph read from a file names the proposal and goes beside its file when the last Open chose it; a
// derived graph or none keeps the proposal after the last Open's first file.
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
        {"Smooth", lastOpen, "/d/one/a.pdf"},
        {"Fit", lastOpen, "/d/one/a.pdf"},
        {"BackRemv", lastOpen, "/d/one/a.pdf"},
        {"BackGraund", lastOpen, "/d/one/a.pdf"},
        {"", lastOpen, "/d/one/a.pdf"},
        {"", {}, "/last/Print.pdf"},
        {"Smooth", {}, "/last/Print.pdf"},
    };
    for (const Proposal& c : cases) {
        SCOPED_TRACE(c.graph + " after " + std::to_string(c.opened.size()) + " opened");
        EXPECT_EQ(store::DefaultPdfFile(c.opened, folder, c.graph), c.expected);
    }
}

} // namespace
