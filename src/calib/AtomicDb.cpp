#include "calib/AtomicDb.h"

#include <sqlite3.h>

namespace calib {

namespace {

// Criteria are bound as parameters, never pasted into the statement: a typed quote is just a character.
constexpr const char* FindNumSql = R"(SELECT * FROM "元素テーブル" WHERE "Num" = ?1 ORDER BY rowid LIMIT 1)";
constexpr const char* FindSymbolSql =
    R"(SELECT * FROM "元素テーブル" WHERE "Symbol" = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1)";
constexpr const char* TableInfoSql = R"(PRAGMA table_info("元素テーブル"))";
constexpr const char* QuickCheckSql = "PRAGMA quick_check";
constexpr int TableInfoNameColumn = 1;

QString TextColumn(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

std::optional<double> NumberColumn(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(statement, column);
}

// Finalizes the statement when the scope ends.
struct Finalizer {
    sqlite3_stmt* statement;
    ~Finalizer() { sqlite3_finalize(statement); }
};

} // namespace

const std::array<QString, ElementFieldCount>& ElementFields()
{
    static const std::array<QString, ElementFieldCount> fields{
        QStringLiteral("Num"),  QStringLiteral("Symbol"), QStringLiteral("Element"), QStringLiteral("元素名"),
        QStringLiteral("Ｋα２"), QStringLiteral("Ｋα１"),   QStringLiteral("Ｋβ３"),    QStringLiteral("Ｋβ１"),
        QStringLiteral("Ｋβ２"), QStringLiteral("AbsEdge"), QStringLiteral("γ"),       QStringLiteral("ＫＡｖｅ")};
    return fields;
}

QString LineName(const ElementRecord& record, int16_t kind)
{
    return record.Symbol + QLatin1Char(' ') + ElementFields().at(static_cast<size_t>(FirstLineField + kind));
}

std::optional<int16_t> FirstSelectedLine(const ElementRecord& record, std::span<const int16_t> selected)
{
    for (int16_t kind = 0; kind < LineKindCount && static_cast<size_t>(kind) < selected.size(); ++kind) {
        if (selected[static_cast<size_t>(kind)] != 0 && record.Lines[static_cast<size_t>(kind)])
            return kind;
    }
    return std::nullopt;
}

AtomicDb::~AtomicDb() { Close(); }

bool AtomicDb::Open(const std::string& path)
{
    Close();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK || !IsIntact() ||
        !HasElementTable()) {
        Close();
        return false;
    }
    return true;
}

void AtomicDb::Close()
{
    sqlite3_close_v2(db_); // a null handle is a harmless no-op
    db_ = nullptr;
}

// SQLite's own check of every page finds nothing wrong: a damaged file would otherwise answer wrong elements.
bool AtomicDb::IsIntact() const
{
    sqlite3_stmt* check = Prepare(QuickCheckSql);
    if (!check)
        return false;
    Finalizer finalizeCheck{check};
    return sqlite3_step(check) == SQLITE_ROW && TextColumn(check, 0) == QLatin1String("ok") &&
           sqlite3_step(check) == SQLITE_DONE;
}

// The table exists with exactly the twelve fields in order, and both look-ups compile against it. A file that
// is not a database fails here, at its first read.
bool AtomicDb::HasElementTable() const
{
    sqlite3_stmt* info = Prepare(TableInfoSql);
    if (!info)
        return false;
    Finalizer finalizeInfo{info};
    size_t count = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(info)) == SQLITE_ROW) {
        if (count >= ElementFields().size() || TextColumn(info, TableInfoNameColumn) != ElementFields()[count])
            return false;
        ++count;
    }
    if (step != SQLITE_DONE || count != ElementFields().size())
        return false;
    for (const char* sql : {FindNumSql, FindSymbolSql}) {
        sqlite3_stmt* statement = Prepare(sql);
        if (!statement)
            return false;
        sqlite3_finalize(statement);
    }
    return true;
}

sqlite3_stmt* AtomicDb::Prepare(const char* sql) const
{
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

std::optional<ElementRecord> AtomicDb::FirstRow(sqlite3_stmt* statement) const
{
    Finalizer finalize{statement};
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_count(statement) != ElementFieldCount)
        return std::nullopt;
    ElementRecord record;
    record.Num = sqlite3_column_int64(statement, 0);
    record.Symbol = TextColumn(statement, 1);
    record.Element = TextColumn(statement, 2);
    record.JapaneseName = TextColumn(statement, 3);
    for (int16_t kind = 0; kind < LineKindCount; ++kind)
        record.Lines[static_cast<size_t>(kind)] = NumberColumn(statement, FirstLineField + kind);
    return record;
}

std::optional<ElementRecord> AtomicDb::FindNum(int64_t num) const
{
    sqlite3_stmt* statement = Prepare(FindNumSql);
    if (!statement)
        return std::nullopt;
    sqlite3_bind_int64(statement, 1, num);
    return FirstRow(statement);
}

std::optional<ElementRecord> AtomicDb::FindSymbol(const QString& symbol) const
{
    sqlite3_stmt* statement = Prepare(FindSymbolSql);
    if (!statement)
        return std::nullopt;
    const QByteArray text = symbol.toUtf8();
    sqlite3_bind_text(statement, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return FirstRow(statement);
}

} // namespace calib
