#pragma once
// The message catalogue: every user-visible text, looked up by dotted key.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace qm {

using MessageParam = std::variant<std::string, double>;
using MessageParams = std::map<std::string, MessageParam>;

class Catalogue {
public:
    Catalogue() = default;
    // `tree` is the nested catalogue: sections of sections whose leaves are texts.
    explicit Catalogue(const nlohmann::json& tree);
    static Catalogue fromJsonText(const std::string& text);

    // Fills {{name}} placeholders; a numeric `count` picks the _one/_other leaf.
    // A missing key comes back as the key itself.
    std::string translate(const std::string& key, const MessageParams& params = {}) const;
    bool has(const std::string& key) const { return texts_.contains(key); }
    const std::map<std::string, std::string>& texts() const { return texts_; }

private:
    std::map<std::string, std::string> texts_;
};

// Numbers as plain decimal digits: 3 not 3.0, 0.5 stays 0.5.
std::string formatMessageNumber(double value);

} // namespace qm
