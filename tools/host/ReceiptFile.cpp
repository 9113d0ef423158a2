/*
 * Turns receipt text into ReceiptItem values line by line. ParseReceipt splits the text at
 * newlines, drops a leading UTF-8 byte order mark, a trailing CR and any blank or '#' line, and
 * hands each remaining line to ParseItem. ParseItem splits the line at tabs and checks each field
 * with ParseNumber or ParseRate. The first bad line ends the parse with its number in the message,
 * and *items is written only when every line passed.
 */
#include "ReceiptFile.h"

#include <locale>
#include <sstream>

#include "core/Cp1250Utf8.h"

namespace {

const char kBlanks[] = " \t\r";

// Strips spaces, tabs and CRs from both ends; a field made only of those becomes empty.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Each tab starts a new field, so there is always at least one and empty fields are kept: "a\t\tb"
// gives "a", "", "b", and a trailing tab adds an empty last field.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// [-]digits[(.|,)digits], read without regard to the locale.
bool ParseNumber(const std::string& field, double* value)
{
    // The text is checked by hand before the stream reads it, so "1e3", "+1", "1.", ".5" and
    // "1.2.3" are refused. The comma becomes a point, and the classic locale makes the point the
    // only separator: " -2,80 " reads as -2.8.
    std::string text = Trimmed(field);
    const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t point = text.find_first_of(".,");
    if (point != std::string::npos)
        text[point] = '.';
    const std::string whole = text.substr(digitsFrom, point == std::string::npos ? std::string::npos : point - digitsFrom);
    const std::string fraction = point == std::string::npos ? std::string("0") : text.substr(point + 1);
    const char* digits = "0123456789";
    if (whole.empty() || fraction.empty() || whole.find_first_not_of(digits) != std::string::npos ||
        fraction.find_first_not_of(digits) != std::string::npos)
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> *value);
}

// Nine digits at most keep the value inside int32_t (999999999 is below 2^31), so the cast cannot
// overflow; an optional leading minus is the only other character allowed.
bool ParseRate(const std::string& field, int32_t* rate)
{
    const std::string text = Trimmed(field);
    const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digitsFrom || text.size() - digitsFrom > 9 ||
        text.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
        return false;
    *rate = static_cast<int32_t>(std::stol(text));
    return true;
}

// A field as an error message shows it: a long one is cut (on a character boundary), so a
// stray megabyte does not end up on the terminal.
std::string Shown(const std::string& field)
{
    constexpr size_t kShownBytes = 40;
    if (field.size() <= kShownBytes)
        return "\"" + field + "\"";
    size_t end = kShownBytes;
    // A UTF-8 continuation byte (10xxxxxx) at the cut means a character straddles it, so the cut
    // moves back to that character's first byte.
    while (end > 0 && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80)
        --end;
    return "\"" + field.substr(0, end) + "...\" (" + std::to_string(field.size()) + " bytes)";
}

// Empty when the line is an item, else what is wrong with it.
std::string ParseItem(const std::string& line, ReceiptItem* item)
{
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() != 5 && f.size() != 6)
        return "expected 5 or 6 fields separated by tabs (name, unit, quantity, price, rate, discount), found " +
               std::to_string(f.size());
    item->name = Trimmed(f[0]);
    item->unit = Trimmed(f[1]);
    if (item->name.empty())
        return "the name is empty";
    if (!ParseNumber(f[2], &item->quantity))
        return "the quantity " + Shown(Trimmed(f[2])) + " is not a number";
    if (!ParseNumber(f[3], &item->price))
        return "the price " + Shown(Trimmed(f[3])) + " is not a number";
    if (!ParseRate(f[4], &item->rate))
        return "the rate " + Shown(Trimmed(f[4])) + " is not a whole number (VAT percent, -1 exempt, -2 packaging, -3 margin)";
    item->discount = 0;
    if (f.size() == 6 && !ParseNumber(f[5], &item->discount))
        return "the discount " + Shown(Trimmed(f[5])) + " is not a number";
    return std::string();
}

}  // namespace

bool ParseReceipt(const std::string& text, std::vector<ReceiptItem>* items, std::string* error)
{
    std::vector<ReceiptItem> parsed;
    const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int32_t number = 0;
    for (size_t start = bom; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // On a last line without a newline, end is text.size(), so start passes the end and the
        // loop stops; a trailing newline therefore adds no empty line.
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string content = Trimmed(line);
        // Skipped lines are still counted, so the numbers in messages match the lines of the file.
        if (content.empty() || content[0] == '#')
            continue;
        std::string problem;
        ReceiptItem item;
        item.line = number;
        if (!IsUtf8(line))
            problem = "not UTF-8 text";
        else
            problem = ParseItem(line, &item);
        if (!problem.empty()) {
            *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        parsed.push_back(item);
    }
    *items = std::move(parsed);
    return true;
}
