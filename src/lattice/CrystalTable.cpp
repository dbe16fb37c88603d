#include "lattice/CrystalTable.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "store/Numeric.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lattice {

namespace {

constexpr int HeaderLines = 10;

struct ReadFault {
    int line; // 1-based; 0 when the fault is not tied to a line
    std::string what;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Sequential list input over the lines of the file: fields end at a comma or a line end, blanks before a
// field are skipped, a text field may be quoted (and then hold commas), a number also ends at a blank.
// Lines holding only blanks are passed over between fields.
class ListInput {
public:
    ListInput(const std::vector<std::string>& lines, int firstLine) : lines_(lines), line_(firstLine) {}

    int lineNumber() const { return line_ + 1; }

    // The line on which the next field starts.
    int nextFieldLine()
    {
        startField();
        return lineNumber();
    }

    std::string text()
    {
        startField();
        const std::string& s = lines_[line_];
        std::string value;
        if (s[pos_] == '"') {
            const size_t close = s.find('"', pos_ + 1);
            const size_t end = close == std::string::npos ? s.size() : close;
            value = s.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end == s.size() ? end : end + 1;
            while (pos_ < s.size() && s[pos_] != ',')
                ++pos_;
        } else {
            const size_t comma = s.find(',', pos_);
            const size_t end = comma == std::string::npos ? s.size() : comma;
            value = s.substr(pos_, end - pos_);
            while (!value.empty() && isBlank(value.back()))
                value.pop_back();
            pos_ = end;
        }
        endField();
        return value;
    }

    double number() { return numberField().value; }

    int16_t integer()
    {
        const NumberField field = numberField();
        if (std::trunc(field.value) != field.value || field.value < -32768 || field.value > 32767)
            throw ReadFault{field.line, "a whole number is expected"};
        return int16_t(field.value);
    }

private:
    struct NumberField {
        double value;
        int line; // where the field stands, for the message
    };

    NumberField numberField()
    {
        const int line = nextFieldLine();
        const std::string& s = lines_[line_];
        const size_t start = pos_;
        while (pos_ < s.size() && s[pos_] != ',' && !isBlank(s[pos_]))
            ++pos_;
        const std::string token = s.substr(start, pos_ - start);
        endField();
        const auto value = store::ParseNumber(token);
        if (!value)
            throw ReadFault{line, "\"" + token + "\" is not a number"};
        return {*value, line};
    }

    // Moves to the first character of the next field, over blanks and blank lines.
    void startField()
    {
        for (;;) {
            if (line_ >= int(lines_.size()))
                throw ReadFault{int(lines_.size()), "the file ends too early"};
            const std::string& s = lines_[line_];
            while (pos_ < s.size() && isBlank(s[pos_]))
                ++pos_;
            if (pos_ < s.size())
                return;
            ++line_;
            pos_ = 0;
        }
    }

    // After a field: its comma or the line end is taken with it.
    void endField()
    {
        const std::string& s = lines_[line_];
        while (pos_ < s.size() && isBlank(s[pos_]))
            ++pos_;
        if (pos_ < s.size() && s[pos_] == ',')
            ++pos_;
        if (pos_ >= s.size()) {
            ++line_;
            pos_ = 0;
        }
    }

    const std::vector<std::string>& lines_;
    int line_;
    size_t pos_ = 0;
};

// Reads one crystal into rec; reflections beyond the table's limit are read and dropped.
void readCrystal(ListInput& in, CrystalRec& rec, std::optional<ReadFault>& notice)
{
    rec.Name = in.text();
    rec.LatticeType = in.integer();
    rec.A = in.number();
    rec.B = in.number();
    rec.C = in.number();
    rec.Alpha = in.number();
    rec.Beta = in.number();
    rec.Gamma = in.number();
    int16_t j = 0;
    for (;;) {
        const int line = in.nextFieldLine();
        const int16_t h = in.integer(), k = in.integer(), l = in.integer();
        if (h == 0 && k == 0 && l == 0)
            break;
        if (j == MaxReflections) {
            if (!notice)
                notice = ReadFault{line, "only the first 101 reflections of \"" + rec.Name + "\" are used"};
            continue;
        }
        rec.H[j] = h;
        rec.K[j] = k;
        rec.L[j] = l;
        ++j;
    }
    rec.NRefl = j;
}

// Reads the count and the crystals into the (empty) table; done counts the complete crystals, also when a
// fault stops the reading.
void readTable(const std::vector<std::string>& lines, int& done, std::optional<ReadFault>& notice)
{
    done = 0;
    if (int(lines.size()) < HeaderLines)
        throw ReadFault{int(lines.size()), "the file ends too early"};
    ListInput in(lines, HeaderLines);
    const int countLine = in.nextFieldLine();
    const auto count = store::ParseNumber(in.text());
    if (!count || std::trunc(*count) != *count || *count < 0)
        throw ReadFault{countLine, "the crystal count is not a whole number"};
    int wanted = int(std::min(*count, 1.0e6));
    if (wanted > MaxCrystals) {
        notice = ReadFault{countLine, "only the first 31 crystals are used"};
        wanted = MaxCrystals;
    }
    for (; done < wanted; ++done) {
        try {
            readCrystal(in, CrystalTbl[done], notice);
        } catch (const ReadFault&) {
            CrystalTbl[done] = CrystalRec{}; // the crystal the fault cut short is not kept
            throw;
        }
    }
}

std::string describe(const std::string& path, const ReadFault& fault)
{
    std::string text = "Crystal file error: " + path;
    if (fault.line > 0)
        text += ", line " + std::to_string(fault.line);
    return text + ": " + fault.what;
}

} // namespace

bool CrystalFileReadFrom(const std::string& path, const MessageSink& sink)
{
    CrystalTbl.fill(CrystalRec{});
    CrystalCount = 0;
    const platform::TextLines file = platform::readTextFile(path);
    if (!file.status) {
        tell(sink, describe(path, {0, "the file cannot be read"}));
        return false;
    }
    std::optional<ReadFault> notice;
    int done = 0;
    try {
        readTable(file.lines, done, notice);
    } catch (const ReadFault& fault) {
        CrystalCount = int16_t(done);
        tell(sink, describe(path, fault));
        return false;
    }
    CrystalCount = int16_t(done);
    if (notice)
        tell(sink, describe(path, *notice));
    return true;
}

void CrystalFileRead(const MessageSink& sink)
{
    CrystalFileReadFrom(platform::programFile(CrystalFileName), sink);
}

} // namespace lattice
