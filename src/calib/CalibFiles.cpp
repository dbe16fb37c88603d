#include "calib/CalibFiles.h"

#include <QFileInfo>

namespace calib {

void CalibFiles::Add(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (Full())
            return;
        paths_.push_back({{path, {}}, false});
    }
}

QString CalibFiles::Path(int row) const
{
    return Listed(row) ? paths_[static_cast<size_t>(row - 1)].file.path : QString();
}

bool CalibFiles::Marked(int row) const { return Listed(row) && paths_[static_cast<size_t>(row - 1)].marked; }

QString CalibFiles::DisplayName(int row) const { return Listed(row) ? QFileInfo(Path(row)).fileName() : QString(); }

std::vector<CalibFile> CalibFiles::Remove(int r1, int r2)
{
    if (r1 > r2 || !Listed(r1) || !Listed(r2))
        return {};
    std::vector<CalibFile> removed;
    const auto first = paths_.begin() + (r1 - 1), last = paths_.begin() + r2;
    for (auto it = first; it != last; ++it)
        removed.push_back(it->file);
    paths_.erase(first, last);
    return removed;
}

bool CalibFiles::MarkOnly(int row)
{
    if (!Listed(row))
        return false;
    for (Entry& entry : paths_)
        entry.marked = false;
    paths_[static_cast<size_t>(row - 1)].marked = true;
    return true;
}

void CalibFiles::NoteMeasName(int row, const QString& name)
{
    if (!Listed(row) || name.isEmpty())
        return;
    QStringList& names = paths_[static_cast<size_t>(row - 1)].file.measNames;
    if (!names.contains(name))
        names << name;
}

} // namespace calib
