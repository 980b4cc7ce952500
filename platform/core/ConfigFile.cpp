/*
 * Turns sectioned text into typed values and back. ConfigFile::parse() drives a Reader entry by
 * entry: the Reader keeps one position in the text, its parse methods move it forward over what
 * they accept, and a failure is recorded once and handed up as false. Finished entries land in
 * sections_, an ordered list in which section_index_ finds a name. In the other direction
 * to_text() walks that list and write_value() spells each value in the same notation. The index
 * has to follow each change to the list, or lookups would go by old positions.
 */
#include "platform/core/ConfigFile.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {

std::string ConfigError::to_string() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

namespace {

// Recursive-descent reader over the whole text, so values may span lines.
class Reader {
public:
    Reader(const std::string& text, std::string file) : s_(text), file_(std::move(file)) {}

    bool at_end() const { return pos_ >= s_.size(); }
    // Gives a zero character at the end, which is no letter, digit or sign of the notation, so
    // many loops can stop on it without asking at_end().
    char peek() const { return at_end() ? '\0' : s_[pos_]; }
    int line() const { return line_; }
    // Counts bytes from 1: with the line starting at offset 10 and pos_ at 14 the column is 5.
    int column() const { return static_cast<int>(pos_ - line_start_) + 1; }

    // The one place where pos_ moves, so line_ and line_start_ stay in step with it, even inside
    // strings and arrays that run over lines. At the end it does nothing, so callers may step
    // without a test.
    void advance() {
        if (at_end()) return;
        if (s_[pos_] == '\n') {
            ++line_;
            line_start_ = pos_ + 1;
        }
        ++pos_;
    }

    // Spaces and tabs on the current line.
    void skip_inline_space() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\r')) advance();
    }

    // Any white space, newlines and whole comment lines (inside brackets).
    void skip_space_and_comments() {
        for (;;) {
            while (!at_end() && std::isspace(static_cast<unsigned char>(peek()))) advance();
            if (peek() == ';' || peek() == '#') {
                while (!at_end() && peek() != '\n') advance();
                continue;
            }
            return;
        }
    }

    void skip_line() {
        while (!at_end() && peek() != '\n') advance();
        advance();
    }

    bool fail(const std::string& msg) { return fail_at(line_, column(), msg); }
    // Keeps the first failure alone, so a later report cannot replace the place where reading
    // first went wrong. The false it returns lets a parse method report and leave in one
    // statement.
    bool fail_at(int line, int column, const std::string& msg) {
        if (!failed_) {
            failed_ = true;
            err_.file = file_;
            err_.line = line;
            err_.column = column;
            err_.message = msg;
        }
        return false;
    }
    bool failed() const { return failed_; }
    const ConfigError& error() const { return err_; }
    /// The failure, taken away so the reading may go on.
    ConfigError take_error(const std::string& key) {
        // Without this reset fail_at() would drop the next failure, and parse() would find
        // failed() true at the end and throw away the entries it had read.
        failed_ = false;
        ConfigError e = err_;
        if (!key.empty()) e.message = "'" + log::excerpt(key) + "': " + e.message;
        return e;
    }

    // Picks the parser by the first character. Only blanks of the current line are passed over
    // before it, so a value after "=" must begin on that line, though it may end on a later one.
    bool parse_value(Variant& out, int depth = 0) {
        // Arrays and dictionaries come back here with depth + 1, so the limit bounds the recursion
        // and a long run of '[' ends in an error, not a full stack. The outermost value has depth
        // 0; 64 still reads, 65 fails.
        if (depth > 64) return fail("values nested too deeply");
        skip_inline_space();
        char c = peek();
        if (c == '"') return parse_string_value(out);
        if (c == '[') return parse_array(out, depth);
        if (c == '{') return parse_dictionary(out, depth);
        if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c)))
            return parse_number(out);
        if (std::isalpha(static_cast<unsigned char>(c))) return parse_word(out);
        if (at_end() || c == '\n') return fail("missing value");
        return fail(std::string("unexpected character '") + c + "'");
    }

    // Starts on the opening quote and ends just past the closing one. Text is appended to out, so
    // callers pass an empty string. Newlines are taken as they stand, which is how a string runs
    // over lines.
    bool parse_string(std::string& out) {
        // An unclosed string is reported where it opens, not at the end of the file.
        const int open_line = line_, open_column = column();
        advance();  // opening quote
        while (true) {
            if (at_end()) return fail_at(open_line, open_column, "string not closed");
            char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            if (c == '\\') {
                advance();
                if (at_end()) return fail("string not closed");
                char e = peek();
                switch (e) {
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    case 'r': out += '\r'; break;
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'u': {
                        advance();
                        unsigned cp = 0;
                        // Takes exactly four hex digits, each pushing the earlier ones up by four
                        // bits: 00e9 ends as 14 * 16 + 9 = 233. At the end of the text peek()
                        // gives no hex digit, so a cut-off escape fails here.
                        for (int i = 0; i < 4; ++i) {
                            char h = peek();
                            if (!std::isxdigit(static_cast<unsigned char>(h)))
                                return fail("bad \\u escape");
                            cp = cp * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h))
                                                                   ? h - '0'
                                                                   : (std::tolower(h) - 'a' + 10));
                            advance();
                        }
                        append_utf8(out, cp);
                        // The digits are already passed; this goes round the advance() below the
                        // switch, which would swallow the character after the escape.
                        continue;
                    }
                    default: return fail(std::string("unknown escape \\") + e);
                }
                advance();
                continue;
            }
            out += c;
            advance();
        }
    }

    // A key before "=": bare text, or a quoted string.
    bool parse_key(std::string& key) {
        skip_inline_space();
        if (peek() == '"') return parse_string(key);
        // A bare key may hold inner spaces, so it runs up to "=" and the loop below takes the
        // blanks off its end: "my key = 3" gives "my key".
        while (!at_end() && peek() != '=' && peek() != '\n') {
            key += peek();
            advance();
        }
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t' || key.back() == '\r'))
            key.pop_back();
        if (key.empty()) return fail("missing key");
        return true;
    }

private:
    // Splits the code into UTF-8 bytes with six bits in each byte after the first. Four hex digits
    // reach 0xFFFF at most, so three bytes are enough. 233 (0xE9) gives 0xC0 | 3 = 0xC3 and 0x80 |
    // 0x29 = 0xA9.
    static void append_utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool parse_string_value(Variant& out) {
        std::string s;
        if (!parse_string(s)) return false;
        out = Variant(std::move(s));
        return true;
    }

    bool parse_array(Variant& out, int depth) {
        advance();  // [
        // Filled on the side and put into out only once the closing bracket is read, so a failed
        // array leaves the caller's value alone.
        Array arr;
        skip_space_and_comments();
        if (peek() == ']') {
            advance();
            out = Variant(arr);
            return true;
        }
        while (true) {
            skip_space_and_comments();
            Variant item;
            if (!parse_value(item, depth + 1)) return false;
            arr.push_back(std::move(item));
            skip_space_and_comments();
            if (peek() == ',') {
                advance();
                skip_space_and_comments();
                if (peek() == ']') {  // trailing comma
                    advance();
                    break;
                }
                continue;
            }
            if (peek() == ']') {
                advance();
                break;
            }
            return fail(at_end() ? "array not closed" : "expected ',' or ']' in array");
        }
        out = Variant(arr);
        return true;
    }

    bool parse_dictionary(Variant& out, int depth) {
        advance();  // {
        Dictionary dict;
        skip_space_and_comments();
        if (peek() == '}') {
            advance();
            out = Variant(dict);
            return true;
        }
        while (true) {
            skip_space_and_comments();
            // Keys must be quoted here, unlike those of a section. The test also catches the end
            // of the text, to name the unclosed dictionary as the reason.
            if (peek() != '"') return fail(at_end() ? "dictionary not closed" : "expected a quoted key");
            std::string key;
            if (!parse_string(key)) return false;
            skip_space_and_comments();
            if (peek() != ':') return fail("expected ':' after dictionary key");
            advance();
            skip_space_and_comments();
            Variant v;
            if (!parse_value(v, depth + 1)) return false;
            dict.set(key, std::move(v));
            skip_space_and_comments();
            if (peek() == ',') {
                advance();
                skip_space_and_comments();
                if (peek() == '}') {
                    advance();
                    break;
                }
                continue;
            }
            if (peek() == '}') {
                advance();
                break;
            }
            return fail(at_end() ? "dictionary not closed" : "expected ',' or '}' in dictionary");
        }
        out = Variant(dict);
        return true;
    }

    // Gathers the characters a number can have, then converts them in one go. A point or an
    // exponent makes it a real: 3 is an integer, 3.0 and 3e2 are reals.
    bool parse_number(Variant& out) {
        std::size_t start = pos_;
        bool is_real = false;
        if (peek() == '-' || peek() == '+') advance();
        // inf / nan after a sign
        if (std::isalpha(static_cast<unsigned char>(peek()))) {
            std::string word;
            while (std::isalpha(static_cast<unsigned char>(peek()))) {
                word += peek();
                advance();
            }
            // After a sign only inf is a word; "-nan" is refused, while plain inf and nan go
            // through parse_word().
            if (word != "inf") return fail("bad number");
            out = Variant(s_[start] == '-' ? -INFINITY : INFINITY);
            return true;
        }
        while (!at_end()) {
            char c = peek();
            if (std::isdigit(static_cast<unsigned char>(c))) {
                advance();
            } else if (c == '.') {
                is_real = true;
                advance();
            } else if (c == 'e' || c == 'E') {
                is_real = true;
                advance();
                // A sign inside a number counts only right after the exponent letter; in "1-2" the
                // loop stops at the minus and leaves the rest to the caller.
                if (peek() == '-' || peek() == '+') advance();
            } else {
                break;
            }
        }
        std::string text = s_.substr(start, pos_ - start);
        // std::from_chars takes a leading minus but no plus, so "+5" must become "5".
        if (text.starts_with('+')) text.erase(0, 1);  // empty where no number stands at all
        if (is_real) {
            double d = 0;
            if (!parse_real(text, d)) return fail("bad number");
            out = Variant(d);
        } else {
            long long i = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), i);
            if (r.ec == std::errc::result_out_of_range) return fail("integer out of range");
            if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return fail("bad number");
            out = Variant(i);
        }
        return true;
    }

    // Appends exactly count numbers to nums, so callers pass an empty vector and may index it up
    // to count - 1 after a true result. Integers are fine: in Vector2(100, 2.5) the 100 becomes
    // 100.0. A number too many meets the test for ')' and fails.
    bool parse_numbers_call(std::vector<double>& nums, std::size_t count) {
        skip_space_and_comments();
        if (peek() != '(') return fail("expected '('");
        advance();
        for (std::size_t i = 0; i < count; ++i) {
            skip_space_and_comments();
            Variant v;
            if (!parse_number(v)) return false;
            nums.push_back(v.to_real());
            skip_space_and_comments();
            if (i + 1 < count) {
                if (peek() != ',') return fail("expected ','");
                advance();
            }
        }
        if (peek() != ')') return fail("expected ')'");
        advance();
        return true;
    }

    bool parse_word(Variant& out) {
        std::string word;
        // The whole word is taken before comparing, so "trueish" is an unknown word and not true
        // with text after it. Digits belong to it because of Vector2.
        while (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_') {
            word += peek();
            advance();
        }
        if (word == "true") { out = Variant(true); return true; }
        if (word == "false") { out = Variant(false); return true; }
        if (word == "null") { out = Variant(); return true; }
        if (word == "inf") { out = Variant(INFINITY); return true; }
        if (word == "nan") { out = Variant(NAN); return true; }
        if (word == "Vector2") {
            std::vector<double> n;
            if (!parse_numbers_call(n, 2)) return false;
            out = Variant(Vector2(n[0], n[1]));
            return true;
        }
        if (word == "Color") {
            std::vector<double> n;
            if (!parse_numbers_call(n, 4)) return false;
            out = Variant(Color(n[0], n[1], n[2], n[3]));
            return true;
        }
        return fail("unknown word '" + log::excerpt(word) + "'");
    }

    // A reference, not a copy: the text must outlive the Reader.
    const std::string& s_;
    std::string file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t line_start_ = 0;
    bool failed_ = false;
    ConfigError err_;
};

std::string real_to_text(double d) {
    std::string s = shortest_real_text(d);
    // A real must read back as a real: the reader takes a number without a point for an integer.
    if (std::isfinite(d) && s.find('.') == std::string::npos) s += ".0";
    return s;
}

// Undoes the escapes of parse_string(): whatever would end or change the string is written with a
// backslash, and UTF-8 bytes pass through. A line break becomes an escape, so a written string
// stays on one line.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// True for a key that would not read back bare: its first character would be taken for a quoted
// key, a section line or a comment, its outer blanks would be trimmed, or "=" or a line break
// would cut it short. "a b" may stay bare, "a=b" may not.
bool key_needs_quotes(const std::string& k) {
    if (k.empty() || k.front() == '"' || k.front() == '[' || k.front() == ';' || k.front() == '#') return true;
    // The reader drops the spaces and tabs around a bare key.
    if (k.front() == ' ' || k.front() == '\t' || k.back() == ' ' || k.back() == '\t') return true;
    return k.find_first_of("=\n\r") != std::string::npos;
}

// Appends v to out and calls itself for nested values. indent counts the dictionary levels around
// v; arrays add no line breaks of their own and pass it on unchanged.
void write_value(std::string& out, const Variant& v, int indent) {
    switch (v.type()) {
        case Variant::Type::Null: out += "null"; break;
        case Variant::Type::Bool: out += v.to_bool() ? "true" : "false"; break;
        case Variant::Type::Int: out += std::to_string(v.to_int()); break;
        case Variant::Type::Real: out += real_to_text(v.to_real()); break;
        case Variant::Type::String: out += quote(v.as_string()); break;
        case Variant::Type::Vector2: {
            Vector2 p = v.to_vector2();
            out += "Vector2(" + real_to_text(p.x) + ", " + real_to_text(p.y) + ")";
            break;
        }
        case Variant::Type::Color: {
            Color c = v.to_color();
            out += "Color(" + real_to_text(c.r) + ", " + real_to_text(c.g) + ", " +
                   real_to_text(c.b) + ", " + real_to_text(c.a) + ")";
            break;
        }
        case Variant::Type::Array: {
            out += "[";
            bool first = true;
            for (const auto& item : v.as_array()) {
                if (!first) out += ", ";
                first = false;
                write_value(out, item, indent);
            }
            out += "]";
            break;
        }
        case Variant::Type::Dictionary: {
            const Dictionary& d = v.as_dictionary();
            if (d.empty()) {
                out += "{}";
                break;
            }
            out += "{\n";
            // Entries stand one level deeper than their braces: at indent 0 they get 4 spaces, and
            // those of a dictionary inside it 8, with its closing brace at 4.
            std::string pad(static_cast<std::size_t>(indent + 1) * 4, ' ');
            std::size_t i = 0;
            for (const auto& [key, val] : d) {
                out += pad + quote(key) + ": ";
                write_value(out, val, indent + 1);
                out += (++i < d.size()) ? ",\n" : "\n";
            }
            out += std::string(static_cast<std::size_t>(indent) * 4, ' ') + "}";
            break;
        }
    }
}

}  // namespace

bool ConfigFile::load(const std::string& path, ConfigError* err, std::string* text_read,
                      std::vector<ConfigError>* skipped) {
    clear();
    std::string why;
    auto text = fs::read_text_file(path, &why);
    if (!text) {
        if (err) *err = ConfigError{path, 0, 0, "file " + why};
        return false;
    }
    const bool parsed = parse(*text, path, err, skipped);
    // Moved only after parse(), which reads the text in place; the caller gets it even when the
    // parse failed.
    if (text_read) *text_read = std::move(*text);
    return parsed;
}

bool ConfigFile::parse(const std::string& text, const std::string& filename, ConfigError* err,
                       std::vector<ConfigError>* skipped) {
    clear();
    Reader r(text, filename);
    std::string section;
    bool section_lost = false;  // its line was bad: its entries have nowhere to go
    // One line (a value may run over more); false when it does not read, with `key` the key
    // read so far.
    auto read_line = [&](std::string& key) {
        r.skip_inline_space();
        const char c = r.peek();
        if (r.at_end() || c == '\n' || c == ';' || c == '#') {
            r.skip_line();
            return true;
        }
        if (c == '[') {
            r.advance();
            std::string name;
            while (!r.at_end() && r.peek() != ']' && r.peek() != '\n') {
                name += r.peek();
                r.advance();
            }
            // Taken as lost until the line proves good, so after an early return below the entries
            // that follow are dropped and do not slip into the section before.
            section_lost = true;
            if (r.peek() != ']') return r.fail("section name not closed");
            r.advance();
            r.skip_inline_space();
            if (!r.at_end() && r.peek() != '\n' && r.peek() != ';' && r.peek() != '#')
                return r.fail("text after section name");
            section_lost = false;
            section = name;
            // A section named twice stays one section, and later entries join it. Adding it here,
            // not with its first entry, keeps a section that has none.
            if (!section_slot(section)) add_section(section);
            r.skip_line();
            return true;
        }
        if (!r.parse_key(key)) return false;
        r.skip_inline_space();
        if (r.peek() != '=') return r.fail("expected '=' after key '" + log::excerpt(key) + "'");
        r.advance();
        Variant value;
        if (!r.parse_value(value)) return false;
        r.skip_inline_space();
        if (!r.at_end() && r.peek() != '\n' && r.peek() != ';' && r.peek() != '#')
            return r.fail("text after value of '" + log::excerpt(key) + "'");
        // The value is read even when its section is lost, because it may run over several lines
        // that must be passed too. Entries above the first section line go to the section with the
        // empty name.
        if (!section_lost) set_value(section, key, std::move(value));
        r.skip_line();
        return true;
    };
    while (!r.at_end()) {
        std::string key;
        if (read_line(key)) continue;
        // Where the caller takes them, a bad entry is set aside and the next line read.
        if (!skipped) break;
        // Taking the error also clears the failed state, so the check after the loop lets the good
        // entries stay and parse() returns true.
        skipped->push_back(r.take_error(key));
        r.skip_line();
    }
    if (r.failed()) {
        clear();
        if (err) *err = r.error();
        return false;
    }
    return true;
}

std::string ConfigFile::to_text() const {
    std::string out;
    bool first = true;
    for (const auto& [name, entries] : sections_) {
        if (!first) out += "\n";
        first = false;
        // Unnamed entries alone need no header, as parse() starts in the unnamed section.
        // Otherwise one is written, "[]" for the empty name: entries below another section would
        // join that one, and a section without entries would vanish.
        if (!name.empty() || sections_.size() > 1 || entries.empty()) out += "[" + name + "]\n";
        for (const auto& [key, value] : entries) {
            out += key_needs_quotes(key) ? quote(key) : key;
            out += "=";
            write_value(out, value, 0);
            out += "\n";
        }
    }
    return out;
}

bool ConfigFile::save(const std::string& path) const { return fs::write_file_atomic(path, to_text()); }

// def is returned only where the section or key is absent; a stored null comes back as null.
Variant ConfigFile::get_value(const std::string& section, const std::string& key,
                              const Variant& def) const {
    const Dictionary* d = section_slot(section);
    if (!d) return def;
    const Variant* v = d->find(key);
    return v ? *v : def;
}

void ConfigFile::set_value(const std::string& section, const std::string& key, Variant value) {
    Dictionary* d = section_slot(section);
    if (!d) d = &add_section(section);
    d->set(key, std::move(value));
}

bool ConfigFile::has_section(const std::string& section) const { return section_slot(section) != nullptr; }

bool ConfigFile::has_section_key(const std::string& section, const std::string& key) const {
    const Dictionary* d = section_slot(section);
    return d && d->has(key);
}

std::vector<std::string> ConfigFile::get_sections() const {
    std::vector<std::string> out;
    for (const auto& s : sections_) out.push_back(s.first);
    return out;
}

std::vector<std::string> ConfigFile::get_section_keys(const std::string& section) const {
    const Dictionary* d = section_slot(section);
    return d ? d->keys() : std::vector<std::string>();
}

Dictionary ConfigFile::get_section(const std::string& section) const {
    const Dictionary* d = section_slot(section);
    return d ? *d : Dictionary();
}

void ConfigFile::erase_section(const std::string& section) {
    const std::size_t i = section_index_.find(sections_, section);
    if (i == KeyIndex<Section>::npos) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing moves the later sections one place down, so the positions held by the index no
    // longer fit.
    section_index_.reset();
}

// The caller must know that the name is not there yet, since nothing here looks for a duplicate.
// The reference points into a vector, so adding or erasing a section may leave it dangling; use it
// at once.
Dictionary& ConfigFile::add_section(const std::string& section) {
    sections_.emplace_back(section, Dictionary());
    section_index_.added(sections_);
    return sections_.back().second;
}

Dictionary* ConfigFile::section_slot(const std::string& section) {
    const std::size_t i = section_index_.find(sections_, section);
    return i == KeyIndex<Section>::npos ? nullptr : &sections_[i].second;
}

const Dictionary* ConfigFile::section_slot(const std::string& section) const {
    const std::size_t i = section_index_.find(sections_, section);
    return i == KeyIndex<Section>::npos ? nullptr : &sections_[i].second;
}

std::string ConfigFile::value_to_text(const Variant& v) {
    std::string out;
    write_value(out, v, 0);
    return out;
}

// Unlike an entry in a file, the value may have newlines and comments before and after it. out can
// change even on false: "5 x" stores 5 and then fails on the x. Only the message is handed back,
// without line or column.
bool ConfigFile::parse_value(const std::string& text, Variant& out, std::string* error) {
    Reader r(text, "");
    r.skip_space_and_comments();
    if (r.parse_value(out)) {
        r.skip_space_and_comments();
        if (r.at_end()) return true;
        r.fail("text after value");
    }
    if (error) *error = r.error().message;
    return false;
}

}  // namespace platform
