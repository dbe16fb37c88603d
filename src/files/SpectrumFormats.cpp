// The table of spectrum formats and the read and write by extension.
#include "files/SpectrumFormats.h"

#include "files/FileDAC.h"
#include "files/FileGSA.h"
#include "files/FileGenie.h"
#include "files/FileIo.h"
#include "files/FileNPD.h"
#include "files/FileOrtec.h"
#include "files/FileZetrik.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QString>

#include <array>

namespace files {

using namespace store;

namespace {

// Every reader and writer in the form of the own format's peak-list variant, which also reads or writes the
// slot's peak table.
using Reader = int16_t (*)(const std::string&, GrpSpectRec&, MeasHeader&, PkBlock&);
using Writer = int16_t (*)(const std::string&, const GrpSpectRec&, const MeasHeader&, const PkBlock&);

// A reader or writer of a format without peaks, in the table's form.
template <auto Load>
int16_t noPeaksRead(const std::string& FileName, GrpSpectRec& Spect, MeasHeader& Header, PkBlock&)
{
    return Load(FileName, Spect, Header);
}
template <auto Save>
int16_t noPeaksWrite(const std::string& FileName, const GrpSpectRec& Spect, const MeasHeader& Header, const PkBlock&)
{
    return Save(FileName, Spect, Header);
}

struct SpectrumFormat {
    const char* ext;        // lower case, without the dot
    Reader read;            // nullptr: not read
    Writer write;           // nullptr: not written
    const char* openFilter; // "text|*.ext" in the open dialog, or nullptr
    const char* saveFilter; // the same in the save dialog
};

// The order is the order of the filter entries. .rpt is opened under the .cnf entry.
const std::array<SpectrumFormat, 10> Formats{{
    {"npd", noPeaksRead<NpdFileLoad>, noPeaksWrite<NpdFileSave>, "Nippon high Pressure Data File (*.npd)|*.npd",
     "Nippon high Pressure Data file (*.npd)|*.npd"},
    {"cnf", noPeaksRead<ReadGenieCnf>, nullptr, "Gennie File (*.cnf;*.rpt)|*.cnf;*.rpt", nullptr},
    {"rpt", noPeaksRead<ReadGenieRpt>, noPeaksWrite<WriteGenieRpt>, nullptr, "Gennie File (*.rpt)|*.rpt"},
    {"xbm", noPeaksRead<XbmFileLoad>, noPeaksWrite<XbmFileSave>, "Roduzur File (*.xbm)|*.xbm",
     "Roduzur File (*.xbm)|*.xbm"},
    {"raw", noPeaksRead<DacFileLoad>, nullptr, "DAC File (*.raw)|*.raw", nullptr},
    {"csv", nullptr, noPeaksWrite<CsvFileSave>, nullptr, "Excel File (*.csv)|*.csv"},
    {"gsa", nullptr, noPeaksWrite<GsaFileSave>, nullptr, "GSAS File (*.gsa)|*.gsa"},
    {"chn", noPeaksRead<ReadChnFile>, nullptr, nullptr, nullptr},
    {"xta", nullptr, noPeaksWrite<XtaFileSave>, nullptr, nullptr},
    {"xba", XbaFileLoad, XbaFileSave, nullptr, nullptr},
}};

// The own format: what a numeric extension (run1.001) is read as.
constexpr const char* OwnFormat = "xbm";

std::string lowerCase(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

const SpectrumFormat* formatOf(const std::string& ext)
{
    for (const SpectrumFormat& format : Formats)
        if (ext == format.ext)
            return &format;
    return nullptr;
}

std::string joinFilters(const char* SpectrumFormat::*entry)
{
    std::string filter;
    for (const SpectrumFormat& format : Formats) {
        if (format.*entry == nullptr)
            continue;
        if (!filter.empty())
            filter += '|';
        filter += format.*entry;
    }
    return filter;
}

// The extension after the last "." of the file name at the end of Path, without the dot; empty without one.
std::string_view FileExtension(std::string_view Path)
{
    const size_t separator = Path.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? Path : Path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// The extension of the save filter's entry FilterIndex (1-based); the first entry's when out of range.
const char* SaveFilterExtension(int16_t FilterIndex)
{
    const SpectrumFormat* first = nullptr;
    int16_t index = 0;
    for (const SpectrumFormat& format : Formats) {
        if (format.saveFilter == nullptr)
            continue;
        if (first == nullptr)
            first = &format;
        if (++index == FilterIndex)
            return format.ext;
    }
    return first->ext;
}

} // namespace

std::string SpectrumOpenFilter() { return joinFilters(&SpectrumFormat::openFilter); }

std::string SpectrumSaveFilter() { return joinFilters(&SpectrumFormat::saveFilter); }

std::string CompleteSaveName(const std::string& FileName, int16_t FilterIndex)
{
    const SpectrumFormat* written = formatOf(lowerCase(FileExtension(FileName)));
    if (written != nullptr && written->write != nullptr)
        return FileName;
    return FileName + "." + SaveFilterExtension(FilterIndex);
}

std::optional<int16_t> ReadSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot)
{
    if (!isDataSlot(Slot))
        return std::nullopt;
    const SpectrumFormat* format = formatOf(IsNumeric(Ext) ? OwnFormat : lowerCase(Ext));
    if (format == nullptr || format->read == nullptr)
        return std::nullopt;
    const int16_t read = format->read(FileName, GrpSpect[Slot], GrpInfo[Slot], PkTable[Slot]);
    if (read == FileDone)
        DropNonFiniteValues(FileName, GrpInfo[Slot]);
    return read;
}

std::optional<int16_t> WriteSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot)
{
    if (!isDataSlot(Slot))
        return std::nullopt;
    const SpectrumFormat* format = formatOf(lowerCase(Ext));
    if (format == nullptr || format->write == nullptr)
        return std::nullopt;
    return format->write(FileName, GrpSpect[Slot], GrpInfo[Slot], PkTable[Slot]);
}

} // namespace files
