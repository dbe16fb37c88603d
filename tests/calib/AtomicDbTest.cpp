#include "calib/AtomicDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <map>

namespace {

using calib::AtomicDb;
using calib::ElementRecord;

// The database the build makes, beside the test executable.
std::string BuiltDatabase() { return (QCoreApplication::applicationDirPath() + "/data/Atomic.db").toStdString(); }

// The line source gives energies to 0.1 eV.
constexpr double SourcePrecision = 0.00005;

enum Kind : int16_t { Ka2, Ka1, Kb3, Kb1, Kb2, AbsEdge, Gamma, KAve };

class AtomicDbTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.Open(BuiltDatabase())) << BuiltDatabase(); }

    AtomicDb db;
};

TEST_F(AtomicDbTest, LooksUpPublishedLinesByNumberAndBySymbolInAnyCase)
{
    struct Published {
        int num;
        QString symbol;
        Kind kind;
        double keV;
    };
    const Published published[] = {{29, "Cu", Ka1, 8.0478},
                                   {42, "Mo", Ka1, 17.4793},
                                   {79, "Au", Ka1, 68.8062},
                                   {82, "Pb", Kb1, 84.9381}};
    for (const Published& p : published) {
        SCOPED_TRACE(p.symbol.toStdString());
        const auto byNum = db.FindNum(p.num);
        ASSERT_TRUE(byNum);
        EXPECT_EQ(byNum->Symbol, p.symbol);
        ASSERT_TRUE(byNum->Lines[p.kind]);
        EXPECT_NEAR(*byNum->Lines[p.kind], p.keV, SourcePrecision);
        const QString mixed = p.symbol.left(1).toLower() + p.symbol.mid(1).toUpper();
        for (const QString& typed : {p.symbol, p.symbol.toUpper(), p.symbol.toLower(), mixed}) {
            const auto bySymbol = db.FindSymbol(typed);
            ASSERT_TRUE(bySymbol) << typed.toStdString();
            EXPECT_EQ(bySymbol->Num, p.num);
            EXPECT_EQ(bySymbol->Lines, byNum->Lines);
        }
    }
}

TEST_F(AtomicDbTest, UnknownNumbersAndSymbolsFindNothing)
{
    for (int64_t num : {int64_t(0), int64_t(-1), int64_t(108), int64_t(1) << 40})
        EXPECT_FALSE(db.FindNum(num)) << num;
    // Blanks count and a quote is only a character, never part of the statement.
    for (const char* symbol : {"Xx", "", " Cu", "Cu ", "Cuu", "Cu' OR '1'='1", "銅"})
        EXPECT_FALSE(db.FindSymbol(QString::fromUtf8(symbol))) << symbol;
    EXPECT_TRUE(db.FindNum(29)); // still usable afterwards
}

// Every element 1..107 has its row; the lines of each stand in physical order below the K edge, KAve is the
// documented mean, and only the calibration sources carry a gamma line.
TEST_F(AtomicDbTest, HoldsEveryElementWithConsistentLines)
{
    const std::map<int64_t, double> gammaLines{{27, 122.0607}, {48, 88.0336}, {55, 661.657},
                                               {56, 80.9979},  {63, 121.7817}, {95, 59.5409}};
    for (int64_t num = 1; num <= 107; ++num) {
        SCOPED_TRACE(num);
        const auto record = db.FindNum(num);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Num, num);
        EXPECT_FALSE(record->Symbol.isEmpty());
        EXPECT_FALSE(record->Element.isEmpty());
        EXPECT_FALSE(record->JapaneseName.isEmpty());
        EXPECT_EQ(db.FindSymbol(record->Symbol)->Num, num);
        const auto& line = record->Lines;
        double previous = 0;
        for (Kind kind : {Ka2, Ka1, Kb3, Kb1, Kb2, AbsEdge}) {
            if (!line[kind])
                continue;
            EXPECT_GE(*line[kind], previous) << "kind " << kind;
            previous = *line[kind];
        }
        if (line[Ka1] && line[Ka2]) {
            ASSERT_TRUE(line[KAve]);
            EXPECT_NEAR(*line[KAve], (2 * *line[Ka1] + *line[Ka2]) / 3, 0.000005);
        } else {
            EXPECT_FALSE(line[KAve]);
        }
        const auto gamma = gammaLines.find(num);
        if (gamma == gammaLines.end())
            EXPECT_FALSE(line[Gamma]);
        else
            EXPECT_EQ(line[Gamma], gamma->second);
    }
    EXPECT_FALSE(db.FindNum(29)->Lines[Kb2]); // copper has no N shell: an empty field
    EXPECT_EQ(db.FindNum(39)->Symbol, "Y");
    EXPECT_EQ(db.FindNum(104)->Symbol, "Rf");
}

TEST_F(AtomicDbTest, NamesALineBySymbolAndFieldName)
{
    const auto copper = db.FindNum(29);
    ASSERT_TRUE(copper);
    EXPECT_EQ(calib::LineName(*copper, Ka2), "Cu Ｋα２");
    EXPECT_EQ(calib::LineName(*copper, Ka1), "Cu Ｋα１");
    EXPECT_EQ(calib::LineName(*copper, AbsEdge), "Cu AbsEdge");
    EXPECT_EQ(calib::LineName(*copper, Gamma), "Cu γ");
    EXPECT_EQ(calib::LineName(*copper, KAve), "Cu ＫＡｖｅ");
}

TEST(FirstSelectedLineTest, TakesTheLowestSelectedKindThatHasAValue)
{
    ElementRecord record;
    record.Lines = {1.0, 2.0, std::nullopt, 4.0, std::nullopt, 6.0, std::nullopt, 8.0};
    struct Case {
        std::vector<int16_t> selected;
        std::optional<int16_t> kind;
    };
    const Case cases[] = {
        {{}, std::nullopt},                                 // nothing selected
        {{0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1}, std::nullopt}, // kinds past 7 are not lines
        {{-1, -1}, 0},                                      // Kα2 before Kα1
        {{0, -1, 0, -1}, 1},
        {{0, 0, -1}, std::nullopt},                         // selected, but the field is empty
        {{0, 0, -1, -1}, 3},                                // an empty field is passed over
        {{0, 0, 0, 0, 0, 0, 0, 1}, 7},                      // any non-zero selects
        {{0}, std::nullopt},                                // a short row selects nothing past its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(calib::FirstSelectedLine(record, c.selected), c.kind) << testing::PrintToString(c.selected);
}

// A database file made by the test with the given statements.
std::string MakeDatabase(const QTemporaryDir& dir, const char* sql)
{
    const std::string path = dir.filePath("fixture.db").toStdString();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return path;
}

TEST(AtomicDbOpenTest, RefusesFilesWithoutTheElementTableAndFindsNothingThen)
{
    const std::string fields = R"("Num" INTEGER PRIMARY KEY, "Symbol" TEXT, "Element" TEXT, "元素名" TEXT,
        "Ｋα２" REAL, "Ｋα１" REAL, "Ｋβ３" REAL, "Ｋβ１" REAL, "Ｋβ２" REAL, "AbsEdge" REAL, "γ" REAL)";
    const std::string row = R"( VALUES (29, 'Cu', 'Copper', '銅', 8.0279, 8.0478, 8.9053, 8.9053, NULL, 8.9789, NULL)";
    struct Case {
        const char* what;
        std::string sql;
    };
    const Case cases[] = {
        {"other table name", "CREATE TABLE \"Elements\" (" + fields + R"(, "ＫＡｖｅ" REAL);)"},
        {"a field missing", "CREATE TABLE \"元素テーブル\" (" + fields + ");"},
        {"a field more", "CREATE TABLE \"元素テーブル\" (" + fields + R"(, "ＫＡｖｅ" REAL, "Note" TEXT);)"},
        {"half-width names", R"(CREATE TABLE "元素テーブル" ("Num" INTEGER PRIMARY KEY, "Symbol" TEXT,
            "Element" TEXT, "元素名" TEXT, "Kα2" REAL, "Kα1" REAL, "Kβ3" REAL, "Kβ1" REAL, "Kβ2" REAL,
            "AbsEdge" REAL, "γ" REAL, "KAve" REAL);)"},
        {"lines out of order", R"(CREATE TABLE "元素テーブル" ("Num" INTEGER PRIMARY KEY, "Symbol" TEXT,
            "Element" TEXT, "元素名" TEXT, "Ｋα１" REAL, "Ｋα２" REAL, "Ｋβ３" REAL, "Ｋβ１" REAL, "Ｋβ２" REAL,
            "AbsEdge" REAL, "γ" REAL, "ＫＡｖｅ" REAL);)"},
        {"empty database", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        AtomicDb db;
        EXPECT_FALSE(db.Open(MakeDatabase(dir, c.sql.c_str())));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_FALSE(db.FindNum(29));
        EXPECT_FALSE(db.FindSymbol("Cu"));
    }
    QTemporaryDir dir;
    const std::string good = MakeDatabase(
        dir, ("CREATE TABLE \"元素テーブル\" (" + fields + R"(, "ＫＡｖｅ" REAL); INSERT INTO "元素テーブル")" +
              row + ", 8.04117);")
                 .c_str());
    AtomicDb db;
    ASSERT_TRUE(db.Open(good));
    EXPECT_EQ(db.FindSymbol("CU")->Element, "Copper");
}

TEST(AtomicDbOpenTest, AMissingOrForeignFileFailsWithoutBeingCreatedOrTouched)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("Atomic.db");
    AtomicDb db;
    EXPECT_FALSE(db.Open(missing.toStdString()));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(db.FindNum(29));

    const QString foreign = dir.filePath("foreign.db");
    const QByteArray bytes(4096, 'x');
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EXPECT_FALSE(db.Open(foreign.toStdString()));
    EXPECT_FALSE(db.FindSymbol("Cu"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    ASSERT_TRUE(db.Open(BuiltDatabase())); // a failed open leaves the object reusable
    EXPECT_TRUE(db.FindNum(29));
    EXPECT_FALSE(db.Open(missing.toStdString())); // and a failed reopen closes the one before
    EXPECT_FALSE(db.FindNum(29));
}

} // namespace
