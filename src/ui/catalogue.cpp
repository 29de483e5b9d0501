/*
 * Flattens a nested JSON tree of texts into one map of dotted keys, then turns a key and its
 * parameters into finished text. The constructor fills the map and translate only reads it: it
 * first chooses a leaf, by count where a numeric one is given, and then copies that leaf while
 * swapping placeholders for values.
 */
#include "ui/catalogue.h"

#include <cmath>
#include <sstream>

namespace qm {
namespace {

// The path so far travels down as the prefix, so {"a": {"b": "x"}} is stored as a.b = x. A leaf
// that is neither object nor string is dropped.
void flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string>& out) {
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            flatten(value, key, out);
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        }
    }
}

std::string paramText(const MessageParam& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return formatMessageNumber(std::get<double>(value));
}

} // namespace

std::string formatMessageNumber(double value) {
    // The range test must come before the cast, since converting a double too large for long long
    // is undefined.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out.precision(15);
    out << value;
    return out.str();
}

Catalogue::Catalogue(const nlohmann::json& tree) {
    flatten(tree, "", texts_);
}

Catalogue Catalogue::fromJsonText(const std::string& text) {
    return Catalogue(nlohmann::json::parse(text));
}

std::string Catalogue::translate(const std::string& key, const MessageParams& params) const {
    const std::string* text = nullptr;
    if (const auto count = params.find("count"); count != params.end()) {
        if (const auto* n = std::get_if<double>(&count->second)) {
            // A count of 1 tries key_one, while 0, 1.5 or 7 try key_other; without such a leaf the
            // plain key is used.
            const auto plural = texts_.find(key + (*n == 1 ? "_one" : "_other"));
            if (plural != texts_.end()) {
                text = &plural->second;
            }
        }
    }
    if (!text) {
        const auto plain = texts_.find(key);
        if (plain == texts_.end()) {
            return key;
        }
        text = &plain->second;
    }
    // One pass, left to right: inserted values are never scanned again.
    std::string out;
    std::size_t pos = 0;
    while (pos < text->size()) {
        const auto open = text->find("{{", pos);
        if (open == std::string::npos) {
            break;
        }
        const auto close = text->find("}}", open + 2);
        if (close == std::string::npos) {
            // An opening with no closing braces ends the scan, and the last append copies it
            // unchanged.
            break;
        }
        out.append(*text, pos, open - pos);
        const std::string name = text->substr(open + 2, close - open - 2);
        if (const auto value = params.find(name); value != params.end()) {
            out += paramText(value->second);
        } else {
            out.append(*text, open, close + 2 - open);
        }
        pos = close + 2;
    }
    out.append(*text, pos, std::string::npos);
    return out;
}

} // namespace qm
