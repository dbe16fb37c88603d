#include "mainwin/FileDispatch.h"

#include "files/FileDAC.h"
#include "files/FileGSA.h"
#include "files/FileGenie.h"
#include "files/FileNPD.h"
#include "files/FileOrtec.h"
#include "files/FileZetrik.h"
#include "store/Numeric.h"
#include "store/Store.h"

#include <QString>

namespace mainwin {

using namespace store;

namespace {

using Reader = int16_t (*)(const std::string&, GrpSpectRec&, MeasHeader&);
using Writer = int16_t (*)(const std::string&, const GrpSpectRec&, const MeasHeader&);

std::string lowerCase(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

template <class Handler, size_t N>
std::optional<Handler> lookup(const std::pair<const char*, Handler> (&table)[N], const std::string& ext)
{
    for (const auto& [key, handler] : table)
        if (ext == key)
            return handler;
    return std::nullopt;
}

const std::pair<const char*, Reader> Readers[] = {
    {"chn", files::ReadChnFile}, {"cnf", files::ReadGenieCnf}, {"rpt", files::ReadGenieRpt},
    {"xbm", files::XbmFileLoad}, {"npd", files::NpdFileLoad},  {"raw", files::DacFileLoad}};

const std::pair<const char*, Writer> Writers[] = {
    {"xta", files::XtaFileSave},   {"csv", files::CsvFileSave}, {"npd", files::NpdFileSave},
    {"rpt", files::WriteGenieRpt}, {"xbm", files::XbmFileSave}, {"gsa", files::GsaFileSave}};

} // namespace

std::optional<int16_t> ReadSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot)
{
    if (!isDataSlot(Slot))
        return std::nullopt;
    if (IsNumeric(Ext))
        return files::XbmFileLoad(FileName, GrpSpect[Slot], GrpInfo[Slot]);
    const std::string ext = lowerCase(Ext);
    if (ext == "xba")
        return files::XbaFileLoad(FileName, GrpSpect[Slot], GrpInfo[Slot], PkTable[Slot]);
    if (const auto reader = lookup(Readers, ext))
        return (*reader)(FileName, GrpSpect[Slot], GrpInfo[Slot]);
    return std::nullopt;
}

std::optional<int16_t> WriteSpectrumFile(const std::string& FileName, std::string_view Ext, int16_t Slot)
{
    if (!isDataSlot(Slot))
        return std::nullopt;
    const std::string ext = lowerCase(Ext);
    if (ext == "xba")
        return files::XbaFileSave(FileName, GrpSpect[Slot], GrpInfo[Slot], PkTable[Slot]);
    if (const auto writer = lookup(Writers, ext))
        return (*writer)(FileName, GrpSpect[Slot], GrpInfo[Slot]);
    return std::nullopt;
}

} // namespace mainwin
