// Shared main of every test executable: one QApplication (offscreen), and for each test a fresh temporary
// program folder and every subsystem reset, so that no test sees another's files or state.
#include "platform/PosixFile.h"
#include "store/NumberFormat.h"
#include "support/SubsystemReset.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshStart : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("KORVANE_HOME", dir_->path().toUtf8());
        qunsetenv("KORVANE_DRIVES");
        testsupport::resetAllSubsystems();
    }
    void OnTestEnd(const testing::TestInfo&) override { dir_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace

int main(int argc, char* argv[])
{
    platform::failWritesPastFileSizeLimit(); // as the program's own start does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    store::InstallNumberFormatter();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
