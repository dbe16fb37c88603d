#include "files/FilePara.h"

#include "files/FileIo.h"
#include "platform/DrawTarget.h"
#include "platform/SafeWriter.h"
#include "platform/TextFile.h"
#include "store/NumberFormat.h"
#include "store/Numeric.h"
#include "store/RecordCodec.h"
#include "store/Store.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace files {
namespace {

using platform::rgb;
using store::ByteReader;
using store::ByteWriter;

constexpr std::string_view LeadChars = "00";
constexpr std::size_t MaxAuxText = std::numeric_limits<uint16_t>::max();
// The fixed part of the file and the twelve texts at their longest.
constexpr std::size_t MaxSysParaSize = 4611 + 12 * MaxAuxText;

// --- byte form -------------------------------------------------------------------------------------------

template <std::size_t N>
void WriteBlock(ByteWriter& out, const std::array<uint8_t, N>& block)
{
    out.writeBytes({reinterpret_cast<const char*>(block.data()), N});
}

template <std::size_t N>
void ReadBlock(ByteReader& in, std::array<uint8_t, N>& block)
{
    in.readBytes(reinterpret_cast<char*>(block.data()), N);
}

// A variable-length text: its byte count as a 16-bit integer (read unsigned), then the bytes.
bool WriteCountedText(ByteWriter& out, const std::string& text)
{
    if (text.size() > MaxAuxText)
        return false;
    out.writeInt16(static_cast<int16_t>(static_cast<uint16_t>(text.size())));
    out.writeBytes(text);
    return true;
}

void ReadCountedText(ByteReader& in, std::string& text)
{
    const auto count = static_cast<uint16_t>(in.readInt16());
    text.assign(in.ok() ? count : 0, '\0');
    in.readBytes(text.data(), text.size()); // a count beyond the end fails the reader
}

bool WriteAux(ByteWriter& out, const SysParaAuxRec& aux)
{
    WriteBlock(out, aux.Reserved0);
    bool ok = WriteCountedText(out, aux.Text1);
    out.writeInt16(aux.Reserved1);
    for (const SysParaAuxEntry& entry : aux.Entry) {
        WriteBlock(out, entry.Reserved0);
        ok = WriteCountedText(out, entry.Text) && ok;
        WriteBlock(out, entry.Reserved1);
        WriteBlock(out, entry.Reserved2);
    }
    out.writeInt16(aux.Reserved2);
    out.writeText(aux.Text2);
    for (int16_t value : aux.Reserved3)
        out.writeInt16(value);
    for (int32_t value : aux.Reserved4)
        out.writeInt32(value);
    return ok;
}

void ReadAux(ByteReader& in, SysParaAuxRec& aux)
{
    ReadBlock(in, aux.Reserved0);
    ReadCountedText(in, aux.Text1);
    aux.Reserved1 = in.readInt16();
    for (SysParaAuxEntry& entry : aux.Entry) {
        ReadBlock(in, entry.Reserved0);
        ReadCountedText(in, entry.Text);
        ReadBlock(in, entry.Reserved1);
        ReadBlock(in, entry.Reserved2);
    }
    aux.Reserved2 = in.readInt16();
    in.readText(aux.Text2);
    for (int16_t& value : aux.Reserved3)
        value = in.readInt16();
    for (int32_t& value : aux.Reserved4)
        value = in.readInt32();
}

void WriteFitSetting(ByteWriter& out, const FitSettingRec& fit)
{
    for (int16_t value : {fit.FitFuncType, fit.SmoothPoints, fit.PeakThreshold, fit.BackInterval, fit.BackTimes})
        out.writeInt16(value);
    WriteBlock(out, fit.Reserved);
}

void ReadFitSetting(ByteReader& in, FitSettingRec& fit)
{
    for (int16_t* value : {&fit.FitFuncType, &fit.SmoothPoints, &fit.PeakThreshold, &fit.BackInterval,
                           &fit.BackTimes})
        *value = in.readInt16();
    ReadBlock(in, fit.Reserved);
}

bool WriteSysPara(ByteWriter& out, const store::MeasureCondition& defCal, const SysParaRec& para)
{
    out.writeBytes(LeadChars);
    store::writeMeasureCondition(out, defCal);
    for (int32_t colour : para.ColorTbl)
        out.writeInt32(colour);
    const bool ok = WriteAux(out, para.SysParaAux);
    WriteFitSetting(out, para.FitSetting);
    return ok;
}

bool ReadSysPara(ByteReader& in, store::MeasureCondition& defCal, SysParaRec& para)
{
    char lead[2];
    in.readBytes(lead, sizeof lead);
    store::readMeasureCondition(in, defCal);
    for (int32_t& colour : para.ColorTbl)
        colour = in.readInt32();
    ReadAux(in, para.SysParaAux);
    ReadFitSetting(in, para.FitSetting);
    return in.ok();
}

// --- settings file ---------------------------------------------------------------------------------------

// The items of the file in order: each line split at its commas, blanks around an item removed.
std::vector<std::string> InputItems(const std::vector<std::string>& lines)
{
    std::vector<std::string> items;
    for (const std::string& line : lines) {
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            items.push_back(store::trimBlanks(std::string_view(line).substr(start, comma - start)));
        items.push_back(store::trimBlanks(std::string_view(line).substr(start)));
    }
    return items;
}

constexpr int IniItemCount = 5;
constexpr int FilterIndexItem = 3;

double* IniSetting(int item)
{
    double* settings[IniItemCount] = {&store::EACPS, &store::ISPPK, &store::Lambda, nullptr, &store::JudgeRange};
    return settings[item];
}

// Item 4: the filter index, 0 when not a number; false when it does not fit an Integer.
bool TakeFilterIndex(const std::optional<double>& value, int16_t& FilterIndex)
{
    try {
        FilterIndex = value ? store::RoundToInt16(*value) : 0;
        return true;
    } catch (const store::OverflowError&) {
        return false;
    }
}

} // namespace

SysParaRec SysParaDefaults()
{
    SysParaRec para;
    const int32_t graphs[] = {rgb(0, 255, 0),    rgb(0, 255, 255),   rgb(255, 160, 0),   rgb(255, 96, 255),
                              rgb(96, 128, 255), rgb(255, 255, 128), rgb(200, 200, 200), rgb(255, 80, 80),
                              rgb(176, 112, 64), rgb(0, 160, 255)};
    std::copy(std::begin(graphs), std::end(graphs), para.ColorTbl.begin() + ColorGraph0);
    const int32_t black = rgb(0, 0, 0);
    const int32_t buttonFace = rgb(192, 192, 192);
    para.ColorTbl[ColorWinBack0] = black;
    para.ColorTbl[ColorWinBack0 + 1] = black;
    para.ColorTbl[ColorRoiText] = rgb(255, 255, 255);
    para.ColorTbl[ColorRoiLine] = rgb(0, 128, 128);
    para.ColorTbl[ColorElementMark] = rgb(255, 200, 0);
    para.ColorTbl[ColorPeakMark] = rgb(255, 100, 100);
    para.ColorTbl[ColorPeakCurve] = rgb(255, 0, 0);
    para.ColorTbl[ColorFitCurve] = rgb(255, 0, 255);
    para.ColorTbl[ColorZansa] = rgb(160, 160, 160);
    para.ColorTbl[ColorBaseForm] = buttonFace;
    para.ColorTbl[ColorFrameBack0] = buttonFace;
    para.ColorTbl[ColorFrameBack0 + 1] = buttonFace;
    para.ColorTbl[ColorExpandArea] = rgb(96, 96, 144);

    FitSettingRec& fit = para.FitSetting;
    fit.FitFuncType = 1;    // Gauss, the first of the dialog's list
    fit.SmoothPoints = 0;   // 5 points
    fit.PeakThreshold = DefaultPeakThreshold;
    fit.BackInterval = 20;
    fit.BackTimes = 10;
    return para;
}

int16_t SysParaSave(const std::string& FileName, const store::MeasureCondition& DefCal, const SysParaRec& Para)
{
    constexpr std::string_view failure = "Para File Write (Open Error)";
    ByteWriter out;
    if (!WriteSysPara(out, DefCal, Para) || !platform::writeBytesSafely(FileName, out.bytes()))
        return FileFailure(failure);
    return FileDone;
}

int16_t SysParaLoad(const std::string& FileName, store::MeasureCondition& DefCal, SysParaRec& Para)
{
    if (!FileExists(FileName)) {
        Para = SysParaDefaults();
        return FileDone;
    }
    // Zero fit settings would make every later automatic fit fail, and the exit would save them for good.
    const auto failure = [&Para] {
        Para = SysParaDefaults();
        return FileFailure(SysParaReadErrorText);
    };
    std::string bytes;
    if (!ReadFileBytes(FileName, MaxSysParaSize, bytes))
        return failure();
    ByteReader in(bytes);
    store::MeasureCondition defCal = DefCal;
    SysParaRec para; // texts start empty
    if (!ReadSysPara(in, defCal, para))
        return failure();
    DropNonFiniteValues(FileName, defCal);
    DefCal = defCal;
    Para = std::move(para);
    return FileDone;
}

int16_t IniFileSave(const std::string& FileName, int16_t FilterIndex)
{
    const std::vector<std::string> lines = {
        store::FormatNumber(store::EACPS, "#0.00"),
        store::FormatNumber(store::ISPPK, "#0.00"),
        store::FormatNumber(store::Lambda, "#0.000000"),
        PrintedNumber(FilterIndex),
        store::FormatNumber(store::JudgeRange, "#0.0000"),
    };
    if (!platform::writeTextFile(FileName, lines))
        return FileFailure("File Write Error");
    return FileDone;
}

void IniFileLoad(const std::string& FileName, int16_t& FilterIndex)
{
    store::SetDefaultPara();
    if (!FileExists(FileName))
        return;
    const platform::TextLines file = platform::readTextFile(FileName);
    if (!file.status)
        return;
    const std::vector<std::string> items = InputItems(file.lines);
    for (int item = 0; item < IniItemCount && item < static_cast<int>(items.size()); ++item) {
        const std::optional<double> value = store::ParseNumber(items[item]);
        if (item == FilterIndexItem) {
            if (!TakeFilterIndex(value, FilterIndex))
                return;
        } else if (value) {
            *IniSetting(item) = *value;
        } else {
            store::SetDefaultPara();
        }
    }
}

} // namespace files
