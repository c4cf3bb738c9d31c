/*
 * Holds the texts of each plugin, keyed by id, in one process-wide set of tables behind a single
 * lock. Files are read and parsed in full before the lock is taken, then merged into the plugin's
 * table. Lookups fall back to the id they were given, so a missing text shows up as its id and not
 * as an error. The "module:id" form of key is split and sent through the same lookup.
 */
#include "hearth/StringTable.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "hearth/StrConv.h"
#include "hearth/sim.h"

namespace hearth {

namespace {

// A table file larger than this is refused.
constexpr std::size_t kMaxTableBytes = 16u * 1024 * 1024;

using Table = std::map<std::wstring, std::wstring, std::less<>>;

struct Tables {
    std::mutex lock;
    // The transparent comparison lets a lookup search by string view without building a
    // std::wstring; the inner tables do the same.
    std::map<std::wstring, Table, std::less<>> byPlugin;
};

Tables& AllTables() {
    static Tables tables;
    return tables;
}

// Null and the empty name share one table, as they do in JMLoadString.
std::wstring NameOf(LPCWSTR pluginName) { return pluginName != nullptr ? pluginName : L""; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Resolves the escapes of a text; false for an unknown or unfinished one.
bool Unescape(std::string_view in, std::string& out, std::string& reason) {
    // Works on UTF-8 bytes before they are widened; this is sound because a backslash byte never
    // occurs inside a multi-byte sequence.
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (++i == in.size()) {
            reason = "unfinished escape at the end of the line";
            return false;
        }
        switch (in[i]) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case '\\': out.push_back('\\'); break;
            default: reason = std::string("unknown escape \\") + in[i]; return false;
        }
    }
    return true;
}

}  // namespace

// All or nothing: the first bad line empties out and stops the parse, while blank lines and
// comment lines are skipped but still counted for the error's line number.
bool ParseStringTable(const std::string& content, std::vector<StringTableLine>& out, std::string* error) {
    out.clear();
    std::string_view rest(content);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    for (std::size_t lineNo = 1; !rest.empty(); ++lineNo) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack its newline; end is then npos, substr has taken everything left,
        // and rest must be emptied for the loop to finish.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;

        std::string reason;
        std::string text;
        // Splits the untrimmed line at its first '=', so the text keeps its blanks and may hold
        // more '=' signs: "a = b=c" gives id "a" and text " b=c".
        const std::size_t eq = line.find('=');
        const std::string_view id = TrimBlanks(line.substr(0, eq));
        if (eq == std::string_view::npos)
            reason = "no '=' between id and text";
        else if (id.empty())
            reason = "empty id";
        else
            Unescape(line.substr(eq + 1), text, reason);
        if (!reason.empty()) {
            if (error != nullptr) *error = "line " + std::to_string(lineNo) + ": " + reason;
            out.clear();
            return false;
        }
        out.push_back({Utf8ToWide(id), Utf8ToWide(text)});
    }
    return true;
}

namespace sim {

bool LoadStringTable(LPCWSTR pluginName, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = path + ": " + why;
        return false;
    };
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("cannot be opened");
    std::string content;
    char chunk[4096];
    // The final short read fails yet still delivers bytes, so gcount decides whether there is a
    // last chunk to keep.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        // Checked before appending, so content never grows past the limit.
        if (content.size() + static_cast<std::size_t>(file.gcount()) > kMaxTableBytes)
            return fail("larger than " + std::to_string(kMaxTableBytes) + " bytes");
        content.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    // The loop also ends on a device error; this tells it from a plain end of file.
    if (file.bad()) return fail("read error");

    std::vector<StringTableLine> lines;
    std::string why;
    // Parsing into a local list means a rejected file leaves the tables untouched.
    if (!ParseStringTable(content, lines, &why)) return fail(why);

    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    Table& table = tables.byPlugin[NameOf(pluginName)];
    // Merges into what is there: a repeated id takes the later text, and ids the file does not
    // name keep theirs.
    for (auto& line : lines) table[std::move(line.id)] = std::move(line.text);
    return true;
}

void SetString(LPCWSTR pluginName, LPCWSTR id, LPCWSTR text) {
    if (id == nullptr) return;
    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    // A null text is stored as an empty one, not removed, so a lookup then gives empty text and
    // not the id.
    tables.byPlugin[NameOf(pluginName)][id] = text != nullptr ? text : L"";
}

void ClearStringTables() {
    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    tables.byPlugin.clear();
}

}  // namespace sim

}  // namespace hearth

CJMStringW JMLoadString(LPCWSTR id, LPCWSTR pluginName) {
    if (id == nullptr) return CJMStringW();
    using namespace hearth;
    Tables& tables = AllTables();
    std::lock_guard<std::mutex> guard(tables.lock);
    const auto plugin = tables.byPlugin.find(std::wstring_view(pluginName != nullptr ? pluginName : L""));
    if (plugin != tables.byPlugin.end()) {
        const auto it = plugin->second.find(std::wstring_view(id));
        // The string is built before the guard is released, since another thread may then change
        // the entry.
        if (it != plugin->second.end()) return CJMStringW(it->second);
    }
    return CJMStringW(id);
}

namespace JMStringBundle {

CJMStringW LoadStringW(LPCWSTR pszKey) {
    if (pszKey == nullptr) return CJMStringW();
    const std::wstring key = pszKey;
    const auto colon = key.find(L':');
    // Without a colon there is no module to look in, so the key is its own text; only the first
    // colon splits, and "m:a:b" asks module "m" for "a:b".
    if (colon == std::wstring::npos) return CJMStringW(key);
    const std::wstring module = key.substr(0, colon);
    const std::wstring id = key.substr(colon + 1);
    const CJMStringW text = JMLoadString(id.c_str(), module.c_str());
    // A miss comes back as the bare id, so a result equal to the id is answered with the whole
    // key, module prefix included.
    return text == id.c_str() ? CJMStringW(key) : text;
}

}  // namespace JMStringBundle
