/*
 * Loads a JSON file into memory, then hands out the fields of one object with type and range
 * checks. Reads on an object share the caller's error string: the first failure is written there,
 * and from then on Field returns null and the typed reads return false, so a caller may make a row
 * of reads and test Ok once. Field also notes each name asked for. Finish must come after the last
 * read, since it reports a member that was not noted.
 */
#include "JsonObject.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace host {

namespace {

// 4 MiB, tested after each block, so the text in memory passes the limit by at most one 8192-byte
// block.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

const char* TypeName(const Json::Value& v) {
    switch (v.type()) {
        case Json::nullValue: return "null";
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue: return "a number";
        case Json::stringValue: return "a text";
        case Json::booleanValue: return "a boolean";
        case Json::arrayValue: return "an array";
        case Json::objectValue: return "an object";
    }
    return "a value";
}

// Shows the number itself where there is one: 2.5 gives "2.5", and 18446744073709551615, too big
// for a signed 64-bit integer, gives "1.84467e+19". Anything else gives its type name.
std::string ValueText(const Json::Value& v) {
    if (v.isInt64()) return std::to_string(v.asInt64());
    if (v.isNumeric()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v.asDouble());
        return buf;
    }
    return TypeName(v);
}

}  // namespace

bool ReadJsonFile(const std::string& path, Json::Value& root, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::string text;
    char buf[8192];
    // The last block is usually short, which makes read fail although it delivered bytes; gcount
    // keeps them. A 10000-byte file comes as 8192, then 1808, then 0, which ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": cannot read the file";
        return false;
    }
    Json::CharReaderBuilder builder;
    // strictMode writes its own values for the settings below, so it has to run before they are
    // changed.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder.settings_["allowComments"] = true;  // notes in host input files are welcome
    builder.settings_["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    Json::Value value;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) errors.pop_back();
        error = path + ": not valid JSON: " + errors;
        return false;
    }
    if (!value.isObject()) {
        error = path + ": the top level must be an object";
        return false;
    }
    // The caller's root is written only here, so a failed read leaves it as it was.
    root = std::move(value);
    return true;
}

bool ParseGuidField(const std::string& text, const std::string& path, GUID& out, std::string& error) {
    GUID g{};
    if (!com::ParseGuid(text, g)) {
        error = path + ": not a GUID (\"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}\"): \"" + text + "\"";
        return false;
    }
    out = g;
    return true;
}

// Keeps references to value and error, so both must outlive this object. An error already in the
// string is not replaced, which lets several objects share one string and report the first failure
// among them.
CJsonObject::CJsonObject(const Json::Value& value, std::string where, std::string& error)
    : m_value(value), m_where(std::move(where)), m_error(error) {
    if (m_error.empty() && !m_value.isObject()) m_error = m_where + ": expected an object, got " + TypeName(m_value);
}

std::string CJsonObject::PathOf(const std::string& name) const {
    // "file.json" + name -> "file.json: name"; "file.json: steps[2]" + name -> "file.json: steps[2].name"
    return m_where + (m_where.find(": ") == std::string::npos ? ": " : ".") + name;
}

// Does not note the name as read, so a field that is only tested here still fails Finish. A field
// set to null counts as present.
bool CJsonObject::Has(const char* name) const { return m_value.isObject() && m_value.isMember(name); }

bool CJsonObject::Fail(const std::string& field, const std::string& message) {
    if (m_error.empty()) m_error = (field.empty() ? m_where : PathOf(field)) + ": " + message;
    return false;
}

// Null means either an error or a missing optional field; the typed reads tell them apart by
// returning Ok(). A member set to null is found and then fails the type check, unlike a missing
// one.
const Json::Value* CJsonObject::Field(const char* name, bool required) {
    if (!Ok()) return nullptr;
    m_read.insert(name);
    const Json::Value* v = m_value.find(name, name + std::char_traits<char>::length(name));
    if (v == nullptr && required) Fail(name, "missing");
    return v;
}

bool CJsonObject::String(const char* name, std::string& out, bool required) {
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    if (!v->isString()) return Fail(name, std::string("expected a text, got ") + TypeName(*v));
    out = v->asString();
    return true;
}

bool CJsonObject::Guid(const char* name, GUID& out, bool required) {
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    if (!v->isString()) return Fail(name, std::string("expected a GUID text, got ") + TypeName(*v));
    return ParseGuidField(v->asString(), PathOf(name), out, m_error);
}

// With max 3, the value 5 fails as too large and -1 as not a whole number in range; out keeps its
// old value in both cases.
bool CJsonObject::UInt(const char* name, std::uint64_t& out, std::uint64_t max, bool required) {
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    if (!v->isUInt64())
        return Fail(name, "expected a whole number from 0 to " + std::to_string(max) + ", got " + ValueText(*v));
    const std::uint64_t n = v->asUInt64();
    if (n > max) return Fail(name, "must be at most " + std::to_string(max) + ", got " + std::to_string(n));
    out = n;
    return true;
}

bool CJsonObject::Int(const char* name, std::int64_t& out, std::int64_t min, std::int64_t max, bool required) {
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    const std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v->isInt64()) return Fail(name, "expected a whole number " + range + ", got " + ValueText(*v));
    const std::int64_t n = v->asInt64();
    if (n < min || n > max) return Fail(name, "must be " + range + ", got " + std::to_string(n));
    out = n;
    return true;
}

bool CJsonObject::Bool(const char* name, bool& out, bool required) {
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    if (!v->isBool()) return Fail(name, std::string("expected true or false, got ") + TypeName(*v));
    out = v->asBool();
    return true;
}

bool CJsonObject::Array(const char* name, const Json::Value*& out, bool required) {
    // Cleared before the lookup so that no failure leaves an old pointer behind. On success it
    // points into the parsed document, which must stay alive while it is used; the items are not
    // checked.
    out = nullptr;
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    if (!v->isArray()) return Fail(name, std::string("expected an array, got ") + TypeName(*v));
    out = v;
    return true;
}

bool CJsonObject::TextMap(const char* name, std::vector<std::pair<std::string, std::string>>& out, bool required) {
    const Json::Value* v = Field(name, required);
    if (v == nullptr) return Ok();
    if (!v->isObject()) return Fail(name, std::string("expected an object of texts, got ") + TypeName(*v));
    // Collected aside so that a bad item halfway leaves out unchanged.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& key : v->getMemberNames()) {
        const Json::Value& item = (*v)[key];
        if (!item.isString()) return Fail(name, "\"" + key + "\": expected a text, got " + TypeName(item));
        texts.emplace_back(key, item.asString());
    }
    out = std::move(texts);
    return true;
}

bool CJsonObject::Finish() {
    if (!Ok()) return false;
    for (const std::string& name : m_value.getMemberNames())
        if (m_read.count(name) == 0) return Fail(name, "unknown field");
    return true;
}

}  // namespace host
