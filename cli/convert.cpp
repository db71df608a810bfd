// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "convert.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include <QByteArray>
#include <QString>

#include "conversion.h"
#include "separator.h"

namespace {

constexpr std::string_view kProgram = "vesoran-convert";

// The size of the blocks the input is read in and the output written in.
constexpr std::size_t kBlock = std::size_t{64} * 1024;

// The unit selector's six names in its order, which is the unit index, and the short names.
struct UnitName {
    std::string_view name;
    int index;
};
constexpr std::array<UnitName, 10> kUnits = {{{"килограмм", 0},
                                              {"грамм", 1},
                                              {"центнер", 2},
                                              {"тонна", 3},
                                              {"пуд", 4},
                                              {"фунт", 5},
                                              {"кг", 0},
                                              {"г", 1},
                                              {"ц", 2},
                                              {"т", 3}}};

constexpr std::string_view kHelp =
    "Использование: vesoran-convert [--unit ЕДИНИЦА] [--separator РАЗДЕЛИТЕЛЬ] [ЗНАЧЕНИЕ...]\n"
    "               vesoran-convert --help | --version\n"
    "\n"
    "Переводит массы в шесть единиц Весорана. Для каждого значения печатает одну строку:\n"
    "граммы, килограммы, центнеры, тонны, пуды и фунты через табуляцию, теми же текстами,\n"
    "что показывает окно программы. Значения берутся из аргументов, а если их нет, то из\n"
    "стандартного ввода, по одному в строке.\n"
    "\n"
    "  --unit ЕДИНИЦА           единица значений: килограмм (по умолчанию), грамм, центнер,\n"
    "                           тонна, пуд, фунт или кг, г, ц, т\n"
    "  --separator РАЗДЕЛИТЕЛЬ  десятичный разделитель, «,» или «.»; по умолчанию тот, что\n"
    "                           задан в региональных настройках\n"
    "  --help                   показать эту справку\n"
    "  --version                показать версию программы\n"
    "\n"
    "Если значение не число, в стандартный поток ошибок выводится строка\n"
    "«vesoran-convert: line N: сообщение», а в вывод вместо результатов пустая строка.\n"
    "Код возврата: 0, если переведены все значения, 1, если не все, 2 при ошибке в параметрах.\n"
    "\n"
    "Пример:\n"
    "  vesoran-convert --unit пуд --separator , 1\n"
    "  16000\t16\t0,16\t0,016\t1\t39,0708550199981\n";

constexpr std::string_view kHint = "Справка: vesoran-convert --help\n";

// What the arguments ask for.
struct Request {
    enum { Convert, Help, Version } what = Convert;
    int unit = 0;  // килограмм, as the window starts
    std::optional<char> separator;
    std::vector<std::string> values;
};

// Reads the arguments; on a usage error returns its message.
std::optional<std::string> ReadArguments(const std::vector<std::string>& arguments, Request& request) {
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Two hyphens, or one and a letter, make an option; "-1" and "-,5" are values.
        const bool isOption = options && argument.size() >= 2 && argument[0] == '-' &&
                              (argument[1] == '-' || (std::isalpha(static_cast<unsigned char>(argument[1])) != 0));
        if (!isOption) {
            request.values.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        if (argument == "--help") {
            request.what = Request::Help;
            continue;
        }
        if (argument == "--version") {
            request.what = Request::Version;
            continue;
        }
        // --unit UNIT, --unit=UNIT, and the same for --separator.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--unit" && name != "--separator")
            return "неизвестный параметр «" + argument + "»";
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return "параметру " + name + " нужно значение";
        }
        if (name == "--unit") {
            const auto* const unit =
                std::find_if(kUnits.begin(), kUnits.end(), [&](const UnitName& u) { return u.name == value; });
            if (unit == kUnits.end()) {
                std::string message = "неизвестная единица «" + value + "»; допустимы: ";
                for (const UnitName& u : kUnits)
                    message.append(&u == kUnits.data() ? "" : ", ").append(u.name);
                return message;
            }
            request.unit = unit->index;
        } else {
            if (value != "," && value != ".")
                return "разделитель должен быть «,» или «.», а не «" + value + "»";
            request.separator = value[0];
        }
    }
    return std::nullopt;
}

bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        // Eight ASCII bytes at a time: the texts of numbers are ASCII.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080U) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;  // no overlong forms
            if (c == 0xED)
                high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int k = 2; k <= more; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += more + 1;
    }
    return true;
}

// The bytes of a character's start: every UTF-8 byte but the continuation bytes.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The position after the first `count` characters of a UTF-8 text, or its size.
std::size_t AfterCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if (StartsCharacter(text[i]) && seen++ == count)
            break;
    }
    return i;
}

// The error box's text for an error of `value`, its quoted value cut in the middle when it is
// longer than kLongestQuote characters.
std::string ErrorText(const std::string& message, std::string_view value) {
    std::string text = WithFullStop(message);
    const bool quotes = text.size() >= value.size() + 2 && text[0] == '\'' &&
                        text.compare(1, value.size(), value) == 0 && text[value.size() + 1] == '\'';
    if (!quotes)
        return text;
    const auto characters = static_cast<std::size_t>(std::count_if(value.begin(), value.end(), StartsCharacter));
    if (characters <= kLongestQuote)
        return text;
    const std::size_t head = AfterCharacters(value, kQuoteEnd);
    const std::size_t tail = AfterCharacters(value, characters - kQuoteEnd);
    std::string cut;
    cut.reserve(1 + head + 3 + (text.size() - 1 - tail));
    cut.append(text, 0, 1 + head).append("…").append(text, 1 + tail, std::string::npos);
    return cut;
}

// Converts values one by one and writes their lines, the output in blocks.
class Converter {
public:
    Converter(const Streams& streams, int unit) : streams_(streams), unit_(unit) { out_.reserve(kBlock + 4096); }

    // One value, as its bytes came; false once the output cannot be written.
    bool Value(std::string_view bytes) {
        ++line_;
        // The input field holds text, never bytes that are not UTF-8: such bytes reach it as
        // Qt decodes them (each bad sequence one U+FFFD), and the field's text, as UTF-8, is
        // what the recompute is given.
        std::string decoded;
        std::string_view input = bytes;
        if (!IsUtf8(bytes)) {
            decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8().toStdString();
            input = decoded;
        }
        const std::size_t start = out_.size();
        try {
            Recompute(input, unit_, [this](int slot, std::string_view text) {
                if (slot > 0)
                    out_ += '\t';
                out_ += text;
            });
        } catch (const Exception& error) {
            out_.resize(start);
            out_ += '\n';
            failed_ = true;
            // Standard output first, so that on a terminal the error follows the lines before it.
            return Flush() && streams_.err(std::string(kProgram) + ": line " + std::to_string(line_) + ": " +
                                           ErrorText(error.Message(), input) + "\n");
        }
        out_ += '\n';
        return out_.size() < kBlock || Flush();
    }

    bool Flush() {
        const bool written = out_.empty() || streams_.out(out_);
        out_.clear();
        return written;
    }

    bool Failed() const { return failed_; }

private:
    const Streams& streams_;
    int unit_;
    std::string out_;
    unsigned long long line_ = 0;
    bool failed_ = false;
};

// The values of the input, one a line (a line ends at "\n" or "\r\n"; a UTF-8 byte-order mark
// at the start of the input is no part of it), read in blocks; false once the output failed.
bool ConvertInput(const Streams& streams, Converter& converter) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::vector<char> block(kBlock);
    std::string partial;  // a line begun in an earlier block
    bool first = true;
    const auto value = [&](std::string_view line) {
        if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.remove_prefix(kByteOrderMark.size());
        first = false;
        return converter.Value(line);
    };
    for (;;) {
        const std::size_t got = streams.read(block.data(), block.size());
        if (got == 0)
            break;
        std::string_view rest(block.data(), got);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) {
                partial.append(rest);
                break;
            }
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end + 1);
            if (!partial.empty()) {
                partial.append(line);
                line = partial;
            }
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!value(line))
                return false;
            partial.clear();
        }
    }
    // A last line without its line end; nothing when the input ends with a line end.
    if (!partial.empty()) {
        std::string_view line = partial;
        if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.remove_prefix(kByteOrderMark.size());
        if (!line.empty() && !value(line))
            return false;
    }
    return true;
}

}  // namespace

int RunConvert(const std::vector<std::string>& arguments, const Streams& streams) {
    Request request;
    if (const std::optional<std::string> problem = ReadArguments(arguments, request)) {
        streams.err(std::string(kProgram) + ": " + *problem + "\n" + std::string(kHint));
        return kUsageError;
    }
    if (request.what == Request::Help)
        return streams.out(kHelp) ? kAllConverted : kNotAllConverted;
    if (request.what == Request::Version)
        return streams.out(std::string(kProgram) + " " + VESORAN_VERSION + "\n") ? kAllConverted : kNotAllConverted;

    // The three constants as the main window's creation sets them, and the separator the window
    // would read from the regional settings, unless one is given.
    SetFactors();
    if (request.separator)
        SetDecimalSeparator(*request.separator);
    else
        ReadDecimalSeparator();

    Converter converter(streams, request.unit);
    bool written = true;
    if (!request.values.empty()) {
        for (const std::string& value : request.values)
            if (!(written = converter.Value(value)))
                break;
    } else {
        written = ConvertInput(streams, converter);
    }
    written = written && converter.Flush();
    if (!written)
        streams.err(std::string(kProgram) + ": не удалось записать вывод\n");
    return written && !converter.Failed() ? kAllConverted : kNotAllConverted;
}
