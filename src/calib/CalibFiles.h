// The list of calibration spectra: up to twenty full paths in list order, the one loaded last marked.
// Rows are 1-based as the list shows them.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace calib {

inline constexpr int MaxCalFiles = 20;
inline const QString MsgTooManyCalFiles = QStringLiteral("Can not open more file (Max=20)");

// A listed calibration spectrum: its full path and the measurement names it was read with, which the points
// taken on it carry as their source.
struct CalibFile {
    QString path;
    QStringList measNames;
};

class CalibFiles {
public:
    int Count() const { return static_cast<int>(paths_.size()); }
    bool Full() const { return Count() >= MaxCalFiles; }
    // Appends the paths in order while fewer than twenty are listed; the rest are dropped.
    void Add(const QStringList& paths);
    // The path and mark of a listed row; empty and false outside the list.
    QString Path(int row) const;
    bool Marked(int row) const;
    // File name and extension of a listed row, as the list shows it.
    QString DisplayName(int row) const;
    // Removes rows r1..r2 and returns them; nothing when the block does not lie within the list.
    std::vector<CalibFile> Remove(int r1, int r2);
    // Marks row alone as the loaded spectrum; false (nothing changed) for a row outside the list.
    bool MarkOnly(int row);
    // Notes the measurement name the spectrum of a listed row was read with; an empty name names nothing.
    void NoteMeasName(int row, const QString& name);

private:
    bool Listed(int row) const { return row >= 1 && row <= Count(); }

    struct Entry {
        CalibFile file;
        bool marked = false;
    };
    std::vector<Entry> paths_;
};

} // namespace calib
