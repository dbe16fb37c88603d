// The element-line database: the table "元素テーブル" of the SQLite file Atomic.db in the program folder, one
// record per element with its number, symbol, names and eight line energies in keV. Read only. Its fields
// stand in a fixed order: the line fields 4..11 are the line kinds 0..7, read by position.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace calib {

inline const QString AtomicDbFile = QStringLiteral("Atomic.db");

inline constexpr int ElementFieldCount = 12;
inline constexpr int FirstLineField = 4;
inline constexpr int16_t LineKindCount = 8;

// "Num", "Symbol", "Element", "元素名", "Ｋα２", "Ｋα１", "Ｋβ３", "Ｋβ１", "Ｋβ２", "AbsEdge", "γ", "ＫＡｖｅ".
const std::array<QString, ElementFieldCount>& ElementFields();

struct ElementRecord {
    int64_t Num = 0;
    QString Symbol;
    QString Element;
    QString JapaneseName; // "元素名"
    std::array<std::optional<double>, LineKindCount> Lines; // keV; empty where the field is null
};

// The name of line kind 0..7 of the record: the symbol, a blank and the line field's name ("Fe Ｋα１").
QString LineName(const ElementRecord& record, int16_t kind);

// The first line kind (0..7, lowest first) that `selected` marks true (non-zero) and that has a value; none
// when no kind qualifies. Entries past the end of `selected` count as not selected.
std::optional<int16_t> FirstSelectedLine(const ElementRecord& record, std::span<const int16_t> selected);

// A read-only record set over the table. A database that failed to open finds nothing.
class AtomicDb {
public:
    AtomicDb() = default;
    ~AtomicDb();
    AtomicDb(const AtomicDb&) = delete;
    AtomicDb& operator=(const AtomicDb&) = delete;

    // Opens the file read only, checks it (SQLite's quick check) and that the table has the twelve fields, named
    // and ordered as above. False, and closed, when the file is missing, is not a database, is damaged or has no
    // such table.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // The first record in table order whose "Num" is num.
    std::optional<ElementRecord> FindNum(int64_t num) const;
    // The first record in table order whose "Symbol" is symbol, letter case not compared; blanks count.
    std::optional<ElementRecord> FindSymbol(const QString& symbol) const;

private:
    bool IsIntact() const;
    bool HasElementTable() const;
    sqlite3_stmt* Prepare(const char* sql) const;
    std::optional<ElementRecord> FirstRow(sqlite3_stmt* statement) const;

    sqlite3* db_ = nullptr;
};

} // namespace calib
